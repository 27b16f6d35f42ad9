#pragma once

#include "core/scene_controller_base.h"
#include "core/tilt.h"
#include "engine/physics/colliders.h"
#include "engine/render/components.h"
#include "games/levels/combo/combo_grid.h"
#include "minigame/own_run.h"
#include "minigame/registry.h"
#include "minigame/tilt_aim.h"

#include <functional>
#include <string>
#include <vector>

namespace corvane {

/// The hint of each sub-game, shown when its grid starts.
namespace combo_texts {
inline constexpr const char* GAME_COMBO_TARGET = "TOUCH & DESTROY PLANET - HOLD ON BLUE";
inline constexpr const char* GAME_HIDE_SEEK = "LOCK & HOLD FOR 2 SECONDS";
inline constexpr const char* GAME_FALLING = "TILT LEFT/RIGHT - CATCH FALLING BALLS";
inline constexpr const char* GAME_WHACK_MOLE = "TOUCH APPEARING PLANET";
inline constexpr const char* GAME_TWIST = "TWIST RIGHT - LEFT & DESTROY PLANET";
}  // namespace combo_texts

/// Every planet, ball and mole: its glow, its collider and the two fields a level sets.
class Obstacle : public Component {
 public:
  SpriteRenderer* _glowSprite = nullptr;
  SpriteRenderer* _planetSprite = nullptr;
  Collider* _collider = nullptr;
  double HilightOrder = 0;
  double StayDuration = 0;
  int Point = 10;

  void Awake() override;
  void PlayGlow();
  void Reset();
  void DisableCollieder();
  void EnableCollieder();
  void DisableObject();
  void PlayScaleupAnimation() { EnableCollieder(); }
  void PlayScaleDownAnimation() { DisableCollieder(); }
  bool Glowing() const { return glowing_; }
  /// Sets a level field by name; false for a name that is no settable field.
  bool SetField(const std::string& field, double value);

 private:
  Task Glow();
  bool glowing_ = false;
};

/// Hide-and-show: numbers the grid's planets in a shuffled order and shows them one by one.
class HideAndSeekController : public Component {
 public:
  void Init(std::vector<Object*>& list, std::function<void()> onLevelCompleted);
  void PlayHilights(int destroyedCount);
  void ShowObject(Object& o);
  bool WantsSteps() const override { return false; }

 private:
  std::vector<Object*> _planets;
};

/// Falling balls: hides five of the copies' balls; the renderer's scroll makes them fall.
class FallingGameController : public Component {
 public:
  bool isPlaying = false;
  void Init(std::vector<Object*>& list, std::function<void()> onLevelCompleted);
  void Disable();
  bool WantsSteps() const override { return false; }

 private:
  std::function<void()> _onLevelCompleted;
  double _startTime = 0;
};

/// A mole in its burrow: raised, it spins and can be hit; it sinks by itself after 1.5 to 3 s.
class MoleController : public Component {
 public:
  static constexpr float kRiseSeconds = 0.18f;
  Object* Mole = nullptr;
  Object* Holder = nullptr;
  float _speed = 100;
  Collider* _collider = nullptr;
  bool _isActive = false;
  /// The "isPlay" flag of its animation: the mole rises while it is set and sinks when cleared.
  bool isPlay = false;
  std::function<void(const std::string&)> onEvent;

  void Awake() override;
  void Update() override;
  void Init();
  void ScaleDownMole();
  void DisableMole();
  /// How far up the mole stands, 0..1.
  float Height() const { return height_; }

 private:
  Task HideMole();
  float height_ = 0;
};

/// Whack-a-mole: raises the grid's moles in turn every 1 to 2 s.
class WhackAmoleMasterController : public Component {
 public:
  bool isPlaying = false;
  int nextTospwan = 0;
  void Init(std::vector<Object*>& list, std::function<void()> onLevelCompleted);
  void Disable();
  void SpwanMole();
  bool WantsSteps() const override { return false; }

 private:
  Task SpawnMoleInRandomTime();
  std::vector<Object*> _moles;
  std::function<void()> _onLevelCompleted;
};

/// The twist ring: the gyroscope turns it, and each of its two blades strikes once and is armed
/// again by turning back past 10 degrees.
class RingController : public Component {
 public:
  static constexpr float kRateThreshold = 0.02f;  // radians a second
  static constexpr float kRateGain = 1.5f;        // degrees a frame for each radian a second
  static constexpr float kRearmDegrees = 10;
  Object* RingTransform = nullptr;
  Collider* RightCollider = nullptr;
  Collider* LeftCollider = nullptr;
  float _initalRotationAngle = 0, _currentRotationAngle = 0;
  bool _isGyroActive = false;
  bool _isPlaying = false;
  /// Whether the phone reports its turn; a board without one leaves the ring still.
  bool hasGyroscope = true;

