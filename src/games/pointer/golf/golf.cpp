/*
 * Runs a tilt-steered golf game over a list of boards. Frame by frame the input component turns
 * device acceleration into a force, which the run controller hands to the ball. Tagged triggers
 * and collisions drive the rest: coins and holes score, water returns the ball to its start, rough
 * halts it until a twist or a timeout, and a potted ball brings on the next board. The run
 * controller's IsGamePlaying flag is shared: the ball clears and sets it around a twist and reads
 * it before letting physics move it again. Many steps run on timers, so several recheck the state
 * when they fire.
 */
#include "games/pointer/golf/golf.h"

#include "core/audio.h"
#include "core/corvane_helper.h"
#include "core/persistence_manager.h"
#include "core/preferences_store.h"
#include "engine/base/log.h"
#include "engine/effects/particles.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "minigame/game_sounds.h"
#include "minigame/router.h"
#include "minigame/services.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace corvane {

namespace {

// The format rounds, so 0.64 gives "0.6". The buffer is ample for the slider values from 0 to 1
// that are passed in.
std::string OneDecimal(float v) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(v));
  return text;
}

}  // namespace

// ---- Coins, rough, bumpers, movers
// --------------------------------------------------------------------------

void GolfCollectableController::OnTriggerEnter(Collider& /*other*/) {
  // Guards against a second contact, which would replay the particles and schedule another
  // removal. The score is not kept here: the ball adds it in its own trigger handler, by tag.
  if (taken_) return;
  taken_ = true;
  if (collider) collider->SetEnabled(false);
  if (meshRenderer) meshRenderer->SetEnabled(false);
  if (ParticleSystem) ParticleSystem->Play();
  // Removes just this component. The coin's object stays under the board's coin group until
  // RemoveAllObstacles destroys that group.
  Invoke("remove", kRemoveSeconds, [this] { GetObject().RemoveComponent(*this); });
}

void GolfRoughAreaController::ActivateRoughArea() {
  for (Object* detector : RoughAreaDetectors) detector->SetActive(true);
}

void GolfRoughAreaController::DeactivateRoughArea() {
  for (Object* detector : RoughAreaDetectors) detector->SetActive(false);
}

void GolfRoughAreaController::DeactivateForSeconds(float seconds) {
  DeactivateRoughArea();
  // Cancelling first makes a second call restart the countdown; otherwise the earlier timer would
  // switch the patches back on too soon.
  CancelInvoke("rough on");
  Invoke("rough on", seconds, [this] { ActivateRoughArea(); });
}

void BumperController::OnCollisionEnter(const Collision& /*collision*/) {
  if (!pulsing_) {
    pulsing_ = true;
    // The rest scale is read only when no pulse is running. Reading it during one would take the
    // enlarged size as normal, so a quick second hit would grow the bumper to 1.21 times its size
    // and leave it at 1.1.
    restScale_ = GetTransform().LocalScale();
    GetTransform().SetLocalScale(restScale_ * kPulse);
    Invoke("pulse", kPulseSeconds, [this] {
      GetTransform().SetLocalScale(restScale_);
      pulsing_ = false;
    });
  }
  if (onHit) onHit(*this);
  // A count of -1 means the bumper never breaks. Otherwise the value before the decrement decides:
  // starting from 3, the hits see 3, 2 and 1, and the third destroys the object. onHit has already
  // run by then, so it also hears of the last hit.
  if (HitCount == -1) return;
  Log("Bumper{}", HitCount);
  const int before = HitCount--;
  if (before == 1) GetObject().Destroy();
}

// Takes the two end points once and then hides the markers. Moving a marker later has no effect on
// the path, and a marker left null keeps its end at the default origin.
void MovingObjectController::Start() {
  if (Pos1Transform) {
    _pos1 = Pos1Transform->GetTransform().Position();
    Pos1Transform->SetActive(false);
  }
  if (Pos2Transform) {
    _pos2 = Pos2Transform->GetTransform().Position();
    Pos2Transform->SetActive(false);
  }
}

void MovingObjectController::Update() {
  if (!MovingObject) return;
  // Maps the sine from -1..1 to 0..1, so the object eases at both ends. The phase comes from
  // engine time, not from a counter: at time 0 the fraction is 0.5, halfway, and with speed 1 a
  // full swing there and back takes about 6.28 seconds.
  fraction = (std::sin(GetEngine().Time() * speed) + 1) / 2;
  MovingObject->GetTransform().SetPosition(_pos1 + (_pos2 - _pos1) * static_cast<float>(fraction));
}

