#pragma once

#include "core/ids.h"
#include "core/scene_controller_base.h"
#include "engine/animation/animator.h"
#include "engine/effects/particles.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components.h"
#include "minigame/fill_gauge.h"
#include "minigame/own_run.h"
#include "minigame/registry.h"

#include <functional>
#include <string>
#include <vector>

namespace corvane {

namespace golf_tags {
inline constexpr const char* kRough = "Rough";
inline constexpr const char* kCoin = "Collactable";
inline constexpr const char* kHole = "Hole";
inline constexpr const char* kWater = "Water";
inline constexpr const char* kBumper = "Bumper";
}  // namespace golf_tags

class GolfGameController;
class GolfGameHudController;

/// A coin: any trigger contact switches it off with a sparkle; its controller goes a second later.
class GolfCollectableController : public Component {
 public:
  static constexpr double kRemoveSeconds = 1;
  ParticleEmitter* ParticleSystem = nullptr;
  MeshRenderer* meshRenderer = nullptr;
  Collider* collider = nullptr;
  bool Taken() const { return taken_; }

 protected:
  void OnTriggerEnter(Collider& other) override;

 private:
  bool taken_ = false;
};

/// A marker where a coin may go; it hides its own object.
class GolfCollectableSpawnPoint : public Component {
 public:
  void Awake() override { GetObject().SetActive(false); }
  bool WantsSteps() const override { return false; }
};

/// One of a board's fixed obstacle layouts, with the places of its coins.
class GolfObstaclePatternController : public Component {
 public:
  std::vector<Object*> CoinSpawnPoints;
  bool WantsSteps() const override { return false; }
};

/// A board's rough patches: switched off for a while after a twist so that the ball can roll out.
class GolfRoughAreaController : public Component {
 public:
  std::vector<Object*> RoughAreaDetectors;
  void ActivateRoughArea();
  void DeactivateRoughArea();
  void DeactivateForSeconds(float seconds);
  bool WantsSteps() const override { return false; }
};

/// A bumper pulses on every hit; with a hit count it breaks after that many.
class BumperController : public Component {
 public:
  static constexpr float kPulse = 1.1f;
  static constexpr double kPulseSeconds = 0.1;
  int HitCount = -1;
  /// Told of each hit, for the look.
  std::function<void(BumperController&)> onHit;

 protected:
  void OnCollisionEnter(const Collision& collision) override;

 private:
  bool pulsing_ = false;
  Vec3 restScale_{1};
};

/// Swings an obstacle between two markers.
class MovingObjectController : public Component {
 public:
  Object* MovingObject = nullptr;
  Object* Pos1Transform = nullptr;
  Object* Pos2Transform = nullptr;
  Vec3 _pos1{0}, _pos2{0};
  float speed = 1;
  double fraction = 0;

  void Start() override;
  void Update() override;
};

/// One board: its start, rough patches, obstacle sets with their coins, and the coin group in play.
class BoardController : public Component {
 public:
  static constexpr double kObstacleDelay = 0.3;
  static constexpr const char* kCoinGroup = "DynamicObstaclesGroup";

  Object* StartingPosTransform = nullptr;
  corvane::GolfRoughAreaController* GolfRoughAreaController = nullptr;
  std::vector<Object*> _coinSpawnPoints;
  Handle<Object> _dynamicObstaclesGroup;
  std::vector<Object*> FixedObstacleSet;
  /// The coin template: makes one coin under the group at a point of the world.
  std::function<Object&(Object& group, Vec3 at)> CoinTemplate;
  /// The way round this board's fixed walls, start to hole, which every obstacle set leaves open (for
  /// the scripted player, and the clip).
  std::vector<Vec3> Route;
  Object* HoleObject = nullptr;
  Object* WaterObject = nullptr;

  Vec3 GetBallStartingPosition() const;
  void RefreshBoard();
  void RemoveAllObstacles();
  void EnableRandomObstacleSet();
  void PlaceRandomCoinsObstaclePattern();
  void GenerateObstacles();
  bool WantsSteps() const override { return false; }

 private:
  int activeSet_ = -1;
};

/// The HUD: score, clock, information box over a dark backdrop, the twist prompt and a settings panel
/// with the ball speed and the bumper force.
class GolfGameHudController : public GameHUDController {
 public:
  GolfGameHudController();

  Image* DarkBg = nullptr;
  Image* SettingsScreen = nullptr;
  FillTwistGauge* IndicatorController = nullptr;
  Slider* BallSpeedSlider = nullptr;
  Slider* BumperForceSlider = nullptr;
  Text* BallSpeedText = nullptr;
  Text* BumpForceText = nullptr;
  bool _isSettingVisible = false;

  void ShowInformation(std::string text);
  void HideInformation();
  void HideText() { HideInformation(); }
  void EnableIndicator();
  void DisableIndicator();
  void UpdateTwistHudAngle(float twist);
  void SettingButtonClicked();
  void ResetScore() { ScoreText->SetText("0"); }

 protected:
  void Start() override;
};

/// The ball: rolls under the tilt's force, takes coins, pots, sinks, stops in the rough until a twist,
/// and is knocked away by bumpers.
class GolfBallController : public Component {
 public:
  static constexpr Color kUnderwaterRed{0.615f, 0.384f, 0.451f, 1};
  static constexpr Color kBallRed{1, 0, 0, 1};
  static constexpr double kPottedSeconds = 0.5;
  static constexpr double kWaterTintSeconds = 0.1;
  static constexpr double kWaterHideSeconds = 0.65;
  static constexpr double kAutoReleaseSeconds = 3;

