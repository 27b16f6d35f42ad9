#pragma once

#include "core/scene_controller_base.h"
#include "engine/animation/animator.h"
#include "engine/animation/curve.h"
#include "engine/render/components.h"
#include "minigame/own_run.h"
#include "minigame/registry.h"

#include <functional>
#include <string>
#include <vector>

namespace corvane {

namespace archery_tags {
/// Every scoring part of a board.
inline constexpr const char* kBoard = "animatedboard";
/// The ground and the walls round the range: an arrow that meets them has missed.
inline constexpr const char* kBarricade = "barricade";
}  // namespace archery_tags

/// How a board stands and moves.
enum class AimType { Piller = 0, Hang = 1, Stand = 2, Shape = 3 };

/// The root of a board: how it stands and the animation it plays.
class AimController : public Component {
 public:
  AimType aimType = AimType::Piller;
  Animator* anim = nullptr;
  std::string animName;

  /// Starts the named state at a random moment of its clip and at a random speed in [0, 3.5].
  void PlayAnimation(const std::string& name);
  /// Holds the board where it is.
  void StopAnimation();
  bool WantsSteps() const override { return false; }
};

/// A scoring part of a board.
class AimItem : public Component {
 public:
  int Points = 0;
  AimController* aim = nullptr;
  void StopAnimation();
  bool WantsSteps() const override { return false; }
};

/// Places one board at a time, drawn from the templates.
class AimMasterController : public Component {
 public:
  static constexpr float kNearZ = 18;
  using BoardTemplate = std::function<AimController&(Scene&)>;

  std::vector<BoardTemplate> AimList;
  Handle<Object> Aimboard;
  Object* GameCamera = nullptr;
  AimController* aimCon = nullptr;

  /// Replaces the current board with a new one of a random kind, at a random place for its kind.
  void SpwanAimBoards();
  void StopAnimation();
  static float GetMaxXValueWithRespectToZ(float z) { return z < kNearZ ? 15.0f : 25.0f; }
  AimController* Current() const;
  bool WantsSteps() const override { return false; }
};

/// An arrow: flies at its target and reports the first thing it meets.
class ArrowController : public Component {
 public:
  static constexpr float kBeyond = 0.3f;

  Vec3 _targetPos{0};
  std::function<void(Vec3, int)> _hitCompletedHandler;
  std::function<void()> _hitBackgroundWall;
  float speed = 200;
  Vec3 distanceOffset{0, 0, -20};
  bool _isTriggred = false;
  bool _isCollided = false;

  void ShootArrow(Vec3 target, std::function<void(Vec3, int)> hitCompletedHandler,
                  std::function<void()> hitBackgroundWall);
  void Reset() { GetObject().Destroy(); }

 protected:
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
};

/// The bow: the tilt, smoothed, turns the aiming camera.
class BowController : public Component {
 public:
  static constexpr float kMinPitch = -40, kMaxPitch = 25, kMaxYaw = 60;

  float xMove = 0, yMove = 0;
  float _speed = 1;
  float Velocity = 1;
  float gyroMax = 0.001f;
  Object* mainCam = nullptr;
  Slider* slider = nullptr;
  Text* slideval = nullptr;
  bool IsFired = false;
  float slidervalue = 0.22f;
  /// Whether the run is in play: the aim moves only then.
  std::function<bool()> playing;

  void UpdateSlider();
  float Pitch() const;
  float Yaw() const;

 protected:
  void Start() override;
  void Update() override;
};

/// The hit camera: flies from in front of the board up to it, over the aiming camera.
class PointerController : public Component {
 public:
  Camera* cam = nullptr;
  bool _isAnim = false;
  float speed = 10;
  Vec3 offset{0, 0, 12};
  Vec3 finalPosition{0};
  std::function<void()> _completionHandler;
  AnimationCurve curve{{{0, 0}, {1, 1}}, AnimationCurve::Interpolation::Smooth};

  void SetCameraPostion(Vec3 position, std::function<void()> completionHandler);
  void ResetCamera();

 protected:
  void Update() override;
};

/// The shot timer: a bar that fills over five seconds, then fires.
class CoundDownIndicator : public Component {
 public:
  static constexpr float GAME_TIME = 5.0f;

  float elapsedTime = 0;
  Image* ProgressBar = nullptr;
  float deltaTime = 0;
  bool _isProgressing = false;
  double startTime = 0;
  std::function<void()> _timeCompletedHandler;

  void ShowProgress(std::function<void()> timeCompletedHandler);
  bool IsProgressing() const { return _isProgressing; }

 protected:
  void Update() override;
};

/// The older HUD with the info box's twist signs, the shot timer's bar, the aim slider and the floating
/// result of a shot.
class ArcheryHudController : public GameHUDController {
 public:
  ArcheryHudController();

