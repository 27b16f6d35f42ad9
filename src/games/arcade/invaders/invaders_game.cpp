/*
 * Runs one round of an invaders shooter, from scene start to game over, along with its sky and hit
 * markers. OnSceneReady prepares input and sound and then calls SIGameController::Init, which
 * hands callbacks to the ship, the formation, the HUD and the bottom line; play then reaches the
 * controller through these. A lost ship or a crossed line leads through ActivateTwist, which
 * freezes the field, to TwistDone, which thaws it or rebuilds the wave. The flags _isGamePlaying
 * and _isTwisteActive decide which late callbacks still count, so they are set before the work
 * that depends on them.
 */
#include "core/audio.h"
#include "engine/base/log.h"
#include "engine/physics/colliders.h"
#include "games/arcade/invaders/invaders.h"
#include "minigame/game_sounds.h"
#include "minigame/look.h"
#include "minigame/router.h"
#include "minigame/services.h"

#include <algorithm>

namespace corvane {

// ---- Extra HUD --------------------------------------------------------------------------------------------

SIAdditionalHUD::SIAdditionalHUD() {
  SetLayout("invaders/InvadersExtras");
  WidgetSet& w = Widgets();
  // The widgets are numbered from 1 but stored from index 0, so "Hit1" is element 0.
  // UpdatePlayerHealthIndicator relies on this order.
  for (int i = 1; i <= kMarkers; ++i) {
    Image& marker = w.Add<Image>("Hit" + std::to_string(i));
    marker.SetVisible(false);
    BulletHitIndicators.push_back(&marker);
  }
  LevelCompletionMessage = &w.Add<Image>("LevelCompletionMessage");
  LevelCompletionMessage->SetVisible(false);
  LevelText = &w.Add<Text>("LevelText");
}

void SIAdditionalHUD::ResetHealthIndicators() {
  for (Image* marker : BulletHitIndicators) marker->SetVisible(false);
}

// Takes the running number of hits and lights just the marker of that hit: 2 shows element 1 and
// leaves the others as they are. Zero, or a count beyond the markers, changes nothing.
void SIAdditionalHUD::UpdatePlayerHealthIndicator(int hits) {
  if (hits >= 1 && hits <= static_cast<int>(BulletHitIndicators.size()))
    BulletHitIndicators[static_cast<size_t>(hits - 1)]->SetVisible(true);
}

// The text is written when hiding as well, so the caller passes the same level both times.
void SIAdditionalHUD::EnableLevelCompletion(bool show, const std::string& level) {
  LevelCompletionMessage->SetVisible(show);
  LevelText->SetText("Level " + level + " Completed");
}

int SIAdditionalHUD::MarkersShown() const {
  return static_cast<int>(std::count_if(BulletHitIndicators.begin(), BulletHitIndicators.end(),
                                        [](const Image* m) { return m->Visible(); }));
}

// ---- Bottom line ------------------------------------------------------------------------------------------

void SIButtomEndColliderController::OnTriggerEnter(Collider& other) {
  // This trigger is one-shot: the latch closes before the callback runs, so a row of invaders
  // crossing together reports a single breach. ResetGame calls EnableCollision once the wave is
  // rebuilt.
  if (!_isActive || !other.GetObject().HasTag(si_tags::kEnemy)) return;
  // An invader already shot but still present does not count as a breach. A tagged object without
  // the controller does.
  if (auto* enemy = other.GetObject().Get<SIEnemyController>(); enemy && !enemy->IsAlive()) return;
  _isActive = false;
  if (_callback) _callback();
}

// ---- Sky --------------------------------------------------------------------------------------------------

void SIStarField::Place() {
  const auto& children = GetTransform().Children();
  // The home positions are taken on the first call and again when the number of stars changes.
  // Each placement starts from them and not from the last position, so rounding errors do not add
  // up as the sky scrolls.
  if (bases_.size() != children.size()) {
    bases_.clear();
    for (Object* star : children) bases_.push_back(star->GetTransform().LocalPosition());
  }
  // The offset moves the layer as a texture would scroll: a whole repeat brings every star back.
  const Vec2 shift{uvOffset.x * span.x, uvOffset.y * span.y};
  // Folds a coordinate into the range from -size/2 up to size/2. With a span of 22.6, a star at 13
  // gives floor(1.075) = 1 and lands at -9.6, on the opposite side.
  auto wrap = [](float v, float size) { return v - size * std::floor(v / size + 0.5f); };
  for (size_t i = 0; i < children.size(); ++i) {
    const Vec3 b = bases_[i];
    children[i]->GetTransform().SetLocalPosition(
        {wrap(b.x - shift.x, span.x), wrap(b.y - shift.y, span.y), b.z});
  }
}

// The object is switched off first so that a burst during an earlier one is again a change from
// off to on.
void SIShockwave::Burst(Vec3 at) {
  GetTransform().SetPosition(at);
  GetObject().SetActive(false);
  GetObject().SetActive(true);
}

void SIShockwave::Update() {
  t_ += GetEngine().DeltaTime();
  // k runs from 0 to 1 over the ring's life and stays at 1 after it, so the ring stops at its full
  // size with no alpha left.
  const float k = math::Clamp01(t_ / seconds);
  if (ring) {
    const float size = from + (to - from) * k;
    ring->GetTransform().SetLocalScale({size, size, 1});
    if (auto* sprite = ring->Get<SpriteRenderer>()) sprite->tint.a = alpha * (1 - k);
  }
  // The object stays on 0.3 s longer than its ring, which gives other children, such as the sparks
  // of a caught capsule, time to finish. With seconds at 0.55 it goes off after 0.85 s.
  if (t_ > seconds + 0.3f) GetObject().SetActive(false);
}

void SIShootingStar::Update() {
  const Vec3 p = GetTransform().LocalPosition();
  const Vec2 next = math::MoveTowards(Vec2{p.x, p.y}, TargetPosition, Speed * GetEngine().DeltaTime());
  GetTransform().SetLocalPosition({next.x, next.y, 0});
}

// Picks a point below the bottom marker, up to 10 to either side of the top one. With the markers
// at 6.5 and -0.5 the height falls between -15.5 and -5.5; a missing marker counts as the origin.
Vec2 SIBGScrollController::NewTarget() {
  Random& random = GetEngine().GetLookRandom();
  const Vec3 top = TopPosition ? TopPosition->GetTransform().LocalPosition() : Vec3{0};
  const Vec3 bottom = BottomPosition ? BottomPosition->GetTransform().LocalPosition() : Vec3{0};
  return {top.x + random.Range(-10.0f, 10.0f), bottom.y + random.Range(-15.0f, -5.0f)};
}

void SIBGScrollController::PlaceStar() {
  if (!ShootingStar) return;
  const Vec3 top = TopPosition ? TopPosition->GetTransform().LocalPosition() : Vec3{0};
  ShootingStar->GetTransform().SetLocalPosition(
      {top.x + GetEngine().GetLookRandom().Range(-10.0f, 10.0f), top.y, 0});
}

void SIBGScrollController::Init() {
  _isActive = true;
  _shootingStarCounter = GetEngine().Time();
  _shootingInterval = static_cast<float>(GetEngine().GetLookRandom().Range(5, 15));
  PlaceStar();
  if (ShootingStar)
    if (auto* star = ShootingStar->Get<SIShootingStar>()) star->TargetPosition = NewTarget();
}

void SIBGScrollController::Update() {
  if (!_isActive) return;
  const float dt = GetEngine().DeltaTime();
  if (StarFiled1) StarFiled1->uvOffset += Vec2{moveX, moveY} * dt;
  // The second layer moves at half the pace, which gives the sky depth. At a moveX of 0.012 the
  // first repeats after about 83 s and the second after about 167 s.
  if (StarFiled2) StarFiled2->uvOffset += Vec2{moveX, moveY} * (dt * 0.5f);
  const double now = GetEngine().Time();
  // One timer serves both phases, the star in flight and the rest between flights. The interval
  // drawn below belongs to the phase that is just starting.
  if (now - _shootingStarCounter <= _shootingInterval) return;
  _shootingStarCounter = now;
  Random& random = GetEngine().GetLookRandom();
  if (_isStarActive) {
    _shootingInterval = static_cast<float>(random.Range(5, 15));
    PlaceStar();
    if (ShootingStar) ShootingStar->SetActive(false);
  } else {
    _shootingInterval = static_cast<float>(random.Range(5, 10));
    if (ShootingStar) {
      ShootingStar->SetActive(true);
      if (auto* star = ShootingStar->Get<SIShootingStar>()) star->TargetPosition = NewTarget();
    }
  }
  _isStarActive = !_isStarActive;
}

// This is a toggle, not a setter: a second call starts the sky again. Callers must pair their
// calls or check IsRunning first, as RestartMenuOpened does. Stopping also hides the star and puts
// it back at the top, so the sky resumes in the resting phase.
void SIBGScrollController::GamePause() {
  _isActive = !_isActive;
  if (_isActive) return;
  if (ShootingStar) ShootingStar->SetActive(false);
  _isStarActive = false;
  PlaceStar();
  _shootingStarCounter = GetEngine().Time();
}

// ---- Run --------------------------------------------------------------------------------------------------

void SIGameController::Play(const std::string& sound) const { GameSounds::Play(*this, sound); }

float SIGameController::GetAngle() const { return GetEngine().Input().attitudeEuler.z; }

void SIGameController::Init() {
  _isGamePlaying = true;
  _isTwisteActive = false;
  _score = 0;
  if (ButtomEndCollider) {
    _buttomEndColliderController = ButtomEndCollider->Get<SIButtomEndColliderController>();
    if (!_buttomEndColliderController)
      _buttomEndColliderController = &ButtomEndCollider->Add<SIButtomEndColliderController>();
  }
  GameSounds::PlayMusic(GameSoundEfect::SpaceInvaderBGM, CorvaneMusic::SpaceInvader, "SpaceInvaderBGM");
  if (AudioController* audio = AudioController::Find()) audio->UpdateSoundEffectVolume(kEffectsVolume);
  _baseAngle = GetAngle();
  _levelCounter = 0;
  // Without a layout there is nothing to start from, and front() on an empty list is undefined.
  // Leaving here means that no callbacks are wired and Run->playing is not set.
  if (LevelDatas.empty()) {
    LogError("the invaders have no wave layouts");
    return;
  }
  _currentLevelData = LevelDatas.front();

  // The callbacks hold a handle instead of a bare pointer and look the controller up on each call,
  // so one that arrives after the controller is gone does nothing.
  auto self = GetHandle<SIGameController>();
  PlayerController->Init(
      [self](int hits) {
        SIGameController* game = self.Get();
        if (!game) return;
        Log("remaining health {}", hits);
        game->AdditionalHUD->UpdatePlayerHealthIndicator(hits);
      },
      [self](int kind) {
        if (auto* game = self.Get()) game->ActivateTwist(kind);
      });
  PlayerController->ChangeInputSpeed(kAimSpeed);
  BGScrollController->Init();
  AdditionalHUD->Init();
  ObstacleController->Init(
      _currentLevelData,
      [self](int reward) {
        SIGameController* game = self.Get();
        if (!game) return;
        game->_score += reward;
        game->HUDController->UpdateScore(game->_score);
      },
      [self] {
        SIGameController* game = self.Get();
        if (!game) return;
        // The counter goes up before the task starts, so after the first wave it is 1: the number
        // shown in the message and also the index of the second layout.
        ++game->_levelCounter;
        game->StartTask(game->LevelCompleted(), "level");
      },
      [self](SiPowerUp type) {
        SIGameController* game = self.Get();
        if (!game) return;
        ++game->powerUps_[static_cast<int>(type)];
        game->PlayerController->PlayerHitPowerUp(type);
      });
  HUDController->Init([self] {
    if (auto* game = self.Get()) {
      // Cleared before GameOver, so that a pending respawn, a level message or a twist result that
      // comes in later finds the round over.
      game->_isGamePlaying = false;
      game->GameOver();
    }
  });
  if (_buttomEndColliderController) {
    _buttomEndColliderController->Init([self] {
      if (auto* game = self.Get()) game->ActivateTwist(1);
    });
    _buttomEndColliderController->EnableCollision();
  }
  Run->OnReStartMenuInvoked.Subscribe(self.Weak().lock(), [self] {
    if (auto* game = self.Get()) game->RestartMenuOpened();
  });
  // Set last, when the callbacks above are in place.
  Run->playing = true;
}

Task SIGameController::LevelCompleted() {
  betweenLayouts_ = true;
  // Waiting a frame lets the formation's own call, which reported the cleared wave, return before
  // anything is rebuilt.
  co_await NextFrame();
  AdditionalHUD->EnableLevelCompletion(true, std::to_string(_levelCounter));
  Play("SpaceInvaderLevelUp");
  co_await Seconds(kLevelMessageSeconds);
  AdditionalHUD->EnableLevelCompletion(false, std::to_string(_levelCounter));
  betweenLayouts_ = false;
  // The round may have ended while the message was showing; then no new wave is built.
  if (!_isGamePlaying) co_return;
  const int count = static_cast<int>(LevelDatas.size());
  // Layouts are played in order once and then drawn at random. With five of them, counters 1 to 4
  // give the second to the fifth, and from 5 on any of the five may come, the first included.
  const int index = _levelCounter < count ? _levelCounter : GetEngine().GetRandom().Range(0, count);
  _currentLevelData = LevelDatas[static_cast<size_t>(index)];
  ObstacleController->GenerateLevelObjects(_currentLevelData);
  // A bullet in flight may have cleared the wave during a twist: the new one waits for the prompt.
  if (_isTwisteActive) ObstacleController->GamePaused(true);
}

// Kind 1 comes from the bottom line, and 0 stands for a lost ship. The kind travels through the
// prompt to TwistDone, where 0 keeps the wave and any other value rebuilds it.
void SIGameController::ActivateTwist(int kind) {
  // One prompt at a time: an invader on the ship and one on the bottom line in the same moment pay once.
  if (_isTwisteActive || !_isGamePlaying || Run->IsRestartMenuActive()) return;
  _baseAngle = GetAngle();
  _isTwisteActive = true;
  ++crashes_[kind == 0 ? 0 : 1];
  Play(kind == 0 ? "SpaceInvaderShipDown" : "SpaceInvaderBreach");
  // The ship breaks up where it was: debris, sparks and a shock ring, and the camera shakes.
  const Vec3 at = PlayerController->GetTransform().Position();
  SparkBurst::Spawn(GetScene(), at, {Color::Hex(0xFFD166), Color::Hex(0xFF6B6B), Color::Hex(0x7DF9FF)}, 30,
                    7);
  if (CrashDebris) {
    CrashDebris->GetTransform().SetPosition(at);
    CrashDebris->Emit(40);
  }
  if (CrashWave) CrashWave->Burst(at);
  if (kind == 1 && BottomLine) BottomLine->tint = Color::Hex(0xFF5D5D, 0.9f);
  if (auto* shake = GetEngine().FindComponent<CameraShake>()) shake->Shake(kind == 0 ? 0.25f : 0.35f, 0.5f);
  // The field is frozen before the prompt opens. The sky's call is a toggle, undone in TwistDone
  // for a lost ship and in ResetGame for a breach.
  ObstacleController->GamePaused(true);
  BGScrollController->GamePause();
  PlayerController->GamePaused();
  auto self = GetHandle<SIGameController>();
  Run->ShowTwist([self, kind](int result) {
    if (auto* game = self.Get()) game->TwistDone(kind, result);
  });
}

void SIGameController::TwistDone(int kind, int result) {
  if (!_isGamePlaying) return;
  _isTwisteActive = false;
  // A negative result costs nothing: -1 adds 0 to the score.
  _score += std::max(0, result);
  AdditionalHUD->ResetHealthIndicators();
  HUDController->UpdateScore(_score);
  if (kind == 0) {
    ShipBack();
    // A layout built during the prompt resumes with the rest.
    ObstacleController->GamePaused(false);
    BGScrollController->GamePause();
    return;
  }
  ResetGame();
}

// Builds the layout of the current wave anew, so a breach does not advance the level. The invaders
// are there first and the ship follows after kRespawnSeconds.
void SIGameController::ResetGame() {
  ObstacleController->GenerateLevelObjects(_currentLevelData);
  if (_buttomEndColliderController) _buttomEndColliderController->EnableCollision();
  BGScrollController->GamePause();
  // The name is what lets RestartMenuOpened cancel this call.
  Invoke("respawn", kRespawnSeconds, [this] {
    // The restart menu may have opened in the meantime: then nothing comes back.
    if (!_isGamePlaying || Run->IsRestartMenuActive()) return;
    ShipBack();
  });
}

// The ship is reset before its position is read, so that the ring opens where it now stands. The
// bottom line also goes back to its faint tint, whether or not it was lit.
void SIGameController::ShipBack() {
  PlayerController->ResetPlayer();
  Play("SpaceInvaderRespawn");
  if (ReturnWave) ReturnWave->Burst(PlayerController->GetTransform().Position());
  if (BottomLine) BottomLine->tint = Color::Hex(0xFF5D5D, 0.35f);
}

void SIGameController::RestartMenuOpened() {
  _isGamePlaying = false;
  CancelInvoke("respawn");
  PlayerController->GamePaused();
  ObstacleController->GamePaused(true);
  // The sky may already be stopped by a twist, and a blind toggle would set it moving again behind
  // the menu.
  if (BGScrollController->IsRunning()) BGScrollController->GamePause();
  HUDController->GamePaused();
}

void SIGameController::GameOver() {
  Run->playing = false;
  if (MainGameController* router = MainGameController::Find(GetEngine()))
    router->ShowGameOverScene(HUDController->GetGameOverInfo());
  if (AudioController* audio = AudioController::Find()) audio->UpdateSoundEffectVolume(1);
}

// ---- Scene root -------------------------------------------------------------------------------------------

void SIGameSceneController::OnSceneReady() {
  // Input and sounds come before Init, because Init reads the tilt angle for its base value and
  // the round's effects are played by the names loaded here.
  SetScreenOrientation(GetEngine(), ScreenOrientation::LandscapeLeft);
  GetEngine().Input().gyroEnabled = true;
  GetObject().Add<GameSounds>().Load(
      "spaceinvader/spaceinvadersounds",
      {"SpaceInvaderPlayerFire", "SpaceInvaderEnemyFire", "SpaceInvaderObstacleHit", "SpaceInvaderEnemyHit",
       "SpaceInvaderPlayerHit", "SpaceInvaderPowerUpTaken", "SpaceInvaderEnemyDie", "SpaceInvaderShipDown",
       "SpaceInvaderBreach", "SpaceInvaderLevelUp", "SpaceInvaderRespawn"});
  if (GameController) GameController->Init();
}

void SIGameSceneController::OnDestroy() {
  // However the scene is left (clock, menu, a mix's switch), the effects play at full volume after it.
  if (AudioController* audio = AudioController::Find()) audio->UpdateSoundEffectVolume(1);
}

}  // namespace corvane
