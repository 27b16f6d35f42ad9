#pragma once

#include "core/scene_controller_base.h"
#include "games/arcade/snake/snake_body.h"
#include "games/arcade/snake/snake_food.h"
#include "games/arcade/snake/snake_gauge.h"
#include "minigame/registry.h"
#include "minigame/run_controller.h"

#include <vector>

namespace corvane {

/// An obstacle layout: solid blocks, and the spawn-point sets that its kind selects.
struct SnakeLayout {
  int blockType = 0;
  std::vector<Vec4> blocks;  // centre x, y and size x, y
};

/// The ten obstacle layouts, five of each kind. They keep the lanes in which new snakes enter clear.
const std::vector<SnakeLayout>& SnakeLayouts();
/// The food or bomb points of a layout kind: clear of every block of that kind and of the entry lanes.
std::vector<Vec3> SnakeSpawnPoints(int blockType, bool food);

/// The playfield's background colour by level.
class SnakeBackgroundController : public Component {
 public:
  SpriteRenderer* BackGroundBg = nullptr;
  void SetDifficultyLevel(int difficulty);
  bool WantsSteps() const override { return false; }
};

/// The game: makes each snake, eats and grows, dies and recovers through the twist prompt, changes the
/// obstacle layout and the food level, and cycles the colour schemes. It never ends the run itself.
class SnakeGameController : public MiniGameControllerBase {
 public:
  static constexpr int kFoodScore = 50;
  static constexpr int kLayoutAfterFood = 7;
  static constexpr double kFirstLayoutSeconds = 60;
  static constexpr int kColourSchemes = 5;
  static constexpr Vec3 kRightEntry{6.45f, -0.67f, 0};
  static constexpr Vec3 kLeftEntry{-6.45f, 1.28f, 0};

  corvane::SnakeFoodController* SnakeFoodController = nullptr;
  corvane::SnakeBackgroundController* SnakeBackgroundController = nullptr;
  corvane::SnakeController* SnakeController = nullptr;
  MiniGameController* miniGameController = nullptr;
  Object* objectPoolTrans = nullptr;

  void StartGame() override;
  void PauseGame() override;
  void ResumeGame() override {}

  int LevelCount() const { return levelCount_; }
  int HitCount() const { return snakeHitCount_; }
  bool IsRecovering() const { return isGameOverCall_; }

 private:
  void GenerateSnake();
  void InitGame();
  void OnEat();
  void OnDead();
  void RiseGameOver();
  void Recover();
  void BlockCreation();
  Task BlockLevelCall();

  Handle<Object> snakeObj_;
  Handle<Object> blockTempObj_;
  std::vector<int> blockOrder_;
  bool isGameStarted_ = false;
  bool isFirstTimeCall_ = false;
  bool isFirstTime_ = false;
  bool isFirstTimeEnd_ = true;
  int snakeEatCount_ = 0;
  int snakeHitCount_ = 1;
  bool isGameOverCall_ = false;
  bool pause_ = false;
  int blockCount_ = 0;
  int levelCount_ = 0;
  int currentLayout_ = -1;
};

/// Names the environment's game controller.
class SnakeAssetController : public Component {
 public:
  corvane::SnakeGameController* SnakeGameController = nullptr;
  bool WantsSteps() const override { return false; }
};

/// The scene's root: starts the run through the framework, loads the environment and starts play.
class SnakeGameSceneController : public SceneControllerBase {
 public:
  static constexpr const char* ASSET_FOLDER_PATH = "snakegame/snakeenvironment";
  static constexpr const char* environmentNames = "SnakeEnvironment";
  static constexpr double kLeadInSeconds = 0.5;
  static constexpr double kLoadTimeoutSeconds = 4;

  MiniGameController* miniGameController = nullptr;
  Object* loadingBg = nullptr;

  void OnSceneReady() override;
  SnakeGameController* Game() const { return game_.Get(); }

 private:
  void EnvironmentReady(Object* environment);
  void EnvironmentFailed();
  Task StartGameAfterLeadIn();
  Handle<SnakeGameController> game_;
  bool ready_ = false;  // an environment was taken, or the player was told there is none
};

/// Game 32: its scene, environment and scripted player.
[[gnu::cold]] void RegisterSnakeGame(Engine& engine, GameRegistry& registry);
/// Builds the snake scene (the HUD, the run controller, the gauge and the scene root).
void BuildSnakeScene(Scene& scene);

}  // namespace corvane
