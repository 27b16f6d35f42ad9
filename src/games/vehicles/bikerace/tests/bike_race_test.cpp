/*
 * Drives the bike race through a headless game fixture and checks its rules: speed, fuel, score,
 * cans, crashes, traffic, rocks and whole scripted runs. A test opens the scene with Ride(), then
 * sets component fields or board moves directly and advances time by frames, fixed steps or
 * seconds before reading state back. Setting a counter or speed by hand replaces long stretches of
 * riding, so the order matters: open the scene, set the state, advance, then check. The last two
 * tests play complete countdown runs and compare the scores handed to the next scene.
 */
#include "games/vehicles/bikerace/bike_race.h"
#include "engine/physics/colliders.h"
#include "engine/render/components.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvane {
namespace {

constexpr const char* kBundle = BRGameController::ASSET_FOLDER_PATH;

// The accessors search the engine on each call instead of caching. Some tests call Ride() several
// times, so fetch components again after each Ride() rather than keeping a reference from the
// earlier one.
struct BikeRaceTest : testing::GameFixture {
  BikeRaceTest() : GameFixture(RegisterBikeRaceGame, 16) {}
  BikeRunnerController& Bike() { return *engine.FindComponent<BikeRunnerController>(); }
  BRGameController& Game() { return *engine.FindComponent<BRGameController>(); }
  MiniGameController& Run() { return *engine.FindComponent<MiniGameController>(); }
  BikeRaceHudController& Hud() { return *engine.FindComponent<BikeRaceHudController>(); }
  FuelTwistIndicator& Gauge() { return *engine.FindComponent<FuelTwistIndicator>(true); }
  VechileController& Traffic() { return *engine.FindComponent<VechileController>(); }
  BikeFuel& Can() { return *engine.FindComponent<BikeFuel>(true); }
  // Reads the score from the displayed text, so it checks what the player sees. std::stoi throws
  // if the text does not begin with a number.
  int HudScore() { return std::stoi(Run().MiniGameHudController->ScoreValue->Value()); }
  bool GaugeShown() { return Run().TwistIndicatorController->IsShowing(); }

  /// Opens the scene with the board level and waits until the bike rides.
  void Ride(GameType mode = GameType::Endurance, int seconds = 0) {
    // The board is levelled before the start so that a tilt left by an earlier run cannot steer
    // the new one. The wait that follows gives up at 10 seconds without failing; the checks after
    // it would then fail.
    ApplyBoardMove({}, engine.Input());
    Start(mode, seconds);
    while (!Game().Riding() && engine.Time() < 10) engine.Frame();
  }

  // Counts in physics time, not frames, since a frame need not contain exactly one step. The small
  // 1e-6 keeps rounding from costing an extra step: from 1.00, Steps(1) aims for 1.019999 and
  // stops once fixed time reaches 1.02.
  void Steps(int n) {
    const double until = engine.FixedTime() + n * 0.02 - 1e-6;
    while (engine.FixedTime() < until) engine.Frame();
  }

  /// A road object of the environment's bundle, `ahead` units in front of the bike.
  Object& Ahead(Object& o, float ahead, float side = 0) {
    // The offset follows the bike's current heading in a straight line, not the road's curve, so
    // it suits short distances only.
    const Transform& b = Bike().GetTransform();
    o.GetTransform().SetPosition(b.Position() + b.Forward() * ahead + b.Right() * side);
    o.GetTransform().SetRotation(b.Rotation());
    return o;
  }
  Object& Barrier(BRTriggerObject kind, float ahead) {
    Object& o = engine.ActiveScene().Create("Thing");
    o.Add<BRGameTriggerObject>().kind = kind;
    auto& box = o.Add<BoxCollider>();
    box.SetTrigger(true);
    box.size = {0.5f, 0.5f, 0.2f};
    return Ahead(o, ahead);
  }

  /// Rides into something until the gauge is up.
  void CrashInto(BRTriggerObject kind) {
    // The wait is capped at 120 frames. The assertion below returns from this helper only, so a
    // calling test carries on after it fails.
    Barrier(kind, 1.5f);
    for (int i = 0; i < 120 && !Run().IsTwisteActive; ++i) engine.Frame();
    ASSERT_TRUE(Run().IsTwisteActive);
  }

