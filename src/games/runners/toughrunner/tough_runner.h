#pragma once

#include "core/scene_controller_base.h"
#include "engine/animation/animator.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components.h"
#include "engine/scene/engine.h"
#include "engine/track/riders.h"
#include "minigame/registry.h"
#include "minigame/run_controller.h"

#include <functional>
#include <string>
#include <vector>

namespace corvane {

class ToughColliderController;
class ToughRunnerCameraController;

/// The tags of the course's triggers, as the runner's contacts read them.
namespace tough_tags {
inline constexpr const char* kWadeStart = "Startpos";
inline constexpr const char* kStationEnd = "EndPoint";
inline constexpr const char* kWire = "barricade";
inline constexpr const char* kWater = "RBBall";
inline constexpr const char* kBeforeWall = "Bumper";
inline constexpr const char* kSandBag = "Hole";
inline constexpr const char* kClimb = "cone";
inline constexpr const char* kObstacle = "Obstacle";
inline constexpr const char* kCoin = "Coin";
inline constexpr const char* kWallMarker = "SIEnemy";
inline constexpr const char* kSpider = "Enemy";
inline constexpr const char* kSnake = "CSStack";
inline constexpr const char* kBridgeStart = "Junction";
inline constexpr const char* kBridgeEnd = "CSMarker";
inline constexpr const char* kArch = "CSEndArc";
}  // namespace tough_tags

/// The names of the game's effects, as its sound bundle holds them.
namespace tough_sounds {
inline constexpr const char* kRockHit = "ToughRunnerRockHit";
inline constexpr const char* kSnakeHit = "ToughRunnerSnakeHit";
inline constexpr const char* kGetUp[3] = {"ToughRunnerGetup01", "ToughRunnerGetup02", "ToughRunnerGetup03"};
inline constexpr const char* kRope = "ToughRunnerRope";
inline constexpr const char* kWater = "ToughRunnerWater";
inline constexpr const char* kJump = "ToughRunnerJump";
inline constexpr const char* kMud = "ToughRunnerMud";
}  // namespace tough_sounds

/// The squat of every tough-runner exercise: the accelerometer's squared length between 0.5 and 0.8 g²
/// (in double precision) with its x below 0.4.
bool IsToughSquat(Vec3 acceleration);

/// The runner: warm-up, start, steering, running animation, distance score and the exercise modes of
/// the stations, each physics step in one order of priority.
class ToughPlayerController : public Component {
 public:
  // Steering.
  float currentXPos = 0, gyroMax = 0.006f, _speed = 1, Velocity = 0.1f, boundary = 10;
  int counter = 0;
  float runspeed = 1;
  Handle<Object> ChildObj;
  // Track.
  TrackFollower* _laneRunner = nullptr;
  Handle<Object> startNode;
  bool isPatchCreate = false;
  // Run state.
  bool isGameStart = false, isPlayerMove = false, isForwardMove = false, isTutorialActive = false;
  /// The warm-up opens with its full squats.
  bool isHalfSquat = true;
  bool isSquatPules = false, isPauseGame = false;
  // Station modes and their values.
  bool isPushPullMove = false, isFullSquat = false, isSquatPulse = false, isMoveUpward = false;
  float forwardSpeed = 1, _playerSpeedFactor = 0.5f, _playerWalkMaxSpeed = 3.5f, speedMultiplayer = 2;
  float tempAnimSpeed = 0;
  int squatCount = 0, requiredCount = 0, totalSquatCount = 0;
  int pushCounter = 0, squatPulesCounter = 0;
  float BaseAngleX = 0;
  bool isPushPullCall = false;
  bool _isLeftPushCompleted = false, _isRightPushCompleted = false;
  bool _isLeftTwistCompleted = false, _isRightTwistCompleted = false;
  bool isCallJump = false;
  Vec3 targetPos{0};
  float speed = 5;
  int SandBagSquatScore = 15;
  int BypassWaitTime = 10;
  float _resumeSpeed = 3, _resumePlayerAnimSpeed = 1.3f;
  // Score.
  float distance = 0, prevDistance = 0;
  Vec3 startPos{0};
  int distanceScore = 15;
  // References.
  Animator* playerAnim = nullptr;
  ToughRunnerCameraController* camScript = nullptr;
  ToughColliderController* colliderController = nullptr;
  corvane::MiniGameController* MiniGameController = nullptr;
  Image* countDwonObj = nullptr;
  Text* countDownText = nullptr;
  Image* messageObj = nullptr;
  Text* messageText = nullptr;
  Text* squatCountText = nullptr;

