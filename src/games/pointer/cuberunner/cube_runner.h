#pragma once

#include "core/scene_controller_base.h"
#include "engine/physics/colliders.h"
#include "engine/render/components.h"
#include "minigame/prompt_twist.h"
#include "minigame/run_controller.h"

#include <functional>
#include <string>
#include <vector>

namespace corvane {

namespace cube_runner_tags {
inline constexpr const char* kObstacle = "Obstacle";
inline constexpr const char* kCollectable = "Collactable";
}  // namespace cube_runner_tags

enum class CubeRunnerCollectableType { Coin = 0, Bonus = 1, Box = 2 };

/// What a coin, bonus item or box on the course is worth.
class CubeRunnerCollectable : public Copyable<CubeRunnerCollectable> {
 public:
  CubeRunnerCollectableType collectable = CubeRunnerCollectableType::Coin;
  int Points = 1;
  bool WantsSteps() const override { return false; }
};

/// A taken coin: it flies up and is gone 2 s later.
class CubeRunnerCoinEffect : public Component {
 public:
  static constexpr double kLifeSeconds = 2;
  static constexpr float kRiseTo = 5;
  float fractionOfJourney = 5;
  void Start() override;
  void Update() override;
};

/// The coins, boxes and bonus items of one track segment. When the segment is shown, two of its bonus
/// items appear at once, its boxes a second later and its coins a second after that.
class CubeRunnerCollectableControler : public Component {
 public:
  static constexpr int kBonusShown = 2;
  static constexpr double kBoxDelay = 1;
  static constexpr double kCoinDelay = 2;

  std::vector<Handle<Object>> collectableCoin, coinList;
  std::vector<Handle<Object>> collectableBox, boxList;
  std::vector<Handle<Object>> collectableBonus, bonusList;
  int _noOfCoinTobeEnabled = 0, _noOfBoxTobeEnabled = 0, _noOfBonusTobeEnabled = 0;
  int _index = 0;

  void OnEnable() override;
  void EnableRandomBonus();
  void EnableRandomBox();
  void EnableRandomCoins();
};

class CubeRunnerFlightControlller;

/// The cube: it runs forward along its heading; tilting left and right turns it (and, gently, the
/// camera), tilting forward and back changes its speed between a floor and a ceiling. Distance scores a
/// point per 10 units.
class CubeRunnerPlayerController : public Component {
 public:
  static constexpr float kLeftBoundary = -40, kRightBoundary = 40;
  static constexpr float kSpeedFactor = 3;
  static constexpr float kIdealSpeed = 10, kMaxSpeed = 20, kStartSpeed = 10;
  static constexpr float kPlayerRotation = 50, kCameraRotation = 80;
  static constexpr float kYawLimit = 60, kCameraYawLimit = 80;
  static constexpr float kCameraHeight = -0.72f;
  static constexpr float kPointEvery = 10;
  static constexpr int kCountUpEnd = 180;

  float currentXPos = 0;
  Vec2 dir{0};
  MiniGameController* miniGameController = nullptr;
  float _screenLeftBoundary = kLeftBoundary, _screenRightBoundary = kRightBoundary;
  float _playerSpeedFactor = kSpeedFactor;
  float _playerIdealSpeed = kIdealSpeed;
  float _playerMaxSpeed = kMaxSpeed;
  float CurrentSpeed = 0;
  float tiltSpeed = 0;
  float playerSpeed = kStartSpeed;
  bool isHit = false;
  Vec2 _normalizedRotation{0};
  float kNormalizedHorizontalRotationSpeed = 110;
  float playerRotation = kPlayerRotation;
  /// The camera rig: it stands on the cube, and the camera hangs behind and above it.
  Object* camera = nullptr;
  float cameraAngle = 0;
  float cameraRotation = kCameraRotation;
  float countUpTime = 0;
  bool _isPlaying = false;
  float distance = 0, prevDistance = 0;
  Vec3 startPos{0};
  Vec3 forwardVector{0, 0, 1};
  float _speed = 0.46257f, gyroMax = 0.08f, gyroMaxSecond = 1, Velocity = 10, _camSpeed = 0.2f;
  float yValue = 0;
  /// Told of the run's events, for the look and the sound; the rules never wait on it.
  std::function<void(const std::string& event, Vec3 at)> onEvent;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  void StartGame();
  void UpdateCubeAngle();
  void PlayerHitObstacle();
  void PauseGame();
  void ResumeGame();
  void AutoStartFromObstacle();
  /// An angle in degrees, as -180..180 (a remainder of 360, less 360 above 180).
  static float WrapAngle(float angle);

  void Emit(const std::string& event, Vec3 at) const {
    if (onEvent) onEvent(event, at);
  }

 private:
  Task CountUp();
};

/// The cube's trigger: coins and bonus items score, boxes score their own points, and an obstacle
/// stops the cube until the twist prompt is answered; for 3 s after it, obstacles are passed through.
class CubeRunnerFlightControlller : public Component {
 public:
  static constexpr double kImmunitySeconds = 3;
  static constexpr double kEffectSeconds = 2;

  int Score = 0;
  CubeRunnerPlayerController* playerCtrl = nullptr;
  bool isHitActive = true;
  MiniGameController* miniGameController = nullptr;
  int _twitsInterval = 3;
  float _baseAngle = 0;
  Object* bonusHiteffect = nullptr;
  Object* obstacleHiteffect = nullptr;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  float GetAngle() const;
  /// Obstacles passed through during the immunity after a twist.
  int PassedThrough() const { return passedThrough_; }

 private:
  void TwistHidden();
  void ShowFor(Object* effect, const char* name);
  int passedThrough_ = 0;
};

/// The scene's root: starts the run through the framework, then the cube half a second later.
class CubeRunnerGameController : public SceneControllerBase {
 public:
  static constexpr double kLeadInSeconds = 0.5;
  MiniGameController* miniGameController = nullptr;
  CubeRunnerPlayerController* playerController = nullptr;

  void OnSceneReady() override;
  void RegisterEvents();

 private:
  Task StartGame();
};

/// Plays the cube by the board alone: it steers for the coins and bonus items ahead and around the
/// obstacles, rides at a steady speed, runs straight on while obstacles cannot stop it, and twists
/// left and right when it has crashed. It reacts a quarter of a second late and never tilts more than
/// 0.2 g either way.
class CubeRunnerPlayer : public ScriptedPlayer {
 public:
  static constexpr float kTilt = 0.2f;
  static constexpr int kLatencyFrames = 15;
  static constexpr float kTwistDegrees = 24;
  static constexpr float kCruise = 15;

  BoardMove Play(Engine& engine) override;

 private:
  LateReaction<Vec2> late_{kLatencyFrames};
  PromptTwist twist_{kTwistDegrees, 45, 30};
};

/// Game 19: its scene, course and scripted player.
[[gnu::cold]] void RegisterCubeRunnerGame(Engine& engine, GameRegistry& registry);
void BuildCubeRunnerScene(Scene& scene);

}  // namespace corvane
