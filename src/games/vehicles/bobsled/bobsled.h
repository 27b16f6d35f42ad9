#pragma once

#include "core/scene_controller_base.h"
#include "core/twist_indicator.h"
#include "engine/animation/animator.h"
#include "engine/physics/colliders.h"
#include "engine/render/components.h"
#include "engine/track/riders.h"
#include "games/vehicles/kartphysics/kart.h"
#include "games/vehicles/kartphysics/kart_input.h"
#include "games/vehicles/kartphysics/kart_rig.h"
#include "games/vehicles/kartphysics/kart_runner.h"
#include "minigame/registry.h"
#include "minigame/run_controller.h"

#include <functional>
#include <string>
#include <vector>

namespace corvane {

namespace bobsled_tags {
inline constexpr const char* kCoin = "Coin";
inline constexpr const char* kWall = "Water";     // the side walls' contact strips
inline constexpr const char* kBoost = "Hole";     // speed-up zones
inline constexpr const char* kBumper = "Bumper";  // gentle speed-up zones
inline constexpr const char* kCone = "cone";
}  // namespace bobsled_tags

class BobsledCameraController;
class BobsledGameController;

/// A coin: it turns by a degree about its up axis each frame.
class BobsledCollectable : public Copyable<BobsledCollectable> {
 public:
  int Points = 1;
  void Update() override { GetTransform().Rotate({0, 1, 0}, true); }
};

/// A coin group: each time it is shown it puts one or two coins, of random templates, on random slots.
class BobsledCollectableController : public Copyable<BobsledCollectableController> {
 public:
  std::vector<Object*> collectablePos;
  /// Builders of the coin templates.
  std::vector<std::function<void(Object&)>> collectablePrefab;
  int levelno = 1;
  std::vector<Object*> tempList;
  int count = 0, lastIndex = -1, lastPrefab = -1;

  void OnEnable() override;
  bool WantsSteps() const override { return false; }
};

/// Marks a side wall's contact strip: while `isHit`, staying along it slows the sled.
class BobsledSideCollider : public Copyable<BobsledSideCollider> {
 public:
  bool isHit = true;
  bool WantsSteps() const override { return false; }
};

/// A finish arch of the track; it does nothing.
class BobsledFinishController : public Copyable<BobsledFinishController> {
 public:
  Object* finishObj = nullptr;
  int patchType = 0;
  bool WantsSteps() const override { return false; }
};

/// The twist prompt of the run: a side completes where the board is turned 8 degrees towards it; both
/// sides pay 30 at once, one side 15 when the 4 s run out, none 0.
class BobsledTwistIndicator : public TwistIndicatorController {
 public:
  static constexpr int kBothSides = 30, kOneSide = 15;
  BobsledTwistIndicator() {
    _maxProgress = 0.1f;
    _maxTwist = 8;
  }
  void Start() override {}
  void LeftIndicatorProgress(float value) override;
  void RightIndicatorProgress(float value) override;
  void ShowIndicator(std::function<void(int)> completeHandler) override;
  void ShowIndicator() override;
  void HideIndicator() override;
  /// Whether the drawn prompt may show (the run hides it during its start twists).
  void SetImagesShown(bool shown);
  bool ImagesShown() const { return imagesShown_; }

  /// The arrows that light when a side is done.
  Object* LeftActiveArrow = nullptr;
  Object* RightActiveArrow = nullptr;

 private:
  void Recount();
  bool imagesShown_ = true;
};

/// The camera behind and above the sled: it sways with the sled's sideways and vertical motion, pulls
/// back as it speeds up, freezes while the sled stands (unless `isCamActive`), and never drops more than
/// 30 units below its parent.
class BobsledCameraController : public Copyable<BobsledCameraController> {
 public:
  Vec3 targetPos{0};
  Quat targetRot{1, 0, 0, 0};
  float distance = 2, initialDist = 6, height = 0, initialHeight = 2, maxVelDist = 1;
  Vec3 localDir{0, 0, -1}, highPoint{0};
  float castDist = 0;
  Vec3 smoothVel{0};
  float smoothRate = 10, inputDeadZone = 0.1f;
  Object* targetPlayer = nullptr;
  Object* rotator = nullptr;
  Vec3 localVel{0};
  Rigidbody* rb = nullptr;
  Rigidbody* targetRb = nullptr;
  bool isCamActive = true;

  void Awake() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  void InitializeNew(Object* kart);

 private:
  Handle<Object> tempRot_, smoothObj_;
};

/// The sled of the run, a kart of the kart physics steered through the input hub: start twists set its
/// base speed, the riders jump in, tilt steers from 8.5 s, zones speed it up or slow it, coins score,
/// and a cone or a stand-still crashes it until a twist prompt puts it back on the track.
class BobsledPlayerController : public Copyable<BobsledPlayerController> {
 public:
  static constexpr double kTwistSeconds = 3.9;
  static constexpr double kSteerFrom = 8.5;
  static constexpr double kLevelSeconds = 58;
  static constexpr float kTrackY = -31;
  static constexpr int kWallSteps = 30;

