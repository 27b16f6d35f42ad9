/*
 * Lays out one month on a fixed grid of cells and ticks the days with exercise. Show and ResetDate
 * set year_ and month_, then DrawMonth writes the day numbers, clears old ticks and starts Fetch,
 * whose reply goes to ShowPlankDates. dayStartIndex_, set while drawing, turns a day of the month
 * into its cell, so ticks can be placed only after the month is drawn. LevelColor stands apart and
 * maps a level to a colour.
 */
#include "leaderboards/plank_calendar.h"

#include "accounts/account_screen.h"
#include "accounts/account_texts.h"
#include "core/clock.h"
#include "core/game_state.h"
#include "core/message_screen.h"
#include "core/pickers/calendar_date.h"
#include "webservice/json_parser.h"
#include "webservice/web_service_manager.h"

#include <algorithm>
#include <array>

namespace corvane {

namespace {

constexpr float kOutOfViewAlpha = 0.5f;

}  // namespace

// The cells are made once and refilled for each month. The arrow handlers hold this object's
// address, so it must stay in place for as long as they can be clicked.
PlankDayCalendar::PlankDayCalendar(Component& owner, WidgetSet& widgets) : owner_(owner) {
  monthText_ = &widgets.Add<Text>("MonthText");
  yearText_ = &widgets.Add<Text>("YearText");
  dayList_ = &widgets.Add<List>("DayList");
  widgets.Add<Button>("PreviousMonth").Clicked.Subscribe([this] { ResetDate(-1); });
  widgets.Add<Button>("NextMonth").Clicked.Subscribe([this] { ResetDate(+1); });
  for (int i = 0; i < kCells; ++i) {
    WidgetSet& cell = dayList_->AddRow();
    cell.Add<Text>("day");
    cell.Add<Widget>("tick").SetVisible(false);
    cell.Add<Widget>("greenBridge").SetVisible(false);
  }
}

void PlankDayCalendar::Show() {
  const LocalTime today = LocalNow(owner_.GetEngine());
  year_ = today.year;
  month_ = today.month;
  DrawMonth();
}

// Made for steps of one month, as a wrap lands on month 12 or 1 whatever the overshoot: December
// 2023 with +1 becomes January 2024.
void PlankDayCalendar::ResetDate(int monthChange) {
  month_ += monthChange;
  if (month_ < 1) {
    month_ = 12;
    --year_;
  } else if (month_ > 12) {
    month_ = 1;
    ++year_;
  }
  DrawMonth();
}

// With the first day at index 3, 30 days and a previous month of 31, cells 0 to 2 read 29 to 31,
// cells 3 to 32 read 1 to 30, and cells 33 and 34 read 1 and 2.
void PlankDayCalendar::DrawMonth() {
  dayStartIndex_ = Weekday(year_, month_, 1);
  const int days = calendar::DaysInMonth(year_, month_);
  const int previousDays =
      month_ == 1 ? calendar::DaysInMonth(year_ - 1, 12) : calendar::DaysInMonth(year_, month_ - 1);
  const int end = dayStartIndex_ + days;
  for (int i = 0; i < kCells; ++i) {
    WidgetSet& cell = dayList_->Row(i);
    auto& label = *cell.Find<Text>("day");
    cell.Find<Widget>("tick")->SetVisible(false);
    cell.Find<Widget>("greenBridge")->SetVisible(false);
    label.SetVisible(true);
    label.SetInteractive(true);
    if (i < dayStartIndex_) {
      label.SetText(std::to_string(previousDays - (dayStartIndex_ - 1 - i)));
      label.SetAlpha(kOutOfViewAlpha);
    } else if (i < end) {
      label.SetText(std::to_string(i - dayStartIndex_ + 1));
      label.SetAlpha(1);
    } else {
      label.SetText(std::to_string(i - end + 1));
      label.SetAlpha(kOutOfViewAlpha);
      // A month that ends within five weeks leaves the sixth row empty.
      if (end <= kFiveWeeks && i >= kFiveWeeks) {
        label.SetVisible(false);
        label.SetInteractive(false);
      }
    }
  }
  monthText_->SetText(std::string(MonthName(month_)));
  yearText_->SetText(std::to_string(year_));
  Fetch();
}

void PlankDayCalendar::Fetch() {
  if (!WebServiceManager::Exists()) return;
  const int year = year_, month = month_;
  WebServiceManager::GetSharedInstance().GetPlankDays(
      GameState::GetSharedInstance().AccessToken, year, month,
      WebHandler::For(owner_, [this, year, month](const WebServiceResponseEventArgs& r) {
        // A reply for a month already left would tick the wrong days.
        if (year != year_ || month != month_) return;
        // The month check comes first, so a failure for a month already left raises no message
        // either.
        const ReplyVerdict verdict = ReplyVerdict::Of(r);
        if (verdict.Ok()) {
          ShowPlankDates(JsonParser::GetPlankDaysList(verdict.text));
          return;
        }
        MessageController::ShowMessage(
            verdict.kind == ReplyVerdict::Kind::Network ? std::string(texts::kNetworkError) : verdict.text,
            MessageScreenType::OK, texts::kTitleError);
      }));
}

void PlankDayCalendar::ShowPlankDates(const std::vector<int>& days) {
  const int count = calendar::DaysInMonth(year_, month_);
  for (int d : days) {
    if (d < 1 || d > count) continue;  // a day the month does not have
    WidgetSet& cell = dayList_->Row(dayStartIndex_ + d - 1);
    cell.Find<Widget>("tick")->SetVisible(true);
    // Searches the whole list, so the days may come unsorted or twice. With 5 and 6 ticked, 5 gets
    // the bridge and 6 does not.
    const bool next = std::find(days.begin(), days.end(), d + 1) != days.end();
    cell.Find<Widget>("greenBridge")->SetVisible(next && d < count);
  }
}

Color LevelColor(int level) {
  static constexpr std::array<Color, 5> kLevels = {
      Color(210 / 255.f, 0, 0), Color(228 / 255.f, 133 / 255.f, 38 / 255.f), Color(1, 226 / 255.f, 0),
      Color(174 / 255.f, 224 / 255.f, 38 / 255.f), Color(29 / 255.f, 249 / 255.f, 81 / 255.f)};
  // The range is tested before the cast, since a negative level would turn into a huge index.
  return kLevels[static_cast<size_t>(level >= 0 && level < 5 ? level : 0)];
}

}  // namespace corvane