  void StartGame();
  void AddScore(int score);
  void PauseGame();
  void DelayGameStart();
  void GameStart();
  void CallPatchFn();
  void HalfSquatStart();
  void ResetSquatPules();
  void ResetTutorialSquat();
  void byPassTrainingPgm();

  // Stations.
  void PushPullAngleFnCall();
  void ClimbFn();
  void ClimbHeightFn();
  void BridgeColliderFn(int type);
  void ResetSquatAnim();
  void ResetClimbFn() { isCallJump = false; }
  void SetFollowSpeed(float unitsPerSecond);
  float FollowSpeed() const { return _laneRunner ? _laneRunner->followSpeed : 0; }
  void ShowMessage(const std::string& text);
  void HideMessage();
  void InvokeBypassPushPullFn();
  void CancelBypassPushPullFn() { CancelInvoke("byPassPushPullFn"); }
  void InvokeBypassSquatPulse();
  void CancelBypassSquatPulse() { CancelInvoke("byPassSquatPulse"); }
  void InvokeBypassSandBagSquatPulse();
  void CancellBypassSandBagSquatPulse() { CancelInvoke("byPassSandBagSquat"); }
  void InvokeBypassClimbFn();
  void CancelBypassClimbFn();
  Task SandBagThrowfn();

  /// What the warm-up shows now, for the scripted player and the tests.
  bool InWarmUp() const { return isTutorialActive; }
  int WarmUpSquats() const { return warmUpSquats_; }
  int WarmUpPulses() const { return warmUpPulses_; }
  /// Bypass timers that have fired: the warm-up's, push-pull, squat-pulse, sand-bag and climb.
  int Bypasses() const { return bypasses_; }
  /// Distance along the track, for the scripted player.
  double TrackDistance() const { return _laneRunner ? _laneRunner->Distance() : 0; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;

 private:
  void WarmUpStep();
  void UpdatePlayerMove(float dt);
  void PushPullFn();
  void SquatPulseFn();
  void SandBagFullSquatFn();
  void ArmTwistsFn(float dt);
  void SpeedAnimation();
  void Decay();
  void byPassPushPullFn();
  void byPassSquatPulse();
  void byPassSandBagSquat();
  void bypassArmClimb();
  Task TutorialEnd();
  bool warmUpOver_ = false;
  int warmUpSquats_ = 0, warmUpPulses_ = 0, bypasses_ = 0;
};

/// The runner's body: its contacts with the course, its vertical moves, the fall and the get-up.
class ToughColliderController : public Component {
 public:
  ToughPlayerController* playerController = nullptr;
  Vec3 targetPos{0};
  float speed = 7;
  bool moving = false;
  Vec3 target{0};
  bool isHitRock = false, isCallJump = false, isWalk = false, isHitBridge = false, isMoveUpward = false,
       isJump = false;
  int counterValue = 0;
  BoxCollider* playerCollider = nullptr;
  Handle<Object> femaleCharObj;
  Handle<Object> sandBag;
  std::string sandBagBundle, sandBagTemplate;
  Handle<Object> wallObj;
  Handle<Object> collectableEffect;
  int collectiblesScore = 20, ropeClimbScore = 50, obstacleCompleteScore = 50, bridgeCompleteScore = 50,
      squatPulseScore = 20;

  struct Shape {
    Vec3 center, size;
  };
  static constexpr Shape kNormalShape{{0.01213747f, 0.8975664f, 0.05110807f},
                                      {0.4090762f, 1.621154f, 0.3623071f}};
  static constexpr Shape kWallShape{{0, 0.8975664f, 0.05110807f}, {0.01253381f, 1.621154f, 0.3623071f}};
  void SetShape(const Shape& shape);

  void ResetMovement() { moving = false; }
  void SpeedDecrease();
  void ResetSpeed();
  void ResetRun();
  void ResetHit();
  void ResetUpMove() { isCallJump = false; }
  void BypassSquatPulse();
  void JumpAction();
  void JumpFnCall();
  void JumpFromWall();
  void JumDwonWard();
  void CallPushPullMove();
  void CallBarbwirePushPullMove();
  void CallForwardMove();
  void HideEffect();
  void ClimbCompleteFn();
  void JumpResetCall() { isJump = true; }
  void CallPlayerSideMovement();
  void PlayerSquatPosChange();
  void Move();
  /// Hides the bag on the shoulder and throws one from where it was.
  void ThrowSandBag();
  /// The mover toward a height at a speed.
  void MoveTo(float height, float unitsPerSecond);

