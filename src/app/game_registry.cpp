#include "app/game_registry.h"

#include "core/game_state.h"
#include "core/persistence_manager.h"
#include "engine/scene/engine.h"
#include "games/arcade/brickbreaker/brickbreaker.h"
#include "games/arcade/racquetball/racquetball.h"
#include "games/arcade/snake/snake_game.h"
#include "minigame/app_services.h"
#include "minigame/game_mix.h"
#include "minigame/game_over.h"
#include "minigame/router.h"
#include "minigame/start_scene.h"

#include <memory>

namespace corvane {

void RegisterGames(Engine& engine, GameRegistry& registry) {
  RegisterBrickBreakerGame(engine, registry);
  RegisterRacquetballGame(engine, registry);
  RegisterSnakeGame(engine, registry);
}

void InstallMiniGames(Engine& engine) {
  if (engine.GetService<GameRegistry>()) return;
  // The app state first: the framework reads and writes the run in it.
  if (!GameState::Find()) {
    Object& state = engine.PersistentScene().Create("AppState");
    if (!PersistenceManager::Find()) state.Add<PersistenceManager>();
    state.Add<GameState>();
  }
  InstallMiniGameServices(engine);
  auto registry = std::make_shared<GameRegistry>();
  RegisterGames(engine, *registry);
  registry->RegisterScenes(engine);
  engine.SetService<GameRegistry>(registry);
  if (!engine.HasScene(scenes::kGameStart)) engine.RegisterScene(scenes::kGameStart, BuildGameStartScene);
  if (!engine.HasScene(scenes::kGameOver)) engine.RegisterScene(scenes::kGameOver, BuildGameOverScene);
  Object& runner = engine.PersistentScene().Create("MiniGames");
  runner.Add<MainGameController>();
  runner.Add<GameMixController>();
}

}  // namespace corvane
