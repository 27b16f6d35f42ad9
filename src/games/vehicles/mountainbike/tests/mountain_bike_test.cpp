/*
 * Drives the mountain bike game frame by frame through a simulated board and checks the ride, the
 * HUD and the cameras against that input. Begin opens a scene and waits until the rider is
 * playing; HoldUntil then feeds one board position into the frames until a condition holds or the
 * time is up. Wall and Marker put objects in the bike's way, so that a test can bring about a
 * stop, a reset or a pick-up where it wants one. A test calls Begin or Run before it uses Rider,
 * Hud or Track, since these look into the running scene.
 */
#include "games/vehicles/mountainbike/mountain_bike.h"
#include "engine/physics/colliders.h"
#include "minigame/parts.h"
#include "minigame/restart_menu.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

namespace corvane::mountainbike {
namespace {

struct MountainBikeTest : ::corvane::testing::GameFixture {
  MountainBikeTest() : GameFixture(RegisterMountainBikeGame, 6) {}
  // Looks the rider up again on each call, as the helpers below do, so that a test may call Begin
  // several times without holding a reference to an earlier ride. The lookup result is
  // dereferenced at once; Begin, which runs before a rider need exist, therefore tests the pointer
  // itself.
  MTBPlayerController& Rider() { return *engine.FindComponent<MTBPlayerController>(); }
  Bicycle& Bike() { return *Rider().bicycle; }
  MTBHudController& Hud() { return *engine.FindComponent<MTBHudController>(); }
  TrackGenerator& Track() { return *TrackGenerator::Find(engine.ActiveScene()); }
  int HudScore() { return std::stoi(Hud().ScoreText->Value()); }
  double startedAt = 0;

  /// Opens the scene for a run with the board level, and waits for the ride to start.
  void Begin(GameType mode = GameType::Endurance, int seconds = 0) {
    // Emptied because one test may hold several runs: the count-down case reads a non-empty list
    // as the sign that the present run has ended.
    services->scenes.clear();
    // The same seed each time lets two runs with equal input meet the same obstacles at the same
    // moment. The count-down case needs this: it times the first obstacle in one run and sets the
    // clock of the next by it.
    engine.GetRandom().Seed(7);
    ApplyBoardMove({}, engine.Input());
    Start(mode, seconds);
    // ASSERT_TRUE returns without a value when it fails, so a helper that uses it has to be void.
    ASSERT_TRUE(HoldUntil({}, 6, [&] {
      auto* r = engine.FindComponent<MTBPlayerController>();
      return r && r->IsPlaying();
    }));
    startedAt = engine.Time();
  }

  /// Frames with the board held at `move` until `until` holds or `seconds` pass; whether it held.
  bool HoldUntil(BoardMove move, double seconds, const std::function<bool()>& until) {
    // Time is counted in frames, 60 to the second: 0.4 s is 24 frames. The condition is tested
    // after a frame and not before the first, so a state that already holds still costs one frame.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      ApplyBoardMove(move, engine.Input());
      engine.Frame();
      if (until()) return true;
    }
    return false;
  }

  /// A solid wall across the way, `ahead` units in front of the bike.
  Object& Wall(float ahead) {
    // Turned like the bike, so the wall stands square to the way. The box is 2 high and raised by
    // 1, so it spans from the bike's own height to 2 above it; it is 1 deep, so with `ahead` 5 its
    // near face is 4.5 away. It gets no tag: the bike comes to a stand at it without an obstacle
    // stop, which is what the reset tests need.
    const Transform& bike = Rider().GetTransform();
    Object& wall = engine.ActiveScene().Create("Wall");
    wall.GetTransform().SetPosition(bike.Position() + bike.Forward() * ahead + Vec3(0, 1, 0));
    wall.GetTransform().SetRotation(bike.Rotation());
    wall.Add<BoxCollider>().size = {30, 2, 1};
    return wall;
  }
  /// A trigger with a tag `ahead` units in front of the bike, on the trail.
  Object& Marker(const char* tag, float ahead) {
    // The tag serves as the object's name too. As a trigger the box reports contact without
    // blocking the bike, and its width of 6 still catches a ride that has drifted a little to one
    // side.
    const Transform& bike = Rider().GetTransform();
    Object& o = engine.ActiveScene().Create(tag);
    o.SetTag(tag);
    o.GetTransform().SetPosition(bike.Position() + bike.Forward() * ahead + Vec3(0, 1, 0));
    auto& box = o.Add<BoxCollider>();
    box.SetTrigger(true);
    box.size = {6, 2, 1};
    return o;
  }
  /// Rides with the board level until the first obstacle stops the bike.
  void RideToObstacle() {
    ASSERT_TRUE(HoldUntil({}, 40, [&] { return Rider().IsObstacle(); })) << "a level board meets an obstacle";
  }

