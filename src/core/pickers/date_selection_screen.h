#pragma once

#include "core/pickers/calendar_date.h"
#include "core/pickers/date_wheels.h"
#include "core/screen.h"

#include <functional>

namespace corvane {

/// A modal picker of a day in the current year or a later one, on three wheels. The opener sets
/// `CalenderDateSelection`; Set hands it the date shown and closes, Back closes without it.
class DateSelectionScreenController : public ScreenControllerBase {
 public:
  /// Years offered after the current one.
  static constexpr int kYearsAhead = 5;

  std::function<void(const CalenderDate&)> CalenderDateSelection;
  /// The last year offered; the current year + kYearsAhead unless the opener sets another.
  int EndYear = 0;
  GameScreen GetScreenType() const override { return GameScreen::GroupChallengeDateSelectionScreen; }
  void Awake() override;
  using ScreenControllerBase::Show;
  void Show(const std::any& arguments) override;
  void Init(const CalenderDate& date);
  void Init(std::function<void(const CalenderDate&)> handler) { CalenderDateSelection = std::move(handler); }
  void SetDateSelected();
  void BackSelected();
  const CalenderDate& GetCalenderDate();
  void RefreshDayList();
  int StartYear() const { return startYear_; }
  DateWheels& Wheels() { return wheels_; }

 private:
  const WallClockPort* Clock() const;

  bool isActive_ = false;
  int startYear_ = 0;
  CalenderDate userSelectedDate_;
  DateWheels wheels_;
  bool subscribed_ = false;
};

/// Registers the date picker's template for the navigator.
[[gnu::cold]] void RegisterPickerScreens(Engine& engine);

}  // namespace corvane
