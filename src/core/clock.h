#pragma once

#include <string>

namespace corvane {

class Engine;

/// A moment of local time, broken down.
struct LocalTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int weekday = 4;  // 0 Sunday
  friend bool operator==(const LocalTime&, const LocalTime&) = default;
};

/// The wall clock of the engine's WallClockPort (the system clock when none is set).
double NowUtc(const Engine& engine);
LocalTime LocalNow(const Engine& engine);
LocalTime ToLocal(const Engine& engine, double utc);
/// Breaks down a moment at a fixed offset from UTC.
LocalTime BreakDown(double utc, int offsetSeconds);
/// Days since 1970-01-01 of a civil date, and back.
long long DaysFromCivil(int year, int month, int day);
LocalTime CivilFromDays(long long days);

/// "yyyy-MM-dd HH:mm:ss".
std::string FormatDateTime(const LocalTime& t);
/// "yyyy-MM-dd".
std::string FormatDate(const LocalTime& t);
/// "MMMM dd, yyyy", with the English month name.
std::string FormatLongDate(const LocalTime& t);
/// Reads "yyyy-MM-dd", "yyyy:MM:dd" or "MM-dd-yyyy", each optionally followed by " HH:mm:ss" or "THH:mm:ss".
bool ParseDateTime(const std::string& text, LocalTime& out);

}  // namespace corvane
