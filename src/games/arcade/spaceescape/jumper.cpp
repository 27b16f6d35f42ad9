// The spaceman: bounces, steering, wrap, pick-ups, hazards, the respawn, and the squat form's landings,
// squat pulses and charging pads.

#include "engine/scene/engine.h"
#include "games/arcade/spaceescape/spaceescape.h"
#include "minigame/game_sounds.h"
#include "minigame/look.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

// Steps the spaceman through a small set of states in FixedUpdate: while _isActive holds he is
// steered, wrapped and read for squats, otherwise he may be charging, spinning in a black hole or
// shrinking. Trigger contacts switch the state, and named Invoke calls finish it later, so a state
// that is cut short must also have its pending calls cancelled. Init comes first, as it takes the
// handlers that carry results out, the scale and the wrap width. SetPosition respawns him frozen,
// and ResetPlayer hands control back. The instruction panel shows prompts and charge, while the
// camera climbs after him.
void Play(const Component& any, const std::string& name) {
  if (auto* sounds = any.GetEngine().FindComponent<GameSounds>()) sounds->Play(name);
}

// Null is accepted, so an effect that was not wired up needs no check at the call.
void Show(Object* o, bool shown) {
  if (o) o->SetActive(shown);
}

/// Hides and shows again, so that an effect starts over.
void Restart(Object* o) {
  if (!o) return;
  o->SetActive(false);
  o->SetActive(true);
}

// Holds him still in x, y and rotation. Free flight uses kFreezeRotationZ alone, so each state
// that freezes him with this has to be followed by a step that sets the looser constraint again,
// or a launch velocity would have no free axis.
constexpr unsigned kFrozen = kFreezePositionX | kFreezePositionY | kFreezeRotationZ;

}  // namespace

// The limits are compared with the squared length, which saves a root, so low and high are squared
// values too. A reading of (0.1, -1.2, 0) gives 0.01 + 1.44 = 1.45. Both bounds are strict, and
// the sideways limit keeps a steering tilt from counting as a squat.
bool IsSquatReading(Vec3 a, float low, float high, float sideways) {
  const float sq = glm::dot(a, a);
  return sq > low && sq < high && std::fabs(a.x) < sideways;
}

// ---- Instruction panel ------------------------------------------------------------------------------------

void S_E_PInstructionController::ShowInstruction(std::string text) {
  // isShown stays true through the countdown and the closing message, so another leg trigger met
  // meanwhile is ignored and does not restart the count or add to legLifts_.
  if (isShown || !owner_) return;
  ++legLifts_;
  insText->SetText(std::move(text));
  InstructionScreen->SetVisible(true);
  ProgressBar->SetRange(0, kCountDown);
  ProgressBar->SetValue(kCountDown);
  ProgressBar->SetVisible(true);
  isShown = true;
  currCountdownValue = kCountDown;
  // Tick runs once a second under this name; Tick itself and both hide methods stop it by the same
  // name.
  owner_->InvokeRepeating("leg lift", 1, 1, [this] { Tick(); });
}

// The bar drains by one a second. At zero the repeating call is cancelled first, so that the count
// cannot go below zero, and the praise stays for one more second before HideInstruction clears the
// panel.
void S_E_PInstructionController::Tick() {
  currCountdownValue -= 1;
  ProgressBar->SetValue(currCountdownValue);
  if (currCountdownValue > 0) return;
  owner_->CancelInvoke("leg lift");
  ProgressBar->SetVisible(false);
  insText->SetText("WELL DONE!");
  owner_->Invoke("leg lift done", 1, [this] { HideInstruction(); });
}

// Serves both the normal end and an early one, such as a black hole during the count, which is why
// it cancels the countdown and the delayed hide as well.
void S_E_PInstructionController::HideInstruction() {
  if (!isShown || !owner_) return;
  owner_->CancelInvoke("leg lift");
  owner_->CancelInvoke("leg lift done");
  InstructionScreen->SetVisible(false);
  isShown = false;
}

// Uses a panel of its own, apart from the one with the progress bar, so it can be refreshed after
// every counted squat without touching the charge display.
void S_E_PInstructionController::ShowSquatPulseInstruction(std::string message) {
  SqutInstructionScreen->SetVisible(true);
  squatText->SetText(std::move(message));
}

