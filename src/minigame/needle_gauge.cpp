/*
 * Turns a needle against the player's twist and lights an arrow when a side is done. Attach
 * supplies the parts, Open clears both sides and shows the dial, and the progress calls then move
 * the needle until HideIndicator resets it.
 */
#include "minigame/needle_gauge.h"

#include "engine/math/maths.h"

namespace corvane {

void NeedleTwistGauge::SetNeedle(float degrees) {
  needleAngle_ = degrees;
  if (needle) needle->GetTransform().SetLocalEuler({0, 0, degrees});
}

// Shifting by half a turn before the wrap and back after it gives a signed angle: 270 becomes 450,
// wraps to 90 and reads -90.
float NeedleTwistGauge::NeedleAngle() const { return math::WrapDegrees(needleAngle_ + 180) - 180; }

void NeedleTwistGauge::Attach(Object& dial, Object& needleObject, Object& left, Object& right) {
  Indicator = &dial;
  needle = &needleObject;
  LeftActiveArrow = &left;
  RightActiveArrow = &right;
  left.SetActive(false);
  right.SetActive(false);
  dial.SetActive(false);
}

void NeedleTwistGauge::Open() {
  SetNeedle(0);
  if (LeftActiveArrow) LeftActiveArrow->SetActive(false);
  if (RightActiveArrow) RightActiveArrow->SetActive(false);
  if (Indicator) Indicator->SetActive(true);
  left_ = right_ = false;
}

void NeedleTwistGauge::LeftIndicatorProgress(float degrees) {
  // A finished side ignores later progress until Open or HideIndicator clears it.
  if (left_) return;
  const float angle = degrees * kNeedleScale;
  // A twist of -10 gives 50 and only moves the needle; -18 gives 90 and finishes the left side.
  if (angle < kNeedleLimit) {
    SetNeedle(angle);
    return;
  }
  left_ = true;
  if (LeftActiveArrow) LeftActiveArrow->SetActive(true);
  SetNeedle(kNeedleLimit);
}

void NeedleTwistGauge::RightIndicatorProgress(float degrees) {
  if (right_) return;
  const float angle = degrees * kNeedleScale;
  if (angle > -kNeedleLimit) {
    SetNeedle(angle);
    return;
  }
  right_ = true;
  if (RightActiveArrow) RightActiveArrow->SetActive(true);
  SetNeedle(-kNeedleLimit);
}

void NeedleTwistGauge::HideIndicator() {
  SetNeedle(0);
  left_ = right_ = false;
  if (Indicator) Indicator->SetActive(false);
}

}  // namespace corvane
