/*
 * Checks the effect components by running a small engine. Each test builds its own engine and
 * scene, adds the component under test, lets simulated time pass with RunSeconds or RunFrames, and
 * then reads the result from public state such as points, positions and colours. Effects do their
 * work as frames run, so a change to the scene shows in them only after the engine has been
 * stepped.
 */
#include "engine/effects/trail.h"
#include "engine/effects/particles.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Moves its object at a steady velocity in units a second, scaled by the frame's time so the
// distance covered does not depend on the frame rate.
struct Slide : Component {
  Vec3 velocity{6, 0, 0};
  void Update() override { GetTransform().Translate(velocity * GetEngine().DeltaTime(), false); }
};

TEST(Trail, CoversTheLastStretchEndsWhereTheObjectIsAndShrinksAwayWhenItStops) {
  Engine engine;
  Scene& scene = engine.LoadSceneNow("Test");
  Object& ball = scene.Create("ball");
  ball.Add<Slide>();
  auto& trail = ball.Add<TrailRenderer>();
  trail.time = 0.4f;
  trail.minVertexDistance = 0.25f;
  engine.RunSeconds(1);
  const auto& points = trail.Points();
  // At 6 units a second, 0.4 seconds of trail is 2.4 units, room for about nine points 0.25 apart.
  // It asserts because the lines below read the first and last point.
  ASSERT_GE(points.size(), 8u);
  EXPECT_EQ(points.back().position, ball.GetTransform().Position());
  EXPECT_NEAR(points.back().position.x - points.front().position.x, 6 * 0.4f, 0.3f);
  // The last point is left out: it sits at the object itself, so it may be closer to its neighbour
  // than the minimum spacing.
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    EXPECT_GE(glm::distance(points[i].position, points[i - 1].position), 0.25f - 1e-4f);
    EXPECT_LE(points[i].age, points[i - 1].age);
  }
  EXPECT_LT(points.front().age, 0.4f);
  EXPECT_EQ(trail.WidthAt(0), trail.startWidth);
  EXPECT_EQ(trail.ColorAt(trail.time), trail.endColor);

  auto copy = std::static_pointer_cast<TrailRenderer>(trail.Copy());
  EXPECT_TRUE(copy->Points().empty());

  trail.emitting = false;
  // The ball still slides; half a second outlasts the 0.4 seconds a point lives, so the old points
  // run out and no new ones replace them.
  engine.RunSeconds(0.5);
  EXPECT_TRUE(trail.Points().empty());
}

