#pragma once

#include "core/scene_controller_base.h"
#include "engine/effects/particles.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components.h"
#include "minigame/board.h"
#include "minigame/climb_column.h"
#include "minigame/coin_gauge.h"
#include "minigame/node_pool.h"
#include "minigame/own_run.h"
#include "minigame/registry.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace corvane {

/// The tags that the level's objects carry: the contract between the code and the scene.
namespace se_tags {
inline constexpr const char* kPlayer = "Player";
inline constexpr const char* kEndPoint = "EndPoint";  // the spaceman's second trigger
inline constexpr const char* kNode = "basenode";
inline constexpr const char* kStartpos = "Startpos";  // respawn floor
inline constexpr const char* kUsedPad = "SIEnemy";    // used charging pad; the stage's hazards
inline constexpr const char* kCollectable = "collectable";
inline constexpr const char* kGeneration = "RBBackCollider";
inline constexpr const char* kObstacle = "Obstacle";  // asteroid
inline constexpr const char* kBlackHole = "Bumper";
inline constexpr const char* kLeftLeg = "Hole";
inline constexpr const char* kRightLeg = "Water";
inline constexpr const char* kEndArc = "CSEndArc";
inline constexpr const char* kJetPack = "CSCoin";
inline constexpr const char* kPad = "RBBall";  // charging pad
inline constexpr const char* kMarker = "CSMarker";
inline constexpr const char* kRightTarget = "SIBullet";
inline constexpr const char* kLeftTarget = "CSStack";
}  // namespace se_tags

/// The fixed portrait view: half its height and its width over its height.
struct SpaceEscapeView {
  static constexpr float kOrthographicSize = 9;
  static constexpr float kAspect = 390.0f / 844.0f;
  static constexpr float HalfWidth() { return kOrthographicSize * kAspect; }
  /// How far the HUD's row of lives and the squat counter reach below its band, in screen pixels.
  static constexpr float kChipPixels = 48;
};

enum class NodetypePro {
  Normal = 0,
  Moveable = 1,
  Breakable = 2,
  Collectable = 3,
  Obstacle = 4,
  NormalType2 = 5,
  MoveableType2 = 6,
  BreakableType2 = 7,
  BlackHole = 8,
  Asteroids = 9,
  Squat = 10,
  JetPack = 11,
};

bool IsMoveable(NodetypePro type);
bool IsBreakable(NodetypePro type);
/// A platform of any kind and either environment.
bool IsPlatform(NodetypePro type);

/// One look of a platform's deck: its width and colours.
struct PlatformSprite {
  float width = 2;
  Color deck, rim, light;
};

/// Every pooled object of the level: platforms, diamonds, jet packs, black holes and asteroids. A
/// moving platform travels sideways between the screen's limits or up and down in step with the others;
/// a breakable one falls apart into its pieces.
class S_E_PNodes : public PlatformNode {
 public:
  static constexpr float kVerticalTravel = 1.5f;
  static constexpr float kParkX = 3.1f;

  NodetypePro nodetypePro = NodetypePro::Normal;
  int MoveType = 0;  // 0 sideways, otherwise up and down
  /// The tints of the three pieces of a breakable platform: environment 0, then environment 1.
  std::array<Color, 6> BreakableSprite{};
  int squatCount = 0;
  Vec3 _upperPos{0}, _lowerPos{0};
  float _pingPong = 0;
  bool _isMove = true;
  /// The drawn deck and rim of a plain platform, which a re-skin recolours and resizes.
  std::vector<SpriteRenderer*> deck, rim, lights;
  /// An unused charging pad riding on this platform: it goes when the platform is recycled.
  Handle<Object> chargingPad;

  void Init();
  void SetNode(Vec3 pos);
  void NodeBreaked();
  void ResetPosition();
  void ChangeEnvironment(int type);
  void SetSprite(const PlatformSprite& sprite);

 protected:
  void Update() override;
};

/// One hand-made chunk of the column: platform points, hazard and jet-pack points, the trigger that asks
/// for the next chunk, an optional leg-lift zone and where the next chunk starts.
class S_E_PNodeData : public ColumnChunk {
 public:
  Collider* SpecialCollider = nullptr;
  std::vector<Object*> ObstaclePoints, JectPackPoints;
  bool IsSpecialNode = false;
};

