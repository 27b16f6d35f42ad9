/*
 * Drives a whole kart in a real engine and scene and checks what can be seen from outside: speed,
 * yaw, events, wheel records and camera position. The fixture lays the ground and walls and
 * creates the kart, and Go takes it past its creation freeze and sets it driving. A test then sets
 * inputs or moves bodies, lets simulated time pass and compares the result, mostly within
 * tolerances, since the values come out of the physics. The wall strategies and the input reset
 * need no kart, so they build an engine of their own.
 */
#include "games/vehicles/kartphysics/kart.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components.h"
#include "engine/scene/engine.h"
#include "games/vehicles/kartphysics/kart_input.h"
#include "games/vehicles/kartphysics/kart_presentation.h"
#include "games/vehicles/kartphysics/kart_rig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvane {
namespace {

/// A long flat ground, walls along both sides at x = +-8, and one kart on it.
struct KartWorld : ::testing::Test {
  // The order of these members matters: they are initialised top to bottom, and scene is a
  // reference obtained from engine.
  Engine engine;
  Scene& scene = engine.LoadSceneNow("Karts");
  KartRig rig;

  KartWorld() {
    Object& ground = scene.Create("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 500});
    // The box is 1 high and centred at y = -0.5, so the ground's surface lies at y = 0, which the
    // height checks count on. Along z it covers -100 to 1100, more than a test drives.
    ground.Add<BoxCollider>().size = {30, 1, 1200};
    for (float side : {-1.0f, 1.0f}) {
      Object& wall = scene.Create("Wall");
      // Centred at 8.5 and 1 thick, so the inner face is at x = 8.
      wall.GetTransform().SetPosition({side * 8.5f, 1, 500});
      wall.Add<BoxCollider>().size = {1, 3, 1200};
    }
    rig = MakeKart(scene, "Kart", {0, 0.8f, 0});
  }
  Kart& K() { return *rig.kart; }
  Vec3 Velocity() { return rig.body->Velocity(); }
  /// Past the creation freeze, running.
  void Go(float speed) {
    // The wait must outlast the creation freeze. Its end sets isPauseGame, so clearing the flag
    // sooner would be undone and the kart would stand still.
    engine.RunSeconds(0.3);
    K().isPauseGame = false;
    K().targetSpeed = speed;
    K().SetAccel(1);
  }
  // The heading is that of the rotator; the body's own rotation stays frozen after creation, so
  // the root would not show a turn.
  float Yaw() { return rig.rotator->GetTransform().Euler().y; }
};

TEST_F(KartWorld, CreationFreezesThenPausesAndThePauseStopsTheRules) {
  EXPECT_FALSE(K().isPauseGame);
  EXPECT_EQ(K().targetSpeed, 0);
  EXPECT_EQ(K().maxSpeed, 0);
  EXPECT_EQ(rig.body->Constraints(), unsigned(kFreezeAll));
  engine.RunSeconds(0.25);
  EXPECT_TRUE(K().isPauseGame);
  EXPECT_EQ(rig.body->Constraints(), unsigned(kFreezeRotation));
  // Paused: the engine's gravity alone acts, and no input moves it.
  K().targetSpeed = 30;
  K().SetAccel(1);
  K().SetSteer(1);
  const float yaw = Yaw();
  engine.RunSeconds(1);
  // Only z and the yaw are compared, because gravity may still move the body in y while paused.
  EXPECT_NEAR(Velocity().z, 0, 1e-3f);
  EXPECT_NEAR(Yaw(), yaw, 1e-3f);
  // Running: it hovers on its suspension without its box touching the ground, and drives on.
  K().SetSteer(0);
  K().isPauseGame = false;
  engine.RunSeconds(4);
  EXPECT_TRUE(K().grounded);
  EXPECT_GT(K().compression, 0.2f);
  EXPECT_LT(K().compression, 0.95f);
  // The box's underside is Center().y - size.y / 2 from the root, so the root has to stand higher
  // than the negative of that. A box 0.6 high centred 0.1 above the root, for example, needs the
  // root above 0.2.
  EXPECT_GT(rig.root->GetTransform().Position().y, rig.collider->size.y / 2 - rig.collider->Center().y);
  EXPECT_NEAR(K().localVel.z, 30, 1.5f);
}

TEST_F(KartWorld, TheDrivePullsTowardsTheTargetSpeedAndTheAutoStopHolds) {
  Go(40);
  engine.RunSeconds(5);
  EXPECT_NEAR(K().localVel.z, 40, 1);
  // Faster than the target: pulled back.
  K().targetSpeed = 20;
  engine.RunSeconds(4);
  EXPECT_NEAR(K().localVel.z, 20, 1);
  // No input and no target: it coasts down, and the auto-stop ends the last metre a second.
  K().targetSpeed = 0;
  K().SetAccel(0);
  engine.RunSeconds(2);
  EXPECT_GT(K().localVel.z, 5) << "coasting, not braking";
  engine.RunSeconds(8);
  EXPECT_LT(std::fabs(Velocity().z), 0.05f);
  EXPECT_LT(std::fabs(Velocity().x), 0.05f);
}

TEST_F(KartWorld, SteeringTurnsTheRotatorUnlessTheGameHoldsTheYaw) {
  Go(25);
  engine.RunSeconds(1.5);
  K().SetSteer(0.5f);
  engine.RunSeconds(0.5);
  // Wrapped before comparing, as an Euler yaw a little to the left can read 350 instead of -10.
  const float right = Kart::WrapAngle(Yaw());
  EXPECT_GT(right, 5) << "a positive steer turns right";
  K().SetSteer(-0.5f);
  engine.RunSeconds(1);
  EXPECT_LT(Kart::WrapAngle(Yaw()), right);
  // Handing the yaw to the game: steering no longer turns it; the tilt still follows the steer.
  K().isTurn = true;
  // Taken after the yaw is handed over and with no frame in between, so any later difference comes
  // from steering alone. The steer input is still -0.5.
  const float held = Yaw();
  engine.RunSeconds(0.5);
  EXPECT_NEAR(Yaw(), held, 0.01f);
  EXPECT_LT(K().GetVisualSteer(), -0.1f);
}

TEST_F(KartWorld, DriftPressHopsAndAHeldAutoDriftPaysItsBoostsOnRelease) {
  K().minDriftAngle = K().maxDriftAngle = 0.02f;  // a gentle drift that stays clear of the walls
  Go(30);
  engine.RunSeconds(2);
  int jumps = 0, boosts = 0;
  K().jumpEvent.Subscribe([&] { ++jumps; });
  K().boostStartEvent.Subscribe([&] { ++boosts; });
  K().SetSteer(0.6f);
  K().SetDrift(true);
  engine.RunSeconds(0.3);
  EXPECT_EQ(jumps, 1);
  EXPECT_TRUE(K().drifting);
  EXPECT_EQ(K().driftDir, 1);
  // Held for 2.5 intervals from the drift's start: two boosts charged.
  const double started = engine.Time();
  // The clock started 0.3 s after the press, so 0.3 is taken off to make the whole hold 2.5
  // intervals. That lies midway between the second and the third charge, and a frame more or less
  // cannot change the count.
  while (engine.Time() - started < 2.5 * K().autoBoostInterval - 0.3) {
    K().SetDrift(true);
    engine.Frame();
  }
  EXPECT_EQ(K().boostCount, 2);
  K().SetDrift(false);
  engine.RunFrames(2);
  EXPECT_FALSE(K().drifting);
  // Two charges are paid out in a single boost event. The reserve is checked as a range because
  // the frames since the release may already have used a little of it.
  EXPECT_EQ(boosts, 1);
  EXPECT_GT(K().boostReserve, 1.8f);
  EXPECT_LE(K().boostReserve, 2.0f);
}

TEST_F(KartWorld, AManualDriftChargedFullFailsAndAnEarlyPressFails) {
  K().boostType = KartBoostType::DriftManual;
  K().minDriftAngle = K().maxDriftAngle = 0.02f;
  Go(30);
  engine.RunSeconds(2);
  int fails = 0;
  K().boostFailEvent.Subscribe([&] { ++fails; });
  K().SetSteer(-0.5f);
  for (int i = 0; i < 90; ++i) {  // 1.5 s: boostTime reaches 1 without a boost press
    K().SetDrift(true);
    engine.Frame();
  }
  // The drift stays held after the charge fills, so a count of 1 also shows that the failure is
  // not raised again on each frame.
  EXPECT_EQ(fails, 1);
  EXPECT_TRUE(K().boostFailed);
  // Released and drifted again, a press before the limit fails too.
  K().SetDrift(false);
  engine.RunFrames(3);
  // A quarter of a second at 60 frames a second: long enough for the charge to begin, too short
  // for it to reach the limit.
  for (int i = 0; i < 15; ++i) {
    K().SetDrift(true);
    engine.Frame();
  }
  // These two are ASSERTs because the press below only tests an early press if the charge is
  // inside this window.
  ASSERT_GT(K().boostTime, 0);
  ASSERT_LT(K().boostTime, K().driftManualBoostLimit);
  K().SetBoost(true);
  K().SetDrift(true);
  engine.RunFrames(2);
  EXPECT_EQ(fails, 2);
  EXPECT_EQ(K().boostTime, 0);
}

TEST_F(KartWorld, WallHitsRaiseTheCollisionEventOnlyWhenFastAndNotTooSoon) {
  Go(30);
  engine.RunSeconds(1.5);
  std::vector<Vec3> hits;
  K().collisionEvent.Subscribe([&](Vec3, Vec3 v) { hits.push_back(v); });
  // Across into the right wall at speed.
  K().sidewaysFriction = 0;
  // With the sideways friction at 0 the 18 across is not worn away before the wall. From the
  // middle to x = 8 takes under half a second, well inside the 60 frames allowed.
  rig.body->SetVelocity({18, 0, 30});
  // Stops at the first event, so that later contacts along the wall do not add to the count.
  for (int i = 0; i < 60 && hits.empty(); ++i) engine.Frame();
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_GT(glm::length(hits[0]), K().minWallHitSpeed);
  // A slow touch raises nothing.
  hits.clear();
  // Waiting here keeps the slow touch from staying silent merely because it follows the last hit
  // too soon. The list is already cleared, so an event during this second fails the test as well.
  engine.RunSeconds(1);
  rig.root->GetTransform().SetPosition({5.5f, rig.root->GetTransform().Position().y, 80});
  rig.body->SetVelocity({2, 0, 0});
  K().targetSpeed = 0;
  engine.RunSeconds(1);
  EXPECT_TRUE(hits.empty());
}

TEST_F(KartWorld, ABobsledKartLeavesItsWheelsContactRecordsAlone) {
  // Set before Go, so the wheels have no running frame in which to record a contact, and the
  // values below are still their initial ones.
  K().isBobsledGame = true;
  Go(20);
  engine.RunSeconds(1);
  EXPECT_TRUE(K().grounded) << "the suspension still works";
  for (KartWheel* w : rig.wheels) {
    EXPECT_FALSE(w->grounded);
    EXPECT_EQ(w->contactTr, nullptr);
    EXPECT_EQ(w->surfaceFriction, 1);
    EXPECT_EQ(w->surfaceSpeed, 1);
  }
}

TEST_F(KartWorld, AHazardSpinsTheKartOutOnceAndItDrivesOnAfterwards) {
  Go(30);
  engine.RunSeconds(1.5);
  Object& cone = scene.Create("Hazard");
  // Placed from the kart's present position, 12 ahead: at about 30 a second it is reached in 0.4
  // s, inside the 1 s run below. As a trigger it does not push the kart, so the spin comes from
  // the Hazard alone.
  cone.GetTransform().SetPosition(rig.root->GetTransform().Position() + Vec3{0, 0.4f, 12});
  auto& box = cone.Add<BoxCollider>();
  box.SetTrigger(true);
  box.size = {4, 2, 1};
  cone.Add<Hazard>().spinCount = 1;
  int spins = 0;
  K().spinOutEvent.Subscribe([&] { ++spins; });
  engine.RunSeconds(1);
  EXPECT_EQ(spins, 1);
  EXPECT_TRUE(K().spinningOut);
  engine.RunSeconds(3);
  EXPECT_FALSE(K().spinningOut);
  engine.RunSeconds(2);
  EXPECT_GT(K().localVel.z, 20);
}

TEST(KartWalls, EachStrategyAnswersByItsOwnTest) {
  Engine engine;
  Scene& scene = engine.LoadSceneNow("Walls");
  Object& o = scene.Create("Thing");
  o.SetLayer(3);
  o.SetTag("Barrier");
  auto& col = o.Add<BoxCollider>();
  Object& plain = scene.Create("Plain");
  auto& plainCol = plain.Add<BoxCollider>();
  o.Add<Wall>();
  using T = WallCollision::CollisionType;
  // The Layer, Tag and Component cases that expect a wall use an upward normal, which Normal
  // refuses, and those that expect none use a sideways one. A strategy that looked at the normal
  // by mistake would fail. A type outside the enum, 9, accepts a sideways normal as Normal does.
  struct Case {
    T type;
    Collider* other;
    Vec3 normal;
    std::string tag;
    bool wall;
  } cases[] = {
      {T::Normal, &plainCol, {1, 0, 0}, "", true},
      {T::Normal, &plainCol, {0, 1, 0}, "", false},
      {T::Layer, &col, {0, 1, 0}, "", true},
      {T::Layer, &plainCol, {1, 0, 0}, "", false},
      {T::Tag, &col, {0, 1, 0}, "Barrier", true},
      {T::Tag, &col, {1, 0, 0}, "", false},
      {T::Component, &col, {0, 1, 0}, "", true},
      {T::Component, &plainCol, {1, 0, 0}, "", false},
      {static_cast<T>(9), &plainCol, {1, 0, 0}, "", true},
  };
  for (const Case& c : cases) {
    WallCollisionProps p;
    p.contact.normal = c.normal;
    p.otherCollider = c.other;
    p.mask = LayerBit(3);
    p.tag = c.tag;
    EXPECT_EQ(WallCollision::CreateFromType(c.type)->WallTest(p), c.wall)
        << static_cast<int>(c.type) << " " << c.tag;
  }
  // The result keeps its sign, and of two equal magnitudes the earlier entry wins: -2 comes before
  // 2. An empty list gives 0.
  EXPECT_EQ(kart_f::MaxAbs({0.5f, -2, 2}), -2);
  EXPECT_EQ(kart_f::MaxAbs({}), 0);
}

// ---- The input chain -------------------------------------------------------------------------------------

TEST_F(KartWorld, TheInputChainForwardsOnlyWhatTheKartUses) {
  Object& hub = scene.Create("Input");
  auto& input = hub.Add<InputManager>();
  rig.root->Add<KartInputMobile>();
  // Movement 0 means full throttle and 1 means none, whatever accelValue holds: the second row
  // sets 0.7 and still expects 0. The third row's steer of 1.5 arrives as 1.
  struct Case {
    int movement;
    float accelValue, steer, brake;
    float accel;
  } cases[] = {{0, 0, 0.3f, 0, 1}, {1, 0.7f, -0.4f, 1, 0}, {0, 0, 1.5f, 0.5f, 1}};
  for (const Case& c : cases) {
    input.StartKartMovement(c.movement);
    input.SetAccelValue(c.accelValue);  // replaced by the mobile mix each frame
    input.SetSteerValue(c.steer);
    input.SetBreakValue(c.brake);
    input.StartKartSteer(2);     // stored, never read
    input.SetBrakeMobile(0.9f);  // stored, never read
    engine.RunFrames(2);
    EXPECT_EQ(K().accelInput, c.accel) << c.movement;
    EXPECT_FLOAT_EQ(K().steerInput, std::clamp(c.steer, -1.0f, 1.0f));
    EXPECT_FLOAT_EQ(K().brakeInput, c.brake);
  }
  // The drift target held over frames: one press, then held.
  input.StartKartDrift(0);
  engine.RunFrames(2);  // hub and reader run in either order
  EXPECT_TRUE(K().driftButton);
  int presses = 0;
  for (int i = 0; i < 10; ++i) {
    // May count 0 as well as 1, since the frame of the press can fall in the two frames run before
    // this loop.
    if (K().driftButtonDown) ++presses;
    engine.Frame();
  }
  EXPECT_LE(presses, 1);
  EXPECT_TRUE(K().driftButton);
  // An inactive kart takes nothing.
  K().active = false;
  engine.RunFrames(2);
  EXPECT_EQ(K().accelInput, 0);
  EXPECT_EQ(K().steerInput, 0);
  EXPECT_FALSE(K().driftButton);
}

TEST(KartInputChain, ANewSceneStartsFromNoInputEvenAfterABrakeWasLeftOn) {
  // These fields are static and outlive a scene, so they are dirtied before the engine exists, as
  // an earlier race would leave them. No frame runs before the checks: adding the InputManager has
  // to clear them by itself.
  InputManager::MobileInput.brakeInput = 1;
  InputManager::MobileInput.steerInput = -0.6f;
  InputManager::lookBackButton = true;
  Engine engine;
  Scene& scene = engine.LoadSceneNow("Next");
  scene.Create("Input").Add<InputManager>();
  EXPECT_EQ(InputManager::MobileInput.brakeInput, 0);
  EXPECT_EQ(InputManager::MobileInput.steerInput, 0);
  EXPECT_FALSE(InputManager::lookBackButton);
}

// ---- Camera ----------------------------------------------------------------------------------------------

TEST_F(KartWorld, TheCameraSettlesBehindLooksBackAtOnceAndPullsInBeforeAWall) {
  Object& c = scene.Create("Camera");
  c.Add<Camera>();
  auto& camera = c.Add<KartCamera>();
  camera.Initialize(rig.kart);
  engine.RunSeconds(2);
  // Read once and reused to the end: Go is not called here, so the kart stays paused in place and
  // only the camera moves.
  const Vec3 kart = rig.rotator->GetTransform().Position();
  const Vec3 at = c.GetTransform().Position();
  EXPECT_NEAR(at.z - kart.z, -6, 0.05f);
  EXPECT_NEAR(at.y - kart.y, 2, 0.05f);
  InputManager::lookBackButton = true;
  engine.RunFrames(2);
  EXPECT_NEAR(c.GetTransform().Position().z - kart.z, 6, 0.05f);
  InputManager::lookBackButton = false;
  engine.RunSeconds(2);
  // A block right behind the kart: the camera comes in front of it at once.
  Object& block = scene.Create("Block");
  // The block's near face is at 2.75 behind the kart, between the kart and the camera's usual
  // place at 6 behind.
  block.GetTransform().SetPosition(kart + Vec3{0, 1, -3});
  block.Add<BoxCollider>().size = {6, 6, 0.5f};
  engine.RunFrames(2);
  EXPECT_GT(c.GetTransform().Position().z - kart.z, -3);
  block.Destroy();
  engine.RunFrames(2);
  EXPECT_GT(c.GetTransform().Position().z - kart.z, -5.5f) << "it drifts back, not at once";
  engine.RunSeconds(3);
  EXPECT_NEAR(c.GetTransform().Position().z - kart.z, -6, 0.1f);
}

}  // namespace
}  // namespace corvane
