/*
 * Checks the calendar clock and the free date functions against a fake wall clock whose time, zone
 * and offset change each test sets for itself. `At` turns texts into local times, and most results
 * are compared as formatted text, so a fault in parsing or formatting shows up here as well. The
 * tables pair inputs with values worked out by hand, mainly around midnight, summer time and leap
 * years.
 */
#include "core/clock.h"
#include "engine/testing/fakes.h"

#include <gtest/gtest.h>

namespace corvane::testing {
namespace {

LocalTime At(const std::string& text) {
  LocalTime t;
  // EXPECT rather than ASSERT, because a function that returns a value cannot use ASSERT; the test
  // goes on after a bad text.
  EXPECT_TRUE(ParseDateTime(text, t)) << text;
  return t;
}

// 2026-03-29 01:00 UTC: central Europe goes from +1 h to +2 h (02:00 local becomes 03:00).
constexpr double kSummerTimeBegins = 1774746000;
// 2026-10-25 01:00 UTC: back from +2 h to +1 h (03:00 local becomes 02:00 again).
constexpr double kSummerTimeEnds = 1792890000;

TEST(CalendarClock, TodayAndConversionsFollowTheInjectedClockAndZone) {
  FakeWallClock wall;
  CalendarClock clock(&wall);
  // The text is taken as UTC, so the +9 h of Tokyo makes it 08:30 on the 6th.
  wall.SetNow(SecondsOf(At("2026-01-05 23:30:00")));
  EXPECT_EQ(FormatDate(clock.Today()), "2026-01-05");
  wall.SetZone("Asia/Tokyo", 9 * 3600);
  EXPECT_EQ(FormatDateTime(clock.Today()), "2026-01-06 00:00:00");  // already tomorrow east of UTC
  // Weekdays count from Sunday as 0; 2026-01-06 is a Tuesday.
  EXPECT_EQ(clock.Today().weekday, 2);
  wall.Advance(86400);
  EXPECT_EQ(FormatDate(clock.Today()), "2026-01-07");  // moved on between two calls

  // Both ways, with the date crossing midnight in each direction.
  EXPECT_EQ(FormatDateTime(clock.LocalToUtc(At("2026-01-06 08:00:00"))), "2026-01-05 23:00:00");
  EXPECT_EQ(FormatDateTime(clock.UtcToLocal(At("2026-01-05 23:00:00"))), "2026-01-06 08:00:00");
  wall.SetZone("America/Los_Angeles", -8 * 3600);
  EXPECT_EQ(FormatDateTime(clock.LocalToUtc(At("2026-01-05 20:00:00"))), "2026-01-06 04:00:00");
  EXPECT_EQ(FormatDateTime(clock.UtcToLocal(At("2026-01-06 04:00:00"))), "2026-01-05 20:00:00");
  EXPECT_EQ(FormatDateTime(CalendarClock(nullptr).ToLocal(0)), "1970-01-01 00:00:00");  // no port: UTC
}

TEST(CalendarClock, LocalTimesAroundSummerTimeChangesMapToTheRightMoment) {
  FakeWallClock wall;
  wall.SetZone("Europe/Berlin", 3600);
  CalendarClock clock(&wall);
  // Up to the change +1 h holds: 01:59:59 less 1 h is 00:59:59. From 03:00:00 on +2 h holds, and
  // 03:00:00 less 2 h is exactly the moment of the change. The skipped 02:30 less 1 h gives 01:30
  // UTC, a moment that reads back as 03:30.
  struct Case {
    int changeOffset;
    double changeAt;
    const char* local;
    const char* utc;
  } cases[] = {
      {7200, kSummerTimeBegins, "2026-03-29 01:59:59", "2026-03-29 00:59:59"},
      {7200, kSummerTimeBegins, "2026-03-29 03:00:00", "2026-03-29 01:00:00"},
      {7200, kSummerTimeBegins, "2026-03-29 02:30:00", "2026-03-29 01:30:00"},  // skipped: the offset before
      {7200, kSummerTimeBegins, "2026-03-30 12:00:00", "2026-03-30 10:00:00"},
  };
  for (const Case& c : cases) {
    wall.SetOffsetChange(c.changeAt, c.changeOffset);
    EXPECT_EQ(FormatDateTime(clock.LocalToUtc(At(c.local))), c.utc) << c.local;
  }
  // At the end of summer time 02:30 happens twice; the earlier one is meant, and both read back.
  wall.SetZone("Europe/Berlin", 7200);
  // The base offset is now +2 h, with +1 h from the change on. The first 02:30 is 00:30 UTC and
  // the second 01:30 UTC, half an hour to either side of the change.
  wall.SetOffsetChange(kSummerTimeEnds, 3600);
  EXPECT_EQ(FormatDateTime(clock.LocalToUtc(At("2026-10-25 02:30:00"))), "2026-10-25 00:30:00");
  EXPECT_EQ(FormatDateTime(clock.ToLocal(kSummerTimeEnds + 1800)), "2026-10-25 02:30:00");
  EXPECT_EQ(FormatDateTime(clock.ToLocal(kSummerTimeEnds - 1800)), "2026-10-25 02:30:00");
}

TEST(CalendarClock, DayCountsAreCalendarArithmeticSafeAcrossSummerTime) {
  // `calendarDays` compares dates alone; `wholeDays` counts full 24-hour spans of clock time. From
  // noon to 11:00 the next day is 23 hours: one date on, no whole day. From the 3rd at 13:00 back
  // to the 1st at 12:00 is -49 hours, which truncates to -2.
  struct Case {
    const char* from;
    const char* to;
    int calendarDays;
    int wholeDays;
  } cases[] = {
      {"2026-03-28 12:00:00", "2026-03-29 12:00:00", 1, 1},   // a 23-hour day in Europe, still one day
      {"2026-10-24 12:00:00", "2026-10-26 12:00:00", 2, 2},   // a 25-hour day among them
      {"2026-03-28 23:59:59", "2026-03-29 00:00:00", 1, 0},   // the next date, not a whole day
      {"2026-01-01 12:00:00", "2026-01-02 11:00:00", 1, 0},   // truncated
      {"2026-01-02 11:00:00", "2026-01-01 12:00:00", -1, 0},  // towards zero, not down
      {"2026-01-03 13:00:00", "2026-01-01 12:00:00", -2, -2},
      {"2024-02-28 00:00:00", "2024-03-01 00:00:00", 2, 2},  // leap day
      {"2025-12-31 00:00:00", "2026-12-31 00:00:00", 365, 365},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CalendarDaysBetween(At(c.from), At(c.to)), c.calendarDays) << c.from << " -> " << c.to;
    EXPECT_EQ(WholeDaysBetween(At(c.from), At(c.to)), c.wholeDays) << c.from << " -> " << c.to;
  }
  // Stepping a day at a time through the change of summer time visits every date once.
  FakeWallClock wall;
  wall.SetZone("Europe/Berlin", 3600);
  wall.SetOffsetChange(kSummerTimeBegins, 7200);
  CalendarClock clock(&wall);
  // Starts three days ahead so that the change falls in the middle of the six steps. Local time is
  // 02:00 before it and 03:00 after, far enough from midnight for each step to move the date by
  // one.
  wall.SetNow(kSummerTimeBegins - 3 * 86400);
  const LocalTime first = clock.Today();
  for (int day = 1; day <= 6; ++day) {
    wall.Advance(86400);
    EXPECT_EQ(CalendarDaysBetween(first, clock.Today()), day) << FormatDateTime(clock.Now());
  }
  EXPECT_EQ(FormatDateTime(AddDays(At("2026-02-28 10:15:00"), 1)), "2026-03-01 10:15:00");
}

TEST(CalendarClock, ParsingTakesTextsAsTheyStandAndReadsZerosAsNoEnd) {
  FakeWallClock wall;
  wall.SetZone("Asia/Kolkata", 19800);
  LocalTime t;
  ASSERT_TRUE(ParseDateTime("2026-05-31 12:00:00", t));
  EXPECT_EQ(FormatDateTime(t), "2026-05-31 12:00:00");  // no zone applied
  EXPECT_EQ(t.weekday, 0);
  // In turn: 29 February in a common year, month 13, 31 April, hour 24 and a word.
  for (const char* refused :
       {"2026-02-29 00:00:00", "2026-13-01", "2026-04-31", "2026-01-01 24:00:00", "soon"})
    EXPECT_FALSE(ParseDateTime(refused, t)) << refused;
  // Zeros mean "no end date" with dashes or colons between them; a single non-zero part, such as
  // day 01 below, makes it a date again.
  for (const char* none : {"", "0000-00-00", "0000-00-00 00:00:00", "0000:00:00 00:00:00"}) {
    EXPECT_TRUE(IsNoDate(none)) << none;
    EXPECT_FALSE(ParseEndDate(none)) << none;
  }
  EXPECT_FALSE(IsNoDate("0000-00-01 00:00:00"));
  EXPECT_FALSE(ParseEndDate("garbage"));
  // Colons in the date part are accepted and come out as dashes.
  ASSERT_TRUE(ParseEndDate("2027:01:31 23:59:59"));
  EXPECT_EQ(FormatDateTime(*ParseEndDate("2027:01:31 23:59:59")), "2027-01-31 23:59:59");
}

TEST(CalendarClock, MonthsWeekdaysAndFormats) {
  // 1900 has no leap day, being a century not divisible by 400, while 2000 has one.
  struct Case {
    int year, month, days, weekdayOfFirst;
    const char* name;
  } cases[] = {
      {2026, 1, 31, 4, "January"},   {2026, 2, 28, 0, "February"},  {2024, 2, 29, 4, "February"},
      {1900, 2, 28, 4, "February"},  {2000, 2, 29, 2, "February"},  {2026, 4, 30, 3, "April"},
      {2026, 9, 30, 2, "September"}, {2026, 12, 31, 2, "December"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
    EXPECT_EQ(Weekday(c.year, c.month, 1), c.weekdayOfFirst) << c.year << "-" << c.month;
    EXPECT_EQ(MonthName(c.month), c.name);
  }
  // Months out of range give 0 days and an empty name rather than an error.
  EXPECT_EQ(DaysInMonth(2026, 13), 0);
  EXPECT_EQ(MonthName(0), "");
  // Single-digit parts show the zero padding in each format. The two spaces in the month-year text
  // are expected as they stand.
  const LocalTime t = At("2026-03-07 09:05:03");
  EXPECT_EQ(FormatDate(t), "2026-03-07");
  EXPECT_EQ(FormatLongDate(t), "March 07, 2026");
  EXPECT_EQ(FormatMonthYear(t), "March  2026");
  EXPECT_EQ(FormatMonthDay(t), "03/07");
  EXPECT_EQ(FormatDateTime(t), "2026-03-07 09:05:03");
}

}  // namespace
}  // namespace corvane::testing
