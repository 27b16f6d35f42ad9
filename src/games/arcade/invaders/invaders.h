#pragma once

#include "core/scene_controller_base.h"
#include "core/tilt.h"
#include "engine/effects/particles.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components.h"
#include "engine/scene/engine.h"
#include "minigame/fill_gauge.h"
#include "minigame/own_run.h"
#include "minigame/prompt_twist.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace corvane {

namespace si_tags {
inline constexpr const char* kEnemy = "SIEnemy";
inline constexpr const char* kBullet = "SIBullet";
inline constexpr const char* kRightWall = "SIRightSideWall";
inline constexpr const char* kLeftWall = "SILeftSideWall";
inline constexpr const char* kPowerUpLeftObstacle = "SIPowerUpLeftObstacle";
inline constexpr const char* kPlayer = "Player";
}  // namespace si_tags

/// Where the objects of the game are built from: its templates, registered under this bundle path.
inline constexpr const char* kInvaderObjects = "spaceinvader/spaceinvaderobjects";

enum class SiEnemyType { SIEnemyType1 = 0, SIEnemyType2 = 1, SIEnemyType3 = 2, SIEnemyType4 = 3 };
enum class SiPowerUp { None = 0, Shield = 1, DualFire = 2, RapidFire = 3 };
enum class FireType { PlayerFire = 0, EnemyFire = 1 };

const char* PowerUpName(SiPowerUp type);

/// One row of a wave.
struct RawInWave {
  SiEnemyType EnemyType = SiEnemyType::SIEnemyType1;
  int NumberOfEnemy = 0;
  float GapBetweenEnemy = 1;
  float EnemyScaleRate = 1;
};

/// One wave layout: its rows, the power-ups it gives (the first entry is never drawn) and its pace.
struct SILevelData {
  std::vector<RawInWave> RawListInWave;
  std::vector<SiPowerUp> PowerUps;
  float PowerUpIntervel = 12;
  float PowerUpSpeed = 2;
  float HeightBetweenRaw = 0.7f;
  float EnemySpeedIncrementRate = 0.04f;
  float EnemyAdvanceRate = 0.25f;
  float MovementSpeed = 1;
  int NumberOfBunker = 3;
};

/// Copies of one template, handed out hidden: the first hidden copy in the order they were made, or a
/// new copy when every one is in use. Users place a copy, then show it, and hide it when done.
template <class T>
class SIObjectPool {
 public:
  void Init(Engine& engine, std::string name, int count, Object* parent) {
    engine_ = &engine;
    name_ = std::move(name);
    parent_ = parent ? parent->GetHandle() : Handle<Object>{};
    _poolObjectList.clear();
    for (int i = 0; i < count; ++i) Make();
  }
  T* GetPooledObject() {
    for (const Handle<T>& copy : _poolObjectList)
      if (T* t = copy.Get(); t && !t->GetObject().ActiveSelf()) return t;
    return Make();
  }
  std::vector<T*> Copies() const {
    std::vector<T*> out;
    for (const Handle<T>& copy : _poolObjectList)
      if (T* t = copy.Get()) out.push_back(t);
    return out;
  }
  int Size() const { return static_cast<int>(_poolObjectList.size()); }

 private:
  T* Make() {
    if (!engine_) return nullptr;
    Object* object = engine_->Instantiate(kInvaderObjects, name_, parent_.Get(), true);
    T* t = object ? object->Get<T>() : nullptr;
    if (t) _poolObjectList.push_back(t->template GetHandle<T>());
    return t;
  }
  Engine* engine_ = nullptr;
  std::string name_;
  Handle<Object> parent_;
  std::vector<Handle<T>> _poolObjectList;
};

/// A bullet of either side: it flies straight at its speed and is gone at its first contact.
class SIBulletController : public Component {
 public:
  float BulletSpeed = 10;
  FireType fireType = FireType::PlayerFire;
  Rigidbody2D* _rigidbody = nullptr;