// ---- Boards
// -------------------------------------------------------------------------------------------------

Vec3 BoardController::GetBallStartingPosition() const {
  return StartingPosTransform ? StartingPosTransform->GetTransform().Position() : GetTransform().Position();
}

// Clears the old layout at once and brings the new one after kObstacleDelay, so the board is bare
// in between. GenerateObstacles schedules the same step without clearing first.
void BoardController::RefreshBoard() {
  Log("RefreshBoard");
  RemoveAllObstacles();
  Invoke("obstacles", kObstacleDelay, [this] { EnableRandomObstacleSet(); });
}

void BoardController::GenerateObstacles() {
  Invoke("obstacles", kObstacleDelay, [this] { EnableRandomObstacleSet(); });
}

void BoardController::RemoveAllObstacles() {
  for (Object* set : FixedObstacleSet) set->SetActive(false);
  // Destroying the group takes its coins with it. The handle is reset afterwards so that the next
  // placement creates a fresh group.
  if (Object* group = _dynamicObstaclesGroup.Get()) group->Destroy();
  _dynamicObstaclesGroup.Reset();
  activeSet_ = -1;
}

void BoardController::EnableRandomObstacleSet() {
  if (FixedObstacleSet.empty()) return;
  for (Object* set : FixedObstacleSet) set->SetActive(false);
  // The result indexes the vector directly, so this relies on Range leaving out its upper bound.
  // The empty case has already returned above.
  activeSet_ = GetEngine().GetRandom().Range(0, static_cast<int>(FixedObstacleSet.size()));
  Object* chosen = FixedObstacleSet[static_cast<size_t>(activeSet_)];
  chosen->SetActive(true);
  // Cleared before the lookup so that a set without a pattern component gets no coins, rather than
  // those of the set chosen before it.
  _coinSpawnPoints.clear();
  if (auto* pattern = chosen->Get<GolfObstaclePatternController>())
    _coinSpawnPoints = pattern->CoinSpawnPoints;
  PlaceRandomCoinsObstaclePattern();
}

// Nothing is drawn by chance here: each spawn point of the chosen set gets a coin. An existing
// group is reused, so a second call without RemoveAllObstacles adds further coins on top of the
// first ones.
void BoardController::PlaceRandomCoinsObstaclePattern() {
  Object* group = _dynamicObstaclesGroup.Get();
  if (!group) {
    group = &GetScene().Create(kCoinGroup, &GetObject());
    group->GetTransform().SetPosition({0, 0, 0});
    _dynamicObstaclesGroup = group->GetHandle();
  }
  if (!CoinTemplate) return;
  for (Object* point : _coinSpawnPoints) CoinTemplate(*group, point->GetTransform().Position());
}

// ---- HUD
// ----------------------------------------------------------------------------------------------------

GolfGameHudController::GolfGameHudController() {
  DarkBg = &Widgets().Add<Image>("DarkBg");
  DarkBg->SetVisible(false);
  SettingsScreen = &Widgets().Add<Image>("SettingsScreen");
  SettingsScreen->SetVisible(false);
  BallSpeedSlider = &Widgets().Add<Slider>("BallSpeedSlider");
  BallSpeedSlider->SetRange(0, 1);
  // Together with the ball's maxima these defaults give its starting strengths: 0.6 of 100 is a
  // force of 60, and 0.4 of 10 is a bumper force of 4.
  BallSpeedSlider->SetValue(0.6f);
  BumperForceSlider = &Widgets().Add<Slider>("BumperForceSlider");
  BumperForceSlider->SetRange(0, 1);
  BumperForceSlider->SetValue(0.4f);
  BallSpeedText = &Widgets().Add<Text>("BallSpeedText");
  BumpForceText = &Widgets().Add<Text>("BumpForceText");
}

void GolfGameHudController::Start() {
  InformText->SetText("");
  UpdateScore(0);
}

void GolfGameHudController::ShowInformation(std::string text) {
  // Drops a pending timer of this name, which could otherwise act on the message about to be
  // shown.
  CancelInvoke("hide info");
  InfoTextBox->SetVisible(true);
  DarkBg->SetVisible(true);
  InformText->SetText(std::move(text));
}

void GolfGameHudController::HideInformation() {
  HideInfoText();
  DarkBg->SetVisible(false);
  InformText->SetText("");
}

