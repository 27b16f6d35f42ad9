#pragma once

#include "core/scene_controller_base.h"
#include "engine/physics/colliders.h"
#include "engine/render/components.h"
#include "engine/track/riders.h"
#include "games/vehicles/kartphysics/kart.h"
#include "games/vehicles/kartphysics/kart_input.h"
#include "games/vehicles/kartphysics/kart_rig.h"
#include "games/vehicles/kartphysics/kart_runner.h"
#include "minigame/registry.h"
#include "minigame/run_controller.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace corvane {

namespace kart_tags {
inline constexpr const char* kObstacle = "Obstacle";
inline constexpr const char* kBumper = "Bumper";
inline constexpr const char* kBarricade = "barricade";
inline constexpr const char* kCollectable = "Collactable";
inline constexpr const char* kPowerUp = "PowerUp";
inline constexpr const char* kFinish = "Finish";
inline constexpr const char* kCurveMarker = "CSStack";
inline constexpr const char* kWrongWay = "CSCoin";
inline constexpr const char* kCone = "cone";
inline constexpr const char* kHole = "Hole";
}  // namespace kart_tags

class KartAI;
class KartAIController;
class KartPlayerController;
class KartUIController;

// ---- Things on the track ---------------------------------------------------------------------------------

enum class KartCollectableType { Coin = 0, Bonus = 1, Box = 2 };

class KartCollectable : public Copyable<KartCollectable> {
 public:
  KartCollectableType collectable = KartCollectableType::Coin;
  int Points = 5;
  /// The spinning mesh. A segment left behind is taken down a part at a time, deepest first, so the mesh
  /// can be gone while the collectable still steps: it is held by handle, not by pointer.
  Handle<Object> childObj;
  /// The mesh spins 200 degrees a second about its own z axis.
  void Update() override;
  void Remap(const CloneMap& map) override { childObj = map(childObj); }
};

/// A taken coin's sparkle: it rises towards height 25 and is gone 2 s after it was made.
class KartCoinEffect : public Copyable<KartCoinEffect> {
 public:
  float fractionOfJourney = 1;
  void Start() override;
  void Update() override;
};

/// The type of a placeholder node: which template a segment puts there.
class KartObstacleType : public Copyable<KartObstacleType> {
 public:
  int obstacleType = 0;
  bool WantsSteps() const override { return false; }
};

/// Fills its segment, each time the segment is laid, with a number of obstacles that grows with the
/// level, two props, and now and then a power-up and a smoking kart.
class KartObstacleControler : public Copyable<KartObstacleControler> {
 public:
  std::vector<Object*> obstacle, props;
  std::vector<Object*> propsList, obstacleList;
  int noOfObstacleTobeEnabled = 0;
  Object* powerUpObj = nullptr;
  Object* smokeKart = nullptr;
  int levelno = 1;
  /// Builders of the templates by type.
  std::vector<std::function<void(Object&)>> obstacleTemplates, propTemplates;
  int nodeType = 1;  // 0: a segment that carries nothing
  int obstacleType = 0;

  void Awake() override;
  void OnEnable() override;
  bool WantsSteps() const override { return false; }

 private:
  void Fill();
};

/// A segment of the race's track. Its check of the player's segment count never finds more than 25.
class KartLevelSegment : public Copyable<KartLevelSegment> {
 public:
  void OnEnable() override;
  bool WantsSteps() const override { return false; }
};

// ---- Computer karts --------------------------------------------------------------------------------------

/// A computer kart: a lane runner that draws a new speed every 5 to 9 s, changes lane in front of
/// obstacles, and reacts when the player runs into it.
class KartAI : public Copyable<KartAI> {
 public:
  TrackFollower* runnerScript = nullptr;
  int kartType = 0;
  bool isActive = true, isLineSwitch = false, isHitActive = false;
  Object* pathCollider = nullptr;
  Object* sideCollider = nullptr;
  Object* kartCollider = nullptr;
  Object* kartBackLeft = nullptr;
  Object* kartBackRight = nullptr;
  bool isKartMove = false;
  std::array<int, 3> randomNo{0, 1, 2};
  bool isPlayerHit = false;
  std::vector<MeshRenderer*> kartBody, characterBody;
  Object* kartMesh = nullptr;
  bool isSpeedDecrease = false, isSpeedIncrease = false;
  float increaseSpeed = 0;
  bool isPauseGame = false;
  int levelNo = 1;
  bool isFirstTime = false;
  /// Told of a contact of the kart, for the look and the sound.
  std::function<void(const std::string&)> onEvent;

