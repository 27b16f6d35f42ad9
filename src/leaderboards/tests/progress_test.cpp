#include "leaderboards/filter_screen.h"
#include "leaderboards/game_board.h"
#include "leaderboards/global_board.h"
#include "leaderboards/personal_log.h"
#include "leaderboards/progress_screen.h"
#include "leaderboards/tests/leaderboard_fixture.h"
#include "minigame/offline_queue.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>

namespace corvane::testing {
namespace {

// The fixture's clock stands on Monday 5 January 2026, 09:00 UTC, in UTC.
constexpr const char* kToday = "2026-01-05";

struct ProgressTest : LeaderboardFixture {
  /// Two runs today after an earlier day of 120 s this week, and the day's record the app keeps.
  void TwoRunsAfterAnEarlierDay(int previousBest) {
    Run("2026-01-04 10:00:00", 120, 40);
    Run(std::string(kToday) + " 08:00:00", 100, 50);
    Run(std::string(kToday) + " 08:30:00", 80.5, 30);
    ProgressData p;
    p.TodayDate = std::string(kToday) + " 00:00:00";
    p.TodayTime = 180;
    p.WorkOutCount = 2;
    p.TodayScore = 80;
    p.PreviousBestTime = previousBest;
    SaveSystem::SaveProgressData(p);
  }
  std::string TextOf(ProgressController& s, const std::string& name) { return Widget<Text>(s, name).Value(); }
};

TEST_F(ProgressTest, FiguresBarsWeekAndDialFollowTheStoredRuns) {
  Post("/users/me", {{"gender", "female"}, {"birthday", "1989-06-01"}});
  TwoRunsAfterAnEarlierDay(0);
  auto& screen = Open<ProgressController>(GameScreen::Progress);

  // Today's 180.5 s fill the three-minute bar; the week holds Sunday's run too.
  EXPECT_FLOAT_EQ(Widget<Slider>(screen, "SliderDay").Max(), 3);
  EXPECT_FLOAT_EQ(Widget<Slider>(screen, "SliderDay").Value(), 3);
  EXPECT_FLOAT_EQ(Widget<Slider>(screen, "SliderWeek").Max(), 21);
  EXPECT_NEAR(Widget<Slider>(screen, "SliderWeek").Value(), 300.0f / 60, 0.02);
  EXPECT_FLOAT_EQ(Widget<Slider>(screen, "SliderMonth").Max(), 93);  // January has 31 days
  EXPECT_EQ(TextOf(screen, "WeekDate"), "Jan 4 - Jan 10");
  EXPECT_EQ(TextOf(screen, "Month"), "January");
  EXPECT_EQ(TextOf(screen, "WorkOutCount"), "2");
  EXPECT_EQ(TextOf(screen, "TodayScore"), "80");
  EXPECT_EQ(TextOf(screen, "TotalScore"), "120");
  EXPECT_EQ(TextOf(screen, "CurrentStreak"), "2 Days");
  // The own row is a leaderboard row: position, name, gender and age, total time and score, the plain
  // workout count and the streak as the service gives it.
  WidgetSet& own = Widget<List>(screen, "UserInfo").Row(0);
  EXPECT_EQ(own.Find<Text>("positionText")->Value(), "1.");
  EXPECT_EQ(own.Find<Text>("nameText")->Value(), "Ada Lee");  // initials "AL", as on every other board
  EXPECT_EQ(own.Find<Text>("ageText")->Value(), "Female  36 yrs");
  EXPECT_EQ(own.Find<Text>("timeText")->Value(), "5m 00s");
  EXPECT_EQ(own.Find<Text>("scoreText")->Value(), "120");
  EXPECT_EQ(own.Find<Text>("badgeText")->Value(), "3");
  EXPECT_EQ(own.Find<Text>("streakText")->Value(), "2");
  EXPECT_EQ(PersistenceManager::GetSharedInstance().GetStreakCount(), 2);

  // The week chart: today is the busiest day and drawn in the accent.
  EXPECT_FLOAT_EQ(Widget<Image>(screen, "Monday").FillAmount(), 1);
  EXPECT_EQ(Widget<Image>(screen, "Monday").Icon(), "FillSprite");
  EXPECT_NEAR(Widget<Image>(screen, "Sunday").FillAmount(), 120.0 / 180, 0.01);
  EXPECT_EQ(Widget<Image>(screen, "Sunday").Icon(), "");
  EXPECT_EQ(TextOf(screen, "GraphText0"), "01");
  EXPECT_EQ(TextOf(screen, "GraphText1"), "02");
  EXPECT_EQ(TextOf(screen, "GraphText2"), "03");
  EXPECT_TRUE(Widget<corvane::Widget>(screen, "GraphAxis").Visible());

  // The best earlier day (120 s) came from the service and was kept; today beats it, so the dial fills
  // over about a second and bursts once.
  EXPECT_EQ(Progress().PreviousBestTime, 120);
  EXPECT_EQ(TextOf(screen, "PreviousBestTime"), "2m 0s ");
  ASSERT_TRUE(screen.DialRunning());
  const float early = Widget<Image>(screen, "DailProgress").FillAmount();
  EXPECT_LT(early, 0.5f);
  Frames(90);
  EXPECT_FALSE(screen.DialRunning());
  EXPECT_FLOAT_EQ(Widget<Image>(screen, "DailProgress").FillAmount(), 1);
  EXPECT_EQ(Widget<corvane::Widget>(screen, "Blast").AnimationState(), "Play");

  // The calendar ticks both days, joined by a band.
  auto& days = screen.Calendar().Days();
  const int start = screen.Calendar().DayStartIndex();
  EXPECT_EQ(start, 4);  // 1 January 2026 is a Thursday
  EXPECT_TRUE(days.Row(start + 3).Find<corvane::Widget>("tick")->Visible());
  EXPECT_TRUE(days.Row(start + 3).Find<corvane::Widget>("greenBridge")->Visible());
  EXPECT_TRUE(days.Row(start + 4).Find<corvane::Widget>("tick")->Visible());
  EXPECT_FALSE(days.Row(start + 4).Find<corvane::Widget>("greenBridge")->Visible());
  EXPECT_FALSE(days.Row(start + 5).Find<corvane::Widget>("tick")->Visible());
}

TEST_F(ProgressTest, TheWeekAxisMarksAThirdTwoThirdsAndAllOfTheBusiestDay) {
  Run(std::string(kToday) + " 08:00:00", 630, 10);  // 10.5 minutes
  auto& screen = Open<ProgressController>(GameScreen::Progress);
  EXPECT_EQ(TextOf(screen, "GraphText0"), "04");
  EXPECT_EQ(TextOf(screen, "GraphText1"), "07");
  EXPECT_EQ(TextOf(screen, "GraphText2"), "10");  // halves to the even minute
}

TEST_F(ProgressTest, ANewDayResetsTheDialCounts) {
  TwoRunsAfterAnEarlierDay(120);
  clock->Advance(86400);
  auto& screen = Open<ProgressController>(GameScreen::Progress);
  EXPECT_EQ(TextOf(screen, "WorkOutCount"), "0");
  EXPECT_EQ(TextOf(screen, "TodayScore"), "0");
  EXPECT_EQ(TextOf(screen, "TodayTime"), "0m 0s ");
  EXPECT_FALSE(screen.DialRunning());
  EXPECT_FLOAT_EQ(Widget<Slider>(screen, "SliderDay").Value(), 0);
}

TEST_F(ProgressTest, WorkoutListExpandsAndDeletesForGood) {
  TwoRunsAfterAnEarlierDay(120);
  Run(std::string(kToday) + " 08:40:00", 30, 5);
  auto& screen = Open<ProgressController>(GameScreen::Progress);
  List& rows = Widget<List>(screen, "PersonalLogScroll");
  ASSERT_EQ(rows.Count(), 4);
  EXPECT_FALSE(rows.Interactive());
  Tap(screen, "ViewMoreButton");
  EXPECT_TRUE(rows.Interactive());
  EXPECT_EQ(Widget<Button>(screen, "ViewMoreButton").Label(), "View Less");
  EXPECT_EQ(Widget<corvane::Widget>(screen, "rectScroll").AnimationState(), "800");

  // A swipe to the left reveals the delete button; the delete reaches the service and the totals.
  WidgetSet& first = rows.Row(0);
  const std::string gone = screen.Log().Workouts().front().ExerciseID;
  auto& drag = *first.Find<DragArea>("DragHandler");
  drag.BeginDrag({300, 20});
  drag.EndDrag({120, 24});
  ASSERT_TRUE(first.Find<Button>("DeleteButton")->Visible());
  first.Find<Button>("DeleteButton")->Click();
  EXPECT_FALSE(first.Find<corvane::Widget>("Row")->Visible());
  Settle();
  EXPECT_EQ(rows.Count(), 3);
  screen.SortToggleSelected();
  EXPECT_EQ(rows.Count(), 3);
  for (const auto& w : Post("/user/exercises", {})) EXPECT_NE(w.value("id", ""), gone);
  EXPECT_EQ(Post("/newlb_userstats", {{"user_date", std::string(kToday) + " 09:00:00"}})["total_work_count"],
            "3");
}

TEST_F(ProgressTest, NoWorkoutsHideTheListAndThreeDisableViewMore) {
  auto& empty = Open<ProgressController>(GameScreen::Progress);
  EXPECT_FALSE(Widget<List>(empty, "PersonalLogScroll").Visible());
  EXPECT_EQ(Widget<Text>(empty, "BestGame").Value(), "-");
  EXPECT_FALSE(Widget<corvane::Widget>(empty, "GraphAxis").Visible());
  // Unranked, of no told gender or age: the row's dashes, and no streak.
  WidgetSet& own = Widget<List>(empty, "UserInfo").Row(0);
  EXPECT_EQ(own.Find<Text>("positionText")->Value(), "-");
  EXPECT_EQ(own.Find<Text>("ageText")->Value(), "-  -");
  EXPECT_EQ(own.Find<Text>("streakText")->Value(), "0");
  empty.Dismiss();
  Settle();

  TwoRunsAfterAnEarlierDay(120);
  auto& three = Open<ProgressController>(GameScreen::Progress);
  EXPECT_TRUE(Widget<List>(three, "PersonalLogScroll").Visible());
  EXPECT_FALSE(Widget<Button>(three, "ViewMoreButton").Interactive());
  EXPECT_EQ(Widget<Button>(three, "ViewMoreButton").Label(), "");
}

TEST_F(ProgressTest, RunsStillBeingSentAfterARestartAreCountedOnceTheyHaveGone) {
  // A run played offline goes out as the app starts again, while the user already opens the screen.
  FakeServices sender;
  MemoryFiles queued;
  auto queue = std::make_shared<LocalExerciseDataController>(queued, sender);
  engine.SetService<LocalExerciseDataController>(queue);
  ASSERT_TRUE(queue->AddToExerciseDataList(
      R"({"score":"50","duration":"100","access_token":"","session":"0","application_id":"5",)"
      R"("game_type":"Endurance","challenge_code":"","created_date":"2026-01-05 08:00:00"})"));
  queue->SendDataToDB();
  ASSERT_TRUE(queue->IsUploading());
  auto asked = [this] {
    return std::count_if(http->requests.begin(), http->requests.end(),
                         [](const HttpRequest& r) { return r.url.ends_with("/newlb_userstats"); });
  };
  auto& screen = Open<ProgressController>(GameScreen::Progress);
  EXPECT_EQ(asked(), 1);
  EXPECT_FALSE(Widget<List>(screen, "PersonalLogScroll").Visible());

  // The run reaches the service: the figures and the list are asked for again and hold it.
  Run(std::string(kToday) + " 08:00:00", 100, 50);
  sender.AnswerAll();
  Settle();
  EXPECT_EQ(asked(), 2);
  EXPECT_EQ(Widget<List>(screen, "PersonalLogScroll").Count(), 1);
  EXPECT_EQ(TextOf(screen, "TotalScore"), "50");
}

TEST_F(ProgressTest, TipShowsOnceAndTheOptOutIsKept) {
  auto& screen = Open<ProgressController>(GameScreen::Progress);
  EXPECT_TRUE(Widget<corvane::Widget>(screen, "TipScreenPanel").Visible());
  Widget<Toggle>(screen, "TipToggle").Click();
  Tap(screen, "TipDoneButton");
  EXPECT_FALSE(Widget<corvane::Widget>(screen, "TipScreenPanel").Visible());
  EXPECT_EQ(PersistenceManager::GetSharedInstance().GetTipKey(ProgressController::kTipIndex), 1);
}

/// Every `view.Name` of a layout is a widget of its controller.
void ExpectLayoutMatches(UiPanel& panel, const std::string& file, int atLeast) {
  std::ifstream in(std::filesystem::path(CORVANE_TEST_FOLDER) / file);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  const std::regex name(R"(\bview\.([A-Za-z_][A-Za-z0-9_]*))");
  int asked = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), name); it != std::sregex_iterator();
       ++it, ++asked)
    EXPECT_TRUE(panel.Widgets().Find((*it)[1].str())) << file << " asks for " << (*it)[1];
  EXPECT_GE(asked, atLeast) << file;
}

