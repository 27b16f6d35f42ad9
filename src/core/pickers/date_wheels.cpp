/*
 * Builds the year, month and day wheels of a date picker and converts between their centred rows
 * and a date. Create must run first, since the other methods dereference the three wheel pointers
 * it sets. Setup then puts the wheels on a date; after a turn, Read takes the settled wheels into
 * a date, and FitDays matches the day wheel's length to that date's month.
 */
#include "core/pickers/date_wheels.h"

#include "engine/scene/scene.h"
#include "engine/ui/panel.h"

namespace corvane {

const std::array<std::string, 12>& MonthNames() {
  static const std::array<std::string, 12> kNames = {"January",   "February", "March",    "April",
                                                     "May",       "June",     "July",     "August",
                                                     "September", "October",  "November", "December"};
  return kNames;
}

namespace {

CircularScrollController& MakeWheel(Object& screen, UiPanel& panel, const std::string& name) {
  Object& object = screen.GetScene().Create(name + "Wheel", &screen);
  auto& wheel = object.Add<CircularScrollController>();
  wheel.BindList(&panel.Widgets().Add<List>(name + "Wheel"));
  auto& drag = panel.Widgets().Add<DragArea>(name + "Drag");
  auto owner = wheel.GetHandle<CircularScrollController>().Weak().lock();
  // The lambdas hold a plain reference to the wheel, so each subscription is made with the wheel's
  // own handle as its owner.
  drag.DragBegan.Subscribe(owner, [&wheel](Vec2 p) { wheel.OnBeginDrag(p); });
  drag.Dragged.Subscribe(owner, [&wheel](Vec2 p, Vec2 d) { wheel.OnDrag(p, d); });
  drag.DragEnded.Subscribe(owner, [&wheel](Vec2 p) { wheel.OnEndDrag(p); });
  // A wheel turned away from the user shows earlier entries, as a drag downwards does.
  drag.Scrolled.Subscribe(owner, [&wheel](float notches) { wheel.TurnBy(-static_cast<int>(notches)); });
  // The layout's pixels become the wheel's units: the rows follow the finger.
  drag.SetSpan({0, wheel.canvasHeight});
  return wheel;
}

}  // namespace

void DateWheels::Create(Object& screen, UiPanel& panel) {
  year_ = &MakeWheel(screen, panel, "Year");
  month_ = &MakeWheel(screen, panel, "Month");
  days_ = &MakeWheel(screen, panel, "Day");
  // The month texts must be in place before Setup, because Init on an empty list returns without
  // making any rows.
  month_->listContent.assign(MonthNames().begin(), MonthNames().end());
}

void DateWheels::Setup(int firstYear, int lastYear, const CalenderDate& date) {
  // For the years 2026 to 2031 and the date 2026-03-31, the three wheels start at the indices 0, 2
  // and 30.
  int yearIndex = date.Year >= firstYear && date.Year <= lastYear ? date.Year - firstYear : 0;
  year_->Init(firstYear, lastYear, yearIndex);
  month_->Init(std::clamp(date.Month, 1, 12) - 1);
  int days = calendar::DaysInMonth(date.Year, std::clamp(date.Month, 1, 12));
  days_->Init(1, days, std::clamp(date.Day, 1, days) - 1);
}

void DateWheels::Read(int firstYear, CalenderDate& date) const {
  if (!year_->IsMoving()) date.Year = firstYear + year_->GetCurrentSelecedIndex();
  if (!month_->IsMoving()) date.Month = month_->GetCurrentSelecedIndex() + 1;
  if (!days_->IsMoving()) date.Day = days_->GetCurrentSelecedIndex() + 1;
  // Year and month are read first because they set the limit: 31 March with the month wheel turned
  // to April reads as 30 April.
  date.Day = std::min(date.Day, calendar::DaysInMonth(date.Year, date.Month));
}

void DateWheels::FitDays(const CalenderDate& date) {
  int wanted = calendar::DaysInMonth(date.Year, date.Month);
  int have = days_->getListLength();
  // Both calls renumber the rows where they stand, so the day wheel may still be turning here.
  if (have < wanted) days_->AddingScrollItem(wanted - have);
  if (have > wanted) days_->RemoveScrollItem(have - wanted);
}

}  // namespace corvane
