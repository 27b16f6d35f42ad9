#pragma once

#include "core/twist_indicator.h"
#include "minigame/twist_gauge.h"

#include <functional>
#include <vector>

namespace corvane {

/// The app's coin gauge as a run's twist gauge: two fills with coins along them, each coin paying as
/// the fill passes it, and a count-down (4 s, then 2 s longer each prompt, to 10 s) that ends the
/// prompt. Drawn by "minigame/CoinTwistGauge". The result handed on is the number of coins collected.
class CoinTwistGauge : public TwistGauge {
 public:
  /// Builds the gauge under a scene's UI root, hidden, with a coin at each fill amount on both sides.
  static CoinTwistGauge& Create(Object& uiRoot, const std::vector<float>& coinAngles);

  /// Runs for each coin as it is collected.
  std::function<void()> coinCollected;

  void ShowIndicator(std::function<void(int)> completeHandler) override;
  void ShowIndicatorForTime(std::function<void(float)> completeHandler, float timeInterval) override;
  void LeftIndicatorProgress(float degrees) override { indicator_->LeftIndicatorProgress(degrees); }
  void RightIndicatorProgress(float degrees) override { indicator_->RightIndicatorProgress(degrees); }
  void HideIndicator() override { indicator_->HideIndicator(); }
  bool IsShowing() const override { return indicator_->Active(); }
  AdvancedTwistIndicatorController& Indicator() const { return *indicator_; }
  int Collected() const { return collected_; }
  bool WantsSteps() const override { return false; }

 private:
  void Expired();
  AdvancedTwistIndicatorController* indicator_ = nullptr;
  std::function<void(int)> done_;
  std::function<void(float)> doneForTime_;
  float seconds_ = 0;
  int collected_ = 0;
};

}  // namespace corvane
