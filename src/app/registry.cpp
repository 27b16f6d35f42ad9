#include "app/registry.h"

#include "accounts/account_install.h"
#include "accounts/prompts.h"
#include "accounts/share_card.h"
#include "app/game_registry.h"
#include "challenges/challenge_registry.h"
#include "core/app_settings.h"
#include "core/asset_loader.h"
#include "core/asset_tables.h"
#include "core/connectivity.h"
#include "core/game_state.h"
#include "core/message_screen.h"
#include "core/navigation.h"
#include "core/persistence_manager.h"
#include "engine/base/log.h"
#include "engine/bundles/bundle_manager.h"
#include "engine/ports/display.h"
#include "engine/ports/http.h"
#include "engine/ports/phone.h"
#include "engine/ports/storage.h"
#include "engine/scene/engine.h"
#include "games/airhockey/table/match_frame.h"
#include "games/levels/baseline/baseline_screens.h"
#include "leaderboards/leaderboard_registry.h"
#include "minigame/app_services.h"
#include "minigame/game_over.h"
#include "minigame/offline_queue.h"
#include "minigame/restart_menu.h"
#include "platform/window/app_window.h"
#include "shell/application_controller.h"
#include "shell/menus.h"
#include "shell/shell_registry.h"
#include "shell/sign_in_screen.h"
#include "videos/video_library.h"
#include "videos/video_settings.h"
#include "webservice/web_service_manager.h"
#include "workouts/habits/category_screen.h"
#include "workouts/habits/habit_store.h"
#include "workouts/habits/habits_registry.h"
#include "workouts/habits/tutorial_screen.h"
#include "workouts/programmes/programme.h"
#include "workouts/programmes/programme_screens.h"
#include "workouts/weight/weight_tracker_screen.h"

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

