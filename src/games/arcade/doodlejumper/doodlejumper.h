#pragma once

#include "core/scene_controller_base.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components.h"
#include "minigame/climb_column.h"
#include "minigame/coin_gauge.h"
#include "minigame/node_pool.h"
#include "minigame/own_run.h"
#include "minigame/registry.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace corvane {

namespace doodle_tags {
inline constexpr const char* kPlayer = "Player";
inline constexpr const char* kNode = "basenode";
inline constexpr const char* kCollectable = "collectable";
inline constexpr const char* kGeneration = "GenerationCollider";
}  // namespace doodle_tags

/// The portrait column that the game is laid out in: half its height and its width over its height.
/// The wrap edges stand at plus and minus `HalfWidth()`.
struct DoodleView {
  static constexpr float kOrthographicSize = 8;
  static constexpr float kAspect = 0.5625f;
  static constexpr float HalfWidth() { return kOrthographicSize * kAspect; }
  /// The camera's half height on a screen of this width over height: the column's height, or more on a
  /// narrower screen so that the column's full width stays in view.
  static float HalfHeightFor(float aspect) {
    return aspect > 0 ? std::max(kOrthographicSize, HalfWidth() / aspect) : kOrthographicSize;
  }
};

/// Sizes the camera for the screen: the column's full width always in view, whatever the screen's shape.
/// A wider screen sees more of the shaft's walls at the sides, a narrower one more of the shaft above and
/// below; the catch line stays just under the view's bottom edge.
class DoodleViewFit : public Component {
 public:
  Object* catchLine = nullptr;
  static constexpr float kCatchBelow = 1.5f;
  /// The half height that the camera on this object shows now.
  static float HalfHeight(Object& cameraObject);

 protected:
  // At once, so that the first frame is drawn fitted, and again as the window turns.
  void Awake() override { LateUpdate(); }
  void LateUpdate() override;
};

enum class Nodetype { Normal = 0, Moveable = 1, Breakable = 2, Collectable = 3 };

/// One platform or diamond. A moving platform travels between the screen's sides at its height; a
/// breakable one falls apart into its pieces.
class DoodleNodes : public PlatformNode {
 public:
  Nodetype nodetype = Nodetype::Normal;

  void Init();
  void SetNode(Vec3 pos);
  void NodeBreaked();

 protected:
  void Update() override;
};

/// One chunk of platform positions, the marker for the next chunk's base and the trigger that asks for it.
class DoodleNodeData : public ColumnChunk {};

/// Platforms and diamonds are drawn from pools, five copies of each template made up front.
using DoodleObjectPool = NodePool<DoodleNodes, Nodetype>;
using DoodleTemplate = DoodleObjectPool::Template;

/// Lays out chunks of platforms up the column, chooses each platform's kind, and places diamonds.
class DoodleObstacleController : public Component {
 public:
  static constexpr float kTheroshold = 0.72f;
  static constexpr int _breakNodefrequency = 8;
  static constexpr int _moveNodefrequency = 5;
  static constexpr double kBreakSeconds = 0.75;

  std::vector<DoodleTemplate> BaseNodes, Collectables;
  Object* FirstNode = nullptr;
  std::vector<std::function<DoodleNodeData&(Scene&)>> DataList;

  void Init();
  void GenerateNextSetOfNodes();
  void GenerateNodes(DoodleNodeData& data);
  void GenerateDimond(float playerypos);
  void NodeBreaked(DoodleNodes& node);
  void ResetNode(DoodleNodes& node);

  const std::vector<DoodleNodeData*>& Chunks() const { return dataList; }
  DoodleNodeData* CurrentChunk() const { return _currentNodeData; }
  DoodleObjectPool& PlatformPool() { return _baseNodePool; }
  DoodleObjectPool& DiamondPool() { return _collectablePool; }
  float CurrentDiamondY() const { return _currentDimondYpos; }
  /// Every platform placed so far, in order: for tests and the scripted player.
  int PlacedCount() const { return placed_; }

  bool WantsSteps() const override { return false; }

 private:
  void GenerateNodeDatas();
  DoodleObjectPool _baseNodePool, _collectablePool;
  float _maxXValue = 0;
  Vec3 endPoint_{0};
  float _currentDimondYpos = 0;
  std::vector<DoodleNodeData*> dataList;
  DoodleNodeData* _currentNodeData = nullptr;
  int _inbetweenBreakNodegenCount = 0, _inbetweenMoveNodegenCount = 0;
  int placed_ = 0;
};

/// The jumper: bounces from every platform it meets, steered by the sideways tilt and wrapped at the
/// screen's sides; the forward tilt adds to each jump.
class DoodlePlayerController : public Component {
 public:
  static constexpr float kScalefactor = 2.22f;
  static constexpr float kBreakableLoss = 0.75f;

  float Yforce = 10;
  float Xforce = 10;
  bool _isActive = false;
  float _yAcceForce = 0;
  float _maxValue = DoodleView::HalfWidth();
  float _xAccelarometerScale = 2;
  Rigidbody2D* body = nullptr;