using S_E_PObjectPool = NodePool<S_E_PNodes, NodetypePro>;
using S_E_PTemplate = S_E_PObjectPool::Template;

/// The pads of the squat form: each ride on a plain platform and charge the spaceman by arm swings.
class S_E_PSquatChargingPadController : public Component {
 public:
  ParticleEmitter* Equilizer = nullptr;
  ParticleEmitter* Light = nullptr;
  void Play();
  bool WantsSteps() const override { return false; }
};

/// Places the chunks up the column, chooses each platform's kind by running counters, scatters black
/// holes, jet packs, diamonds and asteroids, and returns every object to the pool it came from.
class S_E_PObstacleController : public Component {
 public:
  static constexpr float kTheroshold = 0.72f;
  static constexpr double kBreakSeconds = 0.75;
  static constexpr int kChargingPadPoint = 10, kSquatPlatformPoint = 20;

  std::vector<S_E_PTemplate> BaseNodes, Collectables, Obstacles, Asteroids, JetPack, SmallAsteroids;
  Object* FirstNode = nullptr;
  std::vector<std::function<S_E_PNodeData&(Scene&)>> DataList;
  /// Large and small platform looks of environment 0, then of environment 1.
  std::array<PlatformSprite, 4> platformSprites{};
  std::function<Object&(Scene&)> ChargingPadObj;
  bool IsSquatScene = false;
  bool IsChangeEnvironment = false;
  int _breakNodefrequency = 8;
  int _moveNodefrequency = 3;
  int blackHoleCount = 2;

  void Init();
  void GenerateNextSetOfNodes();
  void GenerateNodes(S_E_PNodeData& chunk);
  void ResetNode(S_E_PNodes& node);
  void NodeBreaked(S_E_PNodes& node);
  void ResetEnvironments();
  void GenerateDimond(float playerY);
  void GenerateAsteroids(float playerY);
  void GenerateSmallAsteroids(float playerY);
  void GenerateChargingPad(Vec3 at, S_E_PNodes& platform);
  /// Re-skins every platform of the base pool.
  void ResetNodeSprite(const PlatformSprite& large, const PlatformSprite& small, int type);

  S_E_PObjectPool& PlatformPool() { return _baseNodePool; }
  S_E_PObjectPool& DiamondPool() { return _collectablePool; }
  S_E_PObjectPool& BlackHolePool() { return _obstaclePool; }
  S_E_PObjectPool& AsteroidPool() { return _asteroidPool; }
  S_E_PObjectPool& JetPackPool() { return _jetPackPool; }
  const std::vector<S_E_PNodeData*>& Chunks() const { return dataList; }
  S_E_PNodeData* CurrentChunk() const { return _currentNodeData; }
  /// The index into the chunk templates of each chunk placed so far.
  const std::vector<int>& ChunkOrder() const { return chunkOrder_; }
  float CurrentDiamondY() const { return _currentDimondYpos; }
  bool WantsSteps() const override { return false; }

 private:
  S_E_PObjectPool* PoolOf(const S_E_PNodes& node);
  void PlaceBlackHoles(S_E_PNodeData& chunk);
  void PlaceJetPack(S_E_PNodeData& chunk);
  float _maxXValue = 0;
  float _currentDimondYpos = 0;
  S_E_PObjectPool _baseNodePool, _collectablePool, _obstaclePool, _asteroidPool, _jetPackPool,
      _smallAsteroidPool;
  std::vector<S_E_PNodeData*> dataList;
  S_E_PNodeData* _currentNodeData = nullptr;
  Vec3 _currentEndNode{0};
  int _inbetweenMoveNodegenCount = 0, _inbetweenBreakNodegenCount = 0, _ChargingPad = 0;
  int _nodeCount = 0;
  bool _isLeftNode = false;
  int _totalNodeCount = 0;
  int _asteroidCount = 0;
  bool _isSpecialNode = false, _isObstacleCall = false;
  int _ObtcalePos = 0;
  std::vector<int> chunkOrder_;
};

/// Hazards and scenery that move themselves: asteroids drift and fall, black holes turn.
class S_E_PAsteroids : public Component {
 public:
  int AsteroidsType = 1;
  float _xValue = 0.1f;
  void OnEnable() override;
  void FixedUpdate() override;
};

class S_E_PBalckHole : public Component {
 public:
  float _speed = 100;
  void Update() override;
};