void S_E_PInstructionController::ShowSquatInstruction(std::string message) {
  InstructionScreen->SetVisible(true);
  insText->SetText(std::move(message));
  // The bar is shared with the leg lift countdown, so its range is set anew here: it fills from 0
  // to kChargeFull instead of draining from kCountDown.
  ProgressBar->SetRange(0, S_E_PPlayerController::kChargeFull);
  ProgressBar->SetValue(0);
  ProgressBar->SetVisible(true);
}

// Clears both panels whatever is showing, without testing isShown, because the squat prompts do
// not set that flag.
void S_E_PInstructionController::HideSquatInstruction() {
  InstructionScreen->SetVisible(false);
  SqutInstructionScreen->SetVisible(false);
  ProgressBar->SetValue(0);
  if (owner_) {
    owner_->CancelInvoke("leg lift");
    owner_->CancelInvoke("leg lift done");
  }
  isShown = false;
}

void S_E_PInstructionController::ShowSquatSlider(float value) { ProgressBar->SetValue(value); }

// ---- Camera -----------------------------------------------------------------------------------------------

void S_E_PCameraController::LateUpdate() {
  if (!_isInitialised || !_targetObject) return;
  Transform& t = GetTransform();
  const Vec3 p = t.Position();
  const float target = _targetObject->GetTransform().Position().y;
  // The camera goes up and not down: when he falls below its height it stays where it is.
  if (p.y >= target) return;
  // During a jet pack flight the camera takes his height directly, as easing would let the faster
  // climb run ahead of the view.
  if (IsPowerUp) {
    t.SetPosition({p.x, target, p.z});
    return;
  }
  t.SetPosition({p.x, FollowUpward(p.y, target, _camspeed, GetEngine().DeltaTime()), p.z});
}

// ---- Spaceman ---------------------------------------------------------------------------------------------

void S_E_PPlayerColliderController::OnTriggerEnter(Collider& other) {
  // Forwards asteroids met by this second trigger. The other tags are handled by the controller's
  // own OnTriggerEnter.
  if (PlayerController && other.GetObject().HasTag(se_tags::kObstacle))
    PlayerController->AsteroidContact(other);
}

// The scale is multiplied into the present one, so a second call would compound it. The result is
// kept in _localScaleValue, from which StartGame can restore him after a black hole has shrunk
// him.
void S_E_PPlayerController::Init(S_E_PPlayerHandlers handlers) {
  handlers_ = std::move(handlers);
  GetTransform().SetLocalScale(GetTransform().LocalScale() * (SpaceEscapeView::kAspect * kScale));
  _localScaleValue = GetTransform().LocalScale().x;
  _maxValue = SpaceEscapeView::HalfWidth();
  _cameraController = GetEngine().FindComponent<S_E_PCameraController>();
  GetObject().SetActive(true);
  IsAbleToResetPosition = true;
  _isActive = true;
  StartGame();
}

// Undoes what being swallowed leaves behind: the object switched off, the scale shrunk and the
// rotation turned.
void S_E_PPlayerController::StartGame() {
  GetObject().SetActive(true);
  GetTransform().SetLocalScale(Vec3{_localScaleValue});
  GetTransform().SetLocalEuler({0, 0, 0});
  Show(ExplosionEffect, false);
}

// Brings flags, pending calls, body and parent back to plain flight. The calls have to go together
// with the flags, since a late "charging power" would otherwise launch him in the middle of a
// respawn. It leaves the constraints and the kinematic state to the caller.
void S_E_PPlayerController::RestoreBody() {
  // Whatever was under way when he went: a swallow, a charge, a ride on a moving platform.
  CancelInvoke("swallow spin");
  CancelInvoke("swallow shrink");
  CancelInvoke("squat pulse");
  CancelInvoke("bypass");
  CancelInvoke("rest from charging");
  CancelInvoke("charging power");
  CancelInvoke("charging active");
  _isHitBlackhole = false;
  _isScaleAction = false;
  _isChargingPad = false;
  _isSquatPulse = false;
  _isSquat = false;
  _isShowPopUp = false;
  _fillCharge = 0;
  _isLeftTwistCompleted = _isRightTwistCompleted = false;
  chargingPad = {};
  Show(ChargingEffect, false);
  if (Rigidbody) {
    Rigidbody->SetGravityScale(1);
    Rigidbody->SetMass(1);
  }
  if (GetObject().Parent() != ParentObj) GetObject().SetParent(ParentObj);
}

