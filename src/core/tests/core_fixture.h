/*
 * Gives the core tests a running engine that they drive frame by frame. The constructor's order
 * matters: fake ports first, then screen templates and scenes, then the service components, then
 * one frame. Tests change the world through the fakes, open screens through `Nav`, run `Frames`
 * and read the outcome from `Stack` and `Top`.
 */
#pragma once

#include "core/asset_loader.h"
#include "core/game_state.h"
#include "core/message_screen.h"
#include "core/navigation.h"
#include "core/persistence_manager.h"
#include "engine/scene/engine.h"
#include "engine/testing/fakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace corvane::testing {

/// A screen that records its shows, for navigation tests.
class ProbeScreen : public ScreenControllerBase {
 public:
  explicit ProbeScreen(GameScreen id) : id_(id) {}
  GameScreen GetScreenType() const override { return id_; }
  void Show(const std::any& arguments) override {
    ScreenControllerBase::Show(arguments);
    ++shows;
    // The pointer form gives null on any other type, so an argument that is not a `std::string`
    // leaves the earlier text in place.
    if (const auto* given = std::any_cast<std::string>(&arguments)) text = *given;
  }
  int shows = 0;
  std::string text;  ///< the last text it was opened with

 private:
  GameScreen id_;
};

/// An engine with the app core's long-lived services on in-memory ports and a scene with both UI roots.
struct CoreFixture : ::testing::Test {
  Engine engine;
  // Shared with the engine, so a test can change or inspect a fake while the services use it.
  std::shared_ptr<MemoryFiles> files = std::make_shared<MemoryFiles>();
  std::shared_ptr<MemorySecrets> secrets = std::make_shared<MemorySecrets>();
  std::shared_ptr<FakeWallClock> clock = std::make_shared<FakeWallClock>();
  std::shared_ptr<FakePhone> phone = std::make_shared<FakePhone>();

  CoreFixture() {
    engine.SetService<FilePort>(files);
    engine.SetService<SecretPort>(secrets);
    engine.SetService<WallClockPort>(clock);
    engine.SetService<PhonePort>(phone);
    RegisterScreen(GameScreen::MessageScreen, [](Object& o) { o.Add<MessageScreenController>(); });
    for (GameScreen id : {GameScreen::MainMenuScreen, GameScreen::SignInScreen, GameScreen::IntroScreen,
                          GameScreen::SettingsScreen, GameScreen::SubMenuScreen, GameScreen::InfoScreen})
      RegisterScreen(id, [id](Object& o) { o.Add<ProbeScreen>(id); });
    engine.RegisterScene("MenuScene", [](Scene& s) {
      s.Create("UIRoot");
      s.Create("UIRootOverlay");
    });
    engine.RegisterScene("GameStartScene", [](Scene& s) {
      s.Create("UIRoot");
      s.Create("UIRootOverlay");
    });
    Scene& scene = engine.LoadSceneNow("MenuScene");
    scene.Create("UIRoot");
    scene.Create("UIRootOverlay");
    // The persistent scene keeps the services alive when a test loads another scene.
    Object& services = engine.PersistentScene().Create("Services");
    services.Add<PersistenceManager>();
    services.Add<GameState>();
    services.Add<AssetLoader>();
    services.Add<ScreenNavigationController>();
    LoadingController::Create(engine);
    engine.Frame();
  }

  // Files the builder under the bundle and template name of the screen's table row. A missing row
  // ends only this helper, not the constructor that called it.
  void RegisterScreen(GameScreen id, TemplateBuilder builder) {
    auto row = FindScreenRow(id);
    ASSERT_TRUE(row);
    engine.RegisterTemplate(std::string(row->bundle), std::string(row->screenTemplate), std::move(builder));
  }

  ScreenNavigationController& Nav() { return ScreenNavigationController::GetSharedInstance(); }
  void Frames(int n = 3) { engine.RunFrames(n); }

  /// Ids on the stack, bottom first, and whether each has a live screen.
  std::vector<std::pair<GameScreen, bool>> Stack() {
    std::vector<std::pair<GameScreen, bool>> out;
    for (const ScreenInfo& e : Nav().Stack()) {
      // A covered screen keeps its entry while its object is gone, so both an empty handle and an
      // object marked destroyed count as not live.
      Object* o = e.ScreenObject.Get();
      out.emplace_back(e.Screen, o && !o->IsDestroyed());
    }
    return out;
  }
  // Null when the stack has no live top, and also when the top is a screen of another class.
  template <class T = ProbeScreen>
  T* Top() {
    ScreenControllerBase* s = Nav().TopScreen();
    return s ? dynamic_cast<T*>(s) : nullptr;
  }
};

}  // namespace corvane::testing
