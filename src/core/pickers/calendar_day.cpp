/*
 * Draws one calendar cell from the day's stored values and decides whether a tap on it counts.
 * Setting a date clears both marks, then looks the day up by its formatted date and shows the ring
 * or the single highlight. The visible mark is later the test for data, so drawing and tapping
 * stay in step.
 */
#include "core/pickers/calendar_day.h"

#include "core/message_screen.h"
#include "engine/ui/widgets.h"
#include "records/stored_records.h"

#include <optional>

namespace corvane {

namespace {

constexpr Color kGrey{0.5f, 0.5f, 0.5f};
constexpr Color kWhite{1, 1, 1};

}  // namespace

CalendarDayController::CalendarDayController(WidgetSet& cell) {
  dateLabel_ = &cell.Add<Text>("DateLabel");
  highlight_ = &cell.Add<Image>("HighlightImage");
  highlight_->SetVisible(false);
  ring_ = &cell.Add<Widget>("HabitCalendarObj");
  ring_->SetVisible(false);
  ringParts_ = &cell.Add<List>("HabitCalendarCircleParts");
  for (int i = 0; i < kLevelCategories; ++i) ringParts_->AddRow().Add<Image>("part");
  hack_ = &cell.Add<Image>("HabitCalendarHealthhackObj");
}

// The result points into `data`, so it holds only while that record's calendar values stay
// unchanged.
const std::vector<int>* CalendarDayController::DayValues(const BootcampData& data, const std::string& date) {
  if (!data.CategoryCalendarValue) return nullptr;
  for (const auto& [key, values] : *data.CategoryCalendarValue)
    if (key == date) return &values;
  return nullptr;
}

Color CalendarDayController::LevelColor(int level) const {
  return LevelColors[static_cast<size_t>(level >= 0 && level < 5 ? level : 0)];
}

void CalendarDayController::SetDate(const CalenderDate& date, bool currentMonth, bool isHabitCalendar,
                                    int itemIndex, const BootcampData& data) {
  dateLabel_->SetText(std::to_string(date.Day));
  date_ = date;
  dateString_ = calendar::Format(date);
  currentMonth_ = currentMonth;
  itemIndex_ = itemIndex;
  isShowHabitCalendar_ = isHabitCalendar;
  dateLabel_->SetTint(currentMonth ? kWhite : kGrey);
  // Both marks are hidden first because UpdateData returns without touching them when the day has
  // no values; a reused cell would otherwise keep the previous day's mark.
  ring_->SetVisible(false);
  highlight_->SetVisible(false);
  if (!currentMonth) return;
  UpdateData(isHabitCalendar, data);
}

void CalendarDayController::UpdateData(bool isHabitCalendar, const BootcampData& data) {
  isShowHabitCalendar_ = isHabitCalendar;
  const std::vector<int>* values = DayValues(data, dateString_);
  if (!values || values->empty()) return;
  // A short list reads as 0 past its end: with three values stored, categories 3 and 4 get the
  // level 0 colour and the hack at index 5 counts as not done.
  auto value = [values](int i) {
    return i < static_cast<int>(values->size()) ? (*values)[static_cast<size_t>(i)] : 0;
  };
  const bool hackDone = value(kHackItem) != 0;
  if (isHabitCalendar) {
    ring_->SetVisible(true);
    for (int i = 0; i < kLevelCategories; ++i)
      ringParts_->Row(i).Find<Image>("part")->SetTint(LevelColor(value(i)));
    if (hackDone) hack_->SetTint(HealthhackCalendarColors[1]);
    return;
  }
  if (itemIndex_ == kHackItem)
    highlight_->SetTint(HealthhackCalendarColors[hackDone ? 1 : 0]);
  else
    highlight_->SetTint(LevelColor(value(itemIndex_)));
  highlight_->SetVisible(true);
}

bool CalendarDayController::ShowsData() const {
  return isShowHabitCalendar_ ? ring_->Visible() : highlight_->Visible();
}

bool CalendarDayController::HandleSelection(const CalenderDate& today, bool online) {
  if (!online || date_ > today || !currentMonth_ || !ShowsData()) return false;
  // The loading display goes up before the handler runs. True is returned even when no handler is
  // set.
  if (auto* loading = LoadingController::Find()) loading->ShowLoading();
  if (DateSelected) DateSelected(*this);
  return true;
}

}  // namespace corvane