void S_E_PPlayerController::SetPosition(Vec3 at) {
  // A second request while he is still frozen is dropped; ResetPlayer opens this gate again.
  if (!IsAbleToResetPosition) return;
  IsAbleToResetPosition = false;
  _isActive = false;
  // Keeps charging pads from catching him until ResetPlayer clears it.
  _isChargingPadHit = true;
  // Comes before the new position is set, because it also takes him off a moving platform he may
  // still be a child of.
  RestoreBody();
  GetTransform().SetPosition({at.x, at.y + kRespawnLift, at.z});
  if (Rigidbody) {
    Rigidbody->SetVelocity({0, 0});
    Rigidbody->SetKinematic(true);
    Rigidbody->SetConstraints(kFrozen);
  }
  Restart(RespawnEffect);
  _isHitActivate = false;
  CancelInvoke("reset player");
  Invoke("reset player", kFreezeSeconds, [this] { ResetPlayer(); });
  // Asteroid protection runs on a timer of its own, apart from the freeze. Cancelling first gives
  // a new respawn the full kAsteroidProofSeconds instead of the rest of an earlier one.
  CancelInvoke("hit activate");
  Invoke("hit activate", kAsteroidProofSeconds, [this] { HitActivate(); });
  if (_cameraController) _cameraController->IsPowerUp = false;
}

// Ends the respawn freeze. The body must leave its kinematic state and have x and y released
// before Move and gravity can act on it.
void S_E_PPlayerController::ResetPlayer() {
  _isActive = true;
  if (Rigidbody) {
    Rigidbody->SetKinematic(false);
    Rigidbody->SetConstraints(kFreezeRotationZ);
  }
  Show(RespawnEffect, false);
  _isChargingPadHit = false;
  IsAbleToResetPosition = true;
}

// Freezes the body as well as clearing _isActive, since without the freeze gravity would go on
// pulling him down while steering is off.
void S_E_PPlayerController::GamePaused() {
  _isActive = false;
  if (Rigidbody) {
    Rigidbody->SetVelocity({0, 0});
    Rigidbody->SetKinematic(true);
    Rigidbody->SetConstraints(kFrozen);
  }
  _isChargingPad = false;
  // Nothing that was pending moves him again behind the menu.
  CancelInvoke("reset player");
  CancelInvoke("squat pulse");
  CancelInvoke("bypass");
  CancelInvoke("rest from charging");
  CancelInvoke("charging power");
  CancelInvoke("charging active");
  CancelInvoke("power ups");
}

void S_E_PPlayerController::HideInstruction() {
  if (!InstructionController) return;
  if (IsSquatScene)
    InstructionController->HideSquatInstruction();
  else
    InstructionController->HideInstruction();
}

// Ends the jet pack flight: TakeJetPack made the body kinematic and weightless, and both are
// undone here. The velocity starts from zero, so he falls from where the flight ended.
void S_E_PPlayerController::ResetPowerups() {
  if (Rigidbody) {
    Rigidbody->SetKinematic(false);
    Rigidbody->SetGravityScale(1);
    Rigidbody->SetMass(1);
    Rigidbody->SetVelocity({0, 0});
  }
  isHitPowerups = false;
  Show(PowerUpEffect, false);
  if (_cameraController) _cameraController->IsPowerUp = false;
}

void S_E_PPlayerController::ResetAfterPlayerDeath() {
  _isShowPopUp = false;
  // One squat is the default, so the next landing on a plain platform asks for a single one.
  _squatPulseCount = 1;
  HideInstruction();
}

void S_E_PPlayerController::HideSquatPulseInstruction() {
  if (InstructionController && InstructionController->SqutInstructionScreen)
    InstructionController->SqutInstructionScreen->SetVisible(false);
}

// At most one branch runs in a step, in this order of priority. With _isActive false and the other
// three flags clear, as during a respawn, nothing here moves him.
void S_E_PPlayerController::FixedUpdate() {
  if (_isActive) {
    Move();
    Wrap();
    SquatPulseTest();
  } else if (_isChargingPad) {
    ChargingStep();
  } else if (_isHitBlackhole) {
    GetTransform().Rotate({0, 0, 10});
  } else if (_isScaleAction) {
    // Takes off a fixed share of the remaining size in each step, so the shrink is quick at first
    // and then slows. The clamp keeps the factor from going negative and flipping him.
    const float k = math::Clamp01(_speed * GetEngine().FixedDeltaTime());
    GetTransform().SetLocalScale(GetTransform().LocalScale() * (1 - k));
  }
}

