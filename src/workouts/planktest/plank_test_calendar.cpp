/*
 * Turns a record of test days into the cells of a month grid, and a number of seconds into a clock
 * text. DrawMonth first numbers all the cells from the weekday of day 1, then lays the marks of
 * attempted days and of today over them, finding their cells by the same offset. It only reads the
 * record.
 */
#include "workouts/planktest/plank_test_calendar.h"

#include <fmt/format.h>

namespace corvane::planktest {

void StepMonth(int& year, int& month, int change) {
  month += change;
  while (month < 1) {
    month += 12;
    --year;
  }
  while (month > 12) {
    month -= 12;
    ++year;
  }
}

CalendarMonth DrawMonth(const PlankTestRecord& record, int year, int month) {
  CalendarMonth shown;
  shown.year = year;
  shown.month = month;
  shown.monthText = std::string(MonthName(month));
  shown.yearText = std::to_string(year);
  shown.dayStartIndex = Weekday(year, month, 1);

  int days = DaysInMonth(year, month);
  int previousYear = year, previousMonth = month;
  StepMonth(previousYear, previousMonth, -1);
  int previousDays = DaysInMonth(previousYear, previousMonth);
  for (int i = 0; i < CalendarMonth::kCells; ++i) {
    CalendarCell& cell = shown.cells[i];
    // With day 1 in cell 3, cell 0 gives -2, which reads 29 after a month of 31 days; in a month
    // of 30 days cell 33 gives 31 and reads 1.
    int day = i - shown.dayStartIndex + 1;
    if (day < 1) {
      cell.day = previousDays + day;
    } else if (day > days) {
      cell.day = day - days;
    } else {
      cell.day = day;
      cell.inMonth = true;
    }
    // A month of 31 days needs the sixth week when it starts in cell 5 (36 cells), but not in cell
    // 4 (35).
    cell.enabled = i < CalendarMonth::kFiveWeeks || shown.dayStartIndex + days > CalendarMonth::kFiveWeeks;
  }

  for (int i = 0; i < PlankTestRecord::kDays; ++i) {
    LocalTime date = AddDays(record.StartDate(), i);
    if (date.year != year || date.month != month || !record.IsDayAttempted()[i]) continue;
    CalendarCell& cell = shown.cells[shown.dayStartIndex + date.day - 1];
    cell.attempted = true;
    cell.outerFill = record.PercentageCompleted()[i] / 100.0f;
    cell.innerFill = record.IsDayCompleted()[i] ? 1.0f : 0.0f;
    cell.innerBackground = cell.outerBackground = 1.0f;
  }

  const LocalTime& today = record.TodaysDate();
  if (today.year == year && today.month == month)
    shown.cells[shown.dayStartIndex + today.day - 1].today = true;
  return shown;
}

TargetText FormatTarget(int seconds) {
  int minutes = seconds / 60, rest = seconds % 60;
  return {fmt::format("{:02}:{:02}", minutes, rest), minutes > 0 ? "min" : "sec"};
}

}  // namespace corvane::planktest