  /// Stops the bullet and puts it at the point's position and rotation.
  void Reset(const Transform& at);
  /// Shows the bullet and sends it along the direction.
  void Fire(Vec3 direction);

 protected:
  void Awake() override { _rigidbody = GetObject().Get<Rigidbody2D>(); }
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  // Hidden after the contacts of the step, so that what it met hears of it too.
  bool spent_ = false;
};

/// One invader: it drifts sideways with the formation, takes `EnemyHealth` player bullets and pays
/// `KillReward`, and reports the walls it meets.
class SIEnemyController : public Component {
 public:
  static constexpr double kSmokeSeconds = 1;
  static constexpr int kHitSparks = 10, kSmokePuffs = 28;

  SiEnemyType EnemyType = SiEnemyType::SIEnemyType1;
  int KillReward = 10;
  int EnemyHealth = 1;
  Object* FirePosition = nullptr;
  /// The sparks of a hit and the smoke of a kill: emitters that all invaders of a kind share.
  Object* BulletHitEffect = nullptr;
  Object* DestroySmoke = nullptr;
  /// The drawn invader: off once it is destroyed.
  Object* _renderer = nullptr;
  int EnemyDirection = -1;
  float EnemySpeed = 1;

  void Init(float x, float y, float z, bool isRight, float scaleRate, std::function<void(int)> died,
            std::function<void(bool)> borderReached);
  void FireBullet(SIBulletController& bullet);
  void GamePaused(bool paused) { _isActive = !paused; }
  void ResetSpeed(float v) { EnemySpeed = v; }
  void UpdateSpeed(float d) { EnemySpeed += d; }
  void DisableObject() { GetObject().SetActive(false); }
  /// Reverses and steps down by `advance`.
  void Turn(float advance);

  bool IsAlive() const { return _isCurrentEnemyActive; }
  bool IsMoving() const { return _isActive; }
  int Hits() const { return _enemyHitCount; }

 protected:
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  int _enemyHitCount = 0;
  std::function<void(int)> _enemydied;
  std::function<void(bool)> _borderReached;
  bool _isActive = false;
  bool _isCurrentEnemyActive = false;
};

class SIBunkerController;

/// One stone of a bunker: any bullet knocks it out.
class SIBunkerPartController : public Component {
 public:
  static constexpr int kDustPerStone = 10;
  Object* _stoneHitEffect = nullptr;
  void Init(std::function<void()> partHit);

 protected:
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  std::function<void()> _disablecallback;
  bool spent_ = false;
};

/// A bunker over the ship: it goes at the 18th stone knocked out.
class SIBunkerController : public Component {
 public:
  static constexpr int kBunkerPower = 17;

  std::vector<SIBunkerPartController*> Bunkerparts;
  void Init(float x, float y, std::function<void()> removed);
  int Power() const { return _bunkerPower; }
  int PartsLeft() const;
  bool WantsSteps() const override { return false; }

 private:
  void PartHit();
  int _bunkerPower = kBunkerPower;
  std::function<void()> _disablecallback;
};

/// A power-up that drifts to the left until it is shot or leaves.
class SIPowerUpController : public Component {
 public:
  float speed = 2;
  SiPowerUp PowerUpType = SiPowerUp::None;
  Object* Effect = nullptr;
  /// The look of each kind, by `SiPowerUp` value; the one of `PowerUpType` shows.
  std::vector<Object*> Looks;

  void Init(float speed, std::function<void(SiPowerUp)> collected, std::function<void()> gone);
  void GamePaused(bool paused) { _isActive = !paused; }
  bool IsMoving() const { return _isActive; }

 protected:
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  std::function<void(SiPowerUp)> _powerUpHit;
  std::function<void()> _powerUpReset;
  bool _isActive = false;
};

/// The formation: builds each wave layout, moves it, turns it at the walls, lets it fire, and sends a
/// power-up across now and then. Every repeated object comes from its pools.
class SIObstacleController : public Component {
 public:
  static constexpr int kEnemiesPerKind = 20, kBulletsPerKind = 3, kBunkers = 5, kPowerUps = 2;
  static constexpr float kBunkerRowY = -2.25f;
  static constexpr int kBunkerRowWidth = 20;

