#pragma once

#include "core/scene_controller_base.h"
#include "core/tilt.h"
#include "core/twist_indicator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/engine_sound.h"
#include "engine/base/event.h"
#include "engine/physics/rigidbody.h"
#include "engine/track/riders.h"
#include "minigame/hud.h"
#include "minigame/registry.h"
#include "minigame/run_controller.h"

#include <functional>
#include <string>
#include <vector>

namespace corvane {

class BikeRaceHudController;
class BikeFuelController;
class VechileController;

/// The names of the game's effects, as its sound bundle holds them.
namespace br_sounds {
inline constexpr const char* kBundle = "bikerace/bikeracesounds";
inline constexpr const char* kStart = "BikeStarting";
inline constexpr const char* kRunning = "BikeRunning";
inline constexpr const char* kGear = "BikeGrearLift";
inline constexpr const char* kCrash = "BikeCrash";
inline constexpr const char* kFuel = "BikeFuelCollect";
inline constexpr const char* kTraffic = "VehicleEngine";
}  // namespace br_sounds

// ---- Road objects ---------------------------------------------------------------------------------------

/// What a road object is to the bike.
enum class BRTriggerObject { Fuel = 0, Baricade = 1, Obstacle = 2, Vehicle = 3 };

/// A road object the bike can meet: it tells its kind and can be switched on and off.
class BRGameTrigger {
 public:
  virtual ~BRGameTrigger() = default;
  virtual BRTriggerObject GetBRTriggerObject() const = 0;
  virtual void Activate() = 0;
  virtual void DeActivate() = 0;
};

/// An obstacle, a barricade or a vehicle: switching it off turns off its trigger volume, so that it
/// cannot be hit again.
class BRGameTriggerObject : public Copyable<BRGameTriggerObject>, public BRGameTrigger {
 public:
  BRTriggerObject kind = BRTriggerObject::Obstacle;
  BRTriggerObject GetBRTriggerObject() const override { return kind; }
  void Activate() override {}
  void DeActivate() override;
  bool WantsSteps() const override { return false; }
};

/// The one fuel can of the road. It is put at the far end of the road built so far, a little to one
/// side, and spins where it stands; placing it again moves it, taken or not.
class BikeFuel : public Component, public BRGameTrigger {
 public:
  static constexpr double kPlaceDelay = 0.01;
  static constexpr float kSpinDegrees = 100;

  /// What spins: the can's model alone, so that its trigger (a sphere about the can's centre, the same
  /// however it turns) stands still where it waits and the physics need not bring it in each step.
  /// Without one the whole can spins.
  Handle<Object> spinner;

  BRTriggerObject GetBRTriggerObject() const override { return BRTriggerObject::Fuel; }
  void Activate() override {}
  void DeActivate() override;
  void Init();
  void ShowFuel();
  /// Shown and waiting on the road.
  bool IsShown() const { return shown_; }
  int Placed() const { return placed_; }

 protected:
  void Update() override;

 private:
  Task ActivateFule();
  void SetShown(bool shown);
  bool shown_ = false;
  int placed_ = 0;
};

/// Holds the fuel can; when made, the can is hidden.
class BikeFuelController : public Component {
 public:
  BikeFuel* bikeFuel = nullptr;
  void ShowFuel() {
    if (bikeFuel) bikeFuel->ShowFuel();
  }

 protected:
  void Start() override {
    if (bikeFuel) bikeFuel->Init();
  }
  bool WantsSteps() const override { return false; }
};

// ---- The bike -------------------------------------------------------------------------------------------

/// The bike's companion on the road's centre line. It keeps level with the bike by adding the bike's
/// lead to its follow speed, so a crash can put the bike back where the road is.
class BikeRunner : public TrackFollower {
 public:
  static BikeRunner& GetSharedInstance(Scene& scene);
  static BikeRunner* Find(Scene& scene);

