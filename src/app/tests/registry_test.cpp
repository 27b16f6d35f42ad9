#include "app/registry.h"
#include "accounts/prompts.h"
#include "accounts/share_card.h"
#include "core/asset_loader.h"
#include "core/game_state.h"
#include "core/message_screen.h"
#include "core/navigation.h"
#include "core/persistence_manager.h"
#include "engine/scene/engine.h"
#include "engine/testing/fakes.h"
#include "games/airhockey/table/match_frame.h"
#include "minigame/restart_menu.h"
#include "shell/launch.h"
#include "webservice/web_service_manager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>

namespace corvane {
namespace {

constexpr const char* kService = "http://service.test";
using Json = nlohmann::json;

struct AppRegistry : ::testing::Test {
  Engine engine;
  std::shared_ptr<FakeHttp> http = std::make_shared<FakeHttp>();
  std::shared_ptr<MemoryFiles> files = std::make_shared<MemoryFiles>();
  std::shared_ptr<MemorySecrets> secrets = std::make_shared<MemorySecrets>();
  std::shared_ptr<FakePhone> phone = std::make_shared<FakePhone>();

  AppRegistry() {
    phone->version = "2.5";
    engine.SetService<HttpPort>(http);
    engine.SetService<FilePort>(files);
    engine.SetService<SecretPort>(secrets);
    engine.SetService<WallClockPort>(std::make_shared<FakeWallClock>());
    engine.SetService<PhonePort>(phone);
    engine.SetService<VideoPort>(std::make_shared<FakeVideo>());
    http->Answer("HEAD", std::string(kService) + "/probe", 200);
    http->Answer("GET", std::string(kService) + "/krv_api/get_assetbundle_version/*", 200,
                 R"({"ui_assetbundle_version":1,"game_assetbundle_version":1,"app_version":"2.5"})");
  }
  void Start() {
    RegisterApp(engine, {kService, "k3y8char"});
    // The screens' templates are compiled in; the bundles' layouts are not needed without a window.
    AssetLoader::GetSharedInstance().SetBundleSource(nullptr);
    engine.LoadSceneNow(kFirstScene);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      http->Deliver();
      engine.Frame();
    }
  }
  GameScreen Top() {
    ScreenControllerBase* s = ScreenNavigationController::GetSharedInstance().TopScreen();
    return s ? s->GetScreenType() : GameScreen::SplashScreen;
  }
};

TEST_F(AppRegistry, AMatchResultOnShowHoldsTheRatingPromptBack) {
  Start();
  Frames(3);
  auto& result = engine.PersistentScene().Create("Result").Add<AirhockeyMultiplayerPopUpController>();
  ASSERT_FALSE(RunDialogShowing(engine));
  result.YouLostActivate(
      "Ada", "1", "Bea", "2", [] {}, [] {});
  EXPECT_TRUE(RunDialogShowing(engine));
  result.DisablePop();
  EXPECT_FALSE(RunDialogShowing(engine));
}

TEST_F(AppRegistry, ThePausedRunsMenuHoldsTheRatingPromptBack) {
  Start();
  Frames(3);
  ASSERT_FALSE(RunDialogShowing(engine));
  auto& menu =
      engine.PersistentScene().Create(KRVRestartGameController::kObjectName).Add<KRVRestartGameController>();
  menu.Show(std::any{});
  Frames(1);
  EXPECT_TRUE(RunDialogShowing(engine));
  menu.Dismiss();
  Frames(2);
  EXPECT_FALSE(RunDialogShowing(engine));
}

TEST_F(AppRegistry, AGamesOwnResultCardAndAShareCardHoldTheRatingPromptBackTheBusyIndicatorDoesNot) {
  Start();
  Frames(3);
  engine.FindComponent<DownloadMessageScreen>()->HideMessage();
  ASSERT_FALSE(RunDialogShowing(engine));
  // A level's result: a panel of the game's own that blocks input, not a screen of the navigator.
  Object& result = engine.PersistentScene().Create("LevelWon");
  result.Add<UiPanel>().blocksInput = true;
  EXPECT_TRUE(RunDialogShowing(engine));
  result.SetActive(false);
  EXPECT_FALSE(RunDialogShowing(engine));

  auto& share = engine.PersistentScene().Create("ShareCard").Add<FBShareController>();
  Frames(1);
  EXPECT_FALSE(RunDialogShowing(engine)) << "a share card put away holds nothing back";
  share.FbshareItemOn();
  EXPECT_TRUE(RunDialogShowing(engine));
  share.FbshareItemOFF();
  EXPECT_FALSE(RunDialogShowing(engine));

  LoadingController* busy = LoadingController::Find();
  ASSERT_TRUE(busy);
  busy->ShowLoading();
  EXPECT_TRUE(busy->IsShown());
  EXPECT_FALSE(RunDialogShowing(engine));
}

TEST_F(AppRegistry, TheRatingPromptWaitsWhileTheScreensChange) {
  Start();
  Frames(3);
  ASSERT_FALSE(RunDialogShowing(engine));
  // A run's end goes back to the menus: the prompt must not open over the screen that is leaving, nor
  // under the one that is coming.
  ScreenNavigationController::GetSharedInstance().Navigate(GameScreen::SettingsScreen);
  EXPECT_TRUE(RunDialogShowing(engine));
  Frames(10);
  EXPECT_EQ(Top(), GameScreen::SettingsScreen);
  EXPECT_FALSE(RunDialogShowing(engine));
}

TEST_F(AppRegistry, TheRatingPromptComesAtItsThresholdAndOnceSinceTheStateWasLoaded) {
  phone->platform = "Android";
  // The content is in: a fresh phone's download offer would be a dialog on show, holding the prompt back.
  files->Write("preferences.json", R"({"UIAssetDownloaded":1,"GameAssetDownloaded":1})");
  Start();
  Frames(3);
  PersistenceManager& prefs = PersistenceManager::GetSharedInstance();
  WebServiceManager& web = WebServiceManager::GetSharedInstance();
  auto post = [&] {
    web.CreateExercise("{}", nullptr);
    engine.RunSeconds(1.1);
    Frames(3);
  };
  for (int run = 1; run <= 5; ++run) {
    post();
    EXPECT_EQ(prefs.GettNumberOfTimesGamePlayed(), run);
    EXPECT_NE(Top(), GameScreen::RateScreen) << run;
  }
  post();
  ASSERT_EQ(Top(), GameScreen::RateScreen);
  engine.FindComponent<RateScreenController>()->RateLater();
  Frames(2);
  EXPECT_NE(Top(), GameScreen::RateScreen);
  EXPECT_EQ(prefs.GetNumberOfTimestoOpen(), 10);
  EXPECT_EQ(prefs.GettNumberOfTimesGamePlayed(), 0);
  post();
  EXPECT_EQ(prefs.GettNumberOfTimesGamePlayed(), 0);
  EXPECT_NE(Top(), GameScreen::RateScreen);
}

TEST_F(AppRegistry, ASessionUsedElsewhereSignsOutToTheIntroWithNoDialog) {
  files->Write("preferences.json",
               R"({"UIAssetDownloaded":1,"GameAssetDownloaded":1,"IsLogged":1,"StreakCount":4})");
  secrets->Set("AccessToken", "old-token");
  http->Answer("POST", std::string(kService) + "/krv_api/user_with_token", 200,
               R"({"error":"Your login credentials is currently being used on another device."})");
  Start();
  Frames(240);
  EXPECT_EQ(engine.ActiveScene().Name(), "MenuScene");
  EXPECT_EQ(Top(), GameScreen::IntroScreen);
  for (const ScreenInfo& e : ScreenNavigationController::GetSharedInstance().Stack())
    EXPECT_NE(e.Screen, GameScreen::MessageScreen);
  EXPECT_EQ(GameState::GetSharedInstance().IsLoggedIn, 0);
  EXPECT_FALSE(secrets->Get("AccessToken"));
  EXPECT_EQ(PersistenceManager::GetSharedInstance().GetStreakCount(), 0);
}

/// A stored session that cannot reach the service any more.
struct LostSession {
  const char* name;
  std::optional<std::string> token;  // as the secret store holds it
  bool revoked;                      // the service no longer knows the token
};

struct ALostSession : AppRegistry, ::testing::WithParamInterface<LostSession> {};

TEST_P(ALostSession, SignsOutToTheIntroWithNoDialogAndKeepsTheQueuedRunsForTheirOwner) {
  const LostSession& c = GetParam();
  files->Write("preferences.json",
               R"({"UIAssetDownloaded":1,"GameAssetDownloaded":1,"IsLogged":1,"StreakCount":4,)"
               R"("SignUp":"{\"FirstName\":\"Ana\",\"UniqueID\":\"77\"}"})");
  files->Write(
      "LocalExerciseData.sav",
      R"({"$type":"System.Collections.Generic.List`1[[Corvane.ExerciseData]]","$values":[{"score":"40",)"
      R"("duration":"30","session":"0","application_id":"12","game_type":"Endurance","owner":"77"}]})");
  if (c.token) secrets->Set("AccessToken", *c.token);
  const std::string refusal = R"({"error":"Invalid access token"})";
  http->Answer("POST", std::string(kService) + "/krv_api/user_with_token", 200,
               c.revoked ? refusal : R"({"firstname":"Ana","user_uniqueid":"77"})");
  http->Answer("POST", std::string(kService) + "/krv_api/exercises", 200,
               c.revoked ? refusal : R"({"rank":"1"})");
  Start();
  Frames(300);
  if (c.revoked) {
    EXPECT_EQ(engine.ActiveScene().Name(), "MenuScene");
    EXPECT_EQ(Top(), GameScreen::IntroScreen);
  } else {
    // Signed out before the first screen, the start goes on as a first start: the download, then the
    // intro with its sign-in.
    auto* offer = engine.FindComponent<DownloadMessageScreen>(true);
    ASSERT_TRUE(offer);
    EXPECT_TRUE(offer->ShowMessageScreen->Visible());
  }
  for (const ScreenInfo& e : ScreenNavigationController::GetSharedInstance().Stack())
    EXPECT_NE(e.Screen, GameScreen::MessageScreen);
  EXPECT_EQ(GameState::GetSharedInstance().IsLoggedIn, 0);
  EXPECT_EQ(PersistenceManager::GetSharedInstance().GetLoggedInStatus(), 0);
  EXPECT_FALSE(secrets->Get("AccessToken"));
  // The run waits on disk for its owner, whatever the service was asked meanwhile.
  const Json queue = Json::parse(files->Read("LocalExerciseData.sav").value_or("{}"));
  ASSERT_EQ(queue["$values"].size(), 1u);
  EXPECT_EQ(queue["$values"][0]["owner"], "77");
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, ALostSession,
    ::testing::Values(LostSession{"SecretsSetAside", std::nullopt, false},
                      LostSession{"TokenNotText", std::string("\xff\xfe\x80tok"), false},
                      LostSession{"TokenRevokedOnTheService", std::string("old-token"), true}),
    [](const ::testing::TestParamInfo<LostSession>& info) { return std::string(info.param.name); });

TEST_F(AppRegistry, EveryScreenOfTheMenusIsRegisteredAndTheFrameworkIsInstalled) {
  Start();
  AssetLoader& loader = AssetLoader::GetSharedInstance();
  for (GameScreen id : {GameScreen::MessageScreen, GameScreen::InfoScreen, GameScreen::UpdateScreen,
                        GameScreen::IntroScreen, GameScreen::GameAssetDownloadScreen,
                        GameScreen::MainMenuScreen, GameScreen::SubMenuScreen, GameScreen::SubMenuSquatScreen,
                        GameScreen::SignInScreen, GameScreen::EmailVerification, GameScreen::SettingsScreen})
    EXPECT_TRUE(loader.CanLoadScreen(id)) << GameScreenName(id);
  for (const char* scene : {"SplashScene", "MenuScene", "GameStartScene", "GameOverScene", "SnakeGameScene"})
    EXPECT_TRUE(engine.HasScene(scene)) << scene;
  EXPECT_TRUE(WebServiceManager::Exists());
}

}  // namespace
}  // namespace corvane

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace corvane {
namespace {

// A template asked for from a bundle that does not list it is never answered: the loader waits for the
// bundle, finds no such template in it and stays silent, and the game falls back or hangs. Every template
// that the app registers under a packed bundle's path must be listed by that bundle.
TEST_F(AppRegistry, EveryTemplateUnderAPackedBundleIsListedByThatBundle) {
  Start();
  const std::filesystem::path packed(CORVANE_PACKED_DIR);
  ASSERT_TRUE(std::filesystem::is_directory(packed)) << packed;
  int checked = 0;
  for (const auto& [path, name] : engine.TemplateNames()) {
    std::string flat = path;
    std::replace(flat.begin(), flat.end(), '/', '~');
    std::ifstream list(packed / (flat + ".list"));
    if (!list) continue;  // no bundle of that path: the template is only ever built in
    std::set<std::string> listed;
    for (std::string line; std::getline(list, line);)
      if (line.rfind("template ", 0) == 0) listed.insert(line.substr(9));
    EXPECT_TRUE(listed.count(name)) << "bundle \"" << path << "\" does not list its template \"" << name
                                    << "\"";
    ++checked;
  }
  EXPECT_GT(checked, 10);
}

}  // namespace
}  // namespace corvane

#include "accounts/share_card.h"
#include "core/asset_tables.h"
#include "engine/ui/panel.h"
#include "minigame/registry.h"
#include "minigame/router.h"
#include "platform/ui/layouts.h"
#include "shell/menus.h"

namespace corvane {
namespace {

// A phone has no source tree to read layouts from: every panel's layout must be built into the program
// or packed in a bundle that is mounted by the time the panel is made. Bundles are mounted here by the
// contents lists that the build packs them from.
struct PackedLayouts : AppRegistry {
  std::vector<std::string> mounted;

  PackedLayouts() { Layouts::SetDevelopmentSourceFolder(""); }
  ~PackedLayouts() override {
    for (const std::string& path : mounted) Layouts::BundleUnmounted(path);
  }
  bool Packed(std::string_view path) {
    std::string flat(path);
    std::replace(flat.begin(), flat.end(), '/', '~');
    return std::filesystem::exists(std::filesystem::path(CORVANE_PACKED_DIR) / (flat + ".list"));
  }
  void Mount(const std::string& path) {
    std::string flat = path;
    std::replace(flat.begin(), flat.end(), '/', '~');
    std::ifstream list(std::filesystem::path(CORVANE_PACKED_DIR) / (flat + ".list"));
    ASSERT_TRUE(list) << path;
    std::vector<std::string> files;
    for (std::string line; std::getline(list, line);)
      if (line.rfind("file ", 0) == 0) files.push_back(line.substr(5, line.find(' ', 5) - 5));
    Layouts::BundleMounted(path, files);
    mounted.push_back(path);
  }
  static void Collect(Object& object, std::set<UiPanel*>& out) {
    for (UiPanel* panel : object.GetAll<UiPanel>()) out.insert(panel);
    for (Object* child : object.GetTransform().Children()) Collect(*child, out);
  }
  /// The layouts of every panel there is now, each with whether it can be found.
  std::map<std::string, bool> Panels() {
    std::set<UiPanel*> panels;
    std::vector<Scene*> scenes = engine.Scenes();
    scenes.push_back(&engine.PersistentScene());
    for (Scene* scene : scenes)
      for (const auto& object : scene->Objects()) Collect(*object, panels);
    std::map<std::string, bool> layouts;
    for (UiPanel* panel : panels)
      if (!panel->Layout().empty()) layouts[panel->Layout()] = !Layouts::Find(panel->Layout()).isEmpty();
    return layouts;
  }
};

// The launch screen and the menus' own scene are made before any bundle of theirs is loaded.
TEST_F(PackedLayouts, WhatShowsAsTheAppStartsAndOpensItsMenusIsBuiltIn) {
  Start();
  std::map<std::string, bool> layouts = Panels();
  engine.LoadSceneNow("MenuScene");
  layouts.merge(Panels());
  for (const char* layout : {"shell/Launch", "shell/DownloadOffer", "shell/MenuBackground",
                             "shell/FooterMenu", "core/BusyIndicator", "minigame/MixingIn"})
    EXPECT_TRUE(layouts.count(layout)) << layout << " is not made as the app starts";
  for (const auto& [layout, found] : layouts) EXPECT_TRUE(found) << layout;
}

// A screen is made once its bundle is loaded, and needs no other bundle for its layouts.
TEST_F(PackedLayouts, EveryScreenFindsItsLayoutsInItsOwnBundle) {
  Start();
  int screens = 0;
  for (const ScreenBundleRow& row : ScreenBundleTable()) {
    const std::string path(row.bundle);
    if (row.screenTemplate.empty() || !engine.HasTemplate(path, row.screenTemplate) || !Packed(path))
      continue;
    Mount(path);
    Object* screen = engine.Instantiate(path, row.screenTemplate);
    ASSERT_TRUE(screen) << row.screenTemplate;
    for (const auto& [layout, found] : Panels()) EXPECT_TRUE(found) << row.screenTemplate << ": " << layout;
    // A controller shared by several screens answers for the one it was built as: navigation and the
    // tools find the screen on top by it.
    if (auto* controller = screen->Get<ScreenControllerBase>()) {
      EXPECT_EQ(GameScreenName(controller->GetScreenType()), GameScreenName(row.screen))
          << row.screenTemplate;
    }
    screen->Destroy();
    engine.Frame();
    Layouts::BundleUnmounted(path);
    ++screens;
  }
  EXPECT_GT(screens, 30);
}

// Panels made when first asked, over the screen whose bundle is in by then: the time-zone prompt over
// home, the share card over the game-over screen.
TEST_F(PackedLayouts, PanelsMadeWhenFirstAskedFindTheirLayoutsWithTheScreenTheyCover) {
  Start();
  engine.LoadSceneNow("MenuScene");
  Mount("ui/menunew");
  ASSERT_TRUE(MainMenuScreenController::showTimeZonePicker);
  MainMenuScreenController::showTimeZonePicker();
  Mount(kFrameworkBundle);
  engine.ActiveScene().Create("ShareCard", engine.ActiveScene().Find("UIRoot")).Add<FBShareController>();
  const std::map<std::string, bool> layouts = Panels();
  for (const char* layout : {"accounts/TimeZonePrompt", "accounts/ShareCard"})
    EXPECT_TRUE(layouts.count(layout)) << layout << " is not made";
  for (const auto& [layout, found] : layouts) EXPECT_TRUE(found) << layout;
}

// The framework's bundle is fetched before each run; a game's own bundles come after its scene is made.
TEST_F(PackedLayouts, EveryGameSceneFindsItsLayoutsInTheFrameworkBundle) {
  Start();
  Mount(kFrameworkBundle);
  const GameRegistry* games = engine.GetService<GameRegistry>();
  ASSERT_TRUE(games);
  int scenes = 0;
  for (const GameEntry& game : games->All()) {
    if (!engine.HasScene(game.scene)) continue;
    engine.LoadSceneNow(game.scene);
    engine.Frame();
    for (const auto& [layout, found] : Panels()) EXPECT_TRUE(found) << game.scene << ": " << layout;
    ++scenes;
  }
  EXPECT_GT(scenes, 5);
}

}  // namespace
}  // namespace corvane
