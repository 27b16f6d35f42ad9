#include "engine/physics/character_mover.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>

#include <map>
#include <string>
#include <vector>

namespace corvane {
namespace {

/// Writes every contact its object receives as "<object> <event> <other>".
struct ContactLog : Component {
  std::vector<std::string>* log;
  std::vector<Collision> collisions;
  explicit ContactLog(std::vector<std::string>* l) : log(l) {}
  void Put(const char* what, const Collider& other) {
    log->push_back(GetObject().Name() + " " + what + " " + other.GetObject().Name());
  }
  void OnTriggerEnter(Collider& c) override { Put("trigger-enter", c); }
  void OnTriggerStay(Collider&) override {}
  void OnTriggerExit(Collider& c) override { Put("trigger-exit", c); }
  void OnCollisionEnter(const Collision& c) override {
    Put("enter", *c.collider);
    collisions.push_back(c);
  }
  void OnCollisionExit(const Collision& c) override { Put("exit", *c.collider); }
};

int Count(const std::vector<std::string>& log, const std::string& entry) {
  return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

struct World {
  Engine engine;
  Scene& scene = engine.LoadSceneNow("Test");
  std::vector<std::string> log;

  Object& Make(const std::string& name, Vec3 position) {
    Object& o = scene.Create(name);
    o.GetTransform().SetPosition(position);
    o.Add<ContactLog>(&log);
    return o;
  }
};

TEST(Physics, SolidContactsReachBothObjectsInOrderWithNormalAndSpeed) {
  World w;
  Object& ground = w.Make("ground", {0, 0, 0});
  ground.Add<BoxCollider>().size = {10, 1, 10};
  Object& ball = w.Make("ball", {0, 3, 0});
  ball.Add<SphereCollider>();
  auto& body = ball.Add<Rigidbody>();
  w.engine.RunSeconds(1.5);

  ASSERT_GE(w.log.size(), 2u);
  // The lower serial (the ground's collider) is told first, then the ball.
  EXPECT_EQ(w.log[0], "ground enter ball");
  EXPECT_EQ(w.log[1], "ball enter ground");
  EXPECT_EQ(Count(w.log, "ball enter ground"), 1);  // resting on it is a stay, not new enters
  const Collision& hit = ball.Get<ContactLog>()->collisions.front();
  EXPECT_NEAR(hit.normal.y, 1, 1e-3);  // from the ground toward the ball
  EXPECT_LT(hit.relativeVelocity.y, -5);
  EXPECT_FALSE(hit.contacts.empty());
  EXPECT_NEAR(ball.GetTransform().Position().y, 1.0, 0.05);

  body.SetVelocity({0, 20, 0});
  w.engine.RunSeconds(0.2);
  EXPECT_EQ(Count(w.log, "ball exit ground"), 1);
  EXPECT_EQ(Count(w.log, "ground exit ball"), 1);
}

struct SweepCase {
  bool twoD;
  float speed;
  bool byTransform = false;  // moved by the game each frame, with no body
};

struct Mover : Component {
  float speed = 0;
  void Update() override { GetTransform().Translate({speed * GetEngine().DeltaTime(), 0, 0}, false); }
};

class SweptTriggers : public ::testing::TestWithParam<SweepCase> {};

TEST_P(SweptTriggers, AFastBallMeetsAThinTriggerItPassesBetweenSteps) {
  SweepCase c = GetParam();
  World w;
  w.engine.AddSystem<Physics>(w.engine).SetGravity({0, 0, 0});
  Physics::Of(w.engine).SetGravity2D({0, 0});
  Object& gate = w.Make("gate", {5.5f, 0, 0});
  Object& ball = w.Make("ball", {0, 0, 0});
  if (c.twoD) {
    auto& box = gate.Add<BoxCollider2D>();
    box.size = {0.1f, 4};
    box.SetTrigger(true);
    ball.Add<CircleCollider2D>().radius = 0.3f;
    if (!c.byTransform) ball.Add<Rigidbody2D>().SetVelocity({c.speed, 0});
  } else {
    auto& box = gate.Add<BoxCollider>();
    box.size = {0.1f, 4, 4};
    box.SetTrigger(true);
    ball.Add<SphereCollider>().radius = 0.3f;
    if (!c.byTransform) ball.Add<Rigidbody>().SetVelocity({c.speed, 0, 0});
  }
  if (c.byTransform) ball.Add<Mover>().speed = c.speed;
  w.engine.RunSeconds(0.5);
  EXPECT_GT(ball.GetTransform().Position().x, 10);
  EXPECT_EQ(Count(w.log, "ball trigger-enter gate"), 1);
  EXPECT_EQ(Count(w.log, "gate trigger-enter ball"), 1);
  EXPECT_EQ(Count(w.log, "ball trigger-exit gate"), 1);
}

INSTANTIATE_TEST_SUITE_P(Physics, SweptTriggers,
                         ::testing::Values(SweepCase{false, 60}, SweepCase{true, 60}, SweepCase{false, 90},
                                           SweepCase{true, 95}, SweepCase{false, 60, true},
                                           SweepCase{true, 60, true}));

TEST(Physics, ATriggerRidingJustAheadOfAFastBallNeverMeetsItWhileOneComingTheOtherWayDoes) {
  World w;
  w.engine.AddSystem<Physics>(w.engine).SetGravity({0, 0, 0});
  Object& ball = w.Make("ball", {0, 0, 0});
  ball.Add<SphereCollider>().radius = 0.3f;
  ball.Add<Mover>().speed = 60;
  // Moved with the ball, it starts each step where the ball ends it: swept against where the ball
  // stands, it would seem to pass through it.
  Object& rider = w.Make("rider", {1, 0, 0});
  auto& ahead = rider.Add<BoxCollider>();
  ahead.size = {0.1f, 4, 4};
  ahead.SetTrigger(true);
  rider.Add<Mover>().speed = 60;
  Object& gate = w.Make("gate", {20, 0, 0});
  auto& thin = gate.Add<BoxCollider>();
  thin.size = {0.1f, 4, 4};
  thin.SetTrigger(true);
  gate.Add<Mover>().speed = -5;
  w.engine.RunSeconds(0.5);
  ASSERT_GT(ball.GetTransform().Position().x, gate.GetTransform().Position().x + 5);
  EXPECT_EQ(Count(w.log, "rider trigger-enter ball"), 0);
  EXPECT_EQ(Count(w.log, "ball trigger-enter rider"), 0);
  EXPECT_EQ(Count(w.log, "ball trigger-enter gate"), 1);
  EXPECT_EQ(Count(w.log, "gate trigger-enter ball"), 1);
}

TEST(Physics, AColliderTurningUnderItsBodyTurnsItsShapeAndTheBodyKeepsItsSpeed) {
  World w;
  Physics& physics = w.engine.AddSystem<Physics>(w.engine);
  physics.SetGravity({0, 0, 0});
  Object& cart = w.Make("cart", {0, 0, 0});
  auto& body = cart.Add<Rigidbody>();
  body.SetConstraints(kFreezeRotation);
  Object& arm = w.scene.Create("arm");
  arm.SetParent(&cart, false);
  arm.Add<BoxCollider>().size = {4, 0.2f, 0.2f};
  w.engine.RunFrames(1);
  body.SetVelocity({0, 0, 1});
  auto hits = [&](Vec3 offset) {
    return physics.Raycast(cart.GetTransform().Position() + offset + Vec3(0, 5, 0), {0, -1, 0}).has_value();
  };
  EXPECT_TRUE(hits({1.5f, 0, 0}));
  EXPECT_FALSE(hits({0, 0, 1.5f}));
  // A quarter turn over ten frames, a step at a time: the shape follows, the body goes on.
  for (int i = 1; i <= 10; ++i) {
    arm.GetTransform().SetLocalRotation(math::AngleAxis(9.0f * static_cast<float>(i), math::kUp));
    w.engine.RunFrames(1);
  }
  EXPECT_FALSE(hits({1.5f, 0, 0}));
  EXPECT_TRUE(hits({0, 0, 1.5f}));
  EXPECT_NEAR(body.Velocity().z, 1, 1e-4);
  EXPECT_NEAR(cart.GetTransform().Position().z, 1.0f / 6, 0.03f);
}

TEST(Physics, TriggersMeetBodiesMovedByTheirTransformAndOtherTriggers) {
  for (bool twoD : {false, true}) {
    World w;
    Object& zone = w.Make("zone", {0, 0, 0});
    Object& wall = w.Make("wall", {3, 0, 0});
    Object& paddle = w.Make("paddle", {-3, 0, 0});
    if (twoD) {
      zone.Add<BoxCollider2D>().SetTrigger(true);
      wall.Add<BoxCollider2D>().SetTrigger(true);
      paddle.Add<BoxCollider2D>();
      paddle.Add<Rigidbody2D>().SetType(BodyType::Kinematic);
    } else {
      zone.Add<BoxCollider>().SetTrigger(true);
      wall.Add<BoxCollider>().SetTrigger(true);
      paddle.Add<BoxCollider>();
      paddle.Add<Rigidbody>().SetType(BodyType::Kinematic);
    }
    // A coin's own solid shape and pick-up zone never meet each other.
    Object& coin = w.Make("coin", {0, 6, 0});
    if (twoD) {
      coin.Add<CircleCollider2D>();
      coin.Add<CircleCollider2D>().SetTrigger(true);
    } else {
      coin.Add<SphereCollider>();
      coin.Add<SphereCollider>().SetTrigger(true);
    }
    w.engine.RunFrames(3);
    EXPECT_TRUE(w.log.empty());
    // A trigger with no body and a kinematic body, both moved by their transforms.
    zone.GetTransform().SetPosition({2.5f, 0, 0});
    w.engine.RunFrames(3);
    EXPECT_EQ(Count(w.log, "zone trigger-enter wall"), 1) << twoD;
    EXPECT_EQ(Count(w.log, "wall trigger-enter zone"), 1) << twoD;
    zone.GetTransform().SetPosition({0, 0, 0});
    paddle.GetTransform().SetPosition({-0.2f, 0, 0});
    w.engine.RunFrames(3);
    EXPECT_EQ(Count(w.log, "paddle trigger-enter zone"), 1) << twoD;
    EXPECT_EQ(Count(w.log, "zone trigger-exit wall"), 1) << twoD;
  }
}

TEST(Physics, ARingTriggerIsHollowAndOneShapeAllRoundAndCanBeSwitchedFromItsOwnCallback) {
  World w;
  Object& ring = w.Make("ring", {0, 0, 0});
  auto& shape = ring.Add<RingCollider2D>();
  shape.innerRadius = 1;
  shape.outerRadius = 2;
  shape.SetTrigger(true);
  Object& dot = w.Make("dot", {0, 0, 0});
  dot.Add<CircleCollider2D>().radius = 0.05f;
  dot.Add<Rigidbody2D>().SetType(BodyType::Kinematic);
  w.engine.RunFrames(5);
  EXPECT_TRUE(w.log.empty()) << "the hole is outside the ring";
  // Out across the ring, round it through every piece, and on past it.
  dot.GetTransform().SetPosition({1.5f, 0, 0});
  w.engine.RunFrames(5);
  for (int i = 1; i <= 60; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 60.0f;
    dot.GetTransform().SetPosition({1.5f * std::cos(a), 1.5f * std::sin(a), 0});
    w.engine.RunFrames(1);
  }
  EXPECT_EQ(Count(w.log, "dot trigger-enter ring"), 1);
  EXPECT_EQ(Count(w.log, "dot trigger-exit ring"), 0) << "the pieces are one collider";
  dot.GetTransform().SetPosition({2.5f, 0, 0});
  w.engine.RunFrames(5);
  EXPECT_EQ(Count(w.log, "dot trigger-exit ring"), 1);
  EXPECT_EQ(shape.GetBounds().max.x, 2);

  // A ring switched off inside a callback and on again while the dot stands in it enters afresh.
  struct SwitchOnEnter : Component {
    Collider* target = nullptr;
    void OnTriggerEnter(Collider&) override {
      if (target && target->Enabled()) target->SetEnabled(false);
    }
  };
  Object& inner = w.Make("inner", {0, 0, 0});
  auto& small = inner.Add<RingCollider2D>();
  small.innerRadius = 2.2f;
  small.outerRadius = 3;
  small.SetTrigger(true);
  dot.Add<SwitchOnEnter>().target = &small;
  w.log.clear();
  dot.GetTransform().SetPosition({2.6f, 0, 0});
  w.engine.RunFrames(5);
  EXPECT_FALSE(small.Enabled());
  EXPECT_EQ(Count(w.log, "dot trigger-enter inner"), 1);
  EXPECT_EQ(Count(w.log, "dot trigger-exit inner"), 1) << "switching a collider off ends its contacts";
  dot.Get<SwitchOnEnter>()->target = nullptr;
  small.SetEnabled(true);
  w.engine.RunFrames(5);
  EXPECT_EQ(Count(w.log, "dot trigger-enter inner"), 2);
}

/// Counts the stays its object receives, by the other's name.
struct StayCount : Component {
  std::map<std::string, int> stays;
  void OnTriggerStay(Collider& c) override { ++stays[c.GetObject().Name()]; }
};

TEST(Physics, AStillTriggerKeepsWhatStandsInItAndFollowsWhatMovesOrSleeps) {
  World w;
  Object& pad = w.Make("pad", {0, 0, 0});
  auto& padBox = pad.Add<BoxCollider>();
  padBox.size = {4, 2, 4};
  padBox.SetTrigger(true);
  auto& stays = pad.Add<StayCount>();
  Object& floor = w.Make("floor", {0, -1.5f, 0});
  floor.Add<BoxCollider>().size = {20, 1, 20};
  Object& rock = w.Make("rock", {1, 0, 1});  // a still collider inside from the start
  rock.Add<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
  Object& plate = w.Make("plate", {-2, 0, 0});  // a still trigger across the edge
  plate.Add<BoxCollider>().SetTrigger(true);
  Object& ball = w.Make("ball", {0, 3, 0});  // falls in, comes to rest on the floor and sleeps
  ball.Add<SphereCollider>().radius = 0.4f;
  auto& ballBody = ball.Add<Rigidbody>();
  Object& cart = w.Make("cart", {8, 0, 0});  // driven in by MovePosition
  cart.Add<BoxCollider>();
  auto& cartBody = cart.Add<Rigidbody>();
  cartBody.SetType(BodyType::Kinematic);

  w.engine.RunFrames(250);  // five seconds
  EXPECT_TRUE(ballBody.IsSleeping());
  for (const char* other : {"rock", "plate", "ball"})
    EXPECT_EQ(Count(w.log, std::string("pad trigger-enter ") + other), 1) << other;
  EXPECT_TRUE(std::none_of(w.log.begin(), w.log.end(),
                           [](const std::string& e) { return e.find("exit") != std::string::npos; }));
  EXPECT_GT(stays.stays["rock"], 200);
  EXPECT_GT(stays.stays["plate"], 200);
  EXPECT_GT(stays.stays["ball"], 150);  // still reported while it sleeps
  auto before = stays.stays;            // one stay a step for each, sleeping or not
  w.engine.RunFrames(10);
  for (const char* other : {"rock", "plate", "ball"})
    EXPECT_EQ(stays.stays[other] - before[other], stays.stays["rock"] - before["rock"]) << other;
  EXPECT_GT(stays.stays["rock"], before["rock"]);

  for (int x = 7; x >= 1; --x) {
    cartBody.MovePosition({x, 0, 0});
    w.engine.RunFrames(1);
  }
  EXPECT_EQ(Count(w.log, "pad trigger-enter cart"), 1);
  rock.GetTransform().SetPosition({1, 0, 9});
  ball.GetTransform().SetPosition({-9, 0.4f, 0});  // a sleeping body moved away by its transform
  w.engine.RunFrames(2);
  EXPECT_EQ(Count(w.log, "pad trigger-exit rock"), 1);
  EXPECT_EQ(Count(w.log, "pad trigger-exit ball"), 1);
  EXPECT_EQ(Count(w.log, "pad trigger-exit plate"), 0);
  EXPECT_EQ(Count(w.log, "pad trigger-exit cart"), 0);
  rock.GetTransform().SetPosition({1, 0, 1});
  w.engine.RunFrames(2);
  EXPECT_EQ(Count(w.log, "pad trigger-enter rock"), 2);
}

TEST(Physics, BoxesKeptWhileTheirBodiesStandStillAreGivenUpWhenMovedHiddenOrDestroyed) {
  World w;
  Object& floor = w.Make("floor", {0, -0.5f, 0});
  floor.Add<BoxCollider>().size = {40, 1, 40};
  // Still triggers and a still kinematic body, a row of them as along a course: their boxes are kept.
  std::vector<Object*> zones;
  for (int i = 0; i < 12; ++i) {
    Object& zone = w.Make("zone" + std::to_string(i), {-15.0f + 2.5f * static_cast<float>(i), 2, 12});
    auto& box = zone.Add<BoxCollider>();
    box.size = {2, 2, 2};
    box.SetTrigger(true);
    zones.push_back(&zone);
  }
  Object& gate = w.Make("gate", {12, 1, 0});
  gate.Add<BoxCollider>();
  gate.Add<Rigidbody>().SetKinematic(true);
  Object& ledge = w.Make("ledge", {-12, 3, 0});  // a lone collider with no body of its own
  ledge.Add<BoxCollider>().size = {3, 0.5f, 3};
  w.engine.RunFrames(100);

  // Dropped where each of them now stands, a ball lands on or passes into what is there.
  auto drop = [&w](const std::string& name, Vec3 at) -> Object& {
    Object& ball = w.Make(name, at);
    ball.Add<SphereCollider>().radius = 0.3f;
    ball.Add<Rigidbody>();
    return ball;
  };
  ledge.GetTransform().SetPosition({0, 3, 0});
  Object& onLedge = drop("onLedge", {0, 6, 0});
  zones[3]->SetActive(false);
  w.engine.RunFrames(5);
  zones[3]->GetTransform().SetPosition({6, 1, 0});
  zones[3]->SetActive(true);
  Object& inZone = drop("inZone", {6, 4, 0});
  gate.Destroy();
  zones[7]->Destroy();
  Object& late = w.Make("late", {-6, 1, 0});  // made after them, where their records were
  auto& lateBox = late.Add<BoxCollider>();
  lateBox.size = {2, 2, 2};
  lateBox.SetTrigger(true);
  Object& inLate = drop("inLate", {-6, 4, 0});
  w.engine.RunFrames(100);

  EXPECT_NEAR(onLedge.GetTransform().Position().y, 3.55f, 0.05f);
  EXPECT_EQ(Count(w.log, "onLedge enter ledge"), 1);
  EXPECT_EQ(Count(w.log, "zone3 trigger-enter inZone"), 1);
  EXPECT_EQ(Count(w.log, "late trigger-enter inLate"), 1);
  EXPECT_NEAR(inZone.GetTransform().Position().y, 0.3f, 0.05f);
  EXPECT_NEAR(inLate.GetTransform().Position().y, 0.3f, 0.05f);
  for (int i = 0; i < 12; ++i) {
    if (i == 3 || i == 7) continue;
    const std::string zone = zones[static_cast<std::size_t>(i)]->Name() + " ";
    EXPECT_TRUE(std::none_of(w.log.begin(), w.log.end(), [&](const std::string& e) {
      return e.rfind(zone, 0) == 0;
    })) << zone;
  }
}

TEST(Physics, AStillTriggerMeetsWhatIsBuiltOrReshapedInItAndLetsGoOfWhatIsTakenOut) {
  World w;
  Object& pad = w.Make("pad", {0, 0, 0});
  auto& padBox = pad.Add<BoxCollider>();
  padBox.size = {4, 2, 4};
  padBox.SetTrigger(true);
  Object& rock = w.Make("rock", {1, 0, 1});
  rock.Add<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
  Object& post = w.Make("post", {5, 0, 0});  // outside until it grows
  auto& postBox = post.Add<BoxCollider>();
  // Two triggers side by side on one object's children: a rigid body on it makes them one body's.
  Object& cart = w.Make("cart", {0, 0, 9});
  Object& left = w.Make("left", {-0.4f, 0, 9});
  Object& right = w.Make("right", {0.4f, 0, 9});
  for (Object* side : {&left, &right}) {
    side->SetParent(&cart);
    side->Add<BoxCollider>().SetTrigger(true);
  }
  w.engine.RunFrames(10);
  EXPECT_EQ(Count(w.log, "pad trigger-enter rock"), 1);
  EXPECT_EQ(Count(w.log, "left trigger-enter right"), 1);

  Object& stone = w.Make("stone", {-1, 0, -1});  // built inside the still trigger
  auto& stoneBox = stone.Add<BoxCollider>();
  for (int i = 0; i < 4; ++i) w.Make("far" + std::to_string(i), {30.0f + i * 2, 0, 0}).Add<BoxCollider>();
  postBox.size = {8, 1, 1};  // now reaches in
  w.engine.RunFrames(3);
  EXPECT_EQ(Count(w.log, "pad trigger-enter stone"), 1);
  EXPECT_EQ(Count(w.log, "pad trigger-enter post"), 1);
  EXPECT_EQ(std::count_if(w.log.begin(), w.log.end(),
                          [](const std::string& e) { return e.rfind("pad trigger-enter far", 0) == 0; }),
            0);

  rock.Destroy();
  stoneBox.SetEnabled(false);
  w.engine.RunFrames(3);
  EXPECT_EQ(Count(w.log, "pad trigger-exit rock"), 1);
  EXPECT_EQ(Count(w.log, "pad trigger-exit stone"), 1);
  EXPECT_EQ(Count(w.log, "pad trigger-exit post"), 0);
  stoneBox.SetEnabled(true);
  w.engine.RunFrames(3);
  EXPECT_EQ(Count(w.log, "pad trigger-enter stone"), 2);
  EXPECT_EQ(Count(w.log, "pad trigger-enter rock"), 1);

  auto& body = cart.Add<Rigidbody>();
  body.SetType(BodyType::Kinematic);
  w.engine.RunFrames(3);
  EXPECT_EQ(Count(w.log, "left trigger-exit right"), 1);
  body.SetEnabled(false);
  w.engine.RunFrames(3);
  EXPECT_EQ(Count(w.log, "left trigger-enter right"), 2);
}

TEST(Physics, TriggersThatMoveTogetherMeetEachOtherBothWaysAndPartWhenOneLeaves) {
  // Runners with a range around each, all moving; on a layer that meets only itself the pairs are
  // tested one by one, on the default layer through the whole world.
  for (bool ownLayer : {false, true}) {
    World w;
    Physics& physics = Physics::Of(w.engine);
    const int layer = ownLayer ? 6 : 0;
    if (ownLayer)
      for (int other = 0; other < kLayerCount; ++other)
        if (other != layer) physics.IgnoreLayerCollision(layer, other);
    std::vector<Object*> runners, ranges;
    for (int i = 0; i < 4; ++i) {
      Object& runner = w.Make("runner" + std::to_string(i), {10.0f * static_cast<float>(i), 0, 0});
      runner.SetLayer(layer);
      runner.Add<BoxCollider>().SetTrigger(true);
      Object& range = w.scene.Create("range" + std::to_string(i), &runner);
      range.SetLayer(layer);
      range.Add<ContactLog>(&w.log);
      auto& box = range.Add<BoxCollider>();
      box.size = {3, 1, 3};
      box.SetTrigger(true);
      runners.push_back(&runner);
      ranges.push_back(&range);
    }
    Object& gate = w.Make("gate", {0, 0, 4});
    gate.SetLayer(layer);
    gate.Add<BoxCollider>().SetTrigger(true);
    for (int i = 0; i < 12; ++i)
      w.Make("wall" + std::to_string(i), {-5, 0, 2.0f * static_cast<float>(i)}).Add<BoxCollider>();
    auto run = [&](int frames) {
      for (int f = 0; f < frames; ++f) {
        for (Object* runner : runners) {
          Vec3 p = runner->GetTransform().Position();
          runner->GetTransform().SetPosition(p + Vec3(0, 0, 0.4f));
        }
        w.engine.RunFrames(1);
      }
    };
    run(12);
    for (int i = 0; i < 4; ++i) {
      const std::string runner = "runner" + std::to_string(i), range = "range" + std::to_string(i);
      EXPECT_EQ(Count(w.log, runner + " trigger-enter " + range), 1) << ownLayer << i;
      EXPECT_EQ(Count(w.log, range + " trigger-enter " + runner), 1) << ownLayer << i;
      EXPECT_EQ(Count(w.log, runner + " trigger-exit " + range), 0) << ownLayer << i;
    }
    EXPECT_EQ(Count(w.log, "runner0 trigger-enter range1"), 0) << ownLayer;
    EXPECT_EQ(Count(w.log, "gate trigger-enter runner0"), 1) << ownLayer;
    EXPECT_EQ(Count(w.log, "gate trigger-enter range0"), 1) << ownLayer;
    EXPECT_EQ(Count(w.log, "range0 trigger-enter gate"), 1) << ownLayer;

    ranges[0]->GetTransform().SetLocalPosition({0, 0, 5});  // leaves its runner while both move on
    run(2);
    EXPECT_EQ(Count(w.log, "runner0 trigger-exit range0"), 1) << ownLayer;
    EXPECT_EQ(Count(w.log, "range0 trigger-exit runner0"), 1) << ownLayer;
    EXPECT_EQ(Count(w.log, "runner1 trigger-exit range1"), 0) << ownLayer;
    ranges[0]->GetTransform().SetLocalPosition({0, 0, 0});
    run(2);
    EXPECT_EQ(Count(w.log, "runner0 trigger-enter range0"), 2) << ownLayer;
    EXPECT_EQ(Count(w.log, "range0 trigger-enter runner0"), 2) << ownLayer;
  }
}

TEST(Physics, TriggersOnLayersThatIgnoreEachOtherMeetWhenALayerOrTheMatrixChangesStandingStill) {
  World w;
  Physics& physics = Physics::Of(w.engine);
  physics.IgnoreLayerCollision(5, 5);
  // Two nested rings of one swaying board, on a layer that ignores itself, and a still post inside.
  Object& board = w.scene.Create("board");
  for (float radius : {1.0f, 2.0f}) {
    Object& ring = w.scene.Create("ring" + std::to_string(static_cast<int>(radius)), &board);
    ring.SetLayer(5);
    ring.Add<ContactLog>(&w.log);
    auto& disc = ring.Add<CylinderCollider>();
    disc.radius = radius;
    disc.SetTrigger(true);
  }
  Object& post = w.Make("post", {0, 0, 0});
  post.SetLayer(5);
  post.Add<BoxCollider>().size = {0.3f, 3, 0.3f};
  for (int i = 0; i < 20; ++i) {
    board.GetTransform().SetPosition({0.02f * static_cast<float>(i % 5), 0, 0});
    w.engine.RunFrames(1);
  }
  w.engine.RunFrames(10);
  EXPECT_TRUE(w.log.empty()) << w.log.front();

  // Standing still, the post is put on a layer the rings meet: at once, both rings find it.
  post.SetLayer(0);
  w.engine.RunFrames(2);
  EXPECT_EQ(Count(w.log, "ring1 trigger-enter post"), 1);
  EXPECT_EQ(Count(w.log, "ring2 trigger-enter post"), 1);
  EXPECT_EQ(Count(w.log, "ring1 trigger-enter ring2"), 0);
  // And the board's own layer let meet itself: the rings find each other, still standing.
  physics.IgnoreLayerCollision(5, 5, false);
  w.engine.RunFrames(2);
  EXPECT_EQ(Count(w.log, "ring1 trigger-enter ring2"), 1);
  EXPECT_EQ(Count(w.log, "ring2 trigger-enter ring1"), 1);
}

TEST(Physics, BobbingCoinsOnALayerThatMeetsOnlyTheKartsFindTheKartAmongARoadOfBoxes) {
  World w;
  Physics& physics = Physics::Of(w.engine);
  constexpr int kRoad = 8, kKart = 10, kCoin = 11;
  for (int layer = 0; layer < kLayerCount; ++layer)
    if (layer != kKart) physics.IgnoreLayerCollision(kCoin, layer);
  for (int i = 0; i < 60; ++i) {
    Object& slab = w.Make("slab", {0, -0.5f, static_cast<float>(i) * 2});
    slab.SetLayer(kRoad);
    slab.Add<BoxCollider>().size = {6, 1, 2};
  }
  std::vector<Object*> coins;
  for (int i = 0; i < 8; ++i) {
    Object& coin = w.Make("coin" + std::to_string(i), {0, 0.6f, 10.0f + 4.0f * static_cast<float>(i)});
    coin.SetLayer(kCoin);
    auto& sphere = coin.Add<SphereCollider>();
    sphere.radius = 0.5f;
    sphere.SetTrigger(true);
    coins.push_back(&coin);
  }
  // A post on the road's layer stands in the seventh coin, unmet until it is put on the karts' layer.
  Object& post = w.Make("post", {0, 0.6f, 34});
  post.SetLayer(kRoad);
  post.Add<BoxCollider>().size = {0.3f, 0.3f, 0.3f};
  Object& kart = w.Make("kart", {0, 0.6f, 14});
  kart.SetLayer(kKart);
  kart.Add<Rigidbody>().SetKinematic(true);
  kart.Add<BoxCollider>().size = {1.4f, 1, 2};
  // The coins bob every frame; the kart stands on the second one, then moves on to the fifth.
  auto bob = [&](int frames) {
    for (int f = 0; f < frames; ++f) {
      for (Object* coin : coins) {
        Vec3 at = coin->GetTransform().Position();
        coin->GetTransform().SetPosition({at.x, 0.6f + 0.1f * std::sin(static_cast<float>(f)), at.z});
      }
      w.engine.RunFrames(1);
    }
  };
  bob(6);
  EXPECT_EQ(w.log, (std::vector<std::string>{"coin1 trigger-enter kart", "kart trigger-enter coin1"}));
  w.log.clear();
  kart.GetTransform().SetPosition({0, 0.6f, 26});
  bob(6);
  EXPECT_EQ(Count(w.log, "coin1 trigger-exit kart"), 1);
  EXPECT_EQ(Count(w.log, "coin4 trigger-enter kart"), 1);
  EXPECT_EQ(w.log.size(), 4u) << "the slabs under the coins are never met";
  post.SetLayer(kKart);
  bob(3);
  EXPECT_EQ(Count(w.log, "coin6 trigger-enter post"), 1);
}

TEST(Physics, EachSensorOfAWallOfTouchingSensorsMeetsOnlyWhatReachesIt) {
  World w;
  // One kinematic wall of three touching trigger stones, as a bunker is built: the stones never meet
  // one another, and each meets the bolt only while the bolt overlaps that stone.
  Object& wall = w.scene.Create("wall");
  wall.Add<Rigidbody2D>().SetType(BodyType::Kinematic);
  std::vector<BoxCollider2D*> stones;
  for (int i = 0; i < 3; ++i) {
    Object& stone = w.scene.Create("s" + std::to_string(i), &wall);
    stone.GetTransform().SetLocalPosition({static_cast<float>(i - 1), 0, 0});
    stone.Add<ContactLog>(&w.log);
    auto& box = stone.Add<BoxCollider2D>();
    box.SetTrigger(true);
    stones.push_back(&box);
  }
  Object& bolt = w.Make("bolt", {0, 5, 0});
  bolt.Add<BoxCollider2D>().size = {0.2f, 0.2f};
  bolt.Add<Rigidbody2D>().SetType(BodyType::Kinematic);
  w.engine.RunFrames(3);
  EXPECT_TRUE(w.log.empty());

  bolt.GetTransform().SetPosition({1, 0, 0});
  w.engine.RunFrames(3);
  EXPECT_EQ(w.log, (std::vector<std::string>{"s2 trigger-enter bolt", "bolt trigger-enter s2"}));

  // Reshaped: the middle stone grows up to the bolt above it. The bolt goes there by jumps, which are
  // not swept through the stones.
  w.log.clear();
  bolt.GetTransform().SetPosition({0, 6, 0});
  w.engine.RunFrames(3);
  bolt.GetTransform().SetPosition({0, 1, 0});
  w.engine.RunFrames(3);
  EXPECT_EQ(Count(w.log, "s2 trigger-exit bolt"), 1);
  EXPECT_EQ(Count(w.log, "s1 trigger-enter bolt"), 0);
  stones[1]->size = {1, 2.2f};
  w.engine.RunFrames(3);
  EXPECT_EQ(Count(w.log, "s1 trigger-enter bolt"), 1);

  // Hidden and shown again: met again.
  stones[1]->GetObject().SetActive(false);
  w.engine.RunFrames(3);
  stones[1]->GetObject().SetActive(true);
  w.engine.RunFrames(3);
  EXPECT_EQ(Count(w.log, "s1 trigger-enter bolt"), 2);
  EXPECT_EQ(Count(w.log, "s0 trigger-enter bolt"), 0);
  for (const std::string& entry : w.log)
    if (entry[0] == 's') {
      EXPECT_EQ(entry.find(" s", 2), std::string::npos) << entry;  // a stone met a stone
    }
}

TEST(Physics, ChangingTypeOrParentRaisesNoNewEnterAndHidingOrDestroyingRaisesExit) {
  World w;
  Object& zone = w.Make("zone", {0, 0, 0});
  auto& trigger = zone.Add<BoxCollider>();
  trigger.size = {4, 4, 4};
  trigger.SetTrigger(true);
  Object& ball = w.Make("ball", {0, 0, 0});
  ball.Add<SphereCollider>();
  auto& body = ball.Add<Rigidbody>();
  body.SetUseGravity(false);
  w.engine.RunFrames(3);
  EXPECT_EQ(Count(w.log, "ball trigger-enter zone"), 1);

  body.SetKinematic(true);
  w.engine.RunFrames(3);
  body.SetKinematic(false);
  Object& holder = w.scene.Create("holder");
  ball.SetParent(&holder);
  w.engine.RunFrames(3);
  EXPECT_EQ(Count(w.log, "ball trigger-enter zone"), 1);
  EXPECT_EQ(Count(w.log, "ball trigger-exit zone"), 0);

  ball.SetActive(false);
  w.engine.RunFrames(2);
  EXPECT_EQ(Count(w.log, "ball trigger-exit zone"), 0);  // a hidden object is told nothing
  EXPECT_EQ(Count(w.log, "zone trigger-exit ball"), 1);
  ball.SetActive(true);
  w.engine.RunFrames(2);
  EXPECT_EQ(Count(w.log, "zone trigger-enter ball"), 2);

  ball.Destroy();
  w.engine.RunFrames(2);
  EXPECT_EQ(Count(w.log, "zone trigger-exit ball"), 2);
  EXPECT_EQ(Count(w.log, "ball trigger-exit zone"), 0);
}

TEST(Physics, AFloorThatTurnsIntoATriggerEndsTheSolidContactAndBeginsATriggerOne) {
  World w;
  Object& floor = w.Make("floor", {0, 0, 0});
  auto& box = floor.Add<BoxCollider>();
  box.size = {10, 1, 10};
  Object& ball = w.Make("ball", {0, 1, 0});
  ball.Add<SphereCollider>();
  ball.Add<Rigidbody>();
  w.engine.RunSeconds(0.5);
  EXPECT_EQ(Count(w.log, "ball enter floor"), 1);
  box.SetTrigger(true);
  w.engine.RunFrames(3);
  EXPECT_EQ(Count(w.log, "ball exit floor"), 1);
  EXPECT_EQ(Count(w.log, "ball trigger-enter floor"), 1);
  EXPECT_EQ(Count(w.log, "floor trigger-enter ball"), 1);
}

TEST(Physics, LayersThatIgnoreEachOtherPassThrough) {
  World w;
  Physics::Of(w.engine).IgnoreLayerCollision(3, 4);
  Object& floor = w.Make("floor", {0, 0, 0});
  floor.SetLayer(3);
  floor.Add<BoxCollider2D>().size = {10, 1};
  Object& ghost = w.Make("ghost", {0, 2, 0});
  ghost.SetLayer(4);
  ghost.Add<BoxCollider2D>();
  ghost.Add<Rigidbody2D>();
  Object& crate = w.Make("crate", {2, 2, 0});
  crate.Add<BoxCollider2D>();
  crate.Add<Rigidbody2D>();
  w.engine.RunSeconds(1.5);
  EXPECT_LT(ghost.GetTransform().Position().y, -2);
  EXPECT_NEAR(crate.GetTransform().Position().y, 1.0, 0.05);
  EXPECT_EQ(Count(w.log, "ghost enter floor"), 0);
  EXPECT_EQ(Count(w.log, "crate enter floor"), 1);
  const Collision& landing = crate.Get<ContactLog>()->collisions.front();
  EXPECT_NEAR(landing.normal.y, 1, 1e-3f);  // from the floor toward the crate
  EXPECT_LT(landing.relativeVelocity.y, -3);
  EXPECT_NEAR(w.scene.Find("floor")->Get<ContactLog>()->collisions.front().normal.y, -1, 1e-3f);
}

TEST(Physics, RayCastsFindTheNearestOrAllHitsWithinLayersAndFollowMovedColliders) {
  World w;
  for (int i = 0; i < 3; ++i) {
    Object& wall = w.Make("wall" + std::to_string(i), {2.0f + 2.0f * static_cast<float>(i), 0, 0});
    wall.SetLayer(i);
    wall.Add<BoxCollider>().size = {0.5f, 2, 2};
    Object& wall2 = w.Make("flat" + std::to_string(i), {2.0f + 2.0f * static_cast<float>(i), 0, 0});
    wall2.SetLayer(i);
    wall2.Add<BoxCollider2D>().size = {0.5f, 2};
  }
  Physics& physics = Physics::Of(w.engine);
  auto hit = physics.Raycast({0, 0, 0}, {1, 0, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->GetObject().Name(), "wall0");
  EXPECT_NEAR(hit->distance, 1.75f, 1e-3);
  EXPECT_NEAR(hit->normal.x, -1, 1e-3);
  auto all = physics.RaycastAll({0, 0, 0}, {2, 0, 0}, 7);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[2].GetObject().Name(), "wall2");
  EXPECT_EQ(physics.Raycast({0, 0, 0}, {1, 0, 0}, kInfinity, LayerBit(1))->GetObject().Name(), "wall1");
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {1, 0, 0}, 1.5f));