  void StartRunner() { follow = true; }
  void ResetRunner() { follow = true; }
  void StopRunner() { follow = false; }
  void UpdateSpeed(float speed);
  Vec3 GetPosition() const { return GetTransform().Position(); }
  Quat GetRotation() const { return GetTransform().Rotation(); }
  double GetPlayerPercent() const { return TrackPercent(); }

  void Awake() override;
  void OnDestroy() override;
};

/// The motorbike, steered by rolling the board and sped up by tipping it forward. It is moved by
/// position each physics step, burns fuel with every unit ridden, scores 2 points for every 2 units and
/// stops at whatever it hits until the run lets it go again.
class BikeRunnerController : public TiltController {
 public:
  static constexpr float FullTankFuel = 500;
  static constexpr float deltaSpeed = 0.02f;
  static constexpr float kLowFuel = 0.3f;
  static constexpr float kCanEvery = 350;
  static constexpr float kCanEveryWhenDry = 250;
  static constexpr int kPointsPerStep = 2;
  static constexpr float kScoreDistance = 2;

  Rigidbody* PhysicsBody = nullptr;
  corvane::BikeRunner* BikeRunner = nullptr;
  corvane::BikeRaceHudController* BikeRaceHudController = nullptr;
  corvane::MiniGameController* MiniGameController = nullptr;
  corvane::BikeFuelController* BikeFuelController = nullptr;
  corvane::EngineSound* EngineSound = nullptr;
  float BaseVerticalSpeed = 4;
  float AccelerometerSpeed = 18;
  float BreakSpeed = 3;
  float CurrentSpeed = 0;
  corvane::Handle<Object> Handle;
  float HandleRotationSpeed = 6;
  float MaxRotationAngle = 22;
  AudioSource* AudioSource1 = nullptr;
  AudioSource* AudioSource2 = nullptr;
  bool IsActive = false;
  float FuelDistance = FullTankFuel;
  Event<BRTriggerObject> OnTriggerWithObject;
  Vec3 RotationSpeed{0, 35, 0};
  float TotalDistance = 0;
  float ScoreDistance = 0;
  float ResetFuelDistance = 0;
  float previousY = 0;

  static Vec3 PlayerPosition;

  void Init();
  void StartRiding();
  void StopRiding();
  void PauseRiding();
  void ResetRiding();
  /// The filling's completion: the tank holds 500 again.
  void FillTank() { FuelDistance = std::min(FuelDistance + FullTankFuel, FullTankFuel); }

  /// The speed the drive aims for with this tilt and this much fuel (a fraction of the tank).
  float TargetSpeed(float tiltY, float fuel) const;
  int Crashes() const { return crashes_; }
  int CansTaken() const { return cans_; }
  bool Stopped() const { return stopped_; }

 protected:
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  Task ResumeRide();
  void Crash(BRTriggerObject kind);
  void PlayOnce(corvane::AudioSource* source, const char* name);
  int crashes_ = 0, cans_ = 0;
  bool stopped_ = false;
};

// ---- HUD ------------------------------------------------------------------------------------------------

/// The run's HUD with the bike's dials: a speedometer whose needle sweeps 270 degrees with the
/// speed, a fuel gauge whose needle leans 106 degrees from full to empty, and the low-fuel sign.
class BikeRaceHudController : public MiniGameHudController {
 public:
  static constexpr float kSpeedSweep = -270;
  static constexpr float kFuelSweep = 106;
  static constexpr float kFilledZ = 0.15f;

  BikeRaceHudController();
  /// The needles' angles about the view axis, for the layout.
  Slider* SpeedNeedle = nullptr;
  Slider* FuelNeedle = nullptr;
  Text* Speed = nullptr;
  Image* FuelState = nullptr;
  bool fuelFilling = false;
  bool FuelFillFromTwist = false;
  float GetFuel() const { return 0; }

  void UpdateSpeedMeter(float speed, float speedRatio);
  void UpdateFuelMeter(float fuel);
  void FuelFilling(std::function<void()> completedhandler);
  /// Switches the filling on with the handler kept last.
  void ResumeFilling() { fuelFilling = true; }
  void SetFuelState(bool on);

