#pragma once

#include "core/scene_controller_base.h"
#include "core/twist_indicator.h"
#include "engine/animation/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components.h"
#include "engine/track/riders.h"
#include "games/runners/follow/follow_camera.h"
#include "minigame/registry.h"
#include "minigame/run_controller.h"

#include <array>
#include <string>
#include <vector>

namespace corvane {

class WBPlayerController;

/// The tags the rider's contacts go by. "Water" marks a ramp and "Hole" a shark, as the course data
/// has always named them; "Collactable" keeps its old spelling for the same reason.
namespace wb_tags {
inline constexpr const char* kRamp = "Water";
inline constexpr const char* kObstacle = "Obstacle";
inline constexpr const char* kShark = "Hole";
inline constexpr const char* kRough = "Rough";
inline constexpr const char* kItem = "Collactable";
inline constexpr const char* kCoin = "Coin";
}  // namespace wb_tags

/// The names of the game's effects, as its sound bundle holds them.
namespace wb_sounds {
inline constexpr const char* kBundle = "wakeboard/wakeboardsounds";
inline constexpr const char* kCrash = "WakeBoardCrash";
inline constexpr const char* kJump = "WakeBoardJump";
inline constexpr const char* kSplash = "WakeBoardSplash";
inline constexpr const char* kCoin = "WakeBoardCoin";
}  // namespace wb_sounds

// ---- Placed objects -----------------------------------------------------------------------------------

enum class WBCollectableType { Coin = 0, Bonus = 1, Box = 2 };

/// A floating item. Only items of type `Coin` can be collected; they pay `Points` once.
class WBCollectable : public Copyable<WBCollectable> {
 public:
  WBCollectableType collectable = WBCollectableType::Coin;
  int Points = 0;
  bool isHit = false;
  Handle<MeshRenderer> collectableMesh;
  /// The colours the item's mesh may take, one drawn when it appears.
  std::vector<Color> materialList;
  void OnEnable() override;
  bool WantsSteps() const override { return false; }
};

/// Bobs its object up and down on the swell, on the physics clock: an item's model, under its trigger.
class WBFloatController : public Copyable<WBFloatController> {
 public:
  float amplitude = 0.5f;
  float frequency = 1;
  Vec3 posOffset{0};
  Vec3 tempPos{0};
  void Start() override;
  void Update() override;
};

/// A coin of a rock, buoy or ramp group: it turns where it floats and, once taken, flies up and goes.
class WBCoinEffect : public Copyable<WBCoinEffect> {
 public:
  static constexpr double kGoneSeconds = 2;
  /// The child that turns: a trigger that turned would be tested against the whole world each step.
  static constexpr const char* kSpin = "Spin";
  float fractionOfJourney = 1;
  bool isPlayerHit = false;
  void PlayerHitFn();
  void Update() override;

 private:
  Transform& Turning();
  Handle<Object> spin_;  // found once: a search of the children each frame costs more than the turn
};

/// A shark that waits, surfaces and swims across the course for ten seconds.
class WBSharkController : public Copyable<WBSharkController> {
 public:
  static constexpr float kSwimPerFrame = 0.1f;
  static constexpr double kSwimSeconds = 10;
  Handle<Object> parentObj;
  Handle<Animator> sharkAnim;
  bool isMove = false;
  void Start() override;
  void Update() override;
  /// The rider hit it: it dives away.
  void HideObject();
};

/// Three rocks, one of which gives way to a coin when the segment comes.
class WBRockController : public Copyable<WBRockController> {
 public:
  std::vector<Handle<Object>> rockList, coinList;
  void OnEnable() override;
  bool WantsSteps() const override { return false; }
};

/// A line of eight buoys with one left out and a coin in its place.
class WBBuoysController : public Copyable<WBBuoysController> {
 public:
  std::vector<Handle<Object>> buoysList, coinList;
  void OnEnable() override;
  bool WantsSteps() const override { return false; }
};

/// A ramp with two coin groups: on the ramp (0) and before it (1); at most one shows.
class WBWoodenRamp : public Copyable<WBWoodenRamp> {
 public:
  std::array<Handle<Object>, 2> conList;
  void OnEnable() override;
  bool WantsSteps() const override { return false; }
};

/// A palm of the shore, which settles into its place a second after it appears.
class WBTreeController : public Copyable<WBTreeController> {
 public:
  static constexpr double kSettleSeconds = 1;
  Vec3 pos{0};
  void Start() override;
  bool WantsSteps() const override { return false; }
};

/// Counts of each obstacle that one segment receives at a rider level.
struct WBLevelCounts {
  int ramps, buoys, sharks, boats;
};

/// Fills a course segment with ramps, buoy lines, sharks, boats and perhaps a buoy blocker when the
/// segment comes, by the rider's level. A rough-water segment places nothing.
class WBObstacleController : public Copyable<WBObstacleController> {
 public:
  enum Template { kRamp = 0, kBuoyLine = 1, kShark = 2, kBoatA = 3, kBoatB = 4, kBlocker = 5 };
  static WBLevelCounts CountsFor(int level);