TEST_F(ProgressTest, EveryNameTheLayoutsAskForExists) {
  auto& progress = Open<ProgressController>(GameScreen::Progress);
  EXPECT_EQ(progress.Layout(), "leaderboards/Progress");
  ExpectLayoutMatches(progress, "Progress.qml", 40);
  auto& board = Open<GameWiseLeaderbordScreenController>(GameScreen::GameWiseLeaderboard);
  EXPECT_EQ(board.Layout(), "leaderboards/GameBoard");
  ExpectLayoutMatches(board, "GameBoard.qml", 9);
  auto& global = Open<GlobalLeaderBoardScreenController>(GameScreen::GlobalLeaderbordOld);
  EXPECT_EQ(global.Layout(), "leaderboards/GlobalBoard");
  ExpectLayoutMatches(global, "GlobalBoard.qml", 20);
  Tap(global, "SettingsButton");
  auto& filter = Screen<GlobalLeaderBoardSettingsScreenController>();
  ExpectLayoutMatches(filter, "Filter.qml", 20);
  auto& log = Open<PersonalLogScreenController>(GameScreen::PersonalLogScreen);
  ExpectLayoutMatches(log, "PersonalLog.qml", 15);
  auto& menu = Open<MyPerfomanceScreenController>(GameScreen::MyPerfomance);
  ExpectLayoutMatches(menu, "MyPerformance.qml", 3);
}

}  // namespace
}  // namespace corvane::testing