  Quat FuelRotation() const { return fuel_; }
  int Fillings() const { return fillings_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void SetFuelNeedle(Quat rotation);
  Quat speed_{1, 0, 0, 0}, fuel_{1, 0, 0, 0};
  std::function<void()> filled_;
  int fillings_ = 0;
};

/// The twist gauge after a crash: a needle that each accepted twist moves 45 degrees on, the sides
/// taken in turn. Past -60 degrees the tank refills, and the gauge closes a second later, with 10
/// points when the needle has reached the end by then; otherwise it closes after 6 s with none.
class FuelTwistIndicator : public TwistIndicatorController {
 public:
  static constexpr double kCloseSeconds = 6;
  static constexpr double kCompleteSeconds = 1;
  static constexpr float kLeftWindow = 0.45f;
  static constexpr float kRightWindow = 0.5f;
  static constexpr float kEndZ = -0.7f;
  static constexpr float kRefillZ = -0.5f;

  FuelTwistIndicator() { _maxTwist = 8; }
  corvane::BikeRaceHudController* RaceHudController = nullptr;
  Slider* Needle = nullptr;
  float to = 0;
  float toRotate = 90;

  void LeftIndicatorProgress(float twist) override;
  void RightIndicatorProgress(float twist) override;
  void ShowIndicator(std::function<void(int)> completeHandler) override;
  void ShowIndicatorForTime(std::function<void(float)> completeHandler, float timeInterval) override;
  void ShowIndicator() override;
  void HideIndicator() override;
  void Update() override;

  Quat NeedleRotation() const { return needle_; }
  int Refills() const { return refills_; }

 private:
  Task CallCompleteHandler();
  Task CloseTwist();
  Task CloseTwistForTime(float seconds);
  void SetNeedle(Quat rotation);
  Quat needle_{1, 0, 0, 0};
  bool shown_ = false, refilled_ = false, completing_ = false;
  int refills_ = 0;
};

// ---- Traffic --------------------------------------------------------------------------------------------

enum class RunningTrack { LeftTrack = 0, RightTrack = 1 };
enum class RunningDirection { Forward = 0, Backward = 1 };

struct VechileRunnerData {
  corvane::RunningTrack RunningTrack = corvane::RunningTrack::RightTrack;
  corvane::RunningDirection RunningDirection = corvane::RunningDirection::Forward;
};

/// A car or lorry of the traffic: it rides the road in its lane, its way or against it, turns its
/// wheels, and goes once the bike has passed it or it nears the road's far end.
class VehicleRunner : public TrackFollower {
 public:
  static constexpr float ForwardSpeed = 3;
  static constexpr float BackwardSpeed = -2;
  static constexpr float TyreRotationSpeed = 45;
  static constexpr float kLane = 0.5f;
  static constexpr double kFarEnd = 0.95;

  corvane::RunningTrack RunningTrack = corvane::RunningTrack::RightTrack;
  corvane::RunningDirection RunningDirection = corvane::RunningDirection::Forward;
  std::vector<corvane::Handle<Object>> WheelList;
  corvane::AudioSource* AudioSource = nullptr;
  Event<> OnBikeOvertake;
  float CurrentEulerAngles = 0;

  bool IsActive() const { return active_; }
  void Activate(corvane::RunningTrack track, corvane::RunningDirection direction, double fraction);
  void DeActivate();
  void StopRunner();
  void PauseRunner() { StopRunner(); }
  void ReSetRunner();

  void Awake() override;

 private:
  void Step();
  bool active_ = false;
};

/// The traffic: a pool of vehicles, the lanes they may take now and how many may be on the road.
class VechileController : public Component {
 public:
  static constexpr int kPicks = 11;
  static constexpr double kSpawnSeconds = 0.1;
  static constexpr double kBehind = 0.05;
  static constexpr double kBeyond = 0.975;
  static constexpr double kGap = 0.06;
  static constexpr double kFull = 0.85;
  static constexpr double kAhead = 0.2;

  std::vector<VehicleRunner*> VehicleRunnerList;
  std::vector<VechileRunnerData> VechileRunnerDataList;
  int MaxLimit = 0;