void S_E_PPlayerController::Move() {
  const Vec3 acc = GetEngine().Input().acceleration;
  // The body is kinematic during the flight, so he is moved by translation per step and not by
  // velocity. In the squat form the climb grows with the jet packs taken: a _powerUpCount of 2
  // adds 0.2 to kJetPackStep.
  if (isHitPowerups) {
    const float up = IsSquatScene ? kJetPackStep + 0.1f * static_cast<float>(_powerUpCount) : kJetPackStep;
    GetTransform().Translate({acc.x, up, 0});
    return;
  }
  if (_isSquatPulse || !Rigidbody || Rigidbody->IsKinematic()) return;  // standing on a platform
  // Kept for the next contact: OnTriggerEnter adds it to Yforce, so the tilt held in flight
  // changes the height of the bounce.
  _yAcceForce = _xAccelarometerScale * acc.y;
  // The vertical speed is passed through unchanged; replacing it would cancel gravity and the
  // bounce.
  Rigidbody->SetVelocity({(IsSquatScene ? SquatXforce : Xforce) * acc.x, Rigidbody->Velocity().y});
}

void S_E_PPlayerController::Wrap() {
  if (WrapAcross(GetTransform(), _maxValue)) ++wraps_;
}

void S_E_PPlayerController::Update() {
  if (!figure) return;
  const float dt = GetEngine().DeltaTime();
  // The bounce's squash eases back; he leans into his sideways speed and spins while swallowed.
  squash_ += (1 - squash_) * std::min(1.0f, dt * 8);
  // A speed of 4 leans him by -14, while 5 would give -17.5 and is held at -16. A kinematic body
  // has no lean.
  const float lean = Rigidbody && !Rigidbody->IsKinematic() ? -Rigidbody->Velocity().x * 3.5f : 0;
  // Width and height always add up to 2, so a squash of 0.62 gives 1.38 by 0.62. Only the figure
  // is scaled here, leaving the scale of the root to the black hole and StartGame.
  figure->GetTransform().SetLocalScale({2 - squash_, squash_, 1});
  figure->GetTransform().SetLocalEuler({0, 0, math::Clamp(lean, -16.0f, 16.0f)});
}

void S_E_PPlayerController::Bounce(float speed) {
  // The figure squashes one way or the other on each bounce.
  squash_ = GetEngine().GetLookRandom().Chance(0.5f) ? 0.62f : 0.72f;
  // Restarts the delay, so that a quick second bounce does not get the end call of the first.
  CancelInvoke("jump end");
  Invoke("jump end", 0.3, [this] { JumpEndCall(); });
  Play(*this, "DoodleJumpSfx");
  if (Rigidbody) Rigidbody->SetVelocity({0, speed});
}

// Leaves him standing: Move keeps off while _isSquatPulse is set, and SquatPulseTest begins to
// read squats.
void S_E_PPlayerController::Stop() {
  if (Rigidbody) {
    Rigidbody->SetVelocity({0, 0});
    Rigidbody->SetKinematic(true);
    Rigidbody->SetConstraints(kFrozen);
  }
  _isSquatPulse = true;
}

void S_E_PPlayerController::Land(Object& platform) {
  // He lands and stands on the platform's top, whichever way he met it.
  const Vec3 p = GetTransform().Position();
  // A platform at height 12 puts him at 12.75, at the same x he arrived with.
  const float top = platform.GetTransform().Position().y + 0.75f;
  GetTransform().SetPosition({p.x, top, 0});
  squash_ = 0.7f;
  Stop();
}

