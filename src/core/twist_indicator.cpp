/*
 * Runs two twist gauges that empty as twist values come in from the caller. The plain gauge starts
 * a prompt by filling both sides and launching a close task; from there either Update sees both
 * sides complete and stops that task, or the task times out and reports what was reached. The two
 * kinds of prompt share the fills, the side flags and the task id, so starting one replaces the
 * other. The gauge with coins has no task: its Update counts down frame by frame and hides the
 * gauge at zero.
 */
#include "core/twist_indicator.h"

#include "core/corvane_helper.h"
#include "core/game_state.h"
#include "engine/scene/engine.h"

#include <cmath>

namespace corvane {

namespace {
constexpr float kSpeedRacerProgress = 0.17f;
}

void TwistIndicatorController::Start() {
  // The threshold is both the fill at `_maxTwist` and the value a side must reach, so a lower one
  // lets the gauge empty further while the angle that completes a side stays about the same.
  if (GameState* state = GameState::Find();
      state && state->CurrenPremiumGameType == PremiumGameType::SpeedRacer)
    _maxProgress = kSpeedRacerProgress;
}

float TwistIndicatorController::FillFor(float value, bool left) const {
  // With the default 0.27 and 8 degrees, a twist of 4 degrees to the right gives 1 - 0.5 × 0.73 =
  // 0.635 on the right side.
  return std::fabs(CorvaneHelper::NormalizedValue(value, 0, left ? -_maxTwist : _maxTwist, 1, _maxProgress));
}

void TwistIndicatorController::SetVisible(bool visible) {
  if (Object* o = Indicator.Get()) o->SetActive(visible);
  if (LeftIndicator) LeftIndicator->SetVisible(visible);
  if (RightIndicator) RightIndicator->SetVisible(visible);
}

void TwistIndicatorController::SideProgress(Image* fill, bool& completed, float f) {
  if (completed || !fill) return;
  // The test reads the fill left by the previous call, before the new value is written. After a
  // call that wrote 0.25, the next one completes the side whatever its own value is, and the fill
  // is then pinned to the threshold.
  if (fill->FillAmount() > _maxProgress) {
    fill->SetFillAmount(f);
    return;
  }
  completed = true;
  fill->SetFillAmount(_maxProgress);
  _score += 10;
}

void TwistIndicatorController::LeftIndicatorProgress(float value) {
  SideProgress(LeftIndicator, _isLeftTwistCompleted, FillFor(value, true));
}

void TwistIndicatorController::RightIndicatorProgress(float value) {
  SideProgress(RightIndicator, _isRightTwistCompleted, FillFor(value, false));
}

void TwistIndicatorController::StopCloseTask() {
  // The id is cleared along with the stop, so a second call finds nothing to stop.
  if (_twistCourtine) StopTask(_twistCourtine);
  _twistCourtine = {};
}

void TwistIndicatorController::ShowIndicator(std::function<void(int)> completeHandler) {
  _completeHandler = std::move(completeHandler);
  _score = 0;
  // Tells Update which of the two stored handlers to call; the other one may still be set from an
  // earlier prompt.
  _isTimeReq = false;
  ShowIndicator();
  // A new prompt stops the earlier close task, which would otherwise end this one early.
  StopCloseTask();
  _twistCourtine = StartTask(CloseTwist(), "CloseTwist");
}

void TwistIndicatorController::ShowIndicatorForTime(std::function<void(float)> completeHandler,
                                                    float timeInterval) {
  _completeHandlerForTime = std::move(completeHandler);
  // The start is kept as a double and narrowed to float only after the subtraction in Update, so
  // the elapsed time stays precise late in a long session.
  _timeReq = GetEngine().Time();
  _isTimeReq = true;
  ShowIndicator();
  StopCloseTask();
  _twistCourtine = StartTask(CloseTwistForTime(timeInterval), "CloseTwistForTime");
}

// Resets only the display and the side flags. Called directly, it starts no close task and leaves
// the score as it was.
void TwistIndicatorController::ShowIndicator() {
  if (Gotext && !Gotext->Value().empty()) Gotext->SetText("");
  SetVisible(true);
  if (LeftIndicator) LeftIndicator->SetFillAmount(1);
  if (RightIndicator) RightIndicator->SetFillAmount(1);
  _isLeftTwistCompleted = _isRightTwistCompleted = false;
}

void TwistIndicatorController::HideIndicator() {
  if (LeftIndicator) LeftIndicator->SetFillAmount(1);
  if (RightIndicator) RightIndicator->SetFillAmount(1);
  _isLeftTwistCompleted = _isRightTwistCompleted = false;
  SetVisible(false);
}

void TwistIndicatorController::ShowGOText() {
  if (Gotext) Gotext->SetText("GO");
}

void TwistIndicatorController::Update() {
  if (!_isLeftTwistCompleted || !_isRightTwistCompleted) return;
  // Must come before the handler: it keeps the time-out from reporting too, and a handler that
  // starts a new prompt keeps that prompt's own close task.
  StopCloseTask();
  if (_isTimeReq) {
    if (_completeHandlerForTime) _completeHandlerForTime(static_cast<float>(GetEngine().Time() - _timeReq));
  } else if (_completeHandler) {
    _completeHandler(_score);
  }
}

Task TwistIndicatorController::CloseTwist() {
  co_await Seconds(kCloseSeconds);
  // Cleared before the handler runs, since a handler that starts another prompt would otherwise
  // stop the very task it is called from.
  _twistCourtine = {};
  if (_completeHandler) _completeHandler(_score);
  HideIndicator();
}

Task TwistIndicatorController::CloseTwistForTime(float seconds) {
  co_await Seconds(seconds);
  _twistCourtine = {};
  // A time-out reports the full interval it was given, whereas Update reports the time measured.
  if (_completeHandlerForTime) _completeHandlerForTime(seconds);
  HideIndicator();
}

// ---- Coins ----

void CoinAngleData::Enable() {
  if (Image) Image->SetVisible(true);
  IsActive = true;
}

void CoinAngleData::Disable() {
  if (Image) Image->SetVisible(false);
  IsActive = false;
}

// ---- AdvancedTwistIndicatorController ----

void AdvancedTwistIndicatorController::Init(std::function<void()> countDownExpired,
                                            std::function<void()> coinCollected) {
  _countDownExpired = std::move(countDownExpired);
  _coinCollected = std::move(coinCollected);
}

void AdvancedTwistIndicatorController::ShowIndicator() {
  _isActive = true;
  // The first prompt runs 4 seconds; the limit grows when a prompt is hidden, not when it is
  // shown.
  countDown = static_cast<float>(_maxCountDown);
  if (CountDownText) CountDownText->SetText(FloatText(countDown));
  if (Object* o = Indicator.Get()) o->SetActive(true);
  if (LeftIndicator) LeftIndicator->SetFillAmount(1);
  if (RightIndicator) RightIndicator->SetFillAmount(1);
  for (auto& coin : RightCoins) coin.Enable();
  for (auto& coin : LeftCoins) coin.Enable();
  if (TwistBlinkAnimator) {
    TwistBlinkAnimator->SetVisible(true);
    TwistBlinkAnimator->SetAnimationState("Blinktext");
  }
}

void AdvancedTwistIndicatorController::HideIndicator() {
  // Without this guard, hiding twice would lengthen the next count-down twice.
  if (!_isActive) return;
  _isActive = false;
  if (LeftIndicator) LeftIndicator->SetFillAmount(1);
  if (RightIndicator) RightIndicator->SetFillAmount(1);
  if (Object* o = Indicator.Get()) o->SetActive(false);
  if (TwistBlinkAnimator) {
    TwistBlinkAnimator->SetAnimationState("");
    TwistBlinkAnimator->SetVisible(false);
  }
  for (auto& coin : RightCoins) coin.Disable();
  for (auto& coin : LeftCoins) coin.Disable();
  IncrementMaxCountDown();
}

void AdvancedTwistIndicatorController::IncrementMaxCountDown() {
  // Steps 4, 6, 8, 10 and then stays at 10.
  _maxCountDown = _maxCountDown < 10 ? _maxCountDown + 2 : 10;
}

void AdvancedTwistIndicatorController::Progress(Image* fill, std::vector<CoinAngleData>& coins, float value,
                                                float twistToSide) {
  if (!fill) return;
  fill->SetFillAmount(std::fabs(CorvaneHelper::NormalizedValue(value, 0, twistToSide, 1, _maxProgress)));
  float at = fill->FillAmount();
  for (auto& coin : coins) {
    // With a delta of 0.08, a coin at 0.5 is collected while the fill lies strictly between 0.42
    // and 0.58, which is a twist of roughly 5.8 to 7.9 degrees.
    if (coin.IsActive && IsInDeltaRange(coin.Angle, at)) {
      // Disabled before the callbacks, so one that feeds the gauge again can't collect the same
      // coin twice. They run inside the loop over the coins and must not add or remove any on this
      // side.
      coin.Disable();
      if (playCoinSound) playCoinSound();
      if (_coinCollected) _coinCollected();
    }
  }
}

void AdvancedTwistIndicatorController::Update() {
  float dt = GetEngine().DeltaTime();
  for (auto* side : {&LeftCoins, &RightCoins})
    for (auto& coin : *side) {
      if (coin.IsActive) continue;
      coin._timer += dt;
      if (coin._timer >= CoinAngleData::_maxTime) {
        coin._timer = 0;
        coin.Enable();
      }
    }
  if (!_isActive) return;
  countDown -= dt;
  // Halves go to the even number: 3.5 shows 4 and 2.5 shows 2. From 0.5 down the text reads 0
  // while the prompt still runs.
  if (CountDownText)
    CountDownText->SetText(fmt::format("{}", static_cast<int>(math::RoundToEven(countDown))));
  if (countDown <= 0) {
    // Hidden first, so that a callback which shows the next prompt isn't undone, and that prompt
    // already gets the longer count-down.
    HideIndicator();
    if (_countDownExpired) _countDownExpired();
  }
}

}  // namespace corvane
