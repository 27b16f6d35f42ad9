/*
 * Drives a cube along a track by tilting the device, pays points for distance and collected items,
 * and halts the cube at obstacles until a twist prompt is answered. Once the scene is ready and a
 * lead-in has passed, the cube moves in fixed steps while _isPlaying is set and isHit is not. The
 * trigger code shares those two flags and CurrentSpeed: a crash sets them to halt the cube, and
 * the event for the hidden twist indicator sets them back. Separately, a collectable controller
 * switches on its bonuses, boxes and coins in stages.
 */
#include "games/pointer/cuberunner/cube_runner.h"

#include "core/audio.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/track/track.h"
#include "minigame/game_sounds.h"
#include "minigame/services.h"

#include <algorithm>
#include <cmath>

namespace corvane {

// ---- Coins, boxes and bonus items -------------------------------------------------------------------------

void CubeRunnerCoinEffect::Start() {
  Object& coin = GetObject();
  // The delayed call holds a handle, so if the coin has been destroyed by then it finds nothing
  // and does no harm.
  Handle<Object> self = coin.GetHandle();
  Invoke("coin gone", kLifeSeconds, [self] {
    if (Object* o = self.Get()) o->Destroy();
  });
}

// Starts from the present height on each frame, so the coin covers a share of what is left and
// slows as it rises: at a share of 0.1, a gap of 2 becomes 1.8, then 1.62. The clamp stops a long
// frame from overshooting.
void CubeRunnerCoinEffect::Update() {
  Transform& t = GetTransform();
  const Vec3 p = t.Position();
  t.SetPosition(
      math::Lerp(p, Vec3{p.x, kRiseTo, p.z}, math::Clamp01(fractionOfJourney * GetEngine().DeltaTime())));
}

// Refills the working lists on each enabling, because EnableRandomBonus takes its picks off
// bonusList. Bonuses show at once, boxes and coins after their delays.
void CubeRunnerCollectableControler::OnEnable() {
  _noOfBonusTobeEnabled = kBonusShown;
  coinList = collectableCoin;
  boxList = collectableBox;
  bonusList = collectableBonus;
  EnableRandomBonus();
  _noOfCoinTobeEnabled = static_cast<int>(coinList.size());
  _noOfBoxTobeEnabled = static_cast<int>(boxList.size());
  Invoke("EnableRandomBox", kBoxDelay, [this] { EnableRandomBox(); });
  Invoke("EnableRandomCoins", kCoinDelay, [this] { EnableRandomCoins(); });
}

// Draws without putting back, so no entry is picked twice. It ends when enough are shown or the
// list is empty, which covers lists shorter than the wanted number.
void CubeRunnerCollectableControler::EnableRandomBonus() {
  Random& random = TrackSegment::RandomFor(*this);
  int shown = 0;
  while (shown < _noOfBonusTobeEnabled && !bonusList.empty()) {
    _index = random.Range(0, static_cast<int>(bonusList.size()));
    Handle<Object> pick = bonusList[static_cast<size_t>(_index)];
    bonusList.erase(bonusList.begin() + _index);
    // A gone item is skipped, but it is taken off the list all the same.
    if (Object* o = pick.Get()) {
      o->SetActive(true);
      ++shown;
    }
  }
}

// Nothing is drawn at random here: boxes are switched on in list order, and OnEnable sets the
// count to the full list size. EnableRandomCoins works the same way.
void CubeRunnerCollectableControler::EnableRandomBox() {
  for (int i = 0; i < _noOfBoxTobeEnabled && i < static_cast<int>(boxList.size()); ++i)
    if (Object* o = boxList[static_cast<size_t>(i)].Get()) o->SetActive(true);
}

void CubeRunnerCollectableControler::EnableRandomCoins() {
  for (int i = 0; i < _noOfCoinTobeEnabled && i < static_cast<int>(coinList.size()); ++i)
    if (Object* o = coinList[static_cast<size_t>(i)].Get()) o->SetActive(true);
}

// ---- The cube -------------------------------------------------------------------------------------------

float CubeRunnerPlayerController::WrapAngle(float angle) {
  // Turns 350 into -10 and leaves 180 as it is. The remainder keeps the sign of its input, so the
  // half-turn result holds for angles from 0 upward.
  angle = std::fmod(angle, 360.0f);
  if (angle > 180) angle -= 360;
  return angle;
}

void CubeRunnerPlayerController::Awake() { GetEngine().Input().gyroEnabled = true; }

void CubeRunnerPlayerController::Start() {
  playerSpeed = kStartSpeed;
  _playerIdealSpeed = kIdealSpeed;
  _playerMaxSpeed = kMaxSpeed;
  _playerSpeedFactor = kSpeedFactor;
  _screenLeftBoundary = kLeftBoundary;
  _screenRightBoundary = kRightBoundary;
  playerRotation = kPlayerRotation;
  cameraRotation = kCameraRotation;
  CurrentSpeed = 0;
  startPos = GetTransform().Position();
}

void CubeRunnerPlayerController::StartGame() {
  isHit = false;
  _isPlaying = true;
  CurrentSpeed = playerSpeed;
  StartTask(CountUp(), "CountUp");
}

// Counts in steps of one second and does not look at hits or pauses. The value before the step is
// tested, so the first speed-up comes as the count goes from 60 to 61.
Task CubeRunnerPlayerController::CountUp() {
  while (countUpTime < kCountUpEnd) {
    co_await Seconds(1);
    const float before = countUpTime;
    countUpTime += 1;
    if (before == 60) {
      // playerSpeed is raised along with CurrentSpeed, because recovering from a crash or a pause
      // restarts from it.
      playerSpeed = 12, _playerMaxSpeed = 22, CurrentSpeed = 12;
      Emit("speedup", GetTransform().Position());
    } else if (before == 120) {
      playerSpeed = 14, _playerMaxSpeed = 24, CurrentSpeed = 14;
      Emit("speedup", GetTransform().Position());
    }
  }
}

void CubeRunnerPlayerController::FixedUpdate() {
  if (isHit || !_isPlaying) return;
  const float dt = GetEngine().FixedDeltaTime();
  Transform& t = GetTransform();
  forwardVector = t.Forward();
  // Moves only while the cube faces up the track. With a step of 0.02 seconds and a speed of 12 it
  // advances 0.24.
  if (forwardVector.z > 0) t.SetPosition(t.Position() + forwardVector * dt * CurrentSpeed);
  Vec3 p = t.Position();
  currentXPos = std::clamp(p.x, _screenLeftBoundary, _screenRightBoundary);
  if (currentXPos != p.x) t.SetPosition({currentXPos, p.y, p.z});
  // Turning comes after moving, so a new heading takes effect in the next step.
  UpdateCubeAngle();
  p = t.Position();
  if (camera) camera->GetTransform().SetPosition({p.x, kCameraHeight, p.z});
  distance = glm::length(p - startPos);
  if (distance > prevDistance) {
    // Despite its name, prevDistance holds the next mark to pass. If kPointEvery were 5, passing
    // at 12.3 would set the mark to 17.3. A step pays one point at most, however far it went.
    prevDistance = distance + kPointEvery;
    if (miniGameController) miniGameController->AddScore(1);
  }
}

void CubeRunnerPlayerController::UpdateCubeAngle() {
  const float dt = GetEngine().FixedDeltaTime();
  const Vec3 acc = GetEngine().Input().acceleration;
  dir = {acc.x, acc.y};
  // Added on each fixed step, so a held tilt keeps changing the speed until one of the two limits
  // below stops it.
  tiltSpeed = dir.y * _playerSpeedFactor;
  CurrentSpeed += tiltSpeed;
  CurrentSpeed = std::min(CurrentSpeed, _playerMaxSpeed);
  CurrentSpeed = std::max(CurrentSpeed, _playerIdealSpeed);

  Transform& t = GetTransform();
  // Closes part of the gap to the tilt's target on each step, which smooths out sudden hand
  // movements.
  _normalizedRotation.x = math::Lerp(_normalizedRotation.x, dir.x * _speed / gyroMax, dt * Velocity);
  // Held within half a turn, so that a hard lean cannot wrap round into a turn the other way.
  float yaw = std::clamp(_normalizedRotation.x * playerRotation, -170.0f, 170.0f);
  if (yaw < 0) yaw += 360;
  t.SetEuler({0, yaw, 0});
  // The angle is set in world terms but limited in local ones, so kYawLimit counts from the
  // parent's heading. A yaw of -30 goes in as 330, and WrapAngle makes it negative again before
  // the clamp.
  Vec3 local = t.LocalEuler();
  yValue = std::clamp(WrapAngle(local.y), -kYawLimit, kYawLimit);
  t.SetLocalEuler({local.x, yValue, local.z});

  if (!camera) return;
  // The camera keeps its own smoothed angle, with its own rate and limit, so it need not turn in
  // step with the cube.
  cameraAngle = math::Lerp(cameraAngle, dir.x * _camSpeed / gyroMaxSecond, dt * 1.2f);
  Transform& c = camera->GetTransform();
  float camYaw = std::clamp(cameraAngle * cameraRotation, -170.0f, 170.0f);
  if (camYaw < 0) camYaw += 360;
  c.SetEuler({0, camYaw, 0});
  local = c.LocalEuler();
  c.SetLocalEuler({local.x, std::clamp(WrapAngle(local.y), -kCameraYawLimit, kCameraYawLimit), local.z});
}

void CubeRunnerPlayerController::PlayerHitObstacle() {
  isHit = true;
  CurrentSpeed = 0;
}

void CubeRunnerPlayerController::PauseGame() {
  _isPlaying = false;
  CurrentSpeed = 0;
}

// Restarts from playerSpeed, so speed gained by tilting before the pause is lost. It clears isHit
// too, which PauseGame leaves alone.
void CubeRunnerPlayerController::ResumeGame() {
  _isPlaying = true;
  isHit = false;
  CurrentSpeed = playerSpeed;
}

// Leaves _isPlaying as it is, so a cube paused during the two seconds stays halted.
void CubeRunnerPlayerController::AutoStartFromObstacle() {
  Invoke("AutoStartFromObstacle", 2, [this] {
    isHit = false;
    CurrentSpeed = playerSpeed;
  });
}

// ---- The cube's trigger ---------------------------------------------------------------------------------

void CubeRunnerFlightControlller::Start() {
  if (Object* parent = GetObject().Parent()) playerCtrl = parent->Get<CubeRunnerPlayerController>();
  // A controller that is already set wins over the one taken from the parent.
  if (playerCtrl && !miniGameController) miniGameController = playerCtrl->miniGameController;
  _baseAngle = GetAngle();
  if (miniGameController)
    miniGameController->OnTwistIndicatorHide.Subscribe(GetHandle<CubeRunnerFlightControlller>().Weak().lock(),
                                                       [this] { TwistHidden(); });
}

float CubeRunnerFlightControlller::GetAngle() const { return GetEngine().Input().attitudeEuler.z; }

// Switching off and on again restarts an effect that is still showing. The older timer is
// cancelled, or it would hide the new showing too early; for that, each effect needs a name of its
// own.
void CubeRunnerFlightControlller::ShowFor(Object* effect, const char* name) {
  if (!effect) return;
  effect->SetActive(false);
  effect->SetActive(true);
  Handle<Object> shown = effect->GetHandle();
  CancelInvoke(name);
  Invoke(name, kEffectSeconds, [shown] {
    if (Object* o = shown.Get()) o->SetActive(false);
  });
}

void CubeRunnerFlightControlller::OnTriggerEnter(Collider& other) {
  Object& o = other.GetObject();
  if (!playerCtrl || o.Tag().empty()) return;
  if (o.HasTag(cube_runner_tags::kObstacle)) {
    // While isHitActive is false the cube passes through obstacles. A pass is counted only when
    // the cube is really running.
    if (!isHitActive) {
      if (playerCtrl->_isPlaying && !playerCtrl->isHit) {
        ++passedThrough_;
        playerCtrl->Emit("pass", o.GetTransform().Position());
      }
      return;
    }
    playerCtrl->isHit = true;
    playerCtrl->CurrentSpeed = 0;
    const Vec3 at = o.GetTransform().Position();
    // The obstacle is switched off so that the cube does not stand in it when it recovers.
    o.SetActive(false);
    isHitActive = false;
    ShowFor(obstacleHiteffect, "ObatacleHitEffect");
    playerCtrl->Emit("crash", at);
    // Comes after the halt is complete, because hiding the indicator leads to TwistHidden, which
    // undoes these flags.
    if (miniGameController) miniGameController->ShowTwistIndicator();
    return;
  }
  if (!o.HasTag(cube_runner_tags::kCollectable)) return;
  auto* item = o.Get<CubeRunnerCollectable>();
  if (!item) return;
  const Vec3 at = o.GetTransform().Position();
  int points = 0;
  switch (item->collectable) {
    case CubeRunnerCollectableType::Bonus:
      Score = item->Points;
      points = Score;
      ShowFor(bonusHiteffect, "BounsHitEffect");
      o.SetActive(false);
      playerCtrl->Emit("bonus", at);
      break;
    case CubeRunnerCollectableType::Coin:
      // The rising coin stays active and can touch the trigger again; the effect component marks
      // it as paid, and returning here skips points and sound.
      if (o.Get<CubeRunnerCoinEffect>()) return;  // already taken, on its way up
      Score = item->Points;
      points = Score;
      o.Add<CubeRunnerCoinEffect>();
      playerCtrl->Emit("coin", at);
      break;
    case CubeRunnerCollectableType::Box:
      // A box pays its own points, once: it goes as it is taken.
      points = item->Points;
      o.SetActive(false);
      playerCtrl->Emit("box", at);
      break;
  }
  if (miniGameController) miniGameController->AddScore(points);
  if (auto* audio = InGameAudioController::Find()) audio->PlayCommonCoinSoundEffect();
}

// The immunity is timed from the hiding of the indicator, not from the crash, so time spent on the
// twist does not use it up. A pending timer is dropped first, so the full span runs again.
void CubeRunnerFlightControlller::TwistHidden() {
  CancelInvoke("HitReset");
  Invoke("HitReset", kImmunitySeconds, [this] { isHitActive = true; });
  if (!playerCtrl) return;
  playerCtrl->_isPlaying = true;
  playerCtrl->isHit = false;
  playerCtrl->CurrentSpeed = playerCtrl->playerSpeed;
  playerCtrl->Emit("recover", playerCtrl->GetTransform().Position());
}

// ---- The scene ------------------------------------------------------------------------------------------

void CubeRunnerGameController::OnSceneReady() {
  GetEngine().Input().gyroEnabled = true;
  SetScreenOrientation(GetEngine(), ScreenOrientation::LandscapeLeft);
  // RegisterEvents and StartGame use miniGameController unchecked and rely on this return.
  if (!miniGameController) return;
  miniGameController->Init();
  RegisterEvents();
  StartTask(StartGame(), "StartGame");
}

void CubeRunnerGameController::RegisterEvents() {
  miniGameController->OnReStartMenuInvoked.Subscribe(GetHandle<CubeRunnerGameController>().Weak().lock(),
                                                     [this] {
                                                       if (playerController) playerController->PauseGame();
                                                     });
}

Task CubeRunnerGameController::StartGame() {
  co_await Seconds(kLeadInSeconds);
  // The mini game starts before the cube does, so the cube's first points fall into a running
  // round.
  miniGameController->StartMiniGame();
  if (playerController) playerController->StartGame();
  GameSounds::PlayMusic(GameSoundEfect::CubeRunnerBGM, CorvaneMusic::SpeedRacer, "CubeRunnerBGM");
}

}  // namespace corvane
