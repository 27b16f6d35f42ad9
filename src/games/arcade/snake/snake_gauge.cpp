/*
 * Runs the twist prompt in two modes, one that reports points and one that reports seconds, which
 * share the flags left_ and right_ and a single closing task. Each Show call stops the previous
 * closing task before it starts its own, so that an old countdown can't end a new prompt. Update
 * reports as soon as both sides are in, otherwise the closing task does.
 */
#include "games/arcade/snake/snake_gauge.h"

#include "engine/scene/engine.h"

namespace corvane {

void SnakeTwistIndicator::ShowIndicator(std::function<void(int)> completeHandler) {
  Open();
  completeHandler_ = std::move(completeHandler);
  score_ = 0;
  isTimeReq_ = false;
  StopTask(close_);
  close_ = StartTask(CloseTwist(), "close");
}

void SnakeTwistIndicator::ShowIndicatorForTime(std::function<void(float)> completeHandler,
                                               float timeInterval) {
  completeHandlerForTime_ = std::move(completeHandler);
  timeReq_ = GetEngine().Time();
  isTimeReq_ = true;
  if (Indicator) Indicator->SetActive(true);
  left_ = right_ = false;
  StopTask(close_);
  close_ = StartTask(CloseTwistForTime(timeInterval), "close");
}

void SnakeTwistIndicator::Update() {
  if (!left_ || !right_) return;
  StopTask(close_);
  score_ = kBothSides;
  if (isTimeReq_) {
    if (completeHandlerForTime_) completeHandlerForTime_(static_cast<float>(GetEngine().Time() - timeReq_));
  } else if (completeHandler_) {
    completeHandler_(score_);
  }
}

Task SnakeTwistIndicator::CloseTwist() {
  co_await Seconds(kCloseSeconds);
  if (left_ || right_) score_ = kOneSide;
  if (completeHandler_) completeHandler_(score_);
  HideIndicator();
}

Task SnakeTwistIndicator::CloseTwistForTime(float seconds) {
  co_await Seconds(seconds);
  // A timeout reports the whole interval, where Update reports the time that had passed.
  if (completeHandlerForTime_) completeHandlerForTime_(seconds);
  HideIndicator();
}

}  // namespace corvane
