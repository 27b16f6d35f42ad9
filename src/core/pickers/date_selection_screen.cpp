/*
 * Runs the date picker from opening to closing. Each showing sets the wheels to today, and a wheel
 * that comes to rest has the day list fitted to the date then shown. One flag, cleared on showing
 * and set on closing, makes Set and Back ignore further taps.
 */
#include "core/pickers/date_selection_screen.h"

#include "core/asset_tables.h"
#include "engine/ports/storage.h"
#include "engine/scene/engine.h"

namespace corvane {

const WallClockPort* DateSelectionScreenController::Clock() const {
  return GetEngine().GetService<WallClockPort>();
}

void DateSelectionScreenController::Awake() {
  SetLayout("core/pickers/DateSelection");
  startYear_ = calendar::Today(Clock()).Year;
  // Awake overwrites EndYear, so an opener's own value has to be set after Awake and before Init,
  // which reads it.
  EndYear = startYear_ + kYearsAhead;
  auto& set = Widgets().Add<Button>("SetButton");
  set.SetText("Set");
  set.Clicked.Subscribe([this] { SetDateSelected(); });
  Widgets().Add<Button>("BackButton").Clicked.Subscribe([this] { BackSelected(); });
  wheels_.Create(GetObject(), *this);
}

void DateSelectionScreenController::Show(const std::any& arguments) {
  ScreenControllerBase::Show(arguments);
  isActive_ = false;
  Init(calendar::Today(Clock()));
}

void DateSelectionScreenController::Init(const CalenderDate& date) {
  // The year wheel always opens on the current year; an end before it would leave it empty.
  int endYear = std::max(EndYear, startYear_);
  wheels_.Setup(startYear_, endYear, {startYear_, date.Month, date.Day});
  // The last argument is a zero-based position: day 15 is passed as 14.
  wheels_.Days().Init(1, calendar::DaysInMonth(date.Year, date.Month), date.Day - 1);
  userSelectedDate_ = CalenderDate::StartOfYear(Clock());
  // Init runs on every showing, but the wheels are subscribed to once; otherwise each reopening
  // would add another refresh per stop.
  if (subscribed_) return;
  subscribed_ = true;
  for (auto* wheel : {&wheels_.Year(), &wheels_.Month(), &wheels_.Days()})
    wheel->CircularScrollComplete.Subscribe(wheel->GetHandle<CircularScrollController>().Weak().lock(),
                                            [this] { RefreshDayList(); });
}

// The reference is to the picker's own stored date, which the next call may change; copy it to
// keep it.
const CalenderDate& DateSelectionScreenController::GetCalenderDate() {
  wheels_.Read(startYear_, userSelectedDate_);
  return userSelectedDate_;
}

void DateSelectionScreenController::RefreshDayList() { wheels_.FitDays(GetCalenderDate()); }

void DateSelectionScreenController::SetDateSelected() {
  // A moving wheel has no settled date yet, so Set waits for all of them; Back does not need to.
  if (isActive_ || wheels_.AnyMoving()) return;
  const CalenderDate& date = GetCalenderDate();
  if (CalenderDateSelection) CalenderDateSelection(date);
  isActive_ = true;
  Dismiss();
}

void DateSelectionScreenController::BackSelected() {
  if (isActive_) return;
  isActive_ = true;
  Dismiss();
}

void RegisterPickerScreens(Engine& engine) {
  if (auto row = FindScreenRow(GameScreen::GroupChallengeDateSelectionScreen))
    engine.RegisterTemplate(std::string(row->bundle), std::string(row->screenTemplate),
                            [](Object& o) { o.Add<DateSelectionScreenController>(); });
}

}  // namespace corvane
