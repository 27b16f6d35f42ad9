/*
 * Shows one habit category at a time and lets the user edit its level for today or for a day
 * picked in the month. Show takes the category from its arguments, Build fills the widgets, and
 * each way out goes through SaveData, which posts the day under selectedDate_. For that reason the
 * date may change only after the save. Moving to a neighbour navigates to this same screen type
 * with a new index. A static flag remembers that a weekly screen was opened from here, and the
 * next SaveData dismisses for it.
 */
#include "workouts/habits/category_screen.h"

#include "core/asset_loader.h"
#include "workouts/habits/calendar_screen.h"
#include "workouts/habits/habit_store.h"
#include "workouts/habits/tutorial_screen.h"

namespace corvane {

namespace {

BootcampDataController& Store() { return BootcampDataController::GetSharedInstance(); }

}  // namespace

void BootcampBasicsScreenController::Awake() {
  SetLayout("workouts/habits/HabitCategory");
  CategoryButton = &AddButton("CategoryButton", "", [this] { ShowCategoryWeeklyData(); });
  DateText = &AddText("DateText");
  PreviousCategoryText = &AddText("PreviousCategoryText");
  NextCategoryText = &AddText("NextCategoryText");
  CategoryDescriptionText = &AddText("CategoryDescriptionText");
  CategoryTitleText = &AddText("CategoryTitleText");
  BasicsIconImage = &Widgets().Add<Image>("BasicsIconImage");
  HighlightImage = &Widgets().Add<Image>("HighlightImage");
  EditPanel = &Widgets().Add<Widget>("EditPanel");
  EditPanel->SetVisible(false);
  row_ = std::make_unique<BootcampBasicsItemController>(Widgets().Add<List>("CategoryItem").AddRow());
  calendar_ = std::make_unique<CalendarScreenController>(Widgets(), *this);
  WeightNotificationController_ = std::make_unique<BootcampWeightNotificationController>(Widgets());
  AddButton("PrevCategoryButton", "Previous", [this] { MainMenuSelected(); });
  AddButton("NextCategoryButton", "Next", [this] { NextCategorySelected(); });
  AddButton("WeightButton", "Weight", [this] { WeightTrackerSelected(); });
  AddButton("CalendarButton", "Calendar", [this] { CalendarSelected(); });
  AddButton("BackButton", "Back", [this] { BackButtonSelected(); });
  AddButton("ExitEditButton", "Back to today", [this] { ExitEditModeSelected(); });
}

void BootcampBasicsScreenController::Show(const std::any& arguments) {
  ScreenControllerBase::Show(arguments);
  // The pointer form of any_cast gives null for other arguments instead of throwing; the category
  // and the weekly status then stay as they were.
  if (const auto* given = std::any_cast<BootcampCategoryData>(&arguments)) {
    data_ = *given;
    // Build looks up names and data by this index, so a value outside 0..5 is pulled to the nearer
    // end: 9 becomes 5.
    categoryIndex_ = std::clamp(given->ItemIndex, 0, habits::kCategoryCount - 1);
    isShowWeeklyData_ = given->WeeklyDataStatus;
  }
  WeightNotificationController_->Show();
  Build();
  // Must follow Build, because ShownCategory gives the category on show only after Build has moved
  // the index. For a category without a weekly screen the call returns at once.
  if (isShowWeeklyData_) ShowCategoryWeeklyData();
}

void BootcampBasicsScreenController::Update() { calendar_->Tick(); }

// On entry categoryIndex_ is the category to show; on exit it is the one after it, and prevIndex_
// the one before. Both may leave 0..5 and are wrapped when used: for category 5 they end as 6 and
// 4, and Next turns the 6 into 0. ShownCategory subtracts the one again.
void BootcampBasicsScreenController::Build() {
  const int c = categoryIndex_;
  HighlightImage->SetVisible(false);
  prevIndex_ = c - 1;
  DateText->SetText(Store().TodayHeading());
  DateText->SetTint(Color{1, 1, 1});
  DateText->SetAnimationState("");
  selectedDate_ = Store().Today();
  calendar_->ItemSelected = [this](const CalendarScreenController::DayPair& day) { ShowDataEditMode(day); };
  calendar_->Show(false, c);
  const BootcampItemData& item = BootcampItemDataController::ItemData(habits::CategoryName(c));
  BasicsIconImage->SetIcon(item.Id);
  CategoryTitleText->SetText(item.Id);
  CategoryDescriptionText->SetText(item.Content);
  row_->SetData(selectedDate_, item);
  row_->ItemSelected = [this](const std::string& text, bool tutorial) {
    CategoryItemSelected(text, tutorial);
  };
  // Off for each category first, then on again below for the two that have a weekly screen.
  CategoryButton->SetInteractive(false);
  // The names wrap like the steps: category 0, "Sleep", has "Hack" before it, and category 5 has
  // "Sleep" after it.
  PreviousCategoryText->SetText(std::string(habits::CategoryName(c - 1 < 0 ? 5 : c - 1)));
  categoryIndex_ = c + 1;
  NextCategoryText->SetText(std::string(habits::CategoryName(c + 1 > 5 ? 0 : c + 1)));
  if (item.Id == "Hack" || item.Id == "Strength") {
    CategoryButton->SetInteractive(true);
    HighlightImage->SetVisible(true);
    HighlightImage->SetAnimationState(NewWeekWaiting(Store().GetBootcampData(), item.Id) ? "pulse" : "");
  }
}

void BootcampBasicsScreenController::ShowCategoryWeeklyData() {
  const std::string_view shown = habits::CategoryName(ShownCategory());
  if (shown != "Hack" && shown != "Strength") return;
  // The micro-workout replaces this screen: the day being edited is posted first.
  if (shown == "Strength") SaveData();
  const GameScreen weekly =
      shown == "Hack" ? GameScreen::BootcampHealthHackScreen : GameScreen::BootcampMicroworkoutScreen;
  // Set after the save above, since SaveData clears this flag and dismisses when it finds it set.
  // It is true only when the weekly screen can be loaded, so that a later save does not dismiss
  // for a screen that could not open.
  isShowSubScreen = AssetLoader::GetSharedInstance().CanLoadScreen(weekly);
  HighlightImage->SetAnimationState("");
  if (shown == "Hack")
    Navigator().NavigateModal(GameScreen::BootcampHealthHackScreen);
  else
    Navigator().Navigate(GameScreen::BootcampMicroworkoutScreen);
}

void BootcampBasicsScreenController::Step(int index) {
  // The day is posted even when the calendar then refuses input and the step does not happen.
  SaveData();
  if (!calendar_->CanTakeInput()) return;
  data_.ItemIndex = index;
  // Without this reset, a status of true left in data_ would make the next category open its
  // weekly screen by itself.
  data_.WeeklyDataStatus = false;
  Navigator().Navigate(GameScreen::BootcampBasicsCategoryScreen, data_);
}

void BootcampBasicsScreenController::MainMenuSelected() { Step(prevIndex_ < 0 ? 5 : prevIndex_); }
void BootcampBasicsScreenController::NextCategorySelected() { Step(categoryIndex_ > 5 ? 0 : categoryIndex_); }

void BootcampBasicsScreenController::WeightTrackerSelected() {
  SaveData();
  Navigator().Navigate(GameScreen::BootcampWeightTrackerScreen);
}
void BootcampBasicsScreenController::CalendarSelected() {
  SaveData();
  Navigator().Navigate(GameScreen::BootcampCalendarScreen);
}
void BootcampBasicsScreenController::BackButtonSelected() {
  SaveData();
  Navigator().Navigate(BootcampTutorialController::IsTutorialScreenShown ? GameScreen::BootcampTutorialScreen
                                                                         : GameScreen::BootcampHomeScreen);
}

void BootcampBasicsScreenController::ShowDataEditMode(const CalendarScreenController::DayPair& day) {
  // The day edited so far is posted before another takes its place.
  if (day.first != selectedDate_) SaveData();
  EditPanel->SetVisible(true);
  selectedDate_ = day.first;
  const bool today = selectedDate_ == Store().Today();
  DateText->SetText(BootcampDataController::Heading(selectedDate_));
  // White marks today and red another day, so that an edit of the past is not mistaken for today's
  // entry.
  DateText->SetTint(today ? Color{1, 1, 1} : Color{0.9f, 0.2f, 0.2f});
  DateText->SetAnimationState(today ? "" : "bold");
  row_->SetData(selectedDate_, BootcampItemDataController::ItemData(habits::CategoryName(ShownCategory())));
  calendar_->UpdateData(selectedDate_);
  HideLoading();
}

void BootcampBasicsScreenController::ExitEditModeSelected() {
  EditPanel->SetVisible(false);
  // Posts the edited day while selectedDate_ still names it; the switch to today comes after.
  SaveData();
  DateText->SetText(Store().TodayHeading());
  DateText->SetTint(Color{1, 1, 1});
  DateText->SetAnimationState("");
  selectedDate_ = Store().Today();
  row_->SetData(selectedDate_, BootcampItemDataController::ItemData(habits::CategoryName(ShownCategory())));
}

// Both arguments are ignored. The call only makes the month redraw the edited day, so that its
// colour follows the new level.
void BootcampBasicsScreenController::CategoryItemSelected(const std::string&, bool) {
  calendar_->UpdateData(selectedDate_);
}

// Posts the whole six-habit list of the selected day, not just the category on show, along with
// its score and a previous day's score. DayList creates a missing day with zeros, so a day that
// was merely looked at is posted too.
void BootcampBasicsScreenController::SaveData() {
  BootcampDataController& store = Store();
  const BootcampData& record = store.GetBootcampData();
  const std::vector<int> list = store.DayList(selectedDate_);
  std::string prevDate = record.PrevHabitScoreDate;
  int prevScore = record.PrevHabitScore;
  if (record.HabitScores && !record.HabitScores->empty()) {
    const auto& scores = *record.HabitScores;
    // With two or more scores the last but one in table order is sent as the previous day: of
    // entries worth 40, 55 and 60 that is 55. A single entry is used itself, and an empty or
    // absent table leaves the record's own previous score.
    const auto& entry = scores.size() >= 2 ? *(scores.end() - 2) : *scores.begin();
    prevDate = entry.first;
    prevScore = entry.second;
  }
  store.PostDayValues(selectedDate_, prevScore, prevDate, habits::Score(list));
  if (isShowSubScreen) {
    // Cleared before Dismiss, so that one opened weekly screen leads to one dismissal.
    isShowSubScreen = false;
    Dismiss();
  }
}

}  // namespace corvane
