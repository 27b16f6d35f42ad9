/*
 * Converts between moments in UTC seconds, local wall-clock fields and day numbers counted from
 * 1970-01-01, and formats and parses dates. Calendar arithmetic goes through DaysFromCivil and its
 * inverse CivilFromDays, which also supplies the weekday. The time and the UTC offset come from
 * the engine's clock service; without one, the system clock is used with an offset of zero.
 * CalendarClock offers the same reading with the service looked up once, and adds the way back
 * from local time to UTC.
 */
#include "core/clock.h"

#include "engine/ports/storage.h"
#include "engine/scene/engine.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace corvane {

// Counts years from March, so the leap day falls at the end of a year and shifts no month after
// it. For 2000-03-01 the era is 5 and the day within it 0, giving 5 * 146097 - 719468 = 11017. The
// date must be valid; nothing is checked here.
long long DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  // Shifting negative years by 399 makes the division round down, which keeps yoe within 0 to 399:
  // year -1 gives era -1 and yoe 399.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Days before a month counted from March, without a table: for April, (153 * 1 + 2) / 5 = 31,
  // the length of March.
  const unsigned doy = static_cast<unsigned>((153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1);
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

LocalTime CivilFromDays(long long z) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing by 365. The last term matters on the final day of an
  // era: 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  LocalTime t;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February close the March-based year, so they belong to the next calendar year.
  t.year = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (t.month <= 2));
  long long wd = (z - 719468 + 4) % 7;  // 1970-01-01 was a Thursday
  // Sunday is 0. The remainder is negative for early dates: day -5 gives -1, which becomes 6, a
  // Saturday.
  t.weekday = static_cast<int>(wd < 0 ? wd + 7 : wd);
  return t;
}

