#pragma once

#include "minigame/look.h"

#include <string>

namespace corvane {

/// The world of the plank timer: a lotus pond at night, seen from above. The rings are bands of lantern
/// light on the water round a glowing lotus: green at the flower, then yellow, red and ever darker red,
/// then the black water. Koi glide under the surface, lily pads drift and turn at the edges, fireflies
/// wander, and the player's lantern boat rocks where the tilt takes it. The rules never read any of it.
namespace plank_look {

inline constexpr const char* kBundle = "planktimer/planktimerenvironment";
inline constexpr float kCentreRadius = 0.9f;
inline constexpr float kPointerRadius = 0.35f;
inline constexpr Color kPondDeep = Color::Hex(0x06141C);

// Drawing orders, back to front.
inline constexpr int kFloorOrder = -100;
inline constexpr int kKoiOrder = -60;
inline constexpr int kRingOrder = -40;
inline constexpr int kPadOrder = -10;
inline constexpr int kPointerOrder = 30;
inline constexpr int kEffectOrder = 40;

std::string Picture(const std::string& name);

/// The pond floor, the light on the water, the koi, the lily pads and the fireflies.
void BuildPond(Object& world, Vec2 halfView);
/// The bands of light and the lotus, on the ring carrier.
void BuildTarget(Object& carrier);
/// The lantern boat on the pointer.
void DressPointer(Object& pointer);

/// A ripple where a point was scored; a ring of light at a band's edge (brighter coming home); the
/// bloom of a bonus.
void TickEffect(Scene& scene, Vec3 at);
void BandEffect(Scene& scene, Vec3 at, bool homeward);
void BonusEffect(Scene& scene, Vec3 at);

}  // namespace plank_look

/// Swims its object round a circle about a centre, turned along its way, with a gentle sway.
class KoiSwim : public Copyable<KoiSwim> {
 public:
  Vec2 centre{0};
  float radius = 6, speed = 0.12f, phase = 0, sway = 8;
  void Update() override;

 private:
  float t_ = 0;
};

/// Turns its object slowly, back and forth or round and round.
class SlowTurn : public Copyable<SlowTurn> {
 public:
  float speed = 6, swing = 0, phase = 0;
  void Update() override;

 private:
  float t_ = 0, base_ = 0;
  bool started_ = false;
};

/// Breathes its sprite's size and alpha: the lotus's glow, the light on the water.
class Breathe : public Copyable<Breathe> {
 public:
  float speed = 1, phase = 0, grow = 0.06f, low = 0.6f, high = 1;
  void Update() override;

 private:
  Vec3 base_{1};
  float baseAlpha_ = -1;
  bool started_ = false;
};

/// A ring that swells and fades, then removes its object.
class RippleOut : public Copyable<RippleOut> {
 public:
  float from = 0.5f, to = 2, seconds = 1, alpha = 0.6f;
  /// Seconds already run at the start: ripples of one spring follow each other.
  float head = 0;
  bool keep = false;  // loop instead of going: the lotus's standing ripples
  void Update() override;

 private:
  float t_ = -1;
};

}  // namespace corvane