TEST(BlobShadow, LiesOnTheGroundBelowFadingWithHeightAndIgnoresItsOwnShapeAndTriggers) {
  Engine engine;
  Scene& scene = engine.LoadSceneNow("Test");
  Object& floor = scene.Create("floor");
  // The box is 1 high, so its top, the ground, is at y 0.
  floor.GetTransform().SetPosition({0, -0.5f, 0});
  floor.Add<BoxCollider>().size = {10, 1, 10};
  Object& gate = scene.Create("gate");
  gate.GetTransform().SetPosition({0, 1, 0});
  // A trigger slab from y 0.9 to 1.1, between the ball and the floor in the 3.5 case; a shadow
  // that took it for ground would lie at 1.1.
  auto& sensor = gate.Add<BoxCollider>();
  sensor.size = {10, 0.2f, 10};
  sensor.SetTrigger(true);
  Object& ball = scene.Create("ball");
  ball.Add<SphereCollider>();
  auto& shadow = ball.Add<BlobShadow>();
  shadow.size = 1.2f;
  shadow.maxHeight = 6;

  // Over the height range the size falls by half and the alpha from 0.45 to nothing. At 3.5 of 6
  // that gives a size of 0.85 and an alpha of 0.1875. The floor ends at x 5, so x 20 has nothing
  // below.
  struct Case {
    Vec3 at;
    bool shown;
    float size, alpha;
  } cases[] = {
      {{0, 0.5f, 0}, true, 1.2f * (1 - 0.5f * 0.5f / 6), 0.45f * (1 - 0.5f / 6)},
      {{2, 3.5f, 1}, true, 1.2f * (1 - 0.5f * 3.5f / 6), 0.45f * (1 - 3.5f / 6)},
      {{0, 7, 0}, false, 0, 0},   // too high
      {{20, 1, 0}, false, 0, 0},  // over nothing
  };
  for (const Case& c : cases) {
    ball.GetTransform().SetPosition(c.at);
    engine.RunFrames(1);
    Object* patch = shadow.Patch();
    ASSERT_TRUE(patch);
    EXPECT_EQ(patch->ActiveSelf(), c.shown) << c.at.y;
    if (!c.shown) continue;
    EXPECT_NEAR(glm::distance(patch->GetTransform().Position(), Vec3(c.at.x, shadow.lift, c.at.z)), 0, 1e-3f);
    EXPECT_NEAR(glm::dot(patch->GetTransform().Forward(), Vec3(0, -1, 0)), 1, 1e-4f);  // flat on it
    EXPECT_NEAR(patch->Get<SpriteRenderer>()->size.x, c.size, 1e-3f);
    EXPECT_NEAR(patch->Get<SpriteRenderer>()->tint.a, c.alpha, 1e-3f);
  }
  // An object that stands still keeps the ground it found until the world steps; the ground moved under
  // it is found once the step has taken the move in.
  ball.GetTransform().SetPosition({0, 2, 0});
  engine.RunFrames(3);
  ASSERT_TRUE(shadow.Patch()->ActiveSelf());
  // The floor's top is now at y -1, still within reach of the ball at 2.
  floor.GetTransform().SetPosition({0, -1.5f, 0});
  engine.RunFrames(4);
  EXPECT_NEAR(shadow.Patch()->GetTransform().Position().y, -1 + shadow.lift, 1e-3f);
  floor.SetActive(false);
  engine.RunFrames(4);
  EXPECT_FALSE(shadow.Patch()->ActiveSelf());

  // The handle is taken while the ball lives, since the shadow cannot be asked for its patch
  // afterwards.
  Handle<Object> patch = shadow.Patch()->GetHandle();
  ball.Destroy();
  engine.RunFrames(2);
  EXPECT_FALSE(patch);
}

TEST(LineBetween, KeepsItsTwoPointsOnTheTwoObjects) {
  Engine engine;
  Scene& scene = engine.LoadSceneNow("Test");
  Object& boat = scene.Create("boat");
  boat.Add<Slide>().velocity = {0, 0, 5};
  Object& rider = scene.Create("rider");
  rider.GetTransform().SetPosition({1, 0, -4});
  Object& rope = scene.Create("rope");
  rope.Add<LineRenderer>();
  auto& between = rope.Add<LineBetween>();
  between.from = boat.GetHandle();
  between.to = rider.GetHandle();
  engine.RunSeconds(0.5);
  const auto& points = rope.Get<LineRenderer>()->points;
  ASSERT_EQ(points.size(), 2u);
  // Exact equality holds only if the line takes its points after the boat has moved in that frame.
  EXPECT_EQ(points[0], boat.GetTransform().Position());
  EXPECT_EQ(points[1], Vec3(1, 0, -4));
  boat.Destroy();
  engine.RunFrames(2);  // a line to nothing stays where it was
  EXPECT_EQ(rope.Get<LineRenderer>()->points.size(), 2u);
}

TEST(FloatingText, ShownAgainItRisesOnceMoreFromWhereItWasFirstShown) {
  Engine engine;
  Scene& scene = engine.LoadSceneNow("Test");
  Object& rider = scene.Create("rider");
  Object& score = scene.Create("score", &rider);
  score.GetTransform().SetLocalPosition({0, 2, 0});
  auto& floating = score.Add<FloatingText>();
  // Keeps the object after the text has run out, so that it can be shown a second time.
  floating.destroyWhenDone = false;
  floating.Show("+10");
  engine.RunSeconds(2);
  EXPECT_FALSE(score.ActiveSelf());
  rider.GetTransform().SetPosition({0, 0, 30});
  floating.Show("+20");
  // The start is kept relative to the rider: local height 2 under a rider now at z 30.
  EXPECT_EQ(score.GetTransform().Position(), Vec3(0, 2, 30));
  EXPECT_EQ(score.Get<WorldText>()->color.a, 1);
}

}  // namespace
}  // namespace corvane
