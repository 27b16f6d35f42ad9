/*
 * Probes the service on a repeating timer and writes the outcome to GameState, and passes game and
 * menu events to the phone port. A probe is one HEAD request whose result comes back through a
 * callback. The HTTP and phone services are looked up at each use and may be absent: a probe then
 * reports offline, and an event is dropped.
 */
#include "core/connectivity.h"

#include "core/app_settings.h"
#include "core/corvane_helper.h"
#include "core/game_state.h"
#include "engine/ports/http.h"
#include "engine/ports/phone.h"
#include "engine/scene/engine.h"

namespace corvane {

void InternetStatusCheckerController::Awake() {
  Register(*this);
  const AppSettings& settings = AppSettings::Get();
  // The interval is fixed here, while each probe reads the address and timeout afresh.
  InvokeRepeating("CheckInternet", 0, settings.probeInterval, [this] { CheckInternet(); });
}

void InternetStatusCheckerController::CheckInternet() {
  // The answer can arrive after this component is gone, so the callback holds a handle and tests
  // it instead of capturing `this`.
  Handle<InternetStatusCheckerController> self = GetHandle<InternetStatusCheckerController>();
  CheckInternetConnection(GetEngine(), [self](bool online) {
    if (!self) return;
    if (GameState* state = GameState::Find()) {
      state->IsInternetConnected = online;
      state->IsNetworkChecked = true;
    }
  });
}

void InternetStatusCheckerController::CheckInternetConnection(Engine& engine,
                                                              std::function<void(bool)> syncResult) {
  HttpPort* http = engine.GetService<HttpPort>();
  // Without an HTTP service the callback runs inside this call, before it returns.
  if (!http) {
    syncResult(false);
    return;
  }
  HttpRequest request;
  request.method = "HEAD";
  request.url = AppSettings::Get().probeAddress;
  request.timeoutSeconds = AppSettings::Get().probeTimeout;
  http->Send(std::move(request),
             [syncResult = std::move(syncResult)](const HttpResponse& r) { syncResult(r.Ok()); });
}

void AnalyticsController::Awake() { Register(*this); }

void AnalyticsController::ReportMiniGamePlay(PremiumGameType game, const std::string& time,
                                             const std::string& score, const std::string& level) {
  auto* phone = GetEngine().GetService<PhonePort>();
  if (!phone) return;
  // A game with no row in the title table is logged with an empty name.
  phone->LogAnalytics("post_score", {{"game", std::string(CorvaneHelper::PremiumGameTypeWithName(game))},
                                     {"duration", time},
                                     {"score", score},
                                     {"level", game == PremiumGameType::BaseLine ? level : "-"}});
}

void AnalyticsController::ReportMenuClick(const std::string& userClick) {
  if (auto* phone = GetEngine().GetService<PhonePort>()) phone->LogAnalytics(userClick, {});
}

}  // namespace corvane
