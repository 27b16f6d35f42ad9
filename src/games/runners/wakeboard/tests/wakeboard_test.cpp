/*
 * Drives the wakeboard game through its real scene, with board tilts and twists as input, and
 * checks speed, contacts, the twist gauge, course placement, the restart menu and a scripted run.
 * Most tests open a ride, set a state up in front of the rider, advance the engine's clock by
 * frames or seconds and then read the rider, the run score or the HUD. Waits and distances are
 * chosen together: at the opening speed of 30 the boat covers 30 units a second, so an object
 * placed 14 units ahead is met in about half a second. Changing a speed, a delay or a placement
 * therefore means checking the waits that follow it.
 */
#include "games/runners/wakeboard/wakeboard.h"
#include "minigame/restart_menu.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace corvane {
namespace {

constexpr const char* kBundle = WBGameController::ASSET_FOLDER_PATH;

// The accessors look their component up on each call, because a test may open the scene several
// times and a reference kept from an earlier ride could belong to the scene before.
struct WakeboardTest : testing::GameFixture {
  WakeboardTest() : GameFixture(RegisterWakeboardGame, 27) {}
  WBPlayerController& Rider() { return *engine.FindComponent<WBPlayerController>(); }
  WBPlayerCollisionController& Contacts() { return *Rider().collision; }
  MiniGameController& Run() { return *engine.FindComponent<MiniGameController>(); }
  WakeboardTwistIndicator& Gauge() { return *engine.FindComponent<WakeboardTwistIndicator>(true); }
  // Parses the text on the HUD instead of the run's own score, so comparing the two shows whether
  // the display keeps up. Text that is not a number makes std::stoi throw.
  int HudScore() { return std::stoi(Run().MiniGameHudController->ScoreValue->Value()); }
  bool GaugeShown() { return Run().TwistIndicatorController->IsShowing(); }
  Vec3 BoardAt() { return Rider().boardChild.Get()->GetTransform().Position(); }

  /// Opens the scene and rides level until the ride has begun.
  void Ride(GameType mode = GameType::Endurance, int seconds = 0) {
    // The engine's input keeps the last move applied. Levelling the board first stops a tilt left
    // by an earlier case from steering or speeding up the new ride.
    ApplyBoardMove({}, engine.Input());
    Start(mode, seconds, 1);
  }

  /// A placed object of the course `ahead` units in front of the rider, in its line.
  Object& Ahead(const char* name, float ahead) {
    Object* o = engine.Instantiate(kBundle, name);
    o->GetTransform().SetPosition(BoardAt() + Vec3{0, 0, ahead});
    return *o;
  }

  /// Twists left to `left` degrees and then right to `right`, a third of a second each, then holds still.
  void Twist(float left, float right) {
    Hold({{0, 0}, left}, 0.35);
    Hold({{0, 0}, -right}, 0.35);
    Hold({}, 0.1);
  }
};

// Speed changes by 3 for each g of forward tilt at each physics step. At 0.2 g that is 0.6 a step:
// 30 becomes 33 after five steps and reaches the cap of 45 after 25 steps, half a second. Full
// back tilt takes 30 to the floor of 20 in four steps.
TEST_F(WakeboardTest, TiltSetsTheBoatsSpeedBetweenItsFloorAndCapAndSteersWithinTheCourse) {
  struct Case {
    Vec2 tilt;
    float speedAfterFiveSteps, speedLater, lateral;
  };
  const Case cases[] = {
      {{0, 0}, 30, 30, 0},        // level: the boat keeps its speed
      {{0, 1}, 45, 45, 0},        // full forward: +3 a step, at the cap of 45 in five steps
      {{0, 0.2f}, 33, 45, 0},     // a plank's tilt gets there too
      {{0, -1}, 20, 20, 0},       // back: down to the floor of 20 and no lower
      {{0.2f, 0}, 30, 30, 15},    // 0.2 g to the side reaches the edge of the course
      {{-0.6f, 0}, 30, 30, -15},  // and no further
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.tilt.x << ", " << c.tilt.y);
    ApplyBoardMove({}, engine.Input());
    // Runs only 0.3 s, less than the start delay of 0.5 s, so the tilt below is in place before
    // the ride begins and the five steps can be counted from its first one.
    Start(GameType::Endurance, 0, 0.3);
    ApplyBoardMove({c.tilt, 0}, engine.Input());
    WBPlayerController& rider = Rider();
    while (!rider.isGamePlayStart) engine.Frame();
    // Five physics steps of 0.02 s make 0.1 s. The 1e-6 keeps a rounding error in the clock from
    // costing another frame, and the tolerance of 3.01 below admits one extra step at full tilt,
    // which is worth 3.
    const double begun = engine.FixedTime();
    while (engine.FixedTime() < begun + 5 * 0.02 - 1e-6) engine.Frame();
    // The frame that began the ride may have run one step of it already.
    EXPECT_NEAR(rider.CurrentSpeed, c.speedAfterFiveSteps, 3.01f);
    engine.RunSeconds(4);
    EXPECT_FLOAT_EQ(rider.FollowSpeed(), c.speedLater);
    EXPECT_NEAR(rider.currentXPos, c.lateral, 0.05f);
    // The steering value is the board's offset within its parent, not a world position, so it must
    // match the local x of the board.
    EXPECT_NEAR(rider.boardChild.Get()->GetTransform().LocalPosition().x, rider.currentXPos, 1e-4f);
  }
}

