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
    bool underStillParent;  // a turned and scaled parent that never moves, and draws nothing
  } cases[] = {{Mover::Mode::Steps, true, false},
               {Mover::Mode::Frames, false, false},
               {Mover::Mode::Jump, false, false},
               {Mover::Mode::Steps, true, true},
               {Mover::Mode::Frames, false, true}};
  for (const Case& c : cases) {
    Engine engine;
    auto& history = engine.AddSystem<PoseHistory>(engine);
    Scene& scene = engine.LoadSceneNow("s");
    Object* parent = nullptr;
    if (c.underStillParent) {
      parent = &scene.Create("stand");
      parent->GetTransform().SetLocalPosition({4, -2, 1});
      parent->GetTransform().SetLocalEuler({0, 90, 0});
      parent->GetTransform().SetLocalScale({2, 2, 2});
    }
    Object& body = scene.Create("body", parent);
    body.Add<MeshRenderer>().mesh = "cube";
    body.Add<Mover>().mode = c.mode;
    engine.RunFrames(10);  // eight steps, and the last frame sits part-way to the ninth
    float alpha = engine.FixedInterpolation();
    ASSERT_GT(alpha, 0.05f);
    const Vec3 drawn = Vec3(history.DrawMatrix(body, alpha)[3]);
    const Vec3 now = body.GetTransform().Position();
    if (c.smoothed) {
      // A step moves the body one unit along the world's x (Translate in world axes).
      EXPECT_NEAR(glm::length(drawn - (now - Vec3(1 - alpha, 0, 0))), 0, 1e-4f);
    } else {
      EXPECT_EQ(drawn, now);
    }
  }
}

TEST(PoseHistory, WhatIsMovedAfterTheFrameIsDrawnWhereItNowStands) {
  // The body, or the stand it rides on, is placed by hand after the frame, before the picture is made.
  for (const bool moveStand : {false, true}) {
    Engine engine;
    auto& history = engine.AddSystem<PoseHistory>(engine);
    Scene& scene = engine.LoadSceneNow("s");
    Object& stand = scene.Create("stand");
    stand.GetTransform().SetLocalEuler({0, 30, 0});
    Object& body = scene.Create("body", &stand);
    body.Add<MeshRenderer>().mesh = "cube";
    body.Add<Mover>();
    engine.RunFrames(10);
    const float alpha = engine.FixedInterpolation();
    ASSERT_NE(Vec3(history.DrawMatrix(body, alpha)[3]), body.GetTransform().Position()) << "it glides";
    (moveStand ? stand : body).GetTransform().Translate({0, 0.5f, 0}, false);
    EXPECT_EQ(history.DrawMatrix(body, alpha), body.GetTransform().WorldMatrix()) << moveStand;
    EXPECT_EQ(history.DrawPose(body, alpha).position, body.GetTransform().Position()) << moveStand;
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

TEST(PoseHistory, DrawnChildrenGlideWithTheirBodyAndAHiddenTreeStartsAfreshWhenShown) {
  Engine engine;
  auto& history = engine.AddSystem<PoseHistory>(engine);
  Scene& scene = engine.LoadSceneNow("s");
  Object& body = scene.Create("body");
  body.Add<Mover>();
  body.GetTransform().SetLocalEuler({0, 0, 30});
  body.GetTransform().SetLocalScale({2, 1.5f, 1});
  Object& arm = scene.Create("arm", &body);  // draws nothing itself
  arm.GetTransform().SetLocalPosition({0.3f, 0.7f, 0});
  arm.GetTransform().SetLocalEuler({0, 0, -55});
  Object& hand = scene.Create("hand", &arm);
  hand.GetTransform().SetLocalPosition({0.9f, -0.2f, 0.1f});
  hand.Add<SpriteRenderer>();
  Object& pooled = scene.Create("pooled", &body);
  Object& inside = scene.Create("inside", &pooled);
  inside.Add<MeshRenderer>().mesh = "cube";
  pooled.SetActive(false);

  auto drawnOffset = [&](const Object& part, float alpha) {
    return history.DrawPose(part, alpha).position - history.DrawPose(body, alpha).position;
  };
  auto offset = [&](const Object& part) {
    return part.GetTransform().Position() - body.GetTransform().Position();
  };
  body.Add<MeshRenderer>().mesh = "cube";
  for (int frame = 0; frame < 30; ++frame) {
    if (frame == 20) pooled.SetActive(true);
    engine.Frame();
    const float alpha = engine.FixedInterpolation();
    if (frame < 3) continue;
    EXPECT_NE(history.DrawPose(body, alpha).position.x, body.GetTransform().Position().x)
        << "frame " << frame;
    const Vec3 d = drawnOffset(hand, alpha) - offset(hand);
    EXPECT_NEAR(glm::length(d), 0, 1e-4f) << "the hand keeps its place on the body, frame " << frame;
    if (frame == 20) {
      EXPECT_EQ(history.DrawPose(inside, alpha).position, inside.GetTransform().Position())
          << "shown again: drawn where it is";
    } else if (frame > 22) {
      EXPECT_NEAR(glm::length(drawnOffset(inside, alpha) - offset(inside)), 0, 1e-4f) << "frame " << frame;
    }
  }
}

TEST(PoseHistory, ManyBodiesKeepTheirOwnTracksAsTheTableGrowsAndIsSwept) {
  Engine engine;
  auto& history = engine.AddSystem<PoseHistory>(engine);
  Scene& scene = engine.LoadSceneNow("s");
  std::vector<Object*> bodies;
  for (int i = 0; i < 150; ++i) {
    Object& body = scene.Create("body");
    body.GetTransform().SetLocalPosition({0, static_cast<float>(i), 0});
    body.Add<Mover>();
    body.Add<SpriteRenderer>();
    bodies.push_back(&body);
  }
  auto allGlideInPlace = [&](int from) {
    const float alpha = engine.FixedInterpolation();
    for (int i = from; i < static_cast<int>(bodies.size()); ++i) {
      const Vec3 drawn = history.DrawPose(*bodies[static_cast<size_t>(i)], alpha).position;
      const Vec3 at = bodies[static_cast<size_t>(i)]->GetTransform().Position();
      if (drawn.x == at.x || drawn.y != at.y) return false;
    }
    return true;
  };
  int gliding = 0;
  for (int frame = 0; frame < 12; ++frame) {
    engine.Frame();
    gliding += frame > 3 && allGlideInPlace(0);
  }
  EXPECT_GE(gliding, 5) << "every body is smoothed on its own row in most frames";
  for (int i = 0; i < 100; ++i) bodies[static_cast<size_t>(i)]->Destroy();
  gliding = 0;
  for (int frame = 0; frame < 300; ++frame) {
    engine.Frame();
    gliding += frame > 290 && allGlideInPlace(100);
  }
  EXPECT_GE(gliding, 4) << "the bodies left keep their tracks when the gone ones are swept";
}

}  // namespace
}  // namespace corvane
