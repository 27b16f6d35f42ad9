/*
 * Builds the habit home screen for one selected day and keeps it in step with the shared record.
 * Awake makes the widgets, Show picks the day, and Build refreshes the rows and dials from the
 * record that Store() gives. An edit in a row comes back through UpdateHabitScore, which redraws
 * the day's dial and works out the best day again. The weight, calendar, back, done and category
 * buttons go through Leave, which hands the shown day's values to the store before navigating.
 */
#include "workouts/habits/home_screen.h"

#include "core/clock.h"
#include "videos/video_player.h"
#include "workouts/habits/habit_store.h"

#include <fmt/format.h>

namespace corvane {

namespace {

BootcampDataController& Store() { return BootcampDataController::GetSharedInstance(); }

}  // namespace

void BootcampHomeScreenController::Awake() {
  SetLayout("workouts/habits/HabitHome");
  DateText = &AddText("DateText");
  TodaysScoreText = &AddText("TodaysScoreText", "Today's\nTovrel Score");
  PreviousDateText = &AddText("PreviousDateText");
  BestDateText = &AddText("BestDateText");
  List& items = Widgets().Add<List>("CategoryItems");
  for (int i = 0; i < habits::kCategoryCount; ++i) {
    WidgetSet& row = items.AddRow();
    rows_.push_back(std::make_unique<BootcampBasicsItemController>(row));
    auto& open = row.Add<Button>("CategoryButton");
    // The index is captured by value, so each button keeps its own category; a reference to i
    // would dangle once the loop ends.
    open.Clicked.Subscribe([this, i] { SubCategoryBtnSelected(i); });
  }
  HabitPointController_ = std::make_unique<HabitPointController>(Widgets(), "HabitPoint");
  PreviousHabitPointController_ = std::make_unique<HabitPointController>(Widgets(), "PreviousHabitPoint");
  BestHabitPointController_ = std::make_unique<HabitPointController>(Widgets(), "BestHabitPoint");
  WeightNotificationController_ = std::make_unique<BootcampWeightNotificationController>(Widgets());
  OfflineDataUploadScreen = &Widgets().Add<Widget>("OfflineDataUploadScreen");
  OfflineDataUploadScreen->SetVisible(false);
  HelpButton = &AddButton("HelpButton", "Help", [this] { PlayInstructionVideo(); });
  BackButton = &AddButton("BackButton", "Back", [this] { CalendarSelected(); });
  HelpButton->SetVisible(false);
  BackButton->SetVisible(false);
  AddButton("WeightButton", "Weight", [this] { WeightTrackerSelected(); });
  AddButton("CalendarButton", "Calendar", [this] { CalendarSelected(); });
  AddButton("DoneButton", "Done", [this] { DoneSelected(); });
  AddButton("InfoButton", "Info", [] {});
}

// The pointer form of any_cast gives null instead of throwing, so missing or foreign arguments
// fall through to today. A pair with an empty date key does the same; a filled one opens that day
// for editing.
void BootcampHomeScreenController::Show(const std::any& arguments) {
  ScreenControllerBase::Show(arguments);
  BusyHold busy = HoldBusy();
  if (const auto* pair = std::any_cast<DayPair>(&arguments); pair && !pair->first.empty()) {
    data_ = *pair;
    ShowEditMode();
    return;
  }
  data_.reset();
  selectedDate_ = Store().Today();
  HelpButton->SetVisible(true);
  DateText->SetText(Store().TodayHeading());
  if (State().IsInternetConnected) UploadValues();
  Build();
}

void BootcampHomeScreenController::ShowEditMode() {
  selectedDate_ = data_->first;
  DateText->SetText(BootcampDataController::Heading(selectedDate_));
  // On 2026-01-05 the key 2026-01-02 gives a bold red heading, the plain score title and a Back
  // button in place of Help. The calendar can also pass today's own key, which looks like a normal
  // opening.
  const bool today = selectedDate_ == Store().Today();
  DateText->SetTint(today ? Color{1, 1, 1} : Color{0.9f, 0.2f, 0.2f});
  DateText->SetAnimationState(today ? "" : "bold");
  TodaysScoreText->SetText(today ? "Today's\nTovrel Score" : "Tovrel Score");
  BackButton->SetVisible(!today);
  HelpButton->SetVisible(today);
  Build();
}

void BootcampHomeScreenController::Build() {
  BootcampDataController& store = Store();
  store.UpdateForToday();
  store.DayList(selectedDate_);
  store.Save();
  for (int i = 0; i < habits::kCategoryCount; ++i) {
    rows_[i]->SetData(selectedDate_, BootcampItemDataController::ItemData(GetCategoryTitle(i)));
    rows_[i]->ItemSelected = [this](const std::string& text, bool tutorial) {
      UpdateHabitScore(text, tutorial);
    };
  }
  WeightNotificationController_->Show();
  HabitPointController_->Show(selectedDate_, false);
  // Must run before the best dial is drawn below, because it sets the BestHabitScoreDate that the
  // dial and its heading read.
  GetBestHabitScoreArray();
  const BootcampData& record = store.GetBootcampData();
  // The previous day is compared with the real today, not with the selected day, so the dial can
  // also show while a past day is edited.
  const bool previous = !record.PrevHabitScoreDate.empty() && record.PrevHabitScoreDate != store.Today();
  PreviousHabitPointController_->Root->SetVisible(previous);
  if (previous) {
    PreviousHabitPointController_->ShowHabitScore(record.PrevHabitScoreDate);
    PreviousDateText->SetText(BootcampDataController::Heading(record.PrevHabitScoreDate));
  }
  BestHabitPointController_->ShowHabitScore(record.BestHabitScoreDate);
  BestDateText->SetText(BootcampDataController::Heading(record.BestHabitScoreDate));
  store.Save();
  // The status is saved as soon as playback is requested, not when the video ends, so later builds
  // do not start it again even if it was cut short.
  if (Prefs().GetBootcampIntroVideoStatus() != 1) {
    PlayInstructionVideo();
    Prefs().SaveBootcampIntroVideoStatus(1);
  }
}

// Scores every day key of the record afresh, so lowering a level can also take the best place away
// from a day. Scores of 20, 50 and 50 give the third day.
void BootcampHomeScreenController::GetBestHabitScoreArray() {
  BootcampData& record = Store().GetBootcampData();
  std::string bestDate;
  // Starting below zero lets a day that scores 0 become the best. With no days it stays -1, and
  // the stored best is left as it was.
  int best = -1;
  for (const std::string& key : habits::DayKeys(record.CategoryCalendarValue)) {
    const int score = habits::Score(record.CategoryCalendarValue->Find(key));
    if (score >= best) {  // among equal scores the later in the table
      best = score;
      bestDate = key;
    }
  }
  if (best >= 0) {
    record.BestHabitScore = best;
    record.BestHabitScoreDate = bestDate;
  }
  Store().Save();
}

// Both arguments are ignored: the new levels are read from the record, so the row must have
// written its change there before calling this. The previous day's dial is not redrawn.
void BootcampHomeScreenController::UpdateHabitScore(const std::string&, bool) {
  HabitPointController_->Show(selectedDate_, false);
  GetBestHabitScoreArray();
  const BootcampData& record = Store().GetBootcampData();
  BestHabitPointController_->ShowHabitScore(record.BestHabitScoreDate);
  BestDateText->SetText(BootcampDataController::Heading(record.BestHabitScoreDate));
}

// Sends only when day values or weights are waiting in the record; either one is enough, and an
// absent list counts as empty.
void BootcampHomeScreenController::UploadValues() {
  const BootcampData& record = Store().GetBootcampData();
  const bool kept = (record.JsonBootcampvalue && !record.JsonBootcampvalue->empty()) ||
                    (record.JsonBootcampWeight && !record.JsonBootcampWeight->empty());
  if (!kept) return;
  // The upload outlives the screen; the notice follows it only while the screen is there.
  Handle<BootcampHomeScreenController> self = GetHandle<BootcampHomeScreenController>();
  Store().SendData([self](bool uploading) {
    if (self) self->OfflineDataUploadScreen->SetVisible(uploading);
  });
}

// The score is worked out from the shown day's own list, so a past day is posted with its own
// total and not with today's.
void BootcampHomeScreenController::SaveData() {
  BootcampDataController& store = Store();
  const BootcampData& record = store.GetBootcampData();
  const std::vector<int> list = store.DayList(selectedDate_);
  store.PostDayValues(selectedDate_, record.PrevHabitScore, record.PrevHabitScoreDate, habits::Score(list));
}

// Saving comes first, while selectedDate_ still names the day being left.
void BootcampHomeScreenController::Leave(GameScreen target, std::any arguments) {
  SaveData();
  Navigator().Navigate(target, std::move(arguments));
}

void BootcampHomeScreenController::WeightTrackerSelected() { Leave(GameScreen::BootcampWeightTrackerScreen); }
void BootcampHomeScreenController::CalendarSelected() { Leave(GameScreen::BootcampCalendarScreen); }
void BootcampHomeScreenController::DoneSelected() { Leave(GameScreen::MainMenuScreen); }
void BootcampHomeScreenController::SubCategoryBtnSelected(int categoryIndex) {
  Leave(GameScreen::BootcampBasicsCategoryScreen, BootcampCategoryData{categoryIndex, false});
}

void BootcampHomeScreenController::PlayInstructionVideo() {
  CreateVideoPlayer(*this, Orentation::Portrite).PlayVideo(HabitSettings::Get().instructionVideoId);
}

}  // namespace corvane
