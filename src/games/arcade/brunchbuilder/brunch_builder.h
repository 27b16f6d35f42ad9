#pragma once

#include "core/scene_controller_base.h"
#include "core/twist_indicator.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components.h"
#include "minigame/fill_gauge.h"
#include "minigame/own_run.h"
#include "minigame/registry.h"

#include <functional>
#include <string>
#include <vector>

namespace corvane {

class ParticleEmitter;

namespace brunch_tags {
inline constexpr const char* kCake = "BrunchCake";
inline constexpr const char* kCollectable = "BrunchCollectable";
inline constexpr const char* kPlate = "BrunchPlate";
}  // namespace brunch_tags

/// The kitchen is seen through a fixed landscape window: 4.5 units above and below its centre, and at
/// most as wide as a phone held sideways, so that a wider screen does not spread the pan's path.
struct BrunchView {
  static constexpr float kHalfHeight = 4.5f;
  static constexpr float kMaxHalfWidth = kHalfHeight * 844.0f / 390.0f;
  float left, right, bottom, top;
  /// The window's edges in world units, whatever way the display is turned while the scene builds.
  static BrunchView Of(const Engine& engine);
};

enum class PanCake { NormalCake = 0, BonusChocolateChipCake = 1, BurnedCake = 2 };
enum class BrunchBuilderCollectables { JamBottle = 0, ChocChips = 1 };

/// What a pancake wears on its front: one of the happy faces, the worried face of a thrown one, the
/// chocolate-chip and burned looks, and the two dressings a topping leaves.
enum class CakeTexture { Smile, Grin, Wink, Delight, Sad, ChocoChips, Burned, Jam, Chocolate };

/// The pan that slides along the top and holds each new pancake for a moment. Its path comes from the
/// pan's tuning sliders, whose ranges follow the screen.
class BrunchBuilderPanController : public Component {
 public:
  Object* PanParent = nullptr;
  Image* PanSliders = nullptr;
  Slider* PanLeftBoundaryOffset = nullptr;
  Slider* PanRightBoundaryOffset = nullptr;
  Slider* PanSpeed = nullptr;
  Slider* PanPostionFromTop = nullptr;
  Text* PanLeftBoundaryOffsetText = nullptr;
  Text* PanRightBoundaryOffsetText = nullptr;
  Text* PanPostionFromTopText = nullptr;
  Text* PanSpeedText = nullptr;

  void Init();
  void Disable();
  /// Where a new pancake starts: just above the pan.
  Vec3 GetPanPosition() const;
  bool IsMoving() const { return _isMoving; }
  Vec3 Direction() const { return _direction; }

  void Start() override;
  void FixedUpdate() override;

 private:
  Vec3 _direction{-1, 0, 0};
  float _screenLeftBoundary = 0, _screenRightBoundary = 0, _screenTopBoundary = 0;
  bool _isMoving = false;
  bool ranged_ = false;
};

/// The plate, steered across the bottom of the screen by the board's sideways tilt and lifted within a
/// band one unit high by the forward tilt. The stack rides on `plateParent`.
class BrunchBuilderPlateController : public Component {
 public:
  Object* plateParent = nullptr;
  Image* PlateSliders = nullptr;
  Slider* PlateLeftBoundaryOffset = nullptr;
  Slider* PlateRightBoundaryOffset = nullptr;
  Slider* PlatePostionFromBottom = nullptr;
  Text* PlateLeftBoundaryOffsetText = nullptr;
  Text* PlateRightBoundaryOffsetText = nullptr;
  Text* PlatePostionFromBottomText = nullptr;

  float _speed = 0.46257f;
  float _gyroMax = 0.006f;
  float _gyroMaxY = 0.01f;
  float _velocity = 1.2f;

  void Init();
  void Disable();
  void AddCake(Object& cake);
  void UpdatePlateScale(float ScaleFactor);
  bool IsMoving() const { return _isMoving; }
  float CurrentX() const { return _currentXPos; }
  /// The world x the plate's tilt is steering toward before it is held inside the screen.
  float TargetXFor(float accelerationX) const { return accelerationX * _speed / _gyroMax; }

