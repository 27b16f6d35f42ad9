/*
 * Times a plank run in two separate ways, both stepped with the frame's dt. PlankRing adds up the
 * time inside as a float and reports the frame on which it reaches its goal. OutsideCounter adds
 * up whole seconds outside and gives the result at the end. Each needs its start call before a run
 * and is told of the dot's crossings by the caller.
 */
#include "workouts/planktest/plank_run.h"

#include "engine/math/maths.h"

#include <algorithm>
#include <cmath>

namespace corvane::planktest {

namespace {
constexpr float kOverlaySpeed = 2.0f;

// Covers a share of the remaining gap: 3.2 % at a dt of 0.016. The clamp keeps a frame longer than
// half a second from overshooting.
float Approach(float current, float target, float dt) {
  return current + (target - current) * std::clamp(kOverlaySpeed * dt, 0.0f, 1.0f);
}
}  // namespace

void PlankRing::StartTimer(int targetSeconds) {
  Reset();
  isBaseTimerStarted_ = true;
  isFailTimerStarted_ = false;
  baseTime_ = failTime_ = 0;
  baseInterval_ = static_cast<float>(targetSeconds);
  // Integer arithmetic, multiplied first: 30 s gives 27 and 45 s gives 40, while 90 / 100 on its
  // own would be 0.
  failInterval_ = static_cast<float>(targetSeconds * 90 / 100);
}

void PlankRing::Reset() {
  warningAlpha_ = 0;
  percentageText_ = "0%";
  baseFill_ = failFill_ = 0;
  fillerPercentage_ = 0;
  baseTime_ = failTime_ = 0;
  isTimeAchieved_ = false;
}

void PlankRing::StopGame() {
  isBaseTimerStarted_ = false;
  isFailTimerStarted_ = true;
}

int PlankRing::GetFillerPercentage() const { return math::RoundToEvenInt(fillerPercentage_ * 100.0f); }

bool PlankRing::Step(float dt) {
  if (!isBaseTimerStarted_) return false;
  baseTime_ += dt;
  baseFill_ = baseInterval_ > 0 ? std::min(baseTime_ / baseInterval_, 1.0f) : 1.0f;
  // The frame that fills the outer ring still runs on below, so its inside time counts; the next
  // one returns at the top.
  if (baseFill_ >= 1.0f) {
    baseTime_ = 0;
    isBaseTimerStarted_ = false;
  }
  bool achievedNow = false;
  if (isFailTimerStarted_) {
    if (!isTimeAchieved_) warningAlpha_ = Approach(warningAlpha_, 1.0f, dt);
    return false;
  }
  if (!isTimeAchieved_) {
    failTime_ += dt;
    fillerPercentage_ = failInterval_ > 0 ? failTime_ / failInterval_ : 1.0f;
    percentageText_ = std::to_string(GetFillerPercentage()) + "%";
    failFill_ = std::clamp(fillerPercentage_, 0.0f, 1.0f);
    if (failFill_ >= 1.0f) {
      // Held full from here on: going out and back after the target must not start it again.
      isTimeAchieved_ = true;
      achievedNow = true;
    }
  }
  warningAlpha_ = Approach(warningAlpha_, 0.0f, dt);
  return achievedNow;
}

void OutsideCounter::Start(int targetSeconds) {
  storeCountDownTime_ = targetSeconds;
  totalOutTime_ = 0;
  updateTimer_ = 0;
  isOutCounterRunning_ = false;
}

void OutsideCounter::OutTriggered() {
  if (isOutCounterRunning_) return;
  updateTimer_ = 0;
  isOutCounterRunning_ = true;
}

void OutsideCounter::InTriggered() {
  if (!isOutCounterRunning_) return;
  isOutCounterRunning_ = false;
  // The cast drops the fraction: a stretch of 3.9 s counts as 3, one of 0.9 s as nothing.
  totalOutTime_ += static_cast<int>(updateTimer_);
  updateTimer_ = 0;
}

void OutsideCounter::Step(float dt) {
  if (isOutCounterRunning_) updateTimer_ += dt;
}

int OutsideCounter::CalculateThePercentage() {
  InTriggered();
  if (storeCountDownTime_ <= 0) return 0;
  float inside =
      static_cast<float>(storeCountDownTime_ - totalOutTime_) / static_cast<float>(storeCountDownTime_);
  return math::RoundToEvenInt(inside * 100.0f);
}

}  // namespace corvane::planktest
