#pragma once

#include "core/scene_controller_base.h"
#include "core/twist_indicator.h"
#include "engine/effects/particles.h"
#include "engine/render/components.h"
#include "engine/track/riders.h"
#include "engine/track/segment_type.h"
#include "games/vehicles/bicycle/bicycle.h"
#include "minigame/own_run.h"
#include "minigame/parts.h"
#include "minigame/registry.h"

#include <functional>
#include <string>

namespace corvane::mountainbike {

class MTBGameController;
class MTBHudController;
class MTBGameSceneController;

namespace tags {
inline constexpr const char* kObstacle = "Obstacle";
inline constexpr const char* kCollectable = "Collactable";
inline constexpr const char* kBarricade = "barricade";
inline constexpr const char* kPlayer = "Player";
inline constexpr const char* kUntagged = "Untagged";
}  // namespace tags

/// The effects of the ride, as its sound bundle names them.
namespace sounds {
inline constexpr const char* kHit = "FunRunnerHit";
inline constexpr const char* kCoin = "FunRunnerPointCollection";
inline constexpr const char* kTurn = "MTBTurnRound";
inline constexpr const char* kFree = "MTBFree";
inline constexpr const char* kReset = "MTBReset";
}  // namespace sounds

/// The layer of the ground that the wheels stand on.
inline constexpr int kGroundLayer = 8;

enum class ControllType { Tilt = 1, Twist = 2 };

/// The HUD: score with its pulse, the speed, the information box and the wrong-way sign, over the
/// run clock.
class MTBHudController : public GameHUDController {
 public:
  MTBHudController();

  Text* Speed = nullptr;
  Text* WrongWayText = nullptr;
  Image* SettingsPanel = nullptr;
  /// Shown until the trail has arrived.
  Image* LoadingPanel = nullptr;

  /// "0": a speed rounded to a whole number.
  static std::string SpeedFormat(float speed);
  /// Starts the clock; `gameOver` runs when it reaches its end, then the clock stops.
  void StartTime(std::function<void()> gameOver);
  /// Shows the score (with the carried score in a game mix) and pulses it.
  void UpdateScore(int score);
  void ResetScore() { ScoreText->SetText("0"); }
  /// The speed with no decimals.
  void UpdateDistance(float speed);
  void ShowInformation(std::string text);
  void HideInformation();
  void DisableIndication() { InfoTextBox->SetVisible(false); }
  void ShowIndication(SegmentTypeEnum type);
  void FlashWrongWay();
  void EnablePanel() { SettingsPanel->SetVisible(true); }
  void DisablePanel() { SettingsPanel->SetVisible(false); }
  int Pulses() const { return pulses_; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  int pulses_ = 0;
};

/// The rider on the bicycle: pedals by the board's forward pitch, steers by its sideways tilt (less
/// travel the faster it goes), picks up coins, stops at an obstacle until the board is twisted both
/// ways (or 3 s pass), and is put back on the trail after a stand-still.
class MTBPlayerController : public Component {
 public:
  static constexpr double kAutoRecoverSeconds = 3;
  static constexpr double kResetSeconds = 3;
  static constexpr double kArmSeconds = 10;
  static constexpr float kStandStill = 2;  // km/h

  float _kTwistFactor = 8;
  float _speed = 0.5f;
  float _leftAndRightSpeed = 10;
  ControllType controllType = ControllType::Tilt;
  float stableSpeed = 400;
  /// Picks the Android powers (and the bicycle's constants for them); read from the phone at start.
  bool isAndroid = false;

  Bicycle* bicycle = nullptr;
  TrackProjector* projector = nullptr;
  TwistIndicatorController* twistIndicatorController = nullptr;
  MTBHudController* hudController = nullptr;
  MTBGameController* GameController = nullptr;
  /// Effects: dust from the back wheel, sparks at a crash, a puff when put back.
  Handle<ParticleEmitter> Dust, Stars, Puff;

  void StartGame();
  void StopPlayer();
  void PauseGame();
  void ResumePlayer();
  void ResetGame();
  float GetAngle() const;
  int GetControllType() const { return 1; }

  // Read-outs for the scene, the scripted player and the tests.
  int Score() const { return _score; }
  float BikeSpeed() const { return bikeSpeed; }
  float TiltDown() const { return _tiltDown; }
  float PedalPower() const { return pedalPower_; }
  float ForwardInput() const { return bicycle ? bicycle->forwardInput : -1; }
  float SteeringInput() const { return bicycle ? bicycle->steering : 0; }
  float Twist() const { return twist; }
  bool IsPlaying() const { return _isPlaying; }
  bool IsObstacle() const { return _isObstacle; }
  bool IsTwistVisible() const { return _isTwistVisible; }
  bool IsArmed() const { return _isHited; }
  bool IsResetting() const { return resetting_; }
  bool IsStopped() const { return stopped_; }
  int CurrentSegment() const { return currentSegment; }
  /// The obstacle it stands at, until the ride resumes.
  Object* Obstacle() const { return obstacleGO.Get(); }
  int Crashes() const { return crashes_; }
  int Resets() const { return resets_; }
  int TurnRounds() const { return turnRounds_; }
  int Coins() const { return coins_; }

 protected:
  void Start() override;
  void Update() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void Contact(Object& other);
  void HitObstacle(Object& obstacle);
  void Ride();
  void RecoveryTwist();
  void Resume();
  void AutoRecover();
  void StandStillCheck();
  Task ResetToTrail();
  void Arm();
  float Pitch() const { return GetEngine().Input().attitudeEuler.x; }

