#pragma once

#include "core/scene_controller_base.h"
#include "core/tilt.h"
#include "engine/render/components.h"
#include "games/pointer/twist/pointer_twist.h"
#include "minigame/registry.h"
#include "minigame/run_controller.h"
#include "minigame/tilt_aim.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace corvane {

namespace skeet_tags {
/// Every clay in flight carries it; the aim fills on it and the miss volume takes it.
inline constexpr const char* kTarget = "Points";
/// The layer of the miss volume, which the aim's ray looks through.
inline constexpr int kIgnoreRaycastLayer = 2;
}  // namespace skeet_tags

class SSCrossHairController;

/// One clay's flight: each physics step it moves by (xMove, yMove, zMove) along its own axes; after
/// its rise time it starts to sink, down to -0.2 a step. It cannot be hit in its first second.
class SSSkeetMovement : public Copyable<SSSkeetMovement> {
 public:
  static constexpr float kSink = 0.005f;
  static constexpr float kFastestFall = -0.2f;
  static constexpr double kArmSeconds = 1;

  float xMove = 0, yMove = 0, zMove = 0;
  int direction = 0;  // 0..7
  bool isBonous = false;
  int points = 50;
  bool isMoveDwonward = false;
  float resetValue = 4;
  Collider* _boxCollider = nullptr;

  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;
  /// Sets the flight for a speed level.
  void SkeetSpeedfn(int levelno);
  /// Its movement in world units per physics step now.
  Vec3 StepVelocity() const;
  bool Armed() const;
};

/// The launcher: throws clays from the traps below the shooter and from the two far houses.
class SSSkeetController : public Component {
 public:
  static constexpr const char* kTargetPath = "ssenvironment/skeettargets";
  /// The nine clays: 0 and 1 from the far houses, 2 near the shooter, 3 and 4 the bonus clays, 5 to 8
  /// from the traps below.
  static const std::array<std::string, 9>& Templates();

  Handle<Object> skeetObj;
  std::vector<Handle<Object>> skeetList;
  int levelno = 1;
  int skeetLevelNo = 1;
  bool skeetSide = false;
  int SkeetTempCount = 0;
  /// Where the clays are made.
  Object* range = nullptr;
  std::function<void(const std::string& event, Vec3 at)> onEvent;

  bool WantsSteps() const override { return false; }

  void LaunchStart();
  void SkeetBottomCtrl();
  void SkeetSideCtrl();
  void SkeetUpdateFn();
  void BonousSkeetFn();
  void GamePauseCall();
  int Launched() const { return launched_; }

 private:
  void Launch(int index, Vec3 at);
  int launched_ = 0;
};

/// The gun: it swings with the tilt, a little behind the crosshair.
class SSPlayerController : public Component {
 public:
  static constexpr Vec3 kCentre{-0.11f, -0.955f, -9.433f};
  static constexpr Vec3 kRight{0.99f, -0.955f, -8.936f};
  static constexpr Vec3 kLeft{-1.395f, -0.955f, -9.12f};

  float xMove = 0, yMove = 0;
  float _speed = 5;
  /// Degrees of swing per g are `_speed / gyroMax`: 200, so that 0.2 g points the barrel at the
  /// crosshair's edge of reach.
  float gyroMax = 0.025f;
  float Velocity = 3;
  bool isGameplayStart = false;
  int posType = 0;
  bool isleft = true;

  void FixedUpdate() override;
  void ChangeGunPosition();
};

/// A tracer from the gun's tip to the clay that was shot.
class SSBullet : public Copyable<SSBullet> {
 public:
  Vec3 targetPosition{0};
  float smooth = 4;
  void Start() override;
  void Update() override;
};

/// Hides its object again some time after each time it is shown.
class SSHideEffect : public Copyable<SSHideEffect> {
 public:
  float timeValue = 1;
  void OnEnable() override;
  bool WantsSteps() const override { return false; }
};

/// The volume that clays reach when they fly past: each one that enters is a miss.
class SSSkeetMisController : public Component {
 public:
  SSCrossHairController* crossHairController = nullptr;
  int points = 0;
  void OnTriggerEnter(Collider& other) override;
  bool WantsSteps() const override { return false; }
};