  /// Lane numbers count from 1 (far left) to 5 (far right).
  int Lane() const { return runnerScript ? runnerScript->Lane() + 1 : 0; }

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

  void StartAIFn();
  void SpeedFn();
  void SetNextPath();
  void HitObstacle();
  void HitPlayerKart();
  void HitReset();
  void ResetLineSwitch() { isLineSwitch = false; }
  void RestAIKart();
  void ColliderOnFN();
  void PauseGame();
  void PauseKartAI();
  void HitBackPlayerKart();
  void CollideKart();
  void HitKart();

 private:
  Task AIActivate();
  Task AILineSwitch();
  void StopTasks();
};

/// A computer kart's forward sensor: it moves its kart out of an obstacle's lane before it gets there.
class KartAICollider : public Copyable<KartAICollider> {
 public:
  bool isHitActive = true;
  KartAI* KartAIScript = nullptr;
  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
  bool WantsSteps() const override { return false; }
};

/// A start marker: it rolls forward once the race starts and sets off the first computer kart it
/// reaches.
class KartAIDummyMovement : public Copyable<KartAIDummyMovement> {
 public:
  int speed = 3;
  bool isMove = false;
  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
};

/// Makes the four computer karts with their colours and releases them through the start markers.
class KartAIController : public Copyable<KartAIController> {
 public:
  static constexpr int kKarts = 4;
  /// Builds one computer kart of a colour pair into its root.
  std::function<KartAI&(Scene&, int index)> AIKart;
  std::array<KartAI*, kKarts> AIKartTemp{};
  KartAI* kart = nullptr;
  std::vector<Color> kartMaterial, characterMaterial;
  std::array<int, kKarts> randomNo{0, 1, 2, 3};
  std::array<KartAIDummyMovement*, kKarts> kartDummy{};
  std::array<std::vector<MeshRenderer*>, kKarts> kartMesh, kartPlayerHeadMesh;
  int levelNo = 1;
  /// Where along the track the computer karts wait to be released.
  float startDistance = 40;

  static constexpr std::array<int, kKarts> kStartLane{1, 2, 4, 5};
  static constexpr std::array<float, kKarts> kStartX{-6, -3, 3, 6};

  void Start() override;
  void LevelUpdateFn();
  void GameStartFn();
  void GamePauseFn();
  bool WantsSteps() const override { return false; }
};

// ---- The player ------------------------------------------------------------------------------------------

/// The player's kart in the race: tilt sideways steers, tilt forward and back moves the target speed,
/// the distance driven scores, and the track's obstacles, computer karts, coins, power-ups, finish
/// gates and curve markers act on it through its trigger contacts.
class KartPlayerController : public Copyable<KartPlayerController> {
 public:
  static constexpr double kFreezeSeconds = 0.5;
  static constexpr double kImmunitySeconds = 4;
  static constexpr double kPowerUpSeconds = 5;
  static constexpr float kPowerUpSpeed = 100;
  static constexpr int kDistancePoints = 10;
  static constexpr float kStretchGrowth = 2.5f;

  MiniGameController* miniGameController = nullptr;
  KartAIController* kartAIControllerScript = nullptr;
  KartUIController* uiScript = nullptr;
  Kart* kartScript = nullptr;
  InputManager* inputScript = nullptr;
  KartRunner* kartRunnerScript = nullptr;
  Collider* kartMeshCollider = nullptr;
  PhysicsMaterial frictionlessMat{0, 0}, frictionMat{0, 1};
  Object* speedCollider = nullptr;
  Object* kartBackCollider = nullptr;
  Object* turnCollider = nullptr;
  /// The start gantry, and the obstacle last hit: both go with their track segments.
  Handle<Object> startNode;
  Object* collectableEffect = nullptr;
  Handle<Object> tempObj;

  float playerSpeedFactor = 5, idleSpeed = 35, playerSlowSpeed = 20, playerMaxSpeed = 120, gyroMax = 1;

  bool isPlaying = false, isPauseGame = false, isKartMove = false, isHitActive = false, isPowerUp = false;
  bool isHitHump = false, isKartTurn = false, isBreakActive = false, isStartNodeOff = false;
  bool wrongDirection = false;
  int levelNumber = 1;
  int Score = 0;
  float tiltSpeed = 0;
  Vec2 dir{0};
  Vec3 startPos{0};
  float distance = 0, prevDistance = 0;
  int curveCount = 0;
  int segmentCount = 0;
  /// Told of the run's events, for the look and the sound; the rules never wait on it.
  std::function<void(const std::string& event, Vec3 at)> onEvent;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;

