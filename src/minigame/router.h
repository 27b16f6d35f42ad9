#pragma once

#include "engine/scene/engine.h"
#include "minigame/registry.h"
#include "minigame/services.h"

#include <memory>

namespace corvane {

/// The argument of the game start scene.
enum class GamePlayMode { Normal = 0, Restart = 1 };

namespace scenes {
inline constexpr const char* kGameStart = "GameStartScene";
inline constexpr const char* kGameOver = "GameOverScene";
inline constexpr const char* kMenu = "MenuScene";
}  // namespace scenes

/// The bundle that carries the framework's layouts, and the restart menu's template in it.
inline constexpr const char* kFrameworkBundle = "ui/krvrestartmenu";
inline constexpr const char* kRestartMenuTemplate = "KRVRestartMenu";

/// Moves a run between scenes: the start scene, the game's scene (preloaded and held while the start
/// scene counts down), the game-over scene with the run's record, and the restart route.
class MainGameController : public Component {
 public:
  static MainGameController* Find(const Engine& engine);
  static MainGameController& GetSharedInstance(const Engine& engine);

  void ShowGameStartScene();
  void ShowGameReStartScene(GamePlayMode status);
  /// Straight into the game's scene, with no start scene and no preload.
  void StartGame();
  /// Starts loading the game's scene with its activation held until EnableGame.
  void StartGameAdditive();
  void EnableGame();
  void ShowGameOverScene(const GameOverInfo& info);

 protected:
  void Awake() override;

 private:
  const GameEntry* CurrentGame() const;
  /// Fetches the framework's layouts (from the cache after the first time) before a run needs them.
  void FetchLayouts();
  RunServices* services_ = nullptr;
  std::shared_ptr<SceneLoad> load_;
};

}  // namespace corvane
