// The flight: the state record and its preferences, the board's input, the two animation drivers and
// the pilot with its take-off run, flight step, crashes and recoveries.

#include "core/audio.h"
#include "core/persistence_manager.h"
#include "engine/scene/engine.h"
#include "games/vehicles/glider/glider.h"
#include "minigame/game_sounds.h"
#include "minigame/services.h"
#include "minigame/twist_gauge.h"

#include <charconv>

namespace corvane {
namespace {

// Flies the pilot as a state machine: Update runs the take-off or one flight step per frame, while
// crashes play out in coroutines. The input component turns tilt into a control vector, which the
// pilot smooths and uses to turn the glider, move its object and feed the animator. Distance, time
// and speed points go into the shared GliderGameState, whose settings fall back to defaults when
// there is no preferences store. Init prepares what TakeOff needs, and flight begins when the
// pilot's animator fades towards "Fly". After a harder crash, Recover restores flight on a twist
// both ways or on a timer.
PreferencesStore* Store() {
  PersistenceManager* prefs = PersistenceManager::Find();
  return prefs ? &prefs->Store() : nullptr;
}

// Clamping t keeps the result between a and b, so a sensitivity above 1 cannot carry the smoothing
// past its target.
float LerpClamped(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

// ---- State record
// -------------------------------------------------------------------------------------------

void GliderGameState::Awake() {
  Register(*this, false);
  LoadGameState();
}

// Settings return to their defaults first, so they hold usable values even without a store. The
// totals of the run are cleared as well: a call in the middle of a flight loses its distance, time
// and points.
void GliderGameState::LoadGameState() {
  Settings = GliderGameSettings{};
  if (const PreferencesStore* store = Store()) {
    Settings.EnableMusic = store->GetInt("EnableMusic", 1) == 1;
    Settings.EnableSound = store->GetInt("EnableSound", 1) == 1;
    Settings.HorizontalSensitivity = store->GetFloat("HorizontalSensitivity", 0.5f);
    Settings.VerticalSensitivity = store->GetFloat("VerticalSensitivity", 0.5f);
    Settings.DailyWorkoutGoalInSeconds = store->GetInt("DailyWorkoutGoal", 15);
    AppRated = store->GetInt("Rated", 0) == 1;
    AppOpenCount = store->GetInt("NumberOfTimesGamePlayed", 0);
  }
  WorkTimeSeconds = 0;
  Distance = 0;
  CorvaneScore = 0;
  if (const PreferencesStore* store = Store()) {
    FirstTimeInstructionsDisplayed = store->GetInt("FirstTimeInstructionsDisplayed", 0) == 1;
    // The score is kept as text and parsed into 64 bits. HighScore is zeroed first because
    // from_chars leaves it untouched on text that does not start with a number or that overflows,
    // so both cases read as 0.
    const std::string high = store->GetString("HighScore", "0");
    HighScore = 0;
    std::from_chars(high.data(), high.data() + high.size(), HighScore);
  }
}

void GliderGameState::SetFirstTimeInstructionsDisplayed() {
  FirstTimeInstructionsDisplayed = true;
  if (PreferencesStore* store = Store()) store->SetInt("FirstTimeInstructionsDisplayed", 1);
}

// Overwrites without comparing, so the caller must check that the score really beats the old one.
void GliderGameState::SetHighScore(std::int64_t score) {
  HighScore = score;
  if (PreferencesStore* store = Store()) store->SetString("HighScore", std::to_string(score));
}

void GliderGameState::SetNumberOfTimesGamePlayed(int count) {
  AppOpenCount = count == 0 ? 0 : AppOpenCount + 1;
  if (PreferencesStore* store = Store()) store->SetInt("NumberOfTimesGamePlayed", count);
}

void GliderGameState::SetAppRatedStatus() {
  AppRated = true;
  if (PreferencesStore* store = Store()) store->SetInt("Rated", 1);
}

// ---- Input
// --------------------------------------------------------------------------------------------------

GliderInputController::GliderInputController()
    : doubleTap_(
          *this,
          [this] {
            // With no run service the answer is false, the same as before the game mix has
            // started.
            RunServices* services = GetEngine().GetService<RunServices>();
            return services && services->Run().IsGameMixStarted;
          },
          [this] { ShowRestartMenu(); }) {}

void GliderInputController::Awake() { Register(*this, false); }

void GliderInputController::Update() {
  const InputState& input = GetEngine().Input();
  const Vec3 a = input.acceleration;
  // A reading of almost zero length cannot be normalised without dividing by zero, so it counts as
  // no tilt. Otherwise each input lies within -0.5 to 0.5: an acceleration of (1, 0, -1)
  // normalises to x = 0.707 and gives a roll input of about 0.354.
  const Vec3 v = glm::length(a) > 1e-6f ? glm::normalize(a) : Vec3{0};
  _controlInput = {v.x * kHSensitivity, v.y * -kVSensitivity};
  // While the menu is asked for, taps are not counted.
  if (!_isShowRestartMenu) doubleTap_.Watch(input);
}

void GliderInputController::ShowRestartMenu() {
  // Set before the delegate runs, so taps are already ignored while the menu opens. Nothing in
  // this class clears it; whoever closes the menu has to, or double taps stay off.
  _isShowRestartMenu = true;
  if (DoubleTappedDelegate) DoubleTappedDelegate();
}

// ---- Animation drivers
// --------------------------------------------------------------------------------------

void PlayerAnimationController::Init() {
  // Drops a take-off still being waited for, so its callback cannot fire after the reset.
  watching_ = false;
  GetTransform().SetLocalEuler({0, 0, 0});
  if (!animator) return;
  animator->SetBool("IsTakeOff", false);
  animator->Play("Idle");
}

void PlayerAnimationController::TakeOff(std::function<void()> completionHandler) {
  completion_ = std::move(completionHandler);
  watching_ = true;
  if (animator) animator->SetBool("IsTakeOff", true);
}

// FlightStep passes its smoothed roll and pitch, and Update reads them back from the animator for
// the lean. As the input stays within 0.5 either way, the body leans at most 60 * 0.5 = 30 degrees
// sideways and 15 degrees in pitch.
void PlayerAnimationController::Move(float horizontal, float vertical) {
  if (!animator) return;
  animator->SetFloat("MoveHorizontal", horizontal);
  animator->SetFloat("MoveVertical", vertical);
}

void PlayerAnimationController::Update() {
  // In flight the pilot shifts their weight the way the glider turns and pitches, as hang glider
  // pilots steer.
  if (animator && animator->CurrentStateHasTag("Fly"))
    GetTransform().SetLocalEuler({kLeanDegrees * 0.5f * animator->GetFloat("MoveVertical"), 0,
                                  -kLeanDegrees * animator->GetFloat("MoveHorizontal")});
  // Fires as the fade towards "Fly" begins, not when it ends, so the glider is already moving in
  // flight while the animation blends.
  if (!watching_ || !animator || !animator->IsInTransitionToTag("Fly")) return;
  // Cleared before the callback, so that it fires once per take-off and a callback that starts
  // another take-off keeps its own watch.
  watching_ = false;
  if (auto done = std::move(completion_)) done();
}

void GliderAnimationController::Init() {
  if (!animator) return;
  animator->SetBool("IsTakeOff", false);
  animator->SetBool("IsHit", false);
  animator->Play("Idle");
}

void GliderAnimationController::TakeOff(std::function<void()>) {
  if (animator) animator->SetBool("IsTakeOff", true);
}

// The flag is raised for one frame by a small coroutine. The animator goes in as a parameter
// because the coroutine keeps parameters in its own frame, whereas a capture would be gone with
// the temporary lambda once this method returns.
void GliderAnimationController::TakeHit() {
  if (!animator) return;
  animator->SetBool("IsHit", true);
  // Down again once the animator has seen it.
  StartTask([](Animator* a) -> Task {
    co_await NextFrame();
    a->SetBool("IsHit", false);
  }(animator));
}

// ---- Pilot
// --------------------------------------------------------------------------------------------------

void GliderPlayerController::Start() {
  if (_boostUpEffect) _boostUpEffect->Stop(true);
  if (_collectibleEffect) _collectibleEffect->Stop(true);
  GetEngine().Input().gyroEnabled = true;
  if (!_inputController) _inputController = GliderInputController::Find();
  if (!_rigidBody) _rigidBody = GetObject().Get<Rigidbody>();
  if (!_collider) _collider = GetObject().Get<BoxCollider>();
  if (!_gameState) _gameState = GliderGameState::Find();
}

void GliderPlayerController::Init() {
  // Looks the components up now in case Init runs before the engine has called Start. Running it
  // twice is harmless to the lookups, since they fill only pointers that are still null.
  Start();
  _isPaused = false;
  Transform& transform = GetTransform();
  if (Object* start = StartingTransform.Get()) transform.SetPosition(start->GetTransform().Position());
  transform.SetRotation(Quat(1, 0, 0, 0));
  if (_gliderWithCharacterTransform)
    _gliderWithCharacterTransform->GetTransform().SetLocalRotation(Quat(1, 0, 0, 0));
  // On the ground the character mover carries the pilot, with the body kinematic and the collider
  // off. TakeOffCompleted swaps the two, so mover and trigger collider are not both at work. Speed
  // is not reset here but at that swap.
  if (_rigidBody) _rigidBody->SetKinematic(true);
  if (_collider) {
    _collider->SetEnabled(false);
    _collider->SetTrigger(true);
  }
  if (_playerCharacterController) _playerCharacterController->SetEnabled(true);
  _currentState = GliderState::Idle;
  _scoreObtainedForSpeed = 0;
  _timeElapsedSinceLastGameProgressStageChange = 0;
  _normalizedRotation = Vec2{0};
  if (_playerAnimationController) _playerAnimationController->Init();
  if (_gliderAnimationController) _gliderAnimationController->Init();
}

void GliderPlayerController::TakeOff(std::function<void()> takeOffStartedCallback) {
  _currentState = GliderState::TakingOff;
  // The pilot's animator alone decides when the run ends, so the wing gets an empty callback.
  if (_gliderAnimationController) _gliderAnimationController->TakeOff({});
  // The callback may come many frames later, so it holds a handle and does nothing if the pilot
  // has gone by then. Without an animation controller it is called at once and flight starts
  // within this call.
  auto self = GetHandle<GliderPlayerController>();
  auto done = [self, callback = std::move(takeOffStartedCallback)]() mutable {
    if (GliderPlayerController* pilot = self.Get()) pilot->TakeOffCompleted(std::move(callback));
  };
  if (_playerAnimationController)
    _playerAnimationController->TakeOff(std::move(done));
  else
    done();
}

void GliderPlayerController::TakeOffCompleted(std::function<void()> callback) {
  if (_playerCharacterController) _playerCharacterController->SetEnabled(false);
  if (_collider) _collider->SetEnabled(true);
  _gliderVelocity = kInitialGliderVelocity;
  _currentState = GliderState::Flying;
  // Both safe points start at the take-off spot, so a crash in the first seconds still has a valid
  // place to return to.
  _lastSafePosition = _lastSafePositionCandidate = GetTransform().Position();
  _lastSafeTimeElapsed = 0;
  PlayWind(true);
  if (AudioController* audio = AudioController::Find()) audio->SetMusicVolume(0.25f);
  if (callback) callback();
}

void GliderPlayerController::PlayWind(bool on) {
  if (!_windSource) return;
  if (!on) {
    _windSource->Stop();
    return;
  }
  // The clip is fetched on first use and kept. If none can be found, the flight simply stays
  // silent.
  if (!_windSource->Clip())
    if (GameSounds* sounds = GameSounds::Of(*this)) _windSource->SetClip(sounds->Clip("GliderGameSound"));
  _windSource->SetLoop(true);
  // A wind that is already blowing is left alone, so repeated calls do not make it jump.
  if (!_windSource->Clip() || _windSource->IsPlaying()) return;
  // Resumed, the wind goes on from another moment of its gusts rather than from their start.
  const double length = _windSource->Clip()->lengthSeconds;
  if (length > 0)
    _windSource->SetStartOffset(GetEngine().GetLookRandom().Range(0.0f, static_cast<float>(length)));
  _windSource->Play();
}

void GliderPlayerController::Pause() {
  _isPaused = true;
  PlayWind(false);
}

void GliderPlayerController::Resume() {
  _isPaused = false;
  PlayWind(true);
}

void GliderPlayerController::Stop() {
  // Ends a crash sequence halfway, and the timer is cancelled with it; otherwise a late AutoStart
  // could put a stopped pilot back into flight.
  StopAllTasks();
  CancelInvoke("AutoStart");
  if (_rigidBody) _rigidBody->SetKinematic(true);
  if (_boostUpEffect) _boostUpEffect->Stop(true);
  if (_collectibleEffect) _collectibleEffect->Stop(true);
  _currentState = GliderState::Idle;
  PlayWind(false);
}

float GliderPlayerController::GetAngle() const { return GetEngine().Input().attitudeEuler.z; }

Vec3 GliderPlayerController::GliderForward() const {
  const Object* glider = _gliderWithCharacterTransform ? _gliderWithCharacterTransform : &GetObject();
  return glider->GetTransform().Forward();
}

// Uses the same sideways term as FlightStep, so the negative impulse of a crash throws the pilot
// back against the actual line of travel. The vector is not normalised: a strong roll makes the
// throw harder.
Vec3 GliderPlayerController::ImpulseDirection() const {
  const float h = _gameState ? _gameState->Settings.HorizontalSensitivity : 0.5f;
  const Vec3 f = GliderForward();
  return {f.x + h * _normalizedRotation.x * kSensitivityMultiplier, f.y, f.z};
}

void GliderPlayerController::Update() {
  if (_isTwistVisible) {
    twist = UpdateAngleValue(GetAngle(), _baseAngle);
    TwistCheck();
  }
  if (_inputController) _controlInput = _inputController->ControlInput();
  if (_isPaused) return;
  const float dt = GetEngine().DeltaTime();
  switch (_currentState) {
    case GliderState::Flying:
      _lastSafeTimeElapsed += dt;
      if (_lastSafeTimeElapsed > kSafePositionInterval) {
        // The safe point trails the flight by about two to four seconds, so it is not the spot
        // just before the crash. Taking off at 0 s, the candidate is taken at 2 s and becomes the
        // safe point at 4 s; a crash at 5 s returns to where the pilot was at 2 s.
        _lastSafeTimeElapsed = 0;
        _lastSafePosition = _lastSafePositionCandidate;
        _lastSafePositionCandidate = GetTransform().Position();
      }
      FlightStep(dt);
      break;
    case GliderState::TakingOff:
      // The steady downward part keeps the mover pressed to the ground as the pilot runs, since it
      // is moved by hand and not by gravity.
      if (_playerCharacterController)
        _playerCharacterController->Move(
            (GetTransform().Forward() * kTakeOffRunSpeed + Vec3{0, -kTakeOffFall, 0}) * dt);
      break;
    case GliderState::Crashed:
      // The twist is measured from the yaw at the moment the prompt shows.
      if (!_isTwistVisible) {
        _twistLeft = _twistRight = false;
        _baseAngle = GetAngle();
      }
      break;
    default:
      break;
  }
}

// Runs only in the Flying state and outside a pause, so distance, time, speed points and the stage
// timer all stand still during a crash.
void GliderPlayerController::FlightStep(float dt) {
  const float h = _gameState ? _gameState->Settings.HorizontalSensitivity : 0.5f;
  const float v = _gameState ? _gameState->Settings.VerticalSensitivity : 0.5f;
  // Smoothing per frame, as the feel of the flight was tuned at 60 frames a second.
  _normalizedRotation.x =
      LerpClamped(_normalizedRotation.x, _controlInput.x, h * kNormalizedHorizontalRotationSpeed);
  _normalizedRotation.y =
      LerpClamped(_normalizedRotation.y, _controlInput.y, v * kNormalizedVerticalRotationSpeed);
  const float roll = _normalizedRotation.x, pitch = _normalizedRotation.y;
  if (_gliderWithCharacterTransform) {
    Transform& glider = _gliderWithCharacterTransform->GetTransform();
    // Yaw is read and written back, so only pitch and roll follow the board. With the input
    // limited to 0.5, neither goes past 20 degrees.
    const float yaw = glider.LocalEuler().y;
    glider.SetLocalEuler({-kMaxSideRotation * pitch, yaw, -kMaxSideRotation * roll});
  }
  if (_playerAnimationController) _playerAnimationController->Move(roll, pitch);

  // From 5 to the cap of 125 takes 12 seconds. The boost is applied after the clamp, which is how
  // it can reach 175; on the first step after it ends, the clamp brings the speed straight back to
  // 125.
  _gliderVelocity = std::clamp(_gliderVelocity + kGliderAcceleration * dt, 0.0f, kMaxGliderVelocity);
  if (_isInBoostMode) {
    if (GetEngine().Time() <= _boostEndTime)
      _gliderVelocity = kMaxGliderVelocity + kGliderBoostVelocity;
    else
      _isInBoostMode = false;
  }

  const Vec3 f = GliderForward();
  Transform& transform = GetTransform();
  Vec3 p = transform.Position();
  // The roll term gives most of the sideways speed. At sensitivity 0.5, roll 0.5 and speed 125 it
  // adds 0.5 * 0.5 * 5 * 125, about 156 units a second. At the edge of the corridor the glider
  // slides along it rather than crashing.
  p.x = std::clamp(p.x + dt * _gliderVelocity * (f.x + h * roll * kSensitivityMultiplier), _gliderMinSide,
                   _gliderMaxSide);
  p.y = std::clamp(p.y + f.y * _gliderVelocity * dt, _gliderMinHeight, _gliderMaxHeight);
  p.z += f.z * _gliderVelocity * dt;
  transform.SetPosition(p);

  if (_gameState) {
    // One unit counts as one metre, so a second at 125 adds about 0.078 miles.
    _gameState->Distance += _gliderVelocity * dt * kMilesPerUnit;
    _gameState->WorkTimeSeconds += dt;
  }
  // Speed points per frame, from nothing at 40% of the cap to 0.1 at the cap.
  const float floor = kMinimumSpeedFactorForScore * kMaxGliderVelocity;
  if (_gliderVelocity > floor) {
    // Under boost the speed is above the cap and so is the gain: (175 - 50) / 75 * 0.1, about
    // 0.167 a frame.
    _scoreObtainedForSpeed +=
        (_gliderVelocity - floor) / (kMaxGliderVelocity - floor) * kScoreForSpeedMultiplier;
    if (_scoreObtainedForSpeed > 1) {
      // Only whole points reach the score and the rest is carried on: 1.05 pays 1 and keeps 0.05.
      const float whole = std::floor(_scoreObtainedForSpeed);
      if (_gameState) _gameState->CorvaneScore += static_cast<std::int64_t>(whole);
      _scoreObtainedForSpeed -= whole;
    }
  }

  _timeElapsedSinceLastGameProgressStageChange += dt;
  if (_timeElapsedSinceLastGameProgressStageChange > kGameProgressStageChangeInterval) {
    // Set to zero rather than reduced by the interval, so a long frame's overshoot is dropped and
    // the delegate is called at most once per step.
    _timeElapsedSinceLastGameProgressStageChange = 0;
    if (GameProgressStageChangeDelegate) GameProgressStageChangeDelegate();
  }
}

void GliderPlayerController::OnTriggerEnter(Collider& other) {
  if (_isPaused) return;
  Object& hit = other.GetObject();
  // Ground counts only in flight, since touching it is normal while taking off.
  const bool ground = hit.HasTag("Ground") && _currentState == GliderState::Flying;
  const bool obstacle = hit.HasTag("Obstacle");
  if (!ground && !obstacle) return;
  if (obstacle) hit.SetActive(false);
  _lastSafeTimeElapsed = 0;
  // A kinematic body ignores forces and a trigger is not solid, so both are switched for the body
  // to react to the crash. Recovery has to switch both back.
  if (_rigidBody) _rigidBody->SetKinematic(false);
  if (_collider) _collider->SetTrigger(false);
  _currentState = GliderState::Crashed;
  if (_crashEffect) {
    _crashEffect->GetTransform().SetPosition(GetTransform().Position());
    _crashEffect->Play();
  }
  // Called last, and for obstacles as well as ground, so the listener finds the state already set
  // to Crashed.
  if (CollidedWithTerrainDelegate) CollidedWithTerrainDelegate();
}

// The speed is cut before the crash effect reads it, so it also sets how hard the throw is. A
// plain obstacle takes 125 down to 75, but 40 only to the floor of 5; a big bird or a balloon
// drops any speed to 5.
void GliderPlayerController::TakeObstacleHit(ObstacleType type, bool canContinue,
                                             std::function<void()> animationCompleted) {
  switch (type) {
    case ObstacleType::Default:
      _gliderVelocity = std::max(_gliderVelocity - 50, kInitialGliderVelocity);
      break;
    case ObstacleType::BigBird:
    case ObstacleType::Balloon:
      _gliderVelocity = kInitialGliderVelocity;
      break;
    case ObstacleType::CorvaneObstacles:
      break;
  }
  if (_gliderAnimationController) _gliderAnimationController->TakeHit();
  // In any other state the hit still slows and flashes, but no second crash sequence starts and
  // the callback is not called.
  if (_currentState == GliderState::Flying)
    StartTask(ObstacleEffect(type, canContinue, std::move(animationCompleted)), "crash");
}

void GliderPlayerController::HandleTerrainCollision(bool respawn, std::function<void()> animationCompleted) {
  StartTask(TerrainEffect(respawn, std::move(animationCompleted)), "crash");
}

// Ends the throw: the body is kinematic again and the glider level. The waits let a physics step
// and two frames pass in that condition before the callers may enable the collider again.
Task GliderPlayerController::HitSettle() {
  if (_rigidBody) _rigidBody->SetKinematic(true);
  if (_gliderWithCharacterTransform)
    _gliderWithCharacterTransform->GetTransform().SetLocalRotation(Quat(1, 0, 0, 0));
  _normalizedRotation = Vec2{0};
  co_await NextFixedStep();
  co_await NextFrame();
  co_await NextFrame();
}

Task GliderPlayerController::ObstacleEffect(ObstacleType type, bool canContinue, std::function<void()> done) {
  // Leaving Flying stops FlightStep from setting the position, which would otherwise fight the
  // impulse.
  _currentState = GliderState::Crashed;
  if (_rigidBody) _rigidBody->SetKinematic(false);
  if (_collider) {
    _collider->SetTrigger(false);
    // Off for the whole throw, so the tumbling pilot cannot set off further hits or pick-ups.
    _collider->SetEnabled(false);
  }
  if (_boostUpEffect) _boostUpEffect->Stop(true);
  if (_collectibleEffect) _collectibleEffect->Stop(true);
  co_await NextFrame();
  if (_gliderAnimationController) _gliderAnimationController->TakeHit();
  if (_rigidBody)
    _rigidBody->AddRelativeForce(-10 * _gliderVelocity * ImpulseDirection(), ForceMode::Impulse);
  co_await Seconds(kHitRecoverySeconds);
  co_await HitSettle();
  // When the run cannot go on, the pilot stays Crashed with the collider off, and the callback
  // decides what follows.
  if (!canContinue) {
    if (done) done();
    co_return;
  }
  // A plain obstacle needs no twist and flight resumes here. The collider becomes a trigger before
  // it is enabled, so it is never solid in flight.
  if (type == ObstacleType::Default) {
    if (_collider) {
      _collider->SetTrigger(true);
      _collider->SetEnabled(true);
    }
    _currentState = GliderState::Flying;
    if (done) done();
    co_return;
  }
  // The twist must start from a clean slate: TwistCheck ignores everything while _isPlaying is
  // true. The cleared terrain flag tells Recover to go on from where the pilot is.
  _isPlaying = false;
  _isTerrainCollission = false;
  animationCompleted_ = std::move(done);
  Invoke("AutoStart", kAutoStartSeconds, [this] {
    if (!_isPlaying) ContnueFlying(0);
  });
  if (hudScrenController) hudScrenController->EnableIndicator();
  _isTwistVisible = true;
}

// Relies on OnTriggerEnter having marked the pilot Crashed and freed the body, since it does
// neither itself. The impulse has twice the factor of an obstacle's, and the speed is left alone,
// so flight resumes as fast as it was before.
Task GliderPlayerController::TerrainEffect(bool respawn, std::function<void()> done) {
  GameSounds::Play(*this, "GliderSurroundingObstacle");
  if (_collider) _collider->SetEnabled(false);
  if (_boostUpEffect) _boostUpEffect->Stop(true);
  if (_collectibleEffect) _collectibleEffect->Stop(true);
  co_await NextFrame();
  if (_gliderAnimationController) _gliderAnimationController->TakeHit();
  if (_rigidBody)
    _rigidBody->AddRelativeForce(-20 * _gliderVelocity * ImpulseDirection(), ForceMode::Impulse);
  co_await Seconds(kHitRecoverySeconds);
  co_await HitSettle();
  if (!respawn) {
    if (done) done();
    co_return;
  }
  _isPlaying = false;
  // Makes Recover lift the pilot off the terrain instead of resuming at the point of impact.
  _isTerrainCollission = true;
  animationCompleted_ = std::move(done);
  // Pilots who do not complete the twist in three seconds are put back into flight anyway. The
  // test skips this if they already are.
  Invoke("AutoStart", kAutoStartSeconds, [this] {
    if (!_isPlaying) ContnueFlying(0);
  });
  if (hudScrenController) hudScrenController->EnableIndicator();
  // From the next Update the base angle is frozen and the twist is measured against it.
  _isTwistVisible = true;
}

void GliderPlayerController::TwistCheck() {
  if (_isPlaying) return;
  if (hudScrenController) hudScrenController->UpdateTwistHudAngle(twist);
  // Both sides must be passed, in either order, and each prompt asks for the side still missing. A
  // twist of -10 marks the left and shows "TWIST RIGHT"; a later 9 marks the right and ends the
  // crash, while 8 exactly would not count.
  if (twist < -_kTwistFactor) {
    if (!_twistRight && hudScrenController) hudScrenController->ShowInformation("TWIST RIGHT");
    _twistLeft = true;
  } else if (twist > _kTwistFactor) {
    if (!_twistLeft && hudScrenController) hudScrenController->ShowInformation("TWIST LEFT");
    _twistRight = true;
  }
  if (_twistLeft && _twistRight) {
    // A timer left running could fire during the prompt of a following crash and end that one
    // early.
    CancelInvoke("AutoStart");
    ContnueFlying(0);
  }
}

void GliderPlayerController::ContnueFlying(double delay) {
  if (delay <= 0) {
    Recover();
    return;
  }
  StartTask(ContinueAfter(delay), "continue");
}

Task GliderPlayerController::ContinueAfter(double delay) {
  co_await Seconds(delay);
  Recover();
}

void GliderPlayerController::Recover() {
  Transform& transform = GetTransform();
  if (_isTerrainCollission) {
    // Only the side position comes from the safe point. Height goes to the top of the corridor,
    // clear of the ridges below, and z stays as it is so that no progress is taken back.
    const Vec3 p = transform.Position();
    transform.SetPosition({_lastSafePosition.x, _gliderMaxHeight, p.z});
  }
  transform.SetRotation(Quat(1, 0, 0, 0));
  if (_gliderWithCharacterTransform)
    _gliderWithCharacterTransform->GetTransform().SetLocalRotation(Quat(1, 0, 0, 0));
  _normalizedRotation = Vec2{0};
  if (_collider) {
    _collider->SetTrigger(true);
    _collider->SetEnabled(true);
  }
  _currentState = GliderState::Flying;
  _twistLeft = _twistRight = false;
  // Closes the twist: TwistCheck returns early and a late AutoStart does nothing until the next
  // crash clears this again.
  _isPlaying = true;
  if (hudScrenController) {
    hudScrenController->DisableIndicator();
    hudScrenController->HideInformation();
  }
  _isTwistVisible = false;
}

void GliderPlayerController::TakeBoost() {
  _isInBoostMode = true;
  // Taking another boost restarts the four seconds rather than adding to them.
  _boostEndTime = GetEngine().Time() + kBoostDuration;
}

void GliderPlayerController::PlayBoostUpEffect() {
  if (!_boostUpEffect) return;
  // The effect's object may be inactive, so it is switched on before playing.
  _boostUpEffect->GetObject().SetActive(true);
  _boostUpEffect->Play();
}

void GliderPlayerController::PlayCollectibleEffect() {
  if (!_collectibleEffect) return;
  _collectibleEffect->GetObject().SetActive(true);
  _collectibleEffect->Play();
}

}  // namespace corvane
