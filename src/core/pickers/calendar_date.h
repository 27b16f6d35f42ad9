#pragma once

#include <string>

namespace corvane {

class WallClockPort;

/// A calendar day as the pickers hand it around. 0001-01-01 is representable and means "no date".
struct CalenderDate {
  int Year = 1;
  int Month = 1;
  int Day = 1;

  CalenderDate() = default;
  CalenderDate(int year, int month, int day) : Year(year), Month(month), Day(day) {}
  /// The current year, 1 January: what a picker reads before its wheels have settled.
  static CalenderDate StartOfYear(const WallClockPort* clock);

  friend bool operator==(const CalenderDate&, const CalenderDate&) = default;
  friend auto operator<=>(const CalenderDate&, const CalenderDate&) = default;
};

namespace calendar {

bool IsLeapYear(int year);
/// 28 to 31; 0 for a month outside 1..12.
int DaysInMonth(int year, int month);
bool IsValid(const CalenderDate& date);
/// The day count from 1970-01-01 (negative before it), on the proleptic Gregorian calendar.
long long DaysFromCivil(const CalenderDate& date);
CalenderDate CivilFromDays(long long days);
CalenderDate AddDays(const CalenderDate& date, int days);
/// Months later (or earlier), the day clamped to the length of the month reached: 31 January and one
/// month give the last day of February.
CalenderDate AddMonths(const CalenderDate& date, int months);
/// The local date now; the system clock in UTC when no clock is given.
CalenderDate Today(const WallClockPort* clock);
/// "yyyy-MM-dd".
std::string Format(const CalenderDate& date);
/// Reads "yyyy-MM-dd", optionally followed by a time ("T..." or " ..."); false for anything else,
/// including days that do not exist.
bool Parse(const std::string& text, CalenderDate& date);

}  // namespace calendar
}  // namespace corvane
