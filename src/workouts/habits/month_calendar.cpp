/*
 * Shows one month of habit days as whole weeks of cells and reports a tapped day through
 * ItemSelected. Show and the month arrows set currentMonth_ and call GetCalendarValues, which asks
 * the service when online and otherwise goes straight to the stored record. Service values are
 * merged into that record first, and the cells then read only the record, so a failed request
 * still leaves a usable month. Building a grid blocks input until the owner's next Tick.
 */
#include "workouts/habits/month_calendar.h"

#include "core/game_state.h"
#include "core/message_screen.h"
#include "core/messages.h"
#include "engine/scene/object.h"
#include "webservice/web_service_manager.h"
#include "workouts/habits/habit_rules.h"
#include "workouts/habits/habit_store.h"
#include "workouts/habits/habit_widgets.h"

#include <fmt/format.h>
#include <cctype>

namespace corvane {

namespace {

BootcampDataController& Store() { return BootcampDataController::GetSharedInstance(); }

// Checks that the game state and the web service exist before callers reach for their shared
// instances, so a missing one counts as offline.
bool Online() {
  GameState* state = GameState::Find();
  return state && state->IsInternetConnected && WebServiceManager::Exists();
}

// Null means either no calendar at all or no entry for the date. The pointer leads into the
// record, so use it before the record changes.
const std::vector<int>* ListOf(const std::string& date) {
  const BootcampData& record = Store().GetBootcampData();
  return record.CategoryCalendarValue ? record.CategoryCalendarValue->Find(date) : nullptr;
}

}  // namespace

// ---- Day cell ----

CalendarDayController::CalendarDayController(WidgetSet& cell) : cell_(cell) {
  DateLabel = &cell.Add<Text>("DateLabel");
  HighlightImage = &cell.Add<Image>("HighlightImage");
  HabitCalendarObj = &cell.Add<Widget>("HabitCalendarObj");
  for (int i = 0; i < 5; ++i) HabitCalendarCircleParts.push_back(&cell.Add<Image>(fmt::format("Arc{}", i)));
  HabitCalendarHealthhackObj = &cell.Add<Image>("HackCenter");
}

void CalendarDayController::SetDate(const LocalTime& date, bool inMonth, bool isHabitCalendar,
                                    int itemIndex) {
  date_ = date;
  dateString_ = FormatDate(date);
  currentMonth = inMonth;
  itemIndex_ = itemIndex;
  DateLabel->SetText(std::to_string(date.day));
  DateLabel->SetAlpha(inMonth ? 1.f : 0.5f);
  UpdateData(isHabitCalendar);
}

// Runs again on cells already drawn, so it first hides both marks and greys the centre; otherwise
// an old mark would stay when the view or the data changes.
void CalendarDayController::UpdateData(bool isHabitCalendar) {
  HabitCalendarObj->SetVisible(false);
  HighlightImage->SetVisible(false);
  HabitCalendarHealthhackObj->SetTint(Color{0.35f, 0.38f, 0.45f});
  showsData_ = false;
  const std::vector<int>* list = currentMonth ? ListOf(dateString_) : nullptr;
  // A short list is treated as no data, because the code below indexes all six categories. Such a
  // cell stays blank and, through showsData_, refuses taps.
  if (!list || list->size() < static_cast<std::size_t>(habits::kCategoryCount)) return;
  showsData_ = true;
  if (isHabitCalendar) {
    HabitCalendarObj->SetVisible(true);
    // The first five values colour the arcs and the last one the centre. For {3, 0, 0, 0, 0, 0}
    // the first arc takes the colour of level 3, the others that of level 0, and the centre stays
    // grey.
    for (std::size_t i = 0; i < HabitCalendarCircleParts.size(); ++i)
      HabitCalendarCircleParts[i]->SetTint(habits::LevelColor((*list)[i]));
    if (list->back() != 0) HabitCalendarHealthhackObj->SetTint(habits::HackColor(true));
  } else {
    HighlightImage->SetVisible(true);
    // Category 5, the health hack, is either done or not, so it has its own pair of colours
    // instead of a level colour.
    HighlightImage->SetTint(itemIndex_ == 5
                                ? habits::HackColor(list->back() != 0)
                                : habits::LevelColor((*list)[static_cast<std::size_t>(itemIndex_)]));
  }
}

// The day difference is 0 for today and negative for tomorrow, so today still counts and future
// days do not.
bool CalendarDayController::TapCounts(const LocalTime& today, bool online) const {
  return online && currentMonth && showsData_ && CalendarDaysBetween(date_, today) >= 0;
}

// ---- Month calendar ----

CalendarScreenController::CalendarScreenController(WidgetSet& widgets, Component& owner) : owner_(owner) {
  DaysParent = &widgets.Add<List>("DaysParent");
  MonthText_ = &widgets.Add<Text>("MonthText");
  auto& next = widgets.Add<Button>("NextMonthButton");
  next.Clicked.Subscribe([this] { HandleChooseNextMonth(); });
  auto& prev = widgets.Add<Button>("PrevMonthButton");
  prev.Clicked.Subscribe([this] { HandleChoosePrevMonth(); });
}

void CalendarScreenController::Show(bool isHabitShow, int itemIndex) {
  isHabitCalendarShow_ = isHabitShow;
  itemIndex_ = itemIndex;
  currentMonth_ = CalendarClock(owner_.GetEngine()).Today();
  currentMonth_.day = 1;
  GetCalendarValues();
}

void CalendarScreenController::GetCalendarValues() {
  if (!Online()) {
    LoadValues();
    return;
  }
  canTakeInput_ = false;
  // Each request takes a new number and its reply carries it. If Show asks again before the first
  // reply arrives, that reply holds 1 while the counter is at 2, and it is dropped without merging
  // or redrawing.
  const int asked = ++generation_;
  GameState& state = GameState::GetSharedInstance();
  WebServiceManager::GetSharedInstance().GetBootcampCalendar(
      state.AccessToken, currentMonth_.month, currentMonth_.year,
      WebHandler::For(owner_, [this, asked](const WebServiceResponseEventArgs& r) {
        if (asked != generation_) return;  // a month already left
        if (r.ResponseCode != 200) {
          // The stored days are drawn before the message appears, so the user still has a calendar
          // after a failed request.
          LoadValues();
          MessageController::ShowMessage(std::string(Corvane2ReWriteMessages::NetworkError),
                                         MessageScreenType::OK, "ERROR");
          return;
        }
        if (r.ResponseType == WebServiceResponseType::Success) {
          BootcampData& record = Store().GetBootcampData();
          if (!record.CategoryCalendarValue) record.CategoryCalendarValue.emplace();
          // A day the phone holds keeps its own values.
          for (const auto& [date, list] : habits::CalendarValues(r.Text()))
            if (!record.CategoryCalendarValue->Contains(date)) record.CategoryCalendarValue->Set(date, list);
        }
        LoadValues();
      }));
}

void CalendarScreenController::LoadValues() { HandleMonthChange(); }

void CalendarScreenController::HandleMonthChange() {
  canTakeInput_ = false;
  LocalTime first = currentMonth_;
  first.weekday = Weekday(first.year, first.month, 1);
  LocalTime date = AddDays(first, -first.weekday);
  // The cells go before their rows, since each cell holds pointers to widgets inside its row.
  dayList_.clear();
  DaysParent->Clear();
  // The grid starts on or before the 1st, often in the previous month, so the month is tested only
  // after a full week has been added. January 2026 takes five weeks, 35 cells, and stops when the
  // date reaches February.
  do {
    for (int i = 0; i < 7; ++i) {
      auto cell = std::make_unique<CalendarDayController>(DaysParent->AddRow());
      cell->SetDate(date, date.month == currentMonth_.month, isHabitCalendarShow_, itemIndex_);
      // Taken before the push, this is the position of both the new cell and the row just added;
      // the two lists must grow together for taps to find their day.
      const int index = static_cast<int>(dayList_.size());
      auto& tap = DaysParent->Row(index).Add<Button>("CellButton");
      tap.Clicked.Subscribe([this, index] { HandleChooseDate(index); });
      dayList_.push_back(std::move(cell));
      date = AddDays(date, 1);
    }
  } while (date.month == currentMonth_.month);
  std::string heading = FormatMonthYear(currentMonth_);
  for (char& c : heading) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  MonthText_->SetText(heading);
  building_ = true;  // input is taken from the next frame on
}

void CalendarScreenController::Tick() {
  if (!building_) return;
  building_ = false;
  canTakeInput_ = true;
}

void CalendarScreenController::HandleChooseNextMonth() {
  if (!canTakeInput_) return;
  // currentMonth_ is kept on the 1st, so adding the month's length lands on the next 1st: January
  // 1 plus 31 days is February 1.
  currentMonth_ = AddDays(currentMonth_, DaysInMonth(currentMonth_.year, currentMonth_.month));
  currentMonth_.day = 1;
  GetCalendarValues();
}

void CalendarScreenController::HandleChoosePrevMonth() {
  if (!canTakeInput_) return;
  // One day before the 1st is the last day of the previous month, so the day has to be set back to
  // 1 afterwards.
  currentMonth_ = AddDays(currentMonth_, -1);
  currentMonth_.day = 1;
  GetCalendarValues();
}

void CalendarScreenController::HandleChooseDate(int cellIndex) {
  // Also turns away the -1 that CellOf gives for a date outside the grid.
  if (cellIndex < 0 || cellIndex >= CellCount()) return;
  CalendarDayController& cell = Cell(cellIndex);
  if (!cell.TapCounts(CalendarClock(owner_.GetEngine()).Today(), Online())) return;
  if (!canTakeInput_) return;
  busy_ = HoldBusyIndicator();
  // A copy, because the cell may be rebuilt before the reply comes.
  const std::string date = cell.dateString();
  WebServiceManager::GetSharedInstance().GetBootcampValues(
      GameState::GetSharedInstance().AccessToken, date,
      WebHandler::For(owner_, [this, date](const WebServiceResponseEventArgs& r) {
        // Released before the reply is judged, so a failed request does not leave the busy
        // indicator showing.
        busy_.Release();
        if (!r.Usable()) return;
        DayPair pair = habits::DayValues(r.Text());
        // A reply without a day becomes the tapped date with all zeros. The home screen opens
        // today when the key is empty, so the date must be filled in here.
        if (pair.first.empty()) pair = {date, std::vector<int>(habits::kCategoryCount, 0)};
        if (ItemSelected) ItemSelected(pair);
      }));
}

int CalendarScreenController::CellOf(const std::string& date) const {
  for (std::size_t i = 0; i < dayList_.size(); ++i)
    if (dayList_[i]->dateString() == date) return static_cast<int>(i);
  return -1;
}

// A date outside the grid is ignored, and only the one cell is redrawn, without a request or a
// rebuild.
void CalendarScreenController::UpdateData(const std::string& date) {
  const int i = CellOf(date);
  if (i >= 0) dayList_[static_cast<std::size_t>(i)]->UpdateData(isHabitCalendarShow_);
}

}  // namespace corvane
