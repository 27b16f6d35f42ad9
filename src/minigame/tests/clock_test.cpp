/*
 * Runs the HUD's clock in simulated time, first alone and then under a game mix that switches
 * scenes. The single-game tests build one HUD through MakeClock, start it and read its texts after
 * a chosen number of seconds. The mix tests register three small games whose scenes each build a
 * HUD and start its clock, so score and time must pass from one HUD to the next through the mix.
 * In both, ended counts how often the HUD reports the end of the run.
 */
#include "minigame/game_mix.h"
#include "minigame/hud.h"
#include "minigame/registry.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct ClockTest : ::testing::Test, testing::FrameworkFixture {
  MiniGameHudController* hud = nullptr;
  int ended = 0;

  // Mode and count-down time go into the shared run state before the HUD is initialised, so a test
  // must set them here and not after the call.
  TimerController& MakeClock(GameType mode, int countDown = 0) {
    services->run.CurrentGameType = mode;
    services->run.CurrentGameInfo->CountDownTime = countDown;
    Scene& scene = engine.LoadSceneNow("Game");
    hud = &scene.Create("Hud").Add<MiniGameHudController>();
    hud->Init({}, [this] { ++ended; });
    return hud->Clock();
  }
  void Seconds(double s) { engine.RunSeconds(s); }
  std::string Time() const { return hud->Clock().TimerText->Value(); }
};

TEST_F(ClockTest, CountDownWarnsAndEndsOnceAtZero) {
  TimerController& clock = MakeClock(GameType::CountDown, 180);
  services->run.IsGameCompletedCountDownOver = true;  // left over from an earlier run
  hud->StartTimmer();
  EXPECT_FALSE(services->run.IsGameCompletedCountDownOver);
  EXPECT_EQ(Time(), "03:00");
  Seconds(1.01);
  EXPECT_EQ(Time(), "02:59");
  std::vector<std::string> warnings;
  // With the 1.01 s above this runs a second past zero, which is what shows that the end is
  // reported once and that the elapsed time stays at 180.
  for (int s = 0; s < 180; ++s) {
    Seconds(1);
    // A warning can still be visible at the next sample, so a text is recorded only when it
    // differs from the last one.
    if (clock.WarningText->Alpha() > 0 && (warnings.empty() || warnings.back() != clock.WarningText->Value()))
      warnings.push_back(clock.WarningText->Value());
  }
  EXPECT_EQ(warnings,
            (std::vector<std::string>{"YOU HAVE ONLY 30 SECONDS LEFT.", "YOU HAVE ONLY 20 SECONDS LEFT.",
                                      "YOU HAVE ONLY 10 SECONDS LEFT.", "YOU HAVE ONLY 5 SECONDS LEFT."}));
  EXPECT_EQ(Time(), "00:00");
  EXPECT_EQ(ended, 1);
  EXPECT_FLOAT_EQ(clock.ElapsedTime(), 180);
  EXPECT_TRUE(services->run.IsGameCompletedCountDownOver);
}

TEST_F(ClockTest, StopKeepsTheTimeAndResumeCountsAFreshSecond) {
  TimerController& clock = MakeClock(GameType::CountDown, 45);
  hud->StartTimmer();
  // Three whole seconds count, 45 - 3 = 42, and the started half second is dropped: were it kept,
  // 0.9 s after the resume would already show 00:41.
  Seconds(3.5);
  EXPECT_EQ(Time(), "00:42");
  clock.StopTimer();
  Seconds(10);
  clock.ResumeTimer();
  Seconds(0.9);
  EXPECT_EQ(Time(), "00:42");
  Seconds(0.2);
  EXPECT_EQ(Time(), "00:41");
}

TEST_F(ClockTest, CountUpShowsHoursAndTheBestTimeHint) {
  services->run.BestTime = 100;
  TimerController& clock = MakeClock(GameType::Endurance);
  hud->StartTimmer();
  Seconds(85.01);
  EXPECT_TRUE(clock.BestTimeObject->Visible());
  Seconds(1);
  EXPECT_EQ(clock.BestTime->Value(), "00:14");
  Seconds(14);
  EXPECT_EQ(clock.BestTime->Value(), "+00:00");
  Seconds(1);
  EXPECT_EQ(clock.BestTime->Value(), "+00:01");
  // 85 + 1 + 14 + 1 = 101 seconds have been played by now, so this brings the clock to one hour.
  Seconds(3600 - 101);
  EXPECT_EQ(Time(), "01:00:00");
  EXPECT_EQ(FormatClock(90, true), "01    30");
}

TEST_F(ClockTest, BestScoreHintFromNinetyPercent) {
  services->run.BestScore = 200;
  TimerController& clock = MakeClock(GameType::Endurance);
  hud->StartTimmer();
  struct Case {
    int score;
    bool shown;
    const char* text;
  };
  // With a best of 200, a score of exactly 90 percent (180) shows nothing; 182 shows the 18 still
  // missing, and from 200 on the text is the lead with a plus sign.
  for (Case c :
       {Case{180, false, ""}, Case{182, true, "18"}, Case{200, true, "+0"}, Case{250, true, "+50"}}) {
    hud->ShowScore(c.score);
    Seconds(1);
    EXPECT_EQ(clock.BestScoreObject->Visible(), c.shown) << c.score;
    if (c.shown) {
      EXPECT_EQ(clock.BestScore->Value(), c.text);
    }
  }
}

