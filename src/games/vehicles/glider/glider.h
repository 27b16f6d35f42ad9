#pragma once

#include "core/ids.h"
#include "core/scene_controller_base.h"
#include "core/services.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/effects/particles.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components.h"
#include "minigame/board.h"
#include "minigame/fill_gauge.h"
#include "minigame/own_run.h"
#include "minigame/registry.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace corvane {

// ---- The flight
// ---------------------------------------------------------------------------------------------

enum class GliderState { Idle = 0, TakingOff = 1, Flying = 2, Crashed = 3, Landing = 4 };
enum class ObstacleType { Default = 0, BigBird = 1, Balloon = 2, CorvaneObstacles = 3 };
enum class CollectibleType { Default = 0, CircleTube = 1 };

struct GliderGameSettings {
  bool EnableSound = true;
  bool EnableMusic = true;
  float HorizontalSensitivity = 0.5f;
  float VerticalSensitivity = 0.5f;
  int DailyWorkoutGoalInSeconds = 15;
};

/// What a flight has gathered, and the glider's own settings, kept in the preferences.
class GliderGameState : public Component, public SharedInstance<GliderGameState> {
 public:
  static constexpr std::string_view kClassName = "GliderGameState";

  GliderGameSettings Settings;
  float WorkTimeSeconds = 0;
  float Distance = 0;  // miles
  std::int64_t CorvaneScore = 0;
  int AppOpenCount = 0;
  bool AppRated = false;
  bool FirstTimeInstructionsDisplayed = false;
  std::int64_t HighScore = 0;
  std::string AccessToken;

  void LoadGameState();
  void SetFirstTimeInstructionsDisplayed();
  void SetHighScore(std::int64_t score);
  void SetNumberOfTimesGamePlayed(int count);
  void SetAppRatedStatus();
  /// Takes points away, never below 0.
  void Deduct(int points) { CorvaneScore = std::max<std::int64_t>(0, CorvaneScore - points); }

  bool WantsSteps() const override { return false; }

 protected:
  void Awake() override;
};

/// The board as the glider reads it: the normalised tilt as a roll and a pitch input, and the double tap
/// that asks for the pause menu.
class GliderInputController : public Component, public SharedInstance<GliderInputController> {
 public:
  static constexpr std::string_view kClassName = "GliderInputController";
  static constexpr float kHSensitivity = 0.5f;
  static constexpr float kVSensitivity = 0.5f;

  GliderInputController();
  Vec2 ControlInput() const { return _controlInput; }
  /// Raised when a double tap asks for the pause menu.
  std::function<void()> DoubleTappedDelegate;
  bool _isShowRestartMenu = false;
  int TapCount() const { return doubleTap_.TapCount(); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void ShowRestartMenu();
  Vec2 _controlInput{0};
  DoubleTap doubleTap_;
};

/// Drives the pilot's animator: idle, the take-off run, and the lean of flight; tells when the take-off
/// has turned into flight (the fade towards the state tagged "Fly").
class PlayerAnimationController : public Component {
 public:
  static constexpr float kLeanDegrees = 60;
  Animator* animator = nullptr;
  void Init();
  void TakeOff(std::function<void()> completionHandler);
  void Move(float horizontal, float vertical);

 protected:
  void Update() override;