  void Start() override;
  void FixedUpdate() override;

 private:
  void SetRanges();
  float _screenLeftBoundary = 0, _screenRightBoundary = 0, _screenTopBoundary = 0, _screenBottomBoundary = 0;
  float _currentXPos = 0, _currentYPos = 0;
  Vec3 _position{0};
  bool _isMoving = false;
  bool ranged_ = false;
  int _score = 0;
};

/// One pancake: it rides on the pan for 0.75 s, falls straight down, and at its first contact either
/// lands (and becomes a body under gravity on the stack) or, when burned, ends the stack.
class BrunchBuilderCakeController : public Component {
 public:
  static constexpr double kThrowSeconds = 0.75;

  Object* CakeParent = nullptr;
  /// Draws the pancake's front for a texture.
  std::function<void(Object& cake, CakeTexture)> Paint;
  ParticleEmitter* JamBottleSyrupEffect = nullptr;
  ParticleEmitter* ChocoChipsParticleEffect = nullptr;
  Rigidbody2D* CakeRigidbody = nullptr;

  std::function<void(Object&, PanCake)> SetCakeParentCallback;
  std::function<void(Object&, PanCake)> GameOverCallback;
  std::function<void(Object&)> RemoveObstacleCallBackAfterBoundary;
  std::function<void(const std::string&)> PlaySound;

  float _speed = 2.5f;

  void Init(CakeTexture cakeExpressionTexture, PanCake panCake, float speedFactor);
  void ThrowCake();
  void SetSyrupTexture(CakeTexture animationTexture, BrunchBuilderCollectables collectableType);

  PanCake Kind() const { return _panCake; }
  bool IsMoving() const { return _isMoving; }
  bool IsCollided() const { return _isCollided; }
  bool IsThrown() const { return thrown_; }
  CakeTexture Texture() const { return texture_; }

  void Awake() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void FirstContact(Object& other);
  void SetTexture(CakeTexture texture);
  float _screenBottomBoundary = 0;
  bool _isCollided = false;
  bool _isMoving = false;
  bool thrown_ = false;
  bool reported_ = false;
  PanCake _panCake = PanCake::NormalCake;
  CakeTexture texture_ = CakeTexture::Smile;
};

/// A topping falling from the top edge: it dresses the first pancake it meets and pays for it; whatever
/// else it meets first, it is gone.
class BrunchBuilderCollectableController : public Component {
 public:
  Object* Collectable = nullptr;
  CakeTexture AnimationTexture = CakeTexture::Jam;
  std::function<void(Object&, CakeTexture, BrunchBuilderCollectables)> CollectableCallback;
  std::function<void(const std::string&)> PlaySound;
  float _speed = 2.5f;
  bool _isMoving = false;
  BrunchBuilderCollectables _collectableType = BrunchBuilderCollectables::JamBottle;

  void Init(float speedFactor, BrunchBuilderCollectables collectableType);

  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  float _screenBottomBoundary = 0;
  bool _isCollided = false;
};

/// Throws the pancakes and toppings in a cycle of eight, keeps the stack, the dropped count and the
/// difficulty, and carries each finished stack away.
class BrunchBuilderSpawnController : public Component {
 public:
  static constexpr float kMinSpawnSeconds = 2, kMaxSpawnSeconds = 3;
  static constexpr float kStackOffSeconds = 0.45f;
  static constexpr double kStackDestroySeconds = 0.5;

  std::function<Object&(Scene&)> CakeTemplate;
  std::vector<std::function<Object&(Scene&)>> CollectableList;
  Object* Pan = nullptr;
  BrunchBuilderPanController* PanController = nullptr;
  std::vector<CakeTexture> CakeExpressions;

  std::function<void(Object&, PanCake)> SetCakeParentCallback;
  std::function<void()> GameOverCallback;
  std::function<void(Object&, CakeTexture, BrunchBuilderCollectables)> CollectableCallback;
  std::function<void(int)> StackCompletedCallback;
  std::function<void(int)> LifeDownCallback;
  std::function<void(const std::string&)> PlaySound;