  auto hit2 = physics.Raycast2D({0, 0}, {1, 0});
  ASSERT_TRUE(hit2);
  EXPECT_EQ(hit2->GetObject().Name(), "flat0");
  EXPECT_NEAR(hit2->point.x, 1.75f, 1e-3);
  EXPECT_EQ(physics.RaycastAll2D({0, 0}, {1, 0}, kInfinity, LayerBit(0) | LayerBit(2)).size(), 2u);

  // Moved by its transform, with no step in between.
  w.scene.Find("wall0")->GetTransform().SetPosition({0, 5, 0});
  EXPECT_EQ(physics.Raycast({0, 0, 0}, {1, 0, 0})->GetObject().Name(), "wall1");
  EXPECT_EQ(physics.OverlapSphere({0, 5, 0}, 0.1f).size(), 1u);
  EXPECT_EQ(physics.OverlapPoint2D({4, 0.5f}).front()->GetObject().Name(), "flat1");
  EXPECT_EQ(physics.OverlapCircle2D({3, 0}, 0.8f).size(), 2u);

  // Bounds follow a turn at once, with no step.
  Object& bar = w.Make("bar", {0, 0, 0});
  auto& box = bar.Add<BoxCollider>();
  box.size = {4, 1, 1};
  bar.GetTransform().SetEuler({0, 0, 90});
  Bounds b = box.GetBounds();
  EXPECT_NEAR(b.Size().x, 1, 1e-4f);
  EXPECT_NEAR(b.Size().y, 4, 1e-4f);
}

TEST(Physics, AStepCastSeesTheWorldAsTheLastStepLeftItAndSolidQueriesPassThroughTriggers) {
  World w;
  Object& floor = w.Make("floor", {0, 0, 0});
  floor.Add<BoxCollider>().size = {4, 1, 4};
  Object& pickup = w.Make("pickup", {0, 2, 0});
  pickup.Add<BoxCollider>().SetTrigger(true);
  Physics& physics = Physics::Of(w.engine);
  w.engine.RunSeconds(0.1);
  auto names = [](const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const RaycastHit& h : hits) out.push_back(h.GetObject().Name());
    return out;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(names(physics.RaycastAllAsStepped({0, 5, 0}, {0, -1, 0}, 10)), (Names{"pickup", "floor"}));
  {
    SolidQueries solid(physics);
    EXPECT_EQ(names(physics.RaycastAllAsStepped({0, 5, 0}, {0, -1, 0}, 10)), Names{"floor"});
    EXPECT_TRUE(physics.OverlapSphere({0, 2, 0}, 0.1f).empty());
  }
  EXPECT_TRUE(physics.queriesHitTriggers);

  // Moved by its transform: the step cast still finds the floor where the last step had it, until a
  // step (or an ordinary query) brings the move in.
  floor.GetTransform().SetPosition({10, 0, 0});
  SolidQueries solid(physics);
  EXPECT_EQ(names(physics.RaycastAllAsStepped({0, 5, 0}, {0, -1, 0}, 10)), Names{"floor"});
  w.engine.RunSeconds(0.05);
  EXPECT_TRUE(physics.RaycastAllAsStepped({0, 5, 0}, {0, -1, 0}, 10).empty());
  EXPECT_EQ(names(physics.RaycastAllAsStepped({10, 5, 0}, {0, -1, 0}, 10)), Names{"floor"});
}
TEST(Physics, AStepCastHitsBoxesSpheresAndBodiesOfThemWhereTheOrdinaryCastDoes) {
  World w;
  Object& box = w.Make("box", {0, 0, 0});
  box.GetTransform().SetEuler({10, 30, 5});
  box.Add<BoxCollider>().size = {4, 1, 3};
  Object& ball = w.Make("ball", {6, 1, 0});
  ball.Add<SphereCollider>().radius = 1.5f;
  // A body of a box and a ball on turned children, and a cylinder that the step cast leaves to Bullet.
  Object& body = w.Make("body", {-6, 1, 2});
  body.GetTransform().SetEuler({0, 45, 20});
  body.Add<Rigidbody>().SetKinematic(true);
  Object& part = w.scene.Create("part");
  part.SetParent(&body, false);
  part.GetTransform().SetLocalPosition({0, 1, 0});
  part.Add<BoxCollider>().size = {2, 0.5f, 2};
  Object& knob = w.scene.Create("knob");
  knob.SetParent(&body, false);
  knob.GetTransform().SetLocalPosition({1, -0.5f, 0});
  knob.Add<SphereCollider>().radius = 0.6f;
  Object& post = w.Make("post", {0, 0, 6});
  post.Add<CylinderCollider>().radius = 0.8f;
  Physics& physics = Physics::Of(w.engine);
  w.engine.RunSeconds(0.1);

  // Bullet's cast of a ray is a convex cast that stops once it is within a hundredth of a shape: it may
  // take a ray that grazes an edge for a hit, and along a glancing ray it stops some hundredths short.
  // The step cast's are exact; elsewhere the two agree.
  int rays = 0, agreed = 0, hits = 0;
  std::vector<RaycastHit> down;
  for (float x = -9; x <= 9; x += 0.75f)
    for (float z = -3; z <= 8; z += 0.75f)
      for (Vec3 dir : {Vec3{0, -1, 0}, Vec3{0.3f, -1, 0.2f}, Vec3{-1, -0.2f, 0.4f}, Vec3{0, 0.5f, 1}}) {
        const Vec3 from{x, 1.2f, z};
        const auto bullet = physics.RaycastAll(from, dir, 12);
        const auto exact = physics.RaycastAllAsStepped(from, dir, 12);
        ++rays;
        if (exact.size() != bullet.size()) continue;
        ++agreed;
        for (std::size_t i = 0; i < exact.size(); ++i) {
          EXPECT_EQ(exact[i].collider, bullet[i].collider);
          EXPECT_NEAR(exact[i].distance, bullet[i].distance, 0.1f);
          EXPECT_GT(glm::dot(exact[i].normal, bullet[i].normal), 0.98f);
          ++hits;
        }
      }
  EXPECT_GT(hits, 150);
  EXPECT_GE(agreed, rays - 3);
  down = physics.RaycastAllAsStepped({0, 3, 6}, {0, -1, 0}, 10);
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(&down[0].GetObject(), &post);
  // Straight down onto the ball and onto the body's turned box.
  down = physics.RaycastAllAsStepped({6, 5, 0}, {0, -1, 0}, 10);
  ASSERT_FALSE(down.empty());
  EXPECT_FLOAT_EQ(down[0].distance, 2.5f);
  EXPECT_NEAR(glm::distance(down[0].normal, Vec3(0, 1, 0)), 0, 1e-6f);
  const Vec3 top = part.GetTransform().TransformPoint({0, 0.25f, 0});
  down = physics.RaycastAllAsStepped(top + Vec3(0, 3, 0), {0, -1, 0}, 10);
  ASSERT_FALSE(down.empty());
  EXPECT_EQ(&down[0].GetObject(), &part);
  EXPECT_NEAR(down[0].distance, 3, 1e-4f);
  EXPECT_NEAR(glm::distance(down[0].normal, part.GetTransform().Up()), 0, 1e-5f);
  // From inside a shape neither finds it; beyond reach neither finds anything.
  EXPECT_TRUE(physics.RaycastAllAsStepped({6, 1, 0}, {0, -1, 0}, 1).empty());
  EXPECT_TRUE(physics.RaycastAll({6, 1, 0}, {0, -1, 0}, 1).empty());
  EXPECT_TRUE(physics.RaycastAllAsStepped({6, 5, 0}, {0, -1, 0}, 2).empty());
}

TEST(Physics, ANearestStepCastFindsWhatTheOrdinaryCastFindsAndAMoveOnlyOnceStepped) {
  World w;
  Object& ground = w.Make("ground", {0, -0.5f, 0});
  ground.GetTransform().SetEuler({3, 20, 0});
  ground.Add<BoxCollider>().size = {20, 1, 20};
  Object& post = w.Make("post", {2, 0, 1});
  post.Add<CylinderCollider>().radius = 0.5f;
  Physics& physics = Physics::Of(w.engine);
  w.engine.RunSeconds(0.1);

  // The same test as the ordinary cast, so the same hits to the bit (a wheel rides on them), also on a
  // shape that the exact step cast leaves to Bullet, and the same misses.
  for (Vec3 from : {Vec3{0, 1, 0}, Vec3{-3, 0.6f, 4}, Vec3{2, 3, 1}, Vec3{30, 1, 0}})
    for (float reach : {0.4f, 2.0f, 5.0f}) {
      const auto ordinary = physics.Raycast(from, {0, -1, 0}, reach);
      const auto stepped = physics.RaycastAsStepped(from, {0, -1, 0}, reach);
      ASSERT_EQ(stepped.has_value(), ordinary.has_value()) << from.x << " " << reach;
      if (!ordinary) continue;
      EXPECT_EQ(stepped->collider, ordinary->collider);
      EXPECT_EQ(stepped->distance, ordinary->distance);
      EXPECT_EQ(stepped->normal, ordinary->normal);
    }
  EXPECT_EQ(&physics.RaycastAsStepped({2, 3, 1}, {0, -1, 0}, 5)->GetObject(), &post);

  // Moved by its transform, the ground is found where the last step left it until the next step.
  const float before = physics.RaycastAsStepped({-3, 1, 4}, {0, -1, 0}, 5)->distance;
  ground.GetTransform().SetPosition({0, -2.5f, 0});
  EXPECT_EQ(physics.RaycastAsStepped({-3, 1, 4}, {0, -1, 0}, 5)->distance, before);
  w.engine.RunSeconds(0.05);
  EXPECT_NEAR(physics.RaycastAsStepped({-3, 1, 4}, {0, -1, 0}, 5)->distance, before + 2, 0.05f);
}

TEST(Physics, ABounceOfBouncinessOneLosesNoSpeedEvenWhenSlow) {
  World w;
  Physics::Of(w.engine).SetGravity2D({0, 0});
  PhysicsMaterial lossless{1, 0};
  for (float x : {-3.0f, 3.0f}) {
    Object& wall = w.Make(x < 0 ? "left" : "right", {x, 0, 0});
    auto& box = wall.Add<BoxCollider2D>();
    box.size = {0.5f, 10};
    box.SetMaterial(lossless);
  }
  Object& ball = w.Make("ball", {0, 0, 0});
  auto& circle = ball.Add<CircleCollider2D>();
  circle.radius = 0.25f;
  circle.SetMaterial(lossless);
  auto& body = ball.Add<Rigidbody2D>();
  body.SetVelocity({1, 0});
  w.engine.RunSeconds(9);
  EXPECT_GE(Count(w.log, "ball enter right"), 1);
  EXPECT_GE(Count(w.log, "ball enter left"), 1);
  EXPECT_NEAR(glm::length(body.Velocity()), 1, 1e-3);
}

std::vector<Vec3> Simulate(std::uint64_t seed) {
  Engine engine({.seed = seed});
  Scene& scene = engine.LoadSceneNow("Test");
  scene.Create("floor").Add<BoxCollider>().size = {20, 1, 20};
  std::vector<Object*> crates;
  for (int i = 0; i < 8; ++i) {
    Object& crate = scene.Create("crate");
    crate.GetTransform().SetPosition({engine.GetRandom().Range(-1.0f, 1.0f), 2.0f + static_cast<float>(i),
                                      engine.GetRandom().Range(-1.0f, 1.0f)});
    crate.GetTransform().SetEuler({0, engine.GetRandom().Range(0.0f, 90.0f), 0});
    crate.Add<BoxCollider>();
    crate.Add<Rigidbody>();
    crates.push_back(&crate);
  }
  engine.RunSeconds(3);
  std::vector<Vec3> out;
  for (Object* c : crates) out.push_back(c->GetTransform().Position());
  return out;
}

TEST(Physics, TheSameSeedGivesTheSamePositions) {
  auto a = Simulate(7), b = Simulate(7), c = Simulate(8);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST(Physics, EachBodyKeepsItsOwnGravityFromTheStepItJoins) {
  World w;
  struct Case {
    const char* name;
    bool gravity;
    float scale;
    float fallAfterOneSecond;  // 4.9 under full gravity
  } cases[] = {{"floater", false, 1, 0}, {"half", true, 0.5f, 2.45f}, {"full", true, 1, 4.9f}};
  std::vector<Object*> balls;
  for (const Case& c : cases) {
    Object& ball = w.Make(c.name, {static_cast<float>(balls.size()) * 3, 0, 0});
    ball.Add<SphereCollider>();
    auto& body = ball.Add<Rigidbody>();
    body.SetUseGravity(c.gravity);
    body.SetGravityScale(c.scale);
    balls.push_back(&ball);
  }
  w.engine.RunSeconds(1);
  for (std::size_t i = 0; i < balls.size(); ++i)
    EXPECT_NEAR(-balls[i]->GetTransform().Position().y, cases[i].fallAfterOneSecond, 0.15f) << cases[i].name;
  // Switched on later, and kept when the body is rebuilt (a change of type or of the world's gravity).
  balls[0]->Get<Rigidbody>()->SetUseGravity(true);
  balls[1]->Get<Rigidbody>()->SetUseGravity(false);
  balls[1]->Get<Rigidbody>()->SetVelocity({0, 0, 0});
  Physics::Of(w.engine).SetGravity({0, -9.81f, 0});
  w.engine.RunSeconds(1);
  EXPECT_NEAR(-balls[0]->GetTransform().Position().y, 4.9f, 0.15f);
  EXPECT_NEAR(-balls[1]->GetTransform().Position().y, 2.45f, 0.1f);
}

TEST(Physics, BodiesFollowTheirTransformsAndKeepTheirSettings) {
  World w;
  Physics::Of(w.engine).SetGravity({0, 0, 0});
  Object& ball = w.Make("ball", {0, 0, 0});
  ball.Add<SphereCollider>();
  auto& body = ball.Add<Rigidbody>();
  body.SetVelocity({1, 0, 0});
  w.engine.RunSeconds(1);
  EXPECT_NEAR(ball.GetTransform().Position().x, 1, 0.05);
  ball.GetTransform().SetPosition({10, 0, 0});  // a jump keeps the velocity
  w.engine.RunSeconds(1);
  EXPECT_NEAR(ball.GetTransform().Position().x, 11, 0.05);
  body.SetConstraints(kFreezePositionX);
  body.AddForce({5, 5, 0}, ForceMode::VelocityChange);
  w.engine.RunSeconds(1);
  EXPECT_NEAR(ball.GetTransform().Position().x, 11, 0.05);
  EXPECT_NEAR(ball.GetTransform().Position().y, 5, 0.1);

  // A clone starts with its own body, with the same settings.
  Object& copy = w.engine.Clone(ball);
  ASSERT_NE(copy.Get<Rigidbody>(), nullptr);
  EXPECT_EQ(copy.Get<Rigidbody>()->Constraints(), kFreezePositionX);
  copy.Get<Rigidbody>()->SetVelocity({0, -1, 0});
  w.engine.RunSeconds(0.5);
  EXPECT_LT(copy.GetTransform().Position().y, ball.GetTransform().Position().y);
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

TEST(Physics, AFastSmallBallBouncesOffAThinWallInsteadOfPassingThrough) {
  for (bool twoD : {false, true}) {
    World w;
    Physics::Of(w.engine).SetGravity({0, 0, 0});
    Physics::Of(w.engine).SetGravity2D({0, 0});
    Object& wall = w.Make("wall", {6, 0, 0});
    Object& ball = w.Make("ball", {0, 0, 0});
    PhysicsMaterial bouncy{1, 0};
    if (twoD) {
      auto& box = wall.Add<BoxCollider2D>();
      box.size = {0.2f, 4};
      box.SetMaterial(bouncy);
      auto& circle = ball.Add<CircleCollider2D>();
      circle.radius = 0.3f;
      circle.SetMaterial(bouncy);
      ball.Add<Rigidbody2D>().SetVelocity({90, 0});
    } else {
      auto& box = wall.Add<BoxCollider>();
      box.size = {0.2f, 4, 4};
      box.SetMaterial(bouncy);
      auto& sphere = ball.Add<SphereCollider>();
      sphere.radius = 0.3f;
      sphere.SetMaterial(bouncy);
      ball.Add<Rigidbody>().SetVelocity({90, 0, 0});
    }
    w.engine.RunSeconds(0.2);
    EXPECT_LT(ball.GetTransform().Position().x, 6) << twoD;
    EXPECT_EQ(Count(w.log, "ball enter wall"), 1) << twoD;
  }
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

TEST(Physics, OutlinesOfAnyShapeAndOpenEdgesAreSolid) {
  World w;
  // An L-shaped floor (not convex) and a line to land on from above.
  Object& floor = w.Make("floor", {0, 0, 0});
  floor.Add<PolygonCollider2D>().points = {{-5, -1}, {5, -1}, {5, 0}, {-4, 0}, {-4, 3}, {-5, 3}};
  Object& ledge = w.Make("ledge", {10, 0, 0});
  ledge.Add<EdgeCollider2D>().points = {{-2, 0}, {0, 0.5f}, {2, 0}};
  Object& a = w.Make("a", {0, 2, 0});
  a.Add<CircleCollider2D>().radius = 0.5f;
  a.Add<Rigidbody2D>();
  Object& b = w.Make("b", {10, 3, 0});
  b.Add<BoxCollider2D>();
  b.Add<Rigidbody2D>();
  Object& c = w.Make("c", {10, -3, 0});  // from below: edges are solid from both sides
  c.Add<BoxCollider2D>();
  c.Add<Rigidbody2D>().SetGravityScale(-1);
  w.engine.RunSeconds(2);
  EXPECT_NEAR(a.GetTransform().Position().y, 0.5f, 0.05f);
  EXPECT_GT(b.GetTransform().Position().y, 0.4f);
  EXPECT_LT(c.GetTransform().Position().y, 0);
  EXPECT_EQ(Count(w.log, "a enter floor"), 1);
}

TEST(Physics, ContactsAcrossASceneChangeEndQuietly) {
  Engine engine;
  std::vector<std::string> log;
  auto level = [&](Scene& s) {
    Object& zone = s.Create("zone");
    zone.Add<ContactLog>(&log);
    zone.Add<SphereCollider>().SetTrigger(true);
  };
  engine.RegisterScene("A", [&](Scene& s) {
    level(s);
    Physics::Of(engine).SetGravity2D({0, 0});
  });
  engine.RegisterScene("B", level);
  engine.LoadSceneNow("A");
  EXPECT_EQ(Physics::Of(engine).Gravity2D(), Vec2(0));
  Object& keeper = engine.ActiveScene().Create("keeper");
  keeper.DontDestroyOnLoad();
  keeper.Add<ContactLog>(&log);
  keeper.Add<SphereCollider>();
  keeper.Add<Rigidbody>().SetUseGravity(false);
  engine.RunFrames(3);
  EXPECT_EQ(Count(log, "keeper trigger-enter zone"), 1);
  engine.ActiveScene().Find("zone")->Destroy();
  engine.LoadScene("B");
  engine.RunFrames(6);
  // The exit for the destroyed zone went nowhere once its scene was gone; the new zone meets the keeper.
  EXPECT_EQ(Count(log, "keeper trigger-enter zone"), 2);
  EXPECT_EQ(engine.ActiveScene().Name(), "B");
  EXPECT_EQ(Physics::Of(engine).Gravity2D(), Vec2(0, -9.81f));  // A's setting went with A
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

TEST(Physics, AFastBallStaysInsideAClosedCourtThroughALongRally) {
  for (bool twoD : {false, true}) {
    World w;
    PhysicsMaterial bouncy{1, 0};
    // Walls 0.5 thick around a court of 20 x 10 (x 30 deep in 3D).
    struct Wall {
      Vec3 at, size;
    } walls[] = {{{0, -5, 0}, {21, 0.5f, 31}}, {{0, 5, 0}, {21, 0.5f, 31}},   {{-10, 0, 0}, {0.5f, 11, 31}},
                 {{10, 0, 0}, {0.5f, 11, 31}}, {{0, 0, -15}, {21, 11, 0.5f}}, {{0, 0, 15}, {21, 11, 0.5f}}};
    for (const Wall& wall : walls) {
      if (twoD && wall.size.z < 1) continue;
      Object& o = w.Make("wall", wall.at);
      if (twoD) {
        auto& box = o.Add<BoxCollider2D>();
        box.size = Vec2(wall.size);
        box.SetMaterial(bouncy);
      } else {
        auto& box = o.Add<BoxCollider>();
        box.size = wall.size;
        box.SetMaterial(bouncy);
      }
    }
    Object& ball = w.Make("ball", {0, 0, 0});
    if (twoD) {
      auto& circle = ball.Add<CircleCollider2D>();
      circle.radius = 0.3f;
      circle.SetMaterial(bouncy);
      ball.Add<Rigidbody2D>().SetVelocity(Vec2(71, 55));
    } else {
      auto& sphere = ball.Add<SphereCollider>();
      sphere.radius = 0.3f;
      sphere.SetMaterial(bouncy);
      ball.Add<Rigidbody>().SetVelocity({61, 37, 53});
    }
    for (int i = 0; i < 600; ++i) {
      w.engine.Frame();
      Vec3 p = ball.GetTransform().Position();
      ASSERT_LT(std::fabs(p.x), 10) << twoD << " frame " << i;
      ASSERT_LT(std::fabs(p.y), 5) << twoD << " frame " << i;
      ASSERT_LT(std::fabs(p.z), 15) << twoD << " frame " << i;
    }
    EXPECT_GT(Count(w.log, "ball enter wall"), 40) << twoD;
  }
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

TEST(Physics, AStackOfShapesComesToRestAndStaysStacked) {
  World w;
  w.Make("base", {0, 0, 0}).Add<BoxCollider>().size = {6, 1, 2};
  std::vector<Rigidbody*> shapes;
  for (int i = 0; i < 6; ++i) {
    Object& shape =
        w.Make("shape", {0.1f * static_cast<float>(i % 2), 1.05f + 1.02f * static_cast<float>(i), 0});
    shape.Add<BoxCollider>().size = {2, 1, 1};
    shapes.push_back(&shape.Add<Rigidbody>());
  }
  w.engine.RunSeconds(4);
  for (Rigidbody* s : shapes) {
    EXPECT_LT(std::fabs(s->Velocity().x), 0.05f);
    EXPECT_LT(std::fabs(s->Velocity().y), 0.05f);
  }
  EXPECT_NEAR(shapes.back()->GetTransform().Position().y, 6.0f, 0.1f);
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

TEST(Physics, ABodyOfSeveralChildShapesTurnsAsOne) {
  World w;
  Physics::Of(w.engine).SetGravity({0, 0, 0});
  Object& ship = w.Make("ship", {0, 0, 0});
  auto& body = ship.Add<Rigidbody>();
  for (float x : {-1.5f, 1.5f}) {
    Object& wing = w.scene.Create("wing", &ship);
    wing.GetTransform().SetLocalPosition({x, 0, 0});
    wing.GetTransform().SetLocalEuler({0, 0, 20});
    wing.Add<BoxCollider>().size = {1, 0.2f, 1};
  }
  body.SetAngularDrag(0);
  body.SetAngularVelocity({0, 0, 3});
  w.engine.RunSeconds(1);
  EXPECT_NEAR(body.AngularVelocity().z, 3, 1e-3f);
  EXPECT_NEAR(ship.GetTransform().Euler().z, math::WrapDegrees(3 * math::kRadToDeg), 1);
  Bounds wing = ship.FindChild("wing")->Get<BoxCollider>()->GetBounds();
  EXPECT_GT(Physics::Of(w.engine).OverlapSphere(wing.Center(), 0.05f).size(), 0u);
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

TEST(Physics, ForceModesChangeVelocityByTheirOwnRules) {
  struct Case {
    ForceMode mode;
    float expected;  // change of speed for a push of 10 on a mass of 2, over one step
  } cases[] = {
      {ForceMode::Force, 10 / 2.0f * 0.02f},
      {ForceMode::Acceleration, 10 * 0.02f},
      {ForceMode::Impulse, 10 / 2.0f},
      {ForceMode::VelocityChange, 10},
  };
  for (bool twoD : {false, true})
    for (const Case& c : cases) {
      World w;
      Physics::Of(w.engine).SetGravity({0, 0, 0});
      Physics::Of(w.engine).SetGravity2D({0, 0});
      Object& o = w.Make("puck", {0, 0, 0});
      std::function<float()> speed;
      if (twoD) {
        o.Add<CircleCollider2D>();
        auto& body = o.Add<Rigidbody2D>();
        body.SetMass(2);
        body.AddForce({10, 0}, c.mode);
        speed = [&body] { return body.Velocity().x; };
      } else {
        o.Add<SphereCollider>();
        auto& body = o.Add<Rigidbody>();
        body.SetMass(2);
        body.AddForce({10, 0, 0}, c.mode);
        speed = [&body] { return body.Velocity().x; };
      }
      w.engine.RunFrames(2);  // one step; a force acts for that step only
      EXPECT_NEAR(speed(), c.expected, 1e-3f) << twoD << " mode " << static_cast<int>(c.mode);
      w.engine.RunFrames(3);
      EXPECT_NEAR(speed(), c.expected, 1e-3f) << twoD << " mode " << static_cast<int>(c.mode);
    }
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

/// Carries its object forward each frame by setting its transform, as a runner placed by its rules.
struct Runner : Component {
  float speed = 30;
  void Update() override {
    Vec3 p = GetTransform().Position();
    p.z += speed * GetEngine().DeltaTime();
    GetTransform().SetPosition(p);
  }
};

TEST(Physics, ABodyPlacedAcrossTheGroundByItsTransformJumpsAndMeetsAWallWithOneEnterEach) {
  // Forward by its transform each frame, up and down by gravity and an impulse: the ground is met once at
  // the start and once at the landing, however far it slides along it, and the wall once.
  World w;
  w.Make("ground", {0, -0.5f, 50}).Add<BoxCollider>().size = {10, 1, 120};
  w.Make("wall", {0, 1, 80}).Add<BoxCollider>().size = {10, 2, 1};
  Object& runner = w.Make("runner", {0, 0.01f, 0});
  auto& box = runner.Add<BoxCollider>();
  box.size = {1, 2, 1};
  box.SetCenter({0, 1, 0});
  auto& body = runner.Add<Rigidbody>();
  body.SetMass(2.5f);
  body.SetConstraints(kFreezePositionX | kFreezePositionZ | kFreezeRotation);
  runner.Add<Runner>();
  w.engine.RunSeconds(0.3);
  body.AddForce({0, 18, 0}, ForceMode::Impulse);
  float peak = 0;
  for (int i = 0; i < 120; ++i) {
    w.engine.Frame();
    peak = std::max(peak, runner.GetTransform().Position().y);
  }
  EXPECT_NEAR(peak, 18 / 2.5f * 18 / 2.5f / (2 * 9.81f), 0.3f) << "the impulse lifts it as high as it should";
  EXPECT_LT(runner.GetTransform().Position().y, 0.1f) << "and it is down again";
  EXPECT_EQ(Count(w.log, "runner enter ground"), 2) << "at the start and at the landing only";
  w.engine.RunSeconds(1.2);
  EXPECT_EQ(Count(w.log, "runner enter ground"), 2) << "sliding along it raises no new enter";
  EXPECT_EQ(Count(w.log, "runner enter wall"), 1);
}

struct Looker : Component {
  void Update() override { Physics::Of(GetEngine()).Raycast({0, 5, 0}, {0, -1, 0}); }
};

TEST(Physics, AKinematicBodyMovedByItsTransformPushesWithItsSpeed) {
  for (bool twoD : {false, true}) {
    World w;
    Physics::Of(w.engine).SetGravity({0, 0, 0});
    Physics::Of(w.engine).SetGravity2D({0, 0});
    Object& paddle = w.Make("paddle", {-2, 0, 0});
    Object& ball = w.Make("ball", {0, 0, 0});
    std::function<Vec2()> velocity;
    if (twoD) {
      paddle.Add<BoxCollider2D>();
      paddle.Add<Rigidbody2D>().SetKinematic(true);
      ball.Add<CircleCollider2D>().radius = 0.25f;
      auto& body = ball.Add<Rigidbody2D>();
      velocity = [&body] { return body.Velocity(); };
    } else {
      paddle.Add<BoxCollider>();
      paddle.Add<Rigidbody>().SetKinematic(true);
      ball.Add<SphereCollider>().radius = 0.25f;
      auto& body = ball.Add<Rigidbody>();
      velocity = [&body] { return Vec2(body.Velocity()); };
    }
    paddle.Add<Mover>().speed = 5;
    paddle.Add<Looker>();  // a query between steps must not cost the push its speed
    w.engine.RunSeconds(1);
    EXPECT_EQ(Count(w.log, "ball enter paddle"), 1) << twoD;
    EXPECT_GT(velocity().x, 4) << twoD;
    EXPECT_GT(ball.GetTransform().Position().x, paddle.GetTransform().Position().x + 0.7f) << twoD;
    EXPECT_NEAR(paddle.GetTransform().Position().x, -2 + 5 * w.engine.Time(), 0.01f) << twoD;
  }
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

/// A small brick field: the paddle's zone sends the ball up, bricks go on the first hit.
struct Ball : Component {
  int bricks = 0, zones = 0;
  void OnTriggerEnter(Collider& other) override {
    if (!other.GetObject().HasTag("Zone")) return;
    ++zones;
    GetObject().Get<Rigidbody2D>()->SetVelocity({1, 10});
  }
  void OnCollisionEnter(const Collision& c) override {
    if (!c.GetObject().HasTag("Brick")) return;
    ++bricks;
    c.GetObject().Destroy();
  }
};

TEST(Physics, ABallClearsBricksAndComesBackThroughThePaddleZone) {
  Engine engine;
  Scene& scene = engine.LoadSceneNow("Bricks");
  Physics::Of(engine).SetGravity2D({0, -4});
  PhysicsMaterial bouncy{1, 0};
  auto wall = [&](Vec2 at, Vec2 size) {
    Object& o = scene.Create("wall");
    o.GetTransform().SetPosition(Vec3(at, 0));
    auto& box = o.Add<BoxCollider2D>();
    box.size = size;
    box.SetMaterial(bouncy);
  };
  wall({-6, 5}, {1, 20});
  wall({6, 5}, {1, 20});
  wall({0, 14}, {13, 1});
  for (int i = 0; i < 10; ++i) {
    Object& brick = scene.Create("brick");
    brick.SetTag("Brick");
    brick.GetTransform().SetPosition({-4.5f + static_cast<float>(i), 10, 0});
    brick.Add<BoxCollider2D>().size = {0.9f, 0.4f};
  }
  Object& paddle = scene.Create("paddle");
  paddle.Add<Rigidbody2D>().SetKinematic(true);
  Object& zone = scene.Create("zone", &paddle);
  zone.SetTag("Zone");
  auto& sensor = zone.Add<BoxCollider2D>();
  sensor.size = {12, 0.5f};
  sensor.SetTrigger(true);
  Object& ball = scene.Create("ball");
  ball.GetTransform().SetPosition({0, 2, 0});
  auto& shape = ball.Add<CircleCollider2D>();
  shape.radius = 0.2f;
  shape.SetMaterial(bouncy);
  ball.Add<Rigidbody2D>();
  auto& rules = ball.Add<Ball>();
  engine.RunSeconds(20);
  EXPECT_GE(rules.zones, 3);
  EXPECT_GE(rules.bricks, 3);
  EXPECT_EQ(static_cast<int>(scene.FindAllWithTag("Brick").size()), 10 - rules.bricks);
  EXPECT_GT(ball.GetTransform().Position().y, -1);  // never fell past the paddle
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

TEST(Physics, EveryShapeRestsOnTheFloorAtItsOwnHalfHeight) {
  struct Case {
    const char* name;
    std::function<void(Object&)> add;
    float restingY;  // centre above the floor's top at 0
  } cases[] = {
      {"box",
       [](Object& o) {
         o.Add<BoxCollider>().size = {1, 2, 1};
       },
       1},
      {"sphere", [](Object& o) { o.Add<SphereCollider>().radius = 0.4f; }, 0.4f},
      {"capsule", [](Object& o) { o.Add<CapsuleCollider>().height = 3; }, 1.5f},
      {"lying capsule",
       [](Object& o) {
         auto& c = o.Add<CapsuleCollider>();
         c.direction = 0;
         c.height = 3;
       },
       0.5f},
      {"cylinder", [](Object& o) { o.Add<CylinderCollider>().height = 1; }, 0.5f},
      {"scaled box",
       [](Object& o) {
         o.GetTransform().SetLocalScale({1, 3, 1});
         o.Add<BoxCollider>();
       },
       1.5f},
  };
  for (const Case& c : cases) {
    World w;
    w.Make("floor", {0, -0.5f, 0}).Add<BoxCollider>().size = {20, 1, 20};
    Object& o = w.Make(c.name, {0, 4, 0});
    c.add(o);
    auto& body = o.Add<Rigidbody>();
    body.SetConstraints(kFreezeRotation);
    w.engine.RunSeconds(3);
    EXPECT_NEAR(o.GetTransform().Position().y, c.restingY, 0.06f) << c.name;
  }
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

TEST(Physics, ShapesOnChildrenSitWhereTheChildrenAreOnATurnedBody) {
  World w;
  Physics& physics = Physics::Of(w.engine);
  physics.SetGravity({0, 0, 0});
  physics.SetGravity2D({0, 0});
  Object& flat = w.Make("flat", {0, 0, 0});
  flat.GetTransform().SetEuler({0, 0, 90});
  flat.Add<Rigidbody2D>();
  Object& wing2D = w.scene.Create("wing2D", &flat);
  wing2D.GetTransform().SetLocalPosition({2, 0, 0});
  auto& box2D = wing2D.Add<BoxCollider2D>();
  box2D.size = {1, 0.5f};
  box2D.SetCenter({0.5f, 0, 0});

  Object& solid = w.Make("solid", {10, 0, 0});
  solid.GetTransform().SetEuler({0, 0, 90});
  solid.Add<Rigidbody>();
  Object& wing = w.scene.Create("wing", &solid);
  wing.GetTransform().SetLocalPosition({2, 0, 0});
  auto& box = wing.Add<BoxCollider>();
  box.size = {1, 0.5f, 0.5f};
  box.SetCenter({0.5f, 0, 0});
  w.engine.RunFrames(2);

  // Local +x of a body turned 90 degrees points up: the shapes lie 2.5 above their bodies, upright.
  EXPECT_EQ(physics.OverlapPoint2D({0, 2.5f}).size(), 1u);
  EXPECT_EQ(physics.OverlapPoint2D({0, 2.95f}).size(), 1u);
  EXPECT_TRUE(physics.OverlapPoint2D({0.4f, 2.5f}).empty());
  EXPECT_TRUE(physics.OverlapPoint2D({2.5f, 0}).empty());
  EXPECT_EQ(physics.OverlapSphere({10, 2.9f, 0}, 0.01f).size(), 1u);
  EXPECT_TRUE(physics.OverlapSphere({10.4f, 2.5f, 0}, 0.01f).empty());
  EXPECT_TRUE(physics.OverlapSphere({12.5f, 0, 0}, 0.01f).empty());
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

TEST(Physics, MaskedRaysHitTriggersAndALayerChangedAtRunTimeCountsAtOnce) {
  World w;
  Physics& physics = Physics::Of(w.engine);
  Object& gate = w.Make("gate", {3, 0, 0});
  gate.SetLayer(2);
  auto& sensor = gate.Add<BoxCollider>();
  sensor.size = {0.2f, 2, 2};
  sensor.SetTrigger(true);
  Object& wall = w.Make("wall", {6, 0, 0});
  wall.SetLayer(1);
  wall.Add<BoxCollider>().size = {0.2f, 2, 2};
  auto first = [&](std::uint32_t mask) {
    auto hit = physics.Raycast({0, 0, 0}, {1, 0, 0}, 10, mask);
    return hit ? hit->GetObject().Name() : std::string("-");
  };
  EXPECT_EQ(first(LayerBit(2)), "gate");
  EXPECT_EQ(first(LayerBit(1)), "wall");
  EXPECT_EQ(first(kAllLayers), "gate");
  physics.queriesHitTriggers = false;
  EXPECT_EQ(first(kAllLayers), "wall");
  physics.queriesHitTriggers = true;
  gate.SetLayer(1);
  EXPECT_EQ(first(LayerBit(2)), "-");
  EXPECT_EQ(first(LayerBit(1)), "gate");

  // A body moved onto a layer that ignores the floor's falls through the floor it rested on.
  physics.IgnoreLayerCollision(3, 4);
  Object& floor = w.Make("floor", {0, -3, 0});
  floor.SetLayer(4);
  floor.Add<BoxCollider>().size = {4, 1, 4};
  Object& ball = w.Make("ball", {0, -2, 0});
  ball.Add<SphereCollider>();
  ball.Add<Rigidbody>();
  w.engine.RunSeconds(1);
  EXPECT_NEAR(ball.GetTransform().Position().y, -2, 0.05f);
  ball.SetLayer(3);
  w.engine.RunSeconds(1);
  EXPECT_LT(ball.GetTransform().Position().y, -4);
}

TEST(Physics, EightyThinBoxesMadeAtRunTimeAndPushedAtOnceFlyTogetherAndStayWhole) {
  World w;
  Object& floor = w.Make("floor", {0, -0.5f, 90});
  floor.Add<BoxCollider>().size = {60, 1, 200};
  Object& back = w.Make("back", {0, 2, -1});
  back.Add<BoxCollider>().size = {20, 4, 0.5f};
  Object& trolley = w.Make("trolley", {0, 0.3f, 0});
  w.engine.RunFrames(5);

  // A pile that grows on the trolley, as triggers on kinematic bodies.
  constexpr int kBoxes = 80;
  constexpr float kGap = 0.056f;
  std::vector<Object*> boxes;
  for (int i = 0; i < kBoxes; ++i) {
    Object& box = w.scene.Create("box", &trolley);
    box.GetTransform().SetLocalPosition({0, kGap * static_cast<float>(i), 0});
    auto& shape = box.Add<BoxCollider>();
    shape.size = {0.8f, 0.05f, 0.5f};
    shape.SetTrigger(true);
    box.Add<Rigidbody>().SetKinematic(true);
    boxes.push_back(&box);
    w.engine.RunFrames(1);
  }
  w.engine.RunFrames(10);

  // The kick: all of them solid, dynamic and pushed for one step, the higher ones harder.
  for (int i = 0; i < kBoxes; ++i) {
    boxes[i]->Get<BoxCollider>()->SetTrigger(false);
    auto* body = boxes[i]->Get<Rigidbody>();
    body->SetKinematic(false);
    body->SetMass(2);
    body->AddForce({0, 0, 100 + 15.0f * static_cast<float>(i)}, ForceMode::Force);
  }
  auto started = std::chrono::steady_clock::now();
  w.engine.RunSeconds(3);
  std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
  RecordProperty("flight_ms_per_frame", std::to_string(took.count() / 180));
  int forward = 0;
  float farthest = 0;
  for (Object* box : boxes) {
    Vec3 p = box->GetTransform().Position();
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_GT(p.y, -0.1f) << p.x << " " << p.z;  // none sank into the floor
    forward += p.z > 1;
    farthest = std::max(farthest, p.z);
  }
  EXPECT_GT(forward, kBoxes * 3 / 4);  // the bottom few, under the weight of the rest, may stay
  EXPECT_GT(boxes.back()->GetTransform().Position().z, boxes.front()->GetTransform().Position().z);
  EXPECT_LT(farthest, 100);
}

TEST(Physics, StillCollidersStayUntouchedWhileOnesMovedOrResizedThroughAnyPathAreBroughtIn) {
  World w;
  Physics& physics = Physics::Of(w.engine);
  Object& wall = w.Make("wall", {3, 0, 0});
  wall.Add<BoxCollider>().size = {0.5f, 2, 2};
  Object& carrier = w.Make("carrier", {0, 0, 0});
  Object& plate = w.Make("plate", {0, 0, 0});
  plate.SetParent(&carrier);
  plate.GetTransform().SetLocalPosition({0, 10, 0});
  plate.Add<BoxCollider>().size = {2, 0.5f, 2};
  Object& gate = w.Make("gate", {0, 0, 6});
  gate.Add<BoxCollider>().SetTrigger(true);
  Object& rider = w.Make("rider", {0, 0, 0});
  rider.Add<SphereCollider>().radius = 0.25f;
  auto& riderBody = rider.Add<Rigidbody>();
  riderBody.SetType(BodyType::Kinematic);
  w.engine.RunSeconds(0.2);

  // Steps write no transform that nothing moved.
  const std::uint64_t wallSeen = wall.GetTransform().WorldChanged();
  const std::uint64_t riderSeen = rider.GetTransform().WorldChanged();
  w.engine.RunSeconds(0.2);
  EXPECT_EQ(wall.GetTransform().WorldChanged(), wallSeen);
  EXPECT_EQ(rider.GetTransform().WorldChanged(), riderSeen);
  EXPECT_EQ(physics.Raycast({0, 0, 0}, {1, 0, 0})->GetObject().Name(), "wall");

  // Moved through its parent only: the plate is found where it is now.
  EXPECT_FALSE(physics.Raycast({0, 5, 0}, {0, -1, 0}, 4.0f));
  carrier.GetTransform().SetPosition({0, -8, 0});
  auto plateHit = physics.Raycast({0, 5, 0}, {0, -1, 0}, 4.0f);
  ASSERT_TRUE(plateHit);
  EXPECT_EQ(plateHit->GetObject().Name(), "plate");
  EXPECT_NEAR(plateHit->distance, 2.75f, 1e-3);

  // A shape resized, or its centre moved, on a still transform is rebuilt all the same (at the next
  // frame's first query, as any change of shape).
  wall.Get<BoxCollider>()->size = {4, 2, 2};
  w.engine.Frame();
  EXPECT_NEAR(physics.Raycast({0, 0, 0}, {1, 0, 0})->distance, 1.0f, 1e-3);
  wall.Get<BoxCollider>()->SetCenter({0, 5, 0});
  w.engine.Frame();
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {1, 0, 0}, 10.0f));

  // A kinematic rider moved by its transform, and then with its parent, meets the gate each time.
  rider.GetTransform().SetPosition({0, 0, 6});
  w.engine.RunSeconds(0.1);
  EXPECT_EQ(Count(w.log, "gate trigger-enter rider"), 1);
  rider.SetParent(&carrier);
  carrier.GetTransform().SetPosition({0, -8, 10});
  w.engine.RunSeconds(0.1);
  EXPECT_EQ(Count(w.log, "gate trigger-exit rider"), 1);
  carrier.GetTransform().SetPosition({0, -8, 0});
  w.engine.RunSeconds(0.1);
  EXPECT_EQ(Count(w.log, "gate trigger-enter rider"), 2);
}

TEST(Physics, CollidersBelowAMovedObjectAreFoundWhereTheyStandAtEachQueryAmongManyStillOnes) {
  // A leaf two levels below the object that moves, among still colliders, in 3D and in 2D: moved,
  // asked, moved again in the same frame, asked, re-parented, and moved across frames.
  for (const bool flat : {false, true}) {
    World w;
    Physics& physics = Physics::Of(w.engine);
    for (int i = 0; i < 40; ++i) {
      Object& still = w.Make("still", {static_cast<float>(i % 8) * 3 + 20, static_cast<float>(i / 8) * 3, 0});
      if (flat)
        still.Add<BoxCollider2D>();
      else
        still.Add<BoxCollider>();
    }
    Object& root = w.Make("root", {0, 0, 0});
    Object& middle = w.Make("middle", {0, 0, 0});
    middle.SetParent(&root);
    middle.GetTransform().SetLocalPosition({0, 1, 0});
    Object& leaf = w.Make("leaf", {0, 0, 0});
    leaf.SetParent(&middle);
    leaf.GetTransform().SetLocalPosition({0, 1, 0});
    if (flat)
      leaf.Add<BoxCollider2D>();
    else
      leaf.Add<BoxCollider>();
    Object& other = w.Make("other", {0, 0, 0});
    w.engine.RunSeconds(0.1);
    // The distance down from y = 10 to the leaf's top, or none.
    auto down = [&]() -> std::optional<float> {
      if (flat) {
        auto hit = physics.Raycast2D({0, 10}, {0, -1}, 20.0f);
        return hit ? std::optional<float>(hit->distance) : std::nullopt;
      }
      auto hit = physics.Raycast({0, 10, 0}, {0, -1, 0}, 20.0f);
      return hit ? std::optional<float>(hit->distance) : std::nullopt;
    };
    ASSERT_TRUE(down());
    EXPECT_NEAR(*down(), 7.5f, 1e-3f);
    root.GetTransform().SetPosition({0, 3, 0});
    EXPECT_NEAR(*down(), 4.5f, 1e-3f) << "flat " << flat;
    root.GetTransform().SetPosition({0, 5, 0});
    EXPECT_NEAR(*down(), 2.5f, 1e-3f) << "moved again in the same frame, flat " << flat;
    w.engine.Frame();
    leaf.SetParent(&other, false);
    leaf.GetTransform().SetLocalPosition({0, 1, 0});
    other.GetTransform().SetPosition({0, 2, 0});
    EXPECT_NEAR(*down(), 6.5f, 1e-3f) << "re-parented, flat " << flat;
    for (int frame = 0; frame < 6; ++frame) {
      other.GetTransform().Translate({0, 0.5f, 0}, false);
      w.engine.Frame();
      EXPECT_NEAR(*down(), 6.0f - 0.5f * static_cast<float>(frame), 1e-3f)
          << "frame " << frame << ", flat " << flat;
    }
  }
}

TEST(Physics, AShapeOnAStillTransformChangedOnlyThroughAFieldOrASetterIsBroughtIn) {
  // Each case makes one shape at the origin, lets many passes see it stand still, changes one value
  // without touching a transform, and casts at it from x = -10 (solid shapes only, layer 3 masked).
  struct Case {
    const char* what;
    bool flat;
    std::function<void(Object&)> make;
    std::function<void(Object&)> change;
    float before, after;  // distance to the hit; below 0 for none
  };
  const std::vector<Case> cases = {
      {"box size", false, [](Object& o) { o.Add<BoxCollider>(); },
       [](Object& o) { o.Get<BoxCollider>()->size.x = 4; }, 9.5f, 8},
      {"sphere radius", false, [](Object& o) { o.Add<SphereCollider>(); },
       [](Object& o) { o.Get<SphereCollider>()->radius = 2; }, 9.5f, 8},
      {"capsule axis", false, [](Object& o) { o.Add<CapsuleCollider>(); },
       [](Object& o) { o.Get<CapsuleCollider>()->direction = 0; }, 9.5f, 9},
      {"capsule radius", false, [](Object& o) { o.Add<CapsuleCollider>(); },
       [](Object& o) { o.Get<CapsuleCollider>()->radius = 1; }, 9.5f, 9},
      {"cylinder radius", false, [](Object& o) { o.Add<CylinderCollider>(); },
       [](Object& o) { o.Get<CylinderCollider>()->radius = 1.5f; }, 9.5f, 8.5f},
      {"centre", false, [](Object& o) { o.Add<BoxCollider>(); },
       [](Object& o) {
         o.Get<BoxCollider>()->SetCenter({-1, 0, 0});
       },
       9.5f, 8.5f},
      {"made a trigger", false, [](Object& o) { o.Add<BoxCollider>(); },
       [](Object& o) { o.Get<BoxCollider>()->SetTrigger(true); }, 9.5f, -1},
      {"put on a masked layer", false, [](Object& o) { o.Add<SphereCollider>(); },
       [](Object& o) { o.SetLayer(3); }, 9.5f, -1},
      {"flat box size", true, [](Object& o) { o.Add<BoxCollider2D>(); },
       [](Object& o) {
         o.Get<BoxCollider2D>()->size = {4, 1};
       },
       9.5f, 8},
      {"circle radius", true, [](Object& o) { o.Add<CircleCollider2D>(); },
       [](Object& o) { o.Get<CircleCollider2D>()->radius = 2; }, 9.5f, 8},
      {"outline point", true, [](Object& o) { o.Add<PolygonCollider2D>(); },
       [](Object& o) {
         o.Get<PolygonCollider2D>()->points[0] = {-2, -0.5f};
       },
       9.5f, 8.75f},
      {"edge points", true,
       [](Object& o) {
         o.Add<EdgeCollider2D>().points = {{0, -1}, {0, 1}};
       },
       [](Object& o) {
         o.Get<EdgeCollider2D>()->points = {{-2, -1}, {-2, 1}};
       },
       10, 8},
      {"ring radius", true, [](Object& o) { o.Add<RingCollider2D>(); },
       [](Object& o) { o.Get<RingCollider2D>()->outerRadius = 2; }, 9.5f, 8},
  };
  for (const Case& c : cases) {
    World w;
    Physics& physics = Physics::Of(w.engine);
    physics.queriesHitTriggers = false;
    Object& shape = w.Make("shape", {0, 0, 0});
    c.make(shape);
    auto cast = [&] {
      auto hit = c.flat ? physics.Raycast2D({-10, 0}, {1, 0}, kInfinity, ~LayerBit(3))
                        : physics.Raycast({-10, 0, 0}, {1, 0, 0}, kInfinity, ~LayerBit(3));
      return hit ? hit->distance : -1.0f;
    };
    w.engine.RunFrames(10);
    EXPECT_NEAR(cast(), c.before, 1e-2) << c.what;
    w.engine.RunFrames(10);
    c.change(shape);
    w.engine.Frame();
    EXPECT_NEAR(cast(), c.after, 1e-2) << c.what;
  }
}

TEST(Physics, StillSensorsKeepWhatTheyFoundAndMeetWhatMovesWhetherFewOrMany) {
  // A row of still pellets, as a maze lays them, one with a still block in it from the start.
  World w;
  for (int k = 0; k < 6; ++k) {
    Object& pellet = w.Make("p" + std::to_string(k), {static_cast<float>(k), 0, 0});
    auto& circle = pellet.Add<CircleCollider2D>();
    circle.radius = 0.3f;
    circle.SetTrigger(true);
  }
  w.Make("block", {2, 0.2f, 0}).Add<BoxCollider2D>().size = {0.2f, 0.2f};
  auto pelletEntries = [&](const std::string& event) {
    int n = 0;
    for (const std::string& e : w.log) n += e[0] == 'p' && e.find(event) != std::string::npos;
    return n;
  };
  // Eighteen movers come in at once, three on each pellet; then six of them, one a pellet, leave
  // and come back.
  std::vector<Object*> movers;
  for (int k = 0; k < 6; ++k)
    for (int j = -1; j <= 1; ++j) {
      Object& m = w.Make("m" + std::to_string(k) + std::to_string(j + 1), {0, 10, 0});
      m.Add<BoxCollider2D>().size = {0.05f, 0.05f};
      m.Add<Rigidbody2D>().SetType(BodyType::Kinematic);
      movers.push_back(&m);
    }
  w.engine.RunFrames(10);
  EXPECT_EQ(pelletEntries("trigger-enter"), 1);  // the block
  for (int i = 0; i < 18; ++i)
    movers[i]->GetTransform().SetPosition({static_cast<float>(i / 3) + 0.1f * (i % 3 - 1), 0, 0});
  w.engine.RunFrames(5);
  EXPECT_EQ(pelletEntries("trigger-enter"), 19);
  for (int i = 1; i < 18; i += 3) movers[i]->GetTransform().SetPosition({0, -10, 0});
  w.engine.RunFrames(5);
  EXPECT_EQ(pelletEntries("trigger-exit"), 6);
  for (int i = 1; i < 18; i += 3) movers[i]->GetTransform().SetPosition({static_cast<float>(i / 3), 0, 0});
  w.engine.RunFrames(5);
  EXPECT_EQ(pelletEntries("trigger-enter"), 25);
  EXPECT_EQ(pelletEntries("trigger-exit"), 6);
  EXPECT_EQ(Count(w.log, "p2 trigger-exit block"), 0);

  // One mover walks along the row: it meets each pellet once, and leaves each once.
  w.log.clear();
  Object& walker = w.Make("walker", {-2, -1, 0});
  walker.Add<CircleCollider2D>().radius = 0.1f;
  walker.Add<Rigidbody2D>().SetType(BodyType::Kinematic);
  for (int step = 0; step <= 40; ++step) {
    walker.GetTransform().SetPosition({-1 + 0.2f * static_cast<float>(step), 0, 0});
    w.engine.RunFrames(2);
  }
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(Count(w.log, "p" + std::to_string(k) + " trigger-enter walker"), 1) << k;
    EXPECT_EQ(Count(w.log, "p" + std::to_string(k) + " trigger-exit walker"), 1) << k;
  }
  EXPECT_EQ(pelletEntries("trigger-exit"), 6);  // nothing else left
}

TEST(Physics, A2DStepWritesOnlyTheTransformsItMovesAndStillSensorsKeepTheirPairsAmongManyMovers) {
  World w;
  Physics::Of(w.engine).SetGravity2D({0, -10});
  // A kinematic crate at rest, one below a turned parent, a ball that falls, and a kinematic block that
  // its rules move along; a still wall and a still line that overlap, among a formation of movers.
  Object& crate = w.Make("crate", {-5, 0, 0});
  crate.Add<BoxCollider2D>();
  crate.Add<Rigidbody2D>().SetType(BodyType::Kinematic);
  Object& stand = w.Make("stand", {3, 3, 0});
  stand.GetTransform().SetLocalEuler({0, 0, 30});
  Object& lamp = w.Make("lamp", {0, 0, 0});
  lamp.SetParent(&stand);
  lamp.GetTransform().SetLocalPosition({0.3f, 0.7f, 0});
  lamp.Add<CircleCollider2D>().radius = 0.2f;
  lamp.Add<Rigidbody2D>().SetType(BodyType::Kinematic);
  Object& ball = w.Make("ball", {10, 5, 0});
  ball.Add<CircleCollider2D>().radius = 0.2f;
  ball.Add<Rigidbody2D>();
  Object& block = w.Make("block", {0, -3, 0});
  block.Add<BoxCollider2D>();
  block.Add<Rigidbody2D>().SetType(BodyType::Kinematic);
  Object& wall = w.Make("wall", {8, 0, 0});
  auto& wallBox = wall.Add<BoxCollider2D>();
  wallBox.size = {0.5f, 20};
  wallBox.SetTrigger(true);
  Object& line = w.Make("line", {0, -8, 0});
  auto& lineBox = line.Add<BoxCollider2D>();
  lineBox.size = {30, 0.3f};
  lineBox.SetTrigger(true);
  std::vector<Object*> formation;
  for (int k = 0; k < 20; ++k) {
    Object& m = w.Make("m" + std::to_string(k), {static_cast<float>(k % 10) * 0.6f + 1.5f, 6.0f + k / 10, 0});
    auto& box = m.Add<BoxCollider2D>();
    box.size = {0.3f, 0.3f};
    box.SetTrigger(true);
    m.Add<Rigidbody2D>().SetType(BodyType::Kinematic);
    formation.push_back(&m);
  }
  w.engine.RunSeconds(0.2);
  const std::uint64_t crateSeen = crate.GetTransform().Changed();
  const std::uint64_t lampSeen = lamp.GetTransform().Changed();
  const float ballY = ball.GetTransform().Position().y;
  for (int frame = 0; frame < 30; ++frame) {
    // The formation drifts right every frame; the block is moved by its rules once, at the start.
    for (Object* m : formation) m->GetTransform().Translate({0.05f, 0, 0});
    if (frame == 0) block.GetTransform().SetPosition({0, -2, 0});
    const std::uint64_t blockSeen = block.GetTransform().Changed();
    w.engine.Frame();
    EXPECT_EQ(block.GetTransform().Changed(), blockSeen) << frame;  // put where its rules put it
  }
  EXPECT_EQ(crate.GetTransform().Changed(), crateSeen);
  EXPECT_EQ(lamp.GetTransform().Changed(), lampSeen);
  EXPECT_LT(ball.GetTransform().Position().y, ballY - 1);  // what the step moves is written
  EXPECT_EQ(block.GetTransform().Position(), Vec3(0, -2, 0));
  // The wall and the line met once and stay met while the formation moves round them; the formation
  // reaches the wall.
  EXPECT_EQ(Count(w.log, "wall trigger-enter line"), 1);
  EXPECT_EQ(Count(w.log, "wall trigger-exit line"), 0);
  EXPECT_EQ(Count(w.log, "wall trigger-enter m9"), 1);
  EXPECT_EQ(Count(w.log, "wall trigger-enter m0"), 0);
}

TEST(Physics, A2DFormationOnALayerThatMeetsFewBodiesFindsThemAmongAFieldOfShapesItIgnores) {
  // Eight sensors drift right as one formation, slowly enough not to be swept, on a layer that ignores
  // itself and the forty boxes of the field they cross. What they may meet: a post in m3's place from
  // the start, and a zigzag edge of three segments that only m7 reaches.
  World w;
  Physics& physics = Physics::Of(w.engine);
  constexpr int kFormation = 8, kField = 9;
  physics.IgnoreLayerCollision(kFormation, kFormation);
  physics.IgnoreLayerCollision(kFormation, kField);
  std::vector<Object*> formation;
  for (int k = 0; k < 8; ++k) {
    Object& m = w.Make("m" + std::to_string(k), {static_cast<float>(k) - 10, 0, 0});
    m.SetLayer(kFormation);
    auto& box = m.Add<BoxCollider2D>();
    box.size = {0.4f, 0.4f};
    box.SetTrigger(true);
    m.Add<Rigidbody2D>().SetType(BodyType::Kinematic);
    formation.push_back(&m);
  }
  for (int k = 0; k < 40; ++k) {
    Object& f =
        w.Make("field", {static_cast<float>(k % 20) - 8, static_cast<float>(k / 20) * 0.3f - 0.15f, 0});
    f.SetLayer(kField);
    f.Add<BoxCollider2D>().size = {0.5f, 0.5f};
  }
  w.Make("post", {-7, 0, 0}).Add<BoxCollider2D>().size = {0.2f, 0.2f};
  w.Make("zigzag", {0, 0, 0}).Add<EdgeCollider2D>().points = {{2.5f, -1}, {3, 1}, {3.5f, -1}, {4, 1}};

  for (int frame = 0; frame < 120; ++frame) {  // m_k ends at x = k - 4
    for (Object* m : formation) m->GetTransform().Translate({0.05f, 0, 0});
    w.engine.Frame();
  }
  for (int k = 0; k < 8; ++k) {
    const std::string m = "m" + std::to_string(k);
    EXPECT_EQ(Count(w.log, m + " trigger-enter post"), k <= 3 ? 1 : 0) << m;
    EXPECT_EQ(Count(w.log, m + " trigger-exit post"), k <= 3 ? 1 : 0) << m;
    EXPECT_EQ(Count(w.log, m + " trigger-enter zigzag"), k == 7 ? 1 : 0) << m;
  }
  for (const std::string& e : w.log) EXPECT_EQ(e.find("field"), std::string::npos) << e;
}

TEST(Physics, ATriggerTurningInPlaceKeepsItsContactsAndMeetsWhatArrivesOrWhatItsTurnReaches) {
  World w;
  Object& coin = w.Make("coin", {0, 0, 0});
  coin.Add<SphereCollider>().SetTrigger(true);
  Object& bar = w.Make("bar", {10, 0, 0});
  auto& barBox = bar.Add<BoxCollider>();
  barBox.size = {4, 0.2f, 0.2f};
  barBox.SetTrigger(true);
  Object& resting = w.Make("resting", {0.6f, 0, 0});
  resting.Add<BoxCollider>().size = {0.4f, 0.4f, 0.4f};
  Object& post = w.Make("post", {10, 1.5f, 0});
  post.Add<BoxCollider>().size = {0.2f, 0.2f, 0.2f};
  w.engine.RunSeconds(0.1);
  EXPECT_EQ(Count(w.log, "coin trigger-enter resting"), 1);
  EXPECT_EQ(Count(w.log, "bar trigger-enter post"), 0);

  // Turning in place, the coin neither loses nor finds anything; whatever comes to it is met.
  for (int i = 0; i < 30; ++i) {
    coin.GetTransform().Rotate({0, 13, 7});
    if (i == 10) w.Make("arrival", {0, 0.7f, 0}).Add<BoxCollider>().size = {0.4f, 0.4f, 0.4f};
    if (i == 20) resting.GetTransform().SetPosition({5, 0, 0});
    w.engine.RunSeconds(1.0 / 60);
  }
  EXPECT_EQ(Count(w.log, "coin trigger-enter resting"), 1);
  EXPECT_EQ(Count(w.log, "coin trigger-exit resting"), 1);
  EXPECT_EQ(Count(w.log, "coin trigger-enter arrival"), 1);
  EXPECT_EQ(Count(w.log, "coin trigger-exit arrival"), 0);

  // A shape that a turn changes is tested again: the bar turned upright reaches the post.
  bar.GetTransform().SetEuler({0, 0, 90});
  w.engine.RunSeconds(0.1);
  EXPECT_EQ(Count(w.log, "bar trigger-enter post"), 1);
  // A sphere that moves as well as turns is tested again too.
  coin.GetTransform().SetPosition({0, 0, 3});
  coin.GetTransform().Rotate({0, 40, 0});
  w.engine.RunSeconds(0.1);
  EXPECT_EQ(Count(w.log, "coin trigger-exit arrival"), 1);
}

TEST(Physics, CastsOfOneFrameFindAKinematicBodyWhereItWasDrivenBetweenThem) {
  World w;
  Physics& physics = Physics::Of(w.engine);
  Object& cart = w.Make("cart", {0, 0, 0});
  cart.Add<BoxCollider>();
  auto& body = cart.Add<Rigidbody>();
  body.SetType(BodyType::Kinematic);
  w.engine.RunSeconds(0.1);
  ASSERT_TRUE(physics.Raycast({-5, 0, 0}, {1, 0, 0}, 10));
  // No transform is written by the drive until the poses are brought in: the next cast must still do it.
  body.MovePosition({0, 4, 0});
  EXPECT_FALSE(physics.Raycast({-5, 0, 0}, {1, 0, 0}, 10));
  EXPECT_TRUE(physics.Raycast({-5, 4, 0}, {1, 0, 0}, 10));
  body.MoveRotation(math::AngleAxis(45, math::kForward));
  EXPECT_NEAR(physics.Raycast({-5, 4, 0}, {1, 0, 0}, 10)->distance, 5 - std::sqrt(0.5f), 1e-3);
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

// A pilot running down a launch ramp: the mover follows the slope, never sinks into it, and walks off
// its end into the air; a push in the body's own axes turns with the body and weighs by its mass.
TEST(Physics, CharacterMoverFollowsTheGroundAndRelativePushesTurnWithTheBody) {
  World w;
  Object& ramp = w.Make("ramp", {0, 0, 0});
  ramp.GetTransform().SetEuler({10, 0, 0});  // nose down: the ramp falls along +z
  ramp.Add<BoxCollider>().size = {4, 1, 20};
  Object& pilot = w.Make("pilot", {0, 1.5f, -5});
  pilot.Add<BoxCollider>().SetTrigger(true);
  auto& mover = pilot.Add<CharacterMover>();
  w.engine.Frame();
  float lowest = 1e9f;
  for (int i = 0; i < 120; ++i) {
    mover.Move(Vec3{0, 0, 2} * (1.0f / 60) + Vec3{0, -9, 0} * (1.0f / 60));
    const float z = pilot.GetTransform().Position().z;
    if (z < 9) {
      const float surface = 0.5f / std::cos(glm::radians(10.0f)) - std::tan(glm::radians(10.0f)) * z;
      lowest = std::min(lowest, pilot.GetTransform().Position().y - surface);
      EXPECT_TRUE(mover.IsGrounded()) << "at z " << z;
    }
    w.engine.Frame();
  }
  EXPECT_GT(lowest, -0.05f) << "never into the ramp";
  for (int i = 0; i < 200 && pilot.GetTransform().Position().z < 11; ++i) mover.Move({0, -0.05f, 0.1f});
  mover.Move({0, -0.5f, 0});
  EXPECT_FALSE(mover.IsGrounded()) << "off the end of the ramp";

  for (float mass : {1.0f, 4.0f}) {
    Object& glider = w.Make("glider", {20, 50, 0});
    glider.GetTransform().SetEuler({0, 90, 0});  // facing +x
    glider.Add<SphereCollider>();
    auto& body = glider.Add<Rigidbody>();
    body.SetUseGravity(false);
    body.SetMass(mass);
    w.engine.Frame();
    body.AddRelativeForce({0, 0, -8}, ForceMode::Impulse);  // backwards in its own frame
    w.engine.Frame();
    EXPECT_NEAR(body.Velocity().x, -8 / mass, 0.05f);
    EXPECT_NEAR(body.Velocity().z, 0, 0.05f);
    glider.Destroy();
  }
}

}  // namespace
}  // namespace corvane
