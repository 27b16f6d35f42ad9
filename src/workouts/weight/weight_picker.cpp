/*
 * Builds the list of half-pound weight texts, puts it on a scroll wheel and keeps the centred row
 * drawn larger while the wheel rests. The first Show also subscribes to the wheel's events: a drag
 * resets the text sizes, and the end of a scroll reads the selection and enlarges it. The wheel
 * pointer has to be set before Show, which otherwise returns with nothing done. The functions at
 * the end snap a number to a multiple of a step.
 */
#include "workouts/weight/weight_picker.h"

#include "records/json_serialization_helper.h"

#include <algorithm>
#include <cmath>

namespace corvane {

WeightListController::WeightListController() {
  // Counts in half pounds, 100 to 600 inclusive, so the loop runs on whole numbers and gives 501
  // texts.
  for (int halves = static_cast<int>(kLightest * 2); halves <= static_cast<int>(kHeaviest * 2); ++halves)
    weightList_.push_back(FloatText(halves / 2.f));
}

int WeightListController::StartIndex(const float* latest) const {
  // Null, NaN and infinity fall back to the default. A finite weight is clamped: 157.3 gives
  // 214.6, so index 215, which is 157.5.
  float weight = latest && std::isfinite(*latest) ? *latest : kDefaultWeight;
  weight = std::clamp(weight, kLightest, kHeaviest);
  // Half pounds from the lightest entry; an exact quarter goes to the even half, as the wheel's texts do.
  const int index = static_cast<int>(std::nearbyint((weight - kLightest) * 2));
  return std::clamp(index, 0, static_cast<int>(weightList_.size()) - 1);
}

void WeightListController::Show(const float* latest) {
  if (!WeightController) return;
  WeightController->listContent = weightList_;
  WeightController->Init(StartIndex(latest));
  // Show may run many times, and a second subscription would run each handler twice.
  if (!subscribed_) {
    subscribed_ = true;
    auto owner = WeightController->GetHandle<CircularScrollController>().Weak().lock();
    WeightController->CircularScrollComplete.Subscribe(owner, [this] { OnCircularScrollSelection(); });
    WeightController->CircularScrollBeginDrag.Subscribe(owner, [this] { ResetTextSize(); });
  }
  WeightController->ResetTextSizes();
  WeightController->UpdateTextSize(WeightController->ViewRowCount / 2, true);
}

int WeightListController::GetWeightValue() {
  if (WeightController && !WeightController->IsMoving())
    selectedWeight_ = WeightController->GetCurrentSelecedIndex() + 1;
  return selectedWeight_;
}

void WeightListController::OnCircularScrollSelection() {
  GetWeightValue();
  EnlargeCentre();
}

void WeightListController::ResetTextSize() {
  if (WeightController) WeightController->ResetTextSizes();
}

void WeightListController::EnlargeCentre() {
  if (!WeightController || WeightController->Rows().empty()) return;
  WeightController->ResetTextSizes();
  WeightController->UpdateTextSize(WeightController->GetSelectedCircularScrollItem().listBoxID, true);
}

namespace FloatExtensions {

namespace {

double Rounded(double q, ROUNDING roundTowards) {
  switch (roundTowards) {
    case ROUNDING::UP:
      return std::ceil(q);
    case ROUNDING::DOWN:
      return std::floor(q);
    case ROUNDING::CLOSEST:
      break;
  }
  return std::nearbyint(q);  // the default rounding mode sends an exact half to the even neighbour
}

}  // namespace

float ToNearestMultiple(float f, int multiple, ROUNDING roundTowards) {
  if (multiple == 0) return f;
  return static_cast<float>(Rounded(static_cast<double>(f) / multiple, roundTowards) * multiple);
}

float ToNearestMultiple(float f, float multiple, ROUNDING roundTowards) {
  // For 157.3 and a step of 0.5 with CLOSEST, 15730 / 50 is 314.6, rounded to 315, giving 157.5. A
  // step that rounds to zero hundredths returns f unchanged.
  const double hundredthsF = std::nearbyint(static_cast<double>(f) * 100);
  const double hundredthsM = std::nearbyint(static_cast<double>(multiple) * 100);
  if (hundredthsM == 0) return f;
  return static_cast<float>(hundredthsM * Rounded(hundredthsF / hundredthsM, roundTowards) / 100);
}

}  // namespace FloatExtensions

}  // namespace corvane
