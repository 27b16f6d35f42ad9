#pragma once

#include "core/scene_controller_base.h"
#include "engine/physics/rigidbody.h"
#include "minigame/registry.h"
#include "minigame/run_controller.h"

#include <functional>
#include <vector>

namespace corvane {

class Camera;
class SpriteRenderer;
class UiPanel;
class WorldText;
class Image;
class Text;

/// One falling shape: it follows the board's tilt while it falls, turns into a free body at its first
/// contact, and reports once that it came to rest or that it fell past the bottom of the screen.
class StackGameShapeObjectController : public Copyable<StackGameShapeObjectController> {
 public:
  static constexpr float kSideStep = 0.8f;  // units per physics step for 1 g of tilt
  static constexpr float kEdgeMargin = 3.3f;
  static constexpr float kRestSpeed = 0.05f;
  static constexpr double kRestTestDelay = 0.5;

  int ShapeScore = 10;
  bool IsColorChangeable = false;
  bool IsRotationAllowed = false;

  std::function<void(StackGameShapeObjectController&)> GameOverCallBack;
  std::function<void(StackGameShapeObjectController&, int)> ShapeCollectedCallback;
  std::function<void()> placedSound;

  void Init(float fallingSpeed);
  void ChangeMaterial(Color color);
  void RandomRotationY();
  void RandomRotationX();
  void setShapeSpeed(float speed) { _fallingSpeed = speed; }
  void SetCheckStablityBool() { _checkStability = true; }
  /// The world box around the shape's blocks.
  Bounds ShapeBounds() const;

  bool IsMoving() const { return _isMoving; }
  bool IsCollided() const { return _isCollided; }
  float BaseAcceleration() const { return baseAcceltration; }

  void Awake() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  Rigidbody2D* body_ = nullptr;
  float _fallingSpeed = 5;
  bool _isMoving = false, _isActive = false, _isCollided = false, _checkStability = false;
  bool _isFallen = false, _isGameOver = false, _isSpawnCallbackCalled = false;
  float _screenLeftBoundary = 0, _screenRightBoundary = 0, _screenBottomBoundary = 0;
  float baseAcceltration = 0;
  float baseXposition = 0;
};

/// The camera: climbs with the tower and glides back to the whole view at a collapse.
class CameraMovementController : public Component {
 public:
  void Init();
  void MoveCameraUp(float movingFactor);
  void EnableFullView();
  Vec3 Target() const { return _cameraMoveToPosition; }
  void Update() override;

 private:
  Vec3 _cameraMoveToPosition{0};
  bool _isMovingUp = false, _isFullViewEnabled = false;
};

/// The base holder: the plinth the tower stands on, which shrinks a fallen tower to fit the screen.
class StackGameHolderController : public Component {
 public:
  Object* CollectableBase = nullptr;
  float _scaleFactor = 1;
  bool _isScaleDownEnabled = false;
  void Init();
  void UpdateScale(float factor);
  void Update() override;

 private:
  float _screenBottomBoundary = 0;
};

/// Score pop-ups over resting shapes; each goes 3 s after it shows.
class ScoreAnimatorController : public Component {
 public:
  static constexpr double kLifeSeconds = 3;
  void SpwanScoreObject(Vec3 at, int score);
  Object* ScoreAnim() const { return scoreAnim_.Get(); }
  bool WantsSteps() const override { return false; }

 private:
  Task RemoveLater(Handle<Object> popUp);
  Handle<Object> scoreAnim_;
};

/// The tower's part of the HUD, which the HUD draws in its band between the score and the clock: the
/// three hearts and the NEXT box, with the shape that drops after the falling one in its colour.
class StackHudExtras : public Component {
 public:
  static constexpr int kHearts = 3;
  std::vector<Image*> Hearts;
  /// The next shape's blocks as "column,row" pairs, row 0 at the top, tinted in the shape's colour.
  Text* NextShape = nullptr;
  Image* NextBox = nullptr;

