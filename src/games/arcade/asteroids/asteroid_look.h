#pragma once

#include "engine/render/components.h"
#include "engine/scene/object.h"
#include "minigame/look.h"

#include <string>

namespace corvane {

/// Pieces of the asteroid game's world that give it life; they hold no game state.
namespace ca_look {

inline constexpr Color kSpace = Color::Hex(0x070B1A);
inline constexpr Color kHull = Color::Hex(0xE8EEF7);
inline constexpr Color kHullShade = Color::Hex(0x9AA8BD);
inline constexpr Color kCanopy = Color::Hex(0x3FD0FF);
inline constexpr Color kWing = Color::Hex(0xFF5A5F);
inline constexpr Color kFlame = Color::Hex(0xFFB23F);
inline constexpr Color kLaser = Color::Hex(0x7CFFB2);

using look::Shape;

}  // namespace ca_look

/// Turns its object slowly about z: tumbling rocks, a turning planet ring.
class CASpin : public Copyable<CASpin> {
 public:
  float degreesPerSecond = 20;
  void Update() override;
};

/// Drifts its children sideways and wraps them round: a layer of stars, nearer layers faster.
class CAStarDrift : public Copyable<CAStarDrift> {
 public:
  float speed = 0.2f;
  float halfWidth = 12;
  void Update() override;
};

/// Now and then a streak crosses the sky.
class CAShootingStar : public Component {
 public:
  void Update() override;

 private:
  float wait_ = 3, t_ = -1;
  Vec3 from_{0}, velocity_{0};
};

/// "LEVEL n" flashes in the middle when the rocks start coming faster.
class CALevelBanner : public Component {
 public:
  void Show(int level);
  void Update() override;

 private:
  float t_ = 0;
};

}  // namespace corvane