// Sorts contacts by tag. Platforms, hazards, leg prompts and pads are passed over during a jet
// pack flight, while collectables, generation triggers and further jet packs still count. Nothing
// counts while he is inactive.
void S_E_PPlayerController::OnTriggerEnter(Collider& other) {
  if (!_isActive) return;
  Object& o = other.GetObject();
  if (o.HasTag(se_tags::kNode)) {
    if (isHitPowerups) return;
    auto* node = o.Get<S_E_PNodes>();
    if (IsSquatScene) {
      if (_isSquatPulse) return;  // already standing
      if (handlers_.jumpScore) handlers_.jumpScore();
      Land(o);
      if (node) {
        _isShowPopUp = false;
        _squatPulseCount = node->squatCount;
        // Platforms that ask for two or more squats show the count and start the bypass timer, so
        // a player who cannot be read is not stuck there.
        if (_squatPulseCount >= 2) {
          _isShowPopUp = true;
          if (InstructionController)
            InstructionController->ShowSquatPulseInstruction(std::to_string(_squatPulseCount) +
                                                             " SQUAT PULSE TO JUMP ");
          CancelInvoke("bypass");
          Invoke("bypass", kBypassSeconds, [this] { byPassSquatPulse(); });
        }
        // As a child of the platform he is carried along; SquatPulseFn puts him back under
        // ParentObj when he jumps.
        if (IsMoveable(node->nodetypePro)) GetObject().SetParent(&o);
      }
      return;
    }
    float speed = Yforce + _yAcceForce;
    // A platform is reported once. Later bounces on it are plain ones, without the report and
    // without kBreakableLoss.
    if (node && !node->IsNodeCrossed) {
      node->IsNodeCrossed = true;
      if (handlers_.nodepassed) handlers_.nodepassed(*node);
      if (node->nodetypePro == NodetypePro::Breakable) speed -= kBreakableLoss;
    }
    Bounce(speed);
  } else if (o.HasTag(se_tags::kStartpos) || o.HasTag(se_tags::kUsedPad)) {
    // A used pad behaves like the start platform, so he can land on it without charging again.
    if (IsSquatScene) {
      if (!_isSquatPulse) Land(o);
    } else {
      Bounce(Yforce + _yAcceForce);
    }
  } else if (o.HasTag(se_tags::kCollectable)) {
    other.SetEnabled(false);
    Play(*this, "GliderCollectStrength");
    if (auto* node = o.Get<S_E_PNodes>(); node && handlers_.collectableTaken)
      handlers_.collectableTaken(*node);
  } else if (o.HasTag(se_tags::kGeneration)) {
    if (handlers_.generateAction) handlers_.generateAction();
  } else if (o.HasTag(se_tags::kObstacle)) {
    if (!isHitPowerups) AsteroidContact(other);
  } else if (o.HasTag(se_tags::kBlackHole)) {
    if (!isHitPowerups) Swallowed(other);
  } else if (o.HasTag(se_tags::kLeftLeg) || o.HasTag(se_tags::kRightLeg)) {
    if (!isHitPowerups && InstructionController)
      InstructionController->ShowInstruction(o.HasTag(se_tags::kLeftLeg) ? "LIFT LEFT LEG"
                                                                         : "LIFT RIGHT LEG");
  } else if (o.HasTag(se_tags::kEndArc)) {
    if (isJumpEndCal) isJumpEndCal = false;
  } else if (o.HasTag(se_tags::kJetPack)) {
    TakeJetPack(other);
  } else if (o.HasTag(se_tags::kPad)) {
    if (!isHitPowerups && !_isChargingPadHit) StartCharging(o);
  }
}

void S_E_PPlayerController::AsteroidContact(Collider& asteroid) {
  // Both of his triggers may meet the same asteroid in one step: it counts once.
  if (!asteroid.Enabled()) return;
  asteroid.SetEnabled(false);
  // The test for the jet pack is needed here too, because the second trigger calls this without
  // making it. The collider is already off, so an asteroid met while protected cannot hit him
  // later.
  if (isHitPowerups || !_isHitActivate) return;  // harmless: it flies on
  auto* node = asteroid.GetObject().Get<S_E_PNodes>();
  Play(*this, "GliderObstacleHit");
  Restart(ExplosionEffect);
  if (node && handlers_.asteroidsHitAction) handlers_.asteroidsHitAction(*node);
}

