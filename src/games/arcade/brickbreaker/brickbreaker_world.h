#pragma once

#include "engine/render/components.h"
#include "engine/scene/object.h"
#include "minigame/look.h"

#include <string>
#include <vector>

namespace corvane {

/// The temple gate's look: the pictures it is drawn from and the answers it gives to what happens in
/// play. Nothing here changes a rule; every effect draws from the engine's look source, so a run plays
/// the same with or without them.
namespace brick_world {

inline constexpr const char* kBundle = "brickbreak/brickbreakenvironment";

/// "bundle:picture" of one of the world's pictures.
std::string Picture(const char* name);
/// A sprite of one of the world's pictures on a new child object.
SpriteRenderer& Picture(Object& parent, const char* name, const char* picture, Vec3 at, Vec2 size, Color tint,
                        int order);

// Sorting orders, far to near. Sprites of one picture in one order draw together, so the list is short.
inline constexpr int kSkyOrder = -120, kHaloOrder = -119, kLandOrder = -118, kMoteOrder = -117;
inline constexpr int kBrickShadowOrder = 19, kBrickOrder = 20, kTwinkleOrder = 23;
inline constexpr int kStoneOrder = 25, kPillarOrder = 26, kTorchLightOrder = 27, kFlameOrder = 28;
inline constexpr int kMissOrder = 29, kPaddleLightOrder = 33, kPaddleOrder = 35, kFaceOrder = 36;
inline constexpr int kTrailOrder = 39, kBallOrder = 40, kShardOrder = 44, kFlashOrder = 46, kDropOrder = 50;

}  // namespace brick_world

/// How the pieces of a broken brick fly: flat tiles that jump, tumble, fall hard and fade.
SparkStyle ShardStyle();
/// A few words that rise and fade: what a catch paid.
class BrickFloatText : public Component {
 public:
  static void Spawn(Scene& scene, Vec3 at, std::string text, Color color);
  void Update() override;

 private:
  float age_ = 0;
};

/// A torch flame: it flickers in height and width, and its light breathes with it.
class BrickFlicker : public Component {
 public:
  Object* light = nullptr;
  float phase = 0;
  void Update() override;
};

/// A dust mote drifting in the warm air of the gate.
class BrickMote : public Component {
 public:
  Vec2 home{0}, reach{1, 0.5f};
  float speed = 0.2f, phase = 0;
  void Update() override;
};

/// The glint that marks a brick with a prize inside: it pulses and turns.
class BrickTwinkle : public Component {
 public:
  float phase = 0;
  void Update() override;
};

/// Keeps a child round under its parent's stretch along y: the paddle's face as the paddle shortens.
class BrickKeepRound : public Component {
 public:
  void LateUpdate() override;
};

/// A comet tail of fading lights that follows a ball.
class BrickBallTrail : public Component {
 public:
  static constexpr int kLength = 8;
  std::vector<Object*> dots;
  void LateUpdate() override;
  void OnEnable() override;

 private:
  std::vector<Vec3> history_;
};

/// Calms a light back to its resting strength after a flare: the miss line after a lost ball.
class BrickFlare : public Component {
 public:
  float rest = 0.45f;
  void Flare(float alpha) { alpha_ = alpha; }
  void Update() override;

 private:
  float alpha_ = 0;
};

/// The world's answers to the events of play: shards, flashes, a shake, a pop and a rising score.
class BrickWorldEffects : public Component {
 public:
  CameraShake* shake = nullptr;
  Object* paddleArt = nullptr;  // pops when the paddle sends the ball back or catches a drop
  BrickFlare* missLine = nullptr;
  WorldText* levelCaption = nullptr;  // "LEVEL n" under the banner

  void Broken(const Object& brick, bool special);
  void Bounced(Vec3 at);
  void Walled(Vec3 at);
  void Caught(Vec3 at, bool coin);
  void Missed(Vec3 at);
  void ExtraBall(Vec3 at);
  void Launched(Vec3 at);
  void LevelUp(int nextLevel);
  bool WantsSteps() const override { return false; }
};

}  // namespace corvane
