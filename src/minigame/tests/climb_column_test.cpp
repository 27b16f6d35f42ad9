/*
 * Checks the parts of a climb separately: a camera that only rises, the wrap from one side of the
 * column to the other, and a platform's life from travel through break-up to reuse. The first test
 * is plain arithmetic. The others need an Engine, and the platform travels only while frames call
 * its Update.
 */
#include "minigame/climb_column.h"

#include "engine/scene/engine.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(FollowUpward, ClimbsTowardTheTargetAndNeverComesDown) {
  struct Case {
    float camera, target, rate, dt, expected;
  };
  // The product rate * dt is the share of the gap that remains, not the share covered: from 0
  // toward 12 at 10 * 1/60, a sixth (2) is left, so the camera lands on 10.
  const Case cases[] = {
      {0, 10, 5, 0.1f, 5},         // half the gap left behind at rate * dt = 0.5
      {0, 12, 10, 1 / 60.0f, 10},  // a sixth of it at the games' rate and frame
      {10, 0, 5, 0.1f, 10},        // a falling target leaves the camera where it is
      {4, 4, 5, 0.1f, 4},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(FollowUpward(c.camera, c.target, c.rate, c.dt), c.expected)
        << c.camera << " toward " << c.target;
}

TEST(WrapAcross, AClimberLeavingOneSideComesInAtTheOtherOnTheColumnsPlane) {
  Engine engine;
  Transform& t = engine.LoadSceneNow("Test").Create("Climber").GetTransform();
  // The opposite limit itself is expected, -3 and not 3.1 - 6 = -2.9; z starts off the plane to
  // show that a wrap also returns it to 0.
  t.SetPosition({3.1f, 7, 0.5f});
  EXPECT_TRUE(WrapAcross(t, 3));
  EXPECT_EQ(t.Position(), (Vec3{-3, 7, 0}));
  t.SetPosition({-3.1f, 2, 0});
  EXPECT_TRUE(WrapAcross(t, 3));
  EXPECT_EQ(t.Position(), (Vec3{3, 2, 0}));
  t.SetPosition({2.9f, 2, 0.5f});
  EXPECT_FALSE(WrapAcross(t, 3));
  EXPECT_EQ(t.Position(), (Vec3{2.9f, 2, 0.5f})) << "inside the view it is left alone";
}

struct Platform : PlatformNode {
  bool moving = true;
  void Place(Vec3 at) {
    InitNode(0.5f, 4);
    GetTransform().SetPosition(at);
    StartSideways(at);
  }
  void Break() {
    BreakApart({100, 1, [](Random&) { return 2.0f; }});
  }

 protected:
  void Update() override {
    if (moving) StepSideways();
  }
};

TEST(PlatformNode, TravelsBetweenItsLimitsBreaksApartAndComesBackWhole) {
  Engine engine;
  Scene& scene = engine.LoadSceneNow("Test");
  Object& o = scene.Create("Platform");
  auto& node = o.Add<Platform>();
  auto& trigger = o.Add<BoxCollider2D>();
  trigger.SetTrigger(true);
  node.Collider2D = &trigger;
  Object& slab = scene.Create("Slab", &o);
  auto& piece = slab.Add<Rigidbody2D>();
  piece.SetKinematic(true);
  node.Pieces.push_back(&piece);
  node.Place({0, 3, 0});
  EXPECT_FLOAT_EQ(node._maxValue, 2.5f);

  // Out to the right-hand limit, then back past the middle toward the left one, at its own height.
  float right = 0, left = 0;
  for (int i = 0; i < 240; ++i) {
    engine.Frame();
    right = std::max(right, o.GetTransform().Position().x);
    left = std::min(left, o.GetTransform().Position().x);
  }
  // The right-hand turn must touch its limit exactly; the left check is loose, as it only needs
  // the platform to be well on its way back.
  EXPECT_FLOAT_EQ(right, 2.5f);
  EXPECT_LT(left, -1.0f);
  EXPECT_GE(left, -2.5f);
  EXPECT_FLOAT_EQ(o.GetTransform().Position().y, 3);

  node.moving = false;
  node.IsNodeCrossed = true;
  node.Break();
  EXPECT_FALSE(trigger.Enabled());
  EXPECT_FALSE(piece.IsKinematic());
  engine.RunFrames(30);
  EXPECT_LT(slab.GetTransform().LocalPosition().y, -0.1f) << "the piece falls on its own body";

  node.DisableNode();
  // Reset restores the collider, the crossed flag and the piece's place and kinematic state, but
  // leaves the object inactive.
  node.Reset();
  EXPECT_FALSE(o.ActiveSelf());
  EXPECT_TRUE(trigger.Enabled());
  EXPECT_FALSE(node.IsNodeCrossed);
  EXPECT_TRUE(piece.IsKinematic());
  EXPECT_FLOAT_EQ(slab.GetTransform().LocalPosition().y, 0);
}

}  // namespace
}  // namespace corvane