/// The crosshair: the tilt moves it, its ring fills while it rests on a clay and fires when full. It
/// also counts the misses and runs the timers that speed the clays up and change the scenery.
class SSCrossHairController : public Component {
 public:
  static constexpr float kFillRate = 4;
  static constexpr float kFireAt = 0.98f;
  static constexpr double kShotSeconds = 1;
  static constexpr double kPopupSeconds = 2;
  static constexpr double kBurstSeconds = 5;
  static constexpr double kTracerSeconds = 2;
  static constexpr double kSpeedSeconds = 10;
  static constexpr double kLevelSeconds = 30;
  static constexpr int kMissIcons = 5;
  static constexpr float kRayLength = 10000;
  static constexpr int kNoLaunchFrom = 50;
  /// The popup's rise, in units of the reference screen height of 1080.
  static constexpr float kPopupRise = 50;
  static constexpr float kUnitsPerPixel = 0.0075f;
  /// How far the popup's middle keeps below the HUD's band, in screen pixels: half its height and a gap.
  static constexpr float kPopupBandGap = 40;

  float currentXPos = 0, currentYPos = 0;
  float _speed = 0.2f, gyroMax = 0.005f, Velocity = 1.2f;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  FillRing* progressImage = nullptr;
  float fillamount = 0;
  bool isShoot = false;
  Handle<Object> hitObj;

  Object* muzzleFlashEffect = nullptr;
  Object* gunTip = nullptr;
  Object* gunObj = nullptr;
  Object* pointUI = nullptr;
  WorldText* pointsText = nullptr;
  std::array<SpriteRenderer*, kMissIcons> skeetImage{};
  std::array<Color, 2> skeetSprite{Color{1, 1, 1}, Color{1, 1, 1, 0.25f}};
  std::array<Object*, kMissIcons> skeetCross{};

  int skeetMisCount = 0;
  int score = 0;
  MiniGameController* miniGameController = nullptr;
  SSSkeetController* skeetController = nullptr;
  SSPlayerController* gunController = nullptr;
  bool isGameplayStart = false;
  bool isPauseGame = false;
  bool isScoreTextMove = false;
  int levelNo = 1;
  int environmentcount = 1;
  std::vector<Handle<Object>> sceneries;
  std::function<void(const std::string& event, Vec3 at)> onEvent;

  void Start() override;
  void FixedUpdate() override;

  void StartGame();
  void PauseGame();
  void SkeetMissCountUpdate(int points);
  void ChangeScenery();
  /// The pointer that the tilt moves, with its bounds.
  const TiltPointer& Pointer() const { return pointer_; }
  /// Puts the crosshair at a point of its plane at once (a fresh board, a test).
  void Place(Vec2 at);
  /// Where on the crosshair's plane a point of the world shows, seen from the camera.
  Vec2 AimFor(Vec3 world) const;
  /// Lowers the score popup to just under the HUD's band where a hit high in the sky or its rise would
  /// take it over the miss row, the score or the clock.
  void KeepPopupUnderBand();
  int Misses() const { return totalMisses_; }
  int Shots() const { return shots_; }

 private:
  void Aim();
  void Fire(Object& target);
  void SpeedStep();
  void LevelStep();
  void TwistHidden();
  void ShowMissIcons(int missed);
  void Emit(const std::string& event, Vec3 at) const {
    if (onEvent) onEvent(event, at);
  }
  TiltPointer pointer_;
  Vec3 eye_{0};
  int levelSteps_ = 0;
  int totalMisses_ = 0;
  int shots_ = 0;
  int sceneryChanges_ = 0;
};

/// The scene's root: starts the run through the framework, asks for the three sceneries and starts play
/// once they are all in.
class SSGameController : public SceneControllerBase {
 public:
  static constexpr double kLeadInSeconds = 0.5;
  std::array<std::string, 3> ASSET_FOLDER_PATH;
  std::array<std::string, 3> environmentNames;
  int environmentCount = 0;
  MiniGameController* miniGameController = nullptr;
  SSCrossHairController* playerController = nullptr;
  Object* loadingBg = nullptr;

  void OnEnable() override;
  void OnSceneReady() override;

 private:
  void Arrived(Object* scenery);
  Task StartAfterLeadIn();
};

/// Plays skeet by tilting the crosshair onto the clay in flight that it can reach soonest, a little
/// ahead of where the clay is going, reacting a quarter of a second late and never tilting more than
/// 0.2 g. After its first bonus clay it lets five clays go by, then twists the board to reload.
class SkeetPlayer : public ScriptedPlayer {
 public:
  static constexpr float kTilt = 0.2f;
  static constexpr int kLatencyFrames = 15;
  static constexpr float kLead = 0.7f;
  static constexpr float kAhead = 0.7f;

  BoardMove Play(Engine& engine) override;

 private:
  LateReaction<Vec2> late_{kLatencyFrames};
  Handle<Object> chosen_;
  int twistFrames_ = 0;
  bool lapse_ = false;
  bool lapsed_ = false;
};

/// Game 28: its scene, sceneries, clays and scripted player.
[[gnu::cold]] void RegisterSkeetGame(Engine& engine, GameRegistry& registry);
void BuildSkeetScene(Scene& scene);

}  // namespace corvane