/// The far star field: its texture drifts each physics step, and it keeps to the camera, sliding only a
/// little as the camera climbs, so that it reads as far away.
class S_E_PBGController : public Component {
 public:
  SpriteRenderer* StarFiled1 = nullptr;
  float moveX = 0, moveY = 0;
  Object* camera = nullptr;
  float parallax = 0.1f;

 protected:
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  float lastY_ = 0;
  bool started_ = false;
};

/// The leg-lift count-down, the squat pop-up and the charging bar of the HUD.
class S_E_PInstructionController {
 public:
  static constexpr float kCountDown = 6;

  Slider* ProgressBar = nullptr;
  Image* InstructionScreen = nullptr;
  Image* SqutInstructionScreen = nullptr;
  Text* insText = nullptr;
  Text* squatText = nullptr;
  float currCountdownValue = 0;
  bool isShown = false;

  /// `owner` runs the count-down's timed calls.
  void Bind(Component& owner) { owner_ = &owner; }
  void ShowInstruction(std::string text);
  void HideInstruction();
  void ShowSquatPulseInstruction(std::string message);
  void ShowSquatInstruction(std::string message);
  void HideSquatInstruction();
  void ShowSquatSlider(float value);
  int LegLiftsShown() const { return legLifts_; }

 private:
  void Tick();
  Component* owner_ = nullptr;
  int legLifts_ = 0;
};

/// The camera follows the spaceman up, never down; during a jet pack it keeps his height exactly.
class S_E_PCameraController : public Component {
 public:
  bool IsPowerUp = false;
  Object* _targetObject = nullptr;
  bool _isInitialised = false;
  float _camspeed = 10;

 protected:
  void LateUpdate() override;
};

class S_E_PPlayerController;

/// The spaceman's second trigger, for asteroids.
class S_E_PPlayerColliderController : public Component {
 public:
  S_E_PPlayerController* PlayerController = nullptr;
  bool WantsSteps() const override { return false; }

 protected:
  void OnTriggerEnter(Collider& other) override;
};

/// The handlers through which the spaceman reports to the run.
struct S_E_PPlayerHandlers {
  std::function<void()> generateAction;
  std::function<void(S_E_PNodes&)> obstacleHitAction;  // swallowed by a black hole
  std::function<void(S_E_PNodes&)> nodepassed;
  std::function<void(S_E_PNodes&)> collectableTaken;
  std::function<void(S_E_PNodes&)> asteroidsHitAction;
  std::function<void()> jumpScore;           // squat form: a landing
  std::function<void()> twistComplete;       // squat form: a pad fully charged
  std::function<void()> squatPlatformScore;  // squat form: a squat on a squat platform
  std::function<void()> squatCount;          // squat form: any counted squat
};

/// Whether a reading is a squat: the squared length of the acceleration within a window, and hardly any
/// sideways lean.
bool IsSquatReading(Vec3 acceleration, float low, float high, float sideways);

/// The spaceman: bounces by himself on every platform he meets, steered by the sideways tilt, the
/// forward tilt adding to each bounce, wrapped at the screen's sides. In the squat form he lands and
/// waits for a squat instead.
class S_E_PPlayerController : public Component {
 public:
  static constexpr float kScale = 2.22f;
  static constexpr float kBreakableLoss = 0.75f;
  static constexpr float kRespawnLift = 1.5f;
  static constexpr double kFreezeSeconds = 1, kAsteroidProofSeconds = 3;
  static constexpr double kSwallowSpin = 1, kSwallowShrink = 0.5;
  static constexpr double kJetPackSeconds = 2.5;
  static constexpr float kJetPackStep = 0.4f;
  static constexpr float kSquatJump = 13, kChargeLaunch = 20;
  static constexpr double kSquatLock = 1.3, kSquatJumpDelay = 0.8, kBypassSeconds = 10;
  static constexpr float kChargeSwing = 0.3f, kChargeFull = 3;

  Rigidbody2D* Rigidbody = nullptr;
  S_E_PInstructionController* InstructionController = nullptr;
  float Yforce = 10;
  float Xforce = 10;
  float SquatXforce = 10;
  bool IsSquatScene = false;
  Object* PowerUpEffect = nullptr;
  Object* ExplosionEffect = nullptr;
  Object* RespawnEffect = nullptr;
  Object* ChargingEffect = nullptr;
  Object* ParentObj = nullptr;
  float LowThresholdSliderValue = 0.5f, HighThresholdSliderValue = 0.8f, AccelerometerSliderValue = 0.4f;
  /// The drawn figure, squashed on a bounce and leaning into its sideways speed.
  Object* figure = nullptr;

