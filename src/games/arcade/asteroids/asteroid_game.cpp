/*
 * Runs an asteroid shooter steered by tilting and twisting the phone. The scene controller loads
 * the environment, hands it the mini-game controller and starts the game controller, which
 * connects ship, spawner, level clock and explosions through callbacks. A bullet's hit travels
 * from the rock through the handler the spawner gave it to the score, while a hit on the ship
 * pauses everything until the twist indicator hides. The handlers must be set before play starts,
 * and `over_` keeps late callbacks from scoring or resuming once the restart menu has been
 * invoked.
 */
#include "games/arcade/asteroids/asteroid_game.h"

#include "core/asset_loader.h"
#include "core/audio.h"
#include "core/corvane_helper.h"
#include "engine/base/log.h"
#include "engine/physics/colliders.h"
#include "engine/render/components.h"
#include "engine/scene/engine.h"
#include "games/arcade/asteroids/asteroid_look.h"
#include "games/arcade/asteroids/asteroid_panel.h"
#include "games/arcade/asteroids/asteroid_player.h"
#include "minigame/game_sounds.h"
#include "minigame/router.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

constexpr const char* kSoundBundle = "corvaneasteroid/corvaneasteroidsounds";
constexpr const char* kBulletTemplate = "CABullet";

void PlaySound(const Component& any, const std::string& name) { GameSounds::Play(any, name); }

