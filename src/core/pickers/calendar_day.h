#pragma once

#include "core/pickers/calendar_date.h"
#include "engine/math/maths.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace corvane {

class Image;
class List;
class Text;
class Widget;
class WidgetSet;
struct BootcampData;

/// One day of the habit month calendars. In the all-habits calendar it shows a ring of five segments
/// coloured by the levels reached that day and a centre lit when the health hack was done; in a
/// single-category calendar one mark in that category's colour. The cell's widgets live in a row of
/// the calendar's grid: "DateLabel", "HighlightImage", "HabitCalendarObj", the list
/// "HabitCalendarCircleParts" of five "part" images and "HabitCalendarHealthhackObj". The calendar
/// screen binds the cell's tap to HandleSelection.
class CalendarDayController {
 public:
  static constexpr int kLevelCategories = 5;
  static constexpr int kHackItem = 5;
  static constexpr float kOutOfMonthGrey = 0.5f;

  std::array<Color, 5> LevelColors = {Color(210 / 255.f, 0, 0), Color(228 / 255.f, 133 / 255.f, 38 / 255.f),
                                      Color(1, 226 / 255.f, 0), Color(174 / 255.f, 224 / 255.f, 38 / 255.f),
                                      Color(29 / 255.f, 249 / 255.f, 81 / 255.f)};
  std::array<Color, 2> HealthhackCalendarColors = {Color(210 / 255.f, 0, 0), Color(0, 196 / 255.f, 1)};

  /// Receives a tapped cell that may be opened; set by the calendar screen.
  std::function<void(CalendarDayController&)> DateSelected;

  /// Makes the cell's widgets in a row of the grid.
  explicit CalendarDayController(WidgetSet& cell);

  void SetDate(const CalenderDate& date, bool currentMonth, bool isHabitCalendar, int itemIndex,
               const BootcampData& data);
  /// Draws the day again from the record, for the given display kind.
  void UpdateData(bool isHabitCalendar, const BootcampData& data);
  /// The cell's tap: it counts only online, on today or earlier, in the shown month and on a day that
  /// shows data. Answers whether it was handed on.
  bool HandleSelection(const CalenderDate& today, bool online);

  const CalenderDate& Date() const { return date_; }
  bool CurrentMonth() const { return currentMonth_; }

  /// The six values of a day, or none.
  static const std::vector<int>* DayValues(const BootcampData& data, const std::string& date);
  /// The colour of a level; one outside 0..4 (from the service) shows as level 0.
  Color LevelColor(int level) const;

 private:
  bool ShowsData() const;

  Text* dateLabel_ = nullptr;
  Image* highlight_ = nullptr;
  Widget* ring_ = nullptr;
  List* ringParts_ = nullptr;
  Image* hack_ = nullptr;
  CalenderDate date_;
  std::string dateString_;
  bool currentMonth_ = false;
  int itemIndex_ = 0;
  bool isShowHabitCalendar_ = false;
};

}  // namespace corvane