 private:
  bool watching_ = false;
  std::function<void()> completion_;
};

/// Drives the wing's animator: idle, take-off and the hit flash.
class GliderAnimationController : public Component {
 public:
  Animator* animator = nullptr;
  void Init();
  void TakeOff(std::function<void()> completionHandler);
  void TakeHit();
  bool WantsSteps() const override { return false; }
};

class GliderHUDScreenController;

/// The pilot under the glider: the take-off run, the flight inside its corridor, crashes and the
/// recoveries after them.
class GliderPlayerController : public Component {
 public:
  static constexpr float kNormalizedHorizontalRotationSpeed = 0.5f;
  static constexpr float kNormalizedVerticalRotationSpeed = 1.0f;
  static constexpr float kMaxSideRotation = 40;
  static constexpr float kSensitivityMultiplier = 5;
  static constexpr float kMaxGliderVelocity = 125;
  static constexpr float kGliderBoostVelocity = 50;
  static constexpr float kBoostDuration = 4;
  static constexpr float kInitialGliderVelocity = 5;
  static constexpr float kGliderAcceleration = 10;
  static constexpr float kScoreForSpeedMultiplier = 0.1f;
  static constexpr float kMinimumSpeedFactorForScore = 0.4f;
  static constexpr float kGameProgressStageChangeInterval = 15;
  static constexpr float kSafePositionInterval = 2;
  static constexpr float kMilesPerUnit = 0.000621371f;
  static constexpr double kAutoStartSeconds = 3;
  static constexpr double kHitRecoverySeconds = 0.8;
  static constexpr float kTakeOffRunSpeed = 2;
  static constexpr float kTakeOffFall = 9;

  bool _isPaused = false;
  GliderState _currentState = GliderState::Idle;
  float _gliderVelocity = kInitialGliderVelocity;
  Vec2 _normalizedRotation{0};
  float _scoreObtainedForSpeed = 0;
  float _gliderMinHeight = 10, _gliderMaxHeight = 100;
  float _gliderMinSide = 250, _gliderMaxSide = 650;
  Handle<Object> StartingTransform;
  bool _isInBoostMode = false;
  double _boostEndTime = 0;
  Vec3 _lastSafePosition{0};
  Vec3 _lastSafePositionCandidate{0};
  float _lastSafeTimeElapsed = 0;
  bool _isTerrainCollission = false;
  Object* _gliderWithCharacterTransform = nullptr;
  PlayerAnimationController* _playerAnimationController = nullptr;
  GliderAnimationController* _gliderAnimationController = nullptr;
  GliderHUDScreenController* hudScrenController = nullptr;
  CharacterMover* _playerCharacterController = nullptr;
  ParticleEmitter* _boostUpEffect = nullptr;
  ParticleEmitter* _collectibleEffect = nullptr;
  ParticleEmitter* _crashEffect = nullptr;  // dust and feathers of a crash, beside the two of the rules
  AudioSource* _windSource = nullptr;       // the wind of the flight, on the glider
  float _timeElapsedSinceLastGameProgressStageChange = 0;
  float _kTwistFactor = 8;
  float _baseAngle = 0;
  float twist = 0;
  bool _twistLeft = false, _twistRight = false;
  bool _isTwistVisible = false;
  bool _isPlaying = false;
  std::function<void()> CollidedWithTerrainDelegate;
  std::function<void()> GameProgressStageChangeDelegate;

  GliderState CurrentState() const { return _currentState; }
  float Speed() const { return _gliderVelocity; }

  void Init();
  void TakeOff(std::function<void()> takeOffStartedCallback);
  void Pause();
  void Resume();
  void Stop();
  void TakeObstacleHit(ObstacleType type, bool canContinue, std::function<void()> animationCompleted);
  void HandleTerrainCollision(bool respawn, std::function<void()> animationCompleted);
  void TakeBoost();
  void PlayBoostUpEffect();
  void PlayCollectibleEffect();
  void ContnueFlying(double delay);
  float GetAngle() const;
  static float Remap(float v, float s1, float s2, float t1, float t2) {
    return v / (s2 - s1) * (t2 - t1) + t1;
  }

 protected:
  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void TakeOffCompleted(std::function<void()> callback);
  void FlightStep(float dt);
  void TwistCheck();
  void Recover();
  void PlayWind(bool on);
  Task ObstacleEffect(ObstacleType type, bool canContinue, std::function<void()> done);
  Task TerrainEffect(bool respawn, std::function<void()> done);
  Task HitSettle();
  Task ContinueAfter(double delay);
  Vec3 GliderForward() const;
  Vec3 ImpulseDirection() const;