  /// Invader and bullet template names, by kind.
  std::vector<std::pair<SiEnemyType, std::string>> EnemyControllers, EnemyBullets;
  std::string Bunker = "SIBunker", PowerUpTemplate = "SIPowerUp";
  Object* EnemyGenPoint = nullptr;
  Object* powerUpGenPoint = nullptr;

  void Init(const SILevelData& layout, std::function<void(int)> score, std::function<void()> levelComplete,
            std::function<void(SiPowerUp)> powerUpHit);
  void GenerateLevelObjects(const SILevelData& layout);
  void GamePaused(bool paused);
  static float GetRawStartPoint(int count, float gap) {
    return count < 2 ? 0 : gap * 0.5f * static_cast<float>(1 - count);
  }

  const std::vector<SIEnemyController*>& LiveEnemies() const { return _currentActiveEnemies; }
  const std::vector<SIBunkerController*>& Bunkers() const { return _currentActiveBunkers; }
  SIPowerUpController* CurrentPowerUp() const { return _powerUpController.Get(); }
  bool IsActive() const { return _isActive; }
  bool IsMovingRight() const { return _isRight; }
  SIObjectPool<SIEnemyController>* EnemyPool(SiEnemyType type);
  SIObjectPool<SIBulletController>* BulletPool(SiEnemyType type);

 protected:
  void Update() override;

 private:
  void EnemyDied(SIEnemyController& enemy, int reward);
  void BorderReached(bool left);
  void MakePowerUp();

  SILevelData _currentLevelData;
  bool _isActive = false;
  std::function<void(int)> _scorecallback;
  std::function<void()> _levelcompletecallback;
  std::function<void(SiPowerUp)> _powerUpHit;
  Vec3 _currentEnemyGenPos{0};
  std::vector<SIEnemyController*> _currentActiveEnemies;
  std::vector<SIBunkerController*> _currentActiveBunkers;
  std::map<SiEnemyType, SIObjectPool<SIEnemyController>> _enemyPools;
  std::map<SiEnemyType, SIObjectPool<SIBulletController>> _enemyBulletPools;
  SIObjectPool<SIBunkerController> _bunkerPools;
  SIObjectPool<SIPowerUpController> _powerupPools;
  float _fireTriggerIntervel = 0.5f;
  double _fireTriggerTime = 0;
  bool _isRight = false;
  double _powerUpTriggerTime = 0;
  Handle<SIPowerUpController> _powerUpController;
};

/// The ship: follows the sideways tilt along the bottom, fires on its own (faster when the board tips
/// forward), takes five enemy bullets, and carries the power-ups for 15 s each.
class SIPlayerController : public Component {
 public:
  static constexpr int kPlayerHealth = 5;
  static constexpr float kFireIntervel = 0.4f, kRapidFireIntervel = 0.1f;
  static constexpr int kPowerUpSeconds = 15;
  static constexpr int kBullets = 6;
  static constexpr double kHitGlowSeconds = 0.18;

  std::vector<Object*> FirePosition;
  std::string Bullet = "SIPlayerBullet";
  Object* Shield = nullptr;
  /// The ship's hit box, off while the shield lasts.
  Collider* HitBox = nullptr;
  /// The engine's trail, which burns hotter as the fire quickens.
  ParticleEmitter* Trail = nullptr;
  /// Shown for a moment at each hit.
  Object* HitGlow = nullptr;

  void Init(std::function<void(int)> gotHit, std::function<void(int)> died);
  void ResetPlayer();
  void GamePaused();
  void PlayerHitPowerUp(SiPowerUp type);
  void FireBullet();
  static float IncreaseSpeedInTilt(float t) { return 1 + (t - 1) * 4 / 9; }
  float UpdateAngleYValue(float pitch) const;
  void ChangeInputSpeed(float v);

