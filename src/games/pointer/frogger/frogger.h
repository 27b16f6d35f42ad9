#pragma once

#include "core/scene_controller_base.h"
#include "engine/animation/animator.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components.h"
#include "minigame/registry.h"
#include "minigame/run_controller.h"
#include "minigame/tilt_aim.h"

#include <functional>
#include <string>
#include <vector>

namespace corvane {

/// The tags the frog reacts to.
namespace frogger_tags {
inline constexpr const char* kHazard = "Finish";  // vehicles and other things that knock the frog out
inline constexpr const char* kEntry = "Respawn";  // a node's entry trigger
inline constexpr const char* kHalfWay = "Hole";   // a node's half-way trigger
inline constexpr const char* kFloat = "Water";    // things the frog rides once it touches them
inline constexpr const char* kCoin = "Coin";
inline constexpr const char* kSwim = "Startpos";   // where the frog starts to swim
inline constexpr const char* kLand = "EndPoint";   // where it walks again
inline constexpr const char* kBlock = "Junction";  // things that stop the frog
inline constexpr const char* kPlayer = "Player";
}  // namespace frogger_tags

class FroggerPlayerController;

/// Lets go of a frog riding on this object (or on one of its children), keeping where the frog stands;
/// called before a carrier is hidden or destroyed so the frog never goes with it.
void ReleaseRider(Object& carrier);

// ---- Lanes ------------------------------------------------------------------------------------------------

/// A vehicle: it moves by x -= speedX each physics step.
class FroggerVehicle : public Copyable<FroggerVehicle> {
 public:
  float speedX = 1;
  /// The end of the road it came from, which decides where it leaves (a push can change its speed).
  bool fromRight = true;
  void FixedUpdate() override;
  void HideVehicle() { GetObject().SetActive(false); }
};

/// A vehicle's front trigger: catching up with a slower vehicle pushes it on and slows this one.
class FroggerVehicleCollider : public Copyable<FroggerVehicleCollider> {
 public:
  static constexpr float kPush = 0.5f;
  static constexpr double kBlockSeconds = 0.5;
  float speedX = 1, tempSpeed = 1;
  FroggerVehicle* vehicleCtrl = nullptr;
  bool isHit = false;
  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
  bool WantsSteps() const override { return false; }
};

/// A road node's traffic.
class FroggerVehicleController : public Copyable<FroggerVehicleController> {
 public:
  enum class Direction { Left = -1, Right = 1 };
  bool randomizeValues = false;
  Direction direction = Direction::Right;
  float speed = 2;
  float interval = 3;
  float leftX = -20, rightX = 20;
  std::vector<std::string> vehicles;  // template names
  std::vector<Object*> leftSpawnPoints, rightSpawnPoints;
  float elapsedTime = 0;
  std::vector<Handle<Object>> cars;
  std::vector<Object*> rightPosList;
  int vehicleCount = 0;
  int levelNo = 0;
  bool isStartVehicle = true;
  int tempvlue = 0;
  int tempVehiclePos = 0;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void StartVehicleCreation();
  void VehicleCreation();
  static int FirstVehicles(int level);

 private:
  Object& MakeVehicle(Vec3 at, Direction from, float absSpeed);
};

/// A floating object: it drifts by x -= speedX each physics step and hides itself after its time.
class FroggerWoodMove : public Copyable<FroggerWoodMove> {
 public:
  float speedX = 1;
  float hideTime = 45;
  void Start() override;
  void FixedUpdate() override;
  void Hide();

