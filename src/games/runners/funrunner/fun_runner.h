#pragma once

#include "core/scene_controller_base.h"
#include "core/twist_indicator.h"
#include "engine/animation/animator.h"
#include "engine/effects/particles.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components.h"
#include "engine/track/riders.h"
#include "engine/track/segment_type.h"
#include "minigame/own_run.h"
#include "minigame/registry.h"

#include <functional>
#include <string>
#include <vector>

namespace corvane::funrunner {

class CameraController;
class CollectablePlacementController;
class FunRunnerHudController;
class RunnerGameController;

namespace tags {
inline constexpr const char* kGround = "Ground";
inline constexpr const char* kCone = "cone";
inline constexpr const char* kJunctionBoard = "JunctionBoard";
inline constexpr const char* kJunction = "Junction";
inline constexpr const char* kObstacle = "Obstacle";
inline constexpr const char* kJunctionObstacle = "JunctionObstacle";
inline constexpr const char* kCollectable = "Collactable";
inline constexpr const char* kPlayer = "Player";
}  // namespace tags

/// The effects of the run, as its sound bundle names them.
namespace sounds {
inline constexpr const char* kHit = "FunRunnerHit";
inline constexpr const char* kJump = "FunRunnerJump";
inline constexpr const char* kCoin = "FunRunnerPointCollection";
inline constexpr const char* kPowerLose = "FunRunnerPowerLose";
inline constexpr const char* kTurn = "FunRunnerTurn";
}  // namespace sounds

/// The runner's heading. The track runs along the world's axes, and the heading decides which axis is
/// forward and which is sideways.
enum class RunType { Forward = 0, Right = 1, Left = 2, Idle = 3 };

/// The facing (Euler y) of each heading.
float FacingOf(RunType heading);

/// The mark on every piece of the track, and on the junction triggers and boards inside junctions.
class SegmentType : public Copyable<SegmentType> {
 public:
  SegmentTypeEnum segmentType = SegmentTypeEnum::Forward;
  std::string SegName;
  bool IsJunction = false;
  bool WantsSteps() const override { return false; }
};

/// The older HUD with the distance, the turn signs and the junction count-down.
class FunRunnerHudController : public GameHUDController {
 public:
  FunRunnerHudController();

  Text* DistanceText = nullptr;
  Image* LeftSign = nullptr;
  Image* RightSign = nullptr;
  /// The junction count-down ("3", "2", "1", "Now") on its panel.
  Image* CountDownBG = nullptr;
  Text* CoutDowntext = nullptr;
  /// The name of the piece under the runner, and the second distance label; the layout does not draw
  /// them.
  Text* JumpText = nullptr;
  Text* DistanceTravelledText = nullptr;

  /// "00": distance ÷ 10 to the nearest whole number, at least two digits.
  static std::string DistanceFormat(float distance);
  void UpdateDistance(float distance);
  void ShowIndication(SegmentTypeEnum kind);
  void DisableIndication();
  void ShowInformation(std::string text);
  void HideInformation();
  /// Starts the clock; when a count-down ends `gameOver` runs and the clock stops.
  void StartTime(std::function<void()> gameOver);

 protected:
  void Awake() override;
  /// In a game mix the carried score shows from the start.
  void Start() override { UpdateScore(0); }
};

/// The runner: runs by itself along its heading, moves sideways by tilt, jumps at a knock along the
/// screen's normal, turns at a junction by a twist and, after running into an obstacle, runs on once
/// the board has been twisted left and right (or by itself after a few seconds).
class RunnerPlayerController : public Component {
 public:
  // Tuning.
  float Velocity = 1.2f;
  float gyroMax = 0.005f;
  float PlayerSpeed = 40;
  float _kTurnFactor = 8;
  float _kTwistFactor = 6;
  float _kJumpFactor = 1;
  float _speed = 0.46f;
  float JumbForce = 18;
  float _moveOffset = 3;
  float duration = 3;
  float score = 0;
  static constexpr float kLateralLimit = 9;
  static constexpr double kArmSeconds = 0.6;
  static constexpr double kCrashRecoverSeconds = 3;
  static constexpr double kJunctionRecoverSeconds = 2;
  static constexpr double kSafeSeconds = 0.6;
  static constexpr double kGaugeHideSeconds = 0.5;
  static constexpr double kConeSeconds = 3;