void GolfGameHudController::EnableIndicator() {
  if (IndicatorController) IndicatorController->Indicator().ShowIndicator();
}

void GolfGameHudController::DisableIndicator() {
  if (IndicatorController) IndicatorController->HideIndicator();
}

void GolfGameHudController::UpdateTwistHudAngle(float value) {
  if (!IndicatorController) return;
  if (value < 0)
    IndicatorController->LeftIndicatorProgress(value);
  else
    IndicatorController->RightIndicatorProgress(value);
}

void GolfGameHudController::SettingButtonClicked() {
  _isSettingVisible = !_isSettingVisible;
  SettingsScreen->SetVisible(_isSettingVisible);
}

// ---- Ball
// ---------------------------------------------------------------------------------------------------

void GolfBallController::Awake() {
  _currentForce = _forceConstant;
  _ainmator = GetObject().Get<Animator>();
  _r = GetObject().Get<Rigidbody>();
  _score = 0;
}

void GolfBallController::Start() {
  if (HudController) {
    HudController->UpdateScore(0);
    auto self = GetHandle<GolfBallController>().Weak().lock();
    HudController->BallSpeedSlider->ValueChanged.Subscribe(self, [this](float) { BallSpeedChanged(); });
    HudController->BumperForceSlider->ValueChanged.Subscribe(self, [this](float) { BumperForceChanged(); });
  }
  // The HUD sets its slider values in its constructor, before these subscriptions exist, so both
  // handlers are run once by hand to set the forces and labels.
  BallSpeedChanged();
  BumperForceChanged();
}

void GolfBallController::BallSpeedChanged() {
  if (!HudController) return;
  const float value = HudController->BallSpeedSlider->Value();
  _currentForce = _maxForceConstant * value;
  HudController->BallSpeedText->SetText("Ball Speed : " + OneDecimal(value));
}

void GolfBallController::BumperForceChanged() {
  if (!HudController) return;
  const float value = HudController->BumperForceSlider->Value();
  _bumperForce = _maxBumperForce * value;
  HudController->BumpForceText->SetText("Bumper Force : " + OneDecimal(value));
}

void GolfBallController::Init(std::function<void()> ballPottedCallBack) {
  _ballPottedCallBack = std::move(ballPottedCallBack);
  StartRelease();
}

void GolfBallController::StartRelease() {
  // Init and SetBallStartingPosition both come through here, one right after the other when a run
  // starts. Cancelling leaves one release, counted from the later call.
  CancelInvoke("release");
  Invoke("release", _resetDelay, [this] { MakeDynamicIfPlaying(); });
}

// Checks the flag when the timer fires, not when it was set, so a ball waiting at its start stays
// frozen if play has stopped meanwhile.
void GolfBallController::MakeDynamicIfPlaying() {
  if (_r && GameController && GameController->IsGamePlaying) _r->SetKinematic(false);
}

void GolfBallController::MakeMovement(Vec3 force) {
  // At 60 frames a second and a current force of 60 the factor is 1, so the force goes in
  // unchanged. A kinematic ball is skipped, which is how Stop keeps the tilt from acting.
  if (_r && !_r->IsKinematic()) _r->AddForce(force * GetEngine().DeltaTime() * _currentForce);
}

void GolfBallController::Show(bool shown) { GetObject().SetActive(shown); }

// Undoes what a pot left behind: the animation, the scale, the hidden object and the potting flag.
// The ball stays kinematic until the release timer fires after _resetDelay. The point is also
// stored, because a dip in the water returns the ball to it.
void GolfBallController::SetBallStartingPosition(Vec3 p) {
  if (_ainmator) _ainmator->Play("ballReset");
  GetTransform().SetLocalScale(Vec3{1});
  Stop();
  GetTransform().SetPosition(p);
  Show(true);
  _intialPosition = p;
  potting_ = false;
  StartRelease();
  _twistLeft = _twistRight = false;
}

void GolfBallController::ResetPosition() {
  CancelInvoke("reset");
  // Reached from the water after the ball has been switched off, so it depends on timers still
  // firing for an inactive object. With the defaults the ball is back 1.65 seconds after touching
  // the water: 0.65 to hide, then 1 here.
  Invoke("reset", _resetDelay, [this] {
    if (_ainmator) _ainmator->Play("ballReset");
    GetTransform().SetLocalScale(Vec3{1});
    GetTransform().SetPosition(_intialPosition);
    if (_renderer) _renderer->color = kBallRed;
    Show(true);
    Stop();
    inWater_ = false;
    MakeDynamicIfPlaying();
    Emit("back", _intialPosition);
  });
}

