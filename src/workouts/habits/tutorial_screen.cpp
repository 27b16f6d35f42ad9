/*
 * Walks a new user through a fixed row of panels, then asks for a starting weight if none is
 * recorded, and ends on the home screen. Show prepares the shared habit record and the rows, then
 * hands over to ShowTutorialItem, which also answers each press of Next and decides between
 * another panel, the weight step and leaving. The position and the in-progress flag are static, so
 * they outlive a single instance, while the data lives in the store's record. Awake must have run
 * before anything else, because the other methods use the widget pointers it fills.
 */
#include "workouts/habits/tutorial_screen.h"

#include "core/asset_loader.h"
#include "core/clock.h"
#include "engine/base/log.h"
#include "records/json_serialization_helper.h"
#include "workouts/habits/habit_store.h"

#include <fmt/format.h>

#include <cmath>

namespace corvane {

namespace {

BootcampDataController& Store() { return BootcampDataController::GetSharedInstance(); }

}  // namespace

// Trims spaces, parses, clamps, then snaps. Typing 157.3 gives 1573 tenths, so whole is 157 and
// tenth is 3, and the result is 157.5; 157.7 gives 158.
std::optional<float> BootcampTutorialController::GetWeight(const std::string& typed) {
  std::string text = typed;
  while (!text.empty() && text.front() == ' ') text.erase(text.begin());
  while (!text.empty() && text.back() == ' ') text.pop_back();
  std::optional<double> number = json_detail::ParseNumber(text);
  // Infinity is refused here along with text that does not parse; otherwise the clamp below would
  // turn it into 50 or 300.
  if (!number || !std::isfinite(*number)) return std::nullopt;
  const double v = *number;
  if (v <= 50) return 50.f;
  if (v >= 300) return 300.f;
  // To one decimal, a half to the even tenth, then by the tenth to a whole or half pound.
  const double tenths = std::nearbyint(static_cast<double>(static_cast<float>(v)) * 10.0);
  const double whole = std::floor(tenths / 10.0);
  const int tenth = static_cast<int>(tenths - whole * 10.0);
  // Tenths 0 to 2 fall to the whole pound, 3 to 6 become the half and 7 to 9 go up. Since v is
  // below 300 here, rounding up reaches 300 at most: 299.8 becomes 300.
  if (tenth <= 2) return static_cast<float>(whole);
  if (tenth <= 6) return static_cast<float>(whole + 0.5);
  return static_cast<float>(whole + 1);
}

std::string BootcampTutorialController::GetDate(const std::string& key) {
  static constexpr const char* kMonths[] = {"Jan ", "Feb ", "Mar ", "Apr ", "May ", "Jun ",
                                            "Jul ", "Aug ", "Sep ", "Oct ", "Nov ", "Dec "};
  // The substr calls below need ten characters, so a shorter key, such as a word in place of a
  // date, comes back unchanged.
  if (key.size() < 10) return key;
  const int month = std::atoi(key.substr(5, 2).c_str());
  // A month outside 1 to 12 leaves the name empty instead of reading past the table: "2023-13-07"
  // gives "07 2023".
  const std::string name = month >= 1 && month <= 12 ? kMonths[month - 1] : "";
  return name + key.substr(8, 2) + " " + key.substr(0, 4);
}

void BootcampTutorialController::Awake() {
  SetLayout("workouts/habits/HabitTutorial");
  for (int i = 0; i < kPanelCount; ++i) {
    HomeTutorialItems.push_back(&Widgets().Add<Widget>(fmt::format("Panel{}", i)));
    HomeTutorialItems.back()->SetVisible(false);
  }
  SetWeightScreen = &Widgets().Add<Widget>("SetWeightScreen");
  SetWeightScreen->SetVisible(false);
  NextButton = &AddButton("NextButton", "Next", [this] { ShowTutorialItem(); });
  RecordButton = &AddButton("RecordButton", "Record", [this] { WeightDoneSelected(); });
  AddButton("CalendarButton", "Open the calendar", [this] { CalendarSelected(); });
  AddButton("WeightButton", "Open the weight tracker", [this] { WeightTrackerSelected(); });
  UserNameText = &AddText("UserNameText");
  PointsText = &AddText("PointsText");
  WeightStartDate = &AddText("WeightStartDate");
  StartWeightText = &AddText("StartWeightText");
  WeightEndDate = &AddText("WeightEndDate");
  LossWeightText = &AddText("LossWeightText");
  WeightMessage = &AddText("WeightMessage");
  WeightInputField = &AddField("WeightInputField", "Weight in pounds", KeyboardType::Number);
  List& items = Widgets().Add<List>("CategoryItems");
  for (int i = 0; i < habits::kCategoryCount; ++i)
    rows_.push_back(std::make_unique<BootcampBasicsItemController>(items.AddRow()));
  HabitPointController_ = std::make_unique<HabitPointController>(Widgets(), "HabitPoint");
}

void BootcampTutorialController::Show(const std::any& arguments) {
  ScreenControllerBase::Show(arguments);
  BusyHold busy = HoldBusy();
  IsTutorialScreenShown = true;
  BootcampDataController& store = Store();
  // Runs before the reference below is taken, so everything after it works on the record that
  // SetTestData leaves.
  if (!store.GetBootcampData().Id || store.GetBootcampData().Id->empty()) store.SetTestData();
  BootcampData& record = store.GetBootcampData();
  const std::string today = store.Today();
  if (!record.CategoryCalendarValue) record.CategoryCalendarValue.emplace();
  if (!record.WeightValue) record.WeightValue.emplace();
  // Both calls are made for their effect on the record, so their results are dropped; Save follows
  // so that the file gets the two days as well.
  store.DayList(std::string(habits::kTutorialKey));
  store.DayList(today);
  store.Save();
  if (record.WeightValue->empty()) {
    for (Text* t : {WeightStartDate, StartWeightText, WeightEndDate, LossWeightText}) t->SetText("");
    record.BootcampWeightScreenShown = true;
  } else {
    UpdateWeightData();
  }
  IsShowWeightScreen = record.BootcampWeightScreenShown;
  busy.Release();

  UserNameText->SetText(fmt::format("Hello {}!", State().SignUpInfo.FirstName.value_or("")));
  for (int i = 0; i < habits::kCategoryCount; ++i) {
    rows_[i]->SetData(today, BootcampItemDataController::ItemData(habits::CategoryName(i)), true);
    rows_[i]->ItemSelected = [this](const std::string&, bool) { HabitPointController_->Show("", true); };
  }
  HabitPointController_->Show("", true);
  // The upper bound is kPanelCount itself, not one less: that value means every panel has been
  // seen, and ShowTutorialItem then goes straight to the weight step or the home screen.
  ItemIndex = std::clamp(ItemIndex, 0, kPanelCount);
  ShowTutorialItem();
}

int BootcampTutorialController::ShownPanel() const {
  for (int i = 0; i < kPanelCount; ++i)
    if (HomeTutorialItems[i]->Visible()) return i;
  return -1;
}

// ItemIndex names the next panel, so the one on view is ItemIndex - 1. Starting from 0, Show puts
// up panel 0 and leaves 1; six presses of Next reach panel 6 and leave 7, and the seventh press
// falls through to the code after the panels.
void BootcampTutorialController::ShowTutorialItem() {
  if (ItemIndex > 0 && ItemIndex <= kPanelCount) HomeTutorialItems[ItemIndex - 1]->SetVisible(false);
  if (ItemIndex < kPanelCount) {
    if (ItemIndex == kPanelCount - 1) {
      // The dial is refreshed first because the text below reads its point value.
      HabitPointController_->Show("", true);
      PointsText->SetText(fmt::format("<b>{}</b>\n points", HabitPointController_->point));
    }
    HomeTutorialItems[ItemIndex]->SetVisible(true);
    ++ItemIndex;
    return;
  }
  BootcampData& record = Store().GetBootcampData();
  record.BootcampTutorialShown = true;
  if (IsShowWeightScreen) {
    // Today's real levels stay as they are; the practice values live under their own key.
    IsShowWeightScreen = false;
    // Next stays locked until WeightDoneSelected accepts a weight. The flag cleared above makes
    // the press after that skip this branch and leave for the home screen.
    NextButton->SetInteractive(false);
    NextButton->SetText("Start Tracking");
    Store().Save();
    SetWeightScreen->SetVisible(true);
    return;
  }
  IsTutorialScreenShown = false;
  Store().Save();
  Navigator().Navigate(GameScreen::BootcampHomeScreen);
}

void BootcampTutorialController::WeightDoneSelected() {
  std::optional<float> weight = GetWeight(WeightInputField->Value());
  if (!weight) {
    Log("the weight \"{}\" is no number", WeightInputField->Value());
    // Returning here leaves the record untouched and Next locked, so the user can simply type
    // again.
    WeightMessage->SetText("Type your weight in pounds, for example 157.5");
    return;
  }
  WeightMessage->SetText("");
  BootcampDataController& store = Store();
  BootcampData& record = store.GetBootcampData();
  record.BootcampTutorialShown = true;
  store.RecordWeight(store.Today(), *weight);
  // Puts the snapped value back in the field, so the user sees what was recorded rather than what
  // was typed.
  WeightInputField->SetText(FloatText(*weight));
  UpdateWeightData();
  IsTutorialScreenShown = false;
  NextButton->SetInteractive(true);
  RecordButton->SetText("Update Weight");
}

void BootcampTutorialController::UpdateWeightData() {
  const BootcampData& record = Store().GetBootcampData();
  if (!record.WeightValue || record.WeightValue->empty()) return;
  const auto& weights = *record.WeightValue;
  const auto& first = *weights.begin();
  // The early return above guarantees at least one entry, which begin() and end() - 1 rely on;
  // with a single entry both name the same one.
  const auto& last = *(weights.end() - 1);
  WeightStartDate->SetText(GetDate(first.first));
  StartWeightText->SetText(FloatText(first.second));
  WeightEndDate->SetText(GetDate(last.first));
  // The loss is measured from the entry just before the last, not from the first: 160, 158, 157.5
  // shows 0.5, and a gain comes out negative. The size check keeps end() - 2 inside the list.
  LossWeightText->SetText(weights.size() < 2 ? "0" : FloatText((weights.end() - 2)->second - last.second));
}

void BootcampTutorialController::Detour(GameScreen target) {
  // The same panel shows again on return; when the screen cannot be had this one stays as it is.
  if (AssetLoader::GetSharedInstance().CanLoadScreen(target)) ItemIndex = std::max(0, ItemIndex - 1);
  Navigator().Navigate(target);
}

void BootcampTutorialController::WeightTrackerSelected() { Detour(GameScreen::BootcampWeightTrackerScreen); }
void BootcampTutorialController::CalendarSelected() { Detour(GameScreen::BootcampCalendarScreen); }

}  // namespace corvane