TEST_F(WakeboardTest, EachLevelRaisesTheSpeedAndSetsTheCapFromItUntilFifty) {
  struct Case {
    float speed, speedAfter, capAfter;
  };
  // Under 50 a level adds 5 to the speed and sets the cap to one and a half times the result: 20
  // gives 25 and 37.5, 45 gives 50 and 75. From 50 up, the speed stays and the cap reads 45, while
  // the level still rises.
  for (const Case& c : {Case{20, 25, 37.5f}, Case{45, 50, 75}, Case{50, 50, 45}, Case{62, 62, 45}}) {
    // A bare rider without boat or scene is enough here, since the level step works on the rider's
    // own fields.
    WBPlayerController rider;
    rider.CurrentSpeed = c.speed;
    rider.LevelUp();
    EXPECT_FLOAT_EQ(rider.CurrentSpeed, c.speedAfter) << c.speed;
    EXPECT_FLOAT_EQ(rider._playerMaxSpeed, c.capAfter) << c.speed;
    EXPECT_EQ(rider.levelNo, 2);
  }
  Ride();
  // Ride() lasts a second, half of it start delay, so the rider has ridden about 44.5 s after this
  // wait and about 45.7 s after the next, on either side of the 45 s level step.
  engine.RunSeconds(44);
  EXPECT_EQ(Rider().levelNo, 1);
  engine.RunSeconds(1.2);
  EXPECT_EQ(Rider().levelNo, 2) << "every 45 s of riding";
}

