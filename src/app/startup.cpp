#include "app/app_runtime.h"
#include "app/game_registry.h"

#include "engine/scene/engine.h"
#include "platform/render/showcase_scene.h"

namespace corvane {

void StartApp(AppRuntime& app) {
  Engine& engine = app.GetEngine();
  RegisterShowcaseScene(engine);
  InstallMiniGames(engine);
  const std::string& first = app.Options().scene.empty() ? std::string(kShowcaseScene) : app.Options().scene;
  engine.LoadSceneNow(first);
}

}  // namespace corvane
