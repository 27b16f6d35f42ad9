/*
 * Builds the shell's part of the app in three separate steps: the long-lived services, the two
 * scenes, and the screens that open inside them. The scene and screen functions hand the engine
 * builder lambdas, which put their objects together from the scene or object they are given. The
 * services hang on the persistent scene instead, so screens reach them through GetSharedInstance
 * whichever scene is active. A GameScreen value ties a screen to its builder, so it has to match
 * what the controller's GetScreenType returns.
 */
#include "shell/shell_registry.h"

#include "core/asset_loader.h"
#include "core/audio.h"
#include "core/connectivity.h"
#include "core/game_state.h"
#include "core/message_screen.h"
#include "core/navigation.h"
#include "core/persistence_manager.h"
#include "engine/scene/engine.h"
#include "shell/application_controller.h"
#include "shell/entrance_screens.h"
#include "shell/launch.h"
#include "shell/menus.h"
#include "shell/sign_in_screen.h"

namespace corvane {

namespace {

// Both scenes start from the same pair of roots. The caller's two pointers are overwritten with
// the new objects, so they may come in as nullptr.
void UiRoots(Scene& scene, Object*& root, Object*& overlay) {
  root = &scene.Create(std::string(UIConstants::UIRootComponentName));
  overlay = &scene.Create(std::string(UIConstants::UIRootOverlayComponentName));
}

}  // namespace

void CreateCoreServices(Engine& engine) {
  Object& services = engine.PersistentScene().Create("CoreServices");
  services.Add<PersistenceManager>();
  services.Add<GameState>();
  services.Add<AssetLoader>();
  services.Add<ScreenNavigationController>();
  services.Add<AudioController>();
  services.Add<AnalyticsController>();
  services.Add<InternetStatusCheckerController>();
  services.Add<ApplicationController>();
  LoadingController::Create(engine);
}

void RegisterShellScenes(Engine& engine) {
  engine.RegisterScene("SplashScene", [](Scene& scene) {
    Object *root = nullptr, *overlay = nullptr;
    UiRoots(scene, root, overlay);
    scene.Create("Launch", root).Add<AssetDownloaderManager>();
    scene.Create("DownloadOffer", root).Add<DownloadMessageScreen>();
  });
  engine.RegisterScene("MenuScene", [](Scene& scene) {
    Object *root = nullptr, *overlay = nullptr;
    UiRoots(scene, root, overlay);
    // Child 0 of the root is the scene's own background, which Home leaves alone; the footer bar keeps
    // itself above the screens.
    scene.Create("MenuBackground", root).Add<UiPanel>().SetLayout("shell/MenuBackground");
    Object& footer = scene.Create("FooterMenu", root);
    footer.Add<FooterMenuController>();
    // The bar starts out hidden. Sign-in, for one, has MenuSceneController turn it on, and only
    // once a readable profile needs no further completion.
    footer.SetActive(false);
    auto& controller = scene.Create("MenuSceneController").Add<MenuSceneController>();
    controller.footerMenu = footer.GetHandle();
  });
}

void RegisterShellScreens(Engine& engine) {
  auto add = [&engine](GameScreen screen, TemplateBuilder builder) {
    RegisterScreenTemplate(engine, screen, std::move(builder));
  };
  add(GameScreen::MessageScreen, [](Object& o) { o.Add<MessageScreenController>(); });
  add(GameScreen::InfoScreen, [](Object& o) { o.Add<InfoScreenController>(); });
  add(GameScreen::UpdateScreen, [](Object& o) { o.Add<AppUpdateScreenController>(); });
  add(GameScreen::IntroScreen, [](Object& o) { o.Add<IntroScreenController>(); });
  add(GameScreen::GameAssetDownloadScreen, [](Object& o) { o.Add<GameAssetDownloaderController>(); });
  add(GameScreen::MainMenuScreen, [](Object& o) { o.Add<MainMenuScreenController>(); });
  // One controller class serves both sub-menus; the flag is true for the squat one.
  add(GameScreen::SubMenuScreen, [](Object& o) { o.Add<SubMenuScreenController>(false); });
  add(GameScreen::SubMenuSquatScreen, [](Object& o) { o.Add<SubMenuScreenController>(true); });
  add(GameScreen::SignInScreen, [](Object& o) { o.Add<SignInScreenController>(); });
}

}  // namespace corvane
