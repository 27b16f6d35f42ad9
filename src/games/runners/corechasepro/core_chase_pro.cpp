/*
 * Runs the pro form of the core chase runner, where a ball or, in the squat form, a skater meets
 * gates, obstacles and pickups. Trigger contacts change the colour, the score and the stopped or
 * tunnel state, while the squat update turns board readings into steering, speed and get-up
 * pulses. The HUD opens a timed exercise prompt from its clock, and the prompt pays into the
 * player's score through a callback. Wired links player, HUD, prompt and camera, and hands the
 * squat flag to both player and HUD so that they agree on the form.
 */
#include "games/runners/corechasepro/core_chase_pro.h"

#include "engine/physics/colliders.h"
#include "engine/scene/engine.h"
#include "minigame/game_sounds.h"

#include <cmath>

namespace corvane {

bool IsSquatPulse(Vec3 a) {
  // The value is the squared length, which spares a root: a reading of (0, -0.8, 0) gives 0.64 and
  // passes, while one of length 1 gives 1 and fails.
  const float length = glm::dot(a, a);
  return length > 0.5f && length < 0.8f && a.x < 0.4f;
}

// ---- Exercise prompt --------------------------------------------------------------------------------------

ColorChaseProInstructionController& ColorChaseProInstructionController::Create(Object& uiRoot) {
  Scene& scene = uiRoot.GetScene();
  Object& root = scene.Create("ColorChaseProInstruction", &uiRoot);
  auto& prompt = root.Add<ColorChaseProInstructionController>();
  Object& screen = scene.Create("InstructionScreen", &root);
  auto& panel = screen.Add<UiPanel>();
  panel.SetLayout("corechasepro/ChaseProPrompt");
  prompt.insText = &panel.Widgets().Add<Text>("insText");
  prompt.ProgressBar = &panel.Widgets().Add<Slider>("ProgressBar");
  prompt.ProgressBar->SetRange(0, kSeconds);
  prompt.InstructionScreen = screen.GetHandle();
  // Only the child screen is switched off. The component sits on the root, so hiding the panel
  // leaves the object that runs its countdown active.
  screen.SetActive(false);
  return prompt;
}

void ColorChaseProInstructionController::ShowInstruction(std::string text, std::function<void()> completed) {
  // A call while a prompt is up is dropped whole, callback included, so the running prompt keeps
  // its own text and payment.
  if (isShown) return;
  insText->SetText(std::move(text));
  _completed = std::move(completed);
  if (Object* screen = InstructionScreen.Get()) screen->SetActive(true);
  ProgressBar->SetRange(0, kSeconds);
  ProgressBar->SetValue(kSeconds);
  ProgressBar->SetVisible(true);
  StopTask("CountDown");
  StartTask(CountDown(kSeconds), "CountDown");
  isShown = true;
}

Task ColorChaseProInstructionController::CountDown(float from) {
  currCountdownValue = from;
  while (currCountdownValue > 0) {
    // Ten one-second steps and the closing message make a full prompt last about 11 seconds.
    co_await Seconds(1);
    currCountdownValue -= 1;
    ProgressBar->SetValue(currCountdownValue);
  }
  ProgressBar->SetVisible(false);
  insText->SetText("WELL DONE!");
  co_await Seconds(1);
  // The prompt has run its course: it pays and closes (this task ends with it).
  if (!isShown) co_return;
  // The callback is moved out and the prompt closed before it is called, so a callback that opens
  // another prompt finds isShown false and its new _completed is not overwritten.
  std::function<void()> completed = std::move(_completed);
  Close();
  if (completed) completed();
}

void ColorChaseProInstructionController::HideInstruction() {
  if (!isShown) return;
  std::function<void()> completed = std::move(_completed);
  // The countdown has to stop here, or it would go on to change the bar and text of a prompt
  // opened later.
  StopTask("CountDown");
  Close();
  if (completed) completed();
}

void ColorChaseProInstructionController::Cancel() {
  if (!isShown) return;
  // Dropping the callback is what sets this apart from HideInstruction: the prompt closes in the
  // same way, but nothing is paid.
  _completed = {};
  StopTask("CountDown");
  Close();
}

void ColorChaseProInstructionController::Close() {
  if (Object* screen = InstructionScreen.Get()) screen->SetActive(false);
  isShown = false;
}

// ---- Needle gauge -----------------------------------------------------------------------------------------

float MeterTwistIndicator::NeedleAngle() const {
  const float z = math::ToEuler(needle_).z;
  // The inner fmod keeps the sign of z, so a turn is added and the result reduced again: -90
  // becomes 270, and 270 stays 270.
  return std::fmod(std::fmod(z, 360.0f) + 360.0f, 360.0f);
}

void MeterTwistIndicator::SetNeedle(Quat rotation) {
  needle_ = rotation;
  if (Needle) Needle->SetValue(math::WrapDegrees(NeedleAngle()));
}

void MeterTwistIndicator::LeftIndicatorProgress(float twist) {
  const Quat wanted = math::AngleAxis(kNeedleScale * twist, math::kForward);
  // The needle covers a share of the remaining way that grows with frame time, about a sixth at 60
  // frames a second; the clamp stops a long frame from overshooting.
  SetNeedle(math::Slerp(needle_, wanted, math::Clamp01(10 * GetEngine().DeltaTime())));
  const float angle = NeedleAngle();
  // The flags follow the needle, not the raw twist: a twist of -26 aims at 78 and ends up marking
  // left, while 26 aims at -78, read as 282, and marks right. Between 100 and 260 the last mark
  // stands.
  if (angle < 100) {
    _isLeftTwistCompleted = true;
    _isRightTwistCompleted = false;
  } else if (angle > 260) {
    _isRightTwistCompleted = true;
    _isLeftTwistCompleted = false;
  }
}

void MeterTwistIndicator::ShowIndicator() {
  SetVisible(true);
  _isLeftTwistCompleted = _isRightTwistCompleted = false;
}

void MeterTwistIndicator::HideIndicator() {
  _isLeftTwistCompleted = _isRightTwistCompleted = false;
  SetVisible(false);
}

void MeterTwistIndicator::ShowIndicator(std::function<void(int)> completeHandler) {
  ShowIndicator();
  // The needle starts from toRotate, but the side flags stay clear until LeftIndicatorProgress
  // next reads the angle.
  SetNeedle(math::AngleAxis(toRotate, math::kForward));
  _completeHandler = std::move(completeHandler);
  _score = 0;
  _isTimeReq = false;
  // Both ways of opening the gauge share this task name, so a new opening replaces the pending
  // close and an older timer cannot shut it early.
  StopTask("MeterClose");
  StartTask(CloseAfter(6, false, 0), "MeterClose");
}

void MeterTwistIndicator::ShowIndicatorForTime(std::function<void(float)> completeHandler,
                                               float timeInterval) {
  _completeHandlerForTime = std::move(completeHandler);
  _timeReq = GetEngine().Time();
  _isTimeReq = true;
  // This opens the gauge without moving the needle, which keeps the angle it had, unlike the
  // scored form.
  ShowIndicator();
  StopTask("MeterClose");
  StartTask(CloseAfter(timeInterval, true, timeInterval), "MeterClose");
}

Task MeterTwistIndicator::CloseAfter(double seconds, bool timed, float interval) {
  co_await Seconds(seconds);
  // The flag picks the callback: a timed opening reports its interval, a scored one its score.
  // Either runs before HideIndicator clears the side flags.
  if (timed) {
    if (_completeHandlerForTime) _completeHandlerForTime(interval);
  } else if (_completeHandler) {
    _completeHandler(_score);
  }
  HideIndicator();
}

void MeterTwistIndicator::Update() {
  // The rotation read with its angle in -180..180, whichever way the needle turned to reach it.
  const Quat q = needle_.w < 0 ? -needle_ : needle_;
  // For a turn about z, q.z is the sine of half the angle, so -0.7 is reached at about -89
  // degrees: -90 gives -0.707 and passes. A side must also be marked, and paying_ keeps later
  // frames from queueing more payouts during the one-second wait.
  if (!(_isLeftTwistCompleted || _isRightTwistCompleted) || q.z > -0.7f || paying_) return;
  _score = 10;
  paying_ = true;
  Invoke("meter paid", 1, [this] {
    paying_ = false;
    if (_completeHandler) _completeHandler(_score);
  });
}

// ---- HUD --------------------------------------------------------------------------------------------------

void CoreChaseProHudController::Awake() {
  CoreChaseHudController::Awake();
  squatInstructionObj = &Widgets().Add<Image>("squatInstructionObj");
  squatInstructionText = &Widgets().Add<Text>("squatInstructionText");
  squatInstructionObj->SetVisible(false);
}

void CoreChaseProHudController::ShowSquatInstruction(std::string text) {
  squatInstructionObj->SetVisible(true);
  squatInstructionText->SetText(std::move(text));
}

void CoreChaseProHudController::HideSquatInstruction() { squatInstructionObj->SetVisible(false); }

void CoreChaseProHudController::Update() {
  if (isSquatScene || !instructionController || isMessageShown) return;
  // Behind the restart menu the run is over: no prompt opens there.
  if (ColorChasePlayer && ColorChasePlayer->gameController && ColorChasePlayer->gameController->MenuShown())
    return;
  // The comparison is exact, so it relies on the clock landing on whole seconds. With Count at 1
  // the prompt opens at 20, and the next waits for 40.
  if (GetElapsedTime() != static_cast<float>(kPromptEvery * Count)) return;
  isMessageShown = true;
  instructionController->ShowInstruction(message, [this] { completed(); });
}

// Runs both after a full countdown and when a stop ends the prompt early. Raising Count moves on
// to the next multiple of 20, so a prompt that ends at once cannot reopen on the same clock
// reading.
void CoreChaseProHudController::completed() {
  isMessageShown = false;
  previousMessage = message;
  if (ColorChasePlayer) ColorChasePlayer->AddPromptPoints(kPromptPoints);
  ++Count;
}

// ---- Ball and skater --------------------------------------------------------------------------------------

ColorChaseProPlayerController::ColorChaseProPlayerController() {
  _kTwistFactor = 25;
  _squatSpeed = 0.6f;
  twistPoints = 30;
  tiltRange = 40;
  tiltBoost = 30;
}

Vec3 ColorChaseProPlayerController::Position() const { return GetTransform().Position(); }

void ColorChaseProPlayerController::AddPromptPoints(int points) {
  _score += points;
  if (hudController) hudController->UpdateScore(_score);
}

// The squat form does not call the base start, so it sets its own baselines, score, collider and
// meshes, and then holds the skater still for kStartDelay seconds.
void ColorChaseProPlayerController::StartGame() {
  if (!isSquatScene) {
    ColorChasePlayerController::StartGame();
    return;
  }
  const InputState& input = GetEngine().Input();
  _twistLeft = _twistRight = false;
  _baseAngle = input.attitudeEuler.z;
  _baseAngleY = input.attitudeEuler.x;
  _score = 0;
  if (_laneRunner) {
    _laneRunner->follow = true;
    _laneRunner->followSpeed = 0;  // the skater stands until the start
  }
  if (collider) collider->SetEnabled(true);
  if (ChasePaint* paint = _playerMeshRenderer.Get())
    for (auto& slot : paint->slotMeshes)
      for (auto& mesh : slot)
        if (MeshRenderer* m = mesh.Get()) m->SetEnabled(true);
  startPos = Position();
  distance = prevDistance = 0;
  Invoke("DellayStartGame", kStartDelay, [this] {
    // A pause during the delay does not cancel this call, so the flag is tested when it fires.
    if (isPauseGame) return;
    _isPlaying = true;
    if (_laneRunner) _laneRunner->followSpeed = static_cast<float>(ColorChaseCommonController::InitalSpeed);
    if (Object* trail = TrailObject.Get()) trail->SetActive(true);
  });
}

void ColorChaseProPlayerController::PauseGame() {
  ColorChasePlayerController::PauseGame();
  // The flag also bars a delayed start and the counting of get-up pulses.
  isPauseGame = true;
}

void ColorChaseProPlayerController::Update() {
  if (isSquatScene)
    SquatUpdate();
  else
    ColorChasePlayerController::Update();
}

void ColorChaseProPlayerController::SquatUpdate() {
  const InputState& input = GetEngine().Input();
  const float dt = GetEngine().DeltaTime();
  if (_isPlaying && _laneRunner) {
    Vec2 v{input.acceleration.x, input.acceleration.y};
    // Readings longer than 1 are cut to unit length, so a jolt cannot steer harder than a full
    // tilt; shorter ones keep their size.
    if (glm::dot(v, v) > 1) v = glm::normalize(v);
    // moveType remembers the last side, so the trigger fires on a change of side and not on each
    // frame. A reading of exactly 0 counts as left.
    if (v.x > 0 && moveType != 1) {
      moveType = 1;
      if (playerAnim) playerAnim->SetTrigger("MoveRight");
    } else if (v.x <= 0 && moveType != 2) {
      moveType = 2;
      if (playerAnim) playerAnim->SetTrigger("MoveLeft");
    }
    xMove = math::Clamp(math::Lerp(xMove, v.x * _squatSpeed / gyroMax, dt * Velocity), -kLateralLimit,
                        kLateralLimit);
    _laneRunner->lateralOffset = xMove;
    distance = glm::distance(startPos, Position());
    // prevDistance holds the next distance that pays, not the last one measured. A payment at 0.5
    // sets it to 40.5, so the next comes beyond that. The distance is a straight line from the
    // start, not the length of the path.
    if (distance > prevDistance) {
      prevDistance = distance + kDistanceStep;
      _score += distanceScore;
      if (hudController) hudController->UpdateScore(_score);
    }
    if (isTunnelMove) {
      // Squat pulses push the skater on through the tunnel; without them it slows to a crawl.
      if (!isTunalSquat && IsSquatPulse(input.acceleration)) {
        squatPulesCounter = 0;
        isTunalSquat = true;
        Invoke("tunnel pulse lock", kTunnelPulseLock, [this] { isTunalSquat = false; });
        // With the default factors a pulse adds 4 * 2 = 8, so from 8 the speed goes to 16, 24 and
        // then the cap of 25. The short lock keeps one squat from adding this on every frame.
        tiltSpeed = _playerSpeedFactor * speedMultiplayer;
        forwardSpeed = std::min(forwardSpeed + tiltSpeed, _playerTunalMaxSpeed);
      }
      // This counts updates since the last pulse, not pulses. From 60 on the speed falls by 1 an
      // update, so 25 is back to the idle 8 after 17 updates.
      ++squatPulesCounter;
      if (squatPulesCounter >= 60 && squatPulesCount < 100) {
        const auto idle = static_cast<float>(tunnelIdleSpeed);
        forwardSpeed = forwardSpeed > idle ? std::max(forwardSpeed - 1, idle) : idle;
      }
      _laneRunner->followSpeed = forwardSpeed;
    } else {
      _laneRunner->followSpeed = static_cast<float>(squatPlayerSpeed);
    }
  }
  if (Object* trail = TrailObject.Get()) trail->GetTransform().SetPosition(Position() - math::kUp * 0.15f);
  // Beyond this point only a fallen skater is served: Hit clears _isPlaying and arms
  // isSquatPulses.
  if (_isPlaying || !isSquatPulses || isPauseGame || !IsSquatPulse(input.acceleration)) return;
  // A get-up pulse: one a second counts.
  isSquatPulses = false;
  Invoke("squat pulses", kPulseLock, [this] { isSquatPulses = true; });
  // The count runs from 4 to 0. The first three pulses play the get-up stages at 3, 2 and 1, and
  // the fourth puts the skater back on the track, so a full recovery earns 4 * 20 = 80 points.
  --squatPulsesCounter;
  _score += squatPulseScore;
  if (hudController) hudController->UpdateScore(_score);
  if (proHud) proHud->ShowSquatInstruction("SQUAT PULSE TO RECOVER " + std::to_string(squatPulsesCounter));
  if (squatPulsesCounter == 3) {
    if (playerAnim) playerAnim->SetTrigger("GetUp1");
  } else if (squatPulsesCounter == 2) {
    if (playerAnim) playerAnim->SetTrigger("GetUp2");
  } else if (squatPulsesCounter == 1) {
    if (playerAnim) playerAnim->SetTrigger("GetUp3");
  } else {
    if (twistIndicatorController) twistIndicatorController->HideIndicator();
    if (hudController) hudController->HideInformation();
    if (collider) collider->SetEnabled(true);
    // Refilled here so that the next fall starts from four pulses again.
    squatPulsesCounter = 4;
    if (_laneRunner) _laneRunner->follow = true;
    _isPlaying = true;
    StoppedBy = {};
    down_ = false;
    ++getUps_;
    if (proHud) proHud->HideSquatInstruction();
    if (playerAnim) playerAnim->SetTrigger("Idle");
  }
}

void ColorChaseProPlayerController::PlayParticle() {
  if (ParticleEmitter* p = particle.Get()) {
    p->GetObject().SetActive(true);
    p->Play();
  }
}

void ColorChaseProPlayerController::OnTriggerEnter(Collider& other) {
  Object& o = other.GetObject();
  if (o.HasTag(chase_tags::kGate)) {
    const auto* gate = o.Get<BarricadeController>();
    if (!gate) return;
    if (ChasePaint* paint = _playerMeshRenderer.Get()) {
      paint->Set(paint->colorSlot, gate->shades.BallColor);
      paint->SetEmission(paint->colorSlot, gate->shades.BallColor);
    }
    if (Camera* camera = _mainCamera.Get()) camera->background = gate->shades.BGColor;
    ++gates_;
    GameSounds::Play(*this, sounds.colorChange);
    // The panel is switched off as it shatters, so touching the same gate again does not repeat
    // the effect.
    if (Object* panel = o.FindChild("Panel"); panel && panel->ActiveSelf()) {
      panel->SetActive(false);
      StartTask(
          SmashEffect(Position() + math::kUp * 1.2f, o.GetTransform().Rotation(), gate->shades.BallColor));
    }
    return;
  }
  if (o.HasTag(chase_tags::kBlock) || o.HasTag(chase_tags::kBrick)) {
    // A brick's colour is its second coat, a block's its own: ColorOf reads the coat that carries it.
    const Color colour = CoreChaseColorController::ColorOf(o);
    // Colours are compared for equality, so a near shade counts as a wrong one.
    if (colour == BallColor()) {
      PlayParticle();
      if (o.HasTag(chase_tags::kBrick)) ++bricks_;
      Smash(o);
    } else {
      Hit(o);
    }
    return;
  }
  if (o.HasTag(chase_tags::kCone)) {
    ++cones_;
    Hit(o);
    return;
  }
  if (o.HasTag(chase_tags::kPickup)) {
    const auto* pickup = o.Get<ColorChaseCollectable>();
    if (!pickup) return;
    PlayParticle();
    // A region gives particles only: it pays nothing and stays active, unlike the pickups below.
    if (pickup->collectable == ColorChaseCollectableType::RunningBallRegion) return;
    AddPoints(pickup->Points, o.GetTransform().Position());
    const ColorChaseCollectableType type = pickup->collectable;
    o.SetActive(false);
    if (type == ColorChaseCollectableType::Coin) {
      ++coins_;
      GameSounds::Play(*this, sounds.coinCollect);
    } else if (type == ColorChaseCollectableType::Arch || type == ColorChaseCollectableType::Ball ||
               type == ColorChaseCollectableType::Lamp) {
      GameSounds::Play(*this, sounds.correctHit);
    }
    return;
  }
  // The tunnel triggers below mean something only to the skater.
  if (!isSquatScene) return;
  if (o.HasTag(chase_tags::kTunnelIn)) {
    if (playerAnim) playerAnim->SetFloat("AnimType", 1);
    if (proHud) proHud->ShowSquatInstruction("SQUAT PULSE");
    isTunnelMove = true;
    ++tunnels_;
    if (_laneRunner) _laneRunner->followSpeed = static_cast<float>(tunnelIdleSpeed);
    if (squatCamera) {
      squatCamera->isdecreaseHeight = true;
      squatCamera->isIncreaseHeight = false;
    }
    isTunnelStartHit = true;
    // A timer left from an earlier entry would otherwise end the new window too soon.
    CancelInvoke("tunnel entry");
    Invoke("tunnel entry", kTunnelEntryWindow, [this] { isTunnelStartHit = false; });
  } else if (o.HasTag(chase_tags::kTunnelOut)) {
    // An exit trigger within kTunnelEntryWindow seconds of the last entry is ignored, and the
    // tunnel state stays on.
    if (isTunnelStartHit) return;
    if (playerAnim) playerAnim->SetFloat("AnimType", 0);
    if (proHud) proHud->HideSquatInstruction();
    isTunnelMove = false;
    if (squatCamera) {
      squatCamera->isIncreaseHeight = true;
      squatCamera->isdecreaseHeight = false;
    }
  } else if (o.HasTag(chase_tags::kTunnelSign)) {
    if (proHud) proHud->ShowSquatInstruction("SQUAT PULSE");
  }
}

void ColorChaseProPlayerController::Hit(Object& o) {
  if (!isSquatScene) {
    Stop(o);
    // A stop ends a prompt under way, and the prompt pays.
    if (colorChaseProInstructionController) colorChaseProInstructionController->HideInstruction();
    return;
  }
  GameSounds::Play(*this, sounds.wrongHit);
  ++stops_;
  StoppedBy = o.GetHandle();
  _baseAngle = GetEngine().Input().attitudeEuler.z;
  // The obstacle's collider goes off for good here, so the skater does not fall over it again when
  // its own collider returns after the get-up.
  if (auto* c = o.Get<Collider>()) c->SetEnabled(false);
  if (_laneRunner) _laneRunner->follow = false;
  _isPlaying = false;
  if (collider) collider->SetEnabled(false);
  isSquatPulses = true;
  down_ = true;
  if (playerAnim) playerAnim->SetTrigger("Fall");
  if (proHud) proHud->ShowSquatInstruction("SQUAT PULSE TO RECOVER " + std::to_string(squatPulsesCounter));
}

// ---- Scene ------------------------------------------------------------------------------------------------

void ColorChaseProGameSceneController::Wired(ColorChasePlayerController& ball) {
  auto* pro = dynamic_cast<ColorChaseProPlayerController*>(&ball);
  // Another kind of ball is left with the base wiring alone.
  if (!pro) return;
  pro->isSquatScene = isSquatScane;
  pro->colorChaseProInstructionController = colorChaseProInstructionController;
  pro->sounds = {"ColorChaseProColorChange", "ColorChaseProCorrectHit", "ColorChaseProWrongHit",
                 "ColorChaseProCoinCollect"};
  pro->proHud = dynamic_cast<CoreChaseProHudController*>(hudoController);
  if (pro->proHud) {
    pro->proHud->ColorChasePlayer = pro;
    pro->proHud->isSquatScene = isSquatScane;
    pro->proHud->instructionController = colorChaseProInstructionController;
  }
  if (isSquatScane) pro->squatCamera = camera;
  if (gameController) {
    // The clock waits as long as the skater does, so no run time passes before play starts.
    if (isSquatScane) gameController->clockDelay = ColorChaseProPlayerController::kStartDelay;
    // The restart menu cancels an open prompt instead of hiding it, so it pays nothing once the
    // run is over.
    if (gameController->run && colorChaseProInstructionController)
      gameController->run->OnReStartMenuInvoked.Subscribe(
          colorChaseProInstructionController->GetHandle<ColorChaseProInstructionController>().Weak().lock(),
          [prompt = colorChaseProInstructionController] { prompt->Cancel(); });
  }
}

}  // namespace corvane
