/*
 * Runs the invader waves on pooled objects, which are hidden and reused rather than destroyed. The
 * formation's Init fills the pools, then GenerateLevelObjects lays out the rows and bunkers and
 * hands them callbacks. From then on Update times the enemy fire and the power-ups, while hits and
 * walls met by single objects come back through those callbacks to score, speed up, turn or end
 * the wave. A hidden copy counts as free, so objects struck by a bullet go only after the contacts
 * of the step, and a copy must be set up again before it is used.
 */
#include "engine/base/log.h"
#include "engine/physics/colliders.h"
#include "games/arcade/invaders/invaders.h"
#include "minigame/game_sounds.h"
#include "minigame/look.h"

#include <algorithm>

namespace corvane {
namespace {

void PlaySound(const Component& any, const std::string& name) { GameSounds::Play(any, name); }

/// A burst of a shared effect where something happened: every invader of a kind draws from one emitter.
void Puff(Object* effect, Vec3 at, int count) {
  if (!effect) return;
  // The emitter is shared, so it has to be moved before it emits, or the burst would start at the
  // last place it was used.
  effect->GetTransform().SetPosition(at);
  if (auto* emitter = effect->Get<ParticleEmitter>()) emitter->Emit(count);
}

/// Shown again, a burst of particles starts over.
void Restart(Object* effect) {
  if (!effect) return;
  effect->SetActive(false);
  effect->SetActive(true);
}

}  // namespace

// There is no default case: None, and a value outside the enum, both leave the switch and give
// "None".
const char* PowerUpName(SiPowerUp type) {
  switch (type) {
    case SiPowerUp::Shield:
      return "Shield";
    case SiPowerUp::DualFire:
      return "DualFire";
    case SiPowerUp::RapidFire:
      return "RapidFire";
    case SiPowerUp::None:
      break;
  }
  return "None";
}

// ---- Bullet -----------------------------------------------------------------------------------------------

void SIBulletController::Reset(const Transform& at) {
  // Works on a bullet that is still hidden: a pooled copy keeps its old place and speed, so this
  // comes before Fire shows it.
  spent_ = false;
  if (_rigidbody) _rigidbody->SetVelocity({0, 0});
  GetTransform().SetPosition(at.Position());
  GetTransform().SetRotation(at.Rotation());
}

void SIBulletController::Fire(Vec3 direction) {
  spent_ = false;
  GetObject().SetActive(true);
  // The direction is not normalised, so its length scales the speed: {0, -1, 0} at a BulletSpeed
  // of 10 gives a velocity of (0, -10).
  if (_rigidbody) _rigidbody->SetVelocity(Vec2{direction.x, direction.y} * BulletSpeed);
}

void SIBulletController::OnTriggerEnter(Collider&) {
  if (_rigidbody) _rigidbody->SetVelocity({0, 0});
  spent_ = true;
}

void SIBulletController::Update() {
  if (!spent_) return;
  spent_ = false;
  // Hiding the bullet also returns it to its pool, since GetPooledObject looks for the first
  // inactive copy.
  GetObject().SetActive(false);
}

// ---- Invader ----------------------------------------------------------------------------------------------

void SIEnemyController::Init(float x, float y, float z, bool isRight, float scaleRate,
                             std::function<void(int)> died, std::function<void(bool)> borderReached) {
  _enemydied = std::move(died);
  _borderReached = std::move(borderReached);
  _isActive = true;
  _isCurrentEnemyActive = true;
  _enemyHitCount = 0;
  EnemyDirection = isRight ? 1 : -1;
  GetTransform().SetPosition({x, y, z});
  // The rate replaces the x and y scale instead of multiplying them, so a copy reused in many
  // waves does not grow or shrink from one to the next.
  const Vec3 scale = GetTransform().LocalScale();
  GetTransform().SetLocalScale({scaleRate, scaleRate, scale.z});
  // A hide left over from an earlier kill would otherwise switch this copy off in the middle of
  // its new wave.
  CancelInvoke("hide");
  GetObject().SetActive(true);
  if (_renderer) _renderer->SetActive(true);
}

void SIEnemyController::Update() {
  // A destroyed invader is smoke where it died: it no longer drifts into the ship or the bottom line.
  if (!_isActive || !_isCurrentEnemyActive) return;
  GetTransform().Translate({static_cast<float>(EnemyDirection) * EnemySpeed * GetEngine().DeltaTime(), 0, 0});
}

void SIEnemyController::Turn(float advance) {
  // Each invader holds its own direction, so the formation must turn all its live ones together to
  // keep them in step with its _isRight.
  EnemyDirection = -EnemyDirection;
  const Vec3 p = GetTransform().Position();
  GetTransform().SetPosition({p.x, p.y - advance, 0});
}

void SIEnemyController::OnTriggerEnter(Collider& other) {
  Object& o = other.GetObject();
  if (o.HasTag(si_tags::kBullet)) {
    auto* bullet = o.Get<SIBulletController>();
    // Bullets of the invaders' own side do not count as hits.
    if (!bullet || bullet->fireType != FireType::PlayerFire) return;
    ++_enemyHitCount;
    PlaySound(*this, "SpaceInvaderEnemyHit");
    // With an EnemyHealth of 3, hits 1 and 2 only spark and hit 3 goes on to the kill below.
    if (_enemyHitCount < EnemyHealth) {
      Puff(BulletHitEffect, GetTransform().Position(), kHitSparks);
      if (_renderer) Pop::On(*_renderer, 0.25f, 0.18f);
      return;
    }
    // The object stays active while it smokes, so further bullets can still meet it; this keeps a
    // kill from being paid twice.
    if (!_isCurrentEnemyActive) return;
    _isCurrentEnemyActive = false;
    Puff(DestroySmoke, GetTransform().Position(), kSmokePuffs);
    if (_renderer) _renderer->SetActive(false);
    PlaySound(*this, "SpaceInvaderEnemyDie");
    if (_enemydied) _enemydied(KillReward);
    // Until this runs the copy is still active, so the pool cannot hand it out again during the
    // smoke.
    Invoke("hide", kSmokeSeconds, [this] { GetObject().SetActive(false); });
    return;
  }
  // What is left here is a contact with something other than a bullet. A destroyed invader must
  // not turn the formation.
  if (!_isCurrentEnemyActive || !_borderReached) return;
  if (o.HasTag(si_tags::kRightWall))
    _borderReached(false);
  else if (o.HasTag(si_tags::kLeftWall))
    _borderReached(true);
}

void SIEnemyController::FireBullet(SIBulletController& bullet) {
  // Leaving before Reset and Fire keeps the bullet hidden, so it stays free in the pool.
  if (!FirePosition) return;
  bullet.Reset(FirePosition->GetTransform());
  bullet.Fire({0, -1, 0});
  PlaySound(*this, "SpaceInvaderEnemyFire");
}

// ---- Bunker -----------------------------------------------------------------------------------------------

void SIBunkerPartController::Init(std::function<void()> partHit) {
  _disablecallback = std::move(partHit);
  spent_ = false;
  if (_stoneHitEffect) _stoneHitEffect->SetActive(false);
  GetObject().SetActive(true);
}

void SIBunkerPartController::OnTriggerEnter(Collider& other) {
  // Bullets of both sides count, found by component and not by tag. The spent_ test lets a stone
  // count once even if two bullets touch it in the same step.
  if (spent_ || !other.GetObject().Get<SIBulletController>()) return;
  spent_ = true;
  if (_disablecallback) _disablecallback();
  if (_stoneHitEffect) {
    // One dust emitter serves the whole bunker: each stone adds its puff where it was.
    _stoneHitEffect->SetActive(true);
    if (auto* dust = _stoneHitEffect->Get<ParticleEmitter>()) {
      _stoneHitEffect->GetTransform().SetPosition(GetTransform().Position());
      dust->Emit(kDustPerStone);
    }
  }
  PlaySound(*this, "SpaceInvaderObstacleHit");
}

void SIBunkerPartController::Update() {
  // Knocked out after the contacts of the step, so that the bullet hears of it too.
  if (spent_) GetObject().SetActive(false);
}

void SIBunkerController::Init(float x, float y, std::function<void()> removed) {
  _bunkerPower = kBunkerPower;
  _disablecallback = std::move(removed);
  CancelInvoke("hide");
  GetTransform().SetPosition({x, y, 0});
  GetObject().SetActive(true);
  // Each part's Init shows its stone again, so a bunker taken from the pool is whole whatever it
  // lost before.
  for (SIBunkerPartController* part : Bunkerparts) part->Init([this] { PartHit(); });
}

void SIBunkerController::PartHit() {
  // Starts at 17: the 17th hit brings it to 0 and the bunker stands, the 18th brings it to -1 and
  // it goes.
  --_bunkerPower;
  if (_bunkerPower >= 0) return;
  if (_disablecallback) _disablecallback();
  // Gone after the contacts of the step, so that the bullet that broke it stops here too.
  Invoke("hide", 0, [this] { GetObject().SetActive(false); });
}

// Counts the stones still shown. A stone just hit is hidden only in its next Update, so for that
// moment this lags behind Power().
int SIBunkerController::PartsLeft() const {
  return static_cast<int>(
      std::count_if(Bunkerparts.begin(), Bunkerparts.end(),
                    [](SIBunkerPartController* p) { return p->GetObject().ActiveSelf(); }));
}

// ---- Power-up ---------------------------------------------------------------------------------------------

void SIPowerUpController::Init(float driftSpeed, std::function<void(SiPowerUp)> collected,
                               std::function<void()> gone) {
  // Sets up the drift but does not show the object; the caller does that once it is placed.
  // PowerUpType must be set beforehand, as the look is picked from it below.
  _isActive = true;
  CancelInvoke("hide");
  if (Effect) Effect->SetActive(false);
  speed = driftSpeed;
  _powerUpHit = std::move(collected);
  _powerUpReset = std::move(gone);
  for (size_t i = 0; i < Looks.size(); ++i)
    if (Looks[i]) Looks[i]->SetActive(static_cast<int>(i) == static_cast<int>(PowerUpType));
}

void SIPowerUpController::Update() {
  if (_isActive) GetTransform().Translate({-speed * GetEngine().DeltaTime(), 0, 0}, false);
}

void SIPowerUpController::OnTriggerEnter(Collider& other) {
  Object& o = other.GetObject();
  if (o.HasTag(si_tags::kBullet)) {
    auto* bullet = o.Get<SIBulletController>();
    if (!bullet || bullet->fireType != FireType::PlayerFire) return;
    PlaySound(*this, "SpaceInvaderPowerUpTaken");
    if (_powerUpHit) _powerUpHit(PowerUpType);
    if (Effect) {
      // The flash stays where the power-up was taken, while the power-up itself goes.
      Effect->GetTransform().SetPosition(GetTransform().Position());
      Restart(Effect);
    }
    // Stops the drift at once, while the hide waits so that the bullet gets its contact too.
    _isActive = false;
    Invoke("hide", 0, [this] { GetObject().SetActive(false); });
  } else if (o.HasTag(si_tags::kPowerUpLeftObstacle)) {
    if (_powerUpReset) _powerUpReset();
    GetObject().SetActive(false);
  }
}

// ---- Formation --------------------------------------------------------------------------------------------

SIObjectPool<SIEnemyController>* SIObstacleController::EnemyPool(SiEnemyType type) {
  // Uses find and not [], which would add an empty pool for an unknown kind. Map entries keep
  // their address, so the returned pointer stays good when other kinds are added.
  auto it = _enemyPools.find(type);
  return it == _enemyPools.end() ? nullptr : &it->second;
}

SIObjectPool<SIBulletController>* SIObstacleController::BulletPool(SiEnemyType type) {
  auto it = _enemyBulletPools.find(type);
  return it == _enemyBulletPools.end() ? nullptr : &it->second;
}

void SIObstacleController::Init(const SILevelData& layout, std::function<void(int)> score,
                                std::function<void()> levelComplete,
                                std::function<void(SiPowerUp)> powerUpHit) {
  // The first wave starts to the left. Later layouts keep the direction the formation had, as
  // GenerateLevelObjects does not reset it.
  _isRight = false;
  _scorecallback = std::move(score);
  _levelcompletecallback = std::move(levelComplete);
  _powerUpHit = std::move(powerUpHit);
  _currentActiveEnemies.clear();
  _currentActiveBunkers.clear();
  _fireTriggerIntervel = 0.5f;
  _fireTriggerTime = GetEngine().Time();
  Engine& engine = GetEngine();
  Object* parent = &GetObject();
  for (const auto& [type, name] : EnemyControllers)
    _enemyPools[type].Init(engine, name, kEnemiesPerKind, parent);
  for (const auto& [type, name] : EnemyBullets)
    _enemyBulletPools[type].Init(engine, name, kBulletsPerKind, parent);
  _bunkerPools.Init(engine, Bunker, kBunkers, parent);
  _powerupPools.Init(engine, PowerUpTemplate, kPowerUps, parent);
  // Comes last because it draws from the pools filled above and reads _isRight.
  GenerateLevelObjects(layout);
}

void SIObstacleController::GenerateLevelObjects(const SILevelData& layout) {
  // Building a layout also ends a pause of the formation.
  _isActive = true;
  _powerUpTriggerTime = GetEngine().Time();
  _currentEnemyGenPos = EnemyGenPoint ? EnemyGenPoint->GetTransform().Position() : Vec3{0};
  _currentLevelData = layout;

  // Hiding the old invaders first frees their copies for the new rows; otherwise the pools would
  // have to grow.
  for (SIEnemyController* enemy : _currentActiveEnemies) enemy->GetObject().SetActive(false);
  _currentActiveEnemies.clear();
  // The callbacks outlive this call inside pooled objects, so they hold handles and check them
  // instead of keeping raw pointers.
  auto self = GetHandle<SIObstacleController>();
  for (const RawInWave& row : _currentLevelData.RawListInWave) {
    const int n = row.NumberOfEnemy;
    SIObjectPool<SIEnemyController>* pool = EnemyPool(row.EnemyType);
    if (n >= 1 && pool) {
      // Centres the row on x = 0: 5 invaders with a gap of 1 start at -2 and end at 2.
      float x = GetRawStartPoint(n, row.GapBetweenEnemy);
      for (int i = 0; i < n; ++i) {
        SIEnemyController* enemy = pool->GetPooledObject();
        if (!enemy) break;
        Handle<SIEnemyController> which = enemy->GetHandle<SIEnemyController>();
        // Init shows the invader, and that is what makes the next GetPooledObject return a
        // different copy.
        enemy->Init(
            x, _currentEnemyGenPos.y, _currentEnemyGenPos.z, _isRight, row.EnemyScaleRate,
            [self, which](int reward) {
              SIObstacleController* formation = self.Get();
              SIEnemyController* dead = which.Get();
              if (formation && dead) formation->EnemyDied(*dead, reward);
            },
            [self](bool left) {
              if (auto* formation = self.Get()) formation->BorderReached(left);
            });
        // Init leaves the speed alone, so it is set here; a reused copy would still have the speed
        // it reached in its last wave.
        enemy->EnemySpeed = _currentLevelData.MovementSpeed;
        _currentActiveEnemies.push_back(enemy);
        x += row.GapBetweenEnemy;
      }
    }
    // Rows are stacked upwards, so the first one listed is the lowest. A row without invaders
    // still takes up its height.
    _currentEnemyGenPos.y += _currentLevelData.HeightBetweenRaw;
  }

  for (SIBunkerController* bunker : _currentActiveBunkers) bunker->GetObject().SetActive(false);
  _currentActiveBunkers.clear();
  const int n = _currentLevelData.NumberOfBunker;
  if (n >= 1) {
    // Spacing in whole units: 20 over 3 bunkers gives 6.
    const int s = kBunkerRowWidth / n;
    // With 3 bunkers the step is 6 and they stand at -6, 0 and 6.
    float x = n == 1 ? 0 : static_cast<float>(s) * 0.5f * static_cast<float>(1 - n);
    for (int i = 0; i < n; ++i) {
      SIBunkerController* bunker = _bunkerPools.GetPooledObject();
      if (!bunker) break;
      Handle<SIBunkerController> which = bunker->GetHandle<SIBunkerController>();
      bunker->Init(x, kBunkerRowY, [self, which] {
        SIObstacleController* formation = self.Get();
        SIBunkerController* gone = which.Get();
        // A broken bunker leaves the list at once, though its object is hidden a little later.
        // Erasing one that is already gone does nothing.
        if (formation && gone) std::erase(formation->_currentActiveBunkers, gone);
      });
      _currentActiveBunkers.push_back(bunker);
      x += static_cast<float>(s);
    }
  }

  if (SIPowerUpController* powerUp = _powerUpController.Get()) powerUp->GetObject().SetActive(false);
}

void SIObstacleController::EnemyDied(SIEnemyController& enemy, int reward) {
  // Each kill speeds up the whole list: from 1 with a rate of 0.04, the survivors move at 1.4
  // after ten kills.
  if (_scorecallback) _scorecallback(reward);
  for (SIEnemyController* live : _currentActiveEnemies)
    live->UpdateSpeed(_currentLevelData.EnemySpeedIncrementRate);
  const auto it = std::find(_currentActiveEnemies.begin(), _currentActiveEnemies.end(), &enemy);
  if (it == _currentActiveEnemies.end()) return;
  _currentActiveEnemies.erase(it);
  // Called last, when the list is up to date and no loop runs over it, so the callback may change
  // the formation.
  if (_currentActiveEnemies.empty() && _levelcompletecallback) _levelcompletecallback();
}

void SIObstacleController::BorderReached(bool left) {
  // Only the wall the formation moves towards turns it, so the first invader there turns all at once.
  if (left == _isRight) return;
  for (SIEnemyController* enemy : _currentActiveEnemies) enemy->Turn(_currentLevelData.EnemyAdvanceRate);
  // Moving left, the left wall passes the test above and sets this to true; a second invader at
  // that wall then compares true with true and is ignored.
  _isRight = !_isRight;
}

void SIObstacleController::Update() {
  if (!_isActive) return;
  const double now = GetEngine().Time();
  if (now - _fireTriggerTime > _fireTriggerIntervel) {
    // Stores the current time rather than adding the interval, so a long pause is followed by one
    // shot and not by a burst of overdue ones.
    _fireTriggerTime = now;
    if (!_currentActiveEnemies.empty()) {
      Random& random = GetEngine().GetRandom();
      SIEnemyController* shooter = _currentActiveEnemies[static_cast<size_t>(
          random.Range(0, static_cast<int>(_currentActiveEnemies.size())))];
      // The pool's starting size does not limit the fire: when every bullet of the kind is in
      // flight, it makes another.
      if (SIObjectPool<SIBulletController>* pool = BulletPool(shooter->EnemyType))
        if (SIBulletController* bullet = pool->GetPooledObject()) shooter->FireBullet(*bullet);
    }
  }
  if (now - _powerUpTriggerTime > _currentLevelData.PowerUpIntervel) {
    _powerUpTriggerTime = now;
    MakePowerUp();
  }
}

void SIObstacleController::MakePowerUp() {
  const std::vector<SiPowerUp>& kinds = _currentLevelData.PowerUps;
  // With the first entry left out, a list of one has nothing to draw from, and the layout sends no
  // power-ups.
  if (kinds.size() < 2) return;
  SIPowerUpController* powerUp = _powerupPools.GetPooledObject();
  if (!powerUp) return;
  // The first entry is never drawn.
  powerUp->PowerUpType =
      kinds[static_cast<size_t>(GetEngine().GetRandom().Range(1, static_cast<int>(kinds.size())))];
  if (powerUpGenPoint) powerUp->GetTransform().SetPosition(powerUpGenPoint->GetTransform().Position());
  auto self = GetHandle<SIObstacleController>();
  powerUp->Init(
      _currentLevelData.PowerUpSpeed,
      [self](SiPowerUp type) {
        Log("player achieved {}", PowerUpName(type));
        if (auto* formation = self.Get(); formation && formation->_powerUpHit) formation->_powerUpHit(type);
      },
      [] {});
  // Shown only now, with its kind, look and place settled.
  powerUp->GetObject().SetActive(true);
  _powerUpController = powerUp->GetHandle<SIPowerUpController>();
}

void SIObstacleController::GamePaused(bool paused) {
  _isActive = !paused;
  // Covers the listed invaders and the latest power-up; bullets already in flight are not touched.
  for (SIEnemyController* enemy : _currentActiveEnemies) enemy->GamePaused(paused);
  if (SIPowerUpController* powerUp = _powerUpController.Get()) powerUp->GamePaused(paused);
}

}  // namespace corvane