  void Init(std::function<void()> generateAction, std::function<void(DoodleNodes&)> nodepassed,
            std::function<void(DoodleNodes&)> collectableTaken);
  void StartGame();
  void SetPosition(Vec3 pos);
  void GamePaused();
  void PlayEyeBlikAnim();
  int Wraps() const { return wraps_; }
  /// Whether the eyes are shut in a blink just now.
  bool Blinking() const { return blink_ > 0; }

 protected:
  void FixedUpdate() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  std::function<void()> _generateAction;
  std::function<void(DoodleNodes&)> _nodePassed, _collectableTaken;
  float blink_ = 0;
  int wraps_ = 0;
};

/// Follows the jumper up, never down.
class DoodleCameraController : public Component {
 public:
  Object* _targetObject = nullptr;
  bool _isInitialised = false;
  float _camspeed = 10;
  void Init(Object* targetObject) {
    _targetObject = targetObject;
    _isInitialised = true;
  }

 protected:
  void LateUpdate() override;
};

/// The catch line under the view: the jumper falling through it starts the twist stage; platforms and
/// diamonds passing it go back to their pools.
class DoodleBaseColliderController : public Component {
 public:
  void Init(std::function<void(DoodleNodes&)> callback, std::function<void()> gameOverCallback) {
    _resetCallback = std::move(callback);
    _gameOverCallback = std::move(gameOverCallback);
  }
  bool WantsSteps() const override { return false; }

 protected:
  void OnTriggerEnter(Collider& other) override;

 private:
  std::function<void(DoodleNodes&)> _resetCallback;
  std::function<void()> _gameOverCallback;
};

/// The HUD: score and clock of the older HUD, and the hidden tuning panel for steering and jump.
class DoodleHUDScreen : public GameHUDController {
 public:
  void UpdateDimontCount(int count) { UpdateScore(count); }
  Button* SettingsButton = nullptr;
  Image* SettingsPanel = nullptr;
  Button* CloseSettings = nullptr;
  Slider* SpeedSlider = nullptr;
  Slider* JumpSlider = nullptr;

 protected:
  void Awake() override;
};

/// The run: 10 for each platform first landed on, 20 a diamond, 1 a twist coin; a fall starts the
/// twist stage, after which the jumper is launched again from the middle of the screen.
class DoodleGameController : public CoinRunController {
 public:
  static constexpr int kNodeValue = 10;
  static constexpr int kCollectableValue = 20;
  static constexpr int kCoinValue = 1;
  static constexpr double kDiamondFirst = 5, kDiamondEvery = 7;

  DoodlePlayerController* PlayerController = nullptr;
  DoodleObstacleController* ObstacleController = nullptr;
  DoodleBaseColliderController* BaseColliderController = nullptr;
  DoodleHUDScreen* HudController = nullptr;
  CoinTwistGauge* TwistIndicator = nullptr;
  OwnRunController* Run = nullptr;
  Object* camera = nullptr;

  void Init();
  void GameOver();
  void GenerateDimond();
  void PlayerSpeedChanged(float v) { PlayerController->Xforce = v; }
  void PlayerjumpHeightChanged(float v) { PlayerController->Yforce = v; }

  int Score() const { return _score; }
  bool IsTwisteActive() const { return _isTwisteActive; }
  bool IsPaused() const { return _isPaused; }
  bool IsGamePlaying() const override { return _isGamePlaying; }
  int Falls() const { return falls_; }
  int DiamondsTaken() const { return diamonds_; }
  int Crossed(Nodetype type) const { return crossed_[static_cast<int>(type)]; }

 private:
  void AddScore(int points) override;
  void ClockEnded() override;
  void StartTwist();
  void EndTwist();
  void RestartMenuOpened();

  int _score = 0;
  bool _isPaused = false;
  bool _isTwisteActive = false;
  bool _isGamePlaying = false;
  int falls_ = 0;
  int diamonds_ = 0;
  int crossed_[3] = {0, 0, 0};
};

class DoodleGameSceneController : public SceneControllerBase {
 public:
  DoodleGameController* GameController = nullptr;
  void OnSceneReady() override;
};

/// Plays by steering under the nearest platform above, late by a quarter second, and twisting to and
/// fro through each twist stage.
class DoodlePlayer : public ScriptedPlayer {
 public:
  static constexpr int kLatencyFrames = 15;
  static constexpr float kForwardTilt = 0.15f;
  static constexpr int kTiredEveryFrames = 60 * 25, kTiredFrames = 60 * 4;
  BoardMove Play(Engine& engine) override;

 private:
  std::vector<float> pending_;
  int twistFrames_ = 0;
  float lastVy_ = 0;
  int frames_ = 0;
  Handle<DoodleNodes> target_;
};

/// Game 10: its scene and scripted player.
[[gnu::cold]] void RegisterDoodleJumperGame(Engine& engine, GameRegistry& registry);
void BuildDoodleJumperScene(Scene& scene);

}  // namespace corvane
