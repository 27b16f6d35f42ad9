/*
 * Plays the plank test as a user does, by clicking its panels and tilting the board, and checks
 * what the panels, the ring and the stored record then show. A test opens the scene, presses Play,
 * holds a tilt for some seconds and reads the result. Play is followed by a lead-in of one second,
 * so the times are written as 1 + the seconds of the run. Progress passes from one opening to the
 * next through the fixture's files, while the calendar clock is moved on by hand.
 */
#include "workouts/planktest/plank_test_game.h"
#include "core/game_state.h"
#include "core/persistence_manager.h"
#include "core/save_system.h"
#include "engine/ports/motion.h"
#include "minigame/hud.h"
#include "minigame/restart_menu.h"
#include "minigame/tests/fixture.h"
#include "minigame/timer.h"

#include <gtest/gtest.h>

namespace corvane::planktest {
namespace {

/// The test's scene on the framework, with a calendar clock that the test moves on by days.
struct PlankTestGameTest : ::testing::Test, testing::FrameworkFixture {
  std::shared_ptr<FakeWallClock> clock = std::make_shared<FakeWallClock>();

  PlankTestGameTest() {
    engine.SetService<FilePort>(files);
    engine.SetService<WallClockPort>(clock);
    // The test begins at nine in the morning of 2 March 2026, so adding 24 hours lands inside the
    // next day and not on its edge.
    clock->SetNow(SecondsOf(CivilFromDays(DaysFromCivil(2026, 3, 2))) + 9 * 3600);
    Object& state = engine.PersistentScene().Create("State");
    state.Add<PersistenceManager>();
    state.Add<GameState>().SignUpInfo.UniqueID = "u7";
    RegisterPlankTestScene(engine);
  }