  void StartFN();
  void DelayCall();
  void PauseGame();
  void ResumeGame();
  void HitAction();
  void HitReset() { isHitActive = true; }
  void HumpHitReset();
  void ResetPowerUp();
  void KartTurnOutOfLimt();
  void KartTurnReset();
  void SpeedColliderOnFn();
  void LevelGeneratorFn() {}
  void KartDrift();
  void RsetKartDrift();
  void UpdateKartAngle();
  /// A kart that has left the road (driven off its end behind, or fallen) is set back on it, in line
  /// with the track, and goes on as after a turn-guard hit.
  void KeepOnTrack();
  static float WrapAngle(float angle) { return Kart::WrapAngle(angle); }

  void Emit(const std::string& event, Vec3 at) const {
    if (onEvent) onEvent(event, at);
  }

 private:
  /// Schedules a call of the race that no longer runs once the restart menu has opened.
  void Later(const std::string& name, double delay, void (KartPlayerController::*call)());
  void Crash(Object& other, bool obstacle);
  void TwistIndicatorHidden();
  Task BounsHitEffect();
};

/// The turn guard: armed by every second curve marker, a "cone" beside the track puts the kart back in
/// line with the track.
class KartTurnCollider : public Copyable<KartTurnCollider> {
 public:
  bool isHit = false;
  KartPlayerController* kartScript = nullptr;
  void OnTriggerEnter(Collider& other) override;
  bool WantsSteps() const override { return false; }
};

/// The player's front sensor: it tells a computer kart whose side it meets that it was hit.
class KartPlayerColliderScript : public Copyable<KartPlayerColliderScript> {
 public:
  void OnTriggerEnter(Collider& other) override;
  bool WantsSteps() const override { return false; }
};

/// The player's rear sensor; it reacts to nothing.
class KartPlayerBackColliderScript : public Copyable<KartPlayerBackColliderScript> {
 public:
  void OnTriggerEnter(Collider& other) override { (void)other.GetObject().HasTag(kart_tags::kBumper); }
  bool WantsSteps() const override { return false; }
};

// ---- Scene and start lights ------------------------------------------------------------------------------

/// The start lights, the music and the level banner of the race.
class KartUIController : public Copyable<KartUIController> {
 public:
  static constexpr const char* ASSET_FOLDER_PATH = "gamedata/kartlevelgenerater";
  KartPlayerController* KartUIControllerScript = nullptr;
  /// The light panel and its two lamps (red, then green).
  Object* lightRect = nullptr;
  std::array<MeshRenderer*, 2> lightColor{};
  bool isRectMove = false;
  Object* levelupObj = nullptr;

  void Update() override;
  void StartGame();
  void PauseGame();
  void LevelUpFn(int levelno);
  void HideRectObj() {
    if (lightRect) lightRect->SetActive(false);
  }

 private:
  Task TrafficLightFN();
};

/// The scene's root: starts the run, then the start lights half a second later.
class KartGameController : public SceneControllerBase {
 public:
  static constexpr double kLeadInSeconds = 0.5;
  MiniGameController* miniGameController = nullptr;
  KartUIController* kartController = nullptr;
  void OnSceneReady() override;

 private:
  Task StartGame();
};

/// Drives the kart race by the board alone: it keeps to a lane of the track ahead, picks the coins,
/// power-ups and boxes worth the way there, swerves round obstacles and computer karts (running into one
/// of each once, to show the crash), races at full speed and brakes now and then. It reacts a quarter
/// of a second late and never tilts more than 0.2 g.
class KartRacePlayer : public ScriptedPlayer {
 public:
  static constexpr float kTilt = 0.2f;
  static constexpr int kLatencyFrames = 15;

  BoardMove Play(Engine& engine) override;

 private:
  /// Notes what the kart last ran into.
  void Saw(Engine& engine);

  LateReaction<Vec2> late_{kLatencyFrames};
  int frames_ = 0;
  int brakeFrames_ = 0;
  bool braked_ = false;
  bool hitKart_ = false, hitObstacle_ = false, wasStanding_ = false;
};

/// Game 23: its scene, track and scripted player.
[[gnu::cold]] void RegisterKartRaceGame(Engine& engine, GameRegistry& registry);
void BuildKartRaceScene(Scene& scene);

}  // namespace corvane
