#pragma once

#include "core/twist_indicator.h"
#include "minigame/own_run.h"
#include "minigame/twist_gauge.h"

#include <functional>
#include <vector>

namespace corvane {

/// The app's coin gauge as a run's twist gauge: two fills with coins along them, each coin paying as
/// the fill passes it, and a count-down (4 s, then 2 s longer each prompt, to 10 s) that ends the
/// prompt. Drawn by "minigame/CoinTwistGauge". The result handed on is the number of coins collected.
class CoinTwistGauge : public TwistGauge {
 public:
  /// Four coins a side, evenly along the fill.
  static inline const std::vector<float> kFourCoins{0.84f, 0.66f, 0.48f, 0.32f};

  /// Builds the gauge under a scene's UI root, hidden, with a coin at each fill amount on both sides.
  static CoinTwistGauge& Create(Object& uiRoot, const std::vector<float>& coinAngles = kFourCoins);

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

/// A game's own run controller as its coin gauge and HUD see it: whether the run is under way, its score,
/// and how it ends when the clock runs out.
class CoinRunController : public Component {
 public:
  virtual bool IsGamePlaying() const = 0;
  virtual void AddScore(int points) = 0;
  /// The HUD's count-down ended: the run stops and goes to the game-over screen.
  virtual void ClockEnded() = 0;
};

/// Joins a run to its coin gauge and HUD, and starts the HUD: each coin pays `coinValue` while the run
/// is under way and sounds "Coin"; the end of the count-down ends the run. Nothing runs after the run
/// controller has gone.
void JoinCoinGaugeAndHud(CoinRunController& run, CoinTwistGauge& gauge, GameHUDController& hud,
                         int coinValue);

}  // namespace corvane
