#pragma once

#include "core/app_settings.h"
#include "core/asset_loader.h"
#include "core/game_state.h"
#include "core/message_screen.h"
#include "core/navigation.h"
#include "core/persistence_manager.h"
#include "engine/scene/engine.h"
#include "engine/testing/fakes.h"
#include "shell/application_controller.h"
#include "shell/entrance_screens.h"
#include "shell/launch.h"
#include "shell/menus.h"
#include "shell/shell_registry.h"
#include "shell/sign_in_screen.h"
#include "webservice/web_service_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace corvane::testing {

inline constexpr const char* kApi = "http://service.test/krv_api";

/// The phone as it stays between starts of the app: its data folder, secrets and clock.
struct Phone {
  std::shared_ptr<MemoryFiles> files = std::make_shared<MemoryFiles>();
  std::shared_ptr<MemorySecrets> secrets = std::make_shared<MemorySecrets>();
  std::shared_ptr<FakeWallClock> clock = std::make_shared<FakeWallClock>();
  std::shared_ptr<FakePhone> phone = std::make_shared<FakePhone>();
  std::shared_ptr<FakeHttp> http = std::make_shared<FakeHttp>();
  std::shared_ptr<FakeVideo> video = std::make_shared<FakeVideo>();
};

/// One start of the app on the phone, with the shell's scenes and screens and a web service answered
/// from a table: versions, probe and the account operations.
struct App {
  Phone& phone;
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();

  explicit App(Phone& p, bool start = true) : phone(p) {
    phone.phone->version = "2.5";
    engine->SetService<FilePort>(phone.files);
    engine->SetService<SecretPort>(phone.secrets);
    engine->SetService<WallClockPort>(phone.clock);
    engine->SetService<PhonePort>(phone.phone);
    engine->SetService<HttpPort>(phone.http);
    engine->SetService<VideoPort>(phone.video);
    AppSettings::Get().probeAddress = "http://service.test/probe";
    RegisterShellScenes(*engine);
    RegisterShellScreens(*engine);
    CreateCoreServices(*engine);
    WebServiceSettings settings;
    settings.baseUrls = {kApi, kApi, kApi, kApi};
    settings.appKey = "k3y8char";
    Object& web = engine->PersistentScene().Create("WebService");
    web.Add<WebServiceManager>(*phone.http, *phone.clock, settings);
    if (start) engine->LoadSceneNow("SplashScene");
  }
  ~App() { engine.reset(); }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      phone.http->Deliver();
      engine->Frame();
    }
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  /// Runs frames until the condition holds; false after `seconds`.
  template <class F>
  bool RunUntil(F condition, double seconds = 30) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (condition()) return true;
      Frames();
    }
    return condition();
  }

  ScreenNavigationController& Nav() { return ScreenNavigationController::GetSharedInstance(); }
  GameState& State() { return GameState::GetSharedInstance(); }
  PersistenceManager& Store() { return PersistenceManager::GetSharedInstance(); }
  template <class T>
  T* Top() {
    return dynamic_cast<T*>(Nav().TopScreen());
  }
  GameScreen TopId() {
    ScreenControllerBase* s = Nav().TopScreen();
    return s ? s->GetScreenType() : GameScreen::SplashScreen;
  }
  std::string SceneName() { return engine->ActiveScene().Name(); }
  template <class T>
  T* Find() {
    return engine->FindComponent<T>(true);
  }
  void Tap(ScreenControllerBase& screen, std::string_view button) {
    Button* b = screen.Widgets().Find<Button>(button);
    ASSERT_TRUE(b) << button;
    b->Click();
  }
};

/// The service's answers for a healthy start and a user who can sign in.
inline void AnswerService(Phone& p, int uiVersion = 3, int gameVersion = 2, const char* appVersion = "2.5") {
  p.http->Answer("HEAD", "http://service.test/probe", 200);
  p.http->Answer(
      "GET", std::string(kApi) + "/get_assetbundle_version/*", 200,
      fmt::format(R"({{"ui_assetbundle_version":{},"game_assetbundle_version":{},"app_version":"{}"}})",
                  uiVersion, gameVersion, appVersion));
  p.http->Answer("POST", std::string(kApi) + "/login", 200, R"({"access_token":"tok-1"})");
  p.http->Answer("POST", std::string(kApi) + "/get_game_level", 200, "3");
  p.http->Answer(
      "POST", std::string(kApi) + "/user_with_token", 200,
      R"({"email":"ana@example.com","firstname":"Ana","lastname":"Lima","user_uniqueid":"77","id":"5","description":"0","purchased_from":"0","is_firstlogin":"0"})");
  p.http->Answer("POST", std::string(kApi) + "/newlb_userstats", 200, R"({"current_consecutive_days":"2"})");
  p.http->Answer("POST", std::string(kApi) + "/update_clickcount", 200, "true");
}

}  // namespace corvane::testing