  GliderInputController* _inputController = nullptr;
  Rigidbody* _rigidBody = nullptr;
  BoxCollider* _collider = nullptr;
  GliderGameState* _gameState = nullptr;
  Vec2 _controlInput{0};
  std::function<void()> animationCompleted_;
};

// ---- Items ------------------------------------------------------------------------------------------------

enum class ItemLayoutStyle { Linear = 0, SineWaveHorizontal = 1, SineWaveVertical = 2 };

/// Lays a group of objects out from a start point along a direction: in a line, or on a sine wave
/// across or up and down.
class ItemLayoutController : public Component {
 public:
  std::vector<Object*> _gameObjects;
  float _spacing = 20;
  float _amplitude = 10;
  float _angularSpacing = 45;  // degrees
  float _angularOffset = 0;    // radians
  ItemLayoutStyle _layoutStyle = ItemLayoutStyle::Linear;
  Vec3 _startPosition{0};
  Vec3 _direction{0, 0, 1};
  bool _updateEveryFrame = false;
  float _horizontalOffsetAmount = 25;

  void Layout(ItemLayoutStyle style, Vec3 startPosition, Vec3 direction, float spacing);

 protected:
  void Update() override;

 private:
  void Place(float spacing);
};

/// A template by the type id its items are asked for with.
struct GliderPrefabItem {
  std::string ItemId;
  std::string path, name;  // the template that makes it
};

/// Idle copies of the item templates, by type id; copies are made when none is idle.
class GliderGameObjectPoolManager : public Component, public SharedInstance<GliderGameObjectPoolManager> {
 public:
  static constexpr std::string_view kClassName = "GliderGameObjectPoolManager";
  std::vector<GliderPrefabItem> _prefabItems;

  void Init(std::vector<GliderPrefabItem> items);
  std::vector<Object*> GetItems(const std::string& typeId, int count);
  Object* GetItem(const std::string& typeId);
  void AddItemToPool(Object& object, const std::string& typeId);
  void Clear();
  int IdleCount(const std::string& typeId) const;
  int CreatedCount(const std::string& typeId) const;
  bool WantsSteps() const override { return false; }

 protected:
  void Awake() override;

 private:
  std::map<std::string, std::vector<Handle<Object>>> _poolList;
  std::map<std::string, std::vector<Handle<Object>>> _itemsInstantiated;
};

/// Any placed item: shown while active, and given back once the glider has passed it.
class GliderPlayerItem : public Component {
 public:
  Handle<Object> _playerTransform;
  bool _isItemActive = false;
  std::function<void()> ItemOccludedForPlayerDelegate;
  void ActivateItem();
  void DeactivateItem();

 protected:
  void Update() override;
};

/// A strength pick-up or a circle to fly through.
class GliderCollectibleItemController : public Component {
 public:
  CollectibleType Type = CollectibleType::Default;
  std::function<void(CollectibleType)> ItemCollectedDelegate;
  Animator* animator = nullptr;
  void Init();
  void StartCollidedAnimation();

 protected:
  void OnTriggerEnter(Collider& other) override;
};

/// A speed boost.
class GliderPowerUpItemController : public Component {
 public:
  std::function<void()> ItemCollectedDelegate;
  Animator* animator = nullptr;
  void Init();
  void StartCollidedAnimation();

 protected:
  void OnTriggerEnter(Collider& other) override;
};

/// Something that hurts: a plain obstacle, a big bird, a balloon or a badge.
class GliderObstacleItemController : public Component {
 public:
  ObstacleType Type = ObstacleType::Default;
  std::function<void(ObstacleType)> ItemCollidedDelegate;
  void Init() {}

 protected:
  void OnTriggerEnter(Collider& other) override;
};

/// Turns its object each frame to face the way the camera faces.
class CameraFacingBillboard : public Component {
 public:
  Handle<Object> _cameraTransform;

