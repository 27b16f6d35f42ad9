/*
 * Runs the month view of the habits and the card that shares it as a picture. The screen builds
 * its widgets once in Awake, refreshes them from the shared habit store at each Show, and turns
 * taps into navigation. The card belongs to the screen: it adds its widgets to the screen's set
 * and runs its task on the screen as owner. Sharing takes several frames, from hiding the buttons
 * through the capture to the file and the phone's share sheet.
 */
#include "workouts/habits/calendar_screen.h"

#include "accounts/account_settings.h"
#include "engine/base/log.h"
#include "engine/ports/display.h"
#include "engine/ports/phone.h"
#include "engine/ports/storage.h"
#include "engine/scene/engine.h"
#include "workouts/habits/habit_store.h"
#include "workouts/habits/tutorial_screen.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

BootcampDataController& Store() { return BootcampDataController::GetSharedInstance(); }

}  // namespace

// A record without weekly counters is waiting before the category is even looked at. After that, a
// category other than the two weekly ones is not waiting. A start 7 days ago gives true, one 6
// days ago gives false.
bool NewWeekWaiting(const BootcampData& record, const std::string& category) {
  if (!record.WorkoutData) return true;
  std::string start;
  if (category == "Hack")
    start = record.WorkoutData->HealthHackdate;
  else if (category == "Strength")
    start = record.WorkoutData->MicroWorkoutDate;
  else
    return false;
  if (start.empty()) return true;
  // A start that cannot be parsed counts as 0 days ago, so it does not light the highlight.
  return Store().DaysAgo(start).value_or(0) >= 7;
}

// ---- Share card ----

BootcampFBShareController::BootcampFBShareController(WidgetSet& widgets, Component& owner) : owner_(owner) {
  SharePanelRectT = &widgets.Add<Box>("SharePanelRectT");
  FbPanel = &widgets.Add<Widget>("FbPanel");
  // Hidden from the start, because IsOpen reads this panel's visibility and the screen refits an
  // open card in its Update.
  FbPanel->SetVisible(false);
  ShareButton = &widgets.Add<Button>("ShareCardShareButton");
  ShareButton->SetText("Share");
  ShareButton->Clicked.Subscribe([this] { FBShareButtonClick(); });
  Closebutton = &widgets.Add<Button>("ShareCardCloseButton");
  Closebutton->SetText("Close");
  Closebutton->Clicked.Subscribe([this] { FbshareItemOFF(); });
  DateText = &widgets.Add<Text>("ShareDateText");
  ShareHabitPointController_ = std::make_unique<HabitPointController>(widgets, "ShareHabitPoint");
}

// Returns a factor for kCardSize, not a size in points. The smallest of three widths wins: the
// screen less its margins, the width that the free height allows at the card's proportions, and
// 520. A 400 by 800 screen offers 352, about 615 and 520, so the factor is 352 / 900, about 0.39.
// On 1000 by 600 the height decides: 552 * 900 / 1100 is about 452, a factor of about 0.50.
float BootcampFBShareController::CanvasScaleFor(Vec2 screen) {
  constexpr float kMargin = 24, kWidest = 520;
  const float width =
      std::min({screen.x - 2 * kMargin, (screen.y - 2 * kMargin) * kCardSize.x / kCardSize.y, kWidest});
  // A screen under 48 points on either side leaves a negative width after the margins; it is cut
  // to 0 so that the card never gets a negative size.
  return std::max(0.0f, width) / kCardSize.x;
}

// Without a display service the last factor stays in use, which is 1 until a first measurement.
void BootcampFBShareController::Fit() {
  if (auto* display = owner_.GetEngine().GetService<DisplayPort>())
    canvasScaleFactor_ = CanvasScaleFor(display->Size());
  SharePanelRectT->SetSize(kCardSize * canvasScaleFactor_);
}

void BootcampFBShareController::FbshareItemON() {
  DateText->SetText(Store().TodayHeading());
  Fit();
  FbPanel->SetVisible(true);
  // An earlier share left both buttons hidden, and this is the place that brings them back.
  ShareButton->SetVisible(true);
  Closebutton->SetVisible(true);
}

void BootcampFBShareController::FbshareItemOFF() { FbPanel->SetVisible(false); }

void BootcampFBShareController::FBShareButtonClick() { owner_.StartTask(TakeScreenShot(), "HabitShare"); }

Task BootcampFBShareController::TakeScreenShot() {
  ShareButton->SetVisible(false);
  Closebutton->SetVisible(false);
  co_await NextFrame();  // the card is drawn once without its buttons
  // Cleared before the request, as the wait below would otherwise find the picture of an earlier
  // share and go on at once.
  captured_.reset();
  Fit();
  auto* hooks = owner_.GetEngine().GetService<AccountHooks>();
  if (!hooks || !hooks->captureCentre) {
    // An empty picture stands for a failed capture: it ends the wait below and sends Shared to its
    // warning.
    captured_ = std::string();
  } else {
    const Vec2 size = SharePanelRectT->Size();
    // The picture can arrive after the screen is gone. The card is owned by the screen, so the
    // handle to the screen is tested before the captured this is touched.
    Handle<Component> self = owner_.GetHandle<Component>();
    hooks->captureCentre(static_cast<int>(std::nearbyint(size.x)), static_cast<int>(std::nearbyint(size.y)),
                         [self, this](std::string png) {
                           if (self) captured_ = std::move(png);
                         });
  }
  co_await Until([this] { return captured_.has_value(); });
  Shared();
}