  bool IsActive() const { return _isActive; }
  int HitCount() const { return _playerHitCount; }
  SiPowerUp CurrentPowerUp() const { return _currentPowerUp; }
  /// The wait before the next shot, as the firing task would take it now.
  float FireWait() const { return _fireIntervel - _fireIntervalVariable / 30; }
  float TiltDown() const { return _tiltDown; }
  int ShotsFired() const { return shots_; }
  ScreenPositionAimController* Aim() const { return _positionController; }

 protected:
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  Task Firing();
  Task PowerUp(SiPowerUp type);
  void UndoPowerUp();

  int _playerHealth = kPlayerHealth;
  int _playerHitCount = 0;
  bool _isActive = false;
  ScreenPositionAimController* _positionController = nullptr;
  Vec3 _currentPosition{0};
  std::function<void(int)> _playerGotHit, _playerdiedAction;
  float _fireIntervel = kFireIntervel;
  SIObjectPool<SIBulletController> _bulletPool;
  int _powerUpTime = kPowerUpSeconds;
  SiPowerUp _currentPowerUp = SiPowerUp::None;
  TaskId _powerUpTask, _firingTask;
  bool _powerUpStarted = false;
  float _baseAngleY = 0;
  float _tiltDown = 1;
  float _fireIntervalVariable = 1;
  int shots_ = 0;
};

/// Hit markers and the level message over the HUD.
class SIAdditionalHUD : public UiPanel {
 public:
  static constexpr int kMarkers = 5;

  std::vector<Image*> BulletHitIndicators;
  Image* LevelCompletionMessage = nullptr;
  Text* LevelText = nullptr;

  SIAdditionalHUD();
  void Init() { ResetHealthIndicators(); }
  void ResetHealthIndicators();
  void UpdatePlayerHealthIndicator(int hits);
  void EnableLevelCompletion(bool show, const std::string& level);
  int MarkersShown() const;
  bool WantsSteps() const override { return false; }
};

/// The line under the formation: the first invader over it calls for a twist, once until re-armed.
class SIButtomEndColliderController : public Component {
 public:
  void Init(std::function<void()> callback) { _callback = std::move(callback); }
  void EnableCollision() { _isActive = true; }
  bool IsArmed() const { return _isActive; }
  bool WantsSteps() const override { return false; }

 protected:
  void OnTriggerEnter(Collider& other) override;

 private:
  bool _isActive = false;
  std::function<void()> _callback;
};

/// A layer of stars that scrolls like a texture: its offset counts in repeats of the layer's span.
class SIStarField : public Component {
 public:
  Vec2 span{24, 12};
  Vec2 uvOffset{0};
  void Place();

 protected:
  void Update() override { Place(); }

 private:
  std::vector<Vec3> bases_;
};

/// A ring that swells and fades, then hides its object: a power-up caught, a crash, a return.
class SIShockwave : public Component {
 public:
  float seconds = 0.6f, from = 0.6f, to = 2.2f, alpha = 0.6f;
  Object* ring = nullptr;
  /// Shows the wave at a point, from the start.
  void Burst(Vec3 at);

 protected:
  void OnEnable() override { t_ = 0; }
  void Update() override;

 private:
  float t_ = 0;
};

/// A shooting star: it flies straight to its target.
class SIShootingStar : public Component {
 public:
  float Speed = 14;
  Vec2 TargetPosition{0};

 protected:
  void Update() override;
};

/// The scrolling sky: two star layers at different speeds and a shooting star now and then.
class SIBGScrollController : public Component {
 public:
  SIStarField* StarFiled1 = nullptr;
  SIStarField* StarFiled2 = nullptr;
  float moveX = 0.008f, moveY = 0;
  Object* ShootingStar = nullptr;
  Object* TopPosition = nullptr;
  Object* BottomPosition = nullptr;

  void Init();
  void GamePause();
  bool IsRunning() const { return _isActive; }

 protected:
  void Update() override;

