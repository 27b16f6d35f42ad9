#include "leaderboards/personal_log.h"
#include "core/base64.h"
#include "core/corvane_helper.h"
#include "leaderboards/tests/leaderboard_fixture.h"

#include <gtest/gtest.h>

namespace corvane::testing {
namespace {

struct PersonalLogTest : LeaderboardFixture {
  std::vector<std::string> Column(List& rows, const char* name) {
    std::vector<std::string> out;
    for (int i = 0; i < rows.Count(); ++i) out.push_back(rows.Row(i).Find<Text>(name)->Value());
    return out;
  }
};

TEST_F(PersonalLogTest, TheLogShowsThePhotoTheStatsReplyCarries) {
  const std::string picture = CorvaneHelper::FileToText();
  Post("/user/upload_prof_img", {{"image_data", picture}});
  Run("2026-01-05 08:00:00", 60, 10);
  auto& log = Open<PersonalLogScreenController>(GameScreen::PersonalLogScreen);
  const std::string source = Widget<Image>(log, "profilePic").Source();
  ASSERT_TRUE(source.starts_with("file:leaderboard/own-")) << source;
  EXPECT_EQ(files->Read(source.substr(5)), Base64Decode(picture));
}

TEST_F(PersonalLogTest, TheMenuOpensTheLogWhoseTogglesReorderIt) {
  Run("2026-01-03 08:00:00", 3729.8, 10, 9);
  Run("2026-01-04 08:00:00", 59, 30, 44);
  Run("2026-01-05 08:00:00", 120, 20, 10);
  auto& menu = Open<MyPerfomanceScreenController>(GameScreen::MyPerfomance);
  Tap(menu, "PersonalLogButton");
  auto& log = Screen<PersonalLogScreenController>();
  List& rows = Widget<List>(log, "LogList");
  ASSERT_EQ(rows.Count(), 3);
  EXPECT_EQ(Widget<Text>(log, "totalPointsEarnedText").Value(), "60");
  EXPECT_EQ(Widget<Text>(log, "bestScoreTime").Value(), "01h 02m 09s");

  struct Case {
    const char* toggle;
    const char* column;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"scoreToggle", "scoreText", {"30", "20", "10"}},
      {"timeToggle", "timeText", {"1:02:09", "02:00", "00:59"}},
      {"dateToggle", "dateText", {"01/05/26", "01/04/26", "01/03/26"}},
      // Game ids compare as text: 9, 44, 10.
      {"gameToggle",
       "GameName",
       {WorkoutLog::GameName("9"), WorkoutLog::GameName("44"), WorkoutLog::GameName("10")}},
  };
  for (const Case& c : cases) {
    Widget<Toggle>(log, c.toggle).Click();
    EXPECT_EQ(Column(rows, c.column), c.expected) << c.toggle;
  }
}

TEST_F(PersonalLogTest, MyPerformanceSumsUpTheWeekOrShowsTheWayToAFirstGame) {
  auto visible = [&](UiPanel& menu, const char* name) {
    return Widget<corvane::Widget>(menu, name).Visible();
  };
  auto& fresh = Open<MyPerfomanceScreenController>(GameScreen::MyPerfomance);
  EXPECT_FALSE(visible(fresh, "LoadingPanel"));
  EXPECT_TRUE(visible(fresh, "EmptyPanel"));
  EXPECT_FALSE(visible(fresh, "StatsPanel"));
  EXPECT_TRUE(Widget<Button>(fresh, "PlayButton").Visible());

  // A Sunday run in game 9, the longest, and a shorter one today (Monday) in game 5.
  Run("2026-01-04 10:00:00", 120, 40, 9);
  Run("2026-01-05 08:00:00", 65, 30, 5);
  auto& menu = Open<MyPerfomanceScreenController>(GameScreen::MyPerfomance);
  EXPECT_TRUE(visible(menu, "StatsPanel"));
  EXPECT_FALSE(visible(menu, "EmptyPanel"));
  const std::pair<const char*, std::string> figures[] = {
      {"WeekTotal", "3m 05s"},
      {"TodayTotal", "1m 05s"},
      {"WeekMost", "2m 00s"},
      {"Workouts", "2"},
      {"TotalTime", "3m 05s"},
      {"BestScore", "40"},
      {"Streak", "2-day streak"},
      {"BestStreak", "2 days"},
      {"BestGame", std::string(CorvaneHelper::PremiumGameTypeWithName(static_cast<PremiumGameType>(9)))},
  };
  for (const auto& [name, text] : figures) EXPECT_EQ(Widget<Text>(menu, name).Value(), text) << name;
  EXPECT_TRUE(Widget<Text>(menu, "Rank").Value().starts_with("#"));
  EXPECT_FLOAT_EQ(Widget<Image>(menu, "Sunday").FillAmount(), 1);
  EXPECT_NEAR(Widget<Image>(menu, "Monday").FillAmount(), 65.0 / 120, 0.01);
  EXPECT_EQ(Widget<Image>(menu, "Monday").Icon(), "Today");
  EXPECT_EQ(Widget<Image>(menu, "Sunday").Icon(), "");
  EXPECT_FLOAT_EQ(Widget<Image>(menu, "Friday").FillAmount(), 0);

  // Offline the menu says so in place and tries again on request; the ways on stay open.
  http->online = false;
  auto& offline = Open<MyPerfomanceScreenController>(GameScreen::MyPerfomance);
  EXPECT_TRUE(visible(offline, "FailedPanel"));
  EXPECT_FALSE(visible(offline, "StatsPanel"));
  EXPECT_TRUE(Widget<Button>(offline, "PersonalLogButton").Interactive());
  http->online = true;
  Tap(offline, "RetryButton");
  Settle();
  EXPECT_FALSE(visible(offline, "FailedPanel"));
  EXPECT_TRUE(visible(offline, "StatsPanel"));
}

TEST_F(PersonalLogTest, FiguresOfTheMenuInWords) {
  EXPECT_EQ(MyPerfomanceScreenController::Days("1"), "1 day");
  EXPECT_EQ(MyPerfomanceScreenController::Days("12"), "12 days");
  EXPECT_EQ(MyPerfomanceScreenController::Days(""), "0 days");
  EXPECT_EQ(MyPerfomanceScreenController::RankText(3), "#3");
  EXPECT_EQ(MyPerfomanceScreenController::RankText(0), "Not ranked yet");
}

}  // namespace
}  // namespace corvane::testing