void BootcampFBShareController::Shared() {
  auto* files = owner_.GetEngine().GetService<FilePort>();
  auto* phone = owner_.GetEngine().GetService<PhonePort>();
  // The checks run from left to right: an empty picture is not written, and the share sheet opens
  // only once the file is written. Each miss ends in the same warning, and the card closes either
  // way.
  if (captured_ && !captured_->empty() && files && files->Write(kSharedFile, *captured_) && phone)
    phone->Share({files->AbsolutePath(kSharedFile), kShareSubject, "", kShareTarget});
  else
    LogWarning("the habit card could not be captured");
  FbshareItemOFF();
}

// ---- Calendar screen ----

void BootcampCalendarScreenController::Awake() {
  SetLayout("workouts/habits/HabitCalendar");
  calendar_ = std::make_unique<CalendarScreenController>(Widgets(), *this);
  HabitPointController_ = std::make_unique<HabitPointController>(Widgets(), "HabitPoint");
  share_ = std::make_unique<BootcampFBShareController>(Widgets(), *this);
  WeightNotificationController_ = std::make_unique<BootcampWeightNotificationController>(Widgets());
  DateText = &AddText("DateText");
  HackHighlight = &Widgets().Add<Image>("HackHighlight");
  StrengthHighlight = &Widgets().Add<Image>("StrengthHighlight");
  SharePanel = &Widgets().Add<Widget>("SharePanel");
  SharePanel->SetVisible(false);
  ShareButton = &AddButton("ShareButton", "Share", [this] { ShareSelected(); });
  AddButton("CloseShareButton", "Close", [this] { CloseShareSelected(); });
  AddButton("WeightButton", "Weight", [this] { WeightTrackerSelected(); });
  AddButton("BackButton", "Back", [this] { BackButtonSelected(); });
  AddButton("MicroWorkoutButton", "Micro-workouts", [this] { MicroWorkoutSelected(); });
  AddButton("HealthHackButton", "Habit hacks", [this] { HealthHackSelected(); });
}

void BootcampCalendarScreenController::Show(const std::any& arguments) {
  ScreenControllerBase::Show(arguments);
  // Set before the calendar is shown, so a tapped day has a receiver from the first frame.
  calendar_->ItemSelected = [this](const CalendarScreenController::DayPair& day) { ShowDataEditMode(day); };
  calendar_->Show(true, 0);
  DateText->SetText(Store().TodayHeading());
  // The true is the weekly status that HealthHackSelected passes on later; setting it here renews
  // it at each Show.
  data_ = {2, true};
  HabitPointController_->Show("", false);
  share_->Dial().Show("", false);
  Store().Save();
  WeightNotificationController_->Show();
  const BootcampData& record = Store().GetBootcampData();
  HackHighlight->SetAnimationState(NewWeekWaiting(record, "Hack") ? "pulse" : "");
  StrengthHighlight->SetAnimationState(NewWeekWaiting(record, "Strength") ? "pulse" : "");
  // The connection is read at Show and not in Update, so the button keeps this state until the
  // screen is shown again.
  ShareButton->SetInteractive(State().IsInternetConnected);
}

void BootcampCalendarScreenController::Update() {
  calendar_->Tick();
  // The factor depends on the screen's size, so an open card is refitted each frame to follow a
  // rotation or resize.
  if (share_->IsOpen()) share_->Fit();
}

void BootcampCalendarScreenController::ShareSelected() {
  SharePanel->SetVisible(true);
  share_->FbshareItemON();
}
void BootcampCalendarScreenController::CloseShareSelected() {
  SharePanel->SetVisible(false);
  share_->FbshareItemOFF();
}
void BootcampCalendarScreenController::WeightTrackerSelected() {
  Navigator().Navigate(GameScreen::BootcampWeightTrackerScreen);
}
void BootcampCalendarScreenController::BackButtonSelected() {
  Navigator().Navigate(BootcampTutorialController::IsTutorialScreenShown ? GameScreen::BootcampTutorialScreen
                                                                         : GameScreen::BootcampHomeScreen);
}
void BootcampCalendarScreenController::MicroWorkoutSelected() {
  data_.ItemIndex = 2;
  Navigator().Navigate(GameScreen::BootcampMicroworkoutScreen);
}
// Category 5 is "Hack". The weekly status is still true from Show, so the category screen builds
// itself and then goes straight on to the weekly health hacks.
void BootcampCalendarScreenController::HealthHackSelected() {
  data_.ItemIndex = 5;
  Navigator().Navigate(GameScreen::BootcampBasicsCategoryScreen, data_);
}
// The tapped day travels as the argument of the navigation; nothing of it is kept on this screen.
void BootcampCalendarScreenController::ShowDataEditMode(const CalendarScreenController::DayPair& day) {
  Navigator().Navigate(GameScreen::BootcampHomeScreen, day);
  HideLoading();
}

}  // namespace corvane