  // The start of the current straight stretch (the lane's centre).
  float currentXPos = 0, currentZPos = 0;

  // Scene references.
  FunRunnerHudController* hudController = nullptr;
  RunnerGameController* runnerGameController = nullptr;
  CameraController* cameraController = nullptr;
  TwistIndicatorController* twistIndicatorController = nullptr;
  Handle<Animator> PlayerAnimator;
  TrackProjector* Player = nullptr;
  /// Effects: a puff of dust at a jump and a landing, stars at a crash.
  Handle<ParticleEmitter> Dust, Stars;

  std::function<void(SegmentTypeEnum)> _segmenttype;
  std::function<void()> _hideIndicatorHandler;

  /// The scene's runner, found without a search: the one made last on this engine, while it lasts.
  static RunnerPlayerController* Instance(const Engine& engine);

  void StartGame();
  void PauseGame();
  float GetAngle() const;
  void StopCountDownCouroutine();
  void HideIndication();

  RunType CurrentRunType() const { return _currentRunType; }
  int DistanceTravelled() const { return _distanceTravelled; }
  TrackSegment* CurrentLevelSegment() const { return _currentLevelSegment.Get(); }
  TrackSegment* Segment() const { return segment.Get(); }
  float PlayerSpeedFactor() const { return _playerSpeedFactor; }
  float XMove() const { return xMove; }
  float Twist() const { return twist; }
  float ForwardMove() const { return _forwardMove; }
  bool IsPlaying() const { return _isPlaying; }
  bool IsActive() const { return _isActive; }
  bool IsGrounded() const { return _isGrounded; }
  bool IsTurnWindowOpen() const { return _isTwistedEnabled; }
  bool IsRecoveryArmed() const { return _isCountDownCompleted; }
  bool IsSafeTime() const { return _isSafeTime; }
  SegmentTypeEnum LastJunctionKind() const { return segmentType; }
  /// Sets the running speed, and the speed of the moment with it.
  void SetRunningSpeed(float speed) {
    PlayerSpeed = speed;
    _playerSpeedFactor = speed;
  }
  // What happened in the run, for scripted play and the tests.
  int Jumps() const { return jumps_; }
  int Crashes() const { return crashes_; }
  int Turns() const { return turns_; }
  int Recoveries() const { return recoveries_; }

  /// Where the runner sits on the track: forward along its heading, sideways from the lane's centre.
  Vec3 Position() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void Contact(Object& other);
  void Crash(bool atJunction);
  void TurnCheck();
  void RecoveryCheck();
  void Resume();
  void SetHeading(RunType heading);
  void SetAnimation(bool run, bool jump, bool idle);
  Vec3 ExitOf(const TrackSegment* s) const;
  void Place();
  void AutoRecover();
  Task CountTo(float target);
  Task StartCountdown(int value);

  RunType _currentRunType = RunType::Forward;
  float _forwardMove = 0;
  bool _isTwistedEnabled = false;
  float _kTurnLeftFactor = -6, _turnRightFactor = 6;
  bool _isPlaying = false;
  bool _isSafeTime = false;
  bool _twistLeft = false, _twistRight = false;
  bool _isCountDownCompleted = false;
  Rigidbody* runnRigidBody = nullptr;
  bool _isGrounded = false;
  float prev = 0;
  bool _isActive = false;
  float _playerSpeedFactor = 0;
  float xMove = 0;
  int _distanceTravelled = 0;
  Handle<TrackSegment> _currentLevelSegment, segment;
  float _baseAngle = 0;
  SegmentTypeEnum segmentType = SegmentTypeEnum::Forward;
  float twist = 0;
  float JumpValue = 0;
  int currCountdownValue = 0;
  int jumps_ = 0, crashes_ = 0, turns_ = 0, recoveries_ = 0;
  static inline Handle<RunnerPlayerController> instance_;
};

/// Kinds of coins: one that the run lays in lines ahead, or one of a pack that a piece of track holds.
enum class CollectableType { Coin = 0, CoinPack = 1 };

/// A coin: picked up once by the runner, then flies off and goes.
class Collectable : public Copyable<Collectable> {
 public:
  static constexpr double kLifeSeconds = 20;
  static constexpr double kGoneAfterPickUpSeconds = 2;

