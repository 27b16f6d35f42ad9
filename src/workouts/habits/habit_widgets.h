#pragma once

#include "engine/ui/widgets.h"
#include "workouts/habits/habit_rules.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace corvane {

class BootcampDataController;

/// One category of the habit tracker: its name, the day-list entry it edits, its advice and the labels
/// under its slider, lowest level first.
struct BootcampItemData {
  std::string Id;
  int Index = 0;
  std::string Content;
  float SliderPoint = 0;
  std::vector<std::string> SliderValueList;
};

/// The fixed category table.
struct BootcampItemDataController {
  static const std::vector<BootcampItemData>& bootcampItemDatas();
  /// The row whose Id is the name; the first row for an unknown name.
  static const BootcampItemData& ItemData(std::string_view id);
};

namespace habits {
/// The colours of levels 0..4 (a level outside them as 0) and of the health hack done and not done.
Color LevelColor(int level);
Color HackColor(bool done);
}  // namespace habits

/// The argument of the category screen.
struct BootcampCategoryData {
  int ItemIndex = 0;
  bool WeeklyDataStatus = false;
};

/// A habit row: a slider that edits one entry of one day's list in the record, in place, with its
/// labels and level markers. Setting the slider from code does not save; binding again replaces the
/// handler.
class BootcampBasicsItemController {
 public:
  static constexpr std::array<float, 5> kLevelPositions = {0.05f, 0.27f, 0.5f, 0.72f, 0.94f};
  static constexpr std::array<float, 15> sliderLevelMidPos = {
      0.05f, 0.27f, 0.5f, 0.72f, 0.94f, 0.04f, 0.06f, 0.26f, 0.28f, 0.49f, 0.51f, 0.71f, 0.73f, 0.93f, 0.95f};
  static constexpr std::array<float, 10> habitHackSliderLevelMidPos = {0.25f, 0.23f, 0.24f, 0.26f, 0.27f,
                                                                       0.75f, 0.73f, 0.74f, 0.76f, 0.77f};

  /// Makes the row's widgets in `row`.
  explicit BootcampBasicsItemController(WidgetSet& row);

  /// Binds the row to a date key (or the tutorial's entry) and a category. The day's list is added to
  /// the record when it has none, so that the row always edits the record itself.
  void SetData(const std::string& date, const BootcampItemData& itemData, bool tutorial = false);
  void ShowHighlightImage();
  void SaveSliderValue();
  /// The level of a slider position for this row.
  int LevelAt(float value) const;

  bool IsTutorialSection = false;
  std::function<void(const std::string&, bool)> ItemSelected;
  int levelIndex = 0;
  bool isVibrating = false;
  const std::string& Date() const { return date_; }
  Slider& ItemSlider() { return *ItemSlider_; }
  int Vibrations() const { return vibrations_; }

 private:
  bool IsHack() const { return itemData_.Id == "Hack"; }
  WidgetSet& row_;
  Image* ItemIconImage_ = nullptr;
  Text* ItemTitleText_ = nullptr;
  Slider* ItemSlider_ = nullptr;
  std::array<Text*, 5> ItemValuesText_{};
  std::array<Widget*, 5> HighlightObjects_{};
  BootcampItemData itemData_;
  std::string date_;
  int vibrations_ = 0;
};

/// The habit dial: five arcs coloured by the levels of a day, a health-hack mark and the points.
class HabitPointController {
 public:
  HabitPointController(WidgetSet& widgets, const std::string& prefix);
  /// Draws a day (today when the date is empty; the tutorial's entry when asked) and, for today, notes
  /// its score in the record.
  void Show(const std::string& date, bool isTutorialScreen);
  /// Draws a day without noting anything.
  void ShowHabitScore(const std::string& date);
  int point = 0;
  const std::string& PointText() const { return HabitPointText->Value(); }
  std::array<Image*, 5> HabitCircleParts{};
  Widget* HealthhackObj = nullptr;
  Text* HabitPointText = nullptr;
  Widget* Root = nullptr;

 private:
  void Draw(const std::vector<int>* list);
};

/// The weigh-in badge: shown when no weight is recorded or the latest is a week old or more.
class BootcampWeightNotificationController {
 public:
  explicit BootcampWeightNotificationController(WidgetSet& widgets);
  void Show();
  Widget* NotificationIcon = nullptr;
};

}  // namespace corvane
