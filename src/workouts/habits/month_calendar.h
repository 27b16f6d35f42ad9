#pragma once

#include "core/busy_hold.h"
#include "core/clock.h"
#include "engine/ui/widgets.h"
#include "records/stored_records.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace corvane {

class Component;

/// One day of the habit month calendars: its number and either a ring of the five levels with the
/// health hack in the centre, or one category's mark.
class CalendarDayController {
 public:
  explicit CalendarDayController(WidgetSet& cell);
  void SetDate(const LocalTime& date, bool currentMonth, bool isHabitCalendar, int itemIndex);
  /// Redraws the day from the record as it is now.
  void UpdateData(bool isHabitCalendar);
  /// A tap counts online, for a day of the shown month up to today that shows data.
  bool TapCounts(const LocalTime& today, bool online) const;

  const std::string& dateString() const { return dateString_; }
  const LocalTime& Date() const { return date_; }
  bool currentMonth = false;
  bool ShowsData() const { return showsData_; }

 private:
  WidgetSet& cell_;
  Text* DateLabel = nullptr;
  Image* HighlightImage = nullptr;
  Widget* HabitCalendarObj = nullptr;
  std::vector<Image*> HabitCalendarCircleParts;
  Image* HabitCalendarHealthhackObj = nullptr;
  LocalTime date_;
  std::string dateString_;
  int itemIndex_ = 0;
  bool showsData_ = false;
};

/// A month of day cells in whole weeks, filled with the service's values for days the record lacks;
/// month arrows and taps on days are taken only once a month is fully built.
class CalendarScreenController {
 public:
  using DayPair = std::pair<std::string, std::vector<int>>;

  /// Makes its widgets in `widgets`; replies go through `owner`, so they are dropped once it has gone.
  CalendarScreenController(WidgetSet& widgets, Component& owner);

  void Show(bool isHabitShow, int itemIndex);
  void GetCalendarValues();
  void HandleChooseNextMonth();
  void HandleChoosePrevMonth();
  void HandleChooseDate(int cellIndex);
  void UpdateData(const std::string& date);
  /// Run by the owner each frame: the month being built takes input from the frame after it was made.
  void Tick();

  bool CanTakeInput() const { return canTakeInput_; }
  const LocalTime& CurrentMonth() const { return currentMonth_; }
  int CellCount() const { return static_cast<int>(dayList_.size()); }
  CalendarDayController& Cell(int i) { return *dayList_.at(static_cast<std::size_t>(i)); }
  /// The cell of a date key, or none.
  int CellOf(const std::string& date) const;
  std::function<void(const DayPair&)> ItemSelected;
  const std::string& MonthText() const { return MonthText_->Value(); }

 private:
  void LoadValues();
  void HandleMonthChange();

  Component& owner_;
  List* DaysParent = nullptr;
  Text* MonthText_ = nullptr;
  std::vector<std::unique_ptr<CalendarDayController>> dayList_;
  LocalTime currentMonth_;
  bool isHabitCalendarShow_ = true;
  int itemIndex_ = 0;
  bool canTakeInput_ = false;
  bool building_ = false;
  int generation_ = 0;
  BusyHold busy_;
};

}  // namespace corvane
