/*
 * Plays the real game frame by frame with simulated board moves and checks what the runner, track,
 * coins, HUD, tuning panel and game-over screen show for it. Begin opens a seeded endless run,
 * HoldUntil keeps one board move until something happens, and Run plays a whole count-down run
 * with a scripted player or a board held still. The tests then compare the components' state
 * before and after a stretch of frames. Several tables put values exactly on a threshold beside
 * values just past it, so a changed comparison shows up.
 */
#include "games/runners/funrunner/fun_runner.h"
#include "core/persistence_manager.h"
#include "core/preferences_store.h"
#include "games/runners/funrunner/fun_runner_screens.h"
#include "minigame/restart_menu.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>

namespace corvane::funrunner {
namespace {

// Repeats the half width from the world's code, where the constant is private to its file; the two
// must be changed together.
constexpr float kRoadHalf = 10;

struct FunRunnerTest : ::corvane::testing::GameFixture {
  // The 2 is the id under which RegisterFunRunnerGame enters the game.
  FunRunnerTest() : GameFixture(RegisterFunRunnerGame, 2) {}
  // These finders search anew on each call, because Begin and Run start the game again and a
  // reference from an earlier start may no longer be good. They dereference what they find, so a
  // scene must be running.
  RunnerPlayerController& Runner() { return *engine.FindComponent<RunnerPlayerController>(); }
  RunnerGameController& Game() { return *engine.FindComponent<RunnerGameController>(); }
  FunRunnerHudController& Hud() { return *engine.FindComponent<FunRunnerHudController>(); }
  CameraController& Camera() { return *engine.FindComponent<CameraController>(); }
  TrackGenerator& Track() { return *TrackGenerator::Find(engine.ActiveScene()); }
  int Coins() { return Game().collectablePlacementController->CollectedCoins(); }
  int HudScore() { return std::stoi(Hud().ScoreText->Value()); }
  /// Opens the scene for an endless run and waits out the start count-down.
  void Begin() {
    // The seed comes before Start, so the random draws of the opening are the same in each run.
    // The neutral move clears a tilt or twist that an earlier case left on the board.
    engine.GetRandom().Seed(7);
    ApplyBoardMove({}, engine.Input());
    Start(GameType::Endurance);
    engine.RunSeconds(1.05);
  }

  /// Frames with the board held at `move` until `until` holds or `seconds` pass; whether it held.
  bool HoldUntil(BoardMove move, double seconds, const std::function<bool()>& until) {
    // Counts 60 frames to a second, so 0.5 s is 30 frames. `until` is asked after a frame, not
    // before the first one, and a condition that returns false turns this into a plain hold for
    // the full time.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      ApplyBoardMove(move, engine.Input());
      engine.Frame();
      if (until()) return true;
    }
    return false;
  }

  /// How far the runner stands from the boardwalk's centre line (a plaza is wider than a straight).
  float OffCentre() {
    // Projecting gives the distance along the track, and the dot product with the right-hand
    // direction there keeps the sideways part, so the height of a jump does not count.
    const Vec3 p = Runner().Position();
    const TrackSample s = Track().SampleAt(Track().Project(p));
    return std::fabs(glm::dot(p - s.point, s.Right()));
  }

