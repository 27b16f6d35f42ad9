#pragma once

#include "accounts/account_screen.h"
#include "engine/task/task.h"
#include "workouts/habits/habit_widgets.h"
#include "workouts/habits/month_calendar.h"

#include <memory>
#include <optional>
#include <string>

namespace corvane {

/// The share card of the habit calendar: the date and today's dial, captured without its buttons from
/// the centre of the screen (the card is laid out centred) and handed to the share sheet.
class BootcampFBShareController {
 public:
  static constexpr const char* kSharedFile = "cache/bootcampSharedimg.png";
  static constexpr const char* kShareSubject = "Subject goes here";
  static constexpr const char* kShareTarget = "com.facebook.katana";
  static constexpr Vec2 kCardSize{900, 1100};

  BootcampFBShareController(WidgetSet& widgets, Component& owner);
  void FbshareItemON();
  void FbshareItemOFF();
  void FBShareButtonClick();
  /// The card's size in layout points for a screen: as large as fits with a margin.
  static float CanvasScaleFor(Vec2 screen);
  bool IsOpen() const { return FbPanel->Visible(); }
  void Fit();

  HabitPointController& Dial() { return *ShareHabitPointController_; }

 private:
  Task TakeScreenShot();
  void Shared();

  Component& owner_;
  Box* SharePanelRectT = nullptr;
  Widget* FbPanel = nullptr;
  Button *ShareButton = nullptr, *Closebutton = nullptr;
  Text* DateText = nullptr;
  std::unique_ptr<HabitPointController> ShareHabitPointController_;
  std::optional<std::string> captured_;
  float canvasScaleFactor_ = 1;
};

/// The habit calendar screen: a month of rings of all habits, today's dial, the weekly micro-workout
/// and health-hack entries with their highlights, the weigh-in badge and the share card. A tap on a
/// past day opens the home screen for that day.
class BootcampCalendarScreenController : public AccountScreen {
 public:
  GameScreen GetScreenType() const override { return GameScreen::BootcampCalendarScreen; }
  void Awake() override;
  void Show(const std::any& arguments) override;
  void Update() override;

  void ShareSelected();
  void CloseShareSelected();
  void WeightTrackerSelected();
  void BackButtonSelected();
  void MicroWorkoutSelected();
  void HealthHackSelected();
  void ShowDataEditMode(const CalendarScreenController::DayPair& day);

  CalendarScreenController& Calendar() { return *calendar_; }
  BootcampFBShareController& ShareCard() { return *share_; }
  HabitPointController& Dial() { return *HabitPointController_; }

 private:
  std::unique_ptr<CalendarScreenController> calendar_;
  std::unique_ptr<HabitPointController> HabitPointController_;
  std::unique_ptr<BootcampFBShareController> share_;
  std::unique_ptr<BootcampWeightNotificationController> WeightNotificationController_;
  Image *HackHighlight = nullptr, *StrengthHighlight = nullptr;
  Button* ShareButton = nullptr;
  Widget* SharePanel = nullptr;
  Text* DateText = nullptr;
  BootcampCategoryData data_;
};

/// Whether a weekly entry has a new week waiting: no counters yet, no start date, or a start seven or
/// more days ago.
bool NewWeekWaiting(const BootcampData& record, const std::string& category);

}  // namespace corvane