  float _kTwistFactor = 8;
  Rigidbody* _r = nullptr;
  std::function<void()> _ballPottedCallBack;
  MeshRenderer* _renderer = nullptr;
  float _forceConstant = 60;
  float _currentForce = 60;
  Vec3 _forceDirection{0};
  float _bumperForce = 4;
  Vec3 _intialPosition{0};
  double _resetDelay = 1;
  int _score = 0;
  int _coinPoints = 10;
  int _ballPottedPoints = 100;
  Animator* _ainmator = nullptr;
  corvane::GolfGameController* GameController = nullptr;
  GolfGameHudController* HudController = nullptr;
  float _maxForceConstant = 100;
  float _maxBumperForce = 10;
  float _baseAngle = 0;
  float twist = 0;
  bool _twistLeft = false, _twistRight = false;
  bool _isTwistVisible = false;
  bool _isPlaying = false;
  float _kRoughAreaDisableTime = 2;

  void Init(std::function<void()> ballPottedCallBack);
  void MakeMovement(Vec3 force);
  void SetBallStartingPosition(Vec3 p);
  void ResetPosition();
  void Stop();
  float GetAngle() const;
  void BallSpeedChanged();
  void BumperForceChanged();
  void ApplyBumperForce(Vec3 force);
  void GetSinkingPoint(Vec3) {}
  void StartRelease();

  /// What happened so far, for the look and for anyone watching the run.
  int Coins() const { return coins_; }
  int Bumps() const { return bumps_; }
  int Sinks() const { return sinks_; }
  int Roughs() const { return roughs_; }
  int RoughTwists() const { return roughTwists_; }
  int Holes() const { return holes_; }
  bool InWater() const { return inWater_; }
  /// Told of every event, for the look and the sound; the rules never wait on it.
  std::function<void(const std::string& event, Vec3 at)> onEvent;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  void Emit(const std::string& event, Vec3 at) const {
    if (onEvent) onEvent(event, at);
  }
  void MakeDynamicIfPlaying();
  void CompleteTwist();
  void Show(bool shown);
  int coins_ = 0, bumps_ = 0, sinks_ = 0, roughs_ = 0, roughTwists_ = 0, holes_ = 0;
  bool inWater_ = false, potting_ = false;
};

/// The board's tilt as a force each frame: (x g, −9.8 g, y g) with g = 9.8.
class GolfInputController : public Component {
 public:
  std::function<void(Vec3)> _inputCallback;
  std::function<void(float)> _rotationCallback;
  std::function<void()> _doubletapcallback;
  std::function<void()> _twistCallback;
  bool _needtwist = false;
  Vec3 _initialRotaion{0};
  Vec3 _twistRotation{0};
  float _twistAngle = 7.75f;
  bool _isGamePlaying = true;
  float g = 9.8f;
  bool _isleftTwistComplete = false, _isrightTwistComplete = false;
  bool _twistflag = false;

  void Init(std::function<void(Vec3)> movement, std::function<void(float)> rotation,
            std::function<void()> doubleTap);
  /// A twist mode of its own; nothing in the game switches it on.
  void MakeTwist(std::function<void()> callback);

 protected:
  void Update() override;
};

/// The run: board order, clock, music, the next board after a hole, the restart menu and the end.
class GolfGameController : public Component {
 public:
  static constexpr const char* kLevelKey = "GamemixGolfLevel";

  GolfBallController* BallController = nullptr;
  GolfInputController* InputController = nullptr;
  corvane::GolfGameHudController* GolfGameHudController = nullptr;
  OwnRunController* Run = nullptr;
  bool IsGamePlaying = false;
  BoardController* _boardController = nullptr;
  std::vector<BoardController*> BoardControllers;
  double _successScreenDelay = 0.5;
  int _boardIndex = 0;

  void Init();
  void SelectRandomBoard();
  int SetGamemixGolfLevel();
  void MakeBallMovement(Vec3 force);
  void DeactivateRoughAreaForSeconds(float seconds);
  void TwistFunction(float) {}
  void GamePaused() {}
  int BoardChanges() const { return boardChanges_; }
  int CurrentBoard() const;
  bool RestartMenuOpen() const { return Run && Run->IsRestartMenuActive(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  void NextBoard();
  void RestartMenuOpened();
  void GameOver();
  int boardChanges_ = 0;
};

/// Plays a board: follows its route, leaning toward the next point and braking against the ball's speed,
/// sweeps through the coins on its way, takes one dip in the water on the first board, and twists in the
/// rough.
class GolfPlayer : public ScriptedPlayer {
 public:
  static constexpr int kLatencyFrames = 15;
  static constexpr float kMaxTilt = 0.2f;
  bool visitWater = true;
  BoardMove Play(Engine& engine) override;

 private:
  std::vector<Vec2> pending_;
  int twistFrames_ = 0;
  size_t next_ = 0;
  int boardChanges_ = -1;
  int lastSinks_ = 0;
  bool wentSwimming_ = false;
  bool atPool_ = false;
};

/// Game 7: its scene, boards and scripted player.
[[gnu::cold]] void RegisterGolfGame(Engine& engine, GameRegistry& registry);
void BuildGolfScene(Scene& scene);

}  // namespace corvane
