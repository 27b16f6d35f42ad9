#include "games/arcade/asteroids/asteroid_gauge.h"

#include "engine/math/maths.h"
#include "engine/scene/engine.h"

#include <cmath>

namespace corvane {

void CATwistIndicator::SetNeedle(float degrees) {
  if (needle) needle->GetTransform().SetLocalEuler({0, 0, degrees});
}

float CATwistIndicator::NeedleAngle() const {
  return needle ? math::WrapDegrees(needle->GetTransform().LocalEuler().z + 180) - 180 : 0;
}

void CATwistIndicator::ShowIndicator(std::function<void(int)> completeHandler) {
  SetNeedle(0);
  isTwistCompleted_ = false;
  reverseNeedle_ = false;
  CancelInvoke("activateInverseNeedle");
  if (LeftActiveArrow) LeftActiveArrow->SetActive(false);
  if (RightActiveArrow) RightActiveArrow->SetActive(false);
  completeHandler_ = std::move(completeHandler);
  score_ = 0;
  if (Indicator) Indicator->SetActive(true);
  left_ = right_ = false;
  StopTask(close_);
  close_ = StartTask(CloseTwist(), "CloseTwist");
  TempValue = 0;
}

void CATwistIndicator::ShowIndicatorForTime(std::function<void(float)> completeHandler, float timeInterval) {
  completeHandlerForTime_ = std::move(completeHandler);
  if (Indicator) Indicator->SetActive(true);
  left_ = right_ = false;
  StopTask(close_);
  close_ = StartTask(CloseTwistForTime(timeInterval), "CloseTwistForTime");
}

void CATwistIndicator::LeftIndicatorProgress(float degrees) {
  if (left_) return;
  TempValue = degrees * kNeedleScale;
  if (TempValue < kNeedleLimit) {
    SetNeedle(TempValue);
    return;
  }
  left_ = true;
  if (LeftActiveArrow) LeftActiveArrow->SetActive(true);
  SetNeedle(kNeedleLimit);
}

void CATwistIndicator::RightIndicatorProgress(float degrees) {
  if (right_) return;
  TempValue = degrees * kNeedleScale;
  if (TempValue > -kNeedleLimit) {
    SetNeedle(TempValue);
    return;
  }
  right_ = true;
  if (RightActiveArrow) RightActiveArrow->SetActive(true);
  SetNeedle(-kNeedleLimit);
}

void CATwistIndicator::Update() {
  if (!left_ || !right_) return;
  StopTask(close_);
  score_ = kBothSides;
  if (reverseNeedle_ && needle) {
    float angle = std::fmod(needle->GetTransform().LocalEuler().z + 360.0f, 360.0f);
    angle = math::Lerp(angle, 360.0f, GetEngine().DeltaTime() * 10);
    SetNeedle(angle);
  }
  if (isTwistCompleted_) return;
  isTwistCompleted_ = true;
  if (completeHandler_) completeHandler_(score_);
  Invoke("activateInverseNeedle", kReverseDelay, [this] { reverseNeedle_ = true; });
}

Task CATwistIndicator::CloseTwist() {
  co_await Seconds(kCloseSeconds);
  score_ = (left_ || right_) ? kOneSide : 0;
  if (completeHandler_) completeHandler_(score_);
  HideIndicator();
}

Task CATwistIndicator::CloseTwistForTime(float seconds) {
  co_await Seconds(seconds);
  if (completeHandlerForTime_) completeHandlerForTime_(seconds);
  HideIndicator();
}

void CATwistIndicator::HideIndicator() {
  SetNeedle(0);
  left_ = right_ = false;
  if (Indicator) Indicator->SetActive(false);
}

}  // namespace corvane
