#include "app/registry.h"
#include "core/asset_loader.h"
#include "core/game_state.h"
#include "core/message_screen.h"
#include "core/navigation.h"
#include "core/persistence_manager.h"
#include "engine/scene/engine.h"
#include "engine/testing/fakes.h"
#include "webservice/web_service_manager.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

constexpr const char* kService = "http://service.test";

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
