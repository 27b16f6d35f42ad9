#pragma once

#include "workouts/planktest/plank_test_record.h"

#include <array>
#include <string>

namespace corvane::planktest {

/// One cell of the test's month grid: its day label and the marks of a test day that falls on it.
struct CalendarCell {
  int day = 0;
  bool inMonth = false;  // a day of the shown month (else of the month before or after)
  bool enabled = true;   // the sixth week is switched off when the month ends within five
  bool today = false;
  bool attempted = false;
  float innerFill = 0, innerBackground = 0, outerFill = 0, outerBackground = 0;
};

/// A month of the grid, six weeks from Sunday.
struct CalendarMonth {
  static constexpr int kCells = 42;
  static constexpr int kFiveWeeks = 35;
  int year = 1970, month = 1;
  int dayStartIndex = 0;  // the cell of day 1: its weekday
  std::string monthText, yearText;
  std::array<CalendarCell, kCells> cells{};
};

/// Draws a month with the record's marks: an attempted day shows its best share on the outer ring and,
/// once completed, a full inner circle; today's cell is marked in the current month.
CalendarMonth DrawMonth(const PlankTestRecord& record, int year, int month);
/// The month one step back (−1) or on (+1).
void StepMonth(int& year, int& month, int change);

/// Today's target as the panel shows it: "00:30" with "sec", "02:00" with "min".
struct TargetText {
  std::string time, label;
};
TargetText FormatTarget(int seconds);

}  // namespace corvane::planktest
