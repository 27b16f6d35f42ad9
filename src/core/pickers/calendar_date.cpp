#include "core/pickers/calendar_date.h"

#include "core/clock.h"
#include "engine/ports/storage.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>

namespace corvane {

CalenderDate CalenderDate::StartOfYear(const WallClockPort* clock) {
  return {calendar::Today(clock).Year, 1, 1};
}

namespace calendar {

bool IsLeapYear(int year) { return corvane::IsLeapYear(year); }

int DaysInMonth(int year, int month) { return corvane::DaysInMonth(year, month); }

bool IsValid(const CalenderDate& d) {
  return d.Year >= 1 && d.Year <= 9999 && d.Day >= 1 && d.Day <= DaysInMonth(d.Year, d.Month);
}

// Howard Hinnant's civil-date algorithms: exact over the whole proleptic Gregorian range.
long long DaysFromCivil(const CalenderDate& d) {
  long long y = d.Year - (d.Month <= 2 ? 1 : 0);
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long mp = (d.Month + 9) % 12;
  const long long doy = (153 * mp + 2) / 5 + d.Day - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CalenderDate CivilFromDays(long long z) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

CalenderDate AddDays(const CalenderDate& date, int days) { return CivilFromDays(DaysFromCivil(date) + days); }

CalenderDate AddMonths(const CalenderDate& date, int months) {
  int index = date.Year * 12 + (date.Month - 1) + months;
  int year = index / 12;
  int month = index % 12 + 1;
  return {year, month, std::min(date.Day, DaysInMonth(year, month))};
}

CalenderDate Today(const WallClockPort* clock) {
  double utc = 0;
  int offset = 0;
  if (clock) {
    utc = clock->NowUtc();
    offset = clock->UtcOffsetSeconds(utc);
  } else {
    utc = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  }
  return CivilFromDays(static_cast<long long>(std::floor((utc + offset) / 86400.0)));
}

std::string Format(const CalenderDate& d) { return fmt::format("{:04}-{:02}-{:02}", d.Year, d.Month, d.Day); }

bool Parse(const std::string& text, CalenderDate& date) {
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
  CalenderDate d;
  if (!number(0, 4, d.Year) || !number(5, 2, d.Month) || !number(8, 2, d.Day) || !IsValid(d)) return false;
  date = d;
  return true;
}

}  // namespace calendar
}  // namespace corvane