  int _maxFallenCakeCount = 3;
  int _stackNumbersMaxCount = 7;
  int _stackEachItemsLimit = 7;
  float _maxSpeedFactor = 2.5f;
  float _speedIncrementValue = 0.05f;
  float _speedFactor = 0;
  float ScaleFactor = 0;

  void Init();
  void Disable();
  void Spawn();
  void SpawnCake(PanCake kind);
  void SpawnCollectable(BrunchBuilderCollectables kind);
  void UpdateCakeScale();
  void DestroyStackedCakes();

  void CallBackSetParent(Object& cake, PanCake cakeType);
  void CallBackForGameOver(Object& fallenCake, PanCake cakeType);
  void RemoveObstacleCallBackAfterBoundary(Object& obstacleCake);
  void CallBackForCollectable(Object& collidedCake, CakeTexture animationTexture,
                              BrunchBuilderCollectables collectableType);

  int SpawnCount() const { return _spawnCount; }
  int FallenCount() const { return _fallenCakeCount; }
  int StackCompletedCount() const { return _stackCompletedCount; }
  int StackSize() const { return static_cast<int>(_cakeAddedToStack.size()); }
  bool IsSpawning() const { return _isSpawningEnabled; }
  /// What is in play, for the scripted player and the tests.
  std::vector<BrunchBuilderCakeController*> Cakes() const;
  std::vector<BrunchBuilderCollectableController*> Toppings() const;
  std::vector<BrunchBuilderCakeController*> Stack() const;
  /// Where the last pancake that counted as dropped or caught burned was.
  Vec3 LastFallen() const { return lastFallen_; }
  /// Every throw since the scene started, in order: for tests.
  const std::vector<int>& Throws() const { return throws_; }

  void Awake() override;
  bool WantsSteps() const override { return false; }

 private:
  Task Throwing();
  static void Forget(std::vector<Handle<Object>>& list, const Object& object);
  std::vector<Handle<Object>> thrown_, toppings_, _cakeAddedToStack, leaving_;
  int _spawnCount = 0;
  int _spawnNormalCakeCount = 0;
  int _collectabletypeCount = 0;
  int _fallenCakeCount = 0;
  int _stackCompletedCount = 0;
  bool _isSpawningEnabled = false;
  bool _isGameOver = false;
  float nextDelay_ = 2;
  Vec3 lastFallen_{0};
  float _screenLeftBoundary = 0, _screenRightBoundary = 0, _screenTopBoundary = 0;
  std::vector<int> throws_;
};

/// The HUD: score and clock of the older HUD; beside it the completed stacks, three lost-life marks and
/// the two tuning panels, which stay out of sight unless a developer opens them.
class BrunchBuilderHudController : public GameHUDController {
 public:
  Text* StackCountText = nullptr;
  std::vector<Image*> CakeFallenIndicators;
  Text* WorkOutText = nullptr;
  Button* SettingsButton = nullptr;
  Image* SettingsPanel = nullptr;
  Button* CloseSettings = nullptr;
  WidgetSet* Extras = nullptr;

  void UpdateScoreCount(int count) { UpdateScore(count); }
  void UpdateStackCount(int count);
  void UpdateHealthIndicator(int remainHealth);
  void ResetHealthIndicators();
  int MarksShown() const;
  void InitStackText() { StackCountText->SetText("0"); }