// Runs in two timed stages: he spins for kSwallowSpin, then is set on the hole's centre and
// shrinks for kSwallowShrink. After that the body gets its normal physics back, the hole is
// reported and he is switched off.
void S_E_PPlayerController::Swallowed(Collider& blackHole) {
  blackHole.SetEnabled(false);
  _isActive = false;
  if (Rigidbody) {
    Rigidbody->SetVelocity({0, 0});
    Rigidbody->SetKinematic(true);
    Rigidbody->SetGravityScale(0);
  }
  HideInstruction();
  ++blackHoles_;
  Play(*this, "BlackHole");
  // A handle and not a pointer, since both delayed calls look the hole up again and it may be gone
  // by then.
  swallowedBy_ = blackHole.GetObject().Get<S_E_PNodes>()
                     ? blackHole.GetObject().Get<S_E_PNodes>()->GetHandle<S_E_PNodes>()
                     : Handle<S_E_PNodes>{};
  CancelInvoke("swallow spin");
  CancelInvoke("swallow shrink");
  _isScaleAction = false;
  _isHitBlackhole = true;
  Invoke("swallow spin", kSwallowSpin, [this] {
    if (S_E_PNodes* hole = swallowedBy_.Get()) GetTransform().SetPosition(hole->GetTransform().Position());
    _isHitBlackhole = false;
    _isScaleAction = true;
    Invoke("swallow shrink", kSwallowShrink, [this] {
      _isScaleAction = false;
      if (Rigidbody) {
        Rigidbody->SetKinematic(false);
        Rigidbody->SetGravityScale(1);
        Rigidbody->SetMass(1);
      }
      if (S_E_PNodes* hole = swallowedBy_.Get(); hole && handlers_.obstacleHitAction)
        handlers_.obstacleHitAction(*hole);
      GetObject().SetActive(false);
    });
  });
}

// Works during a flight as well: a second jet pack restarts the full kJetPackSeconds rather than
// adding to what is left.
void S_E_PPlayerController::TakeJetPack(Collider& jetPack) {
  isHitPowerups = true;
  if (Rigidbody) {
    Rigidbody->SetVelocity({0, 0});
    Rigidbody->SetKinematic(true);
    Rigidbody->SetGravityScale(0);
  }
  jetPack.SetEnabled(false);
  Play(*this, "GliderCollectStrength");
  Play(*this, "JetPack");
  ++jetPacks_;
  if (auto* node = jetPack.GetObject().Get<S_E_PNodes>(); node && handlers_.collectableTaken)
    handlers_.collectableTaken(*node);
  CancelInvoke("power ups");
  Invoke("power ups", kJetPackSeconds, [this] { ResetPowerups(); });
  Show(PowerUpEffect, true);
  if (_cameraController) _cameraController->IsPowerUp = true;
  // The count is not raised beyond 4, which limits the extra climb in the squat form to 0.4 a
  // step.
  if (_powerUpCount <= 3) ++_powerUpCount;
}

// ---- Squat form -------------------------------------------------------------------------------------------

void S_E_PPlayerController::SquatPulseTest() {
  // _isSquat locks out readings for kSquatLock after a counted squat, so one movement held over
  // several steps is not counted several times.
  if (!_isSquatPulse || _isSquat) return;
  if (!IsSquatReading(GetEngine().Input().acceleration, LowThresholdSliderValue, HighThresholdSliderValue,
                      AccelerometerSliderValue))
    return;
  _isSquat = true;
  CancelInvoke("reset squat");
  Invoke("reset squat", kSquatLock, [this] { _isSquat = false; });
  if (handlers_.squatCount) handlers_.squatCount();
  // A platform that asks for 3 goes to 2, 1 and 0 over three squats, and the third one starts the
  // jump. Without a prompt the count begins at 1, so the first squat is enough.
  --_squatPulseCount;
  if (_isShowPopUp) {
    if (handlers_.squatPlatformScore) handlers_.squatPlatformScore();
    if (InstructionController)
      InstructionController->ShowSquatPulseInstruction(std::to_string(std::max(0, _squatPulseCount)) +
                                                       " SQUAT PULSE TO JUMP ");
    // Each counted squat gives the player the whole of kBypassSeconds again.
    CancelInvoke("bypass");
    Invoke("bypass", kBypassSeconds, [this] { byPassSquatPulse(); });
  }
  squash_ = 0.55f;
  Play(*this, "Squat");
  if (_squatPulseCount <= 0) {
    _squatPulseCount = 1;
    CancelInvoke("squat pulse");
    Invoke("squat pulse", kSquatJumpDelay, [this] { SquatPulseFn(); });
    // He no longer counts as standing, but the body stays kinematic until SquatPulseFn runs, so
    // Move still leaves him alone during the delay.
    _isSquatPulse = false;
    if (_isShowPopUp) CancelInvoke("bypass");
    HideSquatPulseInstruction();
    _isShowPopUp = false;
  }
}

