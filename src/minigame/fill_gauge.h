#pragma once

#include "core/twist_indicator.h"
#include "engine/ui/panel.h"
#include "minigame/twist_gauge.h"

#include <string>

namespace corvane {

/// The app's two-sided fill gauge (10 points a side, 20 for both) as a run's twist gauge: a panel of two
/// fills over the game, drawn by "minigame/TwistGauge".
class FillTwistGauge : public TwistGauge {
 public:
  /// Builds the gauge under a scene's UI root, hidden, drawn by `layout`. A game whose gauge adds to
  /// the rules passes `makeIndicator`, which puts its own indicator on the gauge's object.
  static FillTwistGauge& Create(
      Object& uiRoot, std::string layout = "minigame/TwistGauge",
      const std::function<TwistIndicatorController&(Object& gaugeObject)>& makeIndicator = {});

  void ShowIndicator(std::function<void(int)> completeHandler) override {
    indicator_->ShowIndicator(std::move(completeHandler));
  }
  void ShowIndicatorForTime(std::function<void(float)> completeHandler, float timeInterval) override {
    indicator_->ShowIndicatorForTime(std::move(completeHandler), timeInterval);
  }
  void ShowIndicatorOpen() override { indicator_->ShowIndicator(); }
  void LeftIndicatorProgress(float degrees) override { indicator_->LeftIndicatorProgress(degrees); }
  void RightIndicatorProgress(float degrees) override { indicator_->RightIndicatorProgress(degrees); }
  void HideIndicator() override { indicator_->HideIndicator(); }
  bool IsShowing() const override { return indicator_->Indicator && indicator_->Indicator->ActiveSelf(); }
  TwistIndicatorController& Indicator() const { return *indicator_; }
  /// The drawn part, for a layout that shows more than the two fills.
  UiPanel& Panel() const { return *panel_; }
  bool WantsSteps() const override { return false; }

 private:
  TwistIndicatorController* indicator_ = nullptr;
  UiPanel* panel_ = nullptr;
};

}  // namespace corvane