  bool _isActive = false;
  bool IsAbleToResetPosition = true;
  float _yAcceForce = 0;
  float _xAccelarometerScale = 2;
  float _maxValue = SpaceEscapeView::HalfWidth();
  float _localScaleValue = 1;
  bool isHitPowerups = false;
  int _powerUpCount = 0;
  bool isJumpEndCal = false;
  bool _isHitBlackhole = false, _isScaleAction = false;
  float _speed = 10;
  bool _isHitActivate = false;
  S_E_PCameraController* _cameraController = nullptr;

  // Squat form.
  bool _isChargingPad = false, _isChargingPadHit = false, _isSquat = false, _isSquatPulse = false;
  int _squatPulseCount = 1;
  Handle<Object> chargingPad;
  float _fillCharge = 0, _twistValue = 0;
  bool _isLeftTwistCompleted = false, _isRightTwistCompleted = false;
  bool _isShowPopUp = false;

  void Init(S_E_PPlayerHandlers handlers);
  void StartGame();
  void SetPosition(Vec3 at);
  void ResetPlayer();
  void HitActivate() { _isHitActivate = true; }
  void GamePaused();
  void HideInstruction();
  void ResetPowerups();
  void JumpEndCall() { isJumpEndCal = true; }
  void ResetAfterPlayerDeath();
  void HideSquatPulseInstruction();
  void SquatPulseFn();
  void byPassSquatPulse();
  /// Starts the asteroid task for one asteroid (from either trigger); an asteroid counts once.
  void AsteroidContact(Collider& asteroid);

  int Wraps() const { return wraps_; }
  int JetPacks() const { return jetPacks_; }
  int BlackHoles() const { return blackHoles_; }
  bool Standing() const { return _isSquatPulse; }

 protected:
  void FixedUpdate() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void Move();
  void Wrap();
  void SquatPulseTest();
  void ChargingStep();
  void Bounce(float speed);
  void Land(Object& platform);
  void Stop();
  void Swallowed(Collider& blackHole);
  void TakeJetPack(Collider& jetPack);
  void StartCharging(Object& pad);
  void RestoreBody();
  S_E_PPlayerHandlers handlers_;
  Handle<S_E_PNodes> swallowedBy_;
  float squash_ = 1;
  int wraps_ = 0, jetPacks_ = 0, blackHoles_ = 0;
};

/// The line under the view: the spaceman falling through it costs a life; objects passing it go back to
/// their pools and used pads are destroyed.
class S_E_PBaseColliderController : public Component {
 public:
  std::function<void(S_E_PNodes&)> _resetCallback;
  std::function<void()> _gameOverCallback;
  bool WantsSteps() const override { return false; }

 protected:
  void OnTriggerEnter(Collider& other) override;
};

/// The respawn floor: clears the middle of the screen where it is put.
class S_E_PBasePlatform : public Component {
 public:
  bool WantsSteps() const override { return false; }

 protected:
  void OnTriggerEnter(Collider& other) override;
};

/// The three life icons of the HUD.
class S_E_PLifeController {
 public:
  std::array<Image*, 3> lifeObject{};
  void LifeGone(int type);
  void ResetLifeUI();
  int Shown() const;
};

/// The HUD: the score and clock of the older HUD, the lives, the leg-lift and squat panels, the squat
/// counter and the hidden tuning panels.
class S_E_PHUDScreen : public GameHUDController {
 public:
  void UpdateDimontCount(int count) { UpdateScore(count); }
  S_E_PLifeController Lives;
  S_E_PInstructionController Instruction;
  Button* SettingsButton = nullptr;
  Image* SettingsPanel = nullptr;
  Button* CloseSettings = nullptr;
  Slider* sliderObj = nullptr;
  Text* TextObj = nullptr;
  Text* SquatCountText = nullptr;
  Image* SquatCounter = nullptr;
  // The squat thresholds' panel, with no behaviour of its own.
  Slider* LowThresholdSlider = nullptr;
  Slider* HighThresholdSlider = nullptr;
  Slider* AccelerometerSlider = nullptr;
  Text* LowSliderValue = nullptr;
  Text* HighSliderValue = nullptr;
  Text* AccelerometerSliderValue = nullptr;
  Text* DeviceAccelerometerVal = nullptr;
  Text* DeviceSqrVal = nullptr;
  void UpdateSquatCountText(int n);
  void ShowSquatCounter(bool shown);

