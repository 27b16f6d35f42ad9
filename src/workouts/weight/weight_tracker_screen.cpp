/*
 * Runs the weight tracker screen: it reads the recorded weights, shows one page of them as dates,
 * rows and a graph, and records a new weight from the wheel in the sheet. Awake builds the widgets
 * that the later methods fill. Show, the page buttons and Done each set selectedButton_ and call
 * LoadData, which rereads the record, moves graphIndex_ and passes on to LoadValues, or to
 * LoadDefaultValues when nothing is recorded. LoadValues relies on GetDateValues to settle the
 * page first. Done writes to the save and to memory before it posts and reloads.
 */
#include "workouts/weight/weight_tracker_screen.h"

#include "accounts/account_screen.h"
#include "accounts/account_texts.h"
#include "core/asset_tables.h"
#include "core/clock.h"
#include "core/game_state.h"
#include "core/message_screen.h"
#include "core/navigation.h"
#include "core/persistence_manager.h"
#include "core/pickers/calendar_date.h"
#include "core/save_system.h"
#include "engine/ports/phone.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "records/json_serialization_helper.h"
#include "webservice/web_service_manager.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace corvane {

namespace {

// The wheel of weights: five rows, each as tall as a layout row of the sheet.
constexpr int kWheelRows = 5;
constexpr float kWheelRowHeight = 150;

// Turns a date into a day count so that two dates can be subtracted across month and year ends.
// Text that does not parse counts as day 0.
long long DayNumber(const std::string& date) {
  CalenderDate d;
  return calendar::Parse(date, d) ? calendar::DaysFromCivil(d) : 0;
}

// An engine without a phone port counts as online.
bool Online(const Engine& engine) {
  const auto* phone = engine.GetService<PhonePort>();
  return !phone || phone->NetworkReachable();
}

// The post used when no postWeight hook is set. It returns without sending when there is no web
// service, no game state or no network. A reply that is not Ok brings up a message, while the
// weight itself is already saved by DoneButtonSelected.
void PostDirect(const Engine& engine, const std::string& date, float pounds) {
  if (!WebServiceManager::Exists() || !GameState::Find() || !Online(engine)) return;
  WebServiceManager::GetSharedInstance().PostWeight(
      GameState::GetSharedInstance().AccessToken, {date, pounds}, [](const WebServiceResponseEventArgs& r) {
        if (ReplyVerdict::Of(r).Ok()) return;
        MessageController::ShowMessage(std::string(texts::kNetworkError), MessageScreenType::OK,
                                       texts::kTitleError);
      });
}

std::string Upper(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char above 127 may have.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& part : parts) out += (out.empty() ? "" : "/") + part;
  return out;
}

}  // namespace

// One set of hooks is shared by the whole program. Either function may be empty, so callers test
// it before the call.
WeightTrackerHooks& WeightTrackerHooks::Get() {
  static WeightTrackerHooks hooks;
  return hooks;
}

// Keeps the order of the record, which the screen depends on: it takes the front entry as the
// starting weight and the back entry as the latest. No record gives an empty list.
std::vector<std::pair<std::string, float>> RecordedWeights(const BootcampData& data) {
  std::vector<std::pair<std::string, float>> out;
  if (data.WeightValue)
    for (const auto& [date, pounds] : *data.WeightValue) out.emplace_back(date, pounds);
  return out;
}

void SetRecordedWeight(BootcampData& data, const std::string& date, float pounds) {
  if (!data.WeightValue) data.WeightValue.emplace();
  (*data.WeightValue)[date] = pounds;
}