 private:
  double hideAt_ = -1;
};

/// Scrolls the water: the offset grows by dt x scrollSpeed / 10 each frame and moves the ripples.
class FroggerWater : public Copyable<FroggerWater> {
 public:
  float scrollSpeed = 0.5f;
  float offset = 0;
  bool rotate = false;
  /// The ripple pattern that the offset slides along, and the length after which it repeats.
  Object* ripples = nullptr;
  float repeat = 6;
  void Update() override;
};

/// A river node's floating objects, log pairs and obstacle set.
class FroggerWoodController : public Copyable<FroggerWoodController> {
 public:
  bool randomizeValues = false;
  int direction = 1;
  float speed = 2, leftX = -20, rightX = 20;
  float interval = 3;
  std::vector<std::string> floating;  // template names of the six floating kinds
  std::vector<Object*> woodPoints;
  Object* flotingPoints = nullptr;
  float elapsedTime = 0;
  std::vector<Handle<Object>> moveObj;
  int levelNo = 0;
  float timeInterval = 9;
  Handle<Object> startObj;
  std::string obstacleset;
  Object* obstaclesetPos = nullptr;
  float startTime = 5;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void FloatingCreation();
  void WoodCreation();
  void WoodCreationFnCall();
  /// The river's timings and drift by level.
  static float IntervalFor(int level);
  static float FloatSpeedFor(int level);
  static float WoodSpeedFor(int level);

 private:
  Object* MakeFloat(const std::string& kind, int k, Vec3 at, float speedX);
};

/// Trees and fences of a node, placed on its first frame.
class FroggerObstacleController : public Copyable<FroggerObstacleController> {
 public:
  std::vector<Object*> treePos, treePosSecondHalf, fencePos, fencePosSecondHalf;
  std::vector<std::string> trees;  // templates
  std::string fence;
  int nodeType = 0;
  std::vector<Handle<Object>> ObstacleListObj;
  void Start() override;
  void HideObjectList();
  bool WantsSteps() const override { return true; }

 private:
  void Place(std::vector<Object*> points, int count, bool fences);
};

/// Coins and insects of a node, placed on its first frame.
class FroggerCollectableController : public Copyable<FroggerCollectableController> {
 public:
  std::vector<Object*> collectablePos, insectPos, insectSeondHalfPos;
  std::vector<std::string> collectables, insects;  // three and two templates
  int levelno = 1;
  bool isInsectActive = false;
  int nodeType = 0;
  void Start() override;

 private:
  void Place(std::vector<Object*> points, int count, const std::vector<std::string>& kinds);
};

/// Turns a coin 2 degrees a frame; once told it was hit it flies up and goes.
class FroggerCoinEffect : public Copyable<FroggerCoinEffect> {
 public:
  float fractionOfJourney = 1;
  bool isPlayerHit = false;
  void Update() override;
  void PlayerHitFn();
};

/// Bobs its object about where it first stood, on the fixed clock.
class FroggerFloatController : public Copyable<FroggerFloatController> {
 public:
  float degreesPerSecond = 15, amplitude = 0.5f, frequency = 1;
  Vec3 posOffset{0}, tempPos{0};
  void Start() override;
  void Update() override;
  void UpdateStartPosition() { posOffset = GetTransform().LocalPosition(); }

 private:
  double clockStart_ = 0;
};

/// Hides its object 50 s after it becomes active.
class FroggerObstcale : public Copyable<FroggerObstcale> {
 public:
  static constexpr double kLifeSeconds = 50;
  void OnEnable() override;
  void Hide() { GetObject().SetActive(false); }
  bool WantsSteps() const override { return false; }
};

/// A node's entry trigger: the respawn points of its two halves.
class FroggerSpawnController : public Copyable<FroggerSpawnController> {
 public:
  std::vector<Object*> playerSpawnPos, playerSpawnPosSecondHalf;
  bool WantsSteps() const override { return false; }
};

/// A trigger that only marks a thing; its contacts do nothing.
class FroggerBlock : public Copyable<FroggerBlock> {
 public:
  bool WantsSteps() const override { return false; }
};

// ---- Frog -------------------------------------------------------------------------------------------------

/// The frog's front sensor: forward motion stops while it overlaps something that blocks the way.
class FroggerCollider : public Component {
 public:
  FroggerPlayerController* playerscript = nullptr;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  bool WantsSteps() const override { return false; }
  /// The blocker overlapped last, if any (for the look and for the scripted player).
  Object* Blocker() const { return blocker_.Get(); }