  Vec2 dir{0};
  float gyroMaxSeond = 0.8f;
  MiniGameController* miniGameController = nullptr;
  Kart* kartScript = nullptr;
  InputManager* inputScript = nullptr;
  bool _isPlaying = false;
  float _playerMaxSpeed = 60;
  float tiltSpeed = 0.1f;
  bool isHitActive = false;
  float idleSpeed = 35;
  KartRunner* bobsledRunnerScript = nullptr;
  bool isPauseGame = false;
  Animator* frontRider = nullptr;
  Animator* BackRider = nullptr;
  bool isDirectionChange = false;
  Rigidbody* rb = nullptr;
  BobsledCameraController* camController = nullptr;
  int twistCount = 0;
  bool startTwist = true;
  bool twistActive = false;
  BobsledGameController* gameController = nullptr;
  float twistDuration = static_cast<float>(kTwistSeconds);
  double twistCallTime = 0;
  float speedTemp = 20;
  bool isLeftMove = true;
  float tempVelocity = 20;
  int hitCount = 0;
  bool isHitWall = false;
  TrackGenerator* levelScript = nullptr;
  int levelNo = 0;
  bool isLevelup = false;
  /// A crash prompt is open: when it closes the sled goes back on the track, whenever that is.
  bool crashPending = false;
  /// Told of the run's events, for the look and the sound; the rules never wait on it.
  std::function<void(const std::string& event, Vec3 at)> onEvent;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;

  void StartGame();
  void PauseGame();
  void ResumeGame();
  /// The sled's speed along its heading.
  float Speed() const { return kartScript ? kartScript->localVel.z : 0; }
  static float WrapAngle(float angle) { return Kart::WrapAngle(angle); }
  void KartTurnOutOfLimt();
  void KartDrift();
  void KartTurnReset();

 private:
  void Later(const std::string& name, double delay, std::function<void()> call);
  void Crash(Object* cone);
  void TwistIndicatorHidden();
  void Recover();
  void TwistEndFn();
  Task RiderJumpFn();
  Task EnvironmentChangeFn();
  void Emit(const std::string& event) const {
    if (onEvent) onEvent(event, GetTransform().Position());
  }
};

/// Points the scene controller to the sled of an environment.
class BobsledAssetController : public Copyable<BobsledAssetController> {
 public:
  BobsledPlayerController* playerController = nullptr;
  TrackGenerator* levelGenerator = nullptr;
  bool WantsSteps() const override { return false; }
};

/// The scene's root: loads the ice track, counts down "3", "2", "1", "GO", then starts the clock, the
/// sled and the music. It also holds the speed meter and the twist prompt's images.
class BobsledGameController : public SceneControllerBase {
 public:
  static constexpr const char* ASSET_FOLDER_PATH = "bobsled/bobsledenvironment";
  static constexpr const char* environmentNames = "BobsledEnvironment";
  static constexpr double kLeadInSeconds = 4;

  Handle<Object> tempBgObj;
  MiniGameController* miniGameController = nullptr;
  BobsledPlayerController* playerController = nullptr;
  Object* loadingBg = nullptr;
  Object* countDwonObj = nullptr;
  WorldText* countDownText = nullptr;
  BobsledTwistIndicator* twistImages = nullptr;
  Object* speedMeter = nullptr;
  Object* needle = nullptr;
  WorldText* speedText = nullptr;
  BobsledCameraController* camera = nullptr;
  /// Joins an arrived environment to the scene (its camera, effects and sounds).
  std::function<void(BobsledPlayerController&)> wire;

  void OnSceneReady() override;
  void SpeedMeterFn(int twistCount);
  void ShowSpeedMeter() {
    if (speedMeter) speedMeter->SetActive(true);
  }
  void HideSpeedMeter() {
    if (speedMeter) speedMeter->SetActive(false);
  }
  void HideTwist() {
    if (twistImages) twistImages->SetImagesShown(false);
  }
  void ResetTwist() {
    if (twistImages) twistImages->SetImagesShown(true);
  }
  bool Ready() const { return playerController != nullptr; }

 private:
  void EnvironmentReady(Object* environment);
  Task CountDown();
};

/// Plays the run by the board alone: three start twists, each to 9 degrees, back and to 9 the other way, then
/// steering down the channel's middle towards coins and speed-up zones, into one cone on purpose and
/// along a wall once; it twists after each crash. It reacts a quarter of a second late and never tilts
/// more than 0.2 g.
class BobsledPlayer : public ScriptedPlayer {
 public:
  static constexpr float kTilt = 0.2f;
  static constexpr int kLatencyFrames = 15;
  BoardMove Play(Engine& engine) override;

 private:
  LateReaction<Vec2> late_{kLatencyFrames};
  LateReaction<float> lateTwist_{kLatencyFrames};
  int frames_ = 0;
  int twistSide_ = 0, twistFrame_ = 0;
  float twist_ = 0, applied_ = 0, twistBase_ = 0;
  bool twisting_ = false, hitCone_ = false;
};

/// Game 30: its scene, track and scripted player.
[[gnu::cold]] void RegisterBobsledGame(Engine& engine, GameRegistry& registry);
void BuildBobsledScene(Scene& scene);

}  // namespace corvane