void GolfBallController::Stop() {
  if (!_r) return;
  _r->SetVelocity(Vec3{0});
  _r->SetAngularVelocity(Vec3{0});
  _r->SetKinematic(true);
}

float GolfBallController::GetAngle() const { return GetEngine().Input().attitudeEuler.z; }

void GolfBallController::ApplyBumperForce(Vec3 force) {
  if (_r && !_r->IsKinematic()) _r->AddForce(force, ForceMode::Impulse);
}

void GolfBallController::OnTriggerEnter(Collider& other) {
  Object& o = other.GetObject();
  const Vec3 at = GetTransform().Position();
  if (o.HasTag(golf_tags::kRough)) {
    if (HudController) {
      HudController->EnableIndicator();
      HudController->ShowInformation("TWIST LEFT");
    }
    _isTwistVisible = true;
    Stop();
    _isPlaying = false;
    if (GameController) GameController->IsGamePlaying = false;
    // The device's angle on entry becomes the zero for the twist, so the player need not hold it
    // level first.
    _baseAngle = GetAngle();
    ++roughs_;
    Emit("rough", at);
    CancelInvoke("auto release");
    // Frees the ball if the player has not twisted in time. This path skips roughTwists_, which
    // counts real twists only.
    Invoke("auto release", kAutoReleaseSeconds, [this] {
      if (_isTwistVisible) CompleteTwist();
    });
  } else if (o.HasTag(golf_tags::kCoin)) {
    GameSounds::Play(*this, "ColorChaseCoinCollect");
    _score += _coinPoints;
    ++coins_;
    if (HudController) HudController->UpdateScore(_score);
    Emit("coin", o.GetTransform().Position());
  } else if (o.HasTag(golf_tags::kHole)) {
    // The flag stays set until SetBallStartingPosition, so touching the hole again cannot score
    // twice or schedule a second board change. It also makes the water branch ignore a potted
    // ball.
    if (potting_) return;
    potting_ = true;
    _score += _ballPottedPoints;
    ++holes_;
    if (HudController) HudController->UpdateScore(_score);
    GameSounds::Play(*this, "GolfBallPotted");
    Stop();
    const Vec3 cup = o.GetTransform().Position();
    GetTransform().SetPosition(cup);
    if (_ainmator) _ainmator->Play("ballPottedAnimation");
    Emit("hole", cup);
    Invoke("potted", kPottedSeconds, [this] {
      Show(false);
      if (_ballPottedCallBack) _ballPottedCallBack();
    });
  } else if (o.HasTag(golf_tags::kWater)) {
    if (inWater_ || potting_) return;
    inWater_ = true;
    ++sinks_;
    GameSounds::Play(*this, "GolfWater");
    Stop();
    const Vec3 pond = o.GetTransform().Position();
    // Pulls the ball 40 percent of the way toward the pond's centre while keeping its height:
    // entering 5 units from the centre, it sinks 3 units from it.
    Vec3 sink = pond + (at - pond) * 0.6f;
    sink.y = at.y;
    GetTransform().SetPosition(sink);
    if (_ainmator) _ainmator->Play("ballInWater");
    Emit("water", sink);
    Invoke("water tint", kWaterTintSeconds, [this] {
      if (_renderer) _renderer->color = kUnderwaterRed;
    });
    Invoke("water hide", kWaterHideSeconds, [this] {
      Show(false);
      ResetPosition();
    });
  }
}

void GolfBallController::OnTriggerExit(Collider& other) {
  if (other.GetObject().HasTag(golf_tags::kRough)) _currentForce = _forceConstant;
}

void GolfBallController::OnCollisionEnter(const Collision& collision) {
  if (!collision.collider || !collision.collider->GetObject().HasTag(golf_tags::kBumper)) return;
  const Vec3 c = collision.contacts.empty() ? collision.collider->GetTransform().Position()
                                            : collision.contacts.front().point;
  // Pushes from the contact point toward the ball, flattened so that the bumper never lifts it.
  // With an offset of (0.3, 0.2, 0.4), dropping y leaves length 0.5 and direction (0.6, 0, 0.8);
  // at bumper force 4 the impulse is (2.4, 0, 3.2). The length test avoids normalizing a zero
  // vector.
  Vec3 d = GetTransform().Position() - c;
  d.y = 0;
  d = glm::length(d) > 1e-4f ? glm::normalize(d) : Vec3{0, 0, -1};
  _forceDirection = d;
  ApplyBumperForce(d * _bumperForce);
  GameSounds::Play(*this, "GolfBumperHit");
  ++bumps_;
  Emit("bumper", c);
}