// Turns counter-clockwise for positive degrees: (1, 0) by 90 becomes (0, 1).
Vec2 Rotated(Vec2 v, float degrees) {
  const float r = glm::radians(degrees);
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

/// A force applied for one physics step: the speed it gives is force x step / mass.
void Push(Rigidbody2D& body, Vec2 force) {
  const float step = body.GetEngine().FixedDeltaTime();
  // The floor on the mass prevents a division by zero. With a step of 0.02 seconds, a force of 500
  // on a mass of 1 adds 10 units per second.
  body.SetVelocity(body.Velocity() + force * step / std::max(body.Mass(), 1e-4f));
}

// Draws again while the vector is close to zero, because normalizing a zero length would give NaN.
// The zero start value makes the loop run at least once.
Vec2 UnitCircle(Random& random) {
  Vec2 d{0};
  while (glm::length(d) < 1e-3f) d = {random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
  return glm::normalize(d);
}

}  // namespace

// ---- Bullet ----------------------------------------------------------------------------------------------

void CABullet::Project(Vec2 direction) {
  if (Rigidbody2D* body = rigidbody()) Push(*body, direction * speed);
  // A bullet that hits nothing removes itself after `maxLifetime`; otherwise missed shots would
  // pile up.
  Invoke("lifetime", maxLifetime, [this] { GetObject().Destroy(); });
}

// No tag is checked, so whatever the bullet touches ends it. Scoring is left to the rock's own
// collision handler.
void CABullet::OnCollisionEnter(const Collision&) { GetObject().Destroy(); }

// ---- Asteroid --------------------------------------------------------------------------------------------

void CAAsteroid::ApplySize() {
  GetObject().GetTransform().SetLocalEuler({0, 0, GetEngine().GetRandom().Range(0.0f, 360.0f)});
  GetObject().GetTransform().SetLocalScale({size, size, size});
  if (Rigidbody2D* body = GetObject().Get<Rigidbody2D>()) body->SetMass(MassFor(size));
  Invoke("lifetime", maxLifetime, [this] { GetObject().Destroy(); });
}

void CAAsteroid::Init(Object* spawnParent, HitHandler hitByBullet) {
  if (spawnParent) {
    spawnParent_ = spawnParent->GetHandle();
    GetObject().SetParent(spawnParent);
  }
  hitByBullet_ = std::move(hitByBullet);
  IsSplitted = false;
  Random& random = GetEngine().GetRandom();
  // A draw of 1 varies the speed by up to 10 either way, so 50 becomes something from 40 to 60. On
  // the other draw the rock keeps the speed it came with.
  if (random.Range(0, 2) == 1) movementSpeed = random.Range(movementSpeed - 10, movementSpeed + 10);
  ApplySize();
}

void CAAsteroid::initHalf(HitHandler hitByBullet) {
  hitByBullet_ = std::move(hitByBullet);
  IsSplitted = true;
  // Halves whatever score the copy holds, so a rock worth 10 leaves pieces worth 5.
  AsteroidHitScore /= 2;
  ApplySize();
}

void CAAsteroid::SetTrajectory(Vec2 direction) {
  if (Rigidbody2D* body = GetObject().Get<Rigidbody2D>()) Push(*body, direction * movementSpeed);
}

// Clones this rock, so it has to run before the rock is destroyed. The copy is placed half a unit
// away in a random direction, which keeps the two pieces from both starting on the centre.
void CAAsteroid::createSplit() {
  Object* parent = spawnParent_.Get();
  Object& copy = GetEngine().Clone(GetObject(), parent ? parent : GetObject().GetTransform().Parent());
  Random& random = GetEngine().GetRandom();
  const Vec2 offset = UnitCircle(random) * 0.5f;
  copy.GetTransform().SetPosition(GetObject().GetTransform().Position() + Vec3{offset, 0});
  auto* half = copy.Get<CAAsteroid>();
  if (!half) return;
  half->size = size * 0.5f;
  half->spawnParent_ = spawnParent_;
  // The rock being split has already set its own `hit_`. A half that carried the flag over would
  // ignore bullets, so it is cleared explicitly.
  half->hit_ = false;
  // The handler is copied into the lambda because this rock is destroyed right after the split.
  // Capturing `this` would leave the halves with a dangling pointer.
  auto whole = hitByBullet_;
  half->initHalf([whole](int score, Vec2 at) {
    if (whole) whole(score, at);
  });
  half->SetTrajectory(UnitCircle(random));
}

void CAAsteroid::OnCollisionEnter(const Collision& collision) {
  if (hit_ || !collision.GetObject().HasTag(ca_tags::kBullet)) return;
  // Set before anything else, so that a second bullet touching the same rock neither scores nor
  // splits it again.
  hit_ = true;
  if (WillSplit()) {
    createSplit();
    createSplit();
  }
  const Vec3 at = GetObject().GetTransform().Position();
  if (hitByBullet_) hitByBullet_(AsteroidHitScore, {at.x, at.y});
  PlaySound(*this, "CAAsteroidHit");
  GetObject().Destroy();
}

// ---- Ship ------------------------------------------------------------------------------------------------

void CAPlayerController::Init(HitHandler playerHit) {
  playerHit_ = std::move(playerHit);
  GetEngine().Input().gyroEnabled = true;
  // The phone's angle at this moment becomes the neutral one, and `Update` measures later twists
  // against it.
  baseAngle_ = GetAngle();
  const Vec3 p = GetObject().GetTransform().Position();
  currentXPos_ = p.x;
  currentYPos_ = p.y;
  oldPosition_ = p;
  // The visible rectangle at the ship's depth.
  if (Camera* camera = CorvaneHelper::GetCamera(GetEngine())) {
    const Vec2 screen = GetEngine().Input().screenSize;
    const float depth = p.z - camera->GetTransform().Position().z;
    const Vec3 low = camera->ScreenToWorld({0, 0}, depth, screen);
    const Vec3 high = camera->ScreenToWorld(screen, depth, screen);
    // The two corners may come out in either order, depending on how the camera faces. Sorting
    // them keeps the minimum below the maximum, as the clamps in `FixedUpdate` require.
    _minX = std::min(low.x, high.x), _maxX = std::max(low.x, high.x);
    _minY = std::min(low.y, high.y), _maxY = std::max(low.y, high.y);
  }
}

void CAPlayerController::StartGame() {
  isPlaying_ = true;
  startShooting();
}

void CAPlayerController::PauseGame() {
  isPlaying_ = false;
  SetHitBox(false);
  stopShooting();
}

// Shows the ship and lets it fly and shoot at once, but leaves the hit box off until the grace has
// passed. A grace still running from an earlier resume is stopped first, or it would switch the
// box on too early for this one.
void CAPlayerController::ResumeGame() {
  isPlaying_ = true;
  enablePlayer();
  StopTask(reEnable_);
  reEnable_ = StartTask(ReEnableCollider(), "collider");
  startShooting();
}

Task CAPlayerController::ReEnableCollider() {
  co_await Seconds(ColliderReEnableTime);
  // The ship may have been paused during the wait, and a paused ship must keep its hit box off.
  if (isPlaying_) SetHitBox(true);
}

void CAPlayerController::SetHitBox(bool on) {
  if (auto* box = GetObject().Get<BoxCollider2D>()) box->SetEnabled(on);
}

// A ship without a box counts as one that cannot be hit.
bool CAPlayerController::HitBoxOn() const {
  auto* box = GetObject().Get<BoxCollider2D>();
  return box && box->Enabled();
}

void CAPlayerController::startShooting() {
  // Stopping the earlier task first means that two starts in a row do not leave two firing loops
  // running.
  StopTask(shooting_);
  shooting_ = StartTask(PlayerShooting(), "playerShooting");
}

void CAPlayerController::stopShooting() { StopTask(shooting_); }

Task CAPlayerController::PlayerShooting() {
  while (true) {
    // `FiringRate` is the gap in seconds, not shots per second: 0.25 gives four shots a second.
    // The wait comes first, so a start or resume does not fire immediately.
    co_await Seconds(FiringRate);
    Shoot();
  }
}

void CAPlayerController::enablePlayer() {
  for (Object* child : GetObject().GetTransform().Children()) child->SetActive(true);
}

void CAPlayerController::disablePlayer() {
  // Hides the children and leaves the ship object itself active, so that this component can still
  // run its tasks and be resumed.
  for (Object* child : GetObject().GetTransform().Children()) child->SetActive(false);
}

void CAPlayerController::Shoot() {
  PlaySound(*this, "CABullet");
  const Vec3 from = (BulletFirePoint ? BulletFirePoint : &GetObject())->GetTransform().Position();
  Object* bullet = GetEngine().Instantiate(CAGameSceneController::ASSET_FOLDER_PATH, kBulletTemplate,
                                           GetObject().GetTransform().Parent());
  if (!bullet) return;
  // Counts bullets that were really created; a template that fails to instantiate returns above.
  ++shots_;
  const float angle = GetObject().GetTransform().Euler().z;
  bullet->GetTransform().SetPosition({from.x, from.y, 0});
  bullet->GetTransform().SetEuler({0, 0, angle - 90});
  const Vec3 up = GetObject().GetTransform().Up();
  // The flight direction comes from the ship's up axis, not from the bullet's rotation, which is
  // turned back by 90 degrees.
  if (auto* shot = bullet->Get<CABullet>()) shot->Project(glm::normalize(Vec2{up.x, up.y}));
}

float CAPlayerController::GetAngle() const { return GetEngine().Input().attitudeEuler.z; }

float CAPlayerController::TurnFor(float twistDegrees) const {
  // With a rotation speed of 2, a twist of 10 degrees turns the ship by 20, or by -20 when
  // inverted.
  return twistDegrees * RotationSpeed * (IsInvertedRotation ? -1.0f : 1.0f);
}

void CAPlayerController::Update() {
  // A paused ship must not get past this line, because the blinking below would switch the art
  // that `disablePlayer` has hidden back on.
  if (!isPlaying_) return;
  // Through the grace after a resume the ship blinks: it cannot be hit yet.
  if (Object* art = GetObject().FindChild("Art"))
    art->SetActive(HitBoxOn() || std::fmod(GetEngine().Time(), 0.2) < 0.12);
  const float t = CorvaneHelper::UpdateAngleValue(GetAngle(), baseAngle_);
  GetObject().GetTransform().SetLocalEuler({0, 0, TurnFor(t)});
}

void CAPlayerController::FixedUpdate() {
  Transform& transform = GetObject().GetTransform();
  const float step = GetEngine().FixedDeltaTime();
  // The engine glow follows the ship's speed.
  if (GetEngine().Time() >= repeatRate_) {
    repeatRate_ = GetEngine().Time() + 0.05;
    const Vec3 p = transform.Position();
    const Vec3 d = p - oldPosition_;
    // Squared distance since the last sample divided by the physics step, capped at 10. With a
    // step of 0.02, a move of 0.4 units gives 0.16 / 0.02 = 8, so the thrust lives 0.8 seconds and
    // the light 0.96. Slow movement falls back to the lower limits of 0.4 and 0.5.
    const float s = std::min(glm::dot(d, d) / step, 10.0f);
    oldPosition_ = p;
    if (ThrustEmission) ThrustEmission->startLifetime = MinMax(std::clamp(s * 1.0f / 10, 0.4f, 1.0f));
    if (LightEmission) LightEmission->startLifetime = MinMax(std::clamp(s * 1.2f / 10, 0.5f, 1.2f));
  }
  // The glow above keeps updating during a pause, but movement stops here. The stored position
  // stays, so the ship carries on from it after a resume.
  if (!isPlaying_) return;
  Vec3 a = GetEngine().Input().acceleration;
  Vec2 v{a.x, a.y};
  // Shaking the phone can push the reading above 1; shortening it to length 1 limits how far out
  // the target can lie.
  if (glm::length(v) > 1) v = glm::normalize(v);
  const float k = step * _velocity;
  // Tilt picks a place, not a speed: the ship closes a share `k` of the remaining gap per step.
  // With k = 0.1 and a target of 5, it moves from 0 to 0.5 and then to 0.95. `std::clamp` needs
  // ordered bounds, so with 0.7 taken off both sides the visible rectangle must measure at least
  // 1.4 each way.
  currentXPos_ = std::clamp(math::Lerp(currentXPos_, v.x * _speed / _gyroMax, k), _minX + 0.7f, _maxX - 0.7f);
  currentYPos_ = std::clamp(math::Lerp(currentYPos_, v.y * _speed / _gyroMax, k), _minY + 0.7f, _maxY - 0.7f);
  if (Rigidbody2D* body = GetObject().Get<Rigidbody2D>())
    body->MovePosition({currentXPos_, currentYPos_});
  else
    transform.SetPosition({currentXPos_, currentYPos_, 0});
}

void CAPlayerController::OnCollisionEnter(const Collision& collision) {
  if (!isPlaying_ || !HitBoxOn() || !collision.GetObject().HasTag(ca_tags::kAsteroid)) return;
  if (Rigidbody2D* body = GetObject().Get<Rigidbody2D>()) {
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
  }
  disablePlayer();
  PlaySound(*this, "CAPlayerHit");
  const Vec3 p = GetObject().GetTransform().Position();
  // The game's handler pauses the ship, which clears `isPlaying_`, so another rock touching it in
  // the same moment is turned away by the check at the top.
  if (playerHit_) playerHit_({p.x, p.y});
}

// ---- Level clock -----------------------------------------------------------------------------------------

void CALevelController::Init(std::function<void(float, int)> levelUp) {
  levelUp_ = std::move(levelUp);
  isPlaying_ = true;
  // `LevelTime` is the spawn interval in seconds that `LevelUp` passes on, not a duration of the
  // level. The spawner is initialised from the same `StartLevel`, so both begin with the same
  // value.
  LevelTime = StartLevel;
}

void CALevelController::StartLevelTimer() {
  StopTask(task_);
  task_ = StartTask(LevelUpTimer(), "levelUpTimer");
}

// Ends the task but leaves `timeCounter_` as it is, so seconds already counted towards the next
// level survive a crash.
void CALevelController::PauseTimer() { StopTask(task_); }

Task CALevelController::LevelUpTimer() {
  while (true) {
    if (isPlaying_) {
      // Counts before it waits. Starting from zero with a `LevelTimer` of 30, the first level-up
      // comes after about 29 seconds and the following ones 30 seconds apart.
      timeCounter_ += 1;
      if (timeCounter_ >= LevelTimer) {
        timeCounter_ = 0;
        LevelUp();
      }
    }
    co_await Seconds(1);
  }
}

void CALevelController::LevelUp() {
  Log("LevelUP");
  LevelTime -= LevelTimeDecrementRate;
  CurrentLevel += 1;
  // The interval does not drop below one second, while the level number goes on rising. From 1.2
  // with a decrement of 0.5 it would reach 0.7 and is set to 1.
  if (LevelTime < 1) LevelTime = 1;
  if (levelUp_) levelUp_(LevelTime, CurrentLevel);
}

// ---- Spawner ---------------------------------------------------------------------------------------------

void CASpawnerController::Init(float rate, CAAsteroid::HitHandler updateScore) {
  SpawnRate = rate;
  updateScore_ = std::move(updateScore);
}

void CASpawnerController::ResumeSqawning() {
  isPlaying_ = true;
  // Waits a full interval from now. Keeping the old time would release a wave the moment a long
  // pause ends.
  spawnTimeCounter_ = GetEngine().Time() + SpawnRate;
}

void CASpawnerController::SetSpawnRate(float rate) {
  SpawnRate = rate;
  spawnTimeCounter_ = GetEngine().Time() + SpawnRate;
}

void CASpawnerController::DisableAsteroids() {
  if (SpawnParent) SpawnParent->SetActive(false);
}

void CASpawnerController::Update() {
  if (!isPlaying_ || GetEngine().Time() < spawnTimeCounter_) return;
  // The next wave is timed from now and not from the missed moment, so a slow frame brings one
  // wave instead of several to catch up.
  spawnTimeCounter_ = GetEngine().Time() + SpawnRate;
  for (int i = 0; i < amountPerSpawn; ++i) Spawn();
}

// Places a rock on a circle around the spawner and sends it back towards the centre, off by at
// most `trajectoryVariance` degrees. With d = (1, 0) and a = 0, it starts `spawnDistance` to the
// right and flies straight left.
void CASpawnerController::Spawn() {
  if (asteroidTemplates.empty()) return;
  Random& random = GetEngine().GetRandom();
  const Vec2 d = UnitCircle(random);
  const Vec3 centre = GetObject().GetTransform().Position();
  const float a = random.Range(-trajectoryVariance, trajectoryVariance);
  const std::string& name =
      asteroidTemplates[static_cast<size_t>(random.Range(0, static_cast<int>(asteroidTemplates.size())))];
  Object* rock = GetEngine().Instantiate(CAGameSceneController::ASSET_FOLDER_PATH, name, SpawnParent);
  if (!rock) return;
  rock->GetTransform().SetPosition(
      {centre.x + d.x * spawnDistance, centre.y + d.y * spawnDistance, centre.z});
  rock->GetTransform().SetEuler({0, 0, a});
  auto* asteroid = rock->Get<CAAsteroid>();
  if (!asteroid) return;
  // Must precede `Init`, which derives scale and mass from the size.
  asteroid->size = random.Range(asteroid->minSize, asteroid->maxSize);
  auto handler = updateScore_;
  asteroid->Init(SpawnParent, [handler](int score, Vec2 at) {
    if (handler) handler(score, at);
  });
  // The heading is computed from `d` and `a` because `Init` has already given the rock itself a
  // random rotation.
  asteroid->SetTrajectory(Rotated(-d, a));
  ++spawned_;
}

// ---- Explosions ------------------------------------------------------------------------------------------

void CAExplosionController::Explode(Vec2 at) {
  if (ExplosionParticles.empty()) return;
  if (counter_ >= ExplosionParticles.size()) counter_ = 0;
  ParticleEmitter* effect = ExplosionParticles[counter_];
  counter_ = (counter_ + 1) % ExplosionParticles.size();
  if (!effect) return;
  effect->GetObject().GetTransform().SetPosition({at.x, at.y, 0});
  // With more explosions than emitters, the one picked may still be playing, so it is stopped and
  // started afresh.
  effect->Stop(true);
  effect->Play();
}

// ---- Game ------------------------------------------------------------------------------------------------

void CAGameController::Init() {
  initialise();
  startGame();
  registerEvents();
}

void CAGameController::initialise() {
  if (AudioController* audio = AudioController::Find()) audio->UpdateSoundEffectVolume(kEffectsVolume);
  GameSounds::PlayMusic(GameSoundEfect::CABGM, CorvaneMusic::CABGM, "CABGM");
  // The callbacks hold a handle and look the game up on each call, so one that fires after the
  // game is gone does nothing.
  auto self = GetHandle<CAGameController>();
  Spawner->Init(LevelController->StartLevel, [self](int score, Vec2 at) {
    if (auto* game = self.Get()) game->asteroidShot(score, at);
  });
  PlayerController->Init([self](Vec2 at) {
    if (auto* game = self.Get()) game->playerHit(at);
  });
  LevelController->Init([self](float interval, int level) {
    if (auto* game = self.Get()) {
      game->changeSpawnTimer(interval);
      PlaySound(*game, "LevelUp");
      if (auto* banner = game->GetEngine().FindComponent<CALevelBanner>()) banner->Show(level);
    }
  });
  // Comes after the callbacks are in place and before `startGame` starts the mini-game.
  miniGameController->Init();
}

void CAGameController::startGame() {
  miniGameController->StartMiniGame();
  Spawner->StartSpawning();
  PlayerController->StartGame();
  LevelController->StartLevelTimer();
}

void CAGameController::registerEvents() {
  auto lifetime = GetHandle<CAGameController>().Weak().lock();
  miniGameController->OnReStartMenuInvoked.Subscribe(lifetime, [this] { gameOver(); });
  miniGameController->OnTwistIndicatorHide.Subscribe(lifetime, [this] { resumeGame(); });
}

void CAGameController::asteroidShot(int score, Vec2 at) {
  ExplosionController->Explode(at);
  // Once the run has been handed to the restart menu, a bullet still in flight scores nothing.
  if (over_) return;
  miniGameController->AddScore(score);
}

void CAGameController::playerHit(Vec2 at) {
  // `crashed_` stays set from the hit until `resumeGame`, so one crash leads to one explosion, one
  // pause and one twist prompt.
  if (over_ || crashed_) return;
  crashed_ = true;
  ++crashes_;
  ExplosionController->Explode(at);
  if (auto* shake = GetEngine().FindComponent<CameraShake>()) shake->Shake(0.3f, 0.5f);
  pauseGame();
  Invoke("activateTwist", kTwistDelaySeconds, [this] { activateTwist(); });
}

void CAGameController::activateTwist() {
  if (over_) return;
  miniGameController->ShowTwistIndicatorWithDelayOff();
}

// Reached from a crash and again from `gameOver`, so it can run twice with no resume in between.
void CAGameController::pauseGame() {
  PlayerController->PauseGame();
  Spawner->StopSpawning();
  LevelController->PauseTimer();
}

void CAGameController::resumeGame() {
  // Behind the restart menu nothing resumes: the run has been posted.
  if (over_) return;
  crashed_ = false;
  // The sound is skipped when the indicator hides with no successful twist and a score of zero.
  if (miniGameController->IsTwistSuccess || miniGameController->GetGameScore() > 0) PlaySound(*this, "Twist");
  PlayerController->ResumeGame();
  Spawner->ResumeSqawning();
  LevelController->ResumeTimer();
}

void CAGameController::gameOver() {
  // Set first, so that whatever the following steps trigger already sees the run as finished. The
  // pending twist prompt is then cancelled, since a crash may have scheduled it moments earlier.
  over_ = true;
  CancelInvoke("activateTwist");
  pauseGame();
  // Switches off the spawn parent, which hides the rocks below it together with the halves cloned
  // into it.
  Spawner->DisableAsteroids();
  if (AudioController* audio = AudioController::Find()) audio->UpdateSoundEffectVolume(1);
}

void CAGameController::changeSpawnTimer(float interval) { Spawner->SetSpawnRate(interval); }

// ---- Scene -----------------------------------------------------------------------------------------------

void CAGameSceneController::OnSceneReady() {
  GetEngine().Input().gyroEnabled = true;
  GetObject().Add<GameSounds>().Load(kSoundBundle,
                                     {"CABullet", "CAAsteroidHit", "CAPlayerHit", "Twist", "LevelUp"});
  SetScreenOrientation(GetEngine(), ScreenOrientation::LandscapeLeft);
  // With a loader the environment arrives later through the callback, guarded by the timeout.
  // Without one it is instantiated directly and handled in the same call.
  if (AssetLoader* loader = AssetLoader::Find()) {
    loader->LoadAsset(
        ASSET_FOLDER_PATH, environmentNames, AssetKind::Template,
        [self = GetHandle<CAGameSceneController>()](const AssetRef& ref) {
          if (auto* scene = self.Get())
            scene->EnvironmentReady(scene->GetEngine().Instantiate(ref.bundle, ref.name));
        },
        Lifetime(GetHandle<CAGameSceneController>().Weak()));
    // A miss never answers: after a while the player is told, and nothing of the run is posted.
    Invoke("environment timeout", kLoadTimeoutSeconds, [this] {
      if (!ready_) EnvironmentFailed();
    });
    return;
  }
  EnvironmentReady(GetEngine().Instantiate(ASSET_FOLDER_PATH, environmentNames));
}

void CAGameSceneController::OnDestroy() {
  // The effects volume is the app's: whatever way the scene is left, it goes back to full.
  if (AudioController* audio = AudioController::Find()) audio->UpdateSoundEffectVolume(1);
}

// Accepts the environment when it carries a game controller; a null object or an incomplete one
// goes to the failure path. The mini-game controller has to be handed over before `Init`, which
// uses it straight away.
void CAGameSceneController::EnvironmentReady(Object* environment) {
  auto* asset = environment ? environment->Get<CAGameEnvironmentController>() : nullptr;
  if (!asset || !asset->GameController) {
    EnvironmentFailed();
    return;
  }
  ready_ = true;
  environment->GetTransform().SetPosition({0, 0, 0});
  environment->GetTransform().SetRotation(Quat{1, 0, 0, 0});
  if (LoadingPanel) LoadingPanel->SetActive(false);
  asset->GameController->miniGameController = miniGameController;
  game_ = asset->GameController->GetHandle<CAGameController>();
  if (auto* panel = GetEngine().FindComponent<CATestingPanel>())
    panel->GameCotnroller = asset->GameController;
  asset->GameController->Init();
}

void CAGameSceneController::EnvironmentFailed() {
  if (ready_) return;
  // `ready_` here means that the outcome is settled, not that the game runs. If the load fails
  // early, the timeout finds the flag set and does not show a second message or load the menu
  // again.
  ready_ = true;
  LogError("the asteroid environment could not be loaded");
  RunServices* services = GetEngine().GetService<RunServices>();
  if (!services) return;
  services->ShowMessage("ERROR", "The game could not be loaded. Please try again later.");
  services->LoadScene(scenes::kMenu, std::string("ASTEROID"));
}

}  // namespace corvane
