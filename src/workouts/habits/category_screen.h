#pragma once

#include "accounts/account_screen.h"
#include "workouts/habits/habit_widgets.h"
#include "workouts/habits/month_calendar.h"

#include <memory>
#include <string>

namespace corvane {

/// One habit category: its icon, advice and habit row for the chosen day, and a month coloured by its
/// level. The six categories form a ring; a past day chosen in the month is edited in place. Leaving
/// by any way, and choosing another day, first posts the day being edited.
class BootcampBasicsScreenController : public AccountScreen {
 public:
  /// A weekly screen was opened from a category screen and has not been closed.
  static inline bool isShowSubScreen = false;

  GameScreen GetScreenType() const override { return GameScreen::BootcampBasicsCategoryScreen; }
  void Awake() override;
  void Show(const std::any& arguments) override;
  void Update() override;

  void ShowCategoryWeeklyData();
  void MainMenuSelected();
  void NextCategorySelected();
  void WeightTrackerSelected();
  void CalendarSelected();
  void BackButtonSelected();
  void ShowDataEditMode(const CalendarScreenController::DayPair& day);
  void ExitEditModeSelected();
  void CategoryItemSelected(const std::string&, bool);
  void SaveData();

  int ShownCategory() const { return categoryIndex_ - 1; }
  const std::string& SelectedDate() const { return selectedDate_; }
  BootcampBasicsItemController& Row() { return *row_; }
  CalendarScreenController& Calendar() { return *calendar_; }

 private:
  void Build();
  void Step(int index);

  std::unique_ptr<BootcampBasicsItemController> row_;
  std::unique_ptr<CalendarScreenController> calendar_;
  std::unique_ptr<BootcampWeightNotificationController> WeightNotificationController_;
  Button* CategoryButton = nullptr;
  Text *DateText = nullptr, *PreviousCategoryText = nullptr, *NextCategoryText = nullptr,
       *CategoryDescriptionText = nullptr, *CategoryTitleText = nullptr;
  Image *BasicsIconImage = nullptr, *HighlightImage = nullptr;
  Widget* EditPanel = nullptr;
  int categoryIndex_ = 0, prevIndex_ = 0;
  bool isShowWeeklyData_ = false;
  std::string selectedDate_;
  BootcampCategoryData data_;
};

}  // namespace corvane
