#pragma once

#include "core/ids.h"
#include "core/services.h"
#include "engine/scene/object.h"

#include <functional>
#include <string>

namespace corvane {

/// Whether the service answers: a HEAD probe at once and every 6 seconds, 3 seconds at most each. The
/// answer goes to GameState.IsInternetConnected. It is a separate signal from the platform's reachability,
/// which only says whether any network is up.
class InternetStatusCheckerController : public Component,
                                        public SharedInstance<InternetStatusCheckerController> {
 public:
  static constexpr std::string_view kClassName = "InternetStatusCheckerController";
  void Awake() override;
  void CheckInternet();
  /// One probe; `syncResult` gets true exactly for an answer of status 200.
  static void CheckInternetConnection(Engine& engine, std::function<void(bool)> syncResult);
};

/// The analytics front: an event per finished game and per menu tap, kept in the phone's local log.
class AnalyticsController : public Component, public SharedInstance<AnalyticsController> {
 public:
  static constexpr std::string_view kClassName = "AnalyticsController";
  void Awake() override;
  void ReportMiniGamePlay(PremiumGameType game, const std::string& time, const std::string& score,
                          const std::string& level);
  void ReportMenuClick(const std::string& userClick);
  // These send nothing.
  void ReportUserProfile() {}
  void ReportSignUpUser() {}
  void ReportSignInUser() {}
  void ReportPersonalLog() {}
  void ReportCalenderLog() {}
  void ReportMultiPlayerChallenge(const std::string&) {}
  void ReportAppVersion(float) {}
  void ReportPlatform(const std::string&) {}
  void ReportReviewInitiated(const std::string&) {}
};

}  // namespace corvane