 private:
  Handle<Object> blocker_;
  int overlaps_ = 0;
};

/// The recovery pointer: tilting moves it over the view; holding it on the knocked-out frog fills it.
class FroggerPointerController : public Component {
 public:
  static constexpr float kDepth = 10.04988f;
  static constexpr float kRecoverAt = 0.98f;
  float currentXPos = 0, currentYPos = 0;
  float _speed = 0.2f, gyroMax = 0.005f, Velocity = 1.2f;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  FillRing* progressImage = nullptr;
  float fillamount = 0;
  FroggerPlayerController* playerController = nullptr;
  bool isPauseGame = false;

  void Start() override;
  void FixedUpdate() override;
  /// Shown for a recovery: empty, at its origin; its steering goes on from where it was.
  void Show();
  Vec2 Position() const { return {currentXPos, currentYPos}; }

 private:
  void SetBounds();
  bool bounded_ = false;
};

/// Keeps the camera behind the frog: y and z move 0.125 of the way each physics step. While the frog is on
/// its way the camera rides higher and looks further down, so that the lanes ahead, their traffic and
/// the frog fill the view and the ground behind the frog takes little of it; as the frog hurries it
/// lifts its gaze to the lanes and hills ahead. Once the frog is knocked out (or before it sets off) it
/// comes back to its resting place, lower and looking at the frog, where the recovery ring reaches it.
class FroggerCameraFollow : public Component {
 public:
  Object* target = nullptr;
  float smoothSpeed = 0.125f;
  /// Where the camera rests behind the frog, and where it rides while the frog is on its way.
  Vec3 offset{0, 5.5f, -11.5f};
  Vec3 playOffset{0, 9, -10};
  /// Degrees below the horizon at rest and on the way, and how many fewer at full pace.
  float pitch = 15, playPitch = 24, lookAhead = 6;
  /// The part of the way to its new pitch that the camera turns each physics step, and the part of the
  /// way back to its resting place after a knock-out, quicker, so that the ring reaches the frog soon.
  float pitchEase = 0.06f, restEase = 0.25f;
  void FixedUpdate() override;
  /// How far it is from its resting place (0) to its place on the way (1).
  float Riding() const { return riding_; }

 private:
  float lifted_ = 0;
  float riding_ = 0;
};

/// The course's side walls ride along with the frog.
class FroggerSideWalls : public Component {
 public:
  Object* frog = nullptr;
  void FixedUpdate() override;
};

class FroggerGameController;

/// The frog: walks ahead, steers by the tilt, swims, rides floating things, collects, gets knocked out,
/// and makes the course ahead of itself.
class FroggerPlayerController : public Component {
 public:
  static constexpr float kSpeedTemp = 0.46257f;
  static constexpr float kGyroMax = 0.25f;
  static constexpr float kSpeedFactor = 0.3f;
  static constexpr float kIdealSpeed = 1.5f;
  static constexpr float kMaxSpeed = 5;
  static constexpr float kTurnPerUnit = 200;
  static constexpr float kTurnRate = 3;
  static constexpr float kNodeDepth = 39;
  static constexpr float kNodeX = 18.6f;
  static constexpr float kStartX = -22.4f;
  static constexpr int kCoinScore = 15;
  static constexpr float kWalkY = -0.15f, kSwimY = -0.7f;
  static constexpr Vec3 kColliderSize{1, 0.8302844f, 1}, kColliderCentre{0, 0.3781937f, 0};
  static constexpr Vec3 kWaitColliderSize{1.2f, 1, 1.2f}, kWaitColliderCentre{0, 0.46f, 0};