// Cuts the text by position: year at 0, month at 5, day at 8. Text shorter than ten characters, or
// with a month outside 1 to 12, comes back unchanged, so "2026-13-05" stays as it is.
std::string BootcampWeightTrackerScreenController::GetDate(const std::string& date) {
  static constexpr std::array<std::string_view, 12> kShort = {"Jan ", "Feb ", "Mar ", "Apr ", "May ", "Jun ",
                                                              "Jul ", "Aug ", "Sep ", "Oct ", "Nov ", "Dec "};
  if (date.size() < 10) return date;
  const int month = std::atoi(date.substr(5, 2).c_str());
  if (month < 1 || month > 12) return date;
  return std::string(kShort[static_cast<size_t>(month - 1)]) + date.substr(8, 2) + " " + date.substr(0, 4);
}

// Sorting comes before unique, which drops only equal neighbours. A page of 180, 182, 180 gives
// 182, 180 and then 179.5 down to 176. With no weights the rows start at 0.
std::vector<float> BootcampWeightTrackerScreenController::RowWeights(const std::vector<float>& pageWeights) {
  std::vector<float> rows = pageWeights;
  std::stable_sort(rows.begin(), rows.end(), [](float a, float b) { return a > b; });
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  if (rows.size() > static_cast<size_t>(kRows)) rows.resize(kRows);
  while (rows.size() < static_cast<size_t>(kRows)) rows.push_back(rows.empty() ? 0 : rows.back() - 0.5f);
  return rows;
}

// Creates every widget and list row once. The load methods fetch rows by index and texts by the
// names given here, so the counts kPage and kRows and the names must match on both sides.
void BootcampWeightTrackerScreenController::Awake() {
  SetLayout("workouts/weight/WeightTracker");
  auto& w = Widgets();
  poundsText_ = &w.Add<Text>("PoundsText");
  monthText_ = &w.Add<Text>("MonthText");
  startDate_ = &w.Add<Text>("WeightStartDate");
  endDate_ = &w.Add<Text>("WeightEndDate");
  startWeight_ = &w.Add<Text>("StartWeightText");
  lossWeight_ = &w.Add<Text>("LossWeightText");
  dateTexts_ = &w.Add<List>("DateTexts");
  for (int i = 0; i < kPage; ++i) dateTexts_->AddRow().Add<Text>("label");
  rowTexts_ = &w.Add<List>("WeightRows");
  for (int i = 0; i < kRows; ++i) {
    auto& row = rowTexts_->AddRow();
    row.Add<Text>("weight");
    row.Add<Text>("loss");
  }
  next_ = &w.Add<Button>("NextButton");
  next_->Clicked.Subscribe([this] { NextMonthSelected(); });
  previous_ = &w.Add<Button>("PreviousButton");
  previous_->Clicked.Subscribe([this] { PreviousMonthSelected(); });
  record_ = &w.Add<Button>("RecordButton");
  record_->SetText(std::string(kRecordLabel));
  record_->Clicked.Subscribe([this] { RecordSelected(); });
  auto& done = w.Add<Button>("DoneButton");
  done.SetText("Done");
  done.Clicked.Subscribe([this] { DoneButtonSelected(); });
  w.Add<Button>("CloseSheetButton").Clicked.Subscribe([this] { CloseSheet(); });
  w.Add<Button>("CalendarButton").Clicked.Subscribe([this] { CalendarSelected(); });
  w.Add<Button>("BackButton").Clicked.Subscribe([this] { BackButtonSelected(); });
  sheet_ = &w.Add<Widget>("WeightSheet");
  sheet_->SetVisible(false);
  graph_.Bind(&w.Add<List>("GraphDots"), &w.Add<List>("GraphLines"));

  // The wheel sits on a child object of the screen. Its row count, row height and canvas height
  // are set before BindList attaches it to the list.
  Object& object = GetObject().GetScene().Create("WeightWheel", &GetObject());
  wheel_ = &object.Add<CircularScrollController>();
  wheel_->ViewRowCount = kWheelRows;
  wheel_->ViewRowHeight = kWheelRowHeight;
  wheel_->canvasHeight = kWheelRows * kWheelRowHeight;
  wheel_->BindList(&w.Add<List>("WeightWheel"));
  auto& drag = w.Add<DragArea>("WeightDrag");
  auto owner = wheel_->GetHandle<CircularScrollController>().Weak().lock();
  CircularScrollController* wheel = wheel_;
  drag.DragBegan.Subscribe(owner, [wheel](Vec2 p) { wheel->OnBeginDrag(p); });
  drag.Dragged.Subscribe(owner, [wheel](Vec2 p, Vec2 d) { wheel->OnDrag(p, d); });
  drag.DragEnded.Subscribe(owner, [wheel](Vec2 p) { wheel->OnEndDrag(p); });
  // The sign is turned round, so two positive notches turn the wheel by -2. The cast drops any
  // part of a notch.
  drag.Scrolled.Subscribe(owner, [wheel](float notches) { wheel->TurnBy(-static_cast<int>(notches)); });
  drag.SetSpan({0, wheel_->canvasHeight});
  picker_.WeightController = wheel_;
}

