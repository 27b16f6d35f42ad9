#pragma once

#include "accounts/account_screen.h"
#include "workouts/habits/habit_widgets.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

/// The first run of the habit tracker: seven panels (the practice rows, the dial, the calendar and the
/// weight tracker), then a starting weight, then the home screen. The position survives visits to the
/// calendar and the weight tracker, which come back here while the tutorial is open.
class BootcampTutorialController : public AccountScreen {
 public:
  static constexpr int kPanelCount = 7;
  /// The tutorial is in progress; other habit screens lead back here.
  static inline bool IsTutorialScreenShown = false;
  /// The index of the next panel to show.
  static inline int ItemIndex = 0;

  GameScreen GetScreenType() const override { return GameScreen::BootcampTutorialScreen; }
  void Awake() override;
  void Show(const std::any& arguments) override;

  void ShowTutorialItem();
  void WeightDoneSelected();
  void WeightTrackerSelected();
  void CalendarSelected();

  /// A typed weight snapped to the wheel's half pounds within 50..300; none for text that is no number.
  static std::optional<float> GetWeight(const std::string& typed);
  /// "Mar 07 2023" for "2023-03-07".
  static std::string GetDate(const std::string& key);

  int ShownPanel() const;
  bool WeightStepShown() const { return SetWeightScreen->Visible(); }
  BootcampBasicsItemController& Row(int i) { return *rows_.at(static_cast<std::size_t>(i)); }
  HabitPointController& Dial() { return *HabitPointController_; }

 private:
  void UpdateWeightData();
  void Detour(GameScreen target);

  std::vector<Widget*> HomeTutorialItems;
  Widget* SetWeightScreen = nullptr;
  Button *NextButton = nullptr, *RecordButton = nullptr;
  Text *UserNameText = nullptr, *PointsText = nullptr, *WeightStartDate = nullptr, *StartWeightText = nullptr,
       *WeightEndDate = nullptr, *LossWeightText = nullptr, *WeightMessage = nullptr;
  InputField* WeightInputField = nullptr;
  std::vector<std::unique_ptr<BootcampBasicsItemController>> rows_;
  std::unique_ptr<HabitPointController> HabitPointController_;
  bool IsShowWeightScreen = false;
};

}  // namespace corvane
