/*
 * Runs the player's ship in the invaders game: steering, automatic fire, hits and timed power-ups.
 * Init must come first, since it creates the bullet pool and starts the firing loop through
 * ResetPlayer. From then on Update sets the position and tilt bonus each frame, while the firing
 * and power-up tasks run beside it and share _currentPowerUp and _fireIntervel with it. Hits
 * arrive through the trigger callback and leave through the two functions given to Init; _isActive
 * gates movement, shots and hits alike.
 */
#include "engine/physics/colliders.h"
#include "games/arcade/invaders/invaders.h"
#include "minigame/game_sounds.h"
#include "minigame/look.h"
#include "minigame/twist_gauge.h"

namespace corvane {
namespace {

void PlaySound(const Component& any, const std::string& name) { GameSounds::Play(any, name); }

}  // namespace

void SIPlayerController::Init(std::function<void(int)> gotHit, std::function<void(int)> died) {
  _playerGotHit = std::move(gotHit);
  _playerdiedAction = std::move(died);
  _playerHealth = kPlayerHealth;
  _fireIntervel = kFireIntervel;
  _bulletPool.Init(GetEngine(), Bullet, kBullets, GetObject().Parent());
  // The pitch at this moment becomes the neutral one that later tilt is measured against.
  _baseAngleY = GetEngine().Input().attitudeEuler.x;
  _positionController = GetObject().Get<ScreenPositionAimController>();
  if (_positionController) _positionController->Init();
  _currentPosition = GetTransform().Position();
  // Comes last because it starts the firing loop, which needs the pool and interval set above.
  ResetPlayer();
}

void SIPlayerController::ResetPlayer() {
  _playerHitCount = 0;
  _isActive = true;
  _currentPowerUp = SiPowerUp::None;
  if (Shield) Shield->SetActive(false);
  if (HitBox) HitBox->SetEnabled(true);
  if (HitGlow) HitGlow->SetActive(false);
  for (Object* point : FirePosition) point->SetActive(false);
  GetObject().SetActive(true);
  _fireIntervel = kFireIntervel;
  // Stopping the old loop first keeps a reset during play from leaving two loops firing. The ship
  // is already shown by now, as a hidden one starts no task.
  StopTask(_firingTask);
  _firingTask = StartTask(Firing(), "fire");
}

void SIPlayerController::GamePaused() {
  _isActive = false;
  // Hiding ends the firing task and any power-up; ResetPlayer undoes the power-up's effects.
  GetObject().SetActive(false);
}

void SIPlayerController::ChangeInputSpeed(float v) {
  if (_positionController) _positionController->ChangeSpeed(v);
}

float SIPlayerController::UpdateAngleYValue(float pitch) const {
  return UpdateAngleValue(pitch, _baseAngleY);
}

void SIPlayerController::Update() {
  if (!_isActive) return;
  // Only x follows the controller; the other coordinates stay as Init read them.
  if (_positionController) _currentPosition.x = _positionController->Position().x;
  GetTransform().SetPosition(_currentPosition);
  if (_currentPowerUp == SiPowerUp::RapidFire) {
    // Rapid fire has its own fixed interval, so tilt takes nothing more off it.
    _fireIntervalVariable = 0;
    if (Trail) Trail->rateOverTime = 70;
    return;
  }
  _tiltDown = math::Clamp(UpdateAngleYValue(GetEngine().Input().attitudeEuler.x), 1, 10);
  _fireIntervalVariable = IncreaseSpeedInTilt(_tiltDown);
  // Tilt 1 gives a rate of 20 and tilt 10 gives 65, just under the 70 of rapid fire.
  if (Trail) Trail->rateOverTime = 20 + 5 * (_tiltDown - 1);
}

Task SIPlayerController::Firing() {
  // The wait is taken as it stands when it begins; a rapid fire shortens the next one.
  while (true) {
    co_await Seconds(_fireIntervel - _fireIntervalVariable / 30);
    FireBullet();
  }
}

// Dual fire shoots from every fire point, other modes from the first alone. A point whose pool
// request yields null is skipped, and shots_ grows by one per volley, not per bullet.
void SIPlayerController::FireBullet() {
  if (!_isActive || FirePosition.empty()) return;
  const Vec3 up = GetTransform().Up();
  auto shoot = [&](Object& point) {
    if (SIBulletController* bullet = _bulletPool.GetPooledObject()) {
      bullet->Reset(point.GetTransform());
      bullet->Fire(up);
    }
  };
  if (_currentPowerUp == SiPowerUp::DualFire) {
    for (Object* point : FirePosition) shoot(*point);
  } else {
    shoot(*FirePosition.front());
  }
  ++shots_;
  PlaySound(*this, "SpaceInvaderPlayerFire");
}

void SIPlayerController::OnTriggerEnter(Collider& other) {
  if (!_isActive) return;
  Object& o = other.GetObject();
  if (o.HasTag(si_tags::kBullet)) {
    const bool shielded = Shield && Shield->ActiveSelf();
    auto* bullet = o.Get<SIBulletController>();
    if (shielded || !bullet || bullet->fireType != FireType::EnemyFire) return;
    ++_playerHitCount;
    if (_playerGotHit) _playerGotHit(_playerHitCount);
    PlaySound(*this, "SpaceInvaderPlayerHit");
    Pop::On(GetObject(), 0.2f, 0.2f);
    if (HitGlow) {
      HitGlow->SetActive(true);
      Invoke("flare", kHitGlowSeconds, [this] { HitGlow->SetActive(false); });
    }
    // With a health of 3, hits report 1, 2 and 3, and the third also calls the died function with
    // 0. Ramming an invader passes 1 instead, whatever the hit count.
    if (_playerHitCount >= _playerHealth) {
      _isActive = false;
      if (_playerdiedAction) _playerdiedAction(0);
    }
  } else if (o.HasTag(si_tags::kEnemy)) {
    // Smoke of a destroyed invader is harmless.
    if (auto* enemy = o.Get<SIEnemyController>(); enemy && !enemy->IsAlive()) return;
    _isActive = false;
    if (_playerdiedAction) _playerdiedAction(1);
    Invoke("hide", 0, [this] { GetObject().SetActive(false); });
  }
}

// Does the cleanup that a power-up task stopped during its wait never reaches.
void SIPlayerController::UndoPowerUp() {
  if (HitBox) HitBox->SetEnabled(true);
  if (Shield) Shield->SetActive(false);
  for (Object* point : FirePosition) point->SetActive(false);
  _fireIntervel = kFireIntervel;
}

void SIPlayerController::PlayerHitPowerUp(SiPowerUp type) {
  // The flag stays set after a power-up runs out, so this may also follow a finished one; the undo
  // then just rewrites resting values.
  if (_powerUpStarted) {
    StopTask(_powerUpTask);
    UndoPowerUp();
  }
  _powerUpStarted = true;
  if (!GetObject().ActiveInHierarchy()) return;  // a hidden ship starts no task
  _powerUpTask = StartTask(PowerUp(type), "power-up");
}

Task SIPlayerController::PowerUp(SiPowerUp type) {
  // Set before the one-frame wait, so Update and FireBullet can react before the switch below
  // runs.
  _currentPowerUp = type;
  co_await NextFrame();
  switch (_currentPowerUp) {
    case SiPowerUp::Shield:
      if (Shield) Shield->SetActive(true);
      if (HitBox) HitBox->SetEnabled(false);
      co_await Seconds(_powerUpTime);
      if (HitBox) HitBox->SetEnabled(true);
      if (Shield) Shield->SetActive(false);
      break;
    case SiPowerUp::DualFire:
      // This only toggles the point objects; FireBullet decides on double shots from
      // _currentPowerUp.
      for (Object* point : FirePosition) point->SetActive(true);
      co_await Seconds(_powerUpTime);
      for (Object* point : FirePosition) point->SetActive(false);
      break;
    case SiPowerUp::RapidFire:
      _fireIntervel = kRapidFireIntervel;
      co_await Seconds(_powerUpTime);
      _fireIntervel = kFireIntervel;
      break;
    case SiPowerUp::None:
      break;
  }
  // Returns the ship to single shots and tilt-controlled fire rate.
  _currentPowerUp = SiPowerUp::None;
}

}  // namespace corvane
