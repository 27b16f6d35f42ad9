#pragma once

#include "core/pickers/calendar_date.h"
#include "core/pickers/wheel_picker.h"

#include <array>
#include <string>

namespace corvane {

class Object;
class UiPanel;

/// The twelve month names of the month wheels, January first.
const std::array<std::string, 12>& MonthNames();

/// Year, month and day wheels side by side, as the date pickers use them. Each wheel lives on its own
/// child object of the screen and is drawn through the list "<Name>Wheel" and dragged through the drag
/// area "<Name>Drag" of the screen's panel.
class DateWheels {
 public:
  /// Makes the three wheels under the screen's object and their widgets on its panel.
  void Create(Object& screen, UiPanel& panel);

  CircularScrollController& Year() const { return *year_; }
  CircularScrollController& Month() const { return *month_; }
  CircularScrollController& Days() const { return *days_; }
  bool AnyMoving() const { return year_->IsMoving() || month_->IsMoving() || days_->IsMoving(); }

  /// Lays the wheels out on a date: years firstYear..lastYear with `date.Year` chosen when it lies in
  /// that range (else the first), the month, and the days of that month.
  void Setup(int firstYear, int lastYear, const CalenderDate& date);
  /// Reads the wheels into `date`; a wheel that is moving keeps its previous value. The day never goes
  /// past the end of the month read.
  void Read(int firstYear, CalenderDate& date) const;
  /// Gives the day wheel as many days as the month shown has; a centred day past the new end becomes
  /// the last day.
  void FitDays(const CalenderDate& date);

 private:
  CircularScrollController* year_ = nullptr;
  CircularScrollController* month_ = nullptr;
  CircularScrollController* days_ = nullptr;
};

}  // namespace corvane
