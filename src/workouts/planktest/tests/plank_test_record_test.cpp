/*
 * Checks how the plank-test record counts days, raises its target and survives being reopened, and
 * how the calendar draws it. Nearly every step opens a new record on a chosen date, so what it
 * knows of earlier days has come through the user's file. Some tests also read that file directly,
 * or put unusable bytes into it before opening. The last two tests cover the target's text and the
 * stepping of months, which need no file.
 */
#include "workouts/planktest/plank_test_record.h"
#include "core/save_system.h"
#include "core/tests/core_fixture.h"
#include "records/json.h"
#include "workouts/planktest/plank_test_calendar.h"

#include <gtest/gtest.h>

namespace corvane::planktest {
namespace {

LocalTime Date(int y, int m, int d, int hour = 0) {
  LocalTime t = CivilFromDays(DaysFromCivil(y, m, d));
  t.hour = hour;
  return t;
}

struct PlankTestRecordTest : testing::CoreFixture {
  // The user's id is the front of the file name, so it must be set before a record is opened and
  // must agree with kFile.
  PlankTestRecordTest() { GameState::Find()->SignUpInfo.UniqueID = "u7"; }

  static constexpr std::string_view kFile = "u7plankTestNew.krv";

  PlankTestRecord Open(const LocalTime& day) {
    PlankTestRecord r;
    r.Init(day);
    return r;
  }
  /// Completes the next `days` days from the start, one a day, reopening the test each day.
  PlankTestRecord CompleteDays(const LocalTime& start, int days) {
    for (int i = 0; i < days; ++i) {
      PlankTestRecord r = Open(AddDays(start, i));
      r.SetAttemptedData();
      r.TodaysChallengeIsCompleted(100);
    }
    return Open(AddDays(start, days));
  }
};

TEST_F(PlankTestRecordTest, FirstOpeningWritesAFreshTestStartingToday) {
  // Opened at nine o'clock, yet the dates below are written as midnight, since the record keeps
  // days and not times.
  PlankTestRecord r = Open(Date(2026, 3, 2, 9));
  std::optional<PlankTestNewSaveDataContainer> saved = SaveSystem::ReadPlankTestNewData();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->StartChallengeDate, "2026-03-02T00:00:00");
  ASSERT_EQ(saved->DateList, std::vector<std::string>{"2026-03-02T00:00:00"});
  ASSERT_TRUE(saved->SaveDictionary.contains("32026"));
  const PlankTestNewSaveObject& o = saved->SaveDictionary.at("32026");
  EXPECT_EQ(o.AccumulatedTime, 30);
  EXPECT_EQ(o.TotalChallengeCount, 0);
  // The last completed day is put one day before the start, so a fresh test does not take today as
  // done.
  EXPECT_EQ(o.LastChallengeDate, "2026-03-01T00:00:00");
  EXPECT_EQ(o.CalendarData, std::vector<bool>(30, false));
  EXPECT_EQ(o.PercentageCompleted, std::vector<int>(30, 0));
  EXPECT_TRUE(r.IsChallengePossible());
  EXPECT_EQ(r.FetchTodaysTime(), 30);
  EXPECT_FALSE(r.IsTodaysChallengeCompleted());
}

TEST_F(PlankTestRecordTest, SaveKeyIsMonthThenYear) {
  EXPECT_EQ(PlankTestRecord::getSaveKey(Date(2026, 3, 9)), "32026");
  EXPECT_EQ(PlankTestRecord::getSaveKey(Date(2026, 12, 31)), "122026");
}

TEST_F(PlankTestRecordTest, TargetGrowsOncePerCompletedDayAndHoldsForARepeat) {
  LocalTime start = Date(2026, 3, 2);
  PlankTestRecord r = CompleteDays(start, 3);
  // Three completed days give 30 + 3 * 10 = 60 s for the fourth. Completing the fourth raises the
  // stored target to 70, but that day goes on asking for 60, also after reopening.
  EXPECT_EQ(r.FetchTodaysTime(), 60);
  r.TodaysChallengeIsCompleted(100);
  r.TodaysChallengeIsCompleted(100);  // a second completion the same day adds nothing
  EXPECT_EQ(r.FetchTodaysCount(), 4);
  EXPECT_EQ(r.FetchTodaysTime(), 60);
  EXPECT_EQ(Open(AddDays(start, 3)).FetchTodaysTime(), 60);  // reopened the same day
  EXPECT_EQ(Open(AddDays(start, 4)).FetchTodaysTime(), 70);
  // A day missed does not raise the target.
  EXPECT_EQ(Open(AddDays(start, 6)).FetchTodaysTime(), 70);
}

TEST_F(PlankTestRecordTest, BestPercentageOnlyRises) {
  PlankTestRecord r = Open(Date(2026, 3, 2));
  // The rows build on each other: 80 comes after 85 and must not lower it. Each value is read
  // through a newly opened record, so it is the saved one that is checked.
  for (auto [given, kept] : std::vector<std::pair<int, int>>{{85, 85}, {80, 85}, {95, 95}}) {
    r.CheckAndUpdatePercentage(given);
    EXPECT_EQ(Open(Date(2026, 3, 2)).PercentageCompleted()[0], kept) << given;
  }
}

TEST_F(PlankTestRecordTest, DayThirtyIsExpiredAndANewTestBeginsThatDay) {
  LocalTime start = Date(2026, 1, 1);
  Open(start);
  EXPECT_TRUE(Open(Date(2026, 1, 30)).IsChallengePossible());  // day 29
  // 1 January has span 0 and 30 January span 29, the last day of the test; 31 January has span 30.
  // The date before the start gives a negative span, which is refused as well.
  PlankTestRecord late = Open(Date(2026, 1, 31));
  EXPECT_FALSE(late.IsChallengePossible());
  EXPECT_FALSE(Open(Date(2025, 12, 31)).IsChallengePossible());  // the phone's date before the start
  late.startNewCalendarChallenge();
  EXPECT_TRUE(late.IsChallengePossible());
  EXPECT_EQ(late.FetchTimeSpan(), 0);
  EXPECT_EQ(SaveSystem::ReadPlankTestNewData()->StartChallengeDate, "2026-01-31T00:00:00");
}

TEST_F(PlankTestRecordTest, DaysCountAcrossSummerTime) {
  clock->SetZone("Europe/London", 0);
  // The clocks go forward at 01:00 on 29 March, so the two midnights are 47 hours apart. Dividing
  // the elapsed seconds by 24 hours would give 1 day; counting calendar days gives 2.
  clock->SetOffsetChange(SecondsOf(Date(2026, 3, 29, 1)), 3600);
  Open(Date(2026, 3, 28));
  EXPECT_EQ(Open(Date(2026, 3, 30)).FetchTimeSpan(), 2);
}

// Whatever cannot be read as a test is set aside, and a test begins today.
TEST_F(PlankTestRecordTest, UnusableFileIsSetAsideAndANewTestBegins) {
  // The start lies in February, whose key would be 22026, but the dictionary holds March alone.
  PlankTestNewSaveDataContainer withoutStartKey;
  withoutStartKey.StartChallengeDate = "2026-02-01T00:00:00";
  withoutStartKey.SaveDictionary["32026"] = {};
  // Here the key fits the start month, but the day lists are left without their 30 entries.
  PlankTestNewSaveDataContainer shortArrays;
  shortArrays.StartChallengeDate = "2026-02-01T00:00:00";
  shortArrays.SaveDictionary["22026"].LastChallengeDate = "2026-01-31T00:00:00";
  auto cbor = [](const Json& j) {
    auto bytes = Json::to_cbor(j);
    return std::string(bytes.begin(), bytes.end());
  };
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::vector<Case> cases = {
      {"damaged", "\x01\x02not cbor"},
      {"another kind", cbor({{"$type", "BootcampData"}, {"value", Json::object()}})},
      {"no start key", cbor({{"$type", "PlankTestNewSaveDataContainer"}, {"value", withoutStartKey}})},
      {"short arrays", cbor({{"$type", "PlankTestNewSaveDataContainer"}, {"value", shortArrays}})},
  };
  for (const Case& c : cases) {
    // Clearing the files removes the .bad copy of the case before, which would otherwise satisfy
    // the check below.
    files->Clear();
    files->Write(kFile, c.bytes);
    PlankTestRecord r = Open(Date(2026, 3, 2));
    EXPECT_TRUE(r.IsChallengePossible()) << c.name;
    // This tells a new test from an adopted one: 2 March is day 29 of a test begun on 1 February,
    // so the check above would pass for both.
    EXPECT_EQ(r.FetchTimeSpan(), 0) << c.name;
    EXPECT_TRUE(files->Exists(std::string(kFile) + ".bad")) << c.name;
    auto saved = SaveSystem::ReadPlankTestNewData();
    ASSERT_TRUE(saved) << c.name;
    EXPECT_EQ(saved->StartChallengeDate, "2026-03-02T00:00:00") << c.name;
  }
}

TEST_F(PlankTestRecordTest, CalendarMarksTestDaysAcrossMonths) {
  struct Case {
    LocalTime start;
    int year, month;
    int firstDay, lastDay;  // days of the shown month that carry marks
  };
  // The marked days of one start add up to 30: 12 in December and 18 in January, or 1, 28 and 1
  // for the test that touches three months.
  for (const Case& c : std::vector<Case>{{Date(2026, 12, 20), 2026, 12, 20, 31},
                                         {Date(2026, 12, 20), 2027, 1, 1, 18},
                                         {Date(2026, 1, 31), 2026, 1, 31, 31},
                                         {Date(2026, 1, 31), 2026, 2, 1, 28},
                                         {Date(2026, 1, 31), 2026, 3, 1, 1}}) {
    files->Clear();
    // Each record is a temporary, so its mark lasts through the file alone.
    for (int i = 0; i < PlankTestRecord::kDays; ++i) Open(AddDays(c.start, i)).SetAttemptedData();
    PlankTestRecord r = Open(c.start);
    CalendarMonth m = DrawMonth(r, c.year, c.month);
    for (int day = 1; day <= DaysInMonth(c.year, c.month); ++day) {
      // dayStartIndex is the cell of the 1st, so day d is found d - 1 cells further on.
      bool marked = m.cells[m.dayStartIndex + day - 1].attempted;
      EXPECT_EQ(marked, day >= c.firstDay && day <= c.lastDay) << c.year << "-" << c.month << "-" << day;
    }
  }
}

TEST_F(PlankTestRecordTest, CalendarRingsShowBestShareAndCompletion) {
  LocalTime start = Date(2026, 3, 2);
  PlankTestRecord day0 = Open(start);
  day0.SetAttemptedData();
  day0.CheckAndUpdatePercentage(45);
  PlankTestRecord day1 = Open(AddDays(start, 1));
  day1.SetAttemptedData();
  day1.TodaysChallengeIsCompleted(100);
  CalendarMonth m = DrawMonth(day1, 2026, 3);
  const CalendarCell& failed = m.cells[m.dayStartIndex + 1];
  const CalendarCell& done = m.cells[m.dayStartIndex + 2];
  EXPECT_FLOAT_EQ(failed.outerFill, 0.45f);
  EXPECT_FLOAT_EQ(failed.innerFill, 0.0f);
  EXPECT_FLOAT_EQ(failed.innerBackground, 1.0f);
  EXPECT_FLOAT_EQ(done.outerFill, 1.0f);
  EXPECT_FLOAT_EQ(done.innerFill, 1.0f);
  EXPECT_TRUE(done.today);
  EXPECT_FALSE(failed.today);
  // March 2026 starts on a Sunday and ends within five weeks; the month after is greyed.
  EXPECT_EQ(m.dayStartIndex, 0);
  EXPECT_EQ(m.monthText, "March");
  // March fills 31 of the 35 cells in five weeks, so the sixth week is off. August begins on a
  // Saturday, cell 6, and its 6 + 31 = 37 cells run into that week.
  EXPECT_FALSE(m.cells[35].enabled);
  EXPECT_FALSE(m.cells[31].inMonth);
  EXPECT_EQ(m.cells[31].day, 1);
  EXPECT_TRUE(DrawMonth(day1, 2026, 8).cells[35].enabled);  // August 2026 needs six weeks
  EXPECT_EQ(DrawMonth(day1, 2026, 4).cells[0].day, 29);     // 29 March before Wednesday 1 April
}

TEST(PlankTarget, Text) {
  for (auto [seconds, time, label] : std::vector<std::tuple<int, std::string, std::string>>{
           {30, "00:30", "sec"}, {40, "00:40", "sec"}, {120, "02:00", "min"}, {310, "05:10", "min"}}) {
    TargetText t = FormatTarget(seconds);
    EXPECT_EQ(t.time, time);
    EXPECT_EQ(t.label, label);
  }
}

TEST(PlankMonth, Steps) {
  int y = 2026, m = 1;
  StepMonth(y, m, -1);
  EXPECT_EQ(std::pair(y, m), std::pair(2025, 12));
  // Each step starts from the month the last one left: December 2025, then January, December and,
  // over the year's end, January 2027.
  StepMonth(y, m, +1);
  StepMonth(y, m, +11);
  StepMonth(y, m, +1);
  EXPECT_EQ(std::pair(y, m), std::pair(2027, 1));
}

}  // namespace
}  // namespace corvane::planktest
