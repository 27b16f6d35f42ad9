#pragma once

#include "engine/math/maths.h"
#include "engine/ui/widgets.h"

#include <vector>

namespace corvane {

class Component;
class Engine;

/// A month grid that ticks the days on which the user exercised, fetched month by month. It adds its
/// widgets to the screen that shows it: "MonthText", "YearText", the arrows "PreviousMonth" and
/// "NextMonth", and the list "DayList" of 42 cells (six weeks from Sunday), each with "day", "tick" and
/// "greenBridge" (the band that joins a tick to the next day's).
class PlankDayCalendar {
 public:
  static constexpr int kCells = 42;
  static constexpr int kFiveWeeks = 35;

  PlankDayCalendar(Component& owner, WidgetSet& widgets);

  /// Today's month.
  void Show();
  /// Moves by a month: −1 back, +1 on.
  void ResetDate(int monthChange);
  /// Ticks the days of the shown month.
  void ShowPlankDates(const std::vector<int>& days);

  int Year() const { return year_; }
  int Month() const { return month_; }
  int DayStartIndex() const { return dayStartIndex_; }
  List& Days() { return *dayList_; }

 private:
  void DrawMonth();
  void Fetch();

  Component& owner_;
  Text* monthText_ = nullptr;
  Text* yearText_ = nullptr;
  List* dayList_ = nullptr;
  int year_ = 1970, month_ = 1, dayStartIndex_ = 0;
};

/// The colour of a habit level 0 … 4 on a calendar day; a level outside that range shows as level 0.
Color LevelColor(int level);

}  // namespace corvane