  bool _isMoving = false;
  float _speedTemp = kSpeedTemp, gyroMax = kGyroMax;
  Vec2 dir{0};
  float _speed = kSpeedTemp, Velocity = 3;
  Rigidbody* body = nullptr;
  int nodeNo = 2;
  int nodeTye = 0;
  std::vector<std::string> nodeTemplates;  // road, river
  int backJumpCount = 0;
  Handle<Object> startvehicleObj;
  Handle<Object> startNode;
  std::vector<Handle<Object>> nodes;
  Object* leftSideObject = nullptr;
  Object* rightSideObject = nullptr;
  Camera* froggerCam = nullptr;
  MiniGameController* miniGameController = nullptr;
  bool isPauseGame = false;
  std::vector<Object*> playerSpawnPos, playerSpawnPosSecondhalf;
  Object* frogObj = nullptr;
  int tempLevelNo = 1;
  int levelNo = 0;
  Object* pointerObj = nullptr;
  FroggerPointerController* pointercontroller = nullptr;
  bool isCrossFirstHalf = false;
  BoxCollider* frogCollider = nullptr;
  Object* frogBlinkEffect = nullptr;
  bool isForwardMove = true;
  float CurrentSpeed = kIdealSpeed;
  float _playerSpeedFactor = kSpeedFactor, _playerIdealSpeed = kIdealSpeed, _playerMaxSpeed = kMaxSpeed;
  Animator* playerAnim = nullptr;
  float tempAnimSpeed = 1;
  bool isHitSwimObj = false;
  bool isHit = false;
  Vec2 _normalizedRotation{0};
  float xValue = 0;
  float tempvelue = kTurnPerUnit;
  /// Told of every event, for the look and the sound; the rules never wait on it.
  std::function<void(const std::string& event, Vec3 at)> onEvent;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  void StartGame();
  void TwistComplete();
  void TwistCallDelay();
  void TwistCallFn();
  void ResetPlayerMove() { _isMoving = true; }
  void ResetTurn() {}
  void ResetHitSwim() { isHitSwimObj = false; }
  void Nodegeneerator();
  void PauseGame();
  /// The node the frog is in: the last one it entered.
  Object* CurrentNode() const;
  int Swims() const { return swims_; }
  bool Swimming() const { return swimming_; }
  int NodesMade() const { return nodeNo - 2; }
  Object* Riding() const;

 private:
  void Emit(const std::string& event, Vec3 at) const {
    if (onEvent) onEvent(event, at);
  }
  void Hit();
  void Detach();
  void SetCollider(Vec3 size, Vec3 centre);
  int swims_ = 0;
  bool swimming_ = false;
};

/// The start piece's root: names the frog inside it.
class FroggerAssetController : public Component {
 public:
  FroggerPlayerController* playerController = nullptr;
  bool WantsSteps() const override { return false; }
};

/// The scene's root: starts the run through the framework, loads the start piece and starts play.
class FroggerGameController : public SceneControllerBase {
 public:
  static constexpr const char* ASSET_FOLDER_PATH = "frogger/froggerenvironment";
  static constexpr const char* environmentNames = "FroggerEnvironment";
  static constexpr double kLeadInSeconds = 0.5;
  static constexpr double kLoadTimeoutSeconds = 4;

  MiniGameController* miniGameController = nullptr;
  FroggerPlayerController* playerController = nullptr;
  Object* loadingBg = nullptr;
  Handle<Object> tempBgObj;

  void OnSceneReady() override;
  void InitEnvironment();
  void StartGame();
  /// The fixed clock's reading when the scene started: the bobs of the course count from it.
  double FixedClockStart() const { return fixedClockStart_; }

 private:
  double fixedClockStart_ = 0;
  void EnvironmentReady(Object* environment);
  bool ready_ = false;
};

/// Game 34: its scene, course pieces and scripted player.
[[gnu::cold]] void RegisterFroggerGame(Engine& engine, GameRegistry& registry);
void BuildFroggerScene(Scene& scene);

}  // namespace corvane