  std::vector<Handle<Object>> rampObj, buoysObj, sharkObj, boatObj;
  Handle<Object> buoysBlockerPos;
  /// Template names in the order of `Template`, under `bundle`.
  std::string bundle;
  std::array<std::string, 6> templates;
  bool isSeaweedNode = false;
  int levelno = 1;
  /// What the last activation placed, by template, for the course's own checks.
  std::array<int, 6> placed{};

  void OnEnable() override;
  bool WantsSteps() const override { return false; }

 private:
  void PlaceFrom(std::vector<Handle<Object>>& list, int count, int templateIndex, Vec3 local);
  int _index = 0;
  std::vector<Handle<Object>> rampList, buoysList, SharkList, boatList;
};

/// Fills a segment's item anchors with floating items when the segment comes.
class WBCollectableController : public Copyable<WBCollectableController> {
 public:
  static constexpr int kFirstLevelCount = 10;
  std::vector<Handle<Object>> collectablePos;
  std::string bundle;
  std::array<std::string, 4> templates;
  int levelno = 1;
  int _noOfcollectableEnabled = kFirstLevelCount;
  /// The template drawn for each item of the last activation.
  std::vector<int> drawn;

  /// Which template an item gets: a quarter each, except that the last comes only one time in three
  /// of its draws and gives way to the second otherwise.
  static int DrawTemplate(Random& random);

  void OnEnable() override;
  bool WantsSteps() const override { return false; }

 private:
  int randomNo = 0;
  int _index = 0;
};

/// The game's twist gauge. A side is done once its fill has come down to 0.1, which a twist of 18 to 22
/// degrees toward it gives; a rider figure on the gauge turns 5 degrees for each degree of twist. Both
/// sides pay 30 at once; when the gauge closes after 4 s one side pays 15 and none 0.
class WakeboardTwistIndicator : public TwistIndicatorController {
 public:
  static constexpr int kBothSides = 30;
  static constexpr int kOneSide = 15;
  static constexpr float kJacketPerDegree = -5;
  static constexpr float kJacketLimit = 90;

  WakeboardTwistIndicator() {
    _maxProgress = maxProgress;
    _maxTwist = maxTwist;
  }
  float maxProgress = 0.1f;
  float maxTwist = 18;
  Image* LeftActiveArrow = nullptr;
  Image* RightActiveArrow = nullptr;
  /// The figure's turn in degrees, which the layout draws.
  Slider* jacketObj = nullptr;

  void LeftIndicatorProgress(float twist) override;
  void RightIndicatorProgress(float twist) override;
  void ShowIndicator(std::function<void(int)> completeHandler) override;
  void HideIndicator() override;
  using TwistIndicatorController::ShowIndicator;
  float JacketAngle() const { return jacket_; }

 private:
  void Side(Image* fill, Image* arrow, bool& done, float f);
  void SetJacket(float degrees);
  float jacket_ = 0;
};

// ---- Rider and boat -----------------------------------------------------------------------------------

/// The boat: its track follower carries boat and rider; the follow speed is the forward speed.
class WBBoatController : public Copyable<WBBoatController> {
 public:
  TrackFollower* runnerScript = nullptr;
  bool WantsSteps() const override { return false; }
};

/// The rider's trigger body: the contacts with ramps, obstacles, sharks, rough water, items and coins,
/// the jump's rise and fall, and the floating score of a collected item.
class WBPlayerCollisionController : public Component {
 public:
  static constexpr float kJumpStep = 0.5f;  // units a physics step, up and then down
  static constexpr double kRiseSeconds = 0.5;
  static constexpr double kHitSeconds = 1;
  static constexpr int kRampPoints = 10;
  static constexpr int kCoinPoints = 5;
  /// The floating score rises in canvas units, each this many world units.
  static constexpr float kCanvasUnit = 0.0025f;

  WBPlayerController* playerController = nullptr;
  bool isHit = false;
  Handle<Object> particleObj;
  bool isMoveUpWards = false;
  bool isMoveDwonwards = false;
  Handle<Object> scoreText;
  Vec3 scoreTextStartPoss{0};
  bool isScoreTextMove = false;
  Rigidbody* rb = nullptr;

  void ResetHit();
  void ResetMove();
  void StopScoreTextAnim();

  int Jumps() const { return jumps_; }
  /// Told by a variant when the rider took off from a ramp.
  virtual void OnRampJump() {}
  int Coins() const { return coins_; }
  int Items() const { return items_; }