 protected:
  void LateUpdate() override;
};

/// Fills the air ahead of the glider with items, pass by pass.
class GliderItemPlacementController : public Component {
 public:
  static constexpr const char* kItemTypeCollectible = "COLLECTIBLE";
  static constexpr const char* kItemTypeCollectibleCircle = "COLLECTIBLE_CIRCLE";
  static constexpr const char* kItemTypeCollectibleBalloon = "COLLECTIBLE_BALLOON";
  static constexpr const char* KItemTypeObstacleCorvaneCircleBadge = "OBSTACLE_CORVANE_CIRCLE";
  static constexpr const char* KItemTypeObstacleCorvaneSquareBadge = "OBSTACLE_CORVANE_SQUARE";
  static constexpr const char* KItemTypeObstacleCorvaneTriangleBadge = "OBSTACLE_CORVANE_TRIANGLE";
  static constexpr const char* kItemTypeObstacle = "OBSTACLE";
  static constexpr const char* kItemTypeObstacleBird = "OBSTACLE_BIRD";
  static constexpr const char* kItemTypePowerUp = "POWERUP";

  static constexpr float kItemPlacementDistance = 650;
  static constexpr float kFirstPlacementDistance = 800;
  static constexpr float kCirclePlacementStartTime = 1;
  static constexpr float kBalloonPlacementStartTime = 5;
  static constexpr float KCorvaneBadgeObstacleStartTime = 1;
  static constexpr float kObstacleBirdPlacementInterval = 15;
  static constexpr float kPowerUpPlacementInterval = 5;
  static constexpr float kDefaultPlacementHeight = 80;
  static constexpr float kMinPlacementHeight = 30;
  static constexpr float kMaxPlacementHeight = 100;
  static constexpr float kMaxPlacementSideOffset = 30;
  static constexpr float kDefaultPlacementSide = 0;
  static constexpr float kMinPlacementSideOffset = 0;
  static constexpr int kSpawnEntries = 12;
  static constexpr float kSpawnSpacing = 100;
  static constexpr int kColorRedraws = 20;

  // The colour sets: entry i of each list belongs to the same colour.
  std::vector<Color> TubeTextures, BalloonTextures, StrengthSprites;
  Handle<Object> _playerTransform;
  Handle<Object> _mainCameraTransform;
  ItemLayoutController* _layoutController = nullptr;
  float _playerPositionOnLastPlacement = 0;
  Vec3 _lastPlacementStartPoint{0};
  float _obstacleBirdTimeElapsed = 0, _powerUpTimeElapsed = 0;
  Color _selectedCollectibleSprite, _selectedCollectibleCircleTexture, _selectedCollectibleBalloonTexture;
  GliderGameObjectPoolManager* _pool = nullptr;
  bool _placementEnabled = false;
  float _totalPlacementTimeElapsed = 0, _corvaneBadgePlacementTimeElapsed = 0;
  int _badgeCounter = 0;
  int _lastColorIndex = 0;
  int _strenghtProbablity = 25;
  int _strenghtFactor = 0;
  bool _isItemPlacementInProgress = true;
  std::function<void(CollectibleType)> CollectibleObtainedDelegate;
  std::function<void(ObstacleType)> ObstacleCollidedDelegate;
  std::function<void()> PowerUpObtainedDelegate;

  void StartPlacement();
  void PausePlacement() { _placementEnabled = false; }
  void ResumePlacement() { _placementEnabled = true; }
  void StopPlacement();
  void ChangeItemColors();
  void PrepareItems(const std::vector<Object*>& items, const std::string& itemType);
  int Passes() const { return passes_; }

 protected:
  void Update() override;

 private:
  void StartPass(bool first);
  Task Pass(bool first);
  /// One group: an item of the type, prepared and laid out; false when the type gave none.
  bool PlaceGroup(const std::string& itemType, Vec3 position, ItemLayoutStyle style, float spacing,
                  const std::function<void(Object&)>& dress = {});
  Vec3 TakeSpawn(std::vector<Vec3>& spawns);
  float HeightVariant(float height);
  Vec3 Forward() const;
  TaskId pass_;
  int passes_ = 0;
};

// ---- The run and its HUD
// ------------------------------------------------------------------------------------

/// The glider's HUD: miles flown and points over the framework's clock, the twist gauge behind a dimming
/// layer, and the information box.
class GliderHUDScreenController : public GameHUDController, public SharedInstance<GliderHUDScreenController> {
 public:
  static constexpr std::string_view kClassName = "GliderHUDScreenController";
  static constexpr double kDistanceUpdatedDelay = 0.15;

