/*
 * Builds the coin gauge and turns its indicator's events into results for a run. Create wires two
 * callbacks: each coin raises the count and calls coinCollected, and the end of the count-down
 * calls Expired, which hands the count or the seconds to the stored handler. JoinCoinGaugeAndHud
 * then links those events to a run's score, sound and ending.
 */
#include "minigame/coin_gauge.h"

#include "engine/scene/scene.h"
#include "engine/ui/panel.h"
#include "minigame/game_sounds.h"

#include <string>

namespace corvane {

CoinTwistGauge& CoinTwistGauge::Create(Object& uiRoot, const std::vector<float>& coinAngles) {
  Scene& scene = uiRoot.GetScene();
  // The rules stay on an object that is always active (coins come back while the gauge is hidden).
  Object& root = scene.Create("CoinTwistGauge", &uiRoot);
  auto& indicator = root.Add<AdvancedTwistIndicatorController>();
  Object& drawn = scene.Create("Indicator", &root);
  auto& panel = drawn.Add<UiPanel>();
  panel.SetLayout("minigame/CoinTwistGauge");
  WidgetSet& w = panel.Widgets();
  indicator.LeftIndicator = &w.Add<Image>("LeftIndicator");
  indicator.RightIndicator = &w.Add<Image>("RightIndicator");
  indicator.CountDownText = &w.Add<Text>("CountDownText");
  int n = 0;
  // Widget names count from 1, so the default four angles need LeftCoin1 to LeftCoin4 and the same
  // on the right in the layout. Each coin's angle is also its image's fill amount.
  for (float angle : coinAngles) {
    ++n;
    CoinAngleData left;
    left.Angle = angle;
    left.Image = &w.Add<Image>("LeftCoin" + std::to_string(n));
    left.Image->SetFillAmount(angle);
    indicator.LeftCoins.push_back(left);
    CoinAngleData right = left;
    right.Image = &w.Add<Image>("RightCoin" + std::to_string(n));
    right.Image->SetFillAmount(angle);
    indicator.RightCoins.push_back(right);
  }
  indicator.Indicator = drawn.GetHandle();
  drawn.SetActive(false);
  auto& gauge = root.Add<CoinTwistGauge>();
  gauge.indicator_ = &indicator;
  // The callbacks hold a handle and look the gauge up on each call, so one that comes after the
  // gauge has gone does nothing.
  auto self = gauge.GetHandle<CoinTwistGauge>();
  indicator.Init(
      [self] {
        if (auto* g = self.Get()) g->Expired();
      },
      [self] {
        if (auto* g = self.Get()) {
          ++g->collected_;
          if (g->coinCollected) g->coinCollected();
        }
      });
  return gauge;
}

void CoinTwistGauge::ShowIndicator(std::function<void(int)> completeHandler) {
  done_ = std::move(completeHandler);
  // Drops a handler still held from an earlier timed prompt, so that Expired reports the coin
  // count alone.
  doneForTime_ = nullptr;
  collected_ = 0;
  indicator_->ShowIndicator();
}

void CoinTwistGauge::ShowIndicatorForTime(std::function<void(float)> completeHandler,
                                          float /*timeInterval*/) {
  // The coin gauge keeps its own count-down; the time reported is that count-down.
  doneForTime_ = std::move(completeHandler);
  done_ = nullptr;
  collected_ = 0;
  indicator_->ShowIndicator();
  // Noted as the prompt opens; Expired later reports this value and measures nothing itself.
  seconds_ = indicator_->countDown;
}

void CoinTwistGauge::Expired() {
  // The indicator has hidden itself already; handlers may open the next prompt at once.
  if (auto done = std::exchange(done_, nullptr)) done(collected_);
  if (auto done = std::exchange(doneForTime_, nullptr)) done(seconds_);
}

void JoinCoinGaugeAndHud(CoinRunController& run, CoinTwistGauge& gauge, GameHUDController& hud,
                         int coinValue) {
  auto self = run.GetHandle<CoinRunController>();
  gauge.coinCollected = [self, coinValue] {
    auto* r = self.Get();
    // A coin taken while the run is not playing pays nothing, though the gauge has already counted
    // it.
    if (r && r->IsGamePlaying()) r->AddScore(coinValue);
  };
  gauge.Indicator().playCoinSound = [self] {
    if (auto* r = self.Get()) GameSounds::Play(*r, "Coin");
  };
  hud.Init([self] {
    if (auto* r = self.Get()) r->ClockEnded();
  });
}

}  // namespace corvane