 protected:
  void Awake() override;
};

/// The game's twist prompt: two fills that pay 10 a side, with an arrow that lights as its side is done.
class BrunchBuilderTwistIndicatorController : public TwistIndicatorController {
 public:
  Image* LeftActiveArrow = nullptr;
  Image* RightActiveArrow = nullptr;
  BrunchBuilderTwistIndicatorController() {
    _maxProgress = 0.4f;
    _maxTwist = 8;
  }
  void LeftIndicatorProgress(float value) override;
  void RightIndicatorProgress(float value) override;
  void ShowIndicator(std::function<void(int)> completeHandler) override;
};

/// Loads the three kitchens that follow one another with each completed stack.
class BrunchBuilderBGLoader : public Component {
 public:
  static constexpr const char* kBundle = "corvanecommon/bg";
  static constexpr const char* BrickBreakerBGBGNames[] = {"BrunchBuilder_01", "BrunchBuilder_02",
                                                          "BrunchBuilder_03"};
  class BrunchBuilderGameController* BrunchBuilderGameController = nullptr;
  std::string assetName;
  void Start() override;
  bool WantsSteps() const override { return false; }

 private:
  void Load(int key);
  void Arrived(int key, Object* background);
};

/// The run: 25 a pancake, 40 a chocolate-chip one, 30 a topping; seven make a stack, which is carried
/// off and changes the kitchen; three drops or a burned catch ask for a twist and a fresh start.
class BrunchBuilderGameController : public Component {
 public:
  static constexpr int kCakeCollectionValue = 25;
  static constexpr int kBonusValue = 40;
  static constexpr int kCollectableCollectionValue = 30;
  static constexpr float _oneMinuteScaleValue = 0.2f;
  static constexpr float _twoMinuteScaleValue = 0.4f;

  BrunchBuilderSpawnController* SpawnController = nullptr;
  BrunchBuilderPlateController* PlateController = nullptr;
  BrunchBuilderPanController* PanController = nullptr;
  BrunchBuilderHudController* HudController = nullptr;
  BrunchBuilderTwistIndicatorController* TwistIndicatorController = nullptr;
  OwnRunController* Run = nullptr;
  std::vector<Handle<Object>> bgList;
  /// Where the kitchens hang: the loader puts them under it.
  Object* bgRoot = nullptr;
  /// The camera that shakes at a burned catch.
  Object* camera = nullptr;

  void Init();
  void StartGame() { Init(); }
  void Disable();
  void Enable();
  float GetAngle() const;
  void SetBg(int type);
  void ShowGameOverScreen();
  void GameOver() { Disable(); }
  void UpdateTimerUI();

  int Score() const { return _score; }
  int Background() const { return _bgCount; }
  bool IsTwisteActive() const { return _isTwisteActive; }
  bool IsGamePlaying() const { return _isGamePlaying; }
  float ScaleFactor() const { return SpawnController ? SpawnController->ScaleFactor : 0; }
  int Minutes() const { return _minuteCount; }
  int Dressed() const { return dressed_; }
  int Twists() const { return twists_; }

  void Update() override;

 private:
  void SpawnController_SetCakeParentCallback(Object& cake, PanCake cakeType);
  void SpawnController_GameOverCallback();
  void SpawnController_CollectableCallback(Object& collidedCake, CakeTexture animationTexture,
                                           BrunchBuilderCollectables collectableType);
  void SpawnController_StackCompletedCallback(int count);
  void SpawnController_LifeDownCallback(int lifeCount);
  void TwistDone(int score);
  void RestartMenuOpened();
  void AddScore(int points);
  void PlaySound(const std::string& name) const;

  int _score = 0;
  int _bgCount = 0;
  float twist = 0;
  bool _isTwisteActive = false;
  bool _isGamePlaying = false;
  bool _isGameStart = false;
  float _secondsCount = 0;
  int _minuteCount = 0;
  int dressed_ = 0;
  int twists_ = 0;
};

class BrunchBuilderGameSceneController : public SceneControllerBase {
 public:
  corvane::BrunchBuilderGameController* BrunchBuilderGameController = nullptr;
  void OnSceneReady() override;
};

/// Game 35: its scene, kitchens and scripted player.
[[gnu::cold]] void RegisterBrunchBuilderGame(Engine& engine, GameRegistry& registry);
void BuildBrunchBuilderScene(Scene& scene);
/// Draws a pancake's front for a texture under its "Face" child; the scene's pancakes use it.
void PaintCake(Object& cake, CakeTexture texture);

}  // namespace corvane