 protected:
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void RampJump();
  void Crash(Object& obstacle, bool shark);
  void Collect(Object& item);
  void TakeCoin(Object& coin);
  int jumps_ = 0, coins_ = 0, items_ = 0;
};

/// The rider: steered sideways by tilt, the boat sped up and slowed by forward and back tilt, thrown
/// down by obstacles and sharks until the board is twisted both ways, slowed by rough water. Its
/// level rises every 45 s, which raises the speed and fills later segments with more.
class WBPlayerController : public Component {
 public:
  static constexpr double kLevelSeconds = 45;
  static constexpr double kGaugeDelaySeconds = 1;
  static constexpr double kImmuneSeconds = 3;
  static constexpr double kRoughSeconds = 5;
  static constexpr float kRoughSpeed = 5;

  WBBoatController* boatController = nullptr;
  corvane::MiniGameController* MiniGameController = nullptr;
  Handle<Animator> playerAnimator;
  WBCameraController* camScript = nullptr;
  Handle<Object> boardChild;
  WBPlayerCollisionController* collision = nullptr;

  float currentXPos = 0;
  float gyroMax = 0.006f;
  float _speed = 0.46257f;
  float Velocity = 1.2f;
  float boundary = 15;

  float _playerSpeedFactor = 3;
  float _playerIdealSpeed = 20;
  float _playerMaxSpeed = 45;
  float CurrentSpeed = 30;
  float tiltSpeed = 0;

  bool isGamePlayStart = false;
  bool isPause = false;
  bool isPlayerJump = false;
  bool isPlayerSeaweedHit = false;
  bool isObstacleHit = false;
  bool isDobleTap = false;
  int levelNo = 1;

  Vec3 startPos{0};
  float distance = 0;
  float prevDistance = 0;

  virtual void StartGame();
  void PauseGame();
  virtual void PlayerHit();
  void PlayerSeaweedHit();
  void ShowTwistIndicator();
  void ResetPlayerSpeed();
  void ResetObstacleHit() { isObstacleHit = false; }
  /// The level step: faster and a new cap while under 50, and one level more in any case.
  void LevelUp();
  void AddScore(int score);
  void SetRandonAnimation();
  void ResetAnim();
  void Trigger(std::string_view name);

  float FollowSpeed() const {
    return boatController && boatController->runnerScript ? boatController->runnerScript->followSpeed : 0;
  }
  void SetFollowSpeed(float speed);
  int Crashes() const { return crashes_; }
  int RoughHits() const { return roughHits_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;
  /// Back on the board after a fall: riding at the floor speed, obstacles ignored for 3 s more.
  void GetUp();
  int crashes_ = 0, roughHits_ = 0, recoveries_ = 0;

 private:
  void Resume();
};

/// The scene's root: starts the gyroscope and the run, pauses the ride when the restart menu opens,
/// and half a second later starts the clock, the ride and the tune.
class WBGameController : public SceneControllerBase {
 public:
  static constexpr const char* ASSET_FOLDER_PATH = "wakeboard/wakeboardenvironment";
  static constexpr double kStartDelaySeconds = 0.5;
  corvane::MiniGameController* miniGameController = nullptr;
  WBPlayerController* playerController = nullptr;
  void OnSceneReady() override;
};

/// The start that the wakeboard scenes share: gyroscope, landscape, the run's set-up, the pause when the
/// restart menu opens, and half a second later the clock, the ride and the tune. `owner` runs the wait.
void StartWakeboardRide(Component& owner, corvane::MiniGameController* run, WBPlayerController* rider);

/// Puts the scene's chase camera behind the rider's board.
void FollowBoard(Scene& scene, WBPlayerController& rider);

/// Plays by looking ahead along the course: it steers for coins, coin items and ramps and around what
/// would throw it, with the board tipped forward; after a while it rides into rough water and into an
/// obstacle once each on purpose, and twists free.
class WakeboardPlayer : public ScriptedPlayer {
 public:
  static constexpr int kLatencyFrames = 15;
  static constexpr float kTwistDegrees = 20;
  static constexpr float kTwistPerFrame = 2;
  float forwardTilt = 0.2f;
  /// Seconds of play before it seeks rough water and then an obstacle on purpose.
  double roughAfter = 20;
  double crashAfter = 30;
  BoardMove Play(Engine& engine) override;

 private:
  LateReaction<float> late_{kLatencyFrames};
  int twistFrames_ = 0;
  bool twistedLeft_ = false;
  float twist_ = 0;
};

/// Game 27: its course pieces, scene and scripted player.
[[gnu::cold]] void RegisterWakeboardGame(Engine& engine, GameRegistry& registry);
void BuildWakeboardScene(Scene& scene);

}  // namespace corvane
