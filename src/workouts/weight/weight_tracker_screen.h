#pragma once

#include "core/screen.h"
#include "workouts/weight/weight_graph.h"
#include "workouts/weight/weight_picker.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace corvane {

struct BootcampData;

/// What the weight tracker needs of the habit tracker's store. The defaults post a weight straight
/// to the web service and treat the tutorial as done; the store puts in its own, which also keep a
/// weight that cannot be sent for its next upload.
struct WeightTrackerHooks {
  std::function<void(const std::string& date, float pounds)> postWeight;
  std::function<bool()> tutorialShown;
  static WeightTrackerHooks& Get();
};

/// The weight tracker: records a body weight at most once a week (today's may be corrected), and
/// shows the weights six to a page as a line graph, with the total lost or gained since the first.
class BootcampWeightTrackerScreenController : public ScreenControllerBase {
 public:
  enum class selectedButtonType { Previous = 0, Next = 1, None = 2 };
  static constexpr int kPage = 6;
  static constexpr int kRows = 10;
  static constexpr std::string_view kRecordLabel = "Record Weight";
  static constexpr std::string_view kUpdateLabel = "Update Weight";

  GameScreen GetScreenType() const override { return GameScreen::BootcampWeightTrackerScreen; }
  void Awake() override;
  using ScreenControllerBase::Show;
  void Show(const std::any& arguments) override;

  void NextMonthSelected();
  void PreviousMonthSelected();
  /// Records the weight centred on the wheel under today's date.
  void DoneButtonSelected();
  void CalendarSelected();
  void BackButtonSelected();
  /// Opens and closes the sheet with the wheel.
  void RecordSelected();
  void CloseSheet();

  int GraphIndex() const { return graphIndex_; }
  const std::vector<std::string>& DateList() const { return dateList_; }
  const BootCampGraph& Graph() const { return graph_; }
  WeightListController& Picker() { return picker_; }
  CircularScrollController& Wheel() { return *wheel_; }

  /// "Jan 05 2026" for "2026-01-05".
  static std::string GetDate(const std::string& date);
  /// The rows of a page: its weights, highest first and each once, continued 0.5 lower down to ten.
  static std::vector<float> RowWeights(const std::vector<float>& pageWeights);

 private:
  void LoadData();
  void LoadValues();
  void LoadDefaultValues();
  void GetDateValues();
  std::string Today() const;

  WeightListController picker_;
  CircularScrollController* wheel_ = nullptr;
  BootCampGraph graph_;
  Text* poundsText_ = nullptr;
  Text* monthText_ = nullptr;
  Text* startDate_ = nullptr;
  Text* endDate_ = nullptr;
  Text* startWeight_ = nullptr;
  Text* lossWeight_ = nullptr;
  List* dateTexts_ = nullptr;
  List* rowTexts_ = nullptr;
  Button* next_ = nullptr;
  Button* previous_ = nullptr;
  Button* record_ = nullptr;
  Widget* sheet_ = nullptr;

  std::vector<std::pair<std::string, float>> weights_;
  std::vector<std::string> dateList_;
  bool canTakeInput_ = false;
  int graphIndex_ = 0;
  selectedButtonType selectedButton_ = selectedButtonType::None;
};

/// The weights of a record, in its order.
std::vector<std::pair<std::string, float>> RecordedWeights(const BootcampData& data);
/// Sets a date's weight, replacing the value of an entry of that day.
void SetRecordedWeight(BootcampData& data, const std::string& date, float pounds);

[[gnu::cold]] void RegisterWeightTrackerScreens(Engine& engine);

}  // namespace corvane