std::string BootcampWeightTrackerScreenController::Today() const { return FormatDate(LocalNow(GetEngine())); }

// The pointer handed to the picker points into weights_, which LoadData replaces a moment later.
// That works because the picker reads the value during the call and does not keep the pointer.
// With None selected, LoadData opens the page with the latest weight.
void BootcampWeightTrackerScreenController::Show(const std::any& arguments) {
  ScreenControllerBase::Show(arguments);
  const BootcampData& data = PersistenceManager::GetSharedInstance().SignedInBootcampData();
  weights_ = RecordedWeights(data);
  picker_.Show(weights_.empty() ? nullptr : &weights_.back().second);
  next_->SetInteractive(false);
  selectedButton_ = selectedButtonType::None;
  LoadData();
}

// Moves graphIndex_ without checking its range, which GetDateValues does afterwards. With 14
// weights, None gives 13, which becomes page start 12, and Previous then gives 6.
void BootcampWeightTrackerScreenController::LoadData() {
  weights_ = RecordedWeights(PersistenceManager::GetSharedInstance().SignedInBootcampData());
  if (weights_.empty()) {
    graphIndex_ = 0;
    LoadDefaultValues();
    return;
  }
  switch (selectedButton_) {
    case selectedButtonType::Next:
      graphIndex_ += kPage;
      break;
    case selectedButtonType::Previous:
      graphIndex_ -= kPage;
      break;
    case selectedButtonType::None:
      graphIndex_ = static_cast<int>(weights_.size()) - 1;
      break;
  }
  LoadValues();
}

void BootcampWeightTrackerScreenController::GetDateValues() {
  dateList_.clear();
  std::vector<std::string> months, years;
  const int count = static_cast<int>(weights_.size());
  // Brings the index into range and down to the first entry of its page. With 14 weights, Next
  // from 12 gives 18, clamped to 13, and 13 / 6 * 6 is 12 again. Up to six weights fit on one
  // page, which starts at 0.
  if (count <= kPage)
    graphIndex_ = 0;
  else
    graphIndex_ = std::clamp(graphIndex_, 0, count - 1) / kPage * kPage;
  for (int slot = 0; slot < kPage; ++slot) {
    auto& label = *dateTexts_->Row(slot).Find<Text>("label");
    const int entry = graphIndex_ + slot;
    // The label rows are reused from page to page, so slots past the last weight are blanked.
    if (entry >= count) {
      label.SetText("");
      continue;
    }
    const std::string& date = weights_[static_cast<size_t>(entry)].first;
    label.SetText(date.size() >= 10 ? date.substr(5, 2) + "/" + date.substr(8, 2) : date);
    // Added before the date is parsed, so dateList_ has one item for each weight on the page;
    // LoadValues uses its size as the page's length. A date that does not parse keeps its label
    // but adds no month or year to the heading.
    dateList_.push_back(date);
    CalenderDate d;
    if (!calendar::Parse(date, d)) continue;
    const std::string month = Upper(MonthName(d.Month));
    const std::string year = std::to_string(d.Year);
    if (std::find(months.begin(), months.end(), month) == months.end()) months.push_back(month);
    if (std::find(years.begin(), years.end(), year) == years.end()) years.push_back(year);
  }
  monthText_->SetText(Joined(months) + " " + Joined(years));
}

