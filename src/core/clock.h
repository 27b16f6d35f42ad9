#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

class Engine;
class WallClockPort;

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

/// The moment at which a zone-less time is read as UTC, in seconds since 1970.
double SecondsOf(const LocalTime& t);

bool IsLeapYear(int year);
/// 28 to 31; 0 for a month outside 1..12.
int DaysInMonth(int year, int month);
/// "January" .. "December"; "" outside 1..12.
std::string_view MonthName(int month);
/// 0 for Sunday .. 6 for Saturday.
int Weekday(int year, int month, int day);

/// Whole calendar days from one date to another, times of day ignored: the next day is 1 whatever the
/// hours, and a change to or from summer time never gains or loses one.
int CalendarDaysBetween(const LocalTime& from, const LocalTime& to);
/// Whole days from one zone-less time to another, truncated towards zero: 23 hours later is 0, 25 is 1,
/// 25 hours earlier is -1. Both are read as wall-clock times, so summer time does not enter either.
int WholeDaysBetween(const LocalTime& from, const LocalTime& to);
/// The same time of day `days` later (or earlier), with the weekday set.
LocalTime AddDays(const LocalTime& t, int days);

/// "yyyy-MM-dd HH:mm:ss".
std::string FormatDateTime(const LocalTime& t);
/// "yyyy-MM-dd".
std::string FormatDate(const LocalTime& t);
/// "MMMM dd, yyyy", with the English month name.
std::string FormatLongDate(const LocalTime& t);
/// "MMMM  yyyy": the month name, two blanks and the year, as the month headings show it.
std::string FormatMonthYear(const LocalTime& t);
/// "MM/dd".
std::string FormatMonthDay(const LocalTime& t);
/// Reads "yyyy-MM-dd", "yyyy:MM:dd" or "MM-dd-yyyy", each optionally followed by " HH:mm:ss" or "THH:mm:ss",
/// as it stands: no zone is applied. Days that do not exist are refused.
bool ParseDateTime(const std::string& text, LocalTime& out);
/// An end date as the service writes it: "", "0000-00-00" and "0000-00-00 00:00:00" (also with ':'
/// between the date's parts) mean that there is no end.
bool IsNoDate(std::string_view text);
/// Reads an end date: none for "no end" and for text that is not a date.
std::optional<LocalTime> ParseEndDate(const std::string& text);

/// The local calendar over a wall clock and its time zone: the engine's WallClockPort (a fake that tests
/// set and move on), or the system clock in UTC when there is none. It holds no state of its own, so a
/// clock moved on between two calls is seen by the second.
class CalendarClock {
 public:
  explicit CalendarClock(const WallClockPort* clock) : clock_(clock) {}
  explicit CalendarClock(const Engine& engine);

  double NowUtc() const;
  /// The local date and time now.
  LocalTime Now() const;
  /// The local date now, at midnight.
  LocalTime Today() const;
  /// A moment as local time, at the zone's offset of that moment.
  LocalTime ToLocal(double utc) const;
  /// A moment as UTC, broken down.
  static LocalTime ToUtc(double utc) { return BreakDown(utc, 0); }
  /// The moment of a local time. A time that the change to summer time skips is read with the offset
  /// from before the change; one that occurs twice when it ends is the earlier of the two.
  double FromLocal(const LocalTime& local) const;
  /// A local time as UTC, and a UTC time as local: the conversions of the service's texts.
  LocalTime LocalToUtc(const LocalTime& local) const { return ToUtc(FromLocal(local)); }
  LocalTime UtcToLocal(const LocalTime& utc) const { return ToLocal(SecondsOf(utc)); }
  int OffsetSeconds(double utc) const;

 private:
  const WallClockPort* clock_;
};

}  // namespace corvane