  /// Stations met, falls and get-ups, coins: for the scripted player and the tests.
  struct Tally {
    int wades = 0, swims = 0, crawls = 0, climbs = 0, ropes = 0, sandBags = 0, bridges = 0;
    int falls = 0, getUpsBySquat = 0, getUpsByBypass = 0, coins = 0;
    int wadesDone = 0, swimsDone = 0, crawlsDone = 0, climbsDone = 0, ropesDone = 0, sandBagsDone = 0,
        bridgesDone = 0;
  };
  const Tally& Counts() const { return tally_; }
  /// The station the runner is in now ("" while running).
  std::string station;

 protected:
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void GetUp(bool bySquat);
  void Play(const char* sound) const;
  void SetTrigger(const char* name) const;
  Tally tally_;
  enum class Pending { None, Wade, Swim, Crawl } pending_ = Pending::None;
};

/// The environment's root: where the scene finds the runner.
class ToughAssetController : public Copyable<ToughAssetController> {
 public:
  Handle<ToughPlayerController> playerController;
  bool WantsSteps() const override { return false; }
};

/// The scene's root: loads the environment, hands the runner the run and the HUD, starts the warm-up.
class ToughGameController : public SceneControllerBase {
 public:
  static constexpr const char* ASSET_FOLDER_PATH = "toughrunner/toughrunnerenvironment";
  static constexpr const char* environmentNames = "ToughRunnerEnvironment";
  static constexpr const char* kSoundBundle = "toughrunner/toughrunnersounds";
  static constexpr double kLoadTimeoutSeconds = 4;

  corvane::MiniGameController* miniGameController = nullptr;
  ToughPlayerController* playerController = nullptr;
  Image* loadingBg = nullptr;
  Image* countDwonObj = nullptr;
  Text* countDownText = nullptr;
  Image* messageObj = nullptr;
  Text* messageText = nullptr;
  Text* squatCountText = nullptr;
  Handle<Object> tempBgObj;
  Handle<Object> cameraObject;

  void OnSceneReady() override;

 private:
  void EnvironmentReady(Object* environment);
  Task Begin();
  Task WarmUpText();
  bool ready_ = false;
};

// ---- Track objects -------------------------------------------------------------------------------------

/// Fills a segment with rocks, a bush and snakes (and sand-bag piles at a sand-bag station) when it is laid.
class ToughObstacleController : public Copyable<ToughObstacleController> {
 public:
  std::vector<Handle<Object>> rockObj, bushObj;
  /// 0 bush; 1 and 2 snakes; 3 to 6 rocks.
  std::vector<std::string> obstacles;
  std::vector<std::string> sandBagRock;
  std::string bundle;
  std::vector<Handle<Object>> ObstacleList;
  bool isActivateObstacle = false, isBushActive = false, isRatActive = false;
  int rockCount = 4, bushCount = 1, snakeCount = 2;
  float dealy = 0.1f;
  int _index = 0;

  void Start() override;
  bool WantsSteps() const override { return false; }

 private:
  void Place(std::vector<Handle<Object>>& list, int templateIndex, const char* name);
  void PlaceBushes();
  void PlaceSnakes();
  Task RockTask();
  std::vector<Handle<Object>> rockList, bushList;
  ToughPlayerController* player_ = nullptr;
};

/// Lines one side of a segment with nine coins when it is laid.
class ToughCollectableController : public Copyable<ToughCollectableController> {
 public:
  std::vector<Handle<Object>> leftCollectablePos, rightCollectablePos, centerCollectablePos;
  std::vector<std::string> coins;
  std::string bundle;
  int count = 9;
  float dealy = 0.1f;
  int randomNo = 0;

  void Start() override;
  bool WantsSteps() const override { return false; }

 private:
  Task CoinTask();
  std::vector<Handle<Object>> collectableTypeList;
};

/// Tree anchors; it places none.
class ToughTreeController : public Copyable<ToughTreeController> {
 public:
  std::vector<Handle<Object>> treePos;
  std::vector<std::string> trees;
  int count = 0;
  void Start() override { count = 0; }
  bool WantsSteps() const override { return false; }
};

/// A sand-bag station: how many full squats it asks for.
class ToughSandBagController : public Copyable<ToughSandBagController> {
 public:
  int squatCount = 5;
  bool WantsSteps() const override { return false; }
};

/// A climbing wall: hidden when its climb completes; its rope flashes between two materials.
class ToughWallController : public Copyable<ToughWallController> {
 public:
  Handle<Object> WallObj;
  Handle<MeshRenderer> ropeRender;
  Color ropeMaterial1, ropeMaterial2;
  void Start() override;
  bool WantsSteps() const override { return false; }

