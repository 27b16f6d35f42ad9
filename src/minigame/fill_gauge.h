#pragma once

#include "core/twist_indicator.h"
#include "minigame/twist_gauge.h"

namespace corvane {

/// The app's two-sided fill gauge (10 points a side, 20 for both) as a run's twist gauge: a panel of two
/// fills over the game, drawn by "minigame/TwistGauge".
class FillTwistGauge : public TwistGauge {
 public:
  /// Builds the gauge under a scene's UI root, hidden.
  static FillTwistGauge& Create(Object& uiRoot);

  void ShowIndicator(std::function<void(int)> completeHandler) override {
    indicator_->ShowIndicator(std::move(completeHandler));
  }
  void ShowIndicatorForTime(std::function<void(float)> completeHandler, float timeInterval) override {
    indicator_->ShowIndicatorForTime(std::move(completeHandler), timeInterval);
  }
  void LeftIndicatorProgress(float degrees) override { indicator_->LeftIndicatorProgress(degrees); }
  void RightIndicatorProgress(float degrees) override { indicator_->RightIndicatorProgress(degrees); }
  void HideIndicator() override { indicator_->HideIndicator(); }
  bool IsShowing() const override { return indicator_->Indicator && indicator_->Indicator->ActiveSelf(); }
  TwistIndicatorController& Indicator() const { return *indicator_; }
  bool WantsSteps() const override { return false; }

 private:
  TwistIndicatorController* indicator_ = nullptr;
};

}  // namespace corvane