  /// A count-down run of `seconds` played by `player`, or with the board held at `still`.
  int Run(ScriptedPlayer* player, int seconds, BoardMove still = {}, const std::function<void()>& each = {}) {
    return CountDownScore(player, seconds, 3, 7, still, each);
  }
};

TEST_F(FunRunnerTest,
       TheScriptedPlayerJumpsCollectsOnBothHeadingsTurnsBothWaysAndRecoversFromAMissedJunction) {
  FunRunnerPlayer player;
  std::vector<RunType> headings;
  std::vector<double> turnedAt;
  int coinsForward = 0, coinsLeft = 0, lastCoins = 0;
  int hurdlesCleared = 0;
  int junctionCrashes = 0;
  double worstOffCentre = 0;
  bool cameraTurnedLeft = false, cameraTurnedBack = false;
  RunType heading = RunType::Forward;
  int jumps = 0;
  const int played = Run(&player, 60, {}, [&] {
    RunnerPlayerController& r = Runner();
    if (!r.IsActive()) return;
    // The heading is updated before the coins are counted, so a coin taken in the frame of a turn
    // goes to the new heading.
    if (r.CurrentRunType() != heading) {
      heading = r.CurrentRunType();
      headings.push_back(heading);
      turnedAt.push_back(engine.Time());
    }
    if (Coins() > lastCoins) (heading == RunType::Left ? coinsLeft : coinsForward) += Coins() - lastCoins;
    lastCoins = Coins();
    // Jumps count as cleared hurdles only while nothing has been crashed into, so a jump that
    // ended in a hurdle does not pass for a success later on.
    if (r.Jumps() > jumps && r.Crashes() == 0) ++hurdlesCleared;
    jumps = r.Jumps();
    if (!r.IsPlaying() && r.LastJunctionKind() != SegmentTypeEnum::Forward) junctionCrashes = r.Crashes();
    const SegmentType* piece = r.Segment() ? r.Segment()->GetObject().Get<SegmentType>() : nullptr;
    // Plazas are left out, since their floor is 15 wide to either side and the runner may rightly
    // be more than 10 off the line there.
    if (r.IsPlaying() && piece && !piece->IsJunction)
      worstOffCentre = std::max<double>(worstOffCentre, OffCentre());
    const float yaw = math::WrapDegrees(Camera().GetTransform().Euler().y);
    // Running left shows as a yaw of 270. The way back to forward lies around 0, where the angle
    // wraps, so the check below accepts values under 3 as well as over 357, and only after the
    // left turn was seen.
    if (Camera().GetRunningDirection() == RunType::Left && std::fabs(yaw - 270) < 3) cameraTurnedLeft = true;
    if (cameraTurnedLeft && Camera().GetRunningDirection() == RunType::Forward && (yaw < 3 || yaw > 357))
      cameraTurnedBack = true;
  });
  RunnerPlayerController& r = Runner();
  EXPECT_EQ(played, HudScore()) << "the run hands on the score shown";
  EXPECT_GE(hurdlesCleared, 2) << "hurdles jumped by a knock of the board";
  EXPECT_GE(coinsForward, 5);
  EXPECT_GE(coinsLeft, 5) << "coins after the left turn too";
  // An ASSERT, because the lines below index the first two headings and turn times.
  ASSERT_GE(headings.size(), 2u);
  EXPECT_EQ(headings[0], RunType::Left) << "the first junction turns left";
  EXPECT_EQ(headings[1], RunType::Forward) << "the second turns back to the right";
  EXPECT_GT(turnedAt[0], 2) << "after the count-down";
  EXPECT_TRUE(cameraTurnedLeft);
  EXPECT_TRUE(cameraTurnedBack);
  EXPECT_GE(junctionCrashes, 1) << "one junction run past on purpose";
  EXPECT_GE(r.Recoveries(), 1);
  EXPECT_GE(r.Turns(), 4) << "it turns on after the missed one";
  EXPECT_LE(worstOffCentre, kRoadHalf) << "always on the boardwalk";

  // The same 60 s without a player and with the board all but level. Its score is the bar that
  // real play must beat by more than 200.
  const int still = Run(nullptr, 60, {{0.001f, 0}, 0});
  EXPECT_GT(played, still + 200);
}

TEST_F(FunRunnerTest, ATurnNeedsMoreThanEightDegreesAndTheWindowTakesOneTurn) {
  struct Case {
    float twist;  // held on entering the first junction, degrees to the left
    RunType heading;
    bool crashes;  // into a wall of the plaza
  };
  const Case cases[] = {
      {8, RunType::Forward, true},    // exactly the threshold: no turn, straight into the far wall
      {8.5f, RunType::Left, false},   // the way out
      {-8, RunType::Forward, true},   // the other side, exactly
      {-8.5f, RunType::Right, true},  // the wrong way out is walled
  };
  // Each case starts a new run, so a turn or crash from one does not reach the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.twist);
    Begin();
    ASSERT_TRUE(HoldUntil({}, 20, [&] { return Runner().IsTurnWindowOpen(); }));
    // Nobody jumps on the way here, so earlier hurdles may already have been hit. The count is
    // taken now, and a later rise can only come from the plaza.
    const int crashes = Runner().Crashes();
    HoldUntil({{0, 0}, c.twist}, 0.3, [] { return false; });
    EXPECT_EQ(Runner().CurrentRunType(), c.heading);
    // The opposite twist checks that a turn already taken is not undone, and the 1.2 s give a
    // runner that missed the exit time to reach a wall.
    HoldUntil({{0, 0}, -c.twist}, 1.2, [] { return false; });
    EXPECT_EQ(Runner().Crashes() > crashes, c.crashes);
    if (c.heading == RunType::Left) {
      EXPECT_EQ(Runner().CurrentRunType(), RunType::Left) << "a twist back in the same window does not turn";
    }
    // Whatever happened, the runner ends up on the way out, running left.
    HoldUntil({}, 4, [&] { return Runner().IsPlaying() && !Runner().IsSafeTime(); });
    engine.RunSeconds(1);
    EXPECT_EQ(Runner().CurrentRunType(), RunType::Left);
    EXPECT_LE(OffCentre(), kRoadHalf);
  }
}