 private:
  Task Flash();
};

/// A hanging rope that swings to a random place across the station 2 s after it starts.
class ToughRopeController : public Copyable<ToughRopeController> {
 public:
  Handle<Object> ropeObj;
  void Start() override;
  bool WantsSteps() const override { return false; }
};

/// A snake or a spider that creeps toward the runner when it comes near, then strikes.
class ToughCreeper : public Component {
 public:
  Animator* spideranim = nullptr;
  bool isWalk = false;
  float speed = 1;
  Vec3 targetPos{0};
  void StartWalkFn(float x, float y, float z);

 protected:
  explicit ToughCreeper(const char* walkTrigger) : walkTrigger_(walkTrigger) {}
  void FixedUpdate() override;

 private:
  const char* walkTrigger_;
};
class ToughSnakeController : public ToughCreeper {
 public:
  ToughSnakeController() : ToughCreeper("Crawl") {}
};
class ToughSpiderController : public ToughCreeper {
 public:
  ToughSpiderController() : ToughCreeper("Walk") {}
};

/// A coin: it bobs until taken, then flies up and goes 2 s later.
class TughRunnerFloatController : public Copyable<TughRunnerFloatController> {
 public:
  float amplitude = 0.5f, frequency = 1;
  Vec3 posOffset{0}, tempPos{0};
  float fractionOfJourney = 1;
  bool isPlayerHit = false;
  void PlayerHitFn();
  void UpdateStartPosition() { posOffset = GetTransform().LocalPosition(); }
  void Start() override { posOffset = GetTransform().LocalPosition(); }
  void Update() override;
};

/// An effect with the coin's flight and no bobbing.
class ToughCoinEffect : public Copyable<ToughCoinEffect> {
 public:
  float fractionOfJourney = 1;
  bool isPlayerHit = false;
  void PlayerHitFn();
  void Update() override;
};

/// A thrown sand bag: pushed once to the left, frozen after 0.5 s, gone after 2 s.
class ToughSandBag : public Copyable<ToughSandBag> {
 public:
  Rigidbody* rb = nullptr;
  void Start() override;
  bool WantsSteps() const override { return false; }

 private:
  Task Life();
};

/// Spins about its own z axis, 200 degrees a second.
class TughRunnerEffects : public Copyable<TughRunnerEffects> {
 public:
  void FixedUpdate() override;
};

/// The start segment's platform, handed to the runner, which hides it 10 s into the run.
class ToughStartMarker : public Copyable<ToughStartMarker> {
 public:
  Handle<Object> node;
  void Start() override;
  bool WantsSteps() const override { return false; }
};

/// A soft patch on the ground under the runner's body, smaller as the body rises.
class ToughShadow : public Copyable<ToughShadow> {
 public:
  Handle<Object> body;
  void LateUpdate() override;
};

/// Turns about its own up axis: coins and medals.
class ToughSpin : public Copyable<ToughSpin> {
 public:
  float degreesPerSecond = 180;
  void Update() override { GetTransform().Rotate({0, degreesPerSecond * GetEngine().DeltaTime(), 0}); }
};

/// Marks a climbing hold; no rules of its own.
class ToughClimbCollider : public Copyable<ToughClimbCollider> {
 public:
  bool WantsSteps() const override { return false; }
};

// ---- Scripted play -------------------------------------------------------------------------------------

/// Plays by the board only: the warm-up's squats and pulses, steering round obstacles toward coins,
/// push-pulls through water and wire, arm twists up walls, squats for sand bags and pulses on bridges
/// and after a fall, each a quarter of a second late.
class ToughRunnerPlayer : public ScriptedPlayer {
 public:
  static constexpr int kLatencyFrames = 15;
  /// Falls over one obstacle on purpose, to get up by squats.
  bool fallOnPurpose = true;
  BoardMove Play(Engine& engine) override;

 private:
  float Squat(float every);
  float Steer(const ToughPlayerController& runner, Engine& engine);
  LateReaction<BoardMove> late_{kLatencyFrames};
  int frame_ = 0;
  int squatFrame_ = -1000;
  bool fallen_ = false;
};

/// Game 38: its scene and scripted player.
[[gnu::cold]] void RegisterToughRunnerGame(Engine& engine, GameRegistry& registry);
void BuildToughRunnerScene(Scene& scene);

}  // namespace corvane