// Rounds down at both steps so that moments before 1970 land on the right day: -0.5 becomes second
// -1, then day -1 with 86399 seconds left, which is 1969-12-31 23:59:59.
LocalTime BreakDown(double utc, int offsetSeconds) {
  long long seconds = static_cast<long long>(std::floor(utc)) + offsetSeconds;
  long long days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
  long long rest = seconds - days * 86400;
  LocalTime t = CivilFromDays(days);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

double NowUtc(const Engine& engine) {
  if (auto* clock = engine.GetService<WallClockPort>()) return clock->NowUtc();
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

LocalTime ToLocal(const Engine& engine, double utc) {
  auto* clock = engine.GetService<WallClockPort>();
  return BreakDown(utc, clock ? clock->UtcOffsetSeconds(utc) : 0);
}

LocalTime LocalNow(const Engine& engine) { return ToLocal(engine, NowUtc(engine)); }

std::string FormatDateTime(const LocalTime& t) {
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute,
                     t.second);
}

std::string FormatDate(const LocalTime& t) {
  return fmt::format("{:04}-{:02}-{:02}", t.year, t.month, t.day);
}

std::string FormatLongDate(const LocalTime& t) {
  return fmt::format("{} {:02}, {:04}", MonthName(t.month), t.day, t.year);
}

std::string FormatMonthYear(const LocalTime& t) {
  return fmt::format("{}  {:04}", MonthName(t.month), t.year);
}

std::string FormatMonthDay(const LocalTime& t) { return fmt::format("{:02}/{:02}", t.month, t.day); }

// Counts the wall-clock fields as if they were UTC. The result suits differences and FromLocal's
// search, but is not itself a moment unless the offset is zero.
double SecondsOf(const LocalTime& t) {
  return static_cast<double>(DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 +
                             t.second);
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  if (month == 2 && IsLeapYear(year)) return 29;
  return kDays[static_cast<size_t>(month - 1)];
}

std::string_view MonthName(int month) {
  static constexpr std::array<std::string_view, 12> kMonths = {
      "January", "February", "March",     "April",   "May",      "June",
      "July",    "August",   "September", "October", "November", "December"};
  return month >= 1 && month <= 12 ? kMonths[static_cast<size_t>(month - 1)] : std::string_view();
}

int Weekday(int year, int month, int day) { return CivilFromDays(DaysFromCivil(year, month, day)).weekday; }

// Ignores the time of day: from 23:59 to 00:01 the next day is 1, while WholeDaysBetween gives 0.
int CalendarDaysBetween(const LocalTime& from, const LocalTime& to) {
  return static_cast<int>(DaysFromCivil(to.year, to.month, to.day) -
                          DaysFromCivil(from.year, from.month, from.day));
}

int WholeDaysBetween(const LocalTime& from, const LocalTime& to) {
  const long long seconds = static_cast<long long>(SecondsOf(to) - SecondsOf(from));
  return static_cast<int>(seconds / 86400);  // C++ division truncates towards zero
}

// Goes through the day number, so months and years roll over and the weekday is worked out again;
// the time of day is kept.
LocalTime AddDays(const LocalTime& t, int days) {
  LocalTime out = CivilFromDays(DaysFromCivil(t.year, t.month, t.day) + days);
  out.hour = t.hour;
  out.minute = t.minute;
  out.second = t.second;
  return out;
}

// True for blank text and for zero dates such as "0000-00-00", with or without a time. The length
// test keeps a lone "0" from counting as one.
bool IsNoDate(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return true;
  for (char c : text)
    if (c != '0' && c != '-' && c != ':' && c != ' ' && c != 'T') return false;
  return text.size() == 10 || text.size() == 19;
}

// An absent date and an unreadable one both come back as none, so callers cannot tell them apart.
std::optional<LocalTime> ParseEndDate(const std::string& text) {
  if (IsNoDate(text)) return std::nullopt;
  LocalTime t;
  if (!ParseDateTime(text, t)) return std::nullopt;
  return t;
}

// The service is looked up once, so a clock registered later is not picked up by this object.
CalendarClock::CalendarClock(const Engine& engine) : clock_(engine.GetService<WallClockPort>()) {}

double CalendarClock::NowUtc() const {
  if (clock_) return clock_->NowUtc();
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

int CalendarClock::OffsetSeconds(double utc) const { return clock_ ? clock_->UtcOffsetSeconds(utc) : 0; }

LocalTime CalendarClock::Now() const { return ToLocal(NowUtc()); }

LocalTime CalendarClock::Today() const {
  LocalTime t = Now();
  t.hour = t.minute = t.second = 0;
  return t;
}

LocalTime CalendarClock::ToLocal(double utc) const { return BreakDown(utc, OffsetSeconds(utc)); }

double CalendarClock::FromLocal(const LocalTime& local) const {
  // The offset depends on the moment sought. Near a change it is one of the offsets in force a day
  // before and a day after; a candidate fits when it reads back as the same wall-clock time.
  const double wall = SecondsOf(local);
  // The wall time stands in for UTC when asking for the offset; the full day's margin outweighs
  // the error this brings.
  const double before = wall - OffsetSeconds(wall - 86400);
  const double after = wall - OffsetSeconds(wall + 86400);
  const auto fits = [&](double utc) { return utc + OffsetSeconds(utc) == wall; };
  // A time repeated when clocks go back fits both ways, and the earlier moment is taken. With
  // offsets 7200 then 3600, 02:30 gives 00:30 UTC, not 01:30.
  if (fits(before) && fits(after)) return std::min(before, after);
  if (fits(after)) return after;
  return before;  // fits, or was skipped by the change to summer time: the offset from before it
}

// Accepts year-first dates with '-' or ':' and month-first dates with '-', then an optional time
// after a space or 'T'. `out` is written on success alone.
bool ParseDateTime(const std::string& text, LocalTime& out) {
  LocalTime t;
  char a = 0, b = 0;
  int consumed = 0;
  // The width check tells the two layouts apart: "03-15-2024" also yields five fields here, but
  // stops after 8 characters and so falls to the month-first pattern.
  if (std::sscanf(text.c_str(), "%4d%c%2d%c%2d%n", &t.year, &a, &t.month, &b, &t.day, &consumed) == 5 &&
      consumed == 10 && a == b && (a == '-' || a == ':')) {
  } else if (std::sscanf(text.c_str(), "%2d-%2d-%4d%n", &t.month, &t.day, &t.year, &consumed) == 3 &&
             consumed == 10) {
  } else {
    return false;
  }
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month)) return false;
  // Both patterns required 10 characters, so this cannot start past the end of the text.
  std::string rest = text.substr(10);
  if (!rest.empty()) {
    // Text after the seconds is not examined, so a zone suffix is accepted but not applied.
    if ((rest[0] != ' ' && rest[0] != 'T') ||
        std::sscanf(rest.c_str() + 1, "%2d:%2d:%2d", &t.hour, &t.minute, &t.second) != 3 || t.hour < 0 ||
        t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59)
      return false;
  }
  t.weekday = CivilFromDays(DaysFromCivil(t.year, t.month, t.day)).weekday;
  out = t;
  return true;
}

}  // namespace corvane