  /// Adds the hearts and the NEXT box to the run's HUD.
  void AddTo(UiPanel& hud);
  /// Shows a shape template in the NEXT box; none empties it.
  void ShowNext(const Object* shape);
  bool WantsSteps() const override { return false; }
};

/// The three hearts of a tower, shown by the HUD.
class LifeCountController : public Component {
 public:
  std::vector<Image*> LifeImage;
  void DisableImage(int lifeCount);
  void EnableAllimage();
  int Shown() const;
  bool WantsSteps() const override { return false; }
};

/// The sky behind the tower, one look per level step.
class StackBackgroundController : public Component {
 public:
  struct Look {
    Color top, horizon, far, near;
  };
  std::vector<Look> BgImages;
  Camera* bgImage = nullptr;
  std::vector<SpriteRenderer*> farLayer, nearLayer;
  void UpdateBG();
  void Show(int index);
  int Current() const { return current_; }
  bool WantsSteps() const override { return false; }

 private:
  int current_ = 0;
};

/// The twist prompt: a wrecking ball that swings with the twist and pays 10 for both sides.
class StackTwisterController : public TwistGauge {
 public:
  static constexpr float kSideDegrees = 20;
  static constexpr float kBallTurn = 1.3f;
  static constexpr double kOpenSeconds = 6;
  static constexpr double kCloseSeconds = 2;

  Object* WreckingBall = nullptr;
  Object* TextDisplay = nullptr;
  MiniGameController* gameController = nullptr;
  bool IsClosed = false;
  float TempValue = 0;

  void ShowIndicator(std::function<void(int)> completeHandler) override;
  void ShowIndicatorForTime(std::function<void(float)> completeHandler, float timeInterval) override;
  void LeftIndicatorProgress(float degrees) override;
  void RightIndicatorProgress(float degrees) override;
  void HideIndicator() override;
  bool IsShowing() const override { return showing_; }
  bool LeftDone() const { return _isLeftTwistCompleted; }
  bool RightDone() const { return _isRightTwistCompleted; }
  void Update() override;

 private:
  void Turn(float degrees);
  Task CloseTwistForTime(double seconds);
  bool _isLeftTwistCompleted = false, _isRightTwistCompleted = false;
  std::function<void(float)> _completeHandlerForTime;
  TaskId _twistCourtine{};
  int _score = 0;
  bool showing_ = false;
};

/// Chooses and drops the shapes, keeps the tower and the lives, and raises the camera.
class StackGameSpawnController : public Component {
 public:
  std::vector<Object*> ShapesObjectsList;
  std::vector<Object*> HardObjectList;
  std::vector<Color> MaterialList;
  float InitialFallingSpeed = 4.0f;
  float FallingSpeedIncreaseFactor = 0.6f;
  float MaxFallingSpeed = 7.0f;
  float _currentFallingSpeed = 4.0f;
  int _lifeCount = 0;

  StackGameHolderController* Holder = nullptr;
  Object* CollectableBase = nullptr;
  ScoreAnimatorController* ScoreAnimator = nullptr;
  LifeCountController* lifeController = nullptr;
  StackHudExtras* hudExtras = nullptr;
  CameraMovementController* _cameraMovementController = nullptr;
  Object* shapeRoot = nullptr;

  std::function<void(float)> CameraUpMovementOnLimitReachedCallBack;
  std::function<void()> GameOverCallBack;
  std::function<void(const std::string&)> playSound;

  void Init(std::function<void(int)> updateScore);
  void SpawnShape();
  void CameraMovementCheck();
  void SetBoundaries();
  void UpdateSpeed(int currentLevel);
  void ShapeObjectsController_GameOverCallBack(StackGameShapeObjectController& shape);
  void ShapeObjectsController_ShapeCollectedCallback(StackGameShapeObjectController& shape, int score);
  void ActivateRigidbody();
  void DisableAll();
  void RestartGame();

