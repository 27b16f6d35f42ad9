/*
 * Plays the station-course runner with simulated tilts and squats and checks its warm-up,
 * steering, stations, falls, menu and camera. StartRun sits out the warm-up, JumpTo puts the
 * runner just before a trigger with a given tag, and UntilStation waits for the body to report a
 * station; then board moves are fed in frame by frame. What happened is read from the runner, from
 * the body's tally and from the HUD texts. Longer tests let a ToughRunnerPlayer do the steering
 * and compare it with a board left still. The helpers depend on that order, since JumpTo needs a
 * running track to search.
 */
#include "games/runners/toughrunner/tough_runner.h"
#include "minigame/restart_menu.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

namespace corvane {
namespace {

struct ToughRunnerTest : testing::GameFixture {
  ToughRunnerTest() : GameFixture(RegisterToughRunnerGame, 38) {}
  ToughPlayerController& Runner() { return *engine.FindComponent<ToughPlayerController>(); }
  // Reached through the runner instead of a scene search, so runner and body belong to the same
  // run.
  ToughColliderController& Body() { return *Runner().colliderController; }
  MiniGameController& Run() { return *engine.FindComponent<MiniGameController>(); }
  int HudScore() { return std::stoi(Run().MiniGameHudController->ScoreValue->Value()); }
  /// Puts the running runner two units before the nearest trigger tagged `tag` ahead, laying the
  /// track on as far as needed.
  void JumpTo(const char* tag, float before = 2) {
    TrackFollower& follower = *Runner()._laneRunner;
    for (int tries = 0; tries < 40; ++tries) {
      Object* found = nullptr;
      // The nearest trigger by distance along the track wins. With the runner at 100 and a lead of
      // 2, a trigger at 101 is skipped and one at 130 puts the runner at 128, so a jump does not
      // go backwards.
      double best = 1e9;
      for (Object* o : engine.ActiveScene().FindAllWithTag(tag)) {
        const double at = follower.Generator()->Project(o->GetTransform().Position());
        if (o->ActiveInHierarchy() && at > follower.Distance() + before && at < best) {
          best = at;
          found = o;
        }
      }
      if (found) {
        follower.SetDistance(best - before);
        // Into its lane: the course runs straight along +z from x = 0.
        if (std::string_view(tag) == tough_tags::kObstacle)
          Runner().currentXPos = found->GetTransform().Position().x;
        return;
      }
      // Nothing ahead yet: move 60 units on and give the generator 0.2 s to lay more track. 40
      // tries search up to 2400 units.
      follower.SetDistance(follower.Distance() + 60);
      engine.RunSeconds(0.2);
    }
    // FAIL returns from this helper alone, so the test goes on; the callers' own checks of the
    // station or the fall follow.
    FAIL() << "no " << tag << " ahead";
  }
  /// Frames until the body is in a station, at most `seconds`.
  void UntilStation(double seconds = 5) {
    // Running out of time is silent here, so callers check the station themselves afterwards.
    for (int i = 0; i < seconds * 60 && Body().station.empty(); ++i) engine.Frame();
  }
  /// Frames with the board held as `move` says for each frame, counted from the call.
  void Drive(int frames, const std::function<BoardMove(int)>& move) {
    for (int i = 0; i < frames; ++i) {
      // Input goes in before the frame that reads it; the frame number lets a move change over
      // time.
      ApplyBoardMove(move(i), engine.Input());
      engine.Frame();
    }
  }
  /// Squats back to back, `every` seconds apart, for `seconds`.
  void Squats(double every, double seconds) {
    // The period in whole frames: 1.2 s make 72, and i % 72 restarts the squat each time. It must
    // come out above 0, as it is a divisor.
    const int period = static_cast<int>(std::lround(every * 60));
    Drive(static_cast<int>(std::lround(seconds * 60)), [&](int i) {
      BoardMove m;
      m.weight = SquatWeight(static_cast<float>(i % period) / 60);
      return m;
    });
  }
  /// Opens the game and skips the warm-up by leaving the board still until the run starts.
  void StartRun(GameType mode = GameType::Endurance, int seconds = 0) {
    engine.GetRandom().Seed(11);
    ApplyBoardMove({}, engine.Input());
    Start(mode, seconds);
    // A still board ends the warm-up by itself within 17.5 s, so 30 s is a limit for failure and
    // not a wait.
    for (int i = 0; i < 60 * 30 && !Runner().isGameStart; ++i) engine.Frame();
    ASSERT_TRUE(Runner().isGameStart);
  }
};

TEST(ToughSquatRule, ASquatIsALengthBetweenTheBoundsWithXBelowFourTenths) {
  struct Case {
    Vec3 acc;
    bool squat;
  };
  // The notes beside the cases give squared lengths, which must lie strictly between 0.5 and 0.8.
  // In the case with x at 0.41 the square is 0.1681 + 0.49 = 0.658, inside the band, so x alone
  // turns it down.
  const Case cases[] = {
      {{0, 0, -1}, false},         // at rest
      {{0, 0, -0.8f}, true},       // 0.64
      {{0, 0, -0.7071f}, false},   // 0.5 is not above the bound
      {{0, 0, -0.89443f}, false},  // 0.8 is not below it
      {{0.39f, 0, -0.7f}, true},   // x below 0.4
      {{0.41f, 0, -0.7f}, false},  // x at or above 0.4
      {{-0.6f, 0, -0.5f}, true},   // the test is signed: a strong left tilt still counts
      {{0, 0, -1.2f}, false},      // heavier than at rest
  };
  for (const Case& c : cases) EXPECT_EQ(IsToughSquat(c.acc), c.squat) << c.acc.x << " " << c.acc.z;
  // One squat of the simulated board passes through the band, going down and coming up.
  int inBand = 0;
  // Samples one squat of 1.2 s at the game's 60 frames a second. The band has to be wide enough in
  // time for several frames to fall into it, or a real squat could slip between two samples.
  for (int frame = 0; frame <= 72; ++frame)
    inBand += IsToughSquat({0, 0, -SquatWeight(static_cast<float>(frame) / 60)});
  EXPECT_GE(inBand, 4);
}

TEST_F(ToughRunnerTest, TheWarmUpCountsThreeSquatsThenThreePulsesOrEndsAfterTenIdleSeconds) {
  struct Case {
    const char* name;
    double squatEvery;  // 0: the board stays still
    double startBy;     // the run has started by then, seconds from the scene's start
    double notBefore;
    int squats, pulses;
  };
  const Case cases[] = {
      {"squats and pulses", 1.6, 18, 8, 3, 3},
      {"nothing", 0, 17.5, 16, 0, 0},  // 5.5 s to the squats, then 10 s idle, then 1 s of "LETS GO"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ApplyBoardMove({}, engine.Input());
    Start(GameType::Endurance);
    // Start times are measured from here, since the engine's clock keeps running from one case to
    // the next.
    const double opened = engine.Time();
    // 5.6 s is just past the 5.5 s at which the squats open, so the mode can be checked before any
    // squat is made.
    engine.RunSeconds(5.6);
    EXPECT_TRUE(Runner().InWarmUp());
    EXPECT_TRUE(Runner().isHalfSquat) << "the warm-up opens with full squats";
    EXPECT_EQ(Run().MiniGameHudController->GetElapsedTime(), 0) << "no clock during the warm-up";
    DoubleTap();
    EXPECT_FALSE(Runner().isPauseGame) << "a double tap in the warm-up opens nothing";
    EXPECT_EQ(engine.FindComponent<KRVRestartGameController>(), nullptr);
    bool pulsesShown = false;
    double started = -1;
    for (int i = 0; i < 60 * 20 && started < 0; ++i) {
      BoardMove m;
      // The test for 0 also protects the remainder below: an interval of 0 would divide by zero.
      // 1.6 s make a cycle of 96 frames.
      if (c.squatEvery > 0)
        m.weight = SquatWeight(static_cast<float>(i % static_cast<int>(c.squatEvery * 60)) / 60);
      ApplyBoardMove(m, engine.Input());
      engine.Frame();
      // Remembers that the text was shown at some time, because it is gone again when the run
      // starts. The idle case must end without having shown it.
      pulsesShown = pulsesShown || Runner().countDownText->Value() == "Do 3 Squat Pulses";
      if (Runner().isGameStart) started = engine.Time() - opened;
    }
    ASSERT_GT(started, 0);
    EXPECT_LE(started, c.startBy);
    EXPECT_GE(started, c.notBefore);
    EXPECT_EQ(Runner().WarmUpSquats(), c.squats);
    EXPECT_EQ(Runner().WarmUpPulses(), c.pulses);
    EXPECT_EQ(pulsesShown, c.pulses > 0);
    EXPECT_TRUE(Run().IsActive);
  }
}

TEST_F(ToughRunnerTest, SteeringSaturatesAtTenAndTheDistanceScoresFifteenEveryTenUnits) {
  StartRun();
  // The score starts at 0 and the first mark lies at the start, so the first movement already pays
  // 15.
  engine.RunSeconds(0.1);
  EXPECT_EQ(HudScore(), 15) << "the first step that moves scores at once";
  // At 0.06 g the position closes in on 10 without having to reach it, hence two bounds. The hard
  // tilt below must land exactly on the limit of -10.
  Hold({{0.06f, 0}, 0}, 60);
  EXPECT_LE(Runner().currentXPos, 10.0f);
  EXPECT_GT(Runner().currentXPos, 9.0f) << "0.06 g already asks for the whole width";
  Hold({{-0.5f, 0}, 0}, 30);
  EXPECT_FLOAT_EQ(Runner().currentXPos, -10.0f);
  // prevDistance is the next mark that scores, so it stays ahead of the distance covered by 10
  // units at most: at 47 units it lies between 47 and 57. The extra 0.01 is for rounding.
  const float travelled = glm::distance(Runner().startPos, Runner().GetTransform().Position());
  EXPECT_GE(Runner().prevDistance, travelled);
  EXPECT_LT(Runner().prevDistance, travelled + 10.01f);
}

TEST_F(ToughRunnerTest, ThePlayerClearsEveryStationByItsMotionAndOutscoresABoardLeftStill) {
  ToughRunnerPlayer player;
  engine.GetRandom().Seed(3);
  ApplyBoardMove({}, engine.Input());
  Start(GameType::CountDown, 240);
  // 18 s cover the warm-up with its three squats and three pulses, which the scripted player does
  // itself.
  Play(&player, 18);
  EXPECT_EQ(Runner().WarmUpSquats(), 3);
  EXPECT_EQ(Runner().WarmUpPulses(), 3);
  ASSERT_TRUE(Runner().isGameStart);
  // Stops short of the 240 s clock, so that the tally is read while the run is still live; the 10
  // s played further down bring the end.
  Play(&player, 235);
  // Held as a copy, because the second Start below replaces the scene it came from.
  const ToughColliderController::Tally played = Body().Counts();
  EXPECT_GE(played.wadesDone, 1);
  EXPECT_GE(played.swimsDone, 1);
  EXPECT_GE(played.crawlsDone, 1);
  EXPECT_GE(played.climbsDone, 1);
  EXPECT_GE(played.sandBagsDone, 1);
  EXPECT_GE(played.bridgesDone, 1);
  EXPECT_GE(played.getUpsBySquat, 1) << "a fall, and up again by three squats";
  EXPECT_EQ(played.getUpsByBypass, 0);
  EXPECT_EQ(Runner().Bypasses(), 0) << "every station cleared by its motion, none by waiting";
  EXPECT_GE(played.coins, 3);
  const double playedDistance = Runner().TrackDistance();
  std::printf("played: %d falls, %d coins, %.0f units\n", played.falls, played.coins, playedDistance);
  Play(&player, 10);
  ASSERT_EQ(services->scenes.size(), 1u) << "the clock at zero ends the run once";
  const int playedScore = EndScore();
  EXPECT_EQ(playedScore, HudScore());

  services->scenes.clear();
  // The same seed as the played run, so both meet the same course draws and differ by what the
  // board does.
  engine.GetRandom().Seed(3);
  ApplyBoardMove({}, engine.Input());
  Start(GameType::CountDown, 240);
  // 260 s cover the idle warm-up of up to 17.5 s and the 240 s clock.
  Hold({{0.001f, 0}, 0}, 260);
  ASSERT_EQ(services->scenes.size(), 1u);
  const ToughColliderController::Tally still = Body().Counts();
  EXPECT_GE(still.wadesDone, 1);
  EXPECT_GE(still.swimsDone, 1);
  EXPECT_GE(still.crawlsDone, 1);
  EXPECT_GE(still.climbsDone, 1);
  EXPECT_GE(still.sandBagsDone, 1);
  EXPECT_GE(still.bridgesDone, 1);
  EXPECT_GT(Runner().Bypasses(), 6) << "a still board passes the stations by their bypasses";
  EXPECT_EQ(still.getUpsBySquat, 0);
  // Each fall of the still board must end by its timer: more falls than get-ups would mean a
  // runner left lying.
  EXPECT_EQ(still.getUpsByBypass, still.falls) << "every fall ends";
  EXPECT_LT(Runner().TrackDistance(), playedDistance) << "more slowly";
  std::printf("still: %d falls, %d coins, %.0f units, %d bypasses\n", still.falls, still.coins,
              Runner().TrackDistance(), Runner().Bypasses());
  EXPECT_LT(EndScore(), playedScore);
}

TEST_F(ToughRunnerTest, ThePlayerSeenInEachStationMovesAndNeverSticks) {
  // A still board must never stand for good: its longest stop is a bypass of some seconds.
  StartRun();
  double lastMove = engine.Time(), longest = 0, was = Runner().TrackDistance();
  for (int i = 0; i < 60 * 150; ++i) {
    ApplyBoardMove({{0.001f, 0}, 0}, engine.Input());
    engine.Frame();
    const double now = Runner().TrackDistance();
    // A step under 0.0001 counts as standing, so rounding in the distance does not pass for
    // movement. The length of a stop is taken when the runner moves again.
    if (now > was + 1e-4) {
      longest = std::max(longest, engine.Time() - lastMove);
      lastMove = engine.Time();
    }
    was = now;
  }
  EXPECT_LT(longest, 17.5) << "the longest stop, a climb with no twists, is 10 s and six bypass steps";
  EXPECT_GT(Runner().TrackDistance(), 250);
}

TEST_F(ToughRunnerTest, TheMenuFreezesTheRunCancelsEveryStationTimerAndEndPostsTheScoreShown) {
  ToughRunnerPlayer player;
  engine.GetRandom().Seed(3);
  ApplyBoardMove({}, engine.Input());
  Start(GameType::Endurance);
  // Into the first station, then the menu while its bypass and the get-up could still run.
  for (int i = 0; i < 60 * 60 && Body().station.empty(); ++i) Play(&player, 1.0 / 60);
  ASSERT_FALSE(Body().station.empty());
  // Some time inside the station lets its timers start, so the menu has something to cancel.
  Play(&player, 1.5);
  DoubleTap();
  ASSERT_TRUE(Runner().isPauseGame);
  const int shown = HudScore();
  const double where = Runner().TrackDistance();
  const float clock = Run().MiniGameHudController->GetElapsedTime();
  const Vec3 body = Runner().ChildObj.Get()->GetTransform().Position();
  // Tilts and then squats, 15 s each, try to steer and to finish the station behind the menu.
  // Together they also outlast the 10 s bypass and the 8 s get-up.
  Hold({{0.3f, 0.08f}, 0}, 15);
  Squats(1.2, 15);
  EXPECT_EQ(HudScore(), shown);
  EXPECT_DOUBLE_EQ(Runner().TrackDistance(), where);
  EXPECT_FLOAT_EQ(Run().MiniGameHudController->GetElapsedTime(), clock);
  EXPECT_EQ(Runner().ChildObj.Get()->GetTransform().Position(), body);
  engine.FindComponent<KRVRestartGameController>()->End->Click();
  engine.Frame();
  ASSERT_FALSE(services->scenes.empty());
  EXPECT_EQ(EndScore(), shown);
}

TEST_F(ToughRunnerTest, APushPullStrokeAddsFourUpToTheCapAndDecaysFromItsSixtiethStep) {
  StartRun();
  JumpTo(tough_tags::kWadeStart);
  UntilStation();
  ASSERT_EQ(Body().station, "wade");
  // Two seconds let the runner come to a stand, so the speed seen after the stroke comes from the
  // stroke alone.
  Hold({}, 2);  // in the mud, standing
  EXPECT_EQ(Runner().FollowSpeed(), 0);
  // One stroke: a degree forward past the base, then a degree back.
  Hold({{0, 0.02f}, 0}, 0.2);
  EXPECT_EQ(Runner().FollowSpeed(), 0) << "one side is not a stroke";
  // The backward half completes the stroke: 0 + 4 is held to the cap of 3.5.
  Hold({{0, -0.02f}, 0}, 0.1);
  EXPECT_FLOAT_EQ(Runner().FollowSpeed(), 3.5f) << "4 more, capped at 3.5";
  EXPECT_FLOAT_EQ(Runner().playerAnim->GetFloat("Speed"), 1.3f);
  // The stroke registers near the start of the 0.1 s hold, so that is where its time is counted
  // from.
  const double stroke = engine.Time() - 0.1;
  double decayFrom = -1, stopped = -1;
  for (int i = 0; i < 120; ++i) {
    // The board stays tilted back, which makes no new stroke, and the speed is left to decay.
    ApplyBoardMove({{0, -0.02f}, 0}, engine.Input());
    engine.Frame();
    if (decayFrom < 0 && Runner().FollowSpeed() < 3.5f) decayFrom = engine.Time() - stroke;
    if (stopped < 0 && Runner().FollowSpeed() == 0) stopped = engine.Time() - stroke;
  }
  // The steps are 0.02 s apart, so the 60th comes 59 intervals after the first, at 1.18 s.
  EXPECT_NEAR(decayFrom, 59 * 0.02, 0.12) << "from the 60th step";
  // 3.5 / 0.25 is 14 steps down to zero, and from the first to the last of them are 13 intervals,
  // 0.26 s.
  EXPECT_NEAR(stopped - decayFrom, 13 * 0.02, 0.05) << "0.25 a step, 14 steps";
}

TEST_F(ToughRunnerTest, AFallEndsAfterEightSecondsOrThreeRecoverySquats) {
  struct Case {
    const char* name;
    bool squat;
    int points;      // for the get-up
    double upAfter;  // running again this long after the fall
  };
  // Without squats the 8 s timer and the rise after it give about 9.1 s. Three squats of 1.2 s
  // take 3.6 s, and the third can count before it is complete.
  const Case cases[] = {{"no squat", false, 20, 9.1}, {"three squats", true, 60, 3.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartRun();
    JumpTo(tough_tags::kObstacle, 1.5f);
    for (int i = 0; i < 120 && !Body().isHitRock; ++i) engine.Frame();
    ASSERT_TRUE(Body().isHitRock);
    const int score = HudScore();
    const double fell = engine.Time();
    EXPECT_EQ(Runner().messageText->Value(), "SQUAT PULSE TO RECOVER");
    double up = -1;
    for (int i = 0; i < 60 * 12 && up < 0; ++i) {
      BoardMove m;
      if (c.squat) m.weight = SquatWeight(static_cast<float>(i % 72) / 60);
      ApplyBoardMove(m, engine.Input());
      engine.Frame();
      // Being up is judged by speed, so the time includes the rise and not just the moment the
      // fall is cancelled.
      if (Runner().FollowSpeed() > 0) up = engine.Time() - fell;
    }
    EXPECT_NEAR(up, c.upAfter, 0.5);
    // Once the get-up's points are taken off, what remains must be a whole number of 15s, the
    // distance score. With 20 for the get-up, a gain of 50 leaves 30 and passes; 47 leaves 27,
    // which rounds down to 15, and 35 is not 47.
    EXPECT_EQ(HudScore() - score, c.points + (HudScore() - score - c.points) / 15 * 15)
        << "the get-up's points, beside the distance";
    EXPECT_EQ(Body().Counts().getUpsBySquat, c.squat ? 1 : 0);
  }
}

TEST_F(ToughRunnerTest, FiveSandBagSquatsPayFifteenEachAndThrowTheBag) {
  StartRun();
  JumpTo(tough_tags::kSandBag);
  UntilStation();
  ASSERT_EQ(Body().station, "sandbag");
  EXPECT_EQ(Runner().messageText->Value(), "SQUATS COUNT 0 / 5");
  EXPECT_TRUE(Body().sandBag.Get()->ActiveSelf());
  const int score = HudScore();
  bool thirdShown = false;
  for (int i = 0; i < 60 * 10 && Runner().isFullSquat; ++i) {
    BoardMove m;
    // One squat every 96 frames, 1.6 s, makes five in 8 s, inside the loop's limit of 10 s.
    m.weight = SquatWeight(static_cast<float>(i % 96) / 60);
    ApplyBoardMove(m, engine.Input());
    engine.Frame();
    // The text is compared whole, so the four spaces before the count matter; the opening message
    // has one.
    thirdShown = thirdShown || Runner().messageText->Value() == "SQUATS COUNT    3 / 5";
  }
  EXPECT_FALSE(Runner().isFullSquat);
  EXPECT_TRUE(thirdShown);
  EXPECT_EQ(Runner().totalSquatCount, 5);
  // 5 x 15 and nothing else: the runner stands while squatting, so no distance points mix in.
  EXPECT_EQ(HudScore() - score, 75);
  EXPECT_EQ(Runner().squatCountText->Value(), "5");
  // The bag is put away and the speed comes back some time after the last squat, hence the wait
  // before these checks.
  engine.RunSeconds(1);
  EXPECT_FALSE(Body().sandBag.Get()->ActiveSelf());
  EXPECT_EQ(Body().Counts().sandBagsDone, 1);
  EXPECT_FLOAT_EQ(Runner().FollowSpeed(), 4);
}

TEST_F(ToughRunnerTest, AClimbRisesFourTenthsATwistOrByItselfOnceASecondAfterTenSeconds) {
  struct Case {
    const char* name;
    bool twist;
    double doneBy, notBefore;
  };
  // Without twists the climb waits 10 s and then rises in six steps a second apart, about 16 s,
  // which lies between 15 and 17.5.
  const Case cases[] = {{"arm twists", true, 4, 0.5}, {"no twists", false, 17.5, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartRun();
    JumpTo(tough_tags::kWallMarker);
    UntilStation(10);
    ASSERT_EQ(Body().station, "wall");
    EXPECT_EQ(Runner().FollowSpeed(), 0);
    const double began = engine.Time();
    const int score = HudScore();
    double done = -1;
    for (int i = 0; i < 60 * 20 && done < 0; ++i) {
      // The tilt changes sides every 12 frames, 0.2 s: -0.35 for frames 0 to 11, 0.35 for 12 to
      // 23, and so on.
      ApplyBoardMove({{c.twist ? ((i / 12) % 2 ? 0.35f : -0.35f) : 0, 0}, 0}, engine.Input());
      engine.Frame();
      if (Body().Counts().climbsDone > 0) done = engine.Time() - began;
    }
    EXPECT_GT(done, c.notBefore);
    EXPECT_LT(done, c.doneBy);
    EXPECT_GE(HudScore() - score, 50);
    ASSERT_NE(Body().wallObj.Get(), nullptr);
    EXPECT_FALSE(Body().wallObj.Get()->ActiveSelf()) << "the wall is passed";
  }
}

TEST_F(ToughRunnerTest, ABridgeTakesPulsesUpToTwoAndItsEndRestoresTheRun) {
  StartRun();
  JumpTo(tough_tags::kBridgeStart);
  UntilStation();
  ASSERT_EQ(Body().station, "bridge");
  EXPECT_FLOAT_EQ(Runner()._playerWalkMaxSpeed, 2);
  EXPECT_FLOAT_EQ(Runner()._playerSpeedFactor, 1);
  float fastest = 0;
  const int score = HudScore();
  for (int i = 0; i < 60 * 30 && Body().Counts().bridgesDone == 0; ++i) {
    BoardMove m;
    m.weight = SquatWeight(static_cast<float>(i % 75) / 60);
    ApplyBoardMove(m, engine.Input());
    engine.Frame();
    // The first frames are left out, as the speed may still be that of the approach. The tally is
    // checked again after the frame because the one that ends the bridge already restores a speed
    // of 4, above the 2 being measured.
    if (i > 6 && Body().Counts().bridgesDone == 0) fastest = std::max(fastest, Runner().FollowSpeed());
  }
  EXPECT_FLOAT_EQ(fastest, 2);
  ASSERT_EQ(Body().Counts().bridgesDone, 1);
  EXPECT_FLOAT_EQ(Runner()._playerWalkMaxSpeed, 3.5f);
  EXPECT_FLOAT_EQ(Runner()._playerSpeedFactor, 2);
  EXPECT_FLOAT_EQ(Runner().FollowSpeed(), 4);
  EXPECT_GE(HudScore() - score, 50);
  // 12 s outlast a 10 s bypass, so one left pending would show as a change of speed.
  Hold({}, 12);
  EXPECT_FLOAT_EQ(Runner().FollowSpeed(), 4) << "no bypass fires after the bridge";
}

TEST_F(ToughRunnerTest, TheMenuInAStationCancelsItsBypassAndTheGetUp) {
  struct Case {
    const char* tag;
    std::function<bool(ToughRunnerTest&)> stillIn;  // the station's mode, as the menu left it
  };
  const Case cases[] = {
      {tough_tags::kWadeStart, [](ToughRunnerTest& t) { return t.Runner().isPushPullMove; }},
      {tough_tags::kSandBag, [](ToughRunnerTest& t) { return t.Runner().isFullSquat; }},
      {tough_tags::kBeforeWall, [](ToughRunnerTest& t) { return t.Runner().isMoveUpward; }},
      {tough_tags::kBridgeStart, [](ToughRunnerTest& t) { return t.Runner().isSquatPulse; }},
      {tough_tags::kObstacle, [](ToughRunnerTest& t) { return t.Body().isHitRock; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    StartRun();
    JumpTo(c.tag, 1.5f);
    // Waits up to 3 s for the mode itself rather than for a station name, because a fall is not a
    // station.
    for (int i = 0; i < 180 && !c.stillIn(*this); ++i) engine.Frame();
    // Records the failure and moves on, so that one station missed does not hide the results of
    // the others.
    if (!c.stillIn(*this)) {
      ADD_FAILURE() << "not in the station";
      continue;
    }
    engine.RunSeconds(1);
    DoubleTap();
    ASSERT_TRUE(Runner().isPauseGame);
    const int score = HudScore();
    const double where = Runner().TrackDistance();
    // Longer than the 10 s bypass and the 8 s get-up, so either of them would have ended the mode
    // if the menu had left it running.
    engine.RunSeconds(15);
    EXPECT_TRUE(c.stillIn(*this)) << "no bypass ended the station behind the menu";
    EXPECT_EQ(HudScore(), score);
    EXPECT_DOUBLE_EQ(Runner().TrackDistance(), where);
    EXPECT_EQ(Runner().FollowSpeed(), 0);
  }
}

TEST_F(ToughRunnerTest, SegmentsPlaceRocksBushesSnakesAndOneSideOfCoins) {
  StartRun();
  // Early segments place their rocks 0.1 s apart; after the first 10 s of the run, 0.5 s apart.
  for (bool later : {false, true}) {
    SCOPED_TRACE(later);
    // Sets by hand the flag that selects the slower placing, instead of running for 10 s first.
    Runner().isPatchCreate = later;
    Object* piece = engine.Instantiate(ToughGameController::ASSET_FOLDER_PATH, "ToughOpen");
    ASSERT_NE(piece, nullptr);
    // Counts by name through the whole tree, the piece itself included, since what is placed may
    // hang at any depth.
    const auto count = [&](const char* name) {
      int n = 0;
      const std::function<void(const Object&)> walk = [&](const Object& o) {
        n += o.Name() == name;
        for (const Object* child : o.GetTransform().Children()) walk(*child);
      };
      walk(*piece);
      return n;
    };
    engine.Frame();
    // Looks just before the first rock is due: 0.45 s against 0.5, or 0.05 s against 0.1. The
    // second wait ends after the fourth: 2.65 s against 2.0, or 0.55 s against 0.4.
    engine.RunSeconds(later ? 0.45 : 0.05);
    EXPECT_EQ(count("Rock"), 0);
    EXPECT_EQ(count("Snake"), later ? 0 : 2) << "snakes at once, or after 2 s";
    engine.RunSeconds(later ? 2.2 : 0.5);
    EXPECT_EQ(count("Rock"), 4);
    EXPECT_EQ(count("Snake"), 2);
    // Nine coins, all on one side.
    engine.RunSeconds(5);
    std::set<float> sides;
    int coins = 0;
    for (auto* coin : piece->GetAllInChildren<TughRunnerFloatController>()) {
      ++coins;
      // The x of each coin's parent within the piece tells the side; a set of size 1 means that
      // all nine share it.
      sides.insert(coin->GetObject().Parent()->GetTransform().LocalPosition().x);
    }
    EXPECT_EQ(coins, 9);
    EXPECT_EQ(sides.size(), 1u);
    // Taken away before the next pass, so the two pieces do not stand in the scene together.
    piece->Destroy();
  }
}

TEST_F(ToughRunnerTest, TheCameraTrailsTheRunnerAndFreezesBehindTheMenu) {
  ToughRunnerPlayer player;
  engine.GetRandom().Seed(3);
  ApplyBoardMove({}, engine.Input());
  Start(GameType::Endurance);
  Play(&player, 18);
  const Camera* camera = engine.FindComponent<Camera>();
  for (int second = 0; second < 60; ++second) {
    Play(&player, 1);
    const Vec3 body = Runner().ChildObj.Get()->GetTransform().Position();
    // In the camera's own space z points ahead, y up and x across, so the limits below hold
    // whichever way the camera is turned. The point followed is one unit above the body's origin.
    const Vec3 seen = camera->GetTransform().InverseTransformPoint(body + Vec3{0, 1, 0});
    EXPECT_GT(seen.z, 4) << "ahead of the camera, at " << second << " s";
    EXPECT_LT(seen.y, 0.5f) << "and not above it";
    EXPECT_LT(std::fabs(seen.x), 3) << "and in the middle of the view";
  }
  DoubleTap();
  // Read after the menu has opened, so the tap's own frames are not mistaken for movement.
  const Vec3 frozen = camera->GetTransform().Position();
  Hold({{0.3f, 0}, 0}, 5);
  EXPECT_EQ(camera->GetTransform().Position(), frozen);
}

/// A second app of its own, with the same seed.
struct FreshTough : ToughRunnerTest {
  void TestBody() override {}
};

TEST_F(ToughRunnerTest, OneSeedAndOneScriptGiveOneScore) {
  // Returns -1 when the run has not ended, so that two unfinished runs cannot pass as equal: the
  // check for a score above 0 fails first.
  const auto score = [](ToughRunnerTest& t) {
    ToughRunnerPlayer player;
    t.engine.GetRandom().Seed(5);
    ApplyBoardMove({}, t.engine.Input());
    t.Start(GameType::CountDown, 90);
    // 110 s leave room for a warm-up of up to 18 s before the 90 s clock.
    t.Play(&player, 110);
    return t.services->scenes.empty() ? -1 : t.EndScore();
  };
  FreshTough other;
  const int first = score(*this);
  EXPECT_GT(first, 0);
  EXPECT_EQ(score(other), first);
}

}  // namespace
}  // namespace corvane
