#pragma once

#include "games/runners/wakeboard/wakeboard.h"
#include "minigame/hud.h"

#include <string>

namespace corvane {

/// The squat scene of the wakeboard ride: the same course, speed, steering, contacts and scores, but a
/// fallen rider gets up by squats, and the rider is told before ramps and coin rows how to squat.

enum class WBSquatWoodenRampType { CoinOnRamp = 0, CoinBeforeRamp = 1, NoCoin = 2 };

/// The ramp's detector target: which kind of ramp the rider is coming up to.
class WBSquatWoodenRampCollider : public Copyable<WBSquatWoodenRampCollider> {
 public:
  WBSquatWoodenRampType GetRampType() const { return _currentRampType; }
  void SetRampType(WBSquatWoodenRampType type) { _currentRampType = type; }
  bool WantsSteps() const override { return false; }

 private:
  WBSquatWoodenRampType _currentRampType = WBSquatWoodenRampType::NoCoin;
};

/// A ramp of the squat course: its coins as the wakeboard ramp's, and the kind of ramp it became.
class WBSquatWoodenRamp : public Copyable<WBSquatWoodenRamp> {
 public:
  std::array<Handle<Object>, 2> conList;
  WBSquatWoodenRampType rampType = WBSquatWoodenRampType::NoCoin;
  void OnEnable() override;
  bool WantsSteps() const override { return false; }
};

/// Marks a row of coins that the rider's detector announces.
class WBSquatCoinRowCollider : public Copyable<WBSquatCoinRowCollider> {
 public:
  bool WantsSteps() const override { return false; }
};

/// Marks the loading screen object.
class WBSquatAssetLodingScreen : public Copyable<WBSquatAssetLodingScreen> {
 public:
  bool WantsSteps() const override { return false; }
};

/// The squat course's placer: the wakeboard's, reading the squat rider's level.
class WBSquatObstacleController : public Copyable<WBSquatObstacleController, WBObstacleController> {};

/// The recovery panel: the squats still needed.
class WBSquatInstructionController : public UiPanel {
 public:
  WBSquatInstructionController();
  Text* InstructionText = nullptr;
  Image* InstructionPanel = nullptr;
  void ActivateInstructionPanel();
  void DisavbleInstructionPanel();
  void UpdateInstruction(std::string msg);
  bool IsActive() const { return _isInstructionActive; }

 private:
  bool _isInstructionActive = false;
};

/// The squat rider: after a crash three squats (or ten seconds without one) get it up; a ray ahead
/// announces ramps and coin rows.
class WBSquatPlayerController : public WBPlayerController {
 public:
  static constexpr double kSquatLockSeconds = 1.5;
  static constexpr double kRampHoldSeconds = 1;
  int RecoverSquatNumber = 3;
  int _autoRecoveryWaitTime = 10;
  int _squatNumber = 0;
  bool _isInSquat = false;
  bool _isPlayerSquating = false;
  WBSquatInstructionController* InstructionController = nullptr;
  float LowThresholdSliderValue = 0.5f;
  float HighThresholdSliderValue = 0.8f;
  float AccelerometerSliderValue = 0.4f;
  Handle<Object> TopRayPoint;
  Vec3 _leftDirection{0, 0, 1};
  float MaxDistance = 45;
  std::uint32_t layermask = 0;
  bool IsRampDetected = false;

  void StartGame() override;
  void PlayerHit() override;
  void activatePlayerRecovery();
  void recoverSquat();
  void recoverAfterWait();
  void resumeAfterFall();
  void resumeSquating() { _isInSquat = false; }
  void detectColliders();
  void ShowDetectedRampMessage(WBSquatWoodenRampType type);
  void showCoinCollectMessage();
  void resetDetected() { IsRampDetected = false; }
  void ChangeMsgWhenJump();
  void PopUp(std::string text, float seconds);

 protected:
  void FixedUpdate() override;

 private:
  void SetPanelText();
};

/// The squat rider's contacts: the wakeboard's, with a word on landing after a ramp.
class WBSquatCollisionController : public WBPlayerCollisionController {
 public:
  void OnRampJump() override;
};

/// The squat run: the wakeboard's start, begun by the environment once it has loaded.
class WBSquatGameController : public Component {
 public:
  corvane::MiniGameController* miniGameController = nullptr;
  WBSquatPlayerController* playerController = nullptr;
  void Init() { StartWakeboardRide(*this, miniGameController, playerController); }
  bool WantsSteps() const override { return false; }
};

/// On the loaded environment's root: starts its game.
class WBSquatGameEnvironmentController : public Copyable<WBSquatGameEnvironmentController> {
 public:
  WBSquatGameController* GameController = nullptr;
  void Init() {
    if (GameController) GameController->Init();
  }
  bool WantsSteps() const override { return false; }
};

/// The squat scene: loads the environment and starts it, with the loading screen up meanwhile.
class WBSquatSceneController : public SceneControllerBase {
 public:
  static constexpr const char* kBundle = "WBSquat/wakeboardSquatEnvironment";
  static constexpr const char* kEnvironment = "wakeboardSquatEnvironment";
  Handle<Object> AssetLoadingScreen;
  corvane::MiniGameController* miniGameController = nullptr;
  WBSquatInstructionController* instructions = nullptr;
  void OnSceneReady() override;
  void EnvironmentLoaded(Object* environment);
};

inline constexpr const char* kWakeboardSquatScene = "WakeboardSquatGameScene";
void BuildWakeboardSquatScene(Scene& scene);

}  // namespace corvane
