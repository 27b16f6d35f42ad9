#pragma once

#include "accounts/account_screen.h"
#include "core/pickers/date_wheels.h"

#include <functional>

namespace corvane {

/// The date of birth on three looping wheels. As a step of the sign-up and profile roads (screen 33)
/// Next and Skip write it into the record; as the modal picker (screen 79) Set hands it to the opener.
/// Today's date stands for "no date given".
class DateOfBirthSelectionScreenController : public AccountScreen {
 public:
  static constexpr int kStartYear = 1900;

  explicit DateOfBirthSelectionScreenController(GameScreen screen = GameScreen::DateOfBirthSelectionScreen)
      : screen_(screen) {}
  GameScreen GetScreenType() const override { return screen_; }
  void Awake() override;
  void Show(const std::any& arguments) override;
  /// The modal picker's opener: the handler gets the wheels' date each time they rest and on Set.
  void Init(std::function<void(const CalenderDate&)> handler);

  void NextSelected();
  void SkipSelected();
  void SetSelected();
  void BackSelected() { Dismiss(); }

  int StartYear = kStartYear;
  DateWheels& Wheels() { return wheels_; }
  const CalenderDate& ReadWheels();

 private:
  void SetUpWheels();
  void WheelRested();
  Task FirstReading();
  CalenderDate Today() const;
  /// The record's date for the wheels' reading: today's means none.
  Date AsRecordDate(const CalenderDate& date) const;

  GameScreen screen_;
  DateWheels wheels_;
  CalenderDate _userSelectedDate;
  std::function<void(const CalenderDate&)> CalenderDateSelection;
};

}  // namespace corvane
