/*
 * Runs the twist prompt as a race between the player and a countdown. Showing the gauge starts a
 * closing coroutine, and Update stops it once left_ and right_ are both set. Both kinds of prompt
 * share close_, so opening one ends the other's countdown.
 */
#include "games/arcade/asteroids/asteroid_gauge.h"

#include "engine/math/maths.h"
#include "engine/scene/engine.h"

#include <cmath>

namespace corvane {

void CATwistIndicator::ShowIndicator(std::function<void(int)> completeHandler) {
  Open();
  isTwistCompleted_ = false;
  reverseNeedle_ = false;
  CancelInvoke("activateInverseNeedle");
  completeHandler_ = std::move(completeHandler);
  score_ = 0;
  StopTask(close_);
  close_ = StartTask(CloseTwist(), "CloseTwist");
}

void CATwistIndicator::ShowIndicatorForTime(std::function<void(float)> completeHandler, float timeInterval) {
  completeHandlerForTime_ = std::move(completeHandler);
  if (Indicator) Indicator->SetActive(true);
  left_ = right_ = false;
  StopTask(close_);
  close_ = StartTask(CloseTwistForTime(timeInterval), "CloseTwistForTime");
}

void CATwistIndicator::Update() {
  if (!left_ || !right_) return;
  StopTask(close_);
  score_ = kBothSides;
  if (reverseNeedle_ && needle) {
    // Adding 360 first keeps the remainder positive: a needle at -30 reads as 330 and eases up to
    // 360. A frame of 1/60 s covers a sixth of the gap, so 330 becomes 335.
    float angle = std::fmod(needle->GetTransform().LocalEuler().z + 360.0f, 360.0f);
    angle = math::Lerp(angle, 360.0f, GetEngine().DeltaTime() * 10);
    SetNeedle(angle);
  }
  // While both sides stay set this point is reached on each frame; the flag makes the score pay
  // once per opening.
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

}  // namespace corvane