 private:
  void PlaceStar();
  Vec2 NewTarget();
  float _shootingInterval = 5;
  double _shootingStarCounter = 0;
  bool _isActive = false;
  bool _isStarActive = false;
};

/// The run: score, waves, the twist after a crash and the restart menu.
class SIGameController : public Component {
 public:
  static constexpr float kEffectsVolume = 0.4f;
  static constexpr float kAimSpeed = 0.46f;
  static constexpr double kLevelMessageSeconds = 1.35;
  static constexpr double kRespawnSeconds = 0.5;

  SIPlayerController* PlayerController = nullptr;
  SIObstacleController* ObstacleController = nullptr;
  GameHUDController* HUDController = nullptr;
  FillTwistGauge* TwistIndicatorController = nullptr;
  SIAdditionalHUD* AdditionalHUD = nullptr;
  SIBGScrollController* BGScrollController = nullptr;
  Object* ButtomEndCollider = nullptr;
  std::vector<SILevelData> LevelDatas;
  /// The world's answers to a crash and a return.
  SIShockwave* CrashWave = nullptr;
  SIShockwave* ReturnWave = nullptr;
  ParticleEmitter* CrashDebris = nullptr;
  SpriteRenderer* BottomLine = nullptr;
  OwnRunController* Run = nullptr;

  void Init();
  void StartGame() { Init(); }
  void ActivateTwist(int kind);
  void ResetGame();
  void GameOver();
  float GetAngle() const;

  int Score() const { return _score; }
  int LevelCounter() const { return _levelCounter; }
  bool IsGamePlaying() const { return _isGamePlaying; }
  bool IsTwisteActive() const { return _isTwisteActive; }
  const SILevelData& CurrentLevel() const { return _currentLevelData; }
  int Crashes(int kind) const { return crashes_[kind]; }
  int PowerUpsTaken(SiPowerUp type) const { return powerUps_[static_cast<int>(type)]; }

 private:
  Task LevelCompleted();
  void TwistDone(int kind, int result);
  void RestartMenuOpened();
  void Play(const std::string& sound) const;
  void ShipBack();

  int _score = 0;
  int _levelCounter = 0;
  SILevelData _currentLevelData;
  float _baseAngle = 0;
  bool _isGamePlaying = false;
  bool _isTwisteActive = false;
  bool betweenLayouts_ = false;
  SIButtomEndColliderController* _buttomEndColliderController = nullptr;
  int crashes_[2] = {0, 0};
  int powerUps_[4] = {0, 0, 0, 0};
};

/// The scene's root: landscape, gyroscope on, then the run. Leaving the scene gives the effects their
/// full volume back.
class SIGameSceneController : public SceneControllerBase {
 public:
  SIGameController* GameController = nullptr;
  void OnSceneReady() override;
  void OnDestroy() override;
};

/// Plays by holding the board forward for the faster fire, lining up under the lowest invader (or a
/// power-up) with a lead, stepping out from under falling bullets, and twisting through each prompt; a
/// quarter of a second late in everything.
class InvadersPlayer : public ScriptedPlayer {
 public:
  static constexpr int kLatencyFrames = 15;
  static constexpr float kMaxTilt = 0.2f;
  static constexpr float kForwardTilt = 0.18f;
  static constexpr float kTwistDegrees = 11;
  static constexpr int kTiredEveryFrames = 60 * 90, kTiredFrames = 60 * 30;
  BoardMove Play(Engine& engine) override;
  bool Tired() const;

 private:
  float Decide(Engine& engine);
  LateReaction<float> late_{kLatencyFrames};
  PromptTwist twist_{kTwistDegrees, 35, 20};
  int frames_ = 0;
};

/// The wave layouts of the game, in order.
std::vector<SILevelData> InvaderLayouts();

/// Game 14: its scene, templates and scripted player.
[[gnu::cold]] void RegisterInvadersGame(Engine& engine, GameRegistry& registry);
void BuildInvadersScene(Scene& scene);

}  // namespace corvane
