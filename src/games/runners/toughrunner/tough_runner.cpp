// The tough runner's rules: the warm-up, the run, the steering and the stations' exercise modes.

#include "games/runners/toughrunner/tough_runner.h"

#include "core/audio.h"
#include "core/corvane_helper.h"
#include "engine/scene/engine.h"
#include "games/runners/toughrunner/tough_camera.h"
#include "minigame/game_sounds.h"

#include <cmath>

namespace corvane {

// The squared length test accepts a reading whose magnitude lies between about 0.71 and 0.89. For
// example, (0, -0.8, 0) gives 0.64 and counts as a squat, while a board at rest reads about 1 and
// does not. The limits are exclusive, and an x of 0.4 or more rejects the reading whatever its
// length.
bool IsToughSquat(Vec3 a) {
  const double x = a.x, y = a.y, z = a.z;
  const double lengthSquared = x * x + y * y + z * z;
  return lengthSquared < 0.8 && lengthSquared > 0.5 && a.x < 0.4f;
}

// ---- Runner: warm-up and start ----------------------------------------------------------------------------

void ToughPlayerController::Awake() {
  // The start position is the origin for the distance score in FixedUpdate, so it has to be taken
  // before the track moves the runner. The two resume values are what byPassPushPullFn restores.
  startPos = GetTransform().Position();
  _resumeSpeed = 3;
  _resumePlayerAnimSpeed = 1.3f;
}

void ToughPlayerController::OnEnable() { ToughCamera::SetEnabled(camScript, true); }

// The warm-up opens with five seconds of lead-in. HalfSquatStart then raises isTutorialActive, the
// flag that lets FixedUpdate call WarmUpStep.
void ToughPlayerController::StartGame() {
  if (!_laneRunner) _laneRunner = GetObject().Get<TrackFollower>();
  if (playerAnim) playerAnim->SetTrigger("WarmUp");
  Invoke("HalfSquatStart", 5, [this] { HalfSquatStart(); });
}

// Starts the bypass clock along with the counting. A player who makes no squat within
// BypassWaitTime goes on to the run through byPassTrainingPgm.
void ToughPlayerController::HalfSquatStart() {
  isTutorialActive = true;
  CancelInvoke("byPassTrainingPgm");
  Invoke("byPassTrainingPgm", BypassWaitTime, [this] { byPassTrainingPgm(); });
  if (playerAnim) playerAnim->SetTrigger("SquatIdle");
  squatCount = 0;
}

// Called on each physics step of the warm-up, so isSquatPules works as a lock: one squat spans
// many steps but counts once until the timer releases it. Each counted squat also restarts the
// bypass clock, so the bypass measures idle time and not the length of the warm-up.
void ToughPlayerController::WarmUpStep() {
  if (isSquatPules || !IsToughSquat(GetEngine().Input().acceleration)) return;
  isSquatPules = true;
  Invoke("ResetSquatPules", isHalfSquat ? 1.5 : 1.0, [this] {
    // The lock is released first, and then the count is judged. The third squat therefore ends its
    // phase only after its animation time has run, not at the moment it is detected.
    ResetSquatPules();
    ResetTutorialSquat();
  });
  if (playerAnim) playerAnim->SetTrigger(isHalfSquat ? "TutorialSquat" : "TutorialSquatPulse");
  ++(isHalfSquat ? warmUpSquats_ : warmUpPulses_);
  CancelInvoke("byPassTrainingPgm");
  Invoke("byPassTrainingPgm", BypassWaitTime, [this] { byPassTrainingPgm(); });
  ++squatCount;
}

void ToughPlayerController::ResetSquatPules() { isSquatPules = false; }

// Moves the warm-up on at the third counted squat; counts of 1 and 2 return early. With
// isHalfSquat set, the third squat resets the count and asks for pulses, and three more pulses
// then end the warm-up.
void ToughPlayerController::ResetTutorialSquat() {
  if (squatCount <= 2) return;
  squatCount = 0;
  if (isHalfSquat) {
    isHalfSquat = false;
    if (countDownText) countDownText->SetText("Do 3 Squat Pulses");
    return;
  }
  isTutorialActive = false;
  // Without this cancel the idle clock would still fire after the warm-up and add to the bypass
  // tally.
  CancelInvoke("byPassTrainingPgm");
  StartTask(TutorialEnd(), "TutorialEnd");
}

void ToughPlayerController::byPassTrainingPgm() {
  ++bypasses_;
  isTutorialActive = false;
  StartTask(TutorialEnd(), "TutorialEnd");
}

// Both the last pulse and the bypass start this task. The message stays up for one second before
// the run begins, and PauseGame can stop the task during that second.
Task ToughPlayerController::TutorialEnd() {
  if (warmUpOver_) co_return;  // the warm-up ends once, whichever way it ends
  warmUpOver_ = true;
  if (playerAnim) playerAnim->SetTrigger("TutorialIdle");
  if (countDownText) countDownText->SetText("LETS GO");
  co_await Seconds(1);
  DelayGameStart();
  if (countDwonObj) countDwonObj->SetVisible(false);
}

void ToughPlayerController::DelayGameStart() {
  // A pause leaves the game unstarted here, so neither the mini game nor the track begins to move.
  if (isPauseGame) return;
  if (MiniGameController) MiniGameController->StartMiniGame();
  GameStart();
  SetFollowSpeed(3);
  _playerSpeedFactor = 2;
}

// From here FixedUpdate leaves the warm-up branch and drives the run. isPlayerMove selects
// steering as the first mode, and the start node stays in the scene for ten more seconds until
// CallPatchFn hides it.
void ToughPlayerController::GameStart() {
  HideMessage();
  isPlayerMove = true;
  if (playerAnim) playerAnim->SetTrigger("Run");
  isGameStart = true;
  SetFollowSpeed(3);
  Invoke("CallPatchFn", 10, [this] { CallPatchFn(); });
}

void ToughPlayerController::CallPatchFn() {
  isPatchCreate = true;
  if (Object* node = startNode.Get()) node->SetActive(false);
}

void ToughPlayerController::AddScore(int score) {
  if (auto* audio = InGameAudioController::Find()) audio->PlayCommonCoinSoundEffect();
  if (MiniGameController) MiniGameController->AddScore(score);
}

// Clearing isGameStart stops the movement modes in FixedUpdate, and isPauseGame keeps that same
// step from falling back into the warm-up. Contacts, ResetRun and ResetHit on the body test
// isPauseGame too.
void ToughPlayerController::PauseGame() {
  isGameStart = false;
  SetFollowSpeed(0);
  if (playerAnim) playerAnim->speed = 0;
  ToughCamera::SetEnabled(camScript, false);
  isPauseGame = true;
  // Nothing of a station goes on behind the menu: its bypass, the get-up, the throw and the climb's
  // jump all stay where they are.
  CancelInvoke();
  StopTask("TutorialEnd");
  StopTask("SandBagThrowfn");
  if (colliderController) {
    // The body keeps its own timers, so the CancelInvoke above does not reach them. A pending
    // JumpFromWall or ResetSpeed would otherwise set the track moving again behind the menu.
    colliderController->CancelInvoke();
    colliderController->moving = false;
  }
}

// ---- Runner: each physics step ----------------------------------------------------------------------------

void ToughPlayerController::FixedUpdate() {
  if (!isGameStart) {
    if (isTutorialActive && !isPauseGame) WarmUpStep();
    return;
  }
  const float dt = GetEngine().FixedDeltaTime();
  // The order of these tests is a priority. Crawl and swim leave isPlayerMove set, so push-pull
  // has to be tested first or the runner would steer instead of doing the exercise. Climbing comes
  // last and therefore needs isPlayerMove cleared, as ClimbFn does.
  if (isPushPullMove) {
    PushPullFn();
  } else if (isFullSquat) {
    SandBagFullSquatFn();
  } else if (isSquatPulse) {
    SquatPulseFn();
  } else if (isPlayerMove) {
    if (Object* body = ChildObj.Get()) body->GetTransform().SetLocalRotation(Quat{1, 0, 0, 0});
    if (!isForwardMove) UpdatePlayerMove(dt);
  } else if (isMoveUpward) {
    ArmTwistsFn(dt);
  }
  // This is the straight-line distance from the start, not the length of the path. After a score
  // the next threshold lies 10 units further on: scoring at 10.2 puts the next score beyond 20.2.
  // Moving back toward the start earns nothing.
  distance = glm::distance(startPos, GetTransform().Position());
  if (distance > prevDistance) {
    prevDistance = distance + 10;
    if (MiniGameController) MiniGameController->AddScore(distanceScore);
  }
}

// Tilt sets a wanted lateral position, not a speed: the body eases toward acc.x * _speed / gyroMax
// and is held within the boundary on both sides. ToughRunnerPlayer::Steer divides by the same
// _speed / gyroMax, so a change to this formula must be made there too.
void ToughPlayerController::UpdatePlayerMove(float dt) {
  const Vec3 acc = GetEngine().Input().acceleration;
  currentXPos =
      math::Clamp(math::Lerp(currentXPos, acc.x * _speed / gyroMax, dt * Velocity), -boundary, boundary);
  if (Object* body = ChildObj.Get()) {
    const Vec3 local = body->GetTransform().LocalPosition();
    // Only the sideways position is steered. The height is written back unchanged because
    // ToughColliderController moves it for jumps and dips.
    body->GetTransform().SetLocalPosition({currentXPos, local.y, 0});
  }
  if (!playerAnim) return;
  // The blend value is 0.5 for a tilt above 0.2, 0 for one below -0.2 and 1 for running straight.
  playerAnim->SetFloat("RunType", acc.x > 0.2f ? 0.5f : acc.x < -0.2f ? 0.0f : 1.0f);
  // A hard, tilted movement speeds up the run animation at once. It drops back only when the
  // counter reaches ten steps without such a movement, so brief gaps do not make the animation
  // flicker. The cap at 100 just keeps the counter bounded.
  if (glm::length(acc) > 1.05f && std::fabs(acc.x) > 0.2f) {
    playerAnim->SetFloat("RunSpeed", 1.4f);
    counter = 0;
  } else {
    if (counter < 100) ++counter;
    if (counter >= 10) playerAnim->SetFloat("RunSpeed", 1.2f);
  }
}

// The comparisons are strict, so a speed of exactly 3 still plays at 1.0 and exactly 5 at 1.3.
void ToughPlayerController::SpeedAnimation() {
  tempAnimSpeed = forwardSpeed > 5 ? 1.5f : forwardSpeed > 3 ? 1.3f : 1.0f;
  if (playerAnim) playerAnim->SetFloat("Speed", tempAnimSpeed);
}

// Takes a fixed amount off per physics step, not per second. From speed 3 and animation 1.0,
// twelve steps bring the speed to 0. The thirteenth takes it below, so it is clamped and the
// animator gets 0 although tempAnimSpeed is still about 0.35.
void ToughPlayerController::Decay() {
  tempAnimSpeed = std::max(0.0f, tempAnimSpeed - 0.05f);
  if (playerAnim) playerAnim->SetFloat("Speed", tempAnimSpeed);
  forwardSpeed -= 0.25f;
  if (forwardSpeed < 0) {
    forwardSpeed = 0;
    if (playerAnim) playerAnim->SetFloat("Speed", 0);
  }
}

// One push-pull is a pitch beyond 0.2 on each side of BaseAngleX, in either order: a = -0.3 gives
// v = -3 and 30 > 20, which sets the left flag, and a = 0.3 sets the right one. The flags hold
// until both are set, so a slow rock still counts. PushPullAngleFnCall supplies the base
// beforehand.
void ToughPlayerController::PushPullFn() {
  const float a = CorvaneHelper::UpdateAngleValue(GetEngine().Input().attitudeEuler.x, BaseAngleX);
  const float v = a * 10;
  if (a < 0) {
    if (-10 * v > 20) _isLeftPushCompleted = true;
  } else if (-10 * v < -20) {
    _isRightPushCompleted = true;
  }
  if (_isLeftPushCompleted && _isRightPushCompleted) {
    _isLeftPushCompleted = _isRightPushCompleted = false;
    // Each completed pair restarts the idle bypass, raises the speed by one increment up to
    // _playerWalkMaxSpeed and postpones the decay.
    InvokeBypassPushPullFn();
    forwardSpeed = std::min(forwardSpeed + _playerSpeedFactor * speedMultiplayer, _playerWalkMaxSpeed);
    SpeedAnimation();
    pushCounter = 0;
  }
  if (pushCounter < 100) ++pushCounter;
  // Once the counter reaches 60 steps without a new pair, the speed drains on every further step
  // until the next one resets the counter.
  if (pushCounter >= 60) Decay();
  SetFollowSpeed(forwardSpeed);
}

// Works like PushPullFn, with a squat as the stroke. The lock lasts only 0.2 seconds, so quick
// pulses each add speed. The cap and the increment are those set by BridgeColliderFn.
void ToughPlayerController::SquatPulseFn() {
  if (!isSquatPules && IsToughSquat(GetEngine().Input().acceleration)) {
    isSquatPules = true;
    Invoke("squatLock", 0.2, [this] { isSquatPules = false; });
    squatPulesCounter = 0;
    InvokeBypassSquatPulse();
    forwardSpeed = std::min(forwardSpeed + _playerSpeedFactor * speedMultiplayer, _playerWalkMaxSpeed);
    SpeedAnimation();
  }
  if (squatPulesCounter < 100) ++squatPulesCounter;
  if (squatPulesCounter >= 60) Decay();
  SetFollowSpeed(forwardSpeed);
}

// The score is given when the squat is detected, but the count is judged 1.5 seconds later in
// ResetSquatAnim, when the lock opens. squatCount belongs to the current bag, while
// totalSquatCount is not reset when a bag is picked up.
void ToughPlayerController::SandBagFullSquatFn() {
  if (isSquatPules || !IsToughSquat(GetEngine().Input().acceleration)) return;
  isSquatPules = true;
  Invoke("ResetSquatAnim", 1.5, [this] {
    isSquatPules = false;
    ResetSquatAnim();
  });
  if (playerAnim) playerAnim->SetTrigger("SandBagSquat");
  ++squatCount;
  ++totalSquatCount;
  AddScore(SandBagSquatScore);
  InvokeBypassSandBagSquatPulse();
}

void ToughPlayerController::ResetSquatAnim() {
  const auto texts = [this] {
    if (squatCountText) squatCountText->SetText(std::to_string(totalSquatCount));
    ShowMessage("SQUATS COUNT    " + std::to_string(squatCount) + " / " + std::to_string(requiredCount));
  };
  if (squatCount < requiredCount) {
    texts();
    return;
  }
  // Reaching the required count starts the throw, and the idle bypass is then cancelled so that it
  // cannot start a second one.
  if (!isPauseGame) StartTask(SandBagThrowfn(), "SandBagThrowfn");
  CancellBypassSandBagSquatPulse();
  texts();
}

Task ToughPlayerController::SandBagThrowfn() {
  // Cleared before the first wait, so FixedUpdate counts no more squats during the 0.8 seconds of
  // the throw. ResetRun at the end gives back steering and speed.
  isFullSquat = false;
  if (playerAnim) playerAnim->SetTrigger("SandBagDrop");
  co_await Seconds(0.3);
  if (colliderController) colliderController->ThrowSandBag();
  co_await Seconds(0.5);
  if (colliderController) colliderController->ResetRun();
}

// Each left and right twist raises the target by 0.4, and the body moves toward it at a limited
// speed. From height 0, with each rise finished, five twists reach 2.0 and the sixth 2.4, which
// passes 2.3 and completes the climb.
void ToughPlayerController::ArmTwistsFn(float dt) {
  Object* body = ChildObj.Get();
  if (!body) return;
  if (!isCallJump) {
    const float x = GetEngine().Input().acceleration.x;
    if (x < -0.3f) _isRightTwistCompleted = true;
    if (x > 0.3f) _isLeftTwistCompleted = true;
    if (_isLeftTwistCompleted && _isRightTwistCompleted) {
      // The new target is measured from the body's present height, not from the old target, so a
      // twist made before the previous rise has finished gains less than a full 0.4.
      ClimbHeightFn();
      isCallJump = true;
      Invoke("ResetClimbFn", 0.3, [this] { ResetClimbFn(); });
      if (playerAnim) playerAnim->SetTrigger("Climb");
      _isLeftTwistCompleted = _isRightTwistCompleted = false;
      InvokeBypassClimbFn();
    }
  }
  Transform& t = body->GetTransform();
  t.SetLocalPosition(math::MoveTowards(t.LocalPosition(), targetPos, speed * dt));
  t.SetLocalRotation(Quat{1, 0, 0, 0});
  if (t.LocalPosition().y > 2.3f) {
    CancelBypassClimbFn();
    isMoveUpward = false;
    if (colliderController) colliderController->ClimbCompleteFn();
  }
}

// ---- Runner: station helpers ------------------------------------------------------------------------------

void ToughPlayerController::PushPullAngleFnCall() {
  if (isPushPullCall) return;  // the base is the pitch at the first push-pull station of the run
  BaseAngleX = GetEngine().Input().attitudeEuler.x;
  isPushPullCall = true;
}

void ToughPlayerController::ClimbFn() {
  SetFollowSpeed(0);
  if (playerAnim) {
    // A wall's stop and its hold are met in one step: the climb takes over from the walk.
    playerAnim->ResetTrigger("Walk");
    playerAnim->SetTrigger("Climb");
  }
  isPlayerMove = false;
  isMoveUpward = true;
  ShowMessage("ARM TWISTS TO CLIMB");
}

void ToughPlayerController::ClimbHeightFn() {
  if (Object* body = ChildObj.Get()) targetPos = body->GetTransform().LocalPosition() + Vec3{0, 0.4f, 0};
}

// Type 0 is the bridge setting, with a cap of 2.0 and half the increment; the other sets 3.5 and
// the full one. PushPullFn reads the same two fields, so what is set at the bridge's end also
// applies to later wades, swims and crawls.
void ToughPlayerController::BridgeColliderFn(int type) {
  _playerWalkMaxSpeed = type == 0 ? 2.0f : 3.5f;
  _playerSpeedFactor = type == 0 ? 1.0f : 2.0f;
}

void ToughPlayerController::SetFollowSpeed(float unitsPerSecond) {
  if (_laneRunner) _laneRunner->followSpeed = unitsPerSecond;
}

void ToughPlayerController::ShowMessage(const std::string& text) {
  if (messageObj) messageObj->SetVisible(true);
  if (messageText) messageText->SetText(text);
}

void ToughPlayerController::HideMessage() {
  if (messageObj) messageObj->SetVisible(false);
}

void ToughPlayerController::InvokeBypassPushPullFn() {
  CancelInvoke("byPassPushPullFn");
  Invoke("byPassPushPullFn", BypassWaitTime, [this] { byPassPushPullFn(); });
}

void ToughPlayerController::InvokeBypassSquatPulse() {
  CancelInvoke("byPassSquatPulse");
  Invoke("byPassSquatPulse", BypassWaitTime, [this] { byPassSquatPulse(); });
}

void ToughPlayerController::InvokeBypassSandBagSquatPulse() {
  CancelInvoke("byPassSandBagSquat");
  Invoke("byPassSandBagSquat", BypassWaitTime, [this] { byPassSandBagSquat(); });
}

void ToughPlayerController::InvokeBypassClimbFn() {
  // A twist restarts the wait; once the climb goes on by itself it keeps going once a second.
  CancelInvoke("byPassClimb");
  Invoke("byPassClimb", BypassWaitTime,
         [this] { InvokeRepeating("bypassArmClimb", 1, 1, [this] { bypassArmClimb(); }); });
}

// The first wait and the repeating climb that follows it are separate timers with their own names,
// so both have to be cancelled.
void ToughPlayerController::CancelBypassClimbFn() {
  CancelInvoke("byPassClimb");
  CancelInvoke("bypassArmClimb");
}

// Ends the exercise but not the station. The runner rolls on at the resume speed until the
// station's end trigger restores the pose, the height and the steering.
void ToughPlayerController::byPassPushPullFn() {
  ++bypasses_;
  isPushPullMove = false;
  SetFollowSpeed(_resumeSpeed);
  if (playerAnim) playerAnim->SetFloat("Speed", _resumePlayerAnimSpeed);
}

void ToughPlayerController::byPassSquatPulse() {
  ++bypasses_;
  isSquatPulse = false;
  SetFollowSpeed(3);
  if (playerAnim) playerAnim->SetFloat("Speed", 1.3f);
}

void ToughPlayerController::byPassSandBagSquat() {
  ++bypasses_;
  if (!isPauseGame) StartTask(SandBagThrowfn(), "SandBagThrowfn");
}

// Sets both twist flags, as if the player had made them, so ArmTwistsFn climbs by its normal path
// and the same completion code runs. It stops itself once the climb is over.
void ToughPlayerController::bypassArmClimb() {
  if (!isMoveUpward) {
    CancelInvoke("bypassArmClimb");
    return;
  }
  _isLeftTwistCompleted = _isRightTwistCompleted = true;
  ++bypasses_;
}

// ---- Body: contacts, vertical moves, the fall -------------------------------------------------------------

void ToughColliderController::Start() {
  playerCollider = GetObject().Get<BoxCollider>();
  SetShape(kNormalShape);
}

void ToughColliderController::SetShape(const Shape& shape) {
  if (!playerCollider) return;
  playerCollider->SetCenter(shape.center);
  playerCollider->size = shape.size;
}

void ToughColliderController::Play(const char* sound) const { GameSounds::Play(*this, sound); }

void ToughColliderController::SetTrigger(const char* name) const {
  if (playerController && playerController->playerAnim) playerController->playerAnim->SetTrigger(name);
}

// Starts a vertical move only. FixedUpdate keeps the current x and z, so the body can be steered
// while it rises or sinks. A later call replaces the height and speed of a move still under way.
void ToughColliderController::MoveTo(float height, float unitsPerSecond) {
  targetPos.y = height;
  speed = unitsPerSecond;
  moving = true;
}

void ToughColliderController::FixedUpdate() {
  ToughPlayerController* p = playerController;
  if (!p || p->isPauseGame) return;  // the get-up waits behind the menu too
  const float dt = GetEngine().FixedDeltaTime();
  Transform& t = GetTransform();
  if (!isHitRock && moving) {
    const Vec3 here = t.LocalPosition();
    t.SetLocalPosition(math::MoveTowards(here, {here.x, targetPos.y, here.z}, speed * dt));
    if (t.LocalPosition() == target) moving = false;
  }
  if (Object* model = femaleCharObj.Get()) {
    model->GetTransform().SetLocalPosition(Vec3{0});
    model->GetTransform().SetLocalRotation(Quat{1, 0, 0, 0});
  }
  const bool squat = IsToughSquat(GetEngine().Input().acceleration);
  // A fallen runner needs three squat pulses. isCallJump keeps one held squat from counting on
  // every step. The first two pulses play their own sound and animation and restart the bypass;
  // the third goes to GetUp, which scores it.
  if (isHitRock && !isCallJump && squat) {
    isCallJump = true;
    Invoke("ResetUpMove", 1, [this] { ResetUpMove(); });
    ++counterValue;
    if (counterValue <= 2) {
      Play(tough_sounds::kGetUp[counterValue - 1]);
      SetTrigger(counterValue == 1 ? "GetUp1" : "GetUp2");
      CancelInvoke("BypassSquatPulse");
      Invoke("BypassSquatPulse", p->BypassWaitTime, [this] { BypassSquatPulse(); });
      p->AddScore(squatPulseScore);
    } else {
      GetUp(true);
    }
  } else if (isJump && !isHitRock && !moving && squat) {
    JumpAction();
  }
}

// Shared by the third pulse and the bypass; the argument only chooses the tally. The fall ends at
// once, but ResetHit gives back speed and steering a second later, leaving time for the animation.
void ToughColliderController::GetUp(bool bySquat) {
  Play(tough_sounds::kGetUp[2]);
  SetTrigger("GetUp3");
  if (playerController) playerController->AddScore(squatPulseScore);
  isHitRock = false;
  CancelInvoke("ResetHit");
  Invoke("ResetHit", 1, [this] { ResetHit(); });
  CancelInvoke("BypassSquatPulse");
  ++(bySquat ? tally_.getUpsBySquat : tally_.getUpsByBypass);
}

void ToughColliderController::BypassSquatPulse() { GetUp(false); }

// Runs from a timer set on entering a station. If the runner has fallen meanwhile it leaves the
// speed alone, and ResetSpeed keeps the same rule so that a late timer cannot move a fallen
// runner.
void ToughColliderController::SpeedDecrease() {
  if (!isHitRock && playerController) playerController->SetFollowSpeed(0);
}

void ToughColliderController::ResetSpeed() {
  if (!isHitRock && playerController) playerController->SetFollowSpeed(4);
}

void ToughColliderController::ResetRun() {
  ToughPlayerController* p = playerController;
  if (!p || p->isPauseGame) return;
  SetTrigger("Run");
  p->SetFollowSpeed(4);
  p->HideMessage();
  p->isPlayerMove = true;
  SetShape(kNormalShape);
  station.clear();
}

// isWalk, set on entering a wade or a bridge, decides how the runner goes on after a fall: walking
// at 1.5, or running at 4.
void ToughColliderController::ResetHit() {
  ToughPlayerController* p = playerController;
  if (!p || p->isPauseGame) return;
  p->isPlayerMove = true;
  isHitRock = false;
  if (isWalk) {
    p->ShowMessage("PUSH PULL TO WADE");
    SetTrigger("Walk");
    p->SetFollowSpeed(1.5f);
  } else {
    SetTrigger("Run");
    p->SetFollowSpeed(4);
    p->HideMessage();
  }
}

void ToughColliderController::JumpAction() {
  JumpFnCall();
  Play(tough_sounds::kJump);
  if (playerController) {
    playerController->isPlayerMove = true;
    playerController->HideMessage();
  }
  isJump = false;
}

void ToughColliderController::JumpFnCall() {
  SetTrigger("MudJump");
  MoveTo(0, 7);
  Invoke("ResetSpeed", 1, [this] { ResetSpeed(); });
  Invoke("ResetMovement", 1, [this] { ResetMovement(); });
}

void ToughColliderController::JumpFromWall() {
  MoveTo(0, 20);
  if (playerController) {
    playerController->SetFollowSpeed(4);
    playerController->isPlayerMove = true;
  }
  Invoke("ResetMovement", 1.2, [this] { ResetMovement(); });
}

void ToughColliderController::JumDwonWard() { MoveTo(-1, 7); }

void ToughColliderController::CallPushPullMove() {
  if (!playerController) return;
  playerController->isPushPullMove = true;
  playerController->InvokeBypassPushPullFn();
}

void ToughColliderController::CallBarbwirePushPullMove() { CallPushPullMove(); }

// With isForwardMove set, the isPlayerMove branch skips steering. This matters when the bypass
// drops push-pull mode in the middle of a crawl or swim: the runner then keeps straight on to the
// end.
void ToughColliderController::CallForwardMove() {
  if (playerController) playerController->isForwardMove = true;
}

void ToughColliderController::HideEffect() {
  if (Object* effect = collectableEffect.Get()) effect->SetActive(false);
}

void ToughColliderController::CallPlayerSideMovement() {
  if (playerController) playerController->isPlayerMove = true;
}

void ToughColliderController::PlayerSquatPosChange() {
  if (!playerController) return;
  playerController->isPlayerMove = false;
  playerController->SetFollowSpeed(0);
}

void ToughColliderController::Move() {
  speed = 7;
  moving = true;
}

void ToughColliderController::ClimbCompleteFn() {
  ToughPlayerController* p = playerController;
  if (!p) return;
  ToughCamera::FollowTarget(p->camScript, 0);
  if (Object* wall = wallObj.Get()) wall->SetActive(false);
  isMoveUpward = false;
  SetTrigger("MudJump");
  p->SetFollowSpeed(5);
  MoveTo(8, 7);
  Invoke("JumpFromWall", 0.5, [this] { JumpFromWall(); });
  p->HideMessage();
  SetShape(kNormalShape);
  p->AddScore(ropeClimbScore);
  // The station name picks the tally, so it has to be read before it is cleared.
  ++(station == "rope" ? tally_.ropesDone : tally_.climbsDone);
  station.clear();
}

// The carried bag is only hidden, so it can be shown again at the next station. A separate copy is
// created at its position and rotation to be thrown.
void ToughColliderController::ThrowSandBag() {
  Object* bag = sandBag.Get();
  if (!bag) return;
  bag->SetActive(false);
  if (Object* thrown = GetEngine().Instantiate(sandBagBundle, sandBagTemplate)) {
    thrown->GetTransform().SetPosition(bag->GetTransform().Position());
    thrown->GetTransform().SetRotation(bag->GetTransform().Rotation());
  }
  ++tally_.sandBagsDone;
}

// Each contact is sorted by tag, and the first match wins. Most station triggers are deactivated
// when met, so they fire once. The station name set here is read by the scripted player and by the
// tallies at the end.
void ToughColliderController::OnTriggerEnter(Collider& other) {
  ToughPlayerController* p = playerController;
  if (!p || p->isPauseGame) return;  // a body that rises or sinks behind the menu earns nothing
  Object& o = other.GetObject();
  using namespace tough_tags;
  if (o.HasTag(kWadeStart)) {
    p->isPushPullMove = true;
    p->InvokeBypassPushPullFn();
    p->PushPullAngleFnCall();
    o.SetActive(false);
    p->ShowMessage("PUSH PULL TO WADE");
    SetTrigger("Jump");
    p->SetFollowSpeed(3);
    MoveTo(-0.8f, 7);
    p->isPlayerMove = false;
    isWalk = true;
    Invoke("ResetMovement", 1, [this] { ResetMovement(); });
    Invoke("SpeedDecrease", 1, [this] { SpeedDecrease(); });
    Play(tough_sounds::kMud);
    ++tally_.wades;
    station = "wade";
  } else if (o.HasTag(kStationEnd)) {
    p->isPushPullMove = false;
    // A bypass left running would fire after the station, count as one more bypass and overwrite
    // the speed of the run.
    p->CancelBypassPushPullFn();
    o.SetActive(false);
    p->SetFollowSpeed(0);
    p->isForwardMove = p->isPlayerMove = false;
    isWalk = false;
    // JumpAction must come after isPlayerMove is cleared, since it sets it again. The track stands
    // still until ResetSpeed restores 4 a second later.
    JumpAction();
    p->AddScore(obstacleCompleteScore);
    if (station == "wade") ++tally_.wadesDone;
    if (station == "swim") ++tally_.swimsDone;
    if (station == "crawl") ++tally_.crawlsDone;
    station.clear();
  } else if (o.HasTag(kWire)) {
    o.SetActive(false);
    p->PushPullAngleFnCall();
    p->ShowMessage("PUSH PULL TO CRAWL");
    SetTrigger("CrawlJump");
    p->SetFollowSpeed(3);
    MoveTo(-1, 7);
    Invoke("ResetMovement", 1, [this] { ResetMovement(); });
    // Push-pull mode starts half a second late, so the leap keeps its speed of 3; PushPullFn would
    // replace it with forwardSpeed on the next step.
    Invoke("CallBarbwirePushPullMove", 0.5, [this] { CallBarbwirePushPullMove(); });
    Invoke("CallForwardMove", 0.5, [this] { CallForwardMove(); });
    Play(tough_sounds::kMud);
    ++tally_.crawls;
    station = "crawl";
  } else if (o.HasTag(kWater)) {
    p->PushPullAngleFnCall();
    p->isForwardMove = true;
    o.SetActive(false);
    p->ShowMessage("PUSH PULL TO SWIM");
    SetTrigger("SwimJump");
    p->SetFollowSpeed(3);
    // The dive is two moves. From height 0 the body reaches 3 in about 0.43 seconds, and at 0.5
    // seconds JumDwonWard sends it to -1, which takes about 0.57 more. That ends before
    // ResetMovement at 1.3.
    MoveTo(3, 7);
    Invoke("JumDwonWard", 0.5, [this] { JumDwonWard(); });
    Invoke("CallPushPullMove", 0.5, [this] { CallPushPullMove(); });
    Invoke("ResetMovement", 1.3, [this] { ResetMovement(); });
    Play(tough_sounds::kWater);
    ++tally_.swims;
    station = "swim";
  } else if (o.HasTag(kBeforeWall)) {
    o.SetActive(false);
    SetTrigger("Walk");
    p->SetFollowSpeed(0);
    p->ShowMessage("ARM TWISTS TO CLIMB");
  } else if (o.HasTag(kSandBag)) {
    const auto* bags = o.Get<ToughSandBagController>();
    p->requiredCount = bags ? bags->squatCount : 5;
    p->squatCount = 0;
    o.SetActive(false);
    if (auto* audio = InGameAudioController::Find()) audio->PlayCommonCoinSoundEffect();
    SetTrigger("SandBagIdle");
    p->SetFollowSpeed(0);
    p->isPlayerMove = false;
    p->ShowMessage("SQUATS COUNT 0 / " + std::to_string(p->requiredCount));
    if (Object* bag = sandBag.Get()) bag->SetActive(true);
    p->isFullSquat = true;
    p->InvokeBypassSandBagSquatPulse();
    ++tally_.sandBags;
    station = "sandbag";
  } else if (o.HasTag(kClimb)) {
    // The hold is not deactivated, so this flag keeps further contacts from restarting the climb.
    // ClimbCompleteFn clears it.
    if (isMoveUpward) return;
    Play(tough_sounds::kRope);
    p->SetFollowSpeed(0);
    p->ClimbFn();
    SetTrigger("Climb");
    p->isPlayerMove = false;
    p->isMoveUpward = true;
    p->InvokeBypassClimbFn();
    // Starts from the present height, so ArmTwistsFn does not pull the body toward a target left
    // by an earlier climb before the first twist.
    p->targetPos = GetTransform().LocalPosition();
    isMoveUpward = true;
    p->ShowMessage("ARM TWISTS TO CLIMB");
    ToughCamera::FollowTarget(p->camScript, 1);
    const bool rope = o.GetInParent<ToughRopeController>() != nullptr;
    ++(rope ? tally_.ropes : tally_.climbs);
    station = rope ? "rope" : "wall";
  } else if (o.HasTag(kObstacle)) {
    Play(o.Name() == "Rock" ? tough_sounds::kRockHit : tough_sounds::kSnakeHit);
    SetTrigger("Fall");
    o.SetActive(false);
    p->SetFollowSpeed(0);
    p->isPlayerMove = false;
    isHitRock = true;
    // A get-up from an earlier fall may still have its ResetHit pending, which would set the
    // runner going again in the middle of this fall.
    CancelInvoke("ResetHit");
    p->ShowMessage("SQUAT PULSE TO RECOVER");
    counterValue = 0;
    CancelInvoke("BypassSquatPulse");
    // The first wait is a fixed 8 seconds; the waits after the first and second pulses use
    // BypassWaitTime.
    Invoke("BypassSquatPulse", 8, [this] { BypassSquatPulse(); });
    ++tally_.falls;
  } else if (o.HasTag(kCoin)) {
    if (Object* effect = collectableEffect.Get()) {
      // Switching the effect off and on restarts it when coins are taken in quick succession. The
      // pending HideEffect is cancelled below for the same reason, or the previous coin's timer
      // would cut this effect short.
      effect->SetActive(false);
      effect->SetActive(true);
    }
    if (auto* box = o.Get<BoxCollider>()) box->SetEnabled(false);
    if (auto* coin = o.Get<TughRunnerFloatController>()) coin->PlayerHitFn();
    p->AddScore(collectiblesScore);
    CancelInvoke("HideEffect");
    Invoke("HideEffect", 1, [this] { HideEffect(); });
    ++tally_.coins;
  } else if (o.HasTag(kWallMarker)) {
    o.SetActive(false);
    // Remembers the wall for ClimbCompleteFn to hide. The collision shape changes here, before the
    // climb, and goes back to normal when the climb is done.
    if (const auto* wall = o.Get<ToughWallController>()) wallObj = wall->WallObj;
    SetShape(kWallShape);
  } else if (o.HasTag(kSpider) || o.HasTag(kSnake)) {
    // The collider is switched off so the creature is set off once, toward the place where the
    // body is at this moment.
    if (auto* box = o.Get<BoxCollider>()) box->SetEnabled(false);
    const Vec3 at = GetTransform().Position();
    if (auto* creeper = o.Get<ToughCreeper>()) creeper->StartWalkFn(at.x, at.y, at.z);
  } else if (o.HasTag(kBridgeStart)) {
    o.SetActive(false);
    p->BridgeColliderFn(0);
    p->isSquatPulse = true;
    p->InvokeBypassSquatPulse();
    SetTrigger("Squatwalk");
    ToughCamera::Lower(p->camScript, true);
    isHitBridge = true;
    p->isPlayerMove = false;
    isWalk = true;
    speed = 7;
    moving = true;
    Invoke("ResetMovement", 1, [this] { ResetMovement(); });
    Invoke("SpeedDecrease", 1, [this] { SpeedDecrease(); });
    p->ShowMessage("SQUAT PULSES");
    ++tally_.bridges;
    station = "bridge";
  } else if (o.HasTag(kBridgeEnd)) {
    o.SetActive(false);
    isWalk = isHitBridge = false;
    p->BridgeColliderFn(1);
    p->isSquatPulse = false;
    p->CancelBypassSquatPulse();
    ToughCamera::Lower(p->camScript, false);
    p->AddScore(bridgeCompleteScore);
    ResetRun();
    ++tally_.bridgesDone;
  } else if (o.HasTag(kArch)) {
    // On a bridge the arch is ignored and stays active; otherwise its walk and stop would break
    // the squat walk.
    if (isHitBridge) return;
    o.SetActive(false);
    SetTrigger("Walk");
    p->SetFollowSpeed(0);
  }
}

}  // namespace corvane