  void Init(std::function<void(Obstacle&)> onCollision, std::function<void()> onLevelCompleted);
  void Activate();
  void DeActivate();
  void ResetPosition();
  bool IsDeviceSupportGyro() const { return hasGyroscope; }
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  std::function<void(Obstacle&)> _OnCollisionDetected;
  std::function<void()> _onLevelCompleted;
  float lastYaw_ = 0;
  bool haveYaw_ = false;
  float rate_ = 0;
};

/// The space behind the play: a gradient drawn anew for each grid, and two star layers drifting.
class BackgroundController : public Component {
 public:
  struct Gradient {
    Color top, bottom;
  };
  SpriteRenderer* StarFiled1 = nullptr;
  SpriteRenderer* StarFiled2 = nullptr;
  float moveX = 0.006f, moveY = 0;
  Camera* _renderer = nullptr;
  std::vector<Gradient> gradient;
  int Current() const { return current_; }

  void SetBackgroundColor();
  void Update() override;

 private:
  int current_ = -1;
};

enum class ParticleType { Blast = 0 };

/// The blast where a planet goes.
class ParticleController : public Component {
 public:
  std::function<void(Scene&, Vec3)> Blast;
  void PlayPartcle(ParticleType type, Vec3 position);
  bool WantsSteps() const override { return false; }
};

/// The pointer's contacts: a touch destroys, a hold on the planet that is due fills the ring.
class TargetController : public Component {
 public:
  InputController* _inputController = nullptr;
  Collider* _collider = nullptr;
  int ActiveHighLightID = 0;
  FillRing* ProgressBar = nullptr;
  Object* Target = nullptr;
  double _startTime = 0, elapsedTime = 0, deltaTime = 0;
  /// Told of the hold's start and end, for its sound.
  std::function<void(const std::string&)> onEvent;

  void Init(std::function<void(Obstacle&)> onItemCollected, std::function<void()> onGameOver);
  void EnableTarget();
  void DisableTarget();
  void ResetTime();
  bool Enabled() const { return enabled_; }

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void Update() override;

 private:
  std::function<void(Obstacle&)> _onItemCollected;
  bool holding_ = false;
  bool enabled_ = true;
};

/// The run: grids one after another (at most 15 s each), points that fall with the time taken, the
/// restart menu and the end of the run.
class GameController : public Component {
 public:
  static constexpr double _gameTime = 15;
  static constexpr double kGridChangeSeconds = 0.6;
  static constexpr double kRotateHighlightSeconds = 0.3;

  TargetController* _targetController = nullptr;
  GameHUDController* hudController = nullptr;
  OwnRunController* run = nullptr;
  ParticleController* particleController = nullptr;
  BackgroundController* backgroundController = nullptr;
  WhackAmoleMasterController* whackAmoleMasterController = nullptr;
  HideAndSeekController* hideAndSeekController = nullptr;
  FallingGameController* fallingGameController = nullptr;
  RingController* ringController = nullptr;
  ItemPlacementController* itemPlacementController = nullptr;
  Object* RingObject = nullptr;
  Object* _steering = nullptr;
  std::string Warning;
  /// Told of what happens in play, for the look and the sound; the rules never wait on it.
  std::function<void(const std::string& event, Vec3 at, int points)> onEvent;

  std::vector<Object*> GridObjects;
  int destroidObjectCount = 0;
  int _totalObjectCount = 0;
  int score = 0;
  int finalScore = 0;
  float diminishScoreTime = 0;
  double _startTime = 0, _elapsed = 0;
  bool _isGamePlaying = false;
  bool _isPlayNextCalled = false;
  bool _isShowRestartMenu = false;
  GameOverInfo _gameOverInfo;
  UserWorkOutInfo userworkInfo;
  SinglePhoneModePlayerInfo _singlePhoneModePlayerInfo;

  void Start() override;
  void Update() override;
  void StartGame();
  void PlayNextLevel();
  void CollidedObject(Obstacle& obj);
  void PlayEffect(Obstacle& obj);
  void PlayEffectForMoleGame(Obstacle& obj);
  /// The points of a planet destroyed now: its points less a point a second, at least 2.
  int GetScore(int points) const;
  void HighlightObject();
  void ShowRestartMenu();
  void GameOver(int isComplete);
  void ResetProperties();
  IS2DGameType CurrentType() const { return type_; }
  int GridsStarted() const { return gridsStarted_; }
  bool Over() const { return over_; }

 private:
  Task Launchlevel();
  Task ScoreCalculation();
  Task ShowRotateHighlightObject();
  void GridReady(int count);
  void HideAndSeek();
  void WhackAMole();
  void FallingObjects();
  void RotateObject();
  void CreateRandomPlanets();
  void StopSubGames();
  void Emit(const std::string& event, Vec3 at, int points = 0) const;

  IS2DGameType type_ = IS2DGameType::ComboTarget;
  int gridsStarted_ = 0;
  bool over_ = false;
};

/// The scene's root: starts the run once the scene is ready.
class ComboTargetGameSceneController : public SceneControllerBase {
 public:
  GameController* _gameController = nullptr;
  void OnSceneReady() override;
};

/// Game 1: its scene, world and scripted player.
[[gnu::cold]] void RegisterZidevoDazeroruzGame(Engine& engine, GameRegistry& registry);
void BuildZidevoDazeroruzScene(Scene& scene);
/// The grid files as compiled in, by name ("Level_1_1" ...), for a build that has no bundles.
const std::vector<std::pair<std::string, std::string>>& BuiltInGridFiles();

}  // namespace corvane