 protected:
  void Awake() override;
};

class S_E_PGameController;

/// The recovery stage's spaceman: two hits on the left target and two on the right end the stage, as
/// do 10 s; in the squat form each squat sends him up to the next marker instead.
class S_E_PTwistPlayerController : public Component {
 public:
  static constexpr double kLimitSeconds = 10;
  static constexpr double kJumpEndSeconds = 0.3;
  static constexpr float kSquatJump = 20;

  Rigidbody2D* Rigidbody = nullptr;
  Collider* Collider2D = nullptr;
  float Yforce = 10;
  float Xforce = 10;
  Object* twistCam = nullptr;
  int TwistCount = 2;
  S_E_PGameController* GameController = nullptr;
  std::array<Object*, 2> BgSky{}, Environement{}, SquatEnvironement{};
  bool IsSquatScene = false;
  /// The drawn figure.
  Object* figure = nullptr;

  bool _isActive = false;
  int _leftHitCount = 0, _rightHitCount = 0;
  Vec3 _startPos{0};
  Vec3 _squatStartPos{0, -8, 0};
  float _maxValue = 0;
  float _yAcceForce = 0;
  bool isHit = false;
  bool isJumpEndCal = false;

  void StartGame(int type, bool isSquatScene);
  void SetPosition(Vec3 at);
  void HideTwist();
  void ResetHit() { isHit = false; }
  void JumpEndCall() { isJumpEndCal = true; }
  void SquatPulseFn();
  void byPassSquatPulseTwistPlayer();
  void invokeBypassSquatPulseFn();
  void cancelInvokeBypassSquatPulseFn();
  /// Ends the stage's pending work: its limit, its bypass and its next jump.
  void CloseStage();

 protected:
  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void Bounce();
};

/// The recovery stage's camera: follows the stage spaceman up in the squat form.
class S_E_PTwistCameraController : public Component {
 public:
  Object* _targetObject = nullptr;
  bool _isInitialised = false;
  Vec3 home{0};
  void CameraSet() { _isInitialised = true; }

 protected:
  void LateUpdate() override;
};

/// The run: scores, lives and their recovery stages, the respawns and the environment swap.
class S_E_PGameController : public CoinRunController {
 public:
  static constexpr int kNodeValue = 15;
  static constexpr int kCollectableValue = 20;
  static constexpr int kPlatformJumbScore = 20;
  static constexpr int kTwistCompleteScore = 30;
  static constexpr int kSquatPlatformSquatScore = 10;
  static constexpr int SquatPulseScore = 20;
  static constexpr int kCoinValue = 1;
  static constexpr int kLives = 3;
  static constexpr double kDiamondFirst = 5, kDiamondEvery = 7;
  static constexpr double kSmallAsteroidFirst = 3, kSmallAsteroidEvery = 5;
  static constexpr double kRespawnDelay = 0.1, kHitDelay = 0.5;
  static constexpr double kStageSquatLock = 2, kStageJumpDelay = 1, kStageEndDelay = 2;
  static constexpr double kCollectLock = 0.3;
  static constexpr float kStageSquatSideways = 0.4f;

  S_E_PPlayerController* PlayerController = nullptr;
  S_E_PObstacleController* ObstacleController = nullptr;
  S_E_PBaseColliderController* BaseColliderController = nullptr;
  S_E_PHUDScreen* HudController = nullptr;
  CoinTwistGauge* TwistIndicator = nullptr;
  OwnRunController* Run = nullptr;
  Object* TwistObj = nullptr;
  S_E_PTwistPlayerController* TwistPlayerController = nullptr;
  std::array<Object*, 2> Environments{}, BasePlatforms{};
  Object* camera = nullptr;
  /// The sky behind each environment's backdrop.
  std::array<Color, 2> skies{Color::Hex(0x0B1030), Color::Hex(0x2A0F2E)};
  bool IsSquatScene = false;