  CollectableType collectable = CollectableType::Coin;
  float speed = 0.8f;
  float offy = 2;
  std::function<void()> Collected;

  bool IsHit() const { return _isHit; }

 protected:
  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  float journeyLength = 0;
  double startTime = 0;
  bool _isHit = false;
  RunnerPlayerController* player = nullptr;
  RunnerGameController* gameController = nullptr;
};

/// Lays lines of ten coins on the piece after the runner's, and counts the coins picked up.
class CollectablePlacementController : public Component {
 public:
  float zOffset = 4;
  float distanceSpwan = 10;
  int numberTobeSpwan = 10;
  /// The coin template.
  std::string coinPath, coinName;

  int CollectedCoins() const { return _collectedCoins; }
  void CoinCollected() { ++_collectedCoins; }
  /// Lays a line on the segment: from its entrance along its running direction, at a random sideways
  /// offset, at most three lines in a row on pieces of one name, none on a junction.
  void SpwanCollectable(TrackSegment* segment);
  int LinesLaid() const { return lines_; }

  bool WantsSteps() const override { return false; }

 private:
  Handle<TrackSegment> _lastSegment;
  std::string _lastName;
  int countSpwn = 0;
  int _collectedCoins = 0;
  int lines_ = 0;
};

/// The run: the start count-down, the clock, the score, the coin timer and the restart menu.
class RunnerGameController : public Component {
 public:
  static constexpr double kFirstCoinsSeconds = 15;
  static constexpr double kCoinRepeatSeconds = 20;

  RunnerPlayerController* runnerInputController = nullptr;
  FunRunnerHudController* funRunnerHudController = nullptr;
  CollectablePlacementController* collectablePlacementController = nullptr;
  OwnRunController* run = nullptr;

  void StartGame();
  void SpwanCollectables();
  void CancelSpawn();
  void GoldPackCoinCollected();
  void PauseGame();

  bool IsGamePlaying() const { return _isGamePlaying; }
  bool MenuShown() const { return _isShowRestartMenu; }
  int Score() const;

 protected:
  void Update() override;

 private:
  Task StartCountDown(int value);
  void MenuOpened();
  bool _isShowRestartMenu = false;
  bool _isGamePlaying = false;
  int currCountdownValue = 0;
};

/// The camera behind and above the runner, turning with it at each change of heading; it moves after
/// every other step of the frame.
class CameraController : public Component {
 public:
  float _speed = 0.93f;
  float SmoothFactor = 0.5f;
  Handle<Object> PlayerTransform;
  /// The offset behind the runner heading forward; the others are the same turned with the heading.
  Vec3 _cameraOffsetForward{0, 7, -12};
  Vec3 _cameraOffsetLeft{12, 7, 0}, _cameraOffsetRight{-12, 7, 0}, _cameraOffsetIdle{0, 7, 12};

  RunType GetRunningDirection() const { return getRunningDirection; }
  void SetRunningDirection(RunType heading) {
    getRunningDirection = heading;
    timeCount = 0;
  }
  /// Rocks the view, fading over a fraction of a second.
  void Shake(float strength);

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  RunType getRunningDirection = RunType::Forward;
  float timeCount = 0;
  bool measured_ = false;
  float shake_ = 0;
  Quat shakeTurn_{1, 0, 0, 0};
};

/// The tuning panel inside the scene: four sliders for the running speed, the lean, the recovery
/// twist and the turn twist, kept in the preferences. When the scene carries it, its stored values (or
/// its defaults) replace the runner's own at the start of every run; a small button opens it.
class SliderScreenController : public Component {
 public:
  static constexpr const char* kLayout = "funrunner/RunnerTuning";
  /// The preference keys, and the values that stand when nothing is stored.
  static constexpr const char* kSpeedKey = "SliderOne";
  static constexpr const char* kLeanKey = "SliderTwo";
  static constexpr const char* kTwistKey = "SliderThree";
  static constexpr const char* kTurnKey = "SliderFour";
  static constexpr float kDefaultSpeed = 40, kDefaultLean = 0.4f, kDefaultTwist = 8, kDefaultTurn = 8;