TEST_F(WakeboardTest, RampsCoinsAndItemsPayOnceAndOnlyCoinItemsAreTaken) {
  struct Case {
    const char* name;
    int points;
    bool taken;
  };
  const Case cases[] = {
      {"WBRamp", 10, true},     {"WBItemPearl", 15, true}, {"WBItemChest", 50, true},
      {"WBItemRing", 0, false}, {"WBItemCrate", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ride();
    Object& thing = Ahead(c.name, 14);
    const int before = Run().GetGameScore() + 5 * Contacts().Coins();
    double topAt = 0, top = 0;
    for (int i = 0; i < 90; ++i) {
      engine.Frame();
      if (BoardAt().y > top) {
        top = BoardAt().y;
        topAt = engine.Time();
      }
    }
    // Distance pays 1 for each 10 units meanwhile, about 5; a ramp's coins 5 each.
    const int paid = Run().GetGameScore() - 5 * Contacts().Coins() - before;
    EXPECT_NEAR(paid, c.points + 5, 1);
    if (std::string(c.name) == "WBRamp") {
      EXPECT_EQ(Contacts().Jumps(), 1);
      // Half a second is 25 physics steps, and 25 times 0.5 is 12.5 units. The margin of 0.6
      // leaves room for one step more or less.
      EXPECT_NEAR(top, 12.5, 0.6) << "half a second up at 0.5 a step";
      engine.RunSeconds(1.2);
      EXPECT_FLOAT_EQ(BoardAt().y, 0) << "and back down to the water";
      EXPECT_GT(topAt, 0);
      // A ramp is no item, so the checks below on the item's component and body do not apply to
      // it.
      continue;
    }
    const auto* item = thing.Get<WBCollectable>();
    EXPECT_EQ(item->isHit, c.taken);
    EXPECT_EQ(thing.Get<Rigidbody>()->IsKinematic(), !c.taken) << "a taken item is thrown off";
    EXPECT_EQ(thing.Get<Rigidbody>()->Enabled(), c.taken) << "afloat, its body is not in the world";
    EXPECT_EQ(thing.GetInChildren<WBFloatController>() == nullptr, c.taken) << "it stops bobbing";
    // Met again, nothing more.
    thing.GetTransform().SetPosition(BoardAt() + Vec3{0, 0, 10});
    // A taken item's body is moving under physics. Making it kinematic again keeps it where it was
    // just put, so that the rider really meets it a second time.
    if (auto* body = thing.Get<Rigidbody>()) body->SetKinematic(true);
    const int again = Run().GetGameScore();
    engine.RunSeconds(0.6);
    // At 30 units a second, 0.6 s covers 18 units, worth 2 points at most. A second payment for
    // the pearl or the chest would go well past 3.
    EXPECT_LE(Run().GetGameScore() - again, 3);
  }

  // A coin on its way up still has its trigger: meeting it again in flight pays nothing.
  Ride();
  // The coin comes out of a ramp piece. It must leave its parent before the piece is destroyed, or
  // it would go with it, and it is switched on because a ramp shows at most one of its coin
  // groups.
  Object* group = engine.Instantiate(kBundle, "WBRamp");
  Object& coin = *group->FindDescendant("Coin");
  coin.SetParent(nullptr);
  coin.SetActive(true);
  group->Destroy();
  coin.GetTransform().SetPosition(BoardAt() + Vec3{0, 1, 12});
  // Afloat, only its disc turns: the trigger stands still, so it is not tested against the whole world.
  const Quat still = coin.GetTransform().Rotation();
  Object& disc = *coin.FindDescendant("Disc");
  const Quat facing = disc.GetTransform().Rotation();
  for (int i = 0; i < 5; ++i) engine.Frame();
  EXPECT_EQ(coin.GetTransform().Rotation(), still);
  EXPECT_GT(math::Angle(disc.GetTransform().Rotation(), facing), 5);
  engine.RunSeconds(1);
  EXPECT_EQ(Contacts().Coins(), 1);
  // The coin was taken well under 2 s ago, so it has not yet gone, and at 8 units ahead the rider
  // reaches it within the half second below.
  coin.GetTransform().SetPosition(BoardAt() + Vec3{0, 1, 8});
  const int score = Run().GetGameScore();
  engine.RunSeconds(0.5);
  EXPECT_EQ(Contacts().Coins(), 1);
  EXPECT_LE(Run().GetGameScore() - score, 3) << "distance only";
}

TEST_F(WakeboardTest, RoughWaterHoldsTheBoatAtFiveForFiveSeconds) {
  Ride();
  ApplyBoardMove({{0, 0.2f}, 0}, engine.Input());
  engine.RunSeconds(2);
  const float speed = Rider().CurrentSpeed;
  Object* piece = engine.Instantiate(kBundle, "WBRough");
  Object& patch = *piece->FindDescendant("RoughWater");
  patch.SetParent(nullptr);
  piece->Destroy();
  // At the cap of 45, 20 units take about 0.44 s, so the slow spell ends about 5.44 s after this
  // line. The checks fall at 1, 4.5 and 5.5 s, two inside the spell and one just after it.
  patch.GetTransform().SetPosition(BoardAt() + Vec3{0, 0, 20});
  engine.RunSeconds(1);
  EXPECT_EQ(Rider().RoughHits(), 1);
  EXPECT_FALSE(patch.ActiveSelf());
  EXPECT_FLOAT_EQ(Rider().FollowSpeed(), 5);
  engine.RunSeconds(3.5);
  EXPECT_FLOAT_EQ(Rider().FollowSpeed(), 5) << "forward tilt does not help";
  engine.RunSeconds(1);
  EXPECT_GE(Rider().FollowSpeed(), speed) << "then the speed it had, and on from there";
}

// The gauge opens 1 s after the crash and stays for 4 s, which gives the 5.1 s of the cases that
// do not complete both sides. With both sides done it ends early: the twisting starts at 1.1 s,
// goes left for 20 frames (0.33 s) and completes on turning right, at about 1.5 s.
TEST_F(WakeboardTest, ACrashStandsTheBoatUntilTheTwistAndPaysWhatTheTwistReached) {
  struct Case {
    const char* obstacle;
    float left, right;
    int points;
    double standsFor;  // seconds from the crash to the ride going on
  };
  const Case cases[] = {
      {"WBBoatA", 20, 20, 30, 1.5},    // both sides at once
      {"WBBuoyLine", 19, 5, 15, 5.1},  // one side: the gauge closes after 4 s
      {"WBBoatB", 30, 30, 0, 5.1},     // past the band in one move: neither side counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.obstacle);
    Ride();
    ApplyBoardMove({{0, 0.2f}, 0}, engine.Input());
    engine.RunSeconds(1);
    const float speed = Rider().CurrentSpeed;
    Object& obstacle = Ahead(c.obstacle, 20);
    if (std::string(c.obstacle) == "WBBuoyLine") obstacle.GetTransform().Translate({-5.5f, 0, 0});
    // Levelling the board holds the speed read above until the crash, so it is still the right
    // value to compare with once the ride goes on.
    ApplyBoardMove({}, engine.Input());
    while (Rider().Crashes() == 0) engine.Frame();
    const double crashed = engine.Time();
    const int score = Run().GetGameScore();
    const float where = Rider().GetTransform().Position().z;
    engine.RunSeconds(0.9);
    EXPECT_FALSE(Run().IsTwisteActive) << "the gauge waits a second";
    engine.RunSeconds(0.2);
    ASSERT_TRUE(Run().IsTwisteActive);
    EXPECT_TRUE(GaugeShown());
    // Left for a third of a second, then right, then still.
    for (int frame = 0; Rider().isPause && engine.Time() < crashed + 8; ++frame) {
      // In a board move a twist to the left is positive, whereas the gauge's own methods take left
      // as negative, as the next test does.
      ApplyBoardMove({{0, 0}, frame < 20 ? c.left : frame < 40 ? -c.right : 0}, engine.Input());
      engine.Frame();
      if (Rider().isPause) {
        ASSERT_NEAR(Rider().GetTransform().Position().z, where, 1e-3) << "it stands";
      }
    }
    EXPECT_NEAR(engine.Time() - crashed, c.standsFor, 0.5);
    EXPECT_EQ(Run().GetGameScore() - score, c.points);
    EXPECT_FALSE(GaugeShown());
    EXPECT_EQ(Rider().playerAnimator.Get()->CurrentState(), "Idle") << "it gets up";
    ApplyBoardMove({}, engine.Input());
    engine.RunSeconds(0.05);
    EXPECT_FLOAT_EQ(Rider().FollowSpeed(), speed) << "at the speed it had";
    // For three seconds more, obstacles let it pass.
    Object& next = Ahead("WBBoatA", 25);
    engine.RunSeconds(1.5);
    EXPECT_EQ(Rider().Crashes(), 1);
    EXPECT_TRUE(next.ActiveSelf());
  }
}

TEST_F(WakeboardTest, TheGaugeCompletesASideOnlyForATwistInItsBand) {
  Ride();
  WakeboardTwistIndicator& gauge = Gauge();
  struct Case {
    std::vector<float> twists;  // one a frame
    bool left, right;
    float leftFill;
  };
  // The expected fills fit the distance of the twist from 20 degrees, divided by 20: 17 gives 0.15
  // and 30 gives 0.5. 18 and 22 both give 0.1, the limit at which a side is done, and a done side
  // shows 0.
  const Case cases[] = {
      {{-18, -18}, true, false, 0},         // 18 to the left, held a frame
      {{-22, -22}, true, false, 0},         // 22 is the band's other end
      {{-30, -30}, false, false, 0.5f},     // past the band in one move
      {{-30, -20, -20}, true, false, 0},    // back through the band
      {{-17, -17}, false, false, 0.15f},    // short of it
      {{-20, -20, 20, 20}, true, true, 0},  // both ways
  };
  for (const Case& c : cases) {
    // Minus one means no result yet, which keeps "closed with nothing earned", a result of 0,
    // apart from a handler that was not called.
    int result = -1;
    // As the run controller does: the first result counts and the gauge hides.
    gauge.ShowIndicator([&](int s) {
      if (result < 0) result = s;
      gauge.HideIndicator();
    });
    for (float t : c.twists) {
      if (t < 0)
        gauge.LeftIndicatorProgress(t);
      else
        gauge.RightIndicatorProgress(t);
    }
    EXPECT_EQ(gauge.LeftComplete(), c.left) << c.twists.front();
    EXPECT_EQ(gauge.RightComplete(), c.right) << c.twists.front();
    EXPECT_NEAR(gauge.LeftIndicator->FillAmount(), c.leftFill, 1e-4f);
    // Waits just past the 4 s after which the gauge closes by itself, since one side or none is
    // paid only then. Both sides have already paid 30, and the handler keeps that first result.
    engine.RunSeconds(4.1);
    EXPECT_EQ(result, c.left && c.right ? 30 : c.left || c.right ? 15 : 0);
    EXPECT_FALSE(GaugeShown());
  }
  // The rider on the gauge turns 5 degrees against each degree of twist, up to 90.
  gauge.ShowIndicator([](int) {});
  // The angle is the twist times -5, so -17.9 gives 89.5, just under the limit of 90. The twists
  // stay short of 18 so that neither side completes while the turn is being measured.
  for (auto [twist, angle] : {std::pair{-10.0f, 50.0f}, {6.0f, -30.0f}, {-17.0f, 85.0f}, {-17.9f, 89.5f}}) {
    if (twist < 0)
      gauge.LeftIndicatorProgress(twist);
    else
      gauge.RightIndicatorProgress(twist);
    EXPECT_FLOAT_EQ(gauge.JacketAngle(), angle) << twist;
  }
  gauge.HideIndicator();
  EXPECT_FLOAT_EQ(gauge.JacketAngle(), 0);
}

TEST_F(WakeboardTest, PlacersFillACourseSegmentByTheRidersLevel) {
  Ride();
  for (int level = 1; level <= 6; ++level) {
    // The level has to be set before the piece is made, because the placers read it when the piece
    // comes.
    Rider().levelNo = level;
    const WBLevelCounts want = WBObstacleController::CountsFor(level);
    // Placement is partly random, so each level is drawn six times, three on each kind of course
    // piece.
    for (int draw = 0; draw < 6; ++draw) {
      Object* piece = engine.Instantiate(kBundle, draw % 2 ? "WBCourseA" : "WBCourseB");
      const auto& placed = piece->Get<WBObstacleController>()->placed;
      EXPECT_EQ(placed[WBObstacleController::kRamp], want.ramps) << level;
      EXPECT_EQ(placed[WBObstacleController::kBuoyLine], want.buoys) << level;
      EXPECT_EQ(placed[WBObstacleController::kShark], want.sharks) << level;
      // The two boat templates share one count, so only their sum is fixed.
      EXPECT_EQ(placed[WBObstacleController::kBoatA] + placed[WBObstacleController::kBoatB], want.boats)
          << level;
      EXPECT_LE(placed[WBObstacleController::kBlocker], 1);
      EXPECT_EQ(piece->Get<WBCollectableController>()->drawn.size(), 10u);
      // Every rock group and buoy line leaves one gap, with its coin.
      for (auto* rocks : piece->GetAllInChildren<WBRockController>(true)) {
        int shown = 0, coins = 0;
        for (auto& r : rocks->rockList) shown += r.Get()->ActiveSelf();
        for (auto& k : rocks->coinList) coins += k.Get()->ActiveSelf();
        EXPECT_EQ(shown, 2);
        EXPECT_EQ(coins, 1);
      }
      piece->Destroy();
    }
    Object* rough = engine.Instantiate(kBundle, "WBRough");
    EXPECT_EQ(rough->Get<WBObstacleController>()->placed, (std::array<int, 6>{}))
        << "rough water places none";
    rough->Destroy();
  }
  EXPECT_EQ(WBObstacleController::CountsFor(1).boats, 0);
  std::map<int, int> drawn;
  Random random(3);
  for (int i = 0; i < 12000; ++i) ++drawn[WBCollectableController::DrawTemplate(random)];
  // In twelfths, each template is first drawn 3 times. The last keeps one of its 3 and passes 2 to
  // the second, which gives 3, 5, 3 and 1. The fixed seed makes the 12000 draws the same on each
  // run.
  for (auto [t, share] : {std::pair{0, 3.0}, {1, 5.0}, {2, 3.0}, {3, 1.0}})
    EXPECT_NEAR(drawn[t] / 12000.0, share / 12, 0.015) << "template " << t;
}

TEST_F(WakeboardTest, OnceTheMenuIsOpenNothingStartsTheBoatScoresOrOpensTheGauge) {
  struct Case {
    const char* name;
    std::function<void(WakeboardTest&)> before;  // what is pending when the menu opens
  };
  const Case cases[] = {
      {"riding", [](WakeboardTest&) {}},
      {"in rough water", [](WakeboardTest& t) { t.Rider().PlayerSeaweedHit(); }},
      {"just crashed", [](WakeboardTest& t) { t.Rider().PlayerHit(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ride();
    engine.RunSeconds(3);
    c.before(*this);
    // Shorter than the 1 s gauge delay and the 5 s of rough water, so the crash's or the slow
    // spell's timer is still pending when the menu opens.
    engine.RunSeconds(0.3);
    // Emptied here so that the count below holds only what opening the menu posts.
    services->sent.clear();
    DoubleTap();
    ASSERT_TRUE(Run().IsRestartMenuActive);
    EXPECT_EQ(services->sent.size(), 1u) << "the menu posts the run so far";
    const int score = HudScore();
    const double clock = Run().MiniGameHudController->GetElapsedTime();
    const Vec3 where = Rider().GetTransform().Position();
    // Long enough to outlast the gauge delay and its 4 s, the 5 s of rough water and the 3 s of
    // immunity, so a timer that still acted under the menu would show.
    engine.RunSeconds(15);
    EXPECT_EQ(HudScore(), score);
    EXPECT_EQ(Run().GetGameScore(), score);
    EXPECT_DOUBLE_EQ(Run().MiniGameHudController->GetElapsedTime(), clock);
    EXPECT_EQ(Rider().GetTransform().Position(), where);
    EXPECT_FLOAT_EQ(Rider().FollowSpeed(), 0);
    EXPECT_FALSE(Run().IsTwisteActive);
    EXPECT_FALSE(GaugeShown());
    services->scenes.clear();
    engine.FindComponent<KRVRestartGameController>()->End->Click();
    engine.Frame();
    ASSERT_EQ(services->scenes.size(), 1u);
    EXPECT_EQ(std::any_cast<GameOverInfo>(services->scenes.back().second).Score, score);
  }
}

/// A second app of its own, with the same seed.
struct FreshWakeboard : WakeboardTest {
  // GoogleTest declares the body pure virtual, so an empty one is needed before a test can create
  // this fixture as an ordinary object.
  void TestBody() override {}
};

TEST_F(WakeboardTest, TheScriptedPlayerShowsTheRideAndOutscoresABoardLeftStill) {
  struct Built {
    double at;  // seconds of play when it was laid
    int boats;
  };
  std::map<int, Built> built;  // by the segment's place in the order laid
  float fastest = 0, slowestRiding = 100;
  int twistPaid = 0;
  WakeboardPlayer player;
  services->scenes.clear();
  // Seeded before the scene opens, so that the random draws of the course repeat from run to run.
  engine.GetRandom().Seed(5);
  Ride(GameType::CountDown, 90);
  int crashesSeen = 0;
  while (services->scenes.empty() && engine.Time() < 100) {
    const int score = Run().GetGameScore();
    const bool twisting = Run().IsTwisteActive;
    ApplyBoardMove(player.Play(engine), engine.Input());
    engine.Frame();
    // The score is read before the frame and again after the frame in which the gauge closes, so
    // the difference is what the twist paid. The boat stands meanwhile and earns no distance.
    if (twisting && !Run().IsTwisteActive) twistPaid = std::max(twistPaid, Run().GetGameScore() - score);
    WBPlayerController& rider = Rider();
    if (!rider.isPause) {
      fastest = std::max(fastest, rider.FollowSpeed());
      if (rider.isPlayerSeaweedHit) slowestRiding = std::min(slowestRiding, rider.FollowSpeed());
    }
    crashesSeen = rider.Crashes();
    for (TrackSegment* s : rider.boatController->runnerScript->Generator()->Segments()) {
      // Only the first sight of a segment records its time. The boat count is written again on
      // later frames, because the placers fill the segment only at activation.
      if (!built.count(s->Index())) built[s->Index()] = {Run().MiniGameHudController->GetElapsedTime(), 0};
      // What its placers drew is all made once it is activated.
      if (const auto* placer = s->GetObject().Get<WBObstacleController>(); placer && s->IsActivated())
        built[s->Index()].boats =
            placer->placed[WBObstacleController::kBoatA] + placer->placed[WBObstacleController::kBoatB];
    }
  }
  ASSERT_EQ(services->scenes.size(), 1u) << "the clock at zero ends the run once";
  const int played = std::any_cast<GameOverInfo>(services->scenes.back().second).Score;
  EXPECT_EQ(played, HudScore()) << "the run hands on the score shown";
  WBPlayerCollisionController& contacts = Contacts();
  EXPECT_GE(fastest, 45) << "forward tilt speeds the boat up";
  EXPECT_GE(contacts.Jumps(), 1);
  EXPECT_GE(contacts.Coins(), 1);
  EXPECT_GE(contacts.Items(), 1);
  EXPECT_FLOAT_EQ(slowestRiding, 5) << "rough water slowed it";
  EXPECT_GE(crashesSeen, 1);
  EXPECT_EQ(twistPaid, 30) << "it twisted free both ways";
  int boatsLate = 0;
  for (const auto& [index, b] : built) {
    if (b.at < WBPlayerController::kLevelSeconds) {
      EXPECT_EQ(b.boats, 0) << "segment " << index;
    }
    if (b.at > WBPlayerController::kLevelSeconds) boatsLate += b.boats;
  }
  EXPECT_GT(boatsLate, 0) << "boats come on the segments laid after 45 s";

  // Same seed and same 90 s countdown with a level board, held 1 s longer so that the run is sure
  // to end.
  FreshWakeboard still;
  still.engine.GetRandom().Seed(5);
  still.Ride(GameType::CountDown, 90);
  still.Hold({}, 91);
  ASSERT_EQ(still.services->scenes.size(), 1u);
  EXPECT_GT(played, std::any_cast<GameOverInfo>(still.services->scenes.back().second).Score);
}

TEST_F(WakeboardTest, OneSeedAndOneScriptGiveOneScore) {
  // Each run gets its own scripted player, since that class carries twist and reaction state
  // between frames, and its own engine, so nothing left from the first run can reach the second.
  auto score = [](WakeboardTest& t) {
    WakeboardPlayer player;
    t.engine.GetRandom().Seed(9);
    t.Ride(GameType::CountDown, 50);
    t.Play(&player, 51);
    return std::any_cast<GameOverInfo>(t.services->scenes.back().second).Score;
  };
  FreshWakeboard other;
  const int first = score(*this);
  EXPECT_GT(first, 0);
  EXPECT_EQ(score(other), first);
}

}  // namespace
}  // namespace corvane