// Launches him. The body is released before the velocity is set, because Stop left it kinematic
// and frozen. If he has become inactive during the delay, nothing happens.
void S_E_PPlayerController::SquatPulseFn() {
  if (!_isActive) return;
  if (Rigidbody) {
    Rigidbody->SetKinematic(false);
    Rigidbody->SetConstraints(kFreezeRotationZ);
    Rigidbody->SetVelocity({0, kSquatJump});
  }
  Play(*this, "DoodleJumpSfx");
  squash_ = 0.6f;
  if (GetObject().Parent() != ParentObj) GetObject().SetParent(ParentObj);
}

// The way out when the squats do not come in time: it clears the count and the prompts and jumps
// at once, without kSquatJumpDelay.
void S_E_PPlayerController::byPassSquatPulse() {
  _squatPulseCount = 1;
  if (InstructionController) InstructionController->HideSquatInstruction();
  _isSquatPulse = false;
  _isShowPopUp = false;
  SquatPulseFn();
}

// Hands him over to ChargingStep: with _isActive off there is no steering, wrapping or contact
// until the launch. The pending bypass is cancelled, as it would otherwise end the standing state
// and hide the charging prompt.
void S_E_PPlayerController::StartCharging(Object& pad) {
  _isChargingPadHit = true;
  _isActive = false;
  _isChargingPad = true;
  _isSquatPulse = false;
  CancelInvoke("bypass");
  if (Rigidbody) {
    Rigidbody->SetVelocity({0, 0});
    Rigidbody->SetKinematic(true);
    Rigidbody->SetConstraints(kFrozen);
  }
  // Retagged at once, so that touching this pad again makes a landing and not a new charge.
  pad.SetTag(se_tags::kUsedPad);
  if (auto* effects = pad.Get<S_E_PSquatChargingPadController>()) effects->Play();
  if (InstructionController) InstructionController->ShowSquatInstruction(" TWIST TO CHARGE ");
  Show(ChargingEffect, true);
  Play(*this, "GliderCollectStrength");
  const Vec3 at = pad.GetTransform().Position();
  GetTransform().SetPosition({at.x, at.y + 0.1f, GetTransform().Position().z});
  if (GetObject().Parent() != ParentObj) GetObject().SetParent(ParentObj);
  chargingPad = pad.GetHandle();
  _fillCharge = 0;
  _isLeftTwistCompleted = _isRightTwistCompleted = false;
}

void S_E_PPlayerController::ChargingStep() {
  _twistValue = GetEngine().Input().acceleration.x;
  // The sides are named as the board reads them: a lean to the left completes the right.
  if (_twistValue < -kChargeSwing) _isRightTwistCompleted = true;
  if (_twistValue > kChargeSwing) _isLeftTwistCompleted = true;
  // A lean to both sides, in either order, makes one swing worth 0.5, so a full charge takes twice
  // kChargeFull in swings. Both flags are then cleared, and the next swing needs both sides again.
  if (_isLeftTwistCompleted && _isRightTwistCompleted) {
    _fillCharge += 0.5f;
    if (InstructionController) InstructionController->ShowSquatSlider(_fillCharge);
    _isLeftTwistCompleted = _isRightTwistCompleted = false;
    Play(*this, "Charge");
  }
  if (_fillCharge < kChargeFull) return;
  if (handlers_.twistComplete) handlers_.twistComplete();
  Restart(RespawnEffect);
  _fillCharge = 0;
  _isChargingPad = false;
  // Frees the body a tenth of a second before "charging power" sets the launch speed, which a
  // kinematic body would not follow. Steering returns 0.2 s after the launch, about 1.3 s after
  // the charge was full.
  Invoke("rest from charging", 1, [this] {
    if (Rigidbody) {
      Rigidbody->SetKinematic(false);
      Rigidbody->SetConstraints(kFreezeRotationZ);
    }
    Show(RespawnEffect, false);
    _isChargingPadHit = false;
  });
  Invoke("charging power", 1.1, [this] {
    squash_ = 0.55f;
    if (InstructionController) InstructionController->HideSquatInstruction();
    if (Rigidbody) Rigidbody->SetVelocity({0, kChargeLaunch});
    _isChargingPadHit = false;
    Play(*this, "JetPack");
    Invoke("charging active", 0.2, [this] { _isActive = true; });
  });
  Show(ChargingEffect, false);
  // The handle is looked up because the pad can vanish with its recycled platform during the
  // charge.
  if (Object* pad = chargingPad.Get()) {
    pad->SetActive(false);
    pad->Destroy();
  }
  chargingPad = {};
}

}  // namespace corvane