  void ClearVechileRunnerDataList() { VechileRunnerDataList.clear(); }
  void AddVechileRunnerDataList(VechileRunnerData data) { VechileRunnerDataList.push_back(data); }
  void StartRunner(int limit);
  void RefreshRunner();
  void StopRunner();
  void PauseRunner();
  void ResetRunner();
  VehicleRunner* GetFreeVehicleFromPool();
  const VechileRunnerData* GetVechileRunnerData();
  void CleanVachile();
  void OnBikeOvertakeListener() { RefreshRunner(); }
  int ActiveCount() const;
  int Overtaken() const { return overtaken_; }

 protected:
  void Start() override;
  bool WantsSteps() const override { return false; }

 private:
  void Restart();
  Task StartVehicleRunner();
  bool Attempt();
  int overtaken_ = 0;
};

// ---- Road -----------------------------------------------------------------------------------------------

/// Puts three rocks of random sizes on the spawn points beside a piece of road in its first frame.
class RockPlacementController : public Copyable<RockPlacementController> {
 public:
  static constexpr int kRocks = 3;
  /// Rock templates: a bundle path and names.
  std::string bundle;
  std::vector<std::string> NormalRocks;
  corvane::Handle<Object> RockTransform;
  std::vector<corvane::Handle<Object>> RockSpwanPosition;
  int Placed() const { return placed_; }

  void Awake() override;
  void Update() override;

 private:
  bool done_ = false;
  int placed_ = 0;
};

// ---- Scene ----------------------------------------------------------------------------------------------

/// The scene's root: it asks for the road, wires the bike to the run, starts the ride a second after
/// the scene is ready (or once the road is in, whichever is later) and sets the traffic of each level.
class BRGameController : public SceneControllerBase {
 public:
  static constexpr const char* ASSET_FOLDER_PATH = "bikerace/environment";
  static constexpr const char* environmentNames = "BikeRaceLevelGenerator";
  static constexpr double kStartDelay = 1;

  BikeRunnerController* BikeController = nullptr;
  corvane::MiniGameController* MiniGameController = nullptr;
  corvane::VechileController* VechileController = nullptr;
  corvane::Handle<Object> FirstRoad;
  corvane::Handle<Object> environment;
  int LevelIndex = -1;

  void OnSceneReady() override;
  void InitEnvironment();
  void Init();
  void RegisterEvents();
  void OnLevelEntered(int levelIndex);
  void OnSegmentEntered();
  bool Riding() const { return started_; }

 protected:
  void OnDestroy() override;

 private:
  Task StartGame();
  void EnvironmentArrived(Object* environment);
  bool init_ = false, started_ = false;
};

/// Rides as a player would: the board tipped forward, lanes chosen to pass the traffic and miss what
/// lies on the road, steering by the bike's heading with a quarter of a second's lag. It lets the tank
/// run dry once before it takes a can, then rides into one vehicle on purpose and twists in turn to
/// refill; before the tank has run dry it lets the gauge close by itself.
class BikeRacePlayer : public ScriptedPlayer {
 public:
  static constexpr int kLatencyFrames = 15;
  static constexpr float kTwistDegrees = 16;
  static constexpr float kTwistPerFrame = 2;
  static constexpr int kHoldFrames = 12;
  /// Tipped forward this far it rides at about 14 units a second, where it can still pick its way.
  float forwardTilt = 0.1f;
  BoardMove Play(Engine& engine) override;

 private:
  LateReaction<float> late_{kLatencyFrames};
  float twist_ = 0;
  int twistSide_ = 1;
  float lane_ = -VehicleRunner::kLane;
  float held_ = 0;
  int heldFrames_ = 0;
  bool aiming_ = false, crashedOnPurpose_ = false;
};

/// Game 16: its road pieces, scene and scripted player.
[[gnu::cold]] void RegisterBikeRaceGame(Engine& engine, GameRegistry& registry);
void BuildBikeRaceScene(Scene& scene);

}  // namespace corvane
