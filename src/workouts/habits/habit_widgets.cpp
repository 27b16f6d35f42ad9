/*
 * Draws the habit tracker's slider rows, its points dial and its weigh-in badge, and holds the
 * category table that describes the rows. Each reads the shared store's record afresh when asked,
 * so a replaced record is picked up on the next call. A row writes its level into the day's list
 * and saves at once; the dial turns such a list into arc colours and points. A row needs SetData
 * before its slider is of use, because the date, the category and the move handler are set there.
 */
#include "workouts/habits/habit_widgets.h"

#include "core/game_state.h"
#include "engine/ports/phone.h"
#include "engine/scene/engine.h"
#include "workouts/habits/habit_store.h"

#include <fmt/format.h>

#include <cmath>

namespace corvane {

namespace {

BootcampDataController& Store() { return BootcampDataController::GetSharedInstance(); }

/// Two decimals, half to even, as a float: the haptic points are compared at that precision.
float Hundredths(float v) {
  const double scaled = static_cast<double>(v) * 100.0;
  return static_cast<float>(std::nearbyint(scaled) / 100.0);
}

}  // namespace

const std::vector<BootcampItemData>& BootcampItemDataController::bootcampItemDatas() {
  // Index is the position in a stored day list, so changing one makes recorded days read as
  // another category. The Id "Hack" also selects the two-way slider behaviour, and the number of
  // labels decides how a row is laid out.
  static const std::vector<BootcampItemData> table = {
      {"Sleep",
       0,
       "Aim for 7 to 8 hours of sleep a night. Your muscles rebuild while you rest, and a steady bedtime "
       "makes the next plank easier.",
       0.5f,
       {"< 6h", "6.5h", "7h", "7.5h", "8h >"}},
      {"Water",
       1,
       "Start the day with a glass of water as soon as you wake, and drink at least 8 glasses through the "
       "day. A hydrated core holds longer.",
       0.25f,
       {"< 0", "2", "4", "6", "8 >"}},
      {"Strength",
       2,
       "Short bursts of exercise through the day add up. Tap the strength icon for this week's Tovrel "
       "micro-workouts; every game you play counts here too.",
       0.3f,
       {"< 1m", "2m", "3m", "5m", "10m >"}},
      {"Cardio",
       3,
       "Get at least 30 minutes of walking, jogging or cycling. Any pace that lifts your breathing counts.",
       0.45f,
       {"< 10m", "20m", "30m", "40m", "50m >"}},
      {"Fast",
       4,
       "Leave at least 12 and up to 16 hours between your last meal of the day and the first of the next.",
       0.5f,
       {"< 8h", "10h", "12h", "14h", "16h >"}},
      {"Hack",
       5,
       "Small changes make big habits. Tap the hack icon to browse the Tovrel habit hacks, then mark the "
       "day when you have tried one.",
       0.7f,
       {"NO", "YES"}},
  };
  return table;
}

const BootcampItemData& BootcampItemDataController::ItemData(std::string_view id) {
  for (const auto& row : bootcampItemDatas())
    if (row.Id == id) return row;
  return bootcampItemDatas().front();
}

Color habits::LevelColor(int level) {
  static constexpr std::array<std::array<int, 3>, 5> kLevels = {
      {{210, 0, 0}, {228, 133, 38}, {255, 226, 0}, {174, 224, 38}, {29, 249, 81}}};
  // ShownLevel brings the level into 0..4 first, which keeps a stray stored value from indexing
  // past the table.
  const auto& c = kLevels[static_cast<std::size_t>(habits::ShownLevel(level))];
  return {c[0] / 255.f, c[1] / 255.f, c[2] / 255.f};
}

Color habits::HackColor(bool done) { return done ? Color{0, 196 / 255.f, 1} : Color{210 / 255.f, 0, 0}; }

// ---- Habit row ----

BootcampBasicsItemController::BootcampBasicsItemController(WidgetSet& row) : row_(row) {
  ItemIconImage_ = &row.Add<Image>("ItemIconImage");
  ItemTitleText_ = &row.Add<Text>("ItemTitleText");
  ItemSlider_ = &row.Add<Slider>("ItemSlider");
  // LevelAt's thresholds and the preset positions are fractions of this 0 to 1 range.
  ItemSlider_->SetRange(0, 1);
  for (std::size_t k = 0; k < ItemValuesText_.size(); ++k) {
    ItemValuesText_[k] = &row.Add<Text>(fmt::format("ItemValuesText{}", k));
    HighlightObjects_[k] = &row.Add<Widget>(fmt::format("HighlightObjects{}", k));
  }
}

void BootcampBasicsItemController::SetData(const std::string& date, const BootcampItemData& itemData,
                                           bool tutorial) {
  // Must come before ShowHighlightImage below, since LevelAt asks the stored category whether this
  // is the hack row.
  itemData_ = itemData;
  IsTutorialSection = tutorial;
  date_ = tutorial ? std::string(habits::kTutorialKey) : date;
  ItemTitleText_->SetText(itemData.Id);
  ItemIconImage_->SetIcon(itemData.Id);
  const int level = Store().DayList(date_)[static_cast<std::size_t>(itemData.Index)];
  // Bound afresh: setting the value from code below must not save.
  ItemSlider_->BindMoved({});
  if (itemData.SliderValueList.size() > 3) {
    // Each preset lies inside the band LevelAt gives to the same level, so showing a day does not
    // alter it: level 3 is placed at 0.72, which is below 0.83 and reads back as 3.
    ItemSlider_->SetValue(kLevelPositions[static_cast<std::size_t>(habits::ShownLevel(level))]);
    for (std::size_t k = 0; k < ItemValuesText_.size(); ++k) {
      ItemValuesText_[k]->SetVisible(true);
      ItemValuesText_[k]->SetText(k < itemData.SliderValueList.size() ? itemData.SliderValueList[k] : "");
    }
  } else {
    // A two-way row treats every non-zero level as done. Its two labels use the first and last of
    // the five text slots, and the middle three stay hidden.
    ItemSlider_->SetValue(level != 0 ? 0.75f : 0.25f);
    for (Text* label : ItemValuesText_) {
      label->SetText("");
      label->SetVisible(false);
    }
    ItemValuesText_.front()->SetVisible(true);
    ItemValuesText_.front()->SetText(itemData.SliderValueList.empty() ? ""
                                                                      : itemData.SliderValueList.front());
    ItemValuesText_.back()->SetVisible(true);
    ItemValuesText_.back()->SetText(itemData.SliderValueList.size() > 1 ? itemData.SliderValueList[1] : "");
  }
  ShowHighlightImage();
  // The handler captures this row, so the row must stay at the same address for as long as the
  // slider can call it.
  ItemSlider_->BindMoved([this](float) { SaveSliderValue(); });
}

int BootcampBasicsItemController::LevelAt(float v) const {
  // The hack row yields only 0 or 4, the outer two markers. For the others a position on a bound
  // belongs to the level above it: 0.38 is level 2, while 0.37 is level 1.
  if (IsHack()) return v < 0.5f ? 0 : 4;
  if (v < 0.17f) return 0;
  if (v < 0.38f) return 1;
  if (v < 0.6f) return 2;
  if (v < 0.83f) return 3;
  return 4;
}

void BootcampBasicsItemController::ShowHighlightImage() {
  for (Widget* marker : HighlightObjects_) marker->SetVisible(false);
  levelIndex = LevelAt(ItemSlider_->Value());
  HighlightObjects_[static_cast<std::size_t>(levelIndex)]->SetVisible(true);
}

void BootcampBasicsItemController::SaveSliderValue() {
  // Refreshes levelIndex from the slider; the value stored below would otherwise be that of the
  // previous move.
  ShowHighlightImage();
  // The list is looked up again: the record may have been replaced since the row was bound.
  BootcampDataController& store = Store();
  store.DayList(date_)[static_cast<std::size_t>(itemData_.Index)] = levelIndex;
  store.Save();

  // A dragged slider seldom stops exactly on a listed point, so both sides are rounded: 0.268
  // becomes 0.27 and counts as on the point.
  const float r = Hundredths(ItemSlider_->Value());
  bool onPoint = false;
  if (IsHack()) {
    for (float p : habitHackSliderLevelMidPos) onPoint = onPoint || Hundredths(p) == r;
  } else {
    for (float p : sliderLevelMidPos) onPoint = onPoint || Hundredths(p) == r;
  }
  if (onPoint && !isVibrating) {
    isVibrating = true;
    ++vibrations_;
    if (auto* phone = store.GetEngine().GetService<PhonePort>()) phone->Vibrate(40);
  } else {
    isVibrating = false;
  }
  // Called last, so a listener that reads the record finds the new level already in it.
  if (ItemSelected) ItemSelected("", IsTutorialSection);
}

// ---- Dial ----

HabitPointController::HabitPointController(WidgetSet& widgets, const std::string& prefix) {
  Root = &widgets.Add<Widget>(prefix);
  for (std::size_t i = 0; i < HabitCircleParts.size(); ++i)
    HabitCircleParts[i] = &widgets.Add<Image>(fmt::format("{}Arc{}", prefix, i));
  HealthhackObj = &widgets.Add<Widget>(prefix + "Hack");
  HabitPointText = &widgets.Add<Text>(prefix + "Text");
  Draw(nullptr);
}

void HabitPointController::Draw(const std::vector<int>* list) {
  point = 0;
  for (std::size_t i = 0; i < HabitCircleParts.size(); ++i) {
    // A missing list or a short one counts as level 0 for the arcs it does not cover.
    const int level = list && i < list->size() ? (*list)[i] : 0;
    point += habits::GetLevelPoint(level);
    HabitCircleParts[i]->SetTint(habits::LevelColor(level));
  }
  // The hack is the list's last entry and has no arc; any non-zero value shows the mark and adds a
  // flat 20 points.
  const bool hack = list && list->size() >= habits::kCategoryCount && list->back() != 0;
  if (hack) point += 20;
  HealthhackObj->SetVisible(hack);
  HabitPointText->SetText(fmt::format("<b>{}</b>\npoints", point));
}

void HabitPointController::Show(const std::string& date, bool isTutorialScreen) {
  BootcampDataController& store = Store();
  const std::string today = store.Today();
  // The tutorial flag wins over the date, and an empty date means today. Find adds no entry, so
  // looking at an unrecorded day leaves its list absent.
  const std::string key = isTutorialScreen ? std::string(habits::kTutorialKey) : date.empty() ? today : date;
  BootcampData& record = store.GetBootcampData();
  Draw(record.CategoryCalendarValue ? record.CategoryCalendarValue->Find(key) : nullptr);
  if (!isTutorialScreen && key == today) {
    if (!record.HabitScores) record.HabitScores.emplace();
    // Relies on Draw having just set the points. The score is changed in memory only; nothing is
    // saved here.
    record.HabitScores->Set(today, point);
  }
}

void HabitPointController::ShowHabitScore(const std::string& date) {
  BootcampData& record = Store().GetBootcampData();
  Draw(record.CategoryCalendarValue ? record.CategoryCalendarValue->Find(date) : nullptr);
}

// ---- Weigh-in badge ----

BootcampWeightNotificationController::BootcampWeightNotificationController(WidgetSet& widgets) {
  NotificationIcon = &widgets.Add<Widget>("WeightNotification");
}

void BootcampWeightNotificationController::Show() {
  BootcampDataController& store = Store();
  const BootcampData& record = store.GetBootcampData();
  // Tested first because back() below needs at least one key.
  bool due = !record.WeightValue || record.WeightValue->empty();
  if (!due) {
    std::optional<int> ago = store.DaysAgo(record.WeightValue->Keys().back());
    // A last key that is not a date also counts as due. An entry 6 days old hides the badge, one 7
    // days old shows it.
    due = !ago || *ago >= 7;
  }
  NotificationIcon->SetVisible(due);
}

}  // namespace corvane