// The hud pointer moves to the new HUD whenever a game's scene is built, so after a switch the
// tests read the current game's clock and score.
struct MixClockTest : ClockTest {
  GameMixController* mix = nullptr;
  std::vector<std::string> loaded;  // scenes that activated

  /// Each game's scene starts its HUD clock at once, as a game does after its lead-in.
  void StartMix(GameType mode, int total, int each, const char* games = "1|2|3|") {
    auto registry = std::make_shared<GameRegistry>();
    for (int id : {1, 2, 3}) {
      GameEntry game;
      game.id = id;
      game.scene = "Game" + std::to_string(id);
      game.build = [this](Scene& scene) {
        hud = &scene.Create("Hud").Add<MiniGameHudController>();
        hud->Init({}, [this] { ++ended; });
        hud->StartTimmer();
      };
      registry->Add(game);
    }
    registry->RegisterScenes(engine);
    engine.SetService<GameRegistry>(registry);
    // Subscribed before the first scene loads, so loaded counts the opening game too: its size is
    // one more than the number of switches.
    engine.SceneActivated().Subscribe([this](Scene& s) { loaded.push_back(s.Name()); });
    // The mix lives in the persistent scene because it has to outlast the game scenes it replaces.
    mix = &engine.PersistentScene().Create("GameMix").Add<GameMixController>();
    GameMixInfo info;
    info.SelectedGames = games;
    info.GameType = mode;
    info.Time = total;
    info.EachGameTime = each;
    info.EnduranceEachGameTime = each;
    mix->Init(info);
    engine.LoadSceneNow("Game" + std::to_string(GameId(services->run)));
  }
  /// Plays the current game until the mix switches away from it or the clock ends.
  void PlayGame() {
    const size_t scenes = loaded.size();
    // The limit of 400 seconds ends the loop if a switch never comes, so a broken mix fails the
    // checks instead of hanging the test.
    for (int s = 0; s < 400 && loaded.size() == scenes && !ended; ++s) Seconds(1);
  }
};

TEST_F(MixClockTest, CountDownMixPlaysEverySlotAndCarriesScoreAndClock) {
  StartMix(GameType::CountDown, 60, 20);
  EXPECT_EQ(mix->MixInfo().playedCount, 3);
  std::vector<std::string> shown;
  for (int s = 0; s < 25; ++s) {
    if (s == 10) hud->ShowScore(70);
    Seconds(1);
    if (mix->IndicatorShown()) shown.push_back(mix->IndicatorText()->Value());
  }
  EXPECT_EQ(shown,
            (std::vector<std::string>{"Mixing In 5 Seconds", "Mixing In 4 Seconds", "Mixing In 3 Seconds",
                                      "Mixing In 2 Seconds", "Mixing In 1 Seconds"}));
  ASSERT_EQ(loaded.size(), 2u);
  // The first slot took 20 of the 60 seconds, so the second game counts down from 40.
  EXPECT_EQ(services->run.CurrentGameInfo->CountDownTime, 40);
  EXPECT_EQ(hud->ScoreValue->Value(), "70");
  PlayGame();
  PlayGame();
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(loaded.size(), 3u);
  EXPECT_FLOAT_EQ(hud->Clock().ElapsedTime(), 60);
}

TEST_F(MixClockTest, NoIndicatorOrPreloadWhenTheSwitchWouldFallInTheLastSeconds) {
  // Two slots of 30 s and 8 s left over: the second game is the last.
  StartMix(GameType::CountDown, 68, 30);
  hud->ShowScore(120);
  PlayGame();
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(mix->MixInfo().Score, 120);
  // The next game's clock: the time played so far is the mix's, not the seconds left.
  EXPECT_FLOAT_EQ(hud->Clock().ElapsedTime(), 30);
  EXPECT_EQ(hud->ScoreValue->Value(), "120");
  // The remaining 68 - 30 = 38 seconds; a switch at 60 would leave a game of only 8, so no notice
  // may appear at any of these samples.
  for (int s = 0; s < 38; ++s) {
    Seconds(1);
    EXPECT_FALSE(mix->IndicatorShown()) << s;
    EXPECT_FALSE(services->run.IsGameMixStarted) << s;
  }
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(loaded.size(), 2u);
  EXPECT_FLOAT_EQ(hud->Clock().ElapsedTime(), 68);
}

TEST_F(MixClockTest, EnduranceMixSwitchesEveryShareAndWraps) {
  StartMix(GameType::Endurance, 0, 20, "1|2|");
  std::vector<int> played;
  for (int game = 0; game < 4; ++game) {
    played.push_back(GameId(services->run));
    PlayGame();
  }
  // Four switches plus the opening scene; with two games in the mix the third turn is the first
  // game again, and 4 * 20 s gives the 01:20 below.
  EXPECT_EQ(loaded.size(), 5u);
  EXPECT_NE(played[0], played[1]);
  EXPECT_EQ(played[0], played[2]);
  EXPECT_FLOAT_EQ(mix->ElapsedTime(), 80);
  EXPECT_EQ(hud->Clock().TimerText->Value(), "01:20");
}

}  // namespace
}  // namespace corvane