  /// Starts the clock; `gameOver` runs when it ends, and the clock stops.
  void StartTime(std::function<void()> gameOver);
  /// Adds to the score shown.
  void UpdateScore(int points);
  void ShowInformation(std::string text);
  void HideInformation();
  void ResetScore() { ScoreText->SetText("0"); }
  void UpdateDistance(float d);
  void DisableIndication();
  int Score() const;

  Text* DistanceText = nullptr;
  Image* LeftSign = nullptr;
  Image* RightSign = nullptr;
  Image* ProgressBar = nullptr;
  Slider* AimSlider = nullptr;
  Text* SliderValue = nullptr;
  /// The floating result of a shot: shown while "IsPlaying".
  Image* ScoreAnimation = nullptr;
  Text* Scoretext = nullptr;
  /// The sight at the middle of the view; away while the hit camera shows.
  Image* Crosshair = nullptr;

 protected:
  void Awake() override;
};

/// The run: the loaded arrow, its five-second timer and shot, the hits, misses and the reload twist.
class ArcheryGameController : public Component {
 public:
  static constexpr int _maxArrowSpwanForReload = 5;
  static constexpr float _kTwistFactor = 7;
  static constexpr double kAutoReloadSeconds = 5;
  static constexpr double kMissReloadSeconds = 0.5;
  static constexpr float kRayLength = 200;
  static constexpr const char* kMissed = "Missed";

  std::function<Object&(Scene&, Object& parent)> Arrow;
  Object* ArrowSpwanPoint = nullptr;
  bool IsGamePlaying = false;
  Object* targetStartPoint = nullptr;
  LineRenderer* laserLine = nullptr;
  Object* GameCamera = nullptr;
  PointerController* pointCameraController = nullptr;
  AimMasterController* aimMasterController = nullptr;
  CoundDownIndicator* coundDownIndicator = nullptr;
  BowController* bowController = nullptr;
  ArcheryHudController* hudController = nullptr;
  OwnRunController* Run = nullptr;
  ArrowController* arrowController = nullptr;
  int _arrowSpwaned = 0;
  bool _isTwistVisible = false;
  bool _isPlaying = false;
  Vec3 _arrowShootPointOnNonRaycast{0, 0, 25};
  int bonusPoint = 0;

  void Init();
  void ArrowSpwan();
  void ArrowShoot();
  void ArrowShootOnNonRaycast();
  void ResetCamera() {}
  /// The clock has run out: the run goes to its game-over screen.
  void GameOver();

  /// The bonus of a board hit by the line of sight at this distance.
  static int BonusFor(float distance);
  /// The floating text of a hit worth these points and this bonus.
  static std::string ResultText(int points, int bonus);

  /// What happened so far, for the look, the sound and anyone watching the run.
  int Shots() const { return shots_; }
  int Hits() const { return hits_; }
  int Misses() const { return misses_; }
  int Reloads() const { return reloads_; }
  int TimedOutReloads() const { return timedOutReloads_; }
  const std::string& FloatingText() const { return hudController->Scoretext->Value(); }
  bool ResultShown() const { return hudController->ScoreAnimation->Visible(); }
  /// Told of every event, for the look and the sound; the rules never wait on it.
  std::function<void(const std::string& event, Vec3 at)> onEvent;

 protected:
  void Update() override;

 private:
  void Fire();
  void RayHit(Vec3 at, int points, float distance);
  void FreeHit(Vec3 at, int points);
  void HitCamera(Vec3 at);
  void RayMiss();
  void FreeMiss();
  void ShowResult(std::string text);
  void Reload();
  void Reloaded();
  void RestartMenuOpened();
  void UpdateSight();
  void Emit(const std::string& event, Vec3 at) const {
    if (onEvent) onEvent(event, at);
  }
  Vec3 sightPoint_{0};
  int shots_ = 0, hits_ = 0, misses_ = 0, reloads_ = 0, timedOutReloads_ = 0;
  double reloadOpened_ = 0;
};

class ArcheryGameSceneController : public SceneControllerBase {
 public:
  ArcheryGameController* Game = nullptr;
  ArcheryHudController* hudController = nullptr;
  void OnSceneReady() override;
};

/// Aims at the board's gold with the board, twists at each reload, and, to show a miss, sends the
/// third arrow of each volley past the board.
class ArcheryPlayer : public ScriptedPlayer {
 public:
  static constexpr int kLatencyFrames = 15;
  bool missOnPurpose = true;
  BoardMove Play(Engine& engine) override;

 private:
  LateReaction<Vec2> late_{kLatencyFrames};
  Handle<ArcheryGameController> game_;
  Handle<OwnRunController> run_;
  int twistFrames_ = 0;
  int twistsDone_ = 0;
};

/// Game 8: its range, boards and scripted player.
[[gnu::cold]] void RegisterArcheryGame(Engine& engine, GameRegistry& registry);
void BuildArcheryScene(Scene& scene);
/// The four board templates.
std::vector<AimMasterController::BoardTemplate> ArcheryBoards();

}  // namespace corvane