/// The framework's run services, with the neighbours that hear of each run: the day's progress and
/// analytics.
class CorvaneRunServices : public AppRunServices {
 public:
  using AppRunServices::AppRunServices;
  void UpdateProgress(const std::string& duration, const std::string& score) override {
    if (ApplicationController* app = ApplicationController::Find()) app->UpdateProgressData(duration, score);
  }
  void ReportGamePlay(int game, const std::string& duration, const std::string& score,
                      const std::string& level) override {
    if (AnalyticsController* analytics = AnalyticsController::Find())
      analytics->ReportMiniGamePlay(static_cast<PremiumGameType>(game), duration, score, level);
  }
  void SaveWorkoutTime(int seconds) override {
    if (BootcampDataController* habits = BootcampDataController::Find()) habits->SaveWorkoutTime(seconds);
  }
  void ShowFooter() override {
    if (auto* menu = AppEngine().FindComponent<MenuSceneController>()) menu->ResetHomeMenu();
  }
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

/// The video library's two layouts, the player's addresses on the local service (which stands in for
/// the video and thumbnail services), and the menu that a library video hides while it plays.
void AddVideos(Engine& engine, const AppAddresses& addresses) {
  for (GameScreen screen : {GameScreen::BootCampScreen, GameScreen::SquatHowtoplayVideoScreen}) {
    auto row = FindScreenRow(screen);
    if (!row || row->screenTemplate.empty()) continue;
    engine.RegisterTemplate(std::string(row->bundle), std::string(row->screenTemplate),
                            [screen](Object& o) { o.Add<BootcampVideoScreenController>(screen); });
  }
  VideoServiceSettings& videos = VideoServiceSettings::Get();
  videos.clipAddress = addresses.service + "/videos/";
  videos.thumbnailAddress = addresses.service + "/videos/";
  videos.apiAddress = addresses.service + "/videos/api";
  if (const char* token = std::getenv("CORVANE_VIDEO_TOKEN"); token && *token) videos.accessToken = token;
  videos.appInstructionVideo = AppSettings::Get().instructionVideoId;
  VideoPlayerHooks& hooks = VideoPlayerHooks::Get();
  hooks.inMenuScene = [&engine] { return engine.FindComponent<MenuSceneController>() != nullptr; };
  hooks.hideFooter = [&engine] {
    if (auto* menu = engine.FindComponent<MenuSceneController>()) menu->DeactivateFooterMenu();
  };
  hooks.restoreMenu = [&engine] {
    auto* menu = engine.FindComponent<MenuSceneController>();
    if (!menu) return;
    menu->ActivateFooterMenu();
    if (FooterMenuController* footer = menu->Footer()) footer->ResetFooter();
    menu->ResetHomeMenu();
  };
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
  hooks.sessionToken = [] {
    const GameState* state = GameState::Find();
    return state && state->IsLoggedIn != 0 ? state->AccessToken : std::string();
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
  hooks.dialogShowing = [&engine] { return RunDialogShowing(engine); };
  engine.PersistentScene()
      .Create("WebService")
      .Add<WebServiceManager>(*http, *clock, settings, std::move(hooks));
}

/// The habit tracker's store, loaded by the menu once the user's unique id is known.
void AddHabits(Engine& engine) {
  engine.PersistentScene().Create("Habits").Add<BootcampDataController>();
  MainMenuScreenController::loadBootcampData = [] {
    if (BootcampDataController* habits = BootcampDataController::Find()) habits->LoadBootcampData();
  };
  MainMenuScreenController::setTutorialItem = [](int index) {
    BootcampTutorialController::ItemIndex = index;
  };
  // The weight tracker posts through the store, which keeps a weight it cannot send for the next
  // upload, and leads back to the tutorial while the tutorial is under way.
  auto& weight = WeightTrackerHooks::Get();
  weight.postWeight = [](const std::string& date, float pounds) {
    if (BootcampDataController* habits = BootcampDataController::Find()) habits->PostWeight(date, pounds);
  };
  weight.tutorialShown = [] { return BootcampTutorialController::IsTutorialScreenShown; };
  // A finished micro-workout exercise adds its time to the strength habit, and the micro-workout's Close
  // leads back to the Strength category.
  auto& programmes = ProgrammeHooks::Get();
  programmes.saveWorkoutTime = [](int seconds) {
    if (BootcampDataController* habits = BootcampDataController::Find()) habits->SaveWorkoutTime(seconds);
  };
  programmes.clearSubScreen = [] { BootcampBasicsScreenController::isShowSubScreen = false; };
  programmes.strengthCategoryArguments = [] {
    return std::any(BootcampCategoryData{.ItemIndex = 2, .WeeklyDataStatus = false});
  };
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

/// Facebook, Apple and the bad-word filter are not connected in this build: their addresses lead to the
/// local service's stand-ins, and the user is told so before a stand-in signs them in.
void AddAccounts(Engine& engine, const AppAddresses& addresses) {
  HttpPort* http = engine.GetService<HttpPort>();
  if (!http) return;
  auto setting = [](const char* name, std::string fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : fallback;
  };
  AccountSettings settings;
  settings.supportAddress = setting("CORVANE_SUPPORT_ADDRESS", settings.supportAddress);
  settings.packageId = setting("CORVANE_PACKAGE_ID", settings.packageId);
  settings.badWordEndpoint =
      setting("CORVANE_BADWORD_ENDPOINT", addresses.service + "/standin/bad-word-filter");
  settings.badWordUserId = setting("CORVANE_BADWORD_USER", "");
  settings.badWordApiKey = setting("CORVANE_BADWORD_KEY", "");
  settings.facebookGraphBase = setting("CORVANE_FACEBOOK_BASE", addresses.service + "/standin/facebook");
  settings.appleSignInBase = setting("CORVANE_APPLE_BASE", addresses.service + "/standin/apple");
  StandInConsent consent = [](const std::string& provider, std::function<void(bool)> answer) {
    MessageController::Ask(
        {"Stand-in sign-in",
         provider +
             " sign-in is not connected in this build. Sign in with the local "
             "stand-in " +
             provider + " account instead?",
         MessageScreenType::YesNo},
        [answer](MessageScreenResult result) { answer(result == MessageScreenResult::Yes); });
  };
  InstallAccounts(engine, *http, std::move(settings), std::move(consent));
  if (auto* hooks = engine.GetService<AccountHooks>()) {
    // The share card's picture: the drawn window's centre, where the card lies in both orientations.
    hooks->captureCentre = [&engine](int width, int height, std::function<void(std::string)> done) {
      auto* window = dynamic_cast<AppWindow*>(engine.GetService<DisplayPort>());
      done(window ? window->CaptureCentre(width, height) : std::string());
    };
    hooks->setFooterShown = [&engine](bool shown) {
      if (auto* menu = engine.FindComponent<MenuSceneController>()) {
        shown ? menu->ActivateFooterMenu() : menu->DeactivateFooterMenu();
      }
    };
  }
  // The game-over screen's Share opens the card over the result, made once for the scene.
  KRVGameOverScreen::shareCard = [](KRVGameOverScreen& screen, bool open) {
    Object* root = screen.GetObject().Parent();
    Object* object = root ? root->FindChild("ShareCard") : nullptr;
    if (!object) {
      if (!open) return;
      object = &screen.GetObject().GetScene().Create("ShareCard", root);
      auto& made = object->Add<FBShareController>();
      // The screen hears of each closing, so that what waits for the card (the tip) comes then.
      made.Closed.Subscribe(screen.GetHandle<KRVGameOverScreen>().Weak().lock(),
                            [&screen] { screen.ShareCardClosed(); });
    }
    auto* card = object->Get<FBShareController>();
    if (!card) return;
    if (!open) {
      card->FbshareItemOFF();
      return;
    }
    card->gameOverInfo = screen.Info();
    card->FbshareItemOn();
  };
  KRVGameOverScreen::shareCardOpen = [](const KRVGameOverScreen& screen) {
    const Object* root = screen.GetObject().Parent();
    const Object* object = root ? root->FindChild("ShareCard") : nullptr;
    const auto* card = object ? object->Get<FBShareController>() : nullptr;
    return card && card->IsOpen();
  };
  // The baseline game's win opens the card over its win screen.
  BaseLineGameSceneControllelr::shareCard = [](Scene& scene, const GameOverInfo& info) {
    Object* root = scene.Find("UIRootOverlay");
    if (!root) root = scene.Find("UIRoot");
    if (!root) return;
    // A new card for each win, made after the win screen so that it lies over it.
    if (Object* old = root->FindChild("ShareCard")) {
      old->SetName("ShareCard (closed)");
      old->Destroy();
    }
    Object* object = &scene.Create("ShareCard", root);
    if (auto* card = &object->Add<FBShareController>()) {
      card->gameOverInfo = info;
      card->FbshareItemOn();
    }
  };
  SignInScreenController::facebookSignIn = [&engine](std::function<void(std::optional<std::string>)> done) {
    FacebookSignIn(engine, std::move(done));
  };
  SignInScreenController::appleSignIn = [&engine](std::function<void(std::optional<std::string>)> done) {
    AppleSignIn(engine, std::move(done));
  };
  if (auto* app = ApplicationController::Find())
    app->scheduleReminder = [&engine](int type) { ScheduleReminder(engine, type); };
  // The home screen asks for a time zone through a prompt over the menu scene, made when first asked.
  MainMenuScreenController::showTimeZonePicker = [&engine] {
    Object* overlay = engine.ActiveScene().Find("UIRootOverlay");
    if (!overlay) return;
    Object* prompt = overlay->FindChild("TimeZonePrompt");
    if (!prompt) engine.ActiveScene().Create("TimeZonePrompt", overlay).Add<TimeZoneController>();
    prompt = overlay->FindChild("TimeZonePrompt");
    if (auto* controller = prompt ? prompt->Get<TimeZoneController>() : nullptr) controller->Show();
  };
}

}  // namespace

AppAddresses AppAddresses::FromEnvironment() {
  AppAddresses a;
  if (const char* service = std::getenv("CORVANE_SERVICE"); service && *service) a.service = service;
  if (const char* key = std::getenv("CORVANE_APP_KEY"); key && *key) a.appKey = key;
  return a;
}

bool RunDialogShowing(Engine& engine) {
  // While the screens change (a run's end going back to the menus), a dialog waits for the new one.
  const ScreenNavigationController& navigator = ScreenNavigationController::GetSharedInstance();
  if (navigator.Changing() || navigator.ModalOpen(ScreenNavigationController::Modals::Alive)) return true;
  for (const KRVGameOverScreen* over : engine.FindComponents<KRVGameOverScreen>())
    if (over->PopUpShowing()) return true;
  // A card of a game's own (a level's result) and a share card count as much as the navigator's: one
  // card shows at a time. The busy indicator is no card.
  for (const UiPanel* panel : engine.FindComponents<UiPanel>())
    if (panel->blocksInput && panel->IsActiveAndEnabled() && !panel->GetObject().IsDestroyed() &&
        !dynamic_cast<const LoadingController*>(panel))
      return true;
  // The menu a double tap opens over a paused run stands until Restart or End closes it.
  for (const KRVRestartGameController* menu : engine.FindComponents<KRVRestartGameController>())
    if (!menu->GetObject().IsDestroyed() && menu->GetObject().ActiveInHierarchy()) return true;
  // A match's result stands over its table until Home or Play again leaves it.
  for (const AirhockeyMultiplayerPopUpController* result :
       engine.FindComponents<AirhockeyMultiplayerPopUpController>())
    if (result->Shown() != AirhockeyMultiplayerPopUpController::Kind::None) return true;
  return false;
}

void RegisterApp(Engine& engine, const AppAddresses& addresses) {
  ApplyAddresses(addresses);
  RegisterShellScenes(engine);
  RegisterShellScreens(engine);
  RegisterLeaderboardScreens(engine);
  RegisterChallengeScreens(engine);
  RegisterWeightTrackerScreens(engine);
  RegisterHabitScreens(engine);
  RegisterProgrammeScreens(engine);
  AddVideos(engine, addresses);
  CreateCoreServices(engine);
  InstallMiniGames(engine, std::make_shared<CorvaneRunServices>(engine));
  AddWebService(engine, addresses);
  AddAccounts(engine, addresses);
  AddHabits(engine);
  AddBundles(engine);
}

}  // namespace corvane