TEST_F(FunRunnerTest, ACrashIsTwistedFreeBothWaysOrEndsByItselfAfterThreeSeconds) {
  struct Case {
    const char* name;
    std::vector<float> twists;  // held 0.5 s each once armed, degrees to the left
    const char* shown;          // the prompt after the first twist
    bool byTwist;
  };
  const Case cases[] = {
      {"left then right", {12, -12}, "TWIST RIGHT", true},
      {"right then left", {-12, 12}, "TWIST LEFT", true},
      {"exactly eight each way counts nothing", {8, -8, 8, -8, 8}, "TWIST LEFT", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Begin();
    // With a level board and no jump the runner meets RunStart's hurdle, which spans the whole
    // road.
    ASSERT_TRUE(HoldUntil({}, 20, [&] { return Runner().Crashes() > 0; })) << "the first hurdle stops it";
    const double crashedAt = engine.Time();
    const double clock = Hud().GetElapsedTime();
    const float forward = Runner().ForwardMove();
    ASSERT_TRUE(HoldUntil({}, 1, [&] { return Runner().IsRecoveryArmed(); }));
    EXPECT_NEAR(engine.Time() - crashedAt, RunnerPlayerController::kArmSeconds, 0.05);
    EXPECT_FLOAT_EQ(Runner().ForwardMove(), forward) << "it stands";
    // -1 means still stopped. The first frame in which the runner plays again sets the time, and
    // the checks on resumed < 0 then skip the remaining twists.
    double resumed = -1;
    bool shown = false;
    for (float twist : c.twists)
      if (resumed < 0)
        HoldUntil({{0, 0}, twist}, 0.5, [&] {
          // Latched, because the prompt needs to appear in just one of the frames and may have
          // changed by the end.
          shown = shown || Hud().InformText->Value() == c.shown;
          if (Runner().IsPlaying()) resumed = engine.Time() - crashedAt;
          return resumed >= 0;
        });
    // The third case spends 5 × 0.5 = 2.5 s on twists that do not count, so the rest of the wait
    // for the automatic recovery happens here.
    if (resumed < 0 && HoldUntil({}, 3, [&] { return Runner().IsPlaying(); }))
      resumed = engine.Time() - crashedAt;
    ASSERT_GE(resumed, 0);
    EXPECT_TRUE(shown);
    if (c.byTwist) {
      EXPECT_LT(resumed, 2);
    } else {
      EXPECT_NEAR(resumed, RunnerPlayerController::kCrashRecoverSeconds, 0.05);
    }
    EXPECT_GT(Hud().GetElapsedTime(), clock + 0.5) << "the clock runs on";
    EXPECT_TRUE(Runner().IsSafeTime());
    EXPECT_FLOAT_EQ(Runner().XMove(), 0);
    engine.RunSeconds(1);
    EXPECT_GT(Runner().ForwardMove(), 20) << "it runs on past the hurdle";
    // Still one crash: the hurdle it stopped at has not caught it a second time.
    EXPECT_EQ(Runner().Crashes(), 1);
  }
}

TEST_F(FunRunnerTest, AKnockJumpsWhenItRisesOverSeveralFramesAndNeverInATurnWindow) {
  struct Case {
    const char* name;
    std::vector<float> lift;  // the push along the screen's normal, frame by frame
    bool jumps;
  };
  // The first push grows by 0.3 a frame and the second by 0.05, both over four frames, so what
  // separates them is the steepness of the rise and not its length.
  const Case cases[] = {
      {"a rise over four frames", {0.3f, 0.6f, 0.9f, 1.2f}, true},
      {"too gentle a rise", {0.05f, 0.1f, 0.15f, 0.2f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Begin();
    engine.RunSeconds(3.1);  // the speed has built up, and the first hurdle is still far enough
    ASSERT_TRUE(Runner().IsGrounded());
    const float speed = Runner().PlayerSpeedFactor();
    for (float lift : c.lift) {
      BoardMove move;
      move.lift = lift;
      ApplyBoardMove(move, engine.Input());
      engine.Frame();
    }
    // The board goes back to rest, and one more frame lets the last push take effect before the
    // jumps are counted.
    ApplyBoardMove({}, engine.Input());
    engine.Frame();
    EXPECT_EQ(Runner().Jumps(), c.jumps ? 1 : 0);
    if (!c.jumps) continue;
    EXPECT_NEAR(Runner().PlayerSpeedFactor(), speed / 1.5f, 0.5f) << "a jump slows the run";
    double peak = 0;
    HoldUntil({}, 3, [&] {
      // The limits below sit around the 2.64 that an impulse of 18 on a mass of 2.5 reaches under
      // a gravity of 9.81.
      peak = std::max<double>(peak, Runner().Position().y);
      return Runner().IsGrounded();
    });
    EXPECT_GT(peak, 2.2) << "high enough to clear a hurdle";
    EXPECT_LT(peak, 3.2) << "and to take the coins at 4 on its way";
    EXPECT_TRUE(Runner().IsGrounded());
    EXPECT_FLOAT_EQ(Runner().PlayerSpeedFactor(), Runner().PlayerSpeed) << "landing gives the speed back";
  }
  Begin();
  ASSERT_TRUE(HoldUntil({}, 20, [&] { return Runner().IsTurnWindowOpen(); }));
  const int jumps = Runner().Jumps();
  // The same rise that jumped in the first case above, so it is the open window that holds the
  // jump back.
  for (float lift : {0.3f, 0.6f, 0.9f, 1.2f}) {
    BoardMove move;
    move.lift = lift;
    ApplyBoardMove(move, engine.Input());
    engine.Frame();
  }
  EXPECT_EQ(Runner().Jumps(), jumps) << "no jump in a turn window";
}

TEST_F(FunRunnerTest, CoinLinesRunFromTheEntranceAlongThePieceOfAnyKindAndEachCoinPaysOnce) {
  Begin();
  // Run to the first junction's way out, so that straights both ways are built.
  FunRunnerPlayer player;
  player.missJunction = 0;
  // At most 12 s, or 720 frames; the ASSERT after the loop catches a run that did not get round
  // the corner in that time.
  for (int i = 0; i < 60 * 12 && Runner().CurrentRunType() != RunType::Left; ++i) {
    ApplyBoardMove(player.Play(engine), engine.Input());
    engine.Frame();
  }
  ASSERT_EQ(Runner().CurrentRunType(), RunType::Left);
  CollectablePlacementController& placement = *Game().collectablePlacementController;
  struct Case {
    const char* piece;
    SegmentTypeEnum kind;
  };
  // RunForwardA stands in twice with different kinds. The loop overwrites the mark on the built
  // piece, so kinds that no straight has by itself are tried as well.
  const Case cases[] = {
      {"RunLeftA", SegmentTypeEnum::Left},
      {"RunLeftToForward", SegmentTypeEnum::LeftForward},
      {"RunForwardA", SegmentTypeEnum::Right},
      {"RunForwardA", SegmentTypeEnum::Forward},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.piece);
    TrackSegment* segment = nullptr;
    // There is no break, so the last matching piece ahead of the runner is taken, one whose
    // stretch has not been run yet.
    for (TrackSegment* s : Track().Segments())
      if (s->GetObject().Name() == c.piece && s->StartDistance() > Runner().Player->Distance()) segment = s;
    ASSERT_NE(segment, nullptr);
    segment->GetObject().Get<SegmentType>()->segmentType = c.kind;
    const std::size_t before = engine.FindComponents<Collectable>().size();
    const int lines = placement.LinesLaid();
    placement.SpwanCollectable(segment);
    ASSERT_EQ(placement.LinesLaid(), lines + 1);
    std::vector<Collectable*> coins = engine.FindComponents<Collectable>();
    ASSERT_EQ(coins.size(), before + 10);
    float lateral = 0;
    // The new coins are expected at the end of the search result, from index `before` on. No frame
    // runs in between, so nothing else can add or remove one.
    for (std::size_t i = before; i < coins.size(); ++i) {
      const Vec3 at = coins[i]->GetTransform().Position();
      const double along = Track().Project(at) - segment->StartDistance();
      const TrackSample s = Track().SampleAt(Track().Project(at));
      const float side = glm::dot(at - s.point, s.Right());
      // Measured from the start of the segment: the tenth coin is at 90, well inside pieces of 120
      // and 130.
      EXPECT_NEAR(along, 10.0 * static_cast<double>(i - before), 0.01) << "from the entrance on, 10 apart";
      EXPECT_NEAR(at.y, 4, 1e-4f);
      if (i == before) lateral = side;
      EXPECT_NEAR(side, lateral, 1e-3f) << "one sideways offset for the line";
      EXPECT_GE(side, -5 - 1e-3f);
      EXPECT_LE(side, 4 + 1e-3f);
    }
  }
  // At most three lines in a row go to pieces of one name; another name starts the count again.
  auto piece = [&](const char* name) -> TrackSegment* {
    for (TrackSegment* s : Track().Segments())
      if (s->GetObject().Name() == name) return s;
    return nullptr;
  };
  ASSERT_NE(piece("RunLeftA"), nullptr);
  const int before = placement.LinesLaid();
  // The cases above ended on RunForwardA, so the count for RunLeftA starts afresh: three calls lay
  // a line and the fourth does not. One line on RunForwardA and one more on RunLeftA then make
  // five.
  for (int i = 0; i < 4; ++i) placement.SpwanCollectable(piece("RunLeftA"));
  EXPECT_EQ(placement.LinesLaid(), before + 3);
  placement.SpwanCollectable(piece("RunForwardA"));
  placement.SpwanCollectable(piece("RunLeftA"));
  EXPECT_EQ(placement.LinesLaid(), before + 5);

  // A junction gets none.
  for (TrackSegment* s : Track().Segments())
    if (s->GetObject().Get<SegmentType>()->IsJunction) {
      const int lines = placement.LinesLaid();
      placement.SpwanCollectable(s);
      EXPECT_EQ(placement.LinesLaid(), lines);
    }

  // A coin met again on its way off pays nothing more.
  Collectable* coin = nullptr;
  // Coins built into pieces have the kind CoinPack and are passed over, so this one comes from a
  // laid line.
  for (Collectable* c : engine.FindComponents<Collectable>())
    if (!c->IsHit() && c->collectable == CollectableType::Coin) coin = c;
  ASSERT_NE(coin, nullptr);
  // The coin may be destroyed during the loop below, so it is reached through a handle and the
  // loop ends when that turns up empty.
  Handle<Object> handle = coin->GetObject().GetHandle();
  int paid = 0;
  // Wraps the callback already set: the capture copies the old one first, so the coin still pays
  // in the game while the test counts how often.
  coin->Collected = [&paid, pay = coin->Collected] {
    ++paid;
    pay();
  };
  for (int i = 0; i < 90 && handle.Get(); ++i) {
    // Put it in the runner's way every few frames.
    if (i % 10 == 0) handle.Get()->GetTransform().SetPosition(Runner().Position() + Vec3{0, 3, 0});
    engine.Frame();
  }
  EXPECT_EQ(paid, 1);
}

TEST_F(FunRunnerTest, TheMenuFreezesScorePositionAndClockAndEndHandsOnTheScoreShown) {
  Begin();
  FunRunnerPlayer player;
  Play(&player, 12);
  DoubleTap();
  ASSERT_TRUE(Game().MenuShown());
  const int shown = HudScore();
  ASSERT_GT(shown, 0);
  const double clock = Hud().GetElapsedTime();
  const Vec3 where = Runner().Position();
  const std::string distance = Hud().DistanceText->Value();
  // Fifteen more seconds of the player's moves go in while the menu is up; position, clock, score
  // and distance must match exactly afterwards.
  Play(&player, 15);
  EXPECT_DOUBLE_EQ(Hud().GetElapsedTime(), clock);
  EXPECT_EQ(Runner().Position(), where);
  EXPECT_EQ(HudScore(), shown);
  EXPECT_EQ(Hud().DistanceText->Value(), distance);
  engine.FindComponent<KRVRestartGameController>()->End->Click();
  engine.Frame();
  ASSERT_EQ(services->scenes.size(), 1u);
  EXPECT_EQ(EndScore(), shown);
}

// The tuning panel that the scene carries: its values (stored, or its defaults) replace the runner's own at
// each start, a move of a slider takes at once and is stored, and Reset forgets only its own four keys.
TEST_F(FunRunnerTest, TheTuningPanelsValuesAreStoredAppliedAtEachStartAndForgottenOnReset) {
  engine.SetService<FilePort>(files);
  PreferencesStore& prefs = engine.PersistentScene().Create("Prefs").Add<PersistenceManager>().Store();
  // A key that is not the panel's own, there to show that Reset leaves it alone.
  prefs.SetInt("PlayerLevel", 4);
  auto panel = [&]() -> SliderScreenController& { return *engine.FindComponent<SliderScreenController>(); };
  auto expectRunner = [&](float speed, float lean, float twist, float turn) {
    EXPECT_FLOAT_EQ(Runner().PlayerSpeed, speed);
    EXPECT_FLOAT_EQ(Runner()._speed, lean);
    EXPECT_FLOAT_EQ(Runner()._kTwistFactor, twist);
    EXPECT_FLOAT_EQ(Runner()._kTurnFactor, turn);
  };

  Begin();
  expectRunner(40, 0.4f, 8, 8);
  // The labels are compared to the letter. They differ between a start and a slider's move: two
  // spaces before the colon here and one after Move, and "(Lean)" appears only at a start.
  EXPECT_EQ(panel().PlayerRunningSpeedText->Value(), "Player Running Speed  : 40");
  EXPECT_EQ(panel().PlayerLeftandRightMoverText->Value(), "Player Move Left and Right (Lean) : 0.4");
  EXPECT_EQ(panel().PlayerTurnText->Value(), "Twist Left and Right to Break Obstacle : 8");
  EXPECT_EQ(panel().PlayerJumpText->Value(), "Turn Player 90 Degree Left and Right :8");
  EXPECT_FALSE(prefs.HasKey(SliderScreenController::kSpeedKey)) << "starting stores nothing";
  EXPECT_FALSE(panel().SliderScreen->Visible());
  panel().ShowSliderButton->Click();
  EXPECT_TRUE(panel().SliderScreen->Visible());
  EXPECT_FALSE(panel().ShowSliderButton->Visible());

  engine.RunSeconds(3.5);  // past the speed's ramp
  // The runner must be at full speed by now, because the check that follows expects the current
  // speed to jump to 60 together with the setting.
  panel().PlayerRunningSpeed->Move(60);
  EXPECT_FLOAT_EQ(Runner().PlayerSpeed, 60);
  EXPECT_FLOAT_EQ(Runner().PlayerSpeedFactor(), 60) << "the speed of the moment too";
  EXPECT_EQ(panel().PlayerRunningSpeedText->Value(), "Player Running Speed : 60");
  panel().PlayerLeftandRightMover->Move(0.5f);
  EXPECT_EQ(panel().PlayerLeftandRightMoverText->Value(), "Player Move Left and Right : 0.5");
  // The names cross over: PlayerTurn sets _kTwistFactor, the twist that breaks free of an
  // obstacle, and PlayerJump sets _kTurnFactor, the twist that turns at a junction.
  panel().PlayerTurn->Move(10);
  panel().PlayerJump->Move(12);
  expectRunner(60, 0.5f, 10, 12);
  EXPECT_FLOAT_EQ(prefs.GetFloat(SliderScreenController::kSpeedKey), 60);
  panel().CloseButton->Click();
  EXPECT_FALSE(panel().SliderScreen->Visible());
  EXPECT_TRUE(panel().ShowSliderButton->Visible());

  Begin();
  expectRunner(60, 0.5f, 10, 12);
  EXPECT_EQ(panel().PlayerRunningSpeedText->Value(), "Player Running Speed  : 60");

  panel().ResetButton->Click();
  for (const char* key : {SliderScreenController::kSpeedKey, SliderScreenController::kLeanKey,
                          SliderScreenController::kTwistKey, SliderScreenController::kTurnKey})
    EXPECT_FALSE(prefs.HasKey(key)) << key;
  EXPECT_EQ(prefs.GetInt("PlayerLevel"), 4) << "the app's other settings stay";
  expectRunner(60, 0.5f, 10, 12);  // until the panel starts again
  // Reset cleared the stored values but not the runner's; only a new start brings the defaults
  // back.
  Begin();
  expectRunner(40, 0.4f, 8, 8);
}

TEST_F(FunRunnerTest, OneSeedAndOneScriptGiveOneScore) {
  // GoogleTest leaves TestBody pure virtual, so an empty one is needed to create a second fixture
  // by hand. It has an engine of its own, so the two runs share no game state.
  struct Fresh : FunRunnerTest {
    void TestBody() override {}
  };
  FunRunnerPlayer first, second;
  Fresh other;
  const int score = Run(&first, 40);
  EXPECT_GT(score, 0);
  EXPECT_EQ(other.Run(&second, 40), score);
}

TEST_F(FunRunnerTest, TheHudShowsTheDistanceInTensAndTheTurnSign) {
  struct Case {
    float distance;
    // Tens are rounded with halves going to the even number and padded to two digits: 25 is 2.5
    // tens and shows 02, while 35 is 3.5 and shows 04.
    const char* shown;
  } cases[] = {{0, "00"}, {94, "09"}, {95, "10"}, {25, "02"}, {35, "04"}, {1234, "123"}};
  for (const Case& c : cases)
    EXPECT_EQ(FunRunnerHudController::DistanceFormat(c.distance), c.shown) << c.distance;
  Begin();
  FunRunnerHudController& hud = Hud();
  hud.ShowIndication(SegmentTypeEnum::Left);
  EXPECT_EQ(hud.InformText->Value(), "TWIST LEFT IN");
  EXPECT_TRUE(hud.LeftSign->Visible() && !hud.RightSign->Visible() && hud.InfoTextBox->Visible());
  hud.DisableIndication();
  hud.ShowIndication(SegmentTypeEnum::Right);
  EXPECT_EQ(hud.InformText->Value(), "TWIST RIGHT IN");
  EXPECT_TRUE(hud.RightSign->Visible() && !hud.LeftSign->Visible());
  hud.DisableIndication();
  EXPECT_FALSE(hud.InfoTextBox->Visible() || hud.LeftSign->Visible() || hud.RightSign->Visible());
}

TEST_F(FunRunnerTest, ItsOwnGameOverScreenPostsOnlyRunsThatLastedAndScored) {
  struct Body {
    float time;
    int score;
    // The limits are 6 s, which itself still posts, and a score above 0; missing either one gives
    // no body at all.
    bool posts;
  } bodies[] = {{5.9f, 40, false}, {30, 0, false}, {6, 40, true}};
  services->run.CurrentGameType = GameType::CountDown;
  for (const Body& b : bodies) {
    GameOverInfo info;
    info.Time = b.time;
    info.Score = b.score;
    const auto body =
        FunRunnerGameOverScreenController::ExerciseBody(info, services->run, "tok", "2026-12-28");
    ASSERT_EQ(body.has_value(), b.posts) << b.time << " s, " << b.score;
    if (!body) continue;
    const auto json = nlohmann::json::parse(*body);
    EXPECT_EQ(json["application_id"], "2");
    EXPECT_EQ(json["score"], std::to_string(b.score));
    EXPECT_EQ(json["created_date"], "2026-12-28");
  }
  // 3725 s is 1 h 2 min 5 s, and a negative time shows as zero.
  EXPECT_EQ(FunRunnerGameOverScreenController::TimeText(3725), "02 : 05") << "the hour is dropped";
  EXPECT_EQ(FunRunnerGameOverScreenController::TimeText(-3), "00 : 00");

  struct Answer {
    bool online;
    int status;
    bool success;
    std::size_t queued, messages;
  } answers[] = {
      {false, 0, false, 1, 0}, {true, 200, true, 0, 0}, {true, 200, false, 1, 1}, {true, 500, false, 1, 1}};
  for (const Answer& a : answers) {
    SCOPED_TRACE(a.status);
    Start(GameType::CountDown, 30);
    // The queue may still hold runs from the rows before, so the growth is compared and not the
    // size.
    const std::size_t queued = queue->ExerciseDatas().size();
    services->messages.clear();
    services->online = a.online;
    auto& screen =
        engine.LoadSceneNow("ScreenTest").Create("GameOver").Add<FunRunnerGameOverScreenController>();
    GameOverInfo info;
    // 31 s and 120 points pass both limits above, so the outcome depends on the connection and the
    // answer alone.
    info.Time = 31;
    info.Score = 120;
    screen.Show(info);
    // Offline there is no request waiting, so there is nothing to answer.
    if (a.online) services->Answer(a.status, a.success, R"({"rank": "4"})");
    engine.RunSeconds(1.2);
    EXPECT_EQ(queue->ExerciseDatas().size() - queued, a.queued);
    EXPECT_EQ(services->messages.size(), a.messages);
    EXPECT_EQ(screen.ShownScore(), 120) << "counted up to the score";
    if (a.online && a.success) {
      // The rank arrives as the string "4" and must come out as a number.
      EXPECT_EQ(screen.Info().Rank, 4);
    }
  }

  // The restart menu hands on its button and closes.
  auto& menu = engine.ActiveScene().Create("Menu").Add<RunnerGameRestartMenuController>();
  std::vector<ButtonType> chosen;
  menu.ButtonSelected([&](ButtonType b) { chosen.push_back(b); });
  menu.RestartClicked();
  EXPECT_EQ(chosen, std::vector<ButtonType>{ButtonType::Restart});
  EXPECT_TRUE(menu.GetObject().IsDestroyed());
}

}  // namespace
}  // namespace corvane::funrunner
