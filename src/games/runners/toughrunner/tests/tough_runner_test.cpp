#include "games/runners/toughrunner/tough_runner.h"
#include "minigame/restart_menu.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace corvane {
namespace {

struct ToughRunnerTest : testing::GameFixture {
  ToughRunnerTest() : GameFixture(RegisterToughRunnerGame, 38) {}
  ToughPlayerController& Runner() { return *engine.FindComponent<ToughPlayerController>(); }
  ToughColliderController& Body() { return *Runner().colliderController; }
  MiniGameController& Run() { return *engine.FindComponent<MiniGameController>(); }
  int HudScore() { return std::stoi(Run().MiniGameHudController->ScoreValue->Value()); }
  int EndScore() { return std::any_cast<GameOverInfo>(services->scenes.back().second).Score; }

  /// Frames with the board held as `move` says for each frame, counted from the call.
  void Drive(int frames, const std::function<BoardMove(int)>& move) {
    for (int i = 0; i < frames; ++i) {
      ApplyBoardMove(move(i), engine.Input());
      engine.Frame();
    }
  }
  /// Squats back to back, `every` seconds apart, for `seconds`.
  void Squats(double every, double seconds) {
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
    for (int i = 0; i < 60 * 30 && !Runner().isGameStart; ++i) engine.Frame();
    ASSERT_TRUE(Runner().isGameStart);
  }
};

TEST(ToughSquatRule, ASquatIsALengthBetweenTheBoundsWithXBelowFourTenths) {
  struct Case {
    Vec3 acc;
    bool squat;
  };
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
    const double opened = engine.Time();
    engine.RunSeconds(5.6);
    EXPECT_TRUE(Runner().InWarmUp());
    EXPECT_TRUE(Runner().isHalfSquat) << "the warm-up opens with full squats";
    EXPECT_EQ(Run().MiniGameHudController->GetElapsedTime(), 0) << "no clock during the warm-up";
    bool pulsesShown = false;
    double started = -1;
    for (int i = 0; i < 60 * 20 && started < 0; ++i) {
      BoardMove m;
      if (c.squatEvery > 0)
        m.weight = SquatWeight(static_cast<float>(i % static_cast<int>(c.squatEvery * 60)) / 60);
      ApplyBoardMove(m, engine.Input());
      engine.Frame();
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
  engine.RunSeconds(0.1);
  EXPECT_EQ(HudScore(), 15) << "the first step that moves scores at once";
  Hold({{0.06f, 0}, 0}, 60);
  EXPECT_LE(Runner().currentXPos, 10.0f);
  EXPECT_GT(Runner().currentXPos, 9.0f) << "0.06 g already asks for the whole width";
  Hold({{-0.5f, 0}, 0}, 30);
  EXPECT_FLOAT_EQ(Runner().currentXPos, -10.0f);
  const float travelled = glm::distance(Runner().startPos, Runner().GetTransform().Position());
  EXPECT_GE(Runner().prevDistance, travelled);
  EXPECT_LT(Runner().prevDistance, travelled + 10.01f);
}

TEST_F(ToughRunnerTest, ThePlayerClearsEveryStationByItsMotionAndOutscoresABoardLeftStill) {
  ToughRunnerPlayer player;
  engine.GetRandom().Seed(3);
  ApplyBoardMove({}, engine.Input());
  Start(GameType::CountDown, 240);
  Play(&player, 18);
  EXPECT_EQ(Runner().WarmUpSquats(), 3);
  EXPECT_EQ(Runner().WarmUpPulses(), 3);
  ASSERT_TRUE(Runner().isGameStart);
  Play(&player, 235);
  const ToughColliderController::Tally played = Body().Counts();
  EXPECT_GE(played.wadesDone, 1);
  EXPECT_GE(played.swimsDone, 1);
  EXPECT_GE(played.crawlsDone, 1);
  EXPECT_GE(played.climbsDone, 1);
  EXPECT_GE(played.sandBagsDone, 1);
  EXPECT_GE(played.bridgesDone, 1);
  EXPECT_GE(played.getUpsBySquat, 1) << "a fall, and up again by three squats";
  EXPECT_EQ(played.getUpsByBypass, 0);
  EXPECT_GE(played.coins, 3);
  const double playedDistance = Runner().TrackDistance();
  Play(&player, 10);
  ASSERT_EQ(services->scenes.size(), 1u) << "the clock at zero ends the run once";
  const int playedScore = EndScore();
  EXPECT_EQ(playedScore, HudScore());

  services->scenes.clear();
  engine.GetRandom().Seed(3);
  ApplyBoardMove({}, engine.Input());
  Start(GameType::CountDown, 240);
  Hold({{0.001f, 0}, 0}, 260);
  ASSERT_EQ(services->scenes.size(), 1u);
  const ToughColliderController::Tally still = Body().Counts();
  EXPECT_GE(still.wades + still.swims + still.crawls + still.climbs + still.sandBags + still.bridges, 4)
      << "a still board passes the stations by their bypasses";
  EXPECT_EQ(still.getUpsBySquat, 0);
  EXPECT_EQ(still.getUpsByBypass, still.falls) << "every fall ends";
  EXPECT_LT(Runner().TrackDistance(), playedDistance) << "more slowly";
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
  Play(&player, 1.5);
  DoubleTap();
  ASSERT_TRUE(Runner().isPauseGame);
  const int shown = HudScore();
  const double where = Runner().TrackDistance();
  const float clock = Run().MiniGameHudController->GetElapsedTime();
  const Vec3 body = Runner().ChildObj.Get()->GetTransform().Position();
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

/// A second app of its own, with the same seed.
struct FreshTough : ToughRunnerTest {
  void TestBody() override {}
};

TEST_F(ToughRunnerTest, OneSeedAndOneScriptGiveOneScore) {
  const auto score = [](ToughRunnerTest& t) {
    ToughRunnerPlayer player;
    t.engine.GetRandom().Seed(5);
    ApplyBoardMove({}, t.engine.Input());
    t.Start(GameType::CountDown, 90);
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
