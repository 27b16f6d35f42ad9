/*
 * Turns touch ends into double taps and the yaw into a signed twist. The first tap schedules Check
 * on the owner, so the outcome is settled when the window closes, not at the second tap.
 */
#include "minigame/board.h"

#include "engine/base/log.h"
#include "engine/math/maths.h"

namespace corvane {

float UpdateAngleValue(float currentYaw, float baseYaw) { return math::WrapSigned(baseYaw - currentYaw); }

void DoubleTap::Watch(const InputState& input) {
  if (input.TouchEndedThisFrame()) Tap();
}

void DoubleTap::Tap() {
  if (tapCount_ == 2) return;
  if (tapCount_ == 1) {
    tapCount_ = 2;
    return;
  }
  tapCount_ = 1;
  owner_.Invoke("double tap", kWindowSeconds, [this] { Check(); });
}

void DoubleTap::Check() {
  if (tapCount_ == 2) {
    // In the seconds before a game-mix switch the menu stays shut, and no later tap opens it.
    if (mixSwitching_ && mixSwitching_()) return;
    tapCount_ = 0;
    if (open_) open_();
    return;
  }
  Log("single tap");
  tapCount_ = 0;
}

float TwistFeed::Feed(const InputState& input, TwistGauge* gauge) {
  // The base minus the current yaw: from a base of 10, a yaw of 30 gives -20, which goes to the
  // left side.
  twistValue_ = UpdateAngleValue(input.attitudeEuler.z, baseAngle_);
  if (gauge) {
    if (twistValue_ < 0)
      gauge->LeftIndicatorProgress(twistValue_);
    else
      gauge->RightIndicatorProgress(twistValue_);
  }
  return twistValue_;
}

}  // namespace corvane