  // Can be called again within a test to come back to the scene. The list of requested scenes is
  // emptied first, so that a test sees the requests made since this opening.
  void Open() {
    services->scenes.clear();
    engine.LoadSceneNow("PlankTestScene");
    engine.Frame();
  }
  // The controllers are looked up at each call and not kept, because Open loads the scene anew.
  // Open must have run before the first use.
  PlankTestNewGameController& Game() { return *engine.FindComponent<PlankTestNewGameController>(); }
  PlankTestNewPopUpsController& Pop() { return *engine.FindComponent<PlankTestNewPopUpsController>(); }
  PlankTestNewPlayerController& Dot() { return *engine.FindComponent<PlankTestNewPlayerController>(); }
  // Sets the tilt again before every frame and rounds the time to whole frames: 0.2 s is 12
  // frames.
  void Hold(Vec2 tilt, double seconds) {
    int frames = static_cast<int>(std::lround(seconds * 60));
    for (int i = 0; i < frames; ++i) {
      ApplyBoardMove({tilt, 0}, engine.Input());
      engine.Frame();
    }
  }
  void NextDay() { clock->Advance(24 * 3600); }
  std::string Clock() { return Game().miniGameController->MiniGameHudController->Clock().TimerText->Value(); }
};

TEST_F(PlankTestGameTest, HoldingTheDotCompletesDayOneThenTheNextDayAsksForForty) {
  Open();
  ASSERT_TRUE(Pop().TodaysPop->Visible());
  EXPECT_EQ(Pop().TimeText->Value(), "00:30");
  EXPECT_EQ(Pop().TimeLabel->Value(), "sec");
  EXPECT_EQ(Pop().DaysDone->Value(), "Day 1 of 30");
  EXPECT_EQ(Clock(), "00:30");  // the run's clock agrees with the panel before it starts
  Pop().Play->Click();
  // The goal for a 30 s target is 27 s inside, so 26.9 s after the lead-in is just short of it and
  // the next 0.2 s crosses it. The day counts as completed at that moment, while the clock still
  // has about three seconds to go.
  Hold({0, 0}, 1.0 + 26.9);
  EXPECT_FALSE(Game().Ring().IsTimeAchieved());
  Hold({0, 0}, 0.2);
  EXPECT_TRUE(Game().Ring().IsTimeAchieved());
  EXPECT_EQ(Game().miniGameController->GetGameScore(), 900);
  EXPECT_TRUE(Game().Record().IsTodaysChallengeCompleted());
  Hold({0, 0}, 3.5);
  EXPECT_EQ(Game().LastResult(), 100);
  EXPECT_TRUE(Pop().SuccessPop->Visible());
  EXPECT_TRUE(services->scenes.empty());  // the clock's end leaves the result standing
  Pop().SuccessHome->Click();
  ASSERT_EQ(services->scenes.size(), 1u);
  EXPECT_EQ(services->scenes.back().first, "MenuScene");
  EXPECT_TRUE(services->sent.empty());

  // Back the same day: the day is held, and a repeat asks for the same time.
  Open();
  EXPECT_EQ(Pop().DaysDone->Value(), "Day 1 of 30 · done today");
  EXPECT_EQ(Pop().TimeText->Value(), "00:30");

  NextDay();
  Open();
  EXPECT_EQ(Pop().TimeText->Value(), "00:40");
  EXPECT_EQ(Pop().DaysDone->Value(), "Day 2 of 30");
  EXPECT_EQ(Clock(), "00:40");
}

TEST_F(PlankTestGameTest, TheBoardIsLevelledAsTheRunBeginsNotWhenPlayIsPressed) {
  // On a desktop the pointer that pressed Play leans the board; the run must not begin leaning.
  struct CountingBoard : MotionPort {
    int levels = 0;
    void SetGyroEnabled(bool) override {}
    void Sample(InputState&) override {}
    void Level() override { ++levels; }
  };
  auto board = std::make_shared<CountingBoard>();
  engine.SetService<MotionPort>(board);
  Open();
  Pop().Play->Click();
  // Half a second is still within the lead-in; the further 0.6 s make 1.1 s and take it into the
  // run, where the board is levelled once.
  Hold({0, 0}, 0.5);
  EXPECT_EQ(board->levels, 0);
  Hold({0, 0}, 0.6);
  EXPECT_EQ(board->levels, 1);
}

TEST_F(PlankTestGameTest, TiltingOutFailsAndRetryRunsAgain) {
  Open();
  Pop().Play->Click();
  Hold({0, 0}, 1.5);
  EXPECT_TRUE(Dot().IsInside());
  Hold({0.2f, 0.2f}, 6);  // about 0.2 g reaches the corner
  EXPECT_FALSE(Dot().IsInside());
  // With 1.5 + 6 + 24 = 31.5 s played, the lead-in and the 30 s clock are both over, so the result
  // is up.
  Hold({0, 0}, 24);
  EXPECT_TRUE(Pop().RetryPop->Visible());
  EXPECT_EQ(Pop().RetryText->Value(), "Challenge Failed");
  EXPECT_LT(Game().LastResult(), 90);
  EXPECT_FALSE(Game().Record().IsTodaysChallengeCompleted());
  // A failed try still leaves its share on the first day, although the day is not completed.
  EXPECT_GT(Game().Record().PercentageCompleted()[0], 0);
  Pop().Retry->Click();
  Hold({0, 0}, 1.2);
  EXPECT_TRUE(Game().Ring().IsRunning());
  EXPECT_TRUE(Dot().IsInside());
}

TEST_F(PlankTestGameTest, ABoardTiltedFromTheStartCountsOutside) {
  Open();
  Pop().Play->Click();
  Hold({0.3f, 0}, 0.9);  // the dot runs out during the lead-in second, before steering starts
  Hold({0.3f, 0}, 1.0);
  // The dot left before the timers began, so they must take its position at their start; waiting
  // for the next crossing would count this run as inside.
  EXPECT_TRUE(Game().CountDown().IsOutside());
  EXPECT_TRUE(Game().Ring().IsOutside());
}

TEST_F(PlankTestGameTest, CalendarShowsBothMarksAndDayThirtyOffersANewChallenge) {
  Open();
  Pop().Play->Click();
  Hold({0, 0}, 1 + 30 + 0.5);
  Pop().SuccessHome->Click();
  NextDay();
  Open();
  Pop().Play->Click();
  EXPECT_EQ(Game().Record().FetchTodaysTime(), 40);
  Hold({0, 0}, 1 + 10);
  // The 1 + 10 + 30.5 s outlast the lead-in and the 40 s target. About ten seconds inside are
  // roughly a quarter of that target, hence the bounds of 0.2 and 0.5 on the ring below.
  Hold({0.3f, 0.3f}, 30.5);
  ASSERT_TRUE(Pop().RetryPop->Visible());
  Pop().RetryHome->Click();
  Open();
  Pop().Calendar->Click();
  ASSERT_TRUE(Pop().CalendarPop->Visible());
  EXPECT_EQ(Pop().MonthText->Value(), "March");
  // March 2026 begins on a Sunday: the 2nd is cell 1.
  WidgetSet& done = Pop().DayList->Row(1);
  WidgetSet& tried = Pop().DayList->Row(2);
  EXPECT_FLOAT_EQ(done.Find<Image>("innerFill")->FillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(done.Find<Image>("outerFill")->FillAmount(), 1.0f);
  EXPECT_TRUE(tried.Find<Image>("attempted")->Visible());
  EXPECT_FLOAT_EQ(tried.Find<Image>("innerFill")->FillAmount(), 0.0f);
  EXPECT_GT(tried.Find<Image>("outerFill")->FillAmount(), 0.2f);  // its best share
  EXPECT_LT(tried.Find<Image>("outerFill")->FillAmount(), 0.5f);
  EXPECT_TRUE(tried.Find<Image>("today")->Visible());
  Pop().Back->Click();
  EXPECT_TRUE(Pop().TodaysPop->Visible());

  // The clock stands on 3 March, so this leads to 1 April, 30 days after the start. The test's
  // days have the spans 0 to 29, so it has run out.
  clock->Advance(29 * 24 * 3600.0);  // day 30 after the start
  Open();
  ASSERT_TRUE(Pop().ExpiredPop->Visible());
  Pop().ExpiredCalendar->Click();
  Pop().Back->Click();
  EXPECT_TRUE(Pop().ExpiredPop->Visible());  // back to where the calendar was opened from
  Pop().NewChallengeButton->Click();
  EXPECT_TRUE(Pop().TodaysPop->Visible());
  EXPECT_EQ(Pop().TimeText->Value(), "00:30");
  EXPECT_EQ(Game().Record().FetchTimeSpan(), 0);
}

TEST_F(PlankTestGameTest, GoingOutAfterTheTargetKeepsTheInnerRingFull) {
  Open();
  Pop().Play->Click();
  Hold({0, 0}, 1 + 28);
  ASSERT_TRUE(Game().Ring().IsTimeAchieved());
  Hold({0.3f, 0.3f}, 1.0);
  Hold({-0.3f, -0.3f}, 0.5);
  // Up to here 30.8 s have been played, just under the 31 s at which the clock ends, so the ring
  // is read while the run is still going.
  Hold({0, 0}, 0.3);
  EXPECT_FLOAT_EQ(Game().Ring().FailFill(), 1.0f);
  EXPECT_EQ(Game().Ring().PercentageText(), "100%");
}

TEST_F(PlankTestGameTest, DoubleTapKeepsTheBestShareAndEndLeavesForTheMenuPostingNothing) {
  Open();
  Pop().Play->Click();
  Hold({0, 0}, 1 + 10);
  for (int tap = 0; tap < 2; ++tap) {
    // A tap is one frame with an ended touch and one frame without touches, which keeps the two
    // taps apart.
    engine.Input().touches = {Touch{1, TouchPhase::Ended}};
    engine.Frame();
    engine.Input().touches.clear();
    engine.Frame();
  }
  engine.RunSeconds(0.4);
  auto* menu = engine.FindComponent<KRVRestartGameController>();
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(Game().Ring().IsRunning());
  EXPECT_NEAR(Game().Record().PercentageCompleted()[0], 37, 1);  // 10 s of 27
  menu->EndGameClicked();
  ASSERT_FALSE(services->scenes.empty());
  EXPECT_EQ(services->scenes.back().first, "MenuScene");
  EXPECT_TRUE(services->sent.empty());
}

}  // namespace
}  // namespace corvane::planktest
