#include "platform/render/pose_history.h"
#include "engine/render/components.h"
#include "engine/scene/engine.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

/// Moves its object in physics steps, in frames, or jumps it once.
class Mover : public Component {
 public:
  enum class Mode { Steps, Frames, Jump } mode = Mode::Steps;
  void FixedUpdate() override {
    if (mode == Mode::Steps) GetTransform().Translate({1, 0, 0}, false);
    if (mode == Mode::Jump && ++steps_ == 8) GetTransform().Translate({50, 0, 0}, false);
  }
  void Update() override {
    if (mode == Mode::Frames) GetTransform().Translate({1, 0, 0}, false);
  }

 private:
  int steps_ = 0;
};

/// A camera that keeps above its target, as followers do after the frame's rules.
class Follow : public Component {
 public:
  Object* target = nullptr;
  void LateUpdate() override {
    GetTransform().SetPosition(target->GetTransform().Position() + Vec3(0, 5, 0));
  }
};

TEST(PoseHistory, WhatMovesOnlyInStepsIsDrawnBetweenTheLastTwo) {
  struct Case {
    Mover::Mode mode;
    bool smoothed;
  } cases[] = {{Mover::Mode::Steps, true}, {Mover::Mode::Frames, false}, {Mover::Mode::Jump, false}};
  for (const Case& c : cases) {
    Engine engine;
    auto& history = engine.AddSystem<PoseHistory>(engine);
    Object& body = engine.LoadSceneNow("s").Create("body");
    body.Add<MeshRenderer>().mesh = "cube";
    body.Add<Mover>().mode = c.mode;
    engine.RunFrames(10);  // eight steps, and the last frame sits part-way to the ninth
    float alpha = engine.FixedInterpolation();
    ASSERT_GT(alpha, 0.05f);
    float drawn = history.DrawMatrix(body, alpha)[3].x;
    float now = body.GetTransform().Position().x;
    if (c.smoothed) {
      EXPECT_NEAR(drawn, now - 1 + alpha, 1e-4f);
    } else {
      EXPECT_EQ(drawn, now);
    }
  }
}

TEST(PoseHistory, AFollowingCameraGlidesWithItsTarget) {
  Engine engine;
  auto& history = engine.AddSystem<PoseHistory>(engine);
  Scene& scene = engine.LoadSceneNow("s");
  Object& body = scene.Create("body");
  body.Add<MeshRenderer>().mesh = "cube";
  body.Add<Mover>();
  Object& camera = scene.Create("camera");
  camera.Add<Camera>();
  camera.Add<Follow>().target = &body;
  for (int frame = 0; frame < 30; ++frame) {
    engine.Frame();
    float alpha = engine.FixedInterpolation();
    // The body keeps its place in the camera's view in every picture, and glides.
    if (frame > 2) {
      EXPECT_NE(history.DrawPose(body, alpha).position.x, body.GetTransform().Position().x);
    }
    Vec3 offset = history.DrawPose(camera, alpha).position - history.DrawPose(body, alpha).position;
    EXPECT_NEAR(offset.x, 0, 1e-4f) << "frame " << frame;
  }
}

}  // namespace
}  // namespace corvane
