#pragma once

#include "accounts/account_screen.h"
#include "workouts/habits/habit_widgets.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace corvane {

/// The habit tracker's settings: the instruction video shown on the first opening of the home screen.
/// It is the tracker's own film, beside the app's (…400), the games' (…401 to …441) and the game mix's
/// (…445) among the video service's ids.
struct HabitSettings {
  int instructionVideoId = 720131446;
  static HabitSettings& Get() {
    static HabitSettings settings;
    return settings;
  }
};

/// The habit home screen: a day's six habit rows, its dial, the previous and best days' dials and the
/// ways to the other habit screens. It opens for today, or for a past day passed by the calendar as a
/// (date key, list) pair. Leaving by any way posts the shown day's values or keeps them for later.
class BootcampHomeScreenController : public AccountScreen {
 public:
  using DayPair = std::pair<std::string, std::vector<int>>;

  GameScreen GetScreenType() const override { return GameScreen::BootcampHomeScreen; }
  void Awake() override;
  void Show(const std::any& arguments) override;

  void ShowEditMode();
  void UploadValues();
  void SaveData();
  void GetBestHabitScoreArray();
  void UpdateHabitScore(const std::string&, bool);
  static int ScoreCalculate(const std::vector<int>& list) { return habits::Score(list); }
  static std::string GetCategoryTitle(int index) { return std::string(habits::CategoryName(index)); }

  void WeightTrackerSelected();
  void CalendarSelected();
  void DoneSelected();
  void SubCategoryBtnSelected(int categoryIndex);
  void PlayInstructionVideo();

  const std::string& SelectedDate() const { return selectedDate_; }
  BootcampBasicsItemController& Row(int i) { return *rows_.at(static_cast<std::size_t>(i)); }
  HabitPointController& Dial() { return *HabitPointController_; }
  HabitPointController& PreviousDial() { return *PreviousHabitPointController_; }
  HabitPointController& BestDial() { return *BestHabitPointController_; }

 private:
  void Build();
  void Leave(GameScreen target, std::any arguments = {});

  std::vector<std::unique_ptr<BootcampBasicsItemController>> rows_;
  std::unique_ptr<HabitPointController> HabitPointController_, PreviousHabitPointController_,
      BestHabitPointController_;
  std::unique_ptr<BootcampWeightNotificationController> WeightNotificationController_;
  Text *DateText = nullptr, *TodaysScoreText = nullptr, *PreviousDateText = nullptr, *BestDateText = nullptr;
  Button *HelpButton = nullptr, *BackButton = nullptr;
  Widget* OfflineDataUploadScreen = nullptr;
  std::optional<DayPair> data_;
  std::string selectedDate_;
};

}  // namespace corvane