  Text* DistanceValueText = nullptr;
  Text* CorvaneScoreValueText = nullptr;  // the older HUD's score text
  Image* DarkBg = nullptr;
  FillTwistGauge* IndicatorController = nullptr;
  GliderGameState* gliderGameState = nullptr;
  bool _updateTimers = false;
  double _lastDistanceUpdateTime = -1;
  std::function<void()> RestartSelectedDelegate, EndGameSelectedDelegate;

  GameScreen GetScreenType() const { return GameScreen::GliderHUDScreen; }
  void StartUpdatingTimers() { _updateTimers = true; }
  void StopUpdatingTimers() { _updateTimers = false; }
  void UpdateDistance();
  void UpdateCorvaneScore(bool animate);
  void Reset();
  void EnableIndicator();
  void DisableIndicator();
  void UpdateTwistHudAngle(float angle);
  void ShowInformation(const std::string& text);
  void HideInformation();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};

/// The run: the clock, the take-off, the placement, points for pick-ups and losses for hits, and the
/// pause menu, which posts the run so far.
class GliderGameController : public Component {
 public:
  static constexpr int kIncrementScoreAfterCollectibleObtained = 5;
  static constexpr int kIncrementScoreAfterCircleTubeCollectibleObtained = 50;
  static constexpr int kDecrementScoreAfterObstacleHit = 10;
  static constexpr int kDecrementScoreAfterBigBirdObstacleHit = 25;
  static constexpr int kDecrementScoreAfterBalloonObstacleHit = 30;
  static constexpr int kDecrementScoreAfterTerrainObstacleHit = 50;
  static constexpr float kPlacementResumeDistance = 100;
  static constexpr float kMusicVolumeInFlight = 0.25f;

  GliderGameState* _gameState = nullptr;
  Vec3 _crashPosition{0};
  bool _isShowRestartMenu = false;
  GliderPlayerController* _playerController = nullptr;
  GliderHUDScreenController* hudScrenController = nullptr;
  GliderItemPlacementController* _itemPlacementController = nullptr;
  GliderInputController* _inputController = nullptr;
  bool IsGamePlaying = false;
  std::function<void()> CollectibleObtainedDelegate, ObstacleCollidedDelegate, PowerUpObtainedDelegate,
      MainMenuDelegate;
  bool isShowed = false;

  void StartGame();
  void PauseGame();
  void ResumeGame();
  void EndGame();
  bool MenuOpen() const { return menu_.Get() != nullptr; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  Task StartRun();
  Task SuspendPlacement();
  void GroundCrash();
  void Collected(CollectibleType type);
  void Collided(ObstacleType type);
  void PowerUp();
  void DoubleTapped();
  void TimeUp();
  void Restart();
  Handle<Component> menu_;
};

/// The scene's root: it wires the four callbacks of the run that a menu would use.
class GliderGameSceneController : public SceneControllerBase {
 public:
  GliderGameController* _gameController = nullptr;
  GliderHUDScreenController* _hudScreenController = nullptr;
  void OnSceneReady() override;
};

// ---- Scenery
// ------------------------------------------------------------------------------------------------

/// A forest that shows a random share of its trees, each at a random size.
class RandomTreesEnableController : public Component {
 public:
  std::vector<Object*> Trees;
  float PercetageOfTrees = 60;
  float MinScale = 1.5f, MaxScale = 2;

 protected:
  void Start() override;

