#pragma once

#include <string>

namespace corvane {

class Engine;

/// Where the app finds its web service, bundles and photos.
struct AppAddresses {
  /// Scheme, host and port of the service; the API, bundles, photos and probe lie below it.
  std::string service = "http://127.0.0.1:8080";
  /// The app key the service expects in "Authorization".
  std::string appKey = "krv4p2x9";

  /// The defaults, with CORVANE_SERVICE and CORVANE_APP_KEY from the environment where set.
  static AppAddresses FromEnvironment();
};

/// The one registry of the app: its long-lived services and the upward wiring between them, and every
/// scene, screen and template, by feature. The games are the framework's table (app/game_registry.cpp),
/// one line each.
[[gnu::cold]] void RegisterApp(Engine& engine,
                               const AppAddresses& addresses = AppAddresses::FromEnvironment());
/// Whether a dialog or a run's own pop-up (a new best, a tip, the share card, a match's result) is on
/// the screen: the rating prompt waits until none is, so that one shows at a time.
bool RunDialogShowing(Engine& engine);

/// The scene the app opens first.
inline constexpr const char* kFirstScene = "SplashScene";

}  // namespace corvane