void BootcampWeightTrackerScreenController::LoadValues() {
  // The page buttons do nothing while this is false, so a page cannot change halfway through
  // filling.
  canTakeInput_ = false;
  const int count = static_cast<int>(weights_.size());
  const auto& [lastDate, lastWeight] = weights_.back();
  const std::string today = Today();
  // An entry for today can be corrected at any time. Otherwise seven days must have passed: after
  // a weight on 2026-01-05 the button opens on 2026-01-12.
  if (lastDate == today) {
    record_->SetInteractive(true);
    record_->SetText(std::string(kUpdateLabel));
  } else {
    record_->SetInteractive(DayNumber(today) - DayNumber(lastDate) >= 7);
  }

  // Has to run before the lines below, which use the page start it settles and the dates it
  // collects. With 14 weights, page start 6 allows both buttons, and page start 12 allows just
  // Previous.
  GetDateValues();
  next_->SetInteractive(graphIndex_ + kPage < count);
  previous_->SetInteractive(count > kPage && graphIndex_ != 0);

  const auto& [firstDate, firstWeight] = weights_.front();
  startDate_->SetText(GetDate(firstDate));
  endDate_->SetText(GetDate(lastDate));
  startWeight_->SetText(FloatText(firstWeight));
  // Compares the first weight of the whole record with the last, whatever page is shown. From 180
  // to 176.5 is 3.5 lost; from 180 to 181.5 is shown as a gain of 1.5 with a plus sign.
  if (count == 1) {
    lossWeight_->SetText("0");
    poundsText_->SetText("Pounds Lost");
  } else if (const float d = firstWeight - lastWeight; d >= 0) {
    lossWeight_->SetText(FloatText(d));
    poundsText_->SetText("Pounds Lost");
  } else {
    lossWeight_->SetText("+" + FloatText(lastWeight - firstWeight));
    poundsText_->SetText("Pounds Gain");
  }

  std::vector<float> pageWeights;
  for (int i = 0; i < static_cast<int>(dateList_.size()); ++i)
    pageWeights.push_back(weights_[static_cast<size_t>(graphIndex_ + i)].second);
  const std::vector<float> rows = RowWeights(pageWeights);
  for (int i = 0; i < kRows; ++i) {
    auto& row = rowTexts_->Row(i);
    row.Find<Text>("weight")->SetText(FloatText(rows[static_cast<size_t>(i)]));
    // The loss is also measured from the first weight of the record, so a row heavier than that
    // shows a negative number.
    row.Find<Text>("loss")->SetText(FloatText(firstWeight - rows[static_cast<size_t>(i)]));
  }
  std::vector<int> values;
  for (float pounds : pageWeights) {
    // Exact comparison of floats works here because the rows hold copies of these same weights. A
    // page has at most six, so none is cut from the ten rows. Rows run from the heaviest down
    // while the graph counts from the bottom, hence 9 - row: weights 180, 182, 180 become 8, 9, 8.
    const auto at = std::find(rows.begin(), rows.end(), pounds);
    const int row = static_cast<int>(at - rows.begin());
    values.push_back(row >= 0 && row < kRows ? 9 - row : 0);
  }
  graph_.SetGraphValue(values);
  canTakeInput_ = true;
}