void GolfBallController::Update() {
  if (!_isTwistVisible) return;
  twist = CorvaneHelper::UpdateAngleValue(GetAngle(), _baseAngle);
  if (!_isPlaying && HudController) HudController->UpdateTwistHudAngle(twist);
  // Both sides must be passed, in either order, and they need not follow directly. With a factor
  // of 8, readings of -9 and later 9 complete the twist, while exactly 8 does not count. The
  // prompt names the side still to do.
  if (twist < -_kTwistFactor) {
    if (!_twistRight && HudController) HudController->ShowInformation("TWIST RIGHT");
    _twistLeft = true;
  } else if (twist > _kTwistFactor) {
    if (!_twistLeft && HudController) HudController->ShowInformation("TWIST LEFT");
    _twistRight = true;
  }
  if (_twistLeft && _twistRight) {
    ++roughTwists_;
    CompleteTwist();
  }
}

// Shared end of a finished twist and of the timeout. Play resumes only if the restart menu is
// closed, and the body is freed only if play did resume, so a timeout under an open menu leaves
// the ball frozen.
void GolfBallController::CompleteTwist() {
  CancelInvoke("auto release");
  _twistLeft = _twistRight = false;
  _isPlaying = true;
  if (GameController && !GameController->RestartMenuOpen()) GameController->IsGamePlaying = true;
  if (_r && GameController && GameController->IsGamePlaying) _r->SetKinematic(false);
  if (HudController) {
    HudController->DisableIndicator();
    HudController->HideInformation();
  }
  _isTwistVisible = false;
  // The ball still lies in the patch, so the detectors go off for a while; otherwise it could be
  // caught again before rolling out.
  if (GameController) GameController->DeactivateRoughAreaForSeconds(_kRoughAreaDisableTime);
  _currentForce = _forceConstant;
  Emit("twisted", GetTransform().Position());
}

// ---- Input
// --------------------------------------------------------------------------------------------------

void GolfInputController::Init(std::function<void(Vec3)> movement, std::function<void(float)> rotation,
                               std::function<void()> doubleTap) {
  _inputCallback = std::move(movement);
  _rotationCallback = std::move(rotation);
  _doubletapcallback = std::move(doubleTap);
  _twistAngle = 7.75f;
}

void GolfInputController::MakeTwist(std::function<void()> callback) {
  _twistCallback = std::move(callback);
  _initialRotaion = GetEngine().Input().attitudeEuler;
  _isleftTwistComplete = _isrightTwistComplete = false;
  _twistflag = false;
  _needtwist = true;
}

void GolfInputController::Update() {
  const InputState& input = GetEngine().Input();
  if (_needtwist) {
    _twistRotation = input.attitudeEuler;
    const float d = CorvaneHelper::UpdateAngleValue(_twistRotation.z, _initialRotaion.z);
    if (_rotationCallback) _rotationCallback(d);
    if (d < -_twistAngle) _isleftTwistComplete = true;
    if (d > _twistAngle) _isrightTwistComplete = true;
    // The flag lets the completion be scheduled once, since this branch keeps running each frame
    // until the timer clears _needtwist. Until then the return below also holds back the tilt
    // force.
    if (_isleftTwistComplete && _isrightTwistComplete && !_twistflag) {
      _twistflag = true;
      Invoke("twist done", 0.25, [this] {
        _needtwist = false;
        if (_twistCallback) _twistCallback();
      });
    }
    return;
  }
  if (!_isGamePlaying || !_inputCallback) return;
  const Vec3 a = input.acceleration;
  // The device's x drives the board's x and its y drives the board's z, with a constant pull down.
  // An acceleration of 0.1 and -0.2 gives (0.98, -96.04, -1.96).
  _inputCallback({a.x * g, -9.8f * g, a.y * g});
}

// ---- Run
// ----------------------------------------------------------------------------------------------------

