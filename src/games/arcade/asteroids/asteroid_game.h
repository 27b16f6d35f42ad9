#pragma once

#include "core/scene_controller_base.h"
#include "engine/effects/particles.h"
#include "engine/physics/rigidbody.h"
#include "minigame/registry.h"
#include "minigame/run_controller.h"

#include <functional>
#include <vector>

namespace corvane {

namespace ca_tags {
inline constexpr const char* kAsteroid = "Asteroid";
inline constexpr const char* kBullet = "Bullet";
}  // namespace ca_tags

/// A shot: pushed once along the ship's nose, gone at its first contact or after its lifetime.
class CABullet : public Copyable<CABullet> {
 public:
  float speed = 500;
  float maxLifetime = 10;

  Rigidbody2D* rigidbody() const { return GetObject().Get<Rigidbody2D>(); }
  void Project(Vec2 direction);
  void OnCollisionEnter(const Collision&) override;
  bool WantsSteps() const override { return false; }
};

/// A rock pushed in from the spawn ring. A big one splits in two when shot; halves never split.
class CAAsteroid : public Copyable<CAAsteroid> {
 public:
  using HitHandler = std::function<void(int score, Vec2 at)>;

  float size = 1;
  float minSize = 0.05f, maxSize = 0.5f;
  float movementSpeed = 50;
  float maxLifetime = 30;
  float MinSplitSize = 0.15f;
  int AsteroidHitScore = 25;
  bool IsSplitted = false;

  /// Mass follows size, but small rocks are made heavier so that a hit does not fling them away.
  static float MassFor(float size) { return size < 0.2f ? size * 4 : size; }
  bool WillSplit() const { return !IsSplitted && MinSplitSize <= size * 0.5f; }

  void Init(Object* spawnParent, HitHandler hitByBullet);
  void SetTrajectory(Vec2 direction);
  void OnCollisionEnter(const Collision& collision) override;
  bool WantsSteps() const override { return false; }

 private:
  void initHalf(HitHandler hitByBullet);
  void createSplit();
  void ApplySize();
  HitHandler hitByBullet_;
  Handle<Object> spawnParent_;
  bool hit_ = false;
};

/// The ship: the board's tilt moves it over the screen, its twist turns it, and it fires on its own.
class CAPlayerController : public Component {
 public:
  using HitHandler = std::function<void(Vec2 at)>;

  Object* BulletFirePoint = nullptr;
  float RotationSpeed = 5;
  float FiringRate = 1;
  bool IsInvertedRotation = false;
  float ColliderReEnableTime = 1;
  ParticleEmitter* LightEmission = nullptr;
  ParticleEmitter* ThrustEmission = nullptr;
  float _speed = 0.2f, _gyroMax = 0.005f, _velocity = 1.2f;
  float _minX = -9, _maxX = 9, _minY = -4, _maxY = 4;

  void Init(HitHandler playerHit);
  void StartGame();
  void PauseGame();
  void ResumeGame();
  void Shoot();
  float GetAngle() const;
  /// The ship's turn for a twist of the board, in degrees.
  float TurnFor(float twistDegrees) const;

  bool IsPlaying() const { return isPlaying_; }
  bool HitBoxOn() const;
  int ShotsFired() const { return shots_; }

  void OnCollisionEnter(const Collision& collision) override;

 protected:
  void Update() override;
  void FixedUpdate() override;

 private:
  void startShooting();
  void stopShooting();
  void enablePlayer();
  void disablePlayer();
  void SetHitBox(bool on);
  Task PlayerShooting();
  Task ReEnableCollider();

  HitHandler playerHit_;
  float currentXPos_ = 0, currentYPos_ = 0;
  float baseAngle_ = 0;
  bool isPlaying_ = false;
  Vec3 oldPosition_{0};
  double repeatRate_ = 0;
  int shots_ = 0;
  TaskId shooting_, reEnable_;
};

/// Raises the level once a minute of play; each level takes half a second off the spawn interval.
class CALevelController : public Component {
 public:
  int CurrentLevel = 1;
  float StartLevel = 5;
  float LevelTime = 5;
  float LevelTimeDecrementRate = 0.5f;
  int LevelTimer = 60;