 private:
  std::vector<Object*> working_;
  int toShow_ = 0;
  int lastChosen_ = -1;
};

/// A tree that picks one of its looks each time it is shown: the colour of its far, flat version and of
/// the trunk and leaves of its near one.
class TreeAppearanceController : public Component {
 public:
  Object* BillBoard = nullptr;
  Object* LOD0 = nullptr;
  std::vector<Color> BillBoardTextures, TreeTextures;
  int Chosen() const { return index_; }

 protected:
  void OnEnable() override;

 private:
  void Choose();
  SpriteRenderer* billBoardMat_ = nullptr;
  MeshRenderer* FrontMat = nullptr;
  MeshRenderer* LeavesMat = nullptr;
  bool found_ = false;
  int index_ = -1;
};

/// Drops its tree straight down onto whatever lies below it.
class TreePlacer : public Component {
 public:
  bool PlaceTree();
  bool WantsSteps() const override { return false; }
};

/// Starts a bird's wing beat at a random moment, so that a flock does not flap in step.
class RandomizeAnimationOffset : public Component {
 public:
  Animator* _animation = nullptr;
  std::string _animationName = "CrowFlap";

 protected:
  void Start() override;
};

/// A loop heard where its object is: it fades with the distance from the camera, pans to its side and
/// rises and falls in pitch as the glider rushes past. It takes its clip from the game's sounds, and
/// starts at a moment of its own so that two of them never beat together.
class PlacedLoop : public Component {
 public:
  std::string clip;
  float volume = 0.8f;
  float minDistance = 10, maxDistance = 260;

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  bool TryPlay();
  AudioSource* source_ = nullptr;
  bool playing_ = false;
};

/// Flies straight along its own forward axis.
class BirdController : public Component {
 public:
  float Speed = 10;

 protected:
  void Update() override;
};

/// Keeps the ground laid under the glider: tiles of hills, forest and crows ahead of it, and none far
/// behind.
class GliderTerrainStreamer : public Component {
 public:
  static constexpr float kTileLength = 400;
  static constexpr float kAhead = 1800;
  static constexpr float kBehind = 500;
  static constexpr float kNearTrees = 900;
  Handle<Object> follow;
  int Tiles() const { return static_cast<int>(tiles_.size()); }

 protected:
  void Start() override;
  void Update() override;

 private:
  void Lay(int index);
  struct Tile {
    int index;
    Handle<Object> object;
    bool far;
  };
  std::vector<Tile> tiles_;
  int next_ = 0;
};

/// The camera behind and above the glider, swinging late with its turns and pulling back with speed.
class GliderCamera : public Component {
 public:
  Handle<Object> target;
  GliderPlayerController* pilot = nullptr;

 protected:
  void LateUpdate() override;

 private:
  Vec3 smoothed_{0};
  bool placed_ = false;
};

/// Flies the glider by the board: keeps to the open air over the ridges, lines up with circles, boosts and
/// strength, slides round whatever hurts, and twists out of every crash.
class GliderPlayer : public ScriptedPlayer {
 public:
  static constexpr int kLatencyFrames = 15;
  BoardMove Play(Engine& engine) override;

 private:
  LateReaction<BoardMove> late_{kLatencyFrames};
  int twistFrames_ = 0;
};

/// Game 4: its scene and scripted player.
[[gnu::cold]] void RegisterGliderGame(Engine& engine, GameRegistry& registry);
void BuildGliderScene(Scene& scene);

namespace glider {
inline constexpr const char* kItemsBundle = "skyvault/skyvaultitems";
inline constexpr const char* kWorldBundle = "skyvault/skyvaultworld";
inline constexpr const char* kSoundsBundle = "skyvault/skyvaultsounds";
inline constexpr const char* kScene = "SkyvaultScene";
/// The side corridor of this world: wide enough for every item's place.
inline constexpr float kMinSide = -160, kMaxSide = 195;
inline constexpr float kPilotMass = 400;
/// The nine item templates of the air, by the type id the placement asks for.
std::vector<GliderPrefabItem> ItemPrefabs();
}  // namespace glider

}  // namespace corvane
