/*
 * Shows a date of birth on three wheels and passes the chosen date on. screen_ decides the mode:
 * the sign-up step works on the shared SignUpInfo and moves to the country screen, while the modal
 * picker gives the date to the handler set by Init. Awake has to create the wheels before Show
 * positions them. Next, Skip and Set do nothing while a wheel is moving.
 */
#include "accounts/date_of_birth.h"

#include "engine/ports/storage.h"
#include "engine/scene/engine.h"

namespace corvane {

void DateOfBirthSelectionScreenController::Awake() {
  bool modal = screen_ == GameScreen::DateSelectionScreen;
  SetLayout(modal ? "accounts/DateOfBirthPicker" : "accounts/DateOfBirth");
  wheels_.Create(GetObject(), *this);
  for (auto* wheel : {&wheels_.Year(), &wheels_.Month(), &wheels_.Days()})
    wheel->CircularScrollComplete.Subscribe(wheel->GetHandle<CircularScrollController>().Weak().lock(),
                                            [this] { WheelRested(); });
  if (modal) {
    AddButton("SetButton", "Set", [this] { SetSelected(); });
  } else {
    AddButton("NextButton", "Next", [this] { NextSelected(); });
    AddButton("SkipButton", "Skip", [this] { SkipSelected(); });
  }
  AddButton("BackButton", "Back", [this] { BackSelected(); });
}

CalenderDate DateOfBirthSelectionScreenController::Today() const {
  return calendar::Today(GetEngine().GetService<WallClockPort>());
}

void DateOfBirthSelectionScreenController::Show(const std::any& arguments) {
  AccountScreen::Show(arguments);
  SetUpWheels();
}

void DateOfBirthSelectionScreenController::SetUpWheels() {
  CalenderDate today = Today();
  CalenderDate start = today;
  if (auto* state = GameState::Find()) {
    const Date& dob = state->SignUpInfo.DateOfBirth;
    // A date the wheels cannot show (before the first year) opens them on today instead.
    if (dob.IsGiven() && dob.year >= StartYear && dob.year <= today.Year)
      start = {dob.year, dob.month, dob.day};
  }
  wheels_.Setup(StartYear, today.Year, start);
  _userSelectedDate = CalenderDate::StartOfYear(GetEngine().GetService<WallClockPort>());
}

const CalenderDate& DateOfBirthSelectionScreenController::ReadWheels() {
  // Refreshes the one stored date and returns a reference to it, so a later call changes what an
  // earlier caller still holds.
  wheels_.Read(StartYear, _userSelectedDate);
  return _userSelectedDate;
}

void DateOfBirthSelectionScreenController::WheelRested() {
  // The day wheel is fitted to the month and year first and the wheels are then read again, so the
  // handler gets the date after the fit, and only once all wheels are still.
  wheels_.FitDays(ReadWheels());
  if (CalenderDateSelection && !wheels_.AnyMoving()) CalenderDateSelection(ReadWheels());
}

Task DateOfBirthSelectionScreenController::FirstReading() {
  // Gives the handler a first date without a touch of the wheels, provided they are at rest by
  // then.
  co_await Seconds(0.2);
  WheelRested();
}

void DateOfBirthSelectionScreenController::Init(std::function<void(const CalenderDate&)> handler) {
  CalenderDateSelection = std::move(handler);
  StartTask(FirstReading());
}

Date DateOfBirthSelectionScreenController::AsRecordDate(const CalenderDate& date) const {
  // The wheels cannot stand on nothing, so a reading of today is stored as an empty Date.
  if (date == Today()) return Date{};
  return Date{date.Year, date.Month, date.Day};
}

void DateOfBirthSelectionScreenController::NextSelected() {
  if (wheels_.AnyMoving()) return;
  State().SignUpInfo.DateOfBirth = AsRecordDate(ReadWheels());
  Navigator().Navigate(GameScreen::CountrySelectionScreen);
}

void DateOfBirthSelectionScreenController::SkipSelected() {
  if (wheels_.AnyMoving()) return;
  // Skip stores no new date: it clears the record when the wheels stand on today and otherwise
  // leaves the earlier one.
  if (ReadWheels() == Today()) State().SignUpInfo.DateOfBirth = Date{};
  Navigator().Navigate(GameScreen::CountrySelectionScreen);
}

void DateOfBirthSelectionScreenController::SetSelected() {
  if (wheels_.AnyMoving()) return;
  const CalenderDate& date = ReadWheels();
  if (CalenderDateSelection) CalenderDateSelection(date);
  Dismiss();
}

}  // namespace corvane