  Button* ShowSliderButton = nullptr;
  Image* SliderScreen = nullptr;
  Button* CloseButton = nullptr;
  Button* ResetButton = nullptr;
  Slider* PlayerRunningSpeed = nullptr;
  Slider* PlayerLeftandRightMover = nullptr;
  Slider* PlayerTurn = nullptr;
  Slider* PlayerJump = nullptr;
  Text* PlayerRunningSpeedText = nullptr;
  Text* PlayerLeftandRightMoverText = nullptr;
  Text* PlayerTurnText = nullptr;
  Text* PlayerJumpText = nullptr;

  /// Sets the sliders from the preferences, writes their labels and hands the values to `runner`.
  void Init(RunnerPlayerController* runner);
  void ShowSliderSelected();
  void CloseSelected();
  /// Forgets the four stored values; what is set now stays until the panel starts again.
  void Resetvalues();
  bool WantsSteps() const override { return false; }

 protected:
  void Awake() override;

 private:
  void PlayerSpeed(float value);
  void PlayerLeftAndRight(float value);
  void PlayerTurnAngle(float value);
  void PlayerJumpAngle(float value);
  RunnerPlayerController* runner_ = nullptr;
};

/// What the environment hands over.
class FunRunnerAsset : public Copyable<FunRunnerAsset> {
 public:
  Handle<TrackGenerator> LevelGenerator;
  Handle<RunnerPlayerController> Runner;
  Handle<CollectablePlacementController> Placement;
  bool WantsSteps() const override { return false; }
};

/// The scene: loads the environment, wires it and starts the run.
class RunnerGameSceneController : public SceneControllerBase {
 public:
  static constexpr const char* kEnvironmentBundle = "funrunner/funrunnerenvironment";
  static constexpr const char* kEnvironment = "FunRunnerEnvironment";
  static constexpr const char* kSoundBundle = "funrunner/funrunnersounds";
  static constexpr double kLoadTimeoutSeconds = 4;

  RunnerGameController* runnerGameController = nullptr;
  FunRunnerHudController* hud = nullptr;
  TwistIndicatorController* twistIndicator = nullptr;
  CameraController* camera = nullptr;
  /// The tuning panel, when the scene carries one.
  SliderScreenController* tuning = nullptr;

  void OnSceneReady() override;

 private:
  void EnvironmentReady(Object* environment);
  bool ready_ = false;
};

/// Plays through the board only: steers for the coins ahead, knocks the board to jump the hurdles,
/// twists at each junction a little late, and misses one junction on purpose to show the recovery.
class FunRunnerPlayer : public ScriptedPlayer {
 public:
  static constexpr int kLatencyFrames = 15;
  /// The junction (counted from 1) that it runs past on purpose; 0 for none.
  int missJunction = 3;
  BoardMove Play(Engine& engine) override;

 private:
  LateReaction<float> lateTilt_{kLatencyFrames};
  LateReaction<float> lateTwist_{kLatencyFrames};
  LateReaction<float> lateLift_{kLatencyFrames};
  int joltFrame_ = -1;
  int junctions_ = 0;
  bool inWindow_ = false;
  bool missing_ = false;
  bool twistedLeft_ = false;
};

/// Game 2: its scene and scripted player.
[[gnu::cold]] void RegisterFunRunnerGame(Engine& engine, GameRegistry& registry);
void BuildFunRunnerScene(Scene& scene);

}  // namespace corvane::funrunner

namespace corvane {
using funrunner::RegisterFunRunnerGame;
}