  float ScaleFactor() const { return _scaleFactor; }
  void SetScaleFactor(float f) { _scaleFactor = f; }
  Object* NextTemplate() const { return _shapeObjectFromList; }
  /// Whether the HUD's NEXT box shows a shape.
  bool PreviewShown() const { return hudExtras && hudExtras->NextBox->Visible(); }
  /// The shape now falling under the player's steering, if any.
  StackGameShapeObjectController* Falling() const;
  std::vector<StackGameShapeObjectController*> Resting() const;
  int ShapeCount() const { return static_cast<int>(_shapeObjects.size()); }
  Color CurrentMaterial() const { return _mat; }
  float PlayTop() const { return _playTopBoundary; }
  float ScreenBottom() const { return _screenBottomBoundary; }

  void Awake() override;
  bool WantsSteps() const override { return false; }

 private:
  Task SpawnAfter(double seconds);
  void DrawNext();
  void Forget(StackGameShapeObjectController& shape);

  std::function<void(int)> _updateScore;
  std::vector<Handle<Object>> _shapeObjects;
  std::vector<Handle<Object>> _collectedShapeObjectsList;
  Object* _previousObject = nullptr;
  Object* _shapeObjectFromList = nullptr;
  Color _mat{1, 1, 1};
  float _scaleFactor = 1;
  float _currentHeight = 0;
  float _screenDistance = 0;
  float _screenLeftBoundary = 0, _screenRightBoundary = 0, _screenBottomBoundary = 0, _screenTopBoundary = 0;
  float _playTopBoundary = 0;  // the lower edge of the HUD's band
};

/// The run: levels every 30 s of play, the collapse at the third loss, the twist and the new tower.
class StackGameController : public Component {
 public:
  static constexpr float kTargetPeriod = 30;
  static constexpr double kTwistDelay = 1;
  static constexpr float kTwistSeconds = 6;

  corvane::CameraMovementController* CameraMovementController = nullptr;
  corvane::StackGameHolderController* StackGameHolderController = nullptr;
  corvane::MiniGameController* MiniGameController = nullptr;
  StackBackgroundController* BackgroundController = nullptr;
  StackGameSpawnController* SpawnController = nullptr;
  std::function<void(const std::string&)> playSound;
  /// The tuning panel (hidden unless a developer opens it): the slider's value and its label.
  float SpeedSlider = 4.0f;
  Object* SliderVal = nullptr;

  void Init(StackGameSpawnController* spawnController);
  void StartGame();
  void MoveCameraUp(float movementFactor);
  void GameOver();
  void activateTwist();
  void twistCompleted();
  void resumeGame();
  void GamePlayAgain();
  void restartMenuInvoked();
  void pauseGame();
  /// Gives the next shapes the slider's falling speed and shows it on the panel.
  void SetSpeed(float value);

  int Level() const { return _currentLevel; }
  int Collapses() const { return collapses_; }

  void Awake() override;
  void Update() override;

 private:
  float _actionTime = kTargetPeriod;
  int _currentLevel = 1;
  bool _isGameStart = false;
  bool menuOpen_ = false;
  int collapses_ = 0;
};

/// The scene's root: loads the spawner, hands it to the run and lifts the loading cover.
class StackGameSceneController : public SceneControllerBase {
 public:
  static constexpr const char* ASSET_FOLDER_PATH = "stacktowers/spawncontroller";
  static constexpr const char* environmentNames = "SpawnController";
  static constexpr double kLoadTimeoutSeconds = 15;

  StackGameController* GameController = nullptr;
  Object* LoadingBG = nullptr;

  void OnSceneReady() override;
  bool Ready() const { return ready_; }

 private:
  void SpawnerReady(Object* spawner);
  void LoadFailed();
  Task FinishLoading(Handle<Object> spawner);
  Handle<Object> _spawnController;
  bool ready_ = false;
  bool failed_ = false;
};

/// Game 40: its scene, spawner and scripted player.
[[gnu::cold]] void RegisterStackTowersGame(Engine& engine, GameRegistry& registry);
void BuildStackTowersScene(Scene& scene);

}  // namespace corvane