  int _score = 0;
  bool _isHited = false;
  float bikeSpeed = 0;
  Handle<Object> obstacleGO;
  int currentSegment = 0;
  float _tiltDown = 0;
  float _baseAngle = 0, _baseAngleY = 0, _baseAngleTwist = 0;
  float twist = 0;
  bool _twistLeft = false, _twistRight = false;
  bool _isTwistVisible = false;
  bool _isPlaying = false;
  bool _isObstacle = false;
  bool resetting_ = false;
  bool stopped_ = false;  // the restart menu opened: nothing resumes or scores
  float pedalPower_ = Bicycle::kMinPower;
  int crashes_ = 0, resets_ = 0, turnRounds_ = 0, coins_ = 0;
};

enum class MTBCollectableType { Coin = 0 };

/// A coin on the trail: the rider picks it up for its points, and it flies up and ahead and goes.
class MTBCollectable : public Copyable<MTBCollectable> {
 public:
  static constexpr double kGoneSeconds = 2;

  MTBCollectableType collectable = MTBCollectableType::Coin;
  int Points = 1;

  bool IsHit() const { return _isHit; }
  void PlayAnimation();
  void DestoryObj() { GetObject().Destroy(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  bool _isHit = false;
  Handle<Collider> _collider;
  double startTime = 0;
};

/// The camera: halfway between its target and the bike across, at the target's height and just
/// ahead of it, looking at a point ahead of the bike.
class MTBCamearaController : public Component {
 public:
  Handle<Object> Target, LookAtObject, BikeTransform;
  float minZoffset = 0.2f;

 protected:
  void LateUpdate() override;
};

/// A second camera rig: above and behind its target, turned with the target's yaw and pitch.
class MountainBikeCamera : public Component {
 public:
  Handle<Object> target;

 protected:
  void LateUpdate() override;
};

/// Keeps its object behind and above a bike, swinging round late with the bike's turns: the chase
/// point that the camera frames the ride from.
class ChasePoint : public Component {
 public:
  Handle<Object> bike;
  float back = 6.2f, up = 3.0f;
  /// How quickly it swings round to the bike's heading, per second.
  float swing = 3;

 protected:
  void Update() override;

 private:
  Vec3 heading_{0, 0, 1};
  bool placed_ = false;
};

/// The run around the ride: the double tap that opens the restart menu, and what the menu stops.
class MTBGameController : public Component {
 public:
  MTBHudController* hud = nullptr;
  MTBPlayerController* playerController = nullptr;
  OwnRunController* run = nullptr;

  void Init();
  bool IsGamePlaying() const { return run && run->playing; }
  void SetGamePlaying(bool playing);
  bool MenuShown() const { return _isShowRestartMenu; }

 private:
  void MenuOpened();
  bool _isShowRestartMenu = false;
};

/// What the environment hands over.
class MTBGameEnvironment : public Copyable<MTBGameEnvironment> {
 public:
  Handle<MTBGameSceneController> GameSceneController;
  Handle<MTBPlayerController> Rider;
  Handle<Object> CameraTarget, LookAt;
  bool WantsSteps() const override { return false; }
};

/// Starts the run once the environment is in the scene: the ride, the clock and the double tap.
class MTBGameSceneController : public Copyable<MTBGameSceneController> {
 public:
  Handle<TrackGenerator> generator;
  Handle<MTBPlayerController> player;
  MTBGameController* game = nullptr;
  MTBHudController* hud = nullptr;
  parts::Sky SkyboxMaterial{};

  void Init();
  bool IsGamePlaying() const { return _isGamePlaying; }
  bool WantsSteps() const override { return false; }

 private:
  bool _isGamePlaying = false;
};

/// The scene's controller: loads the environment, wires it to the scene's run and starts it.
class MTBAssetLoadingController : public SceneControllerBase {
 public:
  static constexpr const char* ASSET_FOLDER_PATH = "mountainbike/mountainbikeenvironment";
  static constexpr const char* environmentNames = "MTBGameEnvironment";
  static constexpr const char* kSoundBundle = "mountainbike/mountainbikesounds";
  static constexpr double kLoadTimeoutSeconds = 4;

  MTBGameController* game = nullptr;
  MTBHudController* hud = nullptr;
  TwistIndicatorController* twistIndicator = nullptr;
  MTBCamearaController* camera = nullptr;

  void OnSceneReady() override;
  Object* Environment() const { return _gameEnvironment.Get(); }

 private:
  void EnvironmentReady(Object* environment);
  Handle<Object> _gameEnvironment;
};

/// Plays through the board only: pitches forward to ride fast, eases off into tight bends, steers
/// for the coins and round the obstacles (after hitting one on purpose, then twisting free), and
/// once rides into a rock beside the trail to be put back on it.
class MountainBikePlayer : public ScriptedPlayer {
 public:
  static constexpr int kLatencyFrames = 15;
  /// The obstacle (counted from 1) it rides into on purpose, and after how many seconds it steers
  /// into a rock; 0 for neither.
  int hitObstacle = 1;
  double rockAfter = 24;
  BoardMove Play(Engine& engine) override;

 private:
  LateReaction<float> lateSteer_{kLatencyFrames};
  LateReaction<float> lateTwist_{kLatencyFrames};
  int seenObstacles_ = 0;
  Handle<Object> target_, rockTarget_;
  bool twistedLeft_ = false;
  bool rocked_ = false;
  double rockStart_ = -1;
};

/// Game 6: its scene and scripted player.
[[gnu::cold]] void RegisterMountainBikeGame(Engine& engine, GameRegistry& registry);
void BuildMountainBikeScene(Scene& scene);

}  // namespace corvane::mountainbike

namespace corvane {
using mountainbike::RegisterMountainBikeGame;
}