  /// How far the bike is from the trail's centre line.
  float OffCentre() {
    // Projects the position onto the track and keeps only the part of the offset that points along
    // the track's right. Height therefore does not count, and 2 units to the left read the same as
    // 2 to the right.
    const Vec3 p = Rider().GetTransform().Position();
    const TrackSample s = Track().SampleAt(Track().Project(p));
    return std::fabs(glm::dot(p - s.point, s.Right()));
  }

  /// A count-down run of `seconds` played by `player`, or with the board held at `still`.
  int Run(ScriptedPlayer* player, int seconds, BoardMove still = {}, const std::function<void()>& each = {}) {
    return CountDownScore(player, seconds, 2, 7, still, each);
  }
};

TEST_F(MountainBikeTest, TheScriptedPlayerRidesFastStopsAtAnObstacleTwistsFreeAndIsPutBackOnTheTrail) {
  MountainBikePlayer player;
  float topSpeed = 0;
  // Sampled until the player's rockAfter and again after the first reset. Between the two the
  // player may head for the rock, which would push the distance past the limit of 3.
  double worstOffCentre = 0;
  int speedShownMax = 0;
  const int played = Run(&player, 60, {}, [&] {
    MTBPlayerController& r = Rider();
    if (r.IsStopped()) return;
    topSpeed = std::max(topSpeed, r.BikeSpeed());
    speedShownMax = std::max(speedShownMax, std::stoi(Hud().Speed->Value()));
    // On the trail, but for the ride into a rock beside it.
    if (r.IsPlaying() && !r.IsResetting() && (engine.Time() < player.rockAfter || r.Resets() > 0))
      worstOffCentre = std::max<double>(worstOffCentre, OffCentre());
  });
  MTBPlayerController& r = Rider();
  EXPECT_EQ(played, HudScore()) << "the run hands on the score shown";
  EXPECT_EQ(played, r.Score()) << "the score is the coin total";
  EXPECT_GT(topSpeed, 35);
  EXPECT_GE(r.Crashes(), 1);
  EXPECT_GE(r.Resets(), 1);
  EXPECT_GE(r.Coins(), 15);
  EXPECT_GT(speedShownMax, 35) << "forward pitch shows on the speed";
  EXPECT_LE(worstOffCentre, 3.0) << "within the packed dirt";

  // The yardstick is a board held almost level with no player. The scripted ride must beat it by
  // more than 20, so its score cannot come just from coins that lie in the way of an unsteered
  // bike.
  const int still = Run(nullptr, 60, {{0.001f, 0}, 0});
  EXPECT_GT(played, still + 20);
}

TEST_F(MountainBikeTest, PitchSetsThePedalPowerAndTheForwardInputOnBothKindsOfPhone) {
  struct Case {
    float pitch;  // g toward the far edge; negative tips the board back
    bool android;
    float fastPower;  // above 25 km/h
    float forward;
  };
  const Case cases[] = {
      {0, false, 50, 0.5f},        // level: the least power once going, the lowest input
      {0.07f, false, 160, 0.5f},   // about 4 degrees: still the lowest input
      {0.148f, false, 340, 0.9f},  // 8.5 degrees: the input's ceiling
      {0.3f, false, 500, 0.9f},    // 17.5 degrees counts as 15
      {-0.2f, false, 50, 0.5f},    // tipped back counts as level
      {0, true, 50, 0.5f},        {0.3f, true, 350, 0.9f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pitch << (c.android ? " android" : ""));
    Begin();
    Rider().isAndroid = c.android;
    // The pitch is in g, so its arcsine is the angle: 0.148 gives about 8.5 degrees, and at 40 a
    // degree about 340 of power. 0.3 gives 17.5 degrees, cut to 15; that makes 600, cut to 500, or
    // on Android 15 * 24 = 360, cut to 350.
    const float tilt = math::Clamp(std::asin(c.pitch) * math::kRadToDeg, 0, 15);
    const float expectedPower = c.android ? math::Clamp(tilt * 24, 50, 350) : math::Clamp(tilt * 40, 50, 500);
    // Compares the table with the formula, not with the bike. The margin of 12 allows for the
    // rounded figures in the table; the bike itself is held to the exact value further down.
    EXPECT_NEAR(expectedPower, c.fastPower, 12);
    // These show that both speed ranges were reached. Without them a ride that stopped at once
    // would pass with no power checked.
    bool slow = false, fast = false;
    // Returning false keeps the ride going for the full 14 s; only a stop, such as an obstacle,
    // ends it early, because the inputs are not those of a ride then.
    HoldUntil({{0, c.pitch}, 0}, 14, [&] {
      MTBPlayerController& r = Rider();
      if (!r.IsPlaying()) return true;
      EXPECT_NEAR(r.TiltDown(), tilt, 0.01);
      EXPECT_NEAR(r.ForwardInput(), c.forward, 0.02);
      // Below 25 the power is a fixed 400, or 300 on Android, whatever the pitch. Exactly 25
      // already belongs to the pitch formula.
      if (r.BikeSpeed() < 25) {
        slow = true;
        EXPECT_EQ(r.PedalPower(), c.android ? 300 : 400) << "it always gets going";
      } else {
        fast = true;
        EXPECT_NEAR(r.PedalPower(), expectedPower, 0.01);
      }
      return false;
    });
    EXPECT_TRUE(slow);
    EXPECT_TRUE(fast) << "every pitch passes 25 km/h";
  }
}

TEST_F(MountainBikeTest, SteeringFollowsTheTiltWithLessTravelTheFasterTheBikeGoes) {
  Begin();
  int checked = 0;
  std::set<float> caps;
  // Sideways tilt that sweeps both ways while the speed climbs and falls.
  for (int i = 0; i < 60 * 24; ++i) {
    const float t = static_cast<float>(i) / 60;
    const float x = 0.5f * std::sin(t * 2.3f);
    const float pitch = t < 12 ? 0.25f : 0;
    // Read before the frame, to compare with afterwards when the speed falls into no band.
    const float before = Rider().SteeringInput();
    const bool riding = Rider().IsPlaying();
    ApplyBoardMove({{x, pitch}, 0}, engine.Input());
    engine.Frame();
    // The rider must be playing on both sides of the frame. If it stops or resumes within the
    // frame, the steering need not follow this frame's tilt.
    if (!riding || !Rider().IsPlaying()) continue;
    const float speed = Rider().BikeSpeed();
    float cap = 0;
    if (speed > 30)
      cap = 4;
    else if (speed > 20 && speed < 30)
      cap = 9;
    else if (speed > 10 && speed < 20)
      cap = 12;
    else if (speed > 0 && speed < 10)
      cap = 16;
    // The bands leave out their own limits, so a speed of exactly 10, 20 or 30, or one of 0 or
    // less, matches none of them. The steering must then keep its last value rather than go to
    // zero.
    if (cap == 0) {
      EXPECT_EQ(Rider().SteeringInput(), before) << "left as it was at " << speed;
      continue;
    }
    caps.insert(cap);
    // The expected value comes from the acceleration the engine holds, ten times its x. An x of
    // 0.45 gives 4.5, which is cut to 4 above 30 but stays 4.5 between 20 and 30.
    EXPECT_NEAR(Rider().SteeringInput(), math::Clamp(engine.Input().acceleration.x * 10, -cap, cap), 1e-4)
        << speed;
    ++checked;
  }
  // More than 600 checked frames is over ten seconds of riding, so an early stop cannot pass for a
  // full sweep.
  EXPECT_GT(checked, 600);
  EXPECT_TRUE(caps.count(4) && caps.count(9)) << "the fast bands are reached";
}

TEST_F(MountainBikeTest, AnObstacleStopsTheBikeUntilTheBoardIsTwistedBothWaysOrThreeSecondsPass) {
  struct Case {
    const char* name;
    std::vector<float> twists;  // held 0.4 s each, degrees to the left
    const char* shown;          // the prompt after the first side
    bool byTwist;
  };
  const Case cases[] = {
      {"left then right", {12, -12}, "TWIST RIGHT", true},
      {"right then left", {-12, 12}, "TWIST LEFT", true},
      {"8.1 each way is enough", {8.1f, -8.1f}, "TWIST RIGHT", true},
      {"exactly 8 each way is not", {8, -8, 8, -8}, "", false},
      {"no twist at all", {}, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Begin();
    RideToObstacle();
    Object* obstacle = Rider().Obstacle();
    ASSERT_TRUE(obstacle);
    EXPECT_TRUE(obstacle->HasTag(tags::kUntagged)) << "the obstacle hit cannot be hit again";
    // Everything below is measured from this moment, including the 0.3 s spent waiting for the
    // bike to stand.
    const double hitAt = engine.Time();
    const float clock = Hud().GetElapsedTime();
    const int score = Rider().Score();
    EXPECT_FALSE(engine.FindComponent<MTBGameController>()->IsGamePlaying()) << "taps are not watched";
    engine.RunSeconds(0.3);
    EXPECT_LT(Bike().Speed(), 1) << "it stands";
    double resumed = -1;
    bool shown = false;
    // Each twist lasts at most 0.4 s, and the rest are skipped once the ride has resumed. Two
    // twists end about 1.1 s after the hit, well under the limit of 2 s; four end at about 1.9 s,
    // still before the automatic recovery.
    for (float twist : c.twists)
      if (resumed < 0)
        HoldUntil({{0, 0}, twist}, 0.4, [&] {
          // Kept once seen, because the prompt may change or vanish before the twist is over.
          shown = shown || (*c.shown && Hud().InformText->Value() == c.shown);
          if (Rider().IsPlaying()) resumed = engine.Time() - hitAt;
          return resumed >= 0;
        });
    // With no twist that counted, a level board waits for the automatic recovery. The 4 s here
    // come on top of the time already used, so they reach past it in each case.
    if (resumed < 0 && HoldUntil({}, 4, [&] { return Rider().IsPlaying(); })) resumed = engine.Time() - hitAt;
    ASSERT_GE(resumed, 0);
    EXPECT_EQ(shown, *c.shown != 0);
    if (c.byTwist)
      EXPECT_LT(resumed, 2);
    else
      EXPECT_NEAR(resumed, MTBPlayerController::kAutoRecoverSeconds, 0.05);
    EXPECT_FALSE(Hud().InfoTextBox->Visible());
    EXPECT_EQ(Rider().Score(), score) << "the recovery earns nothing";
    EXPECT_FALSE(obstacle->ActiveSelf()) << "the obstacle goes when the ride resumes";
    EXPECT_TRUE(engine.FindComponent<MTBGameController>()->IsGamePlaying());
    engine.RunSeconds(2);
    EXPECT_GT(Bike().Speed(), 10) << "rides on";
    EXPECT_GE(Hud().GetElapsedTime(), clock + 2) << "the clock ran on while it stood";
    EXPECT_EQ(Rider().Crashes(), 1);
  }
}

TEST_F(MountainBikeTest, AStandStillIsPutBackOnTheTrailThreeSecondsLaterButNeverWithinTenSecondsOfAResume) {
  Begin();
  // An obstacle early on: the ride resumes by itself 3 s later, and the wait of 10 s starts again then,
  // not from the start of the ride.
  Marker(tags::kObstacle, 3);
  ASSERT_TRUE(HoldUntil({}, 2, [&] { return Rider().IsObstacle(); }));
  ASSERT_TRUE(HoldUntil({}, 3.5, [&] { return Rider().IsPlaying(); }));
  const double resumedAt = engine.Time();
  // Set up right after the resume, so the bike stands for nearly the whole wait and only the wait
  // can hold the reset back.
  Object& wall = Wall(5);
  // Nine seconds without a reset, then up to 1.5 more in which it must come: the two together
  // bracket the wait counted from the resume.
  EXPECT_FALSE(HoldUntil({}, 9, [&] { return Rider().IsResetting(); }))
      << "reset " << engine.Time() - startedAt << " s after the start";
  EXPECT_LT(Rider().BikeSpeed(), 2) << "it stands at the wall";
  ASSERT_TRUE(HoldUntil({}, 1.5, [&] { return Rider().IsResetting(); }));
  const double stoodAt = engine.Time();
  EXPECT_NEAR(stoodAt - resumedAt, MTBPlayerController::kArmSeconds, 0.05);
  // Segment and index are taken as the reset begins, since afterwards the bike is somewhere else
  // on the path.
  TrackSegment* segment = Rider().projector->Segment();
  const double along = Rider().projector->SegmentDistance() - Rider().CurrentSegment();
  // Less the current segment, the distance is the part of this segment already ridden. Doubled and
  // rounded up it picks the control point: 0.3 gives 0.6 and so point 1, 0.7 gives 1.4 and so
  // point 2.
  const int index = static_cast<int>(std::ceil(along * 2));
  ASSERT_TRUE(HoldUntil({}, 4, [&] { return Rider().Resets() == 1; }));
  EXPECT_NEAR(engine.Time() - stoodAt, MTBPlayerController::kResetSeconds, 0.05);
  const Vec3 at = Rider().GetTransform().Position();
  EXPECT_NEAR(glm::distance(at, segment->ControlPoint(index)), 0, 0.3) << "on control point " << index;
  const Vec3 facing = glm::normalize(segment->ControlPoint(index + 1) - segment->ControlPoint(index));
  // A dot product above 0.99 allows about 8 degrees between the bike and the line to the next
  // control point.
  EXPECT_GT(glm::dot(Rider().GetTransform().Forward(), facing), 0.99f);
  EXPECT_TRUE(Rider().IsPlaying());
  wall.Destroy();
  // Just put back, it is not reset again for 10 s even when it stands.
  Object& again = Wall(4);
  EXPECT_FALSE(HoldUntil({}, 9, [&] { return Rider().IsResetting(); }));
  again.Destroy();
}

TEST_F(MountainBikeTest, AResetNearTheEndOfAShortPathStaysOnItsPoints) {
  // A trail of two-point straights: the reset's index runs past the path's last point.
  engine.RegisterTemplate(MTBAssetLoadingController::ASSET_FOLDER_PATH, "TrailStart", [](Object& o) {
    o.Add<TrackSegment>().points = {Vec3(0), Vec3(0, 0, 60)};
    // Six tiles, centred at 5, 15 and so on to 55. Each is 10.6 long at a spacing of 10, so
    // neighbours overlap by 0.6 and leave no gap under the wheels.
    for (float z = 5; z < 60; z += 10) {
      Object& tile = parts::Placed(o, "Ground", z, 0, -0.5f);
      tile.SetLayer(kGroundLayer);
      tile.Add<BoxCollider>().size = {60, 1, 10.6f};
    }
  });
  // The template has to be registered before this, as Begin opens the scene that uses it.
  Begin();
  TrackSegment* first = Track().Segment(0);
  ASSERT_EQ(first->ControlPointCount(), 2);
  ASSERT_TRUE(HoldUntil({}, 20, [&] { return Rider().GetTransform().Position().z > 50; }));
  Wall(3);
  ASSERT_TRUE(HoldUntil({}, 12, [&] { return Rider().IsResetting(); }));
  const double along = Rider().projector->SegmentDistance() - Rider().CurrentSegment();
  // The path's last index is 1. Once more than half of it is ridden, the doubled distance rounds
  // up to 2, and the point to face would be 3; both must be brought back onto the path.
  EXPECT_GT(std::ceil(along * 2) + 1, 1) << "an index beyond the path";
  ASSERT_TRUE(HoldUntil({}, 4, [&] { return Rider().Resets() == 1; }));
  EXPECT_NEAR(glm::distance(Rider().GetTransform().Position(), first->ControlPoint(1)), 0, 0.3);
  EXPECT_GT(Rider().GetTransform().Forward().z, 0.99f) << "facing along the path's end";
}

TEST_F(MountainBikeTest, OnceTheMenuOrTheClockHasStoppedTheRiderNothingResumesOrScores) {
  struct Case {
    const char* name;
    bool resetting;  // stopped during a stand-still reset; otherwise at an obstacle
  };
  for (const Case& c : {Case{"menu during a reset", true}, Case{"clock during an obstacle stop", false}}) {
    SCOPED_TRACE(c.name);
    if (c.resetting) {
      Begin();
      Wall(5);
      // Twelve seconds cover the ten that must pass after the start before a stand-still counts.
      ASSERT_TRUE(HoldUntil({}, 12, [&] { return Rider().IsResetting(); }));
      DoubleTap();
      ASSERT_TRUE(engine.FindComponent<KRVRestartGameController>()) << "the menu opens while it resets";
    } else {
      // When does the first obstacle stop the bike? A count-down ends a second after that.
      Begin();
      RideToObstacle();
      // Dropping the fraction and adding 2 ends the run more than 1 s and at most 2 s after the
      // stop: a hit at 7.4 s gives a run of 9 s. That falls before the automatic recovery at 3 s.
      const int seconds = static_cast<int>(Hud().GetElapsedTime()) + 2;
      Begin(GameType::CountDown, seconds);
      RideToObstacle();
      // The wait stays just short of the 3 s recovery, so the run is seen to end while the bike is
      // still held at the obstacle.
      ASSERT_TRUE(HoldUntil({}, 2.9, [&] { return !services->scenes.empty(); })) << "the clock ends it";
      EXPECT_FALSE(Rider().IsPlaying());
    }
    EXPECT_TRUE(Rider().IsStopped());
    const Vec3 at = Rider().GetTransform().Position();
    const int score = HudScore();
    // A coin worth 5 within reach of the stopped bike: the score must not move even so.
    Marker(tags::kCollectable, 0.5f).Add<MTBCollectable>().Points = 5;
    // Longer than both the recovery and the reset take, so a timer still pending from before the
    // stop would have run out by now.
    engine.RunSeconds(5);
    EXPECT_FALSE(Rider().IsPlaying());
    EXPECT_EQ(Rider().Resets(), 0);
    EXPECT_LT(glm::distance(Rider().GetTransform().Position(), at), 1) << "not put back, not riding";
    EXPECT_EQ(HudScore(), score);
    // A ride gives 0.5 to 0.9 here, so -1 tells a stopped rider from one on a level board.
    EXPECT_EQ(Rider().ForwardInput(), -1);
  }
}

TEST_F(MountainBikeTest, CoinsPayTheirPointsOnceAndFlyOffABarricadeTurnsTheRiderRound) {
  Begin();
  MTBCollectable& big = Marker(tags::kCollectable, 6).Add<MTBCollectable>();
  big.Points = 5;
  // A handle, because the coin is destroyed later in the test: it then yields null, where the
  // reference `big` would dangle.
  const auto coin = big.GetHandle<MTBCollectable>();
  Marker(tags::kCollectable, 9);                                     // no coin component: nothing
  MTBCollectable& other = Marker("Coin", 12).Add<MTBCollectable>();  // not tagged: nothing
  const int pulses = Hud().Pulses(), coins = Rider().Coins(), score = Rider().Score();
  ASSERT_TRUE(HoldUntil({}, 3, [&] { return big.IsHit(); }));
  const Vec3 taken = big.GetTransform().Position();
  EXPECT_EQ(Rider().Score(), score + 5);
  EXPECT_EQ(HudScore(), Rider().Score());
  EXPECT_EQ(Hud().Pulses(), pulses + (Rider().Coins() - coins)) << "one pulse a coin";
  // One second carries the bike past the markers at 9 and 12, and the coin is still there to be
  // measured.
  engine.RunSeconds(1);
  EXPECT_FALSE(other.IsHit());
  const Vec3 now = big.GetTransform().Position();
  EXPECT_GT(now.y - taken.y, 20) << "up";
  EXPECT_GT(now.z - taken.z, 35) << "and ahead";
  engine.RunSeconds(1.1);
  EXPECT_EQ(coin.Get(), nullptr) << "gone 2 s after the pick-up";

  const float heading = Rider().GetTransform().Euler().y;
  const float speed = Bike().Speed();
  Marker(tags::kBarricade, 4);
  ASSERT_TRUE(HoldUntil({}, 2, [&] { return Rider().TurnRounds() == 1; }));
  engine.Frame();
  // The wrapped difference may come out near 180 or near -180: a turn of 181 degrees reads as
  // -179. The absolute value accepts both.
  EXPECT_NEAR(std::fabs(math::WrapSigned(Rider().GetTransform().Euler().y - heading)), 180, 1);
  EXPECT_NEAR(Bike().Speed(), speed, 4) << "riding on the other way";
  EXPECT_TRUE(Hud().WrongWayText->Visible());
  engine.RunSeconds(0.3);
  EXPECT_FALSE(Hud().WrongWayText->Visible());
}

TEST_F(MountainBikeTest, TheHudShowsTheSpeedRoundedAndTheCamerasFollowTheirRules) {
  struct Case {
    float speed;
    const char* shown;
  };
  // Speeds below zero show as a plain "0", with no minus sign, even at -1.4 where rounding alone
  // would give -1.
  for (const Case& c : {Case{0, "0"}, Case{-0.3f, "0"}, Case{-1.4f, "0"}, Case{24.4f, "24"},
                        Case{24.6f, "25"}, Case{41.5f, "42"}})
    EXPECT_EQ(MTBHudController::SpeedFormat(c.speed), c.shown) << c.speed;

  Begin();
  engine.RunSeconds(6);
  EXPECT_EQ(Hud().Speed->Value(), MTBHudController::SpeedFormat(Rider().BikeSpeed()));
  EXPECT_FALSE(Hud().LoadingPanel->Visible());
  auto* rig = engine.FindComponent<MTBCamearaController>();
  const Vec3 target = rig->Target.Get()->GetTransform().Position();
  const Vec3 bike = rig->BikeTransform.Get()->GetTransform().Position();
  const Vec3 camera = rig->GetTransform().Position();
  // Sideways the camera sits halfway between target and bike: with the target at x 2 and the bike
  // at x 4 it is at 3. Height and depth come from the target alone.
  EXPECT_NEAR(camera.x, target.x + 0.5f * (bike.x - target.x), 1e-3);
  EXPECT_NEAR(camera.y, target.y, 1e-3);
  EXPECT_NEAR(camera.z, target.z + rig->minZoffset, 1e-3);
  const Vec3 look = glm::normalize(rig->LookAtObject.Get()->GetTransform().Position() - camera);
  // A dot product above 0.999 means the camera looks within about 2.6 degrees of its object.
  EXPECT_GT(glm::dot(rig->GetTransform().Forward(), look), 0.999f);
  EXPECT_LT(camera.z, bike.z - 2) << "behind the bike";

  // The other rig: above and behind its target, turned by the target's yaw and pitch parts.
  Object& t = engine.ActiveScene().Create("Target");
  t.GetTransform().SetPosition({3, 2, 5});
  t.GetTransform().SetEuler({10, 40, 25});
  Object& second = engine.ActiveScene().Create("Second");
  second.Add<MountainBikeCamera>().target = t.GetHandle();
  engine.Frame();
  // One up and one back from (3, 2, 5). The offset runs along the world's axes: the target's yaw
  // of 40 degrees does not swing the camera round.
  EXPECT_NEAR(glm::distance(second.GetTransform().Position(), Vec3(3, 3, 4)), 0, 1e-4);
  const Quat q = t.GetTransform().Rotation();
  const Quat r = second.GetTransform().Rotation();
  // The arguments are w, x, y, z: x and y are the target's, w is set to 1 and z to 0, and the
  // result is normalised. The target's roll of 25 degrees therefore has no z part of its own in
  // the camera.
  const Quat want = glm::normalize(Quat{1, q.x, q.y, 0});
  // A quaternion and its negative are the same rotation, hence the absolute value.
  EXPECT_NEAR(std::fabs(glm::dot(r, want)), 1, 1e-4);
}

}  // namespace
}  // namespace corvane::mountainbike
