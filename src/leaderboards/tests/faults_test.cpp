/*
 * Checks what the leaderboard screens do when a reply fails, comes too late or carries unusual
 * values. The fixture tests store runs, open a real screen or call a loader, and let Settle
 * deliver the replies before reading widgets, requests and cached files. The last test needs no
 * screen and calls the static rules directly.
 */
#include "core/app_settings.h"
#include "leaderboards/personal_log.h"
#include "leaderboards/plank_calendar.h"
#include "leaderboards/progress_screen.h"
#include "leaderboards/row_photo.h"
#include "leaderboards/tests/leaderboard_fixture.h"

#include <gtest/gtest.h>

namespace corvane::testing {
namespace {

using Faults = LeaderboardFixture;

TEST_F(Faults, AFailedDeleteBringsTheRowBackWithTheError) {
  Run("2026-01-05 08:00:00", 65, 10);
  auto& log = Open<PersonalLogScreenController>(GameScreen::PersonalLogScreen);
  List& rows = Widget<List>(log, "LogList");
  ASSERT_EQ(rows.Count(), 1);
  http->forcedReplies["/krv_api/user/delete_exercise"] = R"({"error":"Exercise not found"})";
  rows.Row(0).Find<Button>("DeleteButton")->SetVisible(true);
  rows.Row(0).Find<Button>("DeleteButton")->Click();
  // The row disappears at the click, before the server answers, so the error reply has to undo
  // that and not merely show a message.
  EXPECT_FALSE(rows.Row(0).Find<corvane::Widget>("Row")->Visible());
  Settle();
  ASSERT_EQ(rows.Count(), 1);
  EXPECT_TRUE(rows.Row(0).Find<corvane::Widget>("Row")->Visible());
  EXPECT_EQ(DialogText(), "Exercise not found");
}

TEST_F(Faults, APlankDayReplyForAMonthLeftIsDropped) {
  Run("2026-01-05 08:00:00", 65, 10);
  Run("2025-12-20 08:00:00", 65, 10);  // drawn on January, it would tick the 20th
  auto& progress = Open<ProgressController>(GameScreen::Progress);
  PlankDayCalendar& calendar = progress.Calendar();
  calendar.ResetDate(-1);  // December's request is under way ...
  calendar.ResetDate(+1);  // ... and January's after it
  Settle();
  // DayStartIndex is the cell of the 1st, so the 5th lies four cells further on.
  const int fifth = calendar.DayStartIndex() + 4;
  EXPECT_TRUE(calendar.Days().Row(fifth).Find<corvane::Widget>("tick")->Visible());
  // The expected tick alone would not reveal extra ones; counting over the whole grid shows that
  // December's 20th was not drawn as well.
  int ticks = 0;
  for (int i = 0; i < PlankDayCalendar::kCells; ++i)
    ticks += calendar.Days().Row(i).Find<corvane::Widget>("tick")->Visible() ? 1 : 0;
  EXPECT_EQ(ticks, 1);
}

TEST_F(Faults, AGameMixHasNoBestGameIcon) {
  Run("2026-01-05 08:00:00", 65, 10, 0);
  auto& log = Open<PersonalLogScreenController>(GameScreen::PersonalLogScreen);
  EXPECT_FALSE(Widget<Image>(log, "BestTimeGame").Visible());
  EXPECT_FALSE(Widget<Image>(log, "BestScoreGame").Visible());
  EXPECT_EQ(Widget<List>(log, "LogList").Row(0).Find<Text>("GameName")->Value(), "GAMEMIX");
}

TEST_F(Faults, RowPhotosAskForOneSegmentAndNeverNameAFileOutsideTheCache) {
  // The store address is given without a final slash, so the expected address also checks that
  // exactly one is added.
  AppSettings::Get().photoStore = std::string(ServiceHttp::kOrigin) + "/photos";
  Object& owner = engine.ActiveScene().Create("rows");
  auto& component = owner.Add<ProbeScreen>(GameScreen::Progress);
  List list("rows");
  for (const char* id : {"1234", "../../etc/passwd", "a/b"}) {
    list.AddRow().Add<Image>("photo");
    LoadRowPhoto(component, list.RowHandle(list.Count() - 1), "photo", id);
  }
  Settle();
  std::vector<std::string> asked;
  for (const HttpRequest& r : http->requests)
    if (r.url.find("/photos/") != std::string::npos) asked.push_back(r.url);
  EXPECT_EQ(asked, std::vector<std::string>{std::string(ServiceHttp::kOrigin) + "/photos/1234.png"});
  for (const auto& [name, bytes] : files->Files()) EXPECT_EQ(name.find(".."), std::string::npos) << name;
  // The settings are shared, so the defaults are restored for later tests.
  AppSettings::Get() = AppSettings{};
}

// A drag counts by its main direction: 80 to the left gives 1, 80 to the right gives -1, and a
// mostly vertical or zero drag gives 0. In the header, 86400 + 7210 s is one day, two hours and
// ten seconds, with the zero minutes still shown.
TEST(CalendarRules, MonthGridAndLevels) {
  // A level outside 0 … 4 shows as level 0.
  for (int level : {-1, 5, 99}) EXPECT_EQ(LevelColor(level), LevelColor(0)) << level;
  EXPECT_NE(LevelColor(3), LevelColor(0));
  EXPECT_EQ(WorkoutLog::GetDragDirection({-80, 5}), 1);
  EXPECT_EQ(WorkoutLog::GetDragDirection({80, 5}), -1);
  EXPECT_EQ(WorkoutLog::GetDragDirection({5, 80}), 0);
  EXPECT_EQ(WorkoutLog::GetDragDirection({0, 0}), 0);
  EXPECT_EQ(WorkoutLog::GameName("999"), "BASELINE");
  EXPECT_EQ(PersonalLogScreenController::HeaderDuration(309), "05m 09s");
  EXPECT_EQ(PersonalLogScreenController::HeaderDuration(86400 + 7210), "01d 02h 00m 10s");
}

}  // namespace
}  // namespace corvane::testing
