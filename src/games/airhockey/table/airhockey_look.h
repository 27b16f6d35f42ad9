#pragma once

#include "engine/effects/particles.h"
#include "engine/render/components.h"
#include "engine/scene/object.h"

#include <vector>

namespace corvane {

/// The table's palette: an ice rink under a night arena, teal for the user, coral for the computer.
namespace ah_look {
inline constexpr Color kNight = Color::Hex(0x070B1E);
inline constexpr Color kArenaFloor = Color::Hex(0x10163A);
inline constexpr Color kSurface = Color::Hex(0xDDF3FF);
inline constexpr Color kSurfaceEdge = Color::Hex(0xA9D8F0);
inline constexpr Color kBase = Color::Hex(0x1B2350);
inline constexpr Color kRail = Color::Hex(0x2C3573);
inline constexpr Color kNeon = Color::Hex(0xB26BFF);
inline constexpr Color kUser = Color::Hex(0x19E3D1);
inline constexpr Color kUserDark = Color::Hex(0x0B7F86);
inline constexpr Color kComputer = Color::Hex(0xFF5E7A);
inline constexpr Color kComputerDark = Color::Hex(0x9C1F44);
inline constexpr Color kPuck = Color::Hex(0xFFD23F);
inline constexpr Color kPuckCore = Color::Hex(0x2A1B3D);
inline constexpr Color kLine = Color::Hex(0xE0457B);
inline constexpr Color kBlueLine = Color::Hex(0x3F7BFF);
}  // namespace ah_look

/// A light that breathes: its emission and colour swing slowly between two values.
class AhPulse : public Copyable<AhPulse> {
 public:
  float low = 0.35f, high = 0.9f, speed = 1.6f, phase = 0;
  void Update() override;
};

/// Many small lights twinkling at paces of their own, from one component: the fans' lights.
class AhTwinkle : public Component {
 public:
  struct Light {
    MeshRenderer* mesh;
    float speed, phase;
  };
  std::vector<Light> lights;
  float low = 0.1f, high = 1;
  void Update() override;
};

/// A light that runs round a closed path at a steady pace: the rail's chasers.
class AhChaser : public Copyable<AhChaser> {
 public:
  std::vector<Vec3> path;
  float speed = 6, offset = 0;
  void Update() override;

 private:
  float travelled_ = -1;
};

/// A light that flares up and fades back: a rail hit, a goal lamp.
class AhFlare : public Copyable<AhFlare> {
 public:
  Color rest{1, 1, 1}, lit{1, 1, 1};
  float restEmission = 0.3f, litEmission = 1, seconds = 0.5f;
  void Fire(float strength = 1);
  void Update() override;
  float Level() const { return level_; }

 private:
  float level_ = 0;
};

/// Fading discs behind a moving object: the glow a fast puck leaves on the ice.
class AhTrail : public Component {
 public:
  Object* target = nullptr;
  std::vector<Object*> discs;  // nearest first
  float height = -0.15f;       // just over the surface
  void LateUpdate() override;

 private:
  std::vector<Vec3> past_;
};

/// A flat ring of light that spreads over the ice from a hit and fades, then removes itself.
class AhRipple : public Component {
 public:
  static AhRipple& Spawn(Scene& scene, Vec3 at, Color color, float from, float to, float seconds);
  void Update() override;

 private:
  MeshRenderer* mesh_ = nullptr;
  Color color_{1, 1, 1}, ice_{1, 1, 1};
  float from_ = 1, to_ = 3, seconds_ = 0.3f, age_ = 0;
};

/// A one-shot burst of 3D sparks that removes itself once it has faded.
ParticleEmitter& AhSparks(Scene& scene, Vec3 at, Color a, Color b, int count, float speed, float size,
                          float life = 0.6f);

/// A word that pops up over the table, rises and fades: "GOAL!", a level.
class AhCallout : public Component {
 public:
  static AhCallout& Spawn(Scene& scene, Vec3 at, std::string text, Color color, float size);
  void Update() override;

 private:
  WorldText* text_ = nullptr;
  Color color_{1, 1, 1};
  float size_ = 1, age_ = 0;
  Vec3 from_{0};
};

}  // namespace corvane
