#pragma once

#include "core/pickers/wheel_picker.h"

#include <string>
#include <vector>

namespace corvane {

/// Fills a wheel with every weight from 50 to 300 pounds in half-pound steps, starts it on the latest
/// recorded weight (157 when none is recorded) and draws the centred row larger whenever the wheel
/// rests.
class WeightListController {
 public:
  static constexpr float kLightest = 50;
  static constexpr float kHeaviest = 300;
  static constexpr float kDefaultWeight = 157;

  WeightListController();

  /// The wheel to fill; it outlives the picker.
  CircularScrollController* WeightController = nullptr;

  /// Puts the weights on the wheel and starts it on `latest` (the latest recorded weight, or none).
  void Show(const float* latest);
  /// The entry centred when the wheel last came to rest, counted from 1; kept while it moves.
  int GetWeightValue();
  void OnCircularScrollSelection();
  void ResetTextSize();

  const std::vector<std::string>& Weights() const { return weightList_; }
  /// The entry nearest a weight: one that is off the list (from another device, or outside 50..300)
  /// still starts the wheel somewhere sensible.
  int StartIndex(const float* latest) const;

 private:
  void EnlargeCentre();

  int selectedWeight_ = 0;
  std::vector<std::string> weightList_;
  bool subscribed_ = false;
};

/// Snapping a number to a multiple of a step.
namespace FloatExtensions {

enum class ROUNDING { UP = 0, DOWN = 1, CLOSEST = 2 };

float ToNearestMultiple(float f, int multiple, ROUNDING roundTowards);
/// Works in whole hundredths, so that steps such as 0.5 or 0.25 stay exact.
float ToNearestMultiple(float f, float multiple, ROUNDING roundTowards);

}  // namespace FloatExtensions

}  // namespace corvane