  /// Twists to each side in turn, `degrees` to the left first, holding each until it is taken.
  void Twists(const std::vector<float>& degrees) {
    // A positive angle is a twist to the left. The level pause after each one separates it from
    // the next, so two twists to the same side arrive as two and not as one long hold.
    for (float d : degrees) {
      Hold({{0, 0}, d}, 0.2);
      Hold({{0, 0}, 0}, 0.1);
    }
  }
};

TEST_F(BikeRaceTest, TiltDrivesTheSpeedUpSlowlyAndDownAtOnceAndTheTankLimitsIt) {
  Ride();
  BikeRunnerController& bike = Bike();
  const float top = bike.AccelerometerSpeed + bike.BaseVerticalSpeed;
  EXPECT_GT(bike.BaseVerticalSpeed, 3);
  EXPECT_NEAR(top, 22, 0.01f);
  // From a stand: 0.02 a physics step, whatever the tilt asks for; a plank's 0.2 g asks for the top.
  bike.CurrentSpeed = 0;
  ApplyBoardMove({{0, 0.2f}, 0}, engine.Input());
  // One frame passes before the starting speed is read, so the new tilt is already in force. Fifty
  // steps of 0.02 then add about 1.0, and the tolerance of 0.05 allows for up to two steps more or
  // less.
  engine.Frame();
  const float from = bike.CurrentSpeed;
  Steps(50);
  EXPECT_NEAR(bike.CurrentSpeed - from, 50 * BikeRunnerController::deltaSpeed, 0.05f);
  // The tilt still asks for the top here, so this shows that the speed holds there and does not
  // climb past it.
  bike.CurrentSpeed = top;
  Steps(5);
  EXPECT_FLOAT_EQ(bike.CurrentSpeed, top);
  ApplyBoardMove({}, engine.Input());
  Steps(2);
  EXPECT_FLOAT_EQ(bike.CurrentSpeed, bike.BaseVerticalSpeed) << "level: base speed in one step";
  ApplyBoardMove({{0, -0.2f}, 0}, engine.Input());
  Steps(2);
  // Braking takes BreakSpeed off the base speed but stops at zero; the bike does not roll
  // backwards.
  EXPECT_FLOAT_EQ(bike.CurrentSpeed, std::max(0.0f, bike.BaseVerticalSpeed - bike.BreakSpeed));

  // An empty tank: forward tilt does nothing, the needle lies at 106 degrees, the sign is up.
  struct Case {
    float fuel;
    bool sign;
  };
  // The sign switches somewhere between 160 and 149. The values keep clear of the exact limit
  // because riding uses up fuel during the two steps.
  for (Case c : {Case{500, false}, Case{160, false}, Case{149, true}, Case{0, true}}) {
    bike.FuelDistance = c.fuel;
    Steps(2);
    EXPECT_EQ(Hud().FuelState->Visible(), c.sign) << c.fuel;
  }
  ApplyBoardMove({{0, 0.2f}, 0}, engine.Input());
  bike.FuelDistance = 0;
  // At 0.02 a step, 250 steps would add 5 to the speed if the tilt still counted, so a match with
  // the base speed cannot be a near miss.
  Steps(250);
  EXPECT_FLOAT_EQ(bike.CurrentSpeed, bike.BaseVerticalSpeed) << "dry, the bike only coasts";
  // The z part of a quaternion turned about z is the sine of half the angle, hence 53 for a needle
  // at 106 degrees.
  EXPECT_NEAR(Hud().FuelRotation().z, std::sin(glm::radians(53.0f)), 1e-3f);
  EXPECT_EQ(Hud().Speed->Value(), "40");
}

TEST_F(BikeRaceTest, TwoPointsForEachTwoUnitsWithTheRestOfAStepLostAndRPMFollowsTheSpeed) {
  Ride();
  BikeRunnerController& bike = Bike();
  // 3.9 units in one step: 2 points, and the 1.9 beyond is not carried.
  bike.BaseVerticalSpeed = 3.9f / 0.02f;
  // With a level board the speed goes to the base speed, so both are set alike to hold 195 units a
  // second, which is 3.9 in a step of 0.02.
  bike.CurrentSpeed = bike.BaseVerticalSpeed;
  bike.ScoreDistance = 0;
  const int before = Run().GetGameScore();
  Steps(1);
  EXPECT_EQ(Run().GetGameScore() - before, 2);
  EXPECT_FLOAT_EQ(bike.ScoreDistance, 0);
  struct Case {
    float speed, rpm;
  };
  // The three points lie on one line: 11.5 is halfway between 1 and 22, and 4000 is halfway
  // between 1000 and 7000.
  for (Case c : {Case{1, 1000}, Case{22, 7000}, Case{11.5f, 4000}}) {
    bike.BaseVerticalSpeed = bike.CurrentSpeed = c.speed;
    Steps(1);
    EXPECT_NEAR(bike.EngineSound->Rpm(), c.rpm, 1) << c.speed;
  }
}

TEST_F(BikeRaceTest, CansComeAtTheRoadsEndEvery350UnitsOr250WhenDryAndRefillThroughTheNeedle) {
  Ride();
  BikeRunnerController& bike = Bike();
  TrackGenerator& road = TrackGenerator::GetSharedInstance(engine.ActiveScene());
  EXPECT_LT(road.lookAhead, 250) << "a can is reached before the next one moves it";
  // Puts the distance counter at its limit, so the can is due at once without riding the whole
  // gap.
  bike.ResetFuelDistance = BikeRunnerController::kCanEvery;
  Steps(2);
  engine.RunSeconds(0.05);
  ASSERT_TRUE(Can().IsShown());
  // The can is compared with the far end of the road: up to 0.5 to either side of its middle and
  // 0.2 above it.
  const TrackSample end = road.Evaluate(1);
  const Vec3 at = Can().GetTransform().Position() - end.point;
  EXPECT_LE(std::fabs(at.x), 0.5f + 1e-3f);
  EXPECT_NEAR(at.y, 0.2f, 1e-3f);
  EXPECT_NEAR(at.z, 0, 1e-3f);
  // Dry, the next one comes after 250.
  bike.FuelDistance = 0;
  // This count is due only under the shorter gap for an empty tank; measured against the normal
  // gap no can would be placed.
  bike.ResetFuelDistance = BikeRunnerController::kCanEveryWhenDry;
  const int placed = Can().Placed();
  Steps(2);
  engine.RunSeconds(0.05);
  EXPECT_EQ(Can().Placed(), placed + 1);

  // Taken with 400 left: the fuel needle swings back to full, and only then is the tank full.
  bike.FuelDistance = 400;
  bike.CurrentSpeed = bike.BaseVerticalSpeed;
  Ahead(Can().GetObject(), 1);
  int frames = 0;
  while (Bike().CansTaken() == 0 && ++frames < 60) engine.Frame();
  ASSERT_EQ(bike.CansTaken(), 1);
  EXPECT_FALSE(Can().IsShown());
  // Taking the can does not fill the tank by itself. The level stays below 400 until the needle's
  // swing is over, which the next loop waits for.
  EXPECT_LT(bike.FuelDistance, 400);
  const int fillings = Hud().Fillings();
  while (Hud().fuelFilling && ++frames < 600) engine.Frame();
  EXPECT_EQ(Hud().Fillings(), fillings + 1);
  EXPECT_LT(Hud().FuelRotation().z, BikeRaceHudController::kFilledZ);
  // Exactly full, because the loop stops in the frame the filling ends; further riding would
  // already have used some.
  EXPECT_FLOAT_EQ(bike.FuelDistance, 500);
}

TEST_F(BikeRaceTest, ACrashStopsTheBikeAndTrafficAndTheGaugeTakesAlternateTwistsOnly) {
  struct Case {
    const char* name;
    std::vector<float> twists;
    int points;
    bool refilled;
  };
  const Case cases[] = {
      {"none", {}, 0, false},
      {"left, left, left", {16, 16, 16}, 0, false},
      {"left, right, left, right, left, right", {16, -16, 16, -16, 16, -16}, 10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case opens its own scene, so the refill count expected below starts from zero every
    // time.
    Ride();
    engine.RunSeconds(1);
    // A low tank makes the two outcomes easy to tell apart: over 400 after a refill, still under
    // 100 without one.
    Bike().FuelDistance = 100;
    CrashInto(BRTriggerObject::Vehicle);
    const int score = Run().GetGameScore();
    EXPECT_FALSE(Bike().IsActive);
    EXPECT_EQ(Bike().CurrentSpeed, 0);
    for (VehicleRunner* v : Traffic().VehicleRunnerList) EXPECT_FALSE(v->follow) << "the traffic waits too";
    Twists(c.twists);
    if (c.twists.size() == 3) {
      EXPECT_FLOAT_EQ(Gauge().to, 0.25f) << "only the first of one side counts";
    }
    // The prompt must also close by itself, as the case without twists shows. Eight seconds is the
    // limit for that.
    const double shownAt = engine.Time();
    while (Run().IsTwisteActive && engine.Time() < shownAt + 8) engine.Frame();
    EXPECT_FALSE(Run().IsTwisteActive);
    EXPECT_EQ(Run().GetGameScore() - score, c.points);
    EXPECT_EQ(Gauge().Refills(), c.refilled ? 1 : 0) << "one refill a prompt";
    engine.RunSeconds(0.3);
    EXPECT_TRUE(Bike().IsActive) << "the bike rides on either way";
    // Leaves time for the needle to swing back. The check is for more than 400, not 500, because
    // the bike is riding and using fuel meanwhile.
    engine.RunSeconds(3);
    if (c.refilled) {
      EXPECT_GT(Bike().FuelDistance, 400);
    } else {
      EXPECT_LT(Bike().FuelDistance, 100);
    }
  }
}

TEST_F(BikeRaceTest, BarricadesAndVehiclesStayHittableAndAnObstacleOnlyOnce) {
  struct Case {
    BRTriggerObject kind;
    bool stays;
  };
  for (Case c : {Case{BRTriggerObject::Baricade, true}, Case{BRTriggerObject::Vehicle, true},
                 Case{BRTriggerObject::Obstacle, false}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    Ride();
    Object& thing = Barrier(c.kind, 0.4f);
    for (int i = 0; i < 300 && Bike().Crashes() == 0; ++i) engine.Frame();
    ASSERT_EQ(Bike().Crashes(), 1);
    // An obstacle's collider is switched off by the hit, while barricades and vehicles keep
    // theirs.
    EXPECT_EQ(thing.Get<BoxCollider>()->Enabled(), c.stays);
  }
}

TEST_F(BikeRaceTest, NothingResumesOrScoresOnceTheRestartMenuIsOpen) {
  Ride();
  engine.RunSeconds(2);
  // The twist is done and the resume is under way when the menu opens.
  Bike().PauseRiding();
  Bike().ResetRiding();
  // Stopping straight after the reset catches the resume while it is still pending. The second
  // that follows would be long enough for it to fire, and the bike must stay inactive.
  Bike().StopRiding();
  const int score = Run().GetGameScore();
  engine.RunSeconds(1);
  EXPECT_FALSE(Bike().IsActive);
  EXPECT_EQ(Run().GetGameScore(), score);
  // The gauge's needle far past -60 degrees: one refill and one completion, not one a frame.
  Ride();
  engine.RunSeconds(1);
  int completions = 0;
  FuelTwistIndicator& gauge = Gauge();
  // The callback holds a reference to the local counter, so the counter has to outlive the frames
  // run below. The gauge is driven directly here, and its left progress is negative, the opposite
  // sign to the board's twist.
  gauge.ShowIndicator([&completions](int) { ++completions; });
  for (int i = 0; i < 6; ++i) {
    if (i % 2 == 0)
      gauge.LeftIndicatorProgress(-16);
    else
      gauge.RightIndicatorProgress(16);
    engine.RunSeconds(0.3);
  }
  // Three more seconds with the needle past its goal: a completion repeated each frame would push
  // the count far above one.
  engine.RunSeconds(3);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Gauge().Refills(), 1);
}

TEST_F(BikeRaceTest, TrafficByLevelKeepsToItsLanesAndNeverMeetsItselfHeadOn) {
  Ride();
  VechileController& traffic = Traffic();
  EXPECT_GE(traffic.VehicleRunnerList.size(), 12u);
  EXPECT_EQ(Game().LevelIndex, 0) << "level 0 is told too";
  int most = 0;
  for (int i = 0; i < 300; ++i) {
    engine.Frame();
    most = std::max(most, traffic.ActiveCount());
    for (VehicleRunner* v : traffic.VehicleRunnerList)
      if (v->IsActive()) {
        EXPECT_EQ(v->RunningTrack, RunningTrack::RightTrack);
        EXPECT_EQ(v->RunningDirection, RunningDirection::Forward);
      }
  }
  EXPECT_GT(most, 0);
  EXPECT_LE(most, 3);

  // A left-lane vehicle going the bike's way keeps oncoming traffic out of its lane.
  Game().OnLevelEntered(2);
  engine.RunSeconds(3);
  Game().OnLevelEntered(3);
  bool leftForward = false;
  for (VehicleRunner* v : traffic.VehicleRunnerList)
    leftForward |= v->IsActive() && v->RunningTrack == RunningTrack::LeftTrack;
  // These picks are checked only if a vehicle was in the left lane when level 3 began. Drawing 40
  // times makes a single lucky pick unlikely to hide a wrong one.
  if (leftForward)
    for (int i = 0; i < 40; ++i) {
      const VechileRunnerData* pick = traffic.GetVechileRunnerData();
      ASSERT_NE(pick, nullptr);
      EXPECT_EQ(pick->RunningTrack, RunningTrack::RightTrack);
    }
  // An oncoming vehicle faces the bike and is gone once the bike has passed it.
  for (VehicleRunner* v : traffic.VehicleRunnerList) v->DeActivate();
  VehicleRunner& oncoming = *traffic.VehicleRunnerList.front();
  const double here = BikeRunner::GetSharedInstance(engine.ActiveScene()).GetPlayerPercent();
  oncoming.Activate(RunningTrack::LeftTrack, RunningDirection::Backward, here + 0.1);
  engine.Frame();
  // Below -0.9 means within about 26 degrees of directly opposite, which leaves room for a bend
  // between the two.
  EXPECT_LT(glm::dot(oncoming.GetTransform().Forward(), Bike().GetTransform().Forward()), -0.9f);
  EXPECT_TRUE(oncoming.IsActive());
  for (int i = 0; i < 900 && oncoming.IsActive(); ++i) engine.Frame();
  EXPECT_FALSE(oncoming.IsActive());
}

TEST_F(BikeRaceTest, RocksUseNeitherTheLastTemplateNorTheLastSpawnPoint) {
  Ride();
  engine.RunSeconds(0.5);
  for (auto* rocks : engine.FindComponents<RockPlacementController>()) {
    EXPECT_EQ(rocks->Placed(), RockPlacementController::kRocks);
    // With the last spawn point kept empty, at least two are needed for any rock to have a place.
    ASSERT_GE(rocks->RockSpwanPosition.size(), 2u);
    EXPECT_EQ(rocks->RockSpwanPosition.back().Get()->GetTransform().ChildCount(), 0);
    for (auto& spawn : rocks->RockSpwanPosition)
      for (Object* rock : spawn.Get()->GetTransform().Children()) {
        EXPECT_NE(rock->Name(), rocks->NormalRocks.back());
        const Vec3 s = rock->GetTransform().LocalScale();
        EXPECT_TRUE(s.x >= 0.05f && s.x <= 0.2f && s.y >= 0.05f && s.z <= 0.2f);
      }
  }
}

/// The board as the drive moves it for a scripted player: a changed tilt is reached over a quarter of a
/// second, smoothly, from wherever the board is.
struct RampedBoard {
  // Elapsed starts past the quarter second, so the board begins at rest and level, with no ramp
  // under way.
  Vec2 from{0}, to{0}, now{0};
  float elapsed = 1;
  BoardMove Move(const BoardMove& wanted) {
    // A new target restarts the ramp from the present tilt, so a change made halfway causes no
    // jump. Call this once a frame, since each call counts as a sixtieth of a second.
    if (glm::length(wanted.tilt - to) > 1e-3f) {
      from = now;
      to = wanted.tilt;
      elapsed = 0;
    }
    elapsed += 1.0f / 60;
    const float t = math::Clamp01(elapsed / 0.25f);
    // Eases in and out: at t = 0.2 the board has covered about 0.10 of the way, at 0.5 exactly
    // half. Only the tilt is eased; the twist passes through unchanged.
    now = from + (to - from) * (t * t * (3 - 2 * t));
    BoardMove move = wanted;
    move.tilt = now;
    return move;
  }
};

// The empty body makes the fixture concrete, so a test can build a second game with its own engine
// beside the first. The test framework does not run this object, so the test drives it by hand.
struct FreshBikeRace : BikeRaceTest {
  void TestBody() override {}
};

TEST_F(BikeRaceTest, TheScriptedPlayerShowsTheRaceAndOutscoresABoardLeftStill) {
  BikeRacePlayer player;
  // Seeded before the scene opens, so that random choices made while it is set up also follow the
  // seed.
  engine.GetRandom().Seed(4);
  Ride(GameType::CountDown, 110);
  float fastest = 0;
  bool lowFuelSeen = false, dryForwardSeen = false, canAfterDry = false, oncomingSeen = false;
  int vehicleCrashes = 0;
  bool dry = false;
  int refills = 0;
  // Subscribed after Ride(), when this run's bike exists. The dry flag is set in the loop below
  // and stays set, so only cans taken after the tank has once been empty count.
  Bike().OnTriggerWithObject.Subscribe([&](BRTriggerObject kind) {
    if (kind == BRTriggerObject::Vehicle) ++vehicleCrashes;
    if (kind == BRTriggerObject::Fuel && dry) canAfterDry = true;
  });
  RampedBoard board;
  // The run is over when a scene change has been requested; 130 seconds is a backstop beyond the
  // 110 on the clock.
  while (services->scenes.empty() && engine.Time() < 130) {
    ApplyBoardMove(board.Move(player.Play(engine)), engine.Input());
    engine.Frame();
    BikeRunnerController& bike = Bike();
    fastest = std::max(fastest, bike.CurrentSpeed);
    lowFuelSeen |= Hud().FuelState->Visible();
    if (bike.IsActive && bike.FuelDistance <= 0) {
      dry = true;
      dryForwardSeen |= bike.TiltY > 0 && bike.CurrentSpeed <= bike.BaseVerticalSpeed;
    }
    refills = std::max(refills, Gauge().Refills());
    if (Game().LevelIndex >= 3)
      for (VehicleRunner* v : Traffic().VehicleRunnerList)
        oncomingSeen |= v->IsActive() && v->RunningDirection == RunningDirection::Backward;
  }
  ASSERT_EQ(services->scenes.size(), 1u) << "the clock at zero ends the run once";
  const int played = std::any_cast<GameOverInfo>(services->scenes.back().second).Score;
  EXPECT_EQ(played, HudScore());
  EXPECT_GE(fastest, 13) << "it accelerated";
  EXPECT_GE(Traffic().Overtaken(), 3) << "it overtook";
  EXPECT_TRUE(lowFuelSeen);
  EXPECT_TRUE(dryForwardSeen) << "dry, forward tilt did nothing";
  EXPECT_TRUE(canAfterDry) << "it steered onto a can";
  EXPECT_GE(vehicleCrashes, 1);
  EXPECT_GE(refills, 1) << "it refilled by twisting";
  EXPECT_TRUE(oncomingSeen) << "level 3 brings oncoming traffic";

  FreshBikeRace still;
  still.engine.GetRandom().Seed(4);
  still.Ride(GameType::CountDown, 110);
  // The same seed and clock with a level board, held one second longer than the countdown so that
  // the run is sure to end.
  still.Hold({}, 111);
  ASSERT_EQ(still.services->scenes.size(), 1u);
  EXPECT_GT(played, std::any_cast<GameOverInfo>(still.services->scenes.back().second).Score);
}

TEST_F(BikeRaceTest, OneSeedAndOneScriptGiveOneScore) {
  // Takes the fixture as a parameter so that both games go through the same steps. Playing for 42
  // seconds outlasts the 40 second clock, so the final score has been handed over when it is read.
  auto score = [](BikeRaceTest& t) {
    BikeRacePlayer player;
    t.engine.GetRandom().Seed(9);
    t.Ride(GameType::CountDown, 40);
    t.Play(&player, 42);
    return std::any_cast<GameOverInfo>(t.services->scenes.back().second).Score;
  };
  FreshBikeRace other;
  const int first = score(*this);
  EXPECT_GT(first, 0);
  EXPECT_EQ(score(other), first);
}

}  // namespace
}  // namespace corvane