  void Init();
  void TwistComplete();
  void TwistBypassFromSquat();
  void GameOver();
  void GenerateDimond();
  void GenerateSmallAsteroids();
  void PlayerSpeedChanged(float v) { PlayerController->Xforce = v; }
  void PlayerjumpHeightChanged(float v) { PlayerController->Yforce = v; }
  /// A tuning hook: opens the recovery stage as a third asteroid hit does, the spaceman hidden at once.
  void updateSquatCount();

  int Score() const { return _score; }
  int MissCount() const { return missCount; }
  int TwistCount() const { return twistCount; }
  int EnvironmentType() const { return _environmentType; }
  bool IsTwisteActive() const { return _isTwisteActive; }
  bool IsPaused() const { return _isPaused; }
  bool IsGamePlaying() const override { return _isGamePlaying; }
  bool IsSquatPulses() const { return isSquatPulses; }
  int SquatsInGame() const { return _numberOfSquatsInGame; }
  int Stages() const { return stages_; }
  int StagesWon() const { return stagesWon_; }
  int AsteroidHits() const { return asteroidHits_; }
  int Falls() const { return falls_; }
  int Diamonds() const { return diamonds_; }
  int PadsCharged() const { return padsCharged_; }
  int SquatPlatformSquats() const { return squatPlatformSquats_; }

 protected:
  void Update() override;

 private:
  float lastManY_ = 0;  // where the man stood last frame, to tell a climb from a jump of place
  void AddScore(int points) override;
  void ClockEnded() override;
  void AsteroidMiss(S_E_PNodes& node);
  /// The recovery stage after a third hit: lives gone at once, the stage 0.5 s later.
  void StageAfterHit();
  void FallMiss();
  void OpenStage();
  void HitDelay();
  void DelaySpawnCall();
  void DelayCall();
  void PlaceFloor();
  void SwapEnvironment();
  void StartTimedCalls();
  void StopTimedCalls();
  void RestartMenuOpened();
  void StageSquatTest();
  void Burst(Vec3 at, const std::vector<Color>& colors, int count, float speed);

  int _score = 0;
  int missCount = 0;
  int twistCount = 0;
  int _bgCount = 0, _environmentType = 0;
  float twist = 0;
  bool _isGamePlaying = false, _isTwisteActive = false, _isPaused = false;
  TwistFeed twistFeed_;
  // Squat form.
  bool isSquatPulses = false;
  int squatPulsesCounter = 3;
  bool isSquat = false;
  int _numberOfSquatsInGame = 0;
  bool _isAbleToUpdateScore = true;
  // What a run has shown, for the scripted player and the tests.
  int stages_ = 0, stagesWon_ = 0, asteroidHits_ = 0, falls_ = 0, diamonds_ = 0, padsCharged_ = 0,
      squatPlatformSquats_ = 0;
  bool stageWon_ = false;
};

class S_E_PGameSceneController : public SceneControllerBase {
 public:
  S_E_PGameController* GameController = nullptr;
  bool IsSquatScene = false;
  void OnSceneReady() override;
};

/// Plays game 41 through the board: climbs under the nearest platform above, a quarter second late,
/// takes jet packs and black holes, tires now and then and falls, and in the recovery stages wins the
/// first and lets the second time out.
class SpaceEscapePlayer : public ScriptedPlayer {
 public:
  static constexpr int kLatencyFrames = 15;
  static constexpr float kForwardTilt = 0.15f;
  BoardMove Play(Engine& engine) override;

 protected:
  BoardMove Late(float tilt, float forward);
  BoardMove Stage(Engine& engine, S_E_PGameController& game);
  std::vector<float> pending_;
  Handle<S_E_PNodes> target_;
  float lastVy_ = 0;
  int frames_ = 0;
  int stageSeen_ = 0;
  bool stageActive_ = false;
};

/// Plays the squat form: squats when the spaceman stands, swings on a pad, steers with the tilt in
/// flight, and squats three times through the recovery stage.
class SpaceEscapeSquatPlayer : public SpaceEscapePlayer {
 public:
  BoardMove Play(Engine& engine) override;

 private:
  int sinceSquat_ = 1000;
  int swing_ = 0;
  int standing_ = 0;
};

/// Games 41 and 43: their scenes and scripted players.
[[gnu::cold]] void RegisterSpaceEscapeGames(Engine& engine, GameRegistry& registry);
void BuildSpaceEscapeScene(Scene& scene);
void BuildSpaceEscapeSquatScene(Scene& scene);

}  // namespace corvane