// Fills the screen when nothing is recorded. Rows run from 157 down to 152.5, with losses from 0
// to 4.5, and both dates show today.
void BootcampWeightTrackerScreenController::LoadDefaultValues() {
  for (int i = 0; i < kRows; ++i) {
    auto& row = rowTexts_->Row(i);
    row.Find<Text>("weight")->SetText(FloatText(WeightListController::kDefaultWeight - 0.5f * i));
    row.Find<Text>("loss")->SetText(FloatText(0.5f * i));
  }
  // Six points on row 9, the top one, draw a flat line level with the default weight.
  graph_.SetGraphValue(std::vector<int>(kPage, 9));
  const std::string today = GetDate(Today());
  startDate_->SetText(today);
  endDate_->SetText(today);
  startWeight_->SetText(FloatText(WeightListController::kDefaultWeight));
  lossWeight_->SetText("0");
  poundsText_->SetText("Pounds Lost");
  dateList_.clear();
  for (int slot = 0; slot < kPage; ++slot) dateTexts_->Row(slot).Find<Text>("label")->SetText("");
  monthText_->SetText(" ");
  next_->SetInteractive(false);
  previous_->SetInteractive(false);
  canTakeInput_ = true;
}

void BootcampWeightTrackerScreenController::NextMonthSelected() {
  if (!canTakeInput_) return;
  selectedButton_ = selectedButtonType::Next;
  LoadData();
}

void BootcampWeightTrackerScreenController::PreviousMonthSelected() {
  if (!canTakeInput_) return;
  selectedButton_ = selectedButtonType::Previous;
  LoadData();
}

void BootcampWeightTrackerScreenController::RecordSelected() {
  // The method is public and can be called without a click, so it checks the button's state
  // itself.
  if (!record_->Interactive()) return;
  sheet_->SetVisible(true);
}

void BootcampWeightTrackerScreenController::CloseSheet() { sheet_->SetVisible(false); }

// Edits a copy of the data, saves it and then puts it in memory, where LoadData will read it. The
// post comes after both, so its outcome does not decide whether the weight is kept. Resetting the
// button to None makes the reload open the latest page.
void BootcampWeightTrackerScreenController::DoneButtonSelected() {
  const int index = wheel_->GetCurrentSelecedIndex();
  // An index outside the list, as with an empty wheel, leaves everything unchanged and the sheet
  // open.
  if (index < 0 || index >= wheel_->getListLength()) return;
  const float pounds = std::stof(wheel_->getListContent(index));
  const std::string today = Today();
  BootcampData data = PersistenceManager::GetSharedInstance().SignedInBootcampData();
  SetRecordedWeight(data, today, pounds);
  SaveSystem::SaveBootcampData(data);
  PersistenceManager::GetSharedInstance().BootcampData = data;
  auto& hooks = WeightTrackerHooks::Get();
  if (hooks.postWeight)
    hooks.postWeight(today, pounds);
  else
    PostDirect(GetEngine(), today, pounds);
  sheet_->SetVisible(false);
  selectedButton_ = selectedButtonType::None;
  LoadData();
}

void BootcampWeightTrackerScreenController::CalendarSelected() {
  ScreenNavigationController::GetSharedInstance().Navigate(GameScreen::BootcampCalendarScreen);
}

void BootcampWeightTrackerScreenController::BackButtonSelected() {
  auto& hooks = WeightTrackerHooks::Get();
  // With no tutorialShown hook set, the way back leads to the home screen.
  const bool tutorial = hooks.tutorialShown && hooks.tutorialShown();
  ScreenNavigationController::GetSharedInstance().Navigate(tutorial ? GameScreen::BootcampTutorialScreen
                                                                    : GameScreen::BootcampHomeScreen);
}

void RegisterWeightTrackerScreens(Engine& engine) {
  // The bundle and template names come from the screen table. When the table has no row for this
  // screen, nothing is registered.
  if (auto row = FindScreenRow(GameScreen::BootcampWeightTrackerScreen))
    engine.RegisterTemplate(std::string(row->bundle), std::string(row->screenTemplate),
                            [](Object& o) { o.Add<BootcampWeightTrackerScreenController>(); });
}

}  // namespace corvane