  void Init(std::function<void(float interval, int level)> levelUp);
  void StartLevelTimer();
  void ResumeTimer() { StartLevelTimer(); }
  void PauseTimer();
  int Counter() const { return timeCounter_; }
  bool WantsSteps() const override { return false; }

 private:
  Task LevelUpTimer();
  void LevelUp();
  std::function<void(float, int)> levelUp_;
  int timeCounter_ = 0;
  bool isPlaying_ = false;
  TaskId task_;
};

/// Sends rocks in from a ring around the middle, each aimed near the centre.
class CASpawnerController : public Component {
 public:
  std::vector<std::string> asteroidTemplates;
  float spawnDistance = 10;
  float SpawnRate = 1;
  int amountPerSpawn = 1;
  float trajectoryVariance = 15;
  Object* SpawnParent = nullptr;

  void Init(float rate, CAAsteroid::HitHandler updateScore);
  void StartSpawning() { isPlaying_ = true; }
  void StopSpawning() { isPlaying_ = false; }
  void ResumeSqawning();
  void SetSpawnRate(float rate);
  void DisableAsteroids();
  void Spawn();
  int Spawned() const { return spawned_; }

 protected:
  void Update() override;

 private:
  CAAsteroid::HitHandler updateScore_;
  double spawnTimeCounter_ = 0;
  bool isPlaying_ = false;
  int spawned_ = 0;
};

/// Plays the explosion effects in turn.
class CAExplosionController : public Component {
 public:
  std::vector<ParticleEmitter*> ExplosionParticles;
  void Init() { counter_ = 0; }
  void Explode(Vec2 at);
  bool WantsSteps() const override { return false; }

 private:
  size_t counter_ = 0;
};

/// The run: crash, twist, resume, the rising spawn rate, and the reaction to the restart menu.
class CAGameController : public Component {
 public:
  static constexpr float kEffectsVolume = 0.6f;
  static constexpr double kTwistDelaySeconds = 1;

  MiniGameController* miniGameController = nullptr;
  CAPlayerController* PlayerController = nullptr;
  CASpawnerController* Spawner = nullptr;
  CAExplosionController* ExplosionController = nullptr;
  CALevelController* LevelController = nullptr;

  void Init();
  int Crashes() const { return crashes_; }
  bool WantsSteps() const override { return false; }

 private:
  void initialise();
  void startGame();
  void registerEvents();
  void pauseGame();
  void resumeGame();
  void gameOver();
  void playerHit(Vec2 at);
  void activateTwist();
  void changeSpawnTimer(float interval);
  void asteroidShot(int score, Vec2 at);
  int crashes_ = 0;
  bool over_ = false;
  bool crashed_ = false;
};

/// Sits on the environment and names its game controller.
class CAGameEnvironmentController : public Component {
 public:
  CAGameController* GameController = nullptr;
  bool WantsSteps() const override { return false; }
};

/// The scene's root: loads the environment, then hands the run to the game controller.
class CAGameSceneController : public SceneControllerBase {
 public:
  static constexpr const char* ASSET_FOLDER_PATH = "corvaneasteroid/corvaneasteroidenvironment";
  static constexpr const char* environmentNames = "CAGameEnvironement";
  static constexpr double kLoadTimeoutSeconds = 15;

  MiniGameController* miniGameController = nullptr;
  Object* LoadingPanel = nullptr;

  void OnSceneReady() override;
  void OnDestroy() override;
  CAGameController* Game() const { return game_.Get(); }

 private:
  void EnvironmentReady(Object* environment);
  void EnvironmentFailed();
  Handle<CAGameController> game_;
  bool ready_ = false;
};

/// Game 44: its scene, environment and scripted player.
[[gnu::cold]] void RegisterAsteroidGame(Engine& engine, GameRegistry& registry);
void BuildAsteroidScene(Scene& scene);

}  // namespace corvane
