#include "app/registry.h"

#include "accounts/account_registry.h"
#include "app/game_registry.h"
#include "core/app_settings.h"
#include "core/asset_loader.h"
#include "core/game_state.h"
#include "core/message_screen.h"
#include "core/navigation.h"
#include "core/persistence_manager.h"
#include "engine/base/log.h"
#include "engine/bundles/bundle_manager.h"
#include "engine/ports/http.h"
#include "engine/ports/phone.h"
#include "engine/ports/storage.h"
#include "engine/scene/engine.h"
#include "shell/application_controller.h"
#include "shell/menus.h"
#include "shell/shell_registry.h"
#include "webservice/web_service_manager.h"

#include <cstdlib>
#include <memory>

namespace corvane {

namespace {

/// The bundle manager as the loader's source. A screen's template is compiled in and its bundle carries
/// its layout, so a fetched bundle holds every template the registry gave its path.
class AppBundleSource : public ManagerBundleSource {
 public:
  AppBundleSource(BundleManager& manager, const Engine& engine)
      : ManagerBundleSource(manager), engine_(engine) {}
  bool Contains(const std::string& bundle, const std::string& name, AssetKind kind) const override {
    if (kind == AssetKind::Template) return engine_.HasTemplate(bundle, name);
    return ManagerBundleSource::Contains(bundle, name, kind);
  }

 private:
  const Engine& engine_;
};

void ApplyAddresses(const AppAddresses& addresses) {
  AppSettings& s = AppSettings::Get();
  s.assetServer = addresses.service;
  s.probeAddress = addresses.service + "/probe";
  s.photoStore = addresses.service + "/photos/";
  s.webRoot = addresses.service + "/";
  s.introVideo = addresses.service + "/videos/intro.mp4?s=local&profile_id=165";
  GameState::kGlobalURL = s.webRoot;
}

void AddWebService(Engine& engine, const AppAddresses& addresses) {
  HttpPort* http = engine.GetService<HttpPort>();
  WallClockPort* clock = engine.GetService<WallClockPort>();
  if (!http || !clock) return;
  WebServiceSettings settings;
  const std::string api = addresses.service + "/krv_api";
  settings.baseUrls = {api, api, api, api};
  settings.appKey = addresses.appKey;
  WebServiceHooks hooks;
  hooks.networkReachable = [&engine] {
    auto* phone = engine.GetService<PhonePort>();
    return !phone || phone->NetworkReachable();
  };
  hooks.hideBusyIndicator = [] {
    if (auto* busy = LoadingController::Find()) busy->HideLoading();
  };
  hooks.signOut = [] {
    GameState::GetSharedInstance().SignOut();
    ScreenNavigationController::GetSharedInstance().Navigate(GameScene::MenuScene);
  };
  hooks.cancelNotifications = [&engine] {
    if (auto* phone = engine.GetService<PhonePort>()) phone->CancelAllNotifications();
  };
  hooks.userRated = [] { return PersistenceManager::GetSharedInstance().GetUserRated() != 0; };
  hooks.timesGamePlayed = [] {
    return PersistenceManager::GetSharedInstance().GettNumberOfTimesGamePlayed();
  };
  hooks.setTimesGamePlayed = [](int n) {
    PersistenceManager::GetSharedInstance().SetNumberOfTimesGamePlayed(n);
  };
  hooks.timesToOpen = [] { return PersistenceManager::GetSharedInstance().GetNumberOfTimestoOpen(); };
  hooks.rateShownForTheDay = [] { return GameState::GetSharedInstance().IsRateShowForTheDay; };
  hooks.openRateScreen = [] {
    GameState::GetSharedInstance().IsRateShowForTheDay = true;
    ScreenNavigationController::GetSharedInstance().NavigateModal(GameScreen::RateScreen);
  };
  engine.PersistentScene()
      .Create("WebService")
      .Add<WebServiceManager>(*http, *clock, settings, std::move(hooks));
}

void AddBundles(Engine& engine) {
  HttpPort* http = engine.GetService<HttpPort>();
  FilePort* files = engine.GetService<FilePort>();
  if (!http || !files) return;
  auto* phone = engine.GetService<PhonePort>();
  BundleManagerConfig config;
  config.baseAddress =
      AppSettings::Get().assetServer + "/AssetBundles/" + (phone ? phone->VersionText() : "2.5");
  config.platformFolder = phone && phone->PlatformName() == "iOS" ? "iOS" : "Android";
  BundleManager& manager = engine.AddSystem<BundleManager>(*http, *files, config);
  manager.UseServicesOf(engine);
  auto source = std::make_shared<AppBundleSource>(manager, engine);
  engine.SetService<BundleSource>(source);
  AssetLoader::GetSharedInstance().SetBundleSource(source.get());
}

}  // namespace

AppAddresses AppAddresses::FromEnvironment() {
  AppAddresses a;
  if (const char* service = std::getenv("CORVANE_SERVICE"); service && *service) a.service = service;
  if (const char* key = std::getenv("CORVANE_APP_KEY"); key && *key) a.appKey = key;
  return a;
}

void RegisterApp(Engine& engine, const AppAddresses& addresses) {
  ApplyAddresses(addresses);
  RegisterShellScenes(engine);
  RegisterShellScreens(engine);
  RegisterAccountScreens(engine);
  CreateCoreServices(engine);
  InstallMiniGames(engine);
  AddWebService(engine, addresses);
  AddBundles(engine);
}

}  // namespace corvane
