/*
 * Does calendar arithmetic on plain dates by way of the shared civil-date functions. Day steps go
 * through the day count, so month ends need no special case; month steps count whole months, then
 * clamp the day.
 */
#include "core/pickers/calendar_date.h"

#include "core/clock.h"
#include "engine/ports/storage.h"

#include <fmt/format.h>

namespace corvane {

CalenderDate CalenderDate::StartOfYear(const WallClockPort* clock) {
  return {calendar::Today(clock).Year, 1, 1};
}

namespace calendar {

bool IsLeapYear(int year) { return corvane::IsLeapYear(year); }

int DaysInMonth(int year, int month) { return corvane::DaysInMonth(year, month); }

// The month needs no test of its own: DaysInMonth gives 0 outside 1..12, so no day can pass.
bool IsValid(const CalenderDate& d) {
  return d.Year >= 1 && d.Year <= 9999 && d.Day >= 1 && d.Day <= DaysInMonth(d.Year, d.Month);
}

long long DaysFromCivil(const CalenderDate& d) { return corvane::DaysFromCivil(d.Year, d.Month, d.Day); }

CalenderDate CivilFromDays(long long z) {
  const LocalTime t = corvane::CivilFromDays(z);
  return {t.year, t.month, t.day};
}

CalenderDate AddDays(const CalenderDate& date, int days) { return CivilFromDays(DaysFromCivil(date) + days); }

CalenderDate AddMonths(const CalenderDate& date, int months) {
  // Counting months from zero carries the year: January 2024 less one month is 24288 - 1 = 24287,
  // which splits into year 2023 and month 11 + 1 = 12.
  int index = date.Year * 12 + (date.Month - 1) + months;
  int year = index / 12;
  int month = index % 12 + 1;
  return {year, month, std::min(date.Day, DaysInMonth(year, month))};
}

CalenderDate Today(const WallClockPort* clock) {
  const LocalTime today = CalendarClock(clock).Today();
  return {today.year, today.month, today.day};
}

std::string Format(const CalenderDate& d) { return fmt::format("{:04}-{:02}-{:02}", d.Year, d.Month, d.Day); }

bool Parse(const std::string& text, CalenderDate& date) {
  // The length test must come first, as the positions read below, up to text[9], are not
  // bounds-checked.
  if (text.size() < 10 || text[4] != '-' || text[7] != '-') return false;
  if (text.size() > 10 && text[10] != 'T' && text[10] != ' ') return false;
  auto number = [&](size_t from, size_t count, int& out) {
    out = 0;
    for (size_t i = from; i < from + count; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      out = out * 10 + (text[i] - '0');
    }
    return true;
  };
  // Parsed aside, so `date` keeps its old value on failure.
  CalenderDate d;
  if (!number(0, 4, d.Year) || !number(5, 2, d.Month) || !number(8, 2, d.Day) || !IsValid(d)) return false;
  date = d;
  return true;
}

}  // namespace calendar
}  // namespace corvane
