#pragma once

#include "minigame/look.h"

#include <string>

namespace corvane {

/// The world of the fishing game: a morning sky over a rolling sea, a round fisher in a yellow oilskin in
/// his boat, and below him open water that darkens with depth, crossed by shafts of sunlight, with far
/// reefs and a passing whale, drifting motes and rising bubbles, down to a sandy floor with kelp. The
/// rules never read any of this.
namespace fishing_look {

inline constexpr const char* kBundle = "fishingmanenvironment/fishingenvironment";
inline constexpr float kViewHalfHeight = 7;
/// The sea floor, below the deepest cast.
inline constexpr float kSeabedY = -31.6f;

// Drawing orders, back to front.
inline constexpr int kSeaOrder = -100;
inline constexpr int kFarOrder = -80;
inline constexpr int kRayOrder = -60;
inline constexpr int kBedOrder = -40;
inline constexpr int kHazardOrder = 10;
inline constexpr int kFishOrder = 12;
inline constexpr int kLineOrder = 20;
inline constexpr int kHookOrder = 22;
inline constexpr int kBoatOrder = 30;
inline constexpr int kSurfaceOrder = 35;
inline constexpr int kEffectOrder = 50;

std::string Picture(const std::string& name);
/// A pictured sprite on a new child.
SpriteRenderer& Pictured(Object& parent, const std::string& name, const std::string& picture, Vec3 at,
                         Vec2 size, Color tint, int order);

/// The sky, the sun, the clouds, the sea's water from the surface to the floor, the light from above,
/// the floor and its kelp, and the motes and bubbles that drift by the camera.
void BuildWorld(Object& environment, float halfWidth);
/// A deep-sea layer: far reefs, a whale and darker water, placed as the casts go deeper.
void BuildDeepLayer(Object& layer, float halfWidth);

void CatchEffect(Scene& scene, Vec3 at, int points, bool bonus);
void HazardEffect(Scene& scene, Vec3 at, bool spoiled);
void SplashEffect(Scene& scene, Vec3 at);
void LandedEffect(Scene& scene, Vec3 at, int fish);
void EmptyEffect(Scene& scene, Vec3 at);

}  // namespace fishing_look

/// Sways its object about z: kelp, a rod at rest, a boat on the swell.
class Sway : public Copyable<Sway> {
 public:
  float degrees = 6, speed = 1, phase = 0;
  void Update() override;

 private:
  float base_ = 0;
  bool started_ = false;
};

/// Scrolls its sprite's texture sideways: the rolling surface.
class TextureScroll : public Copyable<TextureScroll> {
 public:
  float speed = 0.05f;
  void Update() override;
};

/// Drifts its object sideways and wraps it round the view: clouds, far whales.
class SeaDrift : public Copyable<SeaDrift> {
 public:
  float speed = 0.15f, wrap = 8;
  void Update() override;
};

/// Motes and bubbles that drift about the camera, wherever it is, so that the water always moves.
class SeaMotes : public Component {
 public:
  int motes = 26, bubbles = 9;
  Vec2 half{4, 7.5f};
  void Start() override;
  void Update() override;

 private:
  struct Mote {
    Object* object;
    Vec2 velocity;
    float phase;
  };
  std::vector<Mote> items_;
};

/// Keeps its object upright in the world, whatever its parent does: the hook on a swinging rod.
class KeepUpright : public Component {
 public:
  void LateUpdate() override;
};

/// A chain from a mine to its anchor, drawn while the mine stays where it was placed.
class Tether : public Component {
 public:
  LineRenderer* line = nullptr;
  float anchorY = 0;
  void Start() override;
  void LateUpdate() override;

 private:
  Object* home_ = nullptr;
};

}  // namespace corvane