void GolfGameController::Start() {
  GetEngine().Input().gyroEnabled = true;
  SetScreenOrientation(GetEngine(), ScreenOrientation::LandscapeLeft);
  GetObject().Add<GameSounds>().Load(
      "golf/golfsounds", {"ColorChaseCoinCollect", "GolfBallPotted", "GolfWater", "GolfBumperHit"});
  _boardIndex = 0;
  SelectRandomBoard();
  if (_boardController) _boardController->RefreshBoard();
  GameSounds::PlayMusic(GameSoundEfect::GolfBGM, CorvaneMusic::Golf, "GolfBGM");
  if (Run)
    Run->OnReStartMenuInvoked.Subscribe(GetHandle<GolfGameController>().Weak().lock(),
                                        [this] { RestartMenuOpened(); });
  Init();
}

// Expects the HUD, input and ball pointers to be wired, as they are used without a check. Play is
// switched on here, well before the ball's delayed release reads the flag.
void GolfGameController::Init() {
  GolfGameHudController->Init([this] { GameOver(); });
  InputController->Init([this](Vec3 force) { MakeBallMovement(force); },
                        [this](float t) { TwistFunction(t); }, [this] { GamePaused(); });
  BallController->Init([this] { NextBoard(); });
  IsGamePlaying = true;
  if (_boardController) BallController->SetBallStartingPosition(_boardController->GetBallStartingPosition());
}

void GolfGameController::Update() {
  if (Run) Run->playing = IsGamePlaying;
}

void GolfGameController::SelectRandomBoard() {
  if (BoardControllers.empty()) return;
  for (BoardController* board : BoardControllers) board->GetObject().SetActive(false);
  // Shows the board at _boardIndex, then moves the index on, so afterwards _boardIndex names the
  // board to come, not the one in play.
  const int index = std::clamp(_boardIndex, 0, static_cast<int>(BoardControllers.size()) - 1);
  _boardController = BoardControllers[static_cast<size_t>(index)];
  _boardController->GetObject().SetActive(true);
  _boardIndex = SetGamemixGolfLevel();
}

// Steps the stored level and wraps at the end: with three boards, a stored 1 becomes 2 and a
// stored 2 becomes 0. A missing key starts at 0, and without a preferences manager the result is
// 0.
int GolfGameController::SetGamemixGolfLevel() {
  int next = 0;
  PersistenceManager* prefs = PersistenceManager::Find();
  if (prefs && prefs->Store().HasKey(kLevelKey)) {
    next = prefs->Store().GetInt(kLevelKey) + 1;
    if (next >= static_cast<int>(BoardControllers.size()) || next < 0) next = 0;
  }
  if (prefs) prefs->Store().SetInt(kLevelKey, next);
  return next;
}

// Searches by pointer because _boardIndex has already moved on. Returns -1 when no board is
// selected.
int GolfGameController::CurrentBoard() const {
  for (size_t i = 0; i < BoardControllers.size(); ++i)
    if (BoardControllers[i] == _boardController) return static_cast<int>(i);
  return -1;
}

void GolfGameController::MakeBallMovement(Vec3 force) {
  if (BallController) BallController->MakeMovement(force);
}

void GolfGameController::DeactivateRoughAreaForSeconds(float seconds) {
  if (_boardController && _boardController->GolfRoughAreaController)
    _boardController->GolfRoughAreaController->DeactivateForSeconds(seconds);
}

void GolfGameController::NextBoard() {
  Invoke("next board", _successScreenDelay, [this] {
    // Tested when the delay ends, so a menu opened after the pot keeps the current board.
    if (RestartMenuOpen()) return;
    // Must come before SelectRandomBoard, which replaces _boardController; afterwards the old
    // board's coins could no longer be reached through it.
    if (_boardController) _boardController->RemoveAllObstacles();
    SelectRandomBoard();
    ++boardChanges_;
    if (!_boardController) return;
    BallController->SetBallStartingPosition(_boardController->GetBallStartingPosition());
    _boardController->RefreshBoard();
  });
}

// Stop makes the ball kinematic, so clearing the flag alone is not what halts it; the flag keeps a
// pending release from setting it moving under the menu.
void GolfGameController::RestartMenuOpened() {
  IsGamePlaying = false;
  if (BallController) BallController->Stop();
  if (GolfGameHudController) GolfGameHudController->StopTime();
}

void GolfGameController::GameOver() {
  if (MainGameController* router = MainGameController::Find(GetEngine()))
    router->ShowGameOverScene(GolfGameHudController->GetGameOverInfo());
}

}  // namespace corvane
