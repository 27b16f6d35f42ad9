#pragma once

#include "core/scene_controller_base.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components.h"
#include "minigame/own_run.h"
#include "minigame/registry.h"

#include <functional>
#include <vector>

namespace corvane {

namespace rb_tags {
inline constexpr const char* kBall = "RBBall";
inline constexpr const char* kBackCollider = "RBBackCollider";
inline constexpr const char* kWall = "RacketWall";
}  // namespace rb_tags

/// The racquet player, steered sideways by the board's tilt; its deep trigger returns the ball.
class RBPlayerController : public Component {
 public:
  // The lane keeps the whole figure on the court: it stands left of the racquet's centre and its
  // racquet reaches out to the right, so the lane is shifted right of the court's middle.
  static constexpr float kLaneLeft = -9.3f;
  static constexpr float kLaneRight = 9.55f;
  static constexpr float kHeight = 2.25f;
  static constexpr float kDepth = -17.5f;
  static constexpr float kSwingSide = 2;
  static constexpr float kSwingSeconds = 0.28f;

  bool isYAxisEnabled = true;
  float _speed = 0.46257f;
  float GyroMax = 0.005f;
  float Velocity = 1.2f;
  float _movementSpeed = 55;
  float currentXPos = 0;
  bool _isPlaying = false;
  bool IsLeft = false;  // the swing side

  void Init(std::function<void(Vec3)> ballHitAction);
  void ChangeSpeed(float v);
  void AxisChanged(bool b) { isYAxisEnabled = b; }
  void GamePaused() { _isPlaying = false; }
  /// The arm that swings; set by the scene.
  Object* arm = nullptr;

 protected:
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  std::function<void(Vec3)> ballHitAction_;
  float previousXpos_ = 0;
  float swing_ = -1;
  Vec3 aimVector_{0, 0, 13};
};

/// The ball: served to the front wall, returned by the racquet, and counted as a miss at the back wall.
class RBBallController : public Component {
 public:
  static constexpr double kServeDelaySeconds = 0.5;
  static constexpr double kMissGuardSeconds = 0.5;
  /// The pace of the ball off the front wall: it crosses the court in about 1.2 s.
  static constexpr float kReturnSpeed = 24;
  static constexpr float kReturnSideways = 0.45f;
  static constexpr float kReturnLift = 1.5f;
  struct Size {
    float scale;
    Color color;
    float force;
    float lift;
  };
  static const Size kSizes[3];

  float _ballhitForce = 90;
  float _minballhitForce = 80;
  Vec3 _additionalElivationForce{0, 9.65f, 0};
  Vec3 _aimVector{0, 0.55f, 13};
  int _ballloose = 0;
  bool _isPlaying = false;

  void Init(std::function<void()> resetCallBack, std::function<void(int)> ballMissed);
  void ResizeBall(int id);
  void HitBall(Vec3 direction);
  void ResetBall();
  void StopMovement();
  void AxisChanged(bool b) { _additionalElivationForce = {0, b ? 11.0f : 10.0f, 0}; }
  Vec3 InitialPosition() const { return initialPos_; }
  int SizeId() const { return sizeId_; }

 protected:
  void OnCollisionEnter(const Collision& collision) override;

 private:
  void MoveTo(Vec3 position);
  Rigidbody* body_ = nullptr;
  Vec3 initialPos_{0};
  bool backColliderFlag_ = false;
  int sizeId_ = 0;
  std::function<void()> resetCallBack_;
  std::function<void(int)> ballMissed_;
};

/// The HUD: the score and the clock of the older HUD, and beside it a panel of three miss markers, a
/// blinking notice and the tuning panel.
class RBHudController : public GameHUDController {
 public:
  RBHudController() = default;
  void UpdateScoreCount(int count) { UpdateScore(count); }
  void BallMissed(int n);
  void ResetBallMisIndicators();

  std::vector<Image*> BallMissIndicators;
  Text* Blinking = nullptr;
  Button* SettingsButton = nullptr;
  Image* SettingsPanel = nullptr;
  Button* CloseSettings = nullptr;
  Toggle* AxisToggle = nullptr;
  Slider* SpeedSlider = nullptr;

 protected:
  void Awake() override;

 private:
  Task Blink();
};

/// The run: returns score 10, three misses ask for a twist and a new serve, the ball shrinks twice.
class RBGameController : public Component {
 public:
  static constexpr int kHitValue = 10;
  static constexpr double kShrinkSeconds = 30;
  static constexpr double kReServeSeconds = 1;

  RBPlayerController* PlayerController = nullptr;
  RBBallController* BallController = nullptr;
  RBHudController* HudController = nullptr;
  OwnRunController* Run = nullptr;

  void Init();
  void GameOver();
  int Score() const { return score_; }
  bool IsGamePlaying() const { return isGamePlaying_; }

 private:
  void Hit(Vec3 direction);
  void Missed(int n);
  void ThirdMiss();
  void TwistDone(int points);
  void RestartMenuOpened();
  Task ShrinkTimer();

  int score_ = 0;
  int ballsizeid_ = 0;
  bool isGamePlaying_ = false;
  TaskId shrink_;
};

class RBGameSceneController : public SceneControllerBase {
 public:
  corvane::RBGameController* RBGameController = nullptr;
  void OnSceneReady() override;
};

/// Plays by moving the racquet under where the ball will come back, and twisting at each prompt.
class RacquetPlayer : public ScriptedPlayer {
 public:
  static constexpr int kLatencyFrames = 15;
  BoardMove Play(Engine& engine) override;

 private:
  std::vector<float> pending_;
  int twistFrames_ = 0;
};

/// Game 12: its scene and scripted player.
[[gnu::cold]] void RegisterRacquetballGame(Engine& engine, GameRegistry& registry);
void BuildRacquetballScene(Scene& scene);

}  // namespace corvane
