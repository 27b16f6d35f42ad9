/*
 * Looks up the current run's game in the registry and loads the scene for each stage of the run.
 * Most routes go through RunServices with an argument for the new scene. The preload instead asks
 * the engine directly and keeps the load in load_, so StartGameAdditive has to come before
 * EnableGame. When the game has no registry entry, the routes that need one log an error and load
 * nothing.
 */
#include "minigame/router.h"

#include "core/asset_loader.h"
#include "engine/base/log.h"
#include "minigame/exercise.h"

#include <stdexcept>

namespace corvane {

MainGameController* MainGameController::Find(const Engine& engine) {
  return engine.FindComponent<MainGameController>(true);
}

MainGameController& MainGameController::GetSharedInstance(const Engine& engine) {
  if (MainGameController* router = Find(engine)) return *router;
  throw std::runtime_error(
      "MainGameController not initialized. Please check if it is available within the scene.");
}

// The services are looked up once, so they must be registered with the engine before this
// component awakes.
void MainGameController::Awake() { services_ = GetEngine().GetService<RunServices>(); }

const GameEntry* MainGameController::CurrentGame() const {
  const GameRegistry* registry = GetEngine().GetService<GameRegistry>();
  // Without run services the id falls back to 0, which is looked up like any other.
  const int game = services_ ? GameId(services_->Run()) : 0;
  const GameEntry* entry = registry ? registry->Find(game) : nullptr;
  if (!entry) LogError("game {} has no scene", game);
  return entry;
}

void MainGameController::FetchLayouts() {
  // The callback is empty because only the loading matters: it brings the template in ahead of its
  // first use.
  if (AssetLoader* loader = AssetLoader::Find())
    loader->LoadAsset(kFrameworkBundle, kRestartMenuTemplate, AssetKind::Template, [](const AssetRef&) {});
}

void MainGameController::ShowGameStartScene() {
  FetchLayouts();
  const GameEntry* game = CurrentGame();
  if (!game) return;
  // The level games and the online match open their own scene.
  const int id = game->id;
  if (id == game_ids::kBaseLine || id == game_ids::kVovedUvazo || id == game_ids::kAirhockeyMultiplayer) {
    services_->LoadScene(game->scene, {});
    return;
  }
  services_->LoadScene(scenes::kGameStart, GamePlayMode::Normal);
}

void MainGameController::ShowGameReStartScene(GamePlayMode /*status*/) {
  const GameEntry* game = CurrentGame();
  if (!game) return;
  if (game->id == game_ids::kBaseLine || game->id == game_ids::kVovedUvazo ||
      game->id == game_ids::kAirhockeyMultiplayer) {
    // These games have no start scene to return to, so a restart loads their own scene again with
    // an empty argument.
    services_->LoadScene(game->scene, {});
    return;
  }
  // A restart is a new run: the start screen again, waiting for Play.
  services_->LoadScene(scenes::kGameStart, GamePlayMode::Normal);
}

void MainGameController::StartGame() {
  if (const GameEntry* game = CurrentGame()) services_->LoadScene(game->scene, {});
}

void MainGameController::StartGameAdditive() {
  const GameEntry* game = CurrentGame();
  if (!game) return;
  load_ = GetEngine().LoadScene(game->scene);
  // Activation is held right after the load begins, so the game's scene cannot take over before
  // EnableGame.
  load_->SetAllowActivation(false);
}

void MainGameController::EnableGame() {
  // With no preload begun there is nothing to release, and the call does nothing.
  if (load_) load_->AllowActivation();
}

void MainGameController::ShowGameOverScene(const GameOverInfo& info) {
  if (services_) services_->LoadScene(scenes::kGameOver, info);
}

}  // namespace corvane
