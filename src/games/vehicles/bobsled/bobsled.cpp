/*
 * Runs a bobsled minigame from loading to the restart menu. The scene root instantiates the
 * environment, links its sled to the shared controllers, counts down and calls StartGame, which
 * sets up the rest of the run as delayed calls and tasks. From then on the sled reacts to fixed
 * steps, trigger contacts and the closing of the twist prompt, which either counts a start twist
 * or puts a crashed sled back. Speed passes through three fields: idleSpeed is the base,
 * tempVelocity the goal and speedTemp the target once the goal is reached. Setting isPauseGame
 * ends the run, and pending work is cancelled with it.
 */
#include "games/vehicles/bobsled/bobsled.h"

#include "core/asset_loader.h"
#include "core/audio.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "engine/task/task.h"
#include "engine/track/track.h"
#include "minigame/game_sounds.h"
#include "minigame/services.h"

#include <algorithm>
#include <cmath>

namespace corvane {

// ---- Coins -----------------------------------------------------------------------------------------------

void BobsledCollectableController::OnEnable() {
  // With no templates the draw below would have no valid index.
  if (collectablePrefab.empty()) return;
  Random& random = GetEngine().GetRandom();
  // Slots are drawn from a copy, so collectablePos stays whole for the next time the group is
  // enabled.
  tempList = collectablePos;
  // The upper bound is exclusive, as the index draws below also rely on, so this gives 1 or 2.
  count = random.Range(1, 3);
  for (int i = 0; i < count && !tempList.empty(); ++i) {
    lastIndex = random.Range(0, static_cast<int>(tempList.size()));
    Object* slot = tempList[static_cast<size_t>(lastIndex)];
    if (slot) {
      lastPrefab = random.Range(0, static_cast<int>(collectablePrefab.size()));
      Object& coin = GetScene().Create("Coin");
      coin.SetParent(slot, false);
      coin.GetTransform().SetLocalPosition(Vec3(0));
      collectablePrefab[static_cast<size_t>(lastPrefab)](coin);
    }
    // Removing the slot keeps a second coin off the same place. A null slot is removed too and
    // uses up its turn, so fewer coins than count can appear.
    tempList.erase(tempList.begin() + lastIndex);
  }
}

// ---- The twist prompt ------------------------------------------------------------------------------------

void BobsledTwistIndicator::Recount() {
  // The score depends on the completed sides alone, while the arrows also need imagesShown_.
  // Twists made with the images hidden therefore still score: left alone gives 15, left and right
  // give 30.
  const int sides = (_isLeftTwistCompleted ? 1 : 0) + (_isRightTwistCompleted ? 1 : 0);
  _score = sides == 2 ? kBothSides : (sides == 1 ? kOneSide : 0);
  if (LeftActiveArrow) LeftActiveArrow->SetActive(_isLeftTwistCompleted && imagesShown_);
  if (RightActiveArrow) RightActiveArrow->SetActive(_isRightTwistCompleted && imagesShown_);
}

void BobsledTwistIndicator::LeftIndicatorProgress(float value) {
  SideProgress(LeftIndicator, _isLeftTwistCompleted, FillFor(value, true));
  // A completed side shows an empty fill, and its lit arrow takes over. Recount runs last so that
  // score and arrow follow the flag as this step leaves it.
  if (_isLeftTwistCompleted && LeftIndicator) LeftIndicator->SetFillAmount(0);
  Recount();
}

void BobsledTwistIndicator::RightIndicatorProgress(float value) {
  SideProgress(RightIndicator, _isRightTwistCompleted, FillFor(value, false));
  if (_isRightTwistCompleted && RightIndicator) RightIndicator->SetFillAmount(0);
  Recount();
}

void BobsledTwistIndicator::ShowIndicator(std::function<void(int)> completeHandler) {
  TwistIndicatorController::ShowIndicator(std::move(completeHandler));
  Recount();
}

void BobsledTwistIndicator::ShowIndicator() {
  TwistIndicatorController::ShowIndicator();
  // Hiding comes after the base call so that it has the last word while the images are switched
  // off.
  if (!imagesShown_) SetVisible(false);
  Recount();
}

void BobsledTwistIndicator::HideIndicator() {
  TwistIndicatorController::HideIndicator();
  if (LeftIndicator) LeftIndicator->SetFillAmount(0);
  if (RightIndicator) RightIndicator->SetFillAmount(0);
  Recount();
}

// Passing true does not open the prompt. It lets the arrows light and stops ShowIndicator from
// hiding the images again.
void BobsledTwistIndicator::SetImagesShown(bool shown) {
  imagesShown_ = shown;
  if (!shown) SetVisible(false);
  Recount();
}

// ---- The camera ------------------------------------------------------------------------------------------

void BobsledCameraController::Awake() { InitializeNew(targetPlayer); }

void BobsledCameraController::InitializeNew(Object* kart) {
  targetPlayer = kart;
  if (!kart) return;
  Scene& scene = GetScene();
  // The two helper objects are made once and reused when another kart is set. The camera pose is
  // worked out on them, the smoother as pivot and the holder as its offset child.
  if (!smoothObj_.Get()) {
    Object& smoother = scene.Create("Bobsled Camera Smoother");
    Object& holder = scene.Create("Bobsled Camera Rotator");
    holder.SetParent(&smoother, false);
    holder.GetTransform().SetLocalPosition(Vec3(0));
    holder.GetTransform().SetLocalRotation(Quat(1, 0, 0, 0));
    smoothObj_ = smoother.GetHandle();
    tempRot_ = holder.GetHandle();
  }
  // Starting at the rotator's pose keeps the camera from swinging in from wherever the smoother
  // was before.
  if (Object* s = smoothObj_.Get(); s && rotator) {
    s->GetTransform().SetPosition(rotator->GetTransform().Position());
    s->GetTransform().SetRotation(rotator->GetTransform().Rotation());
  }
  // A body assigned beforehand is kept, and targetRb falls back to rb.
  if (!rb) rb = kart->Get<Rigidbody>();
  if (!targetRb) targetRb = rb;
}

// The helpers are not children of the camera, so they have to be destroyed along with it here.
void BobsledCameraController::OnDestroy() {
  if (Object* o = tempRot_.Get()) o->Destroy();
  if (Object* o = smoothObj_.Get()) o->Destroy();
}

void BobsledCameraController::FixedUpdate() {
  Object* smoother = smoothObj_.Get();
  Object* holder = tempRot_.Get();
  if (!smoother || !holder || !rotator || !rb) return;
  // At 1.5 units per second or less the camera keeps its last pose, unless isCamActive asks it to
  // follow a slow or standing sled.
  if (targetRb && glm::length(targetRb->Velocity()) <= 1.5f && !isCamActive) return;
  const float dt = GetEngine().FixedDeltaTime();
  const Transform& r = rotator->GetTransform();
  // The inverse rotation turns world velocity into the rotator's frame: x is sideways, y vertical
  // and z along the heading.
  localVel = glm::inverse(r.Rotation()) * rb->Velocity();
  // This is the share of the velocity gap closed per step: at rate 10 a step of 0.02 s closes a
  // fifth. The clamp stops a long step from overshooting.
  const float t = math::Clamp01(smoothRate * dt);
  smoothVel += (localVel - smoothVel) * t;
  // With the defaults, a smoothed ground speed of 5 gives 6 + 0.5 = 6.5, and from 10 upwards the
  // distance stays at 7.
  distance = initialDist + std::min(maxVelDist, 0.1f * glm::length(Vec3{smoothVel.x, 0, smoothVel.z}));
  // Falling raises the camera: a vertical speed of -4 gives 2 + 0.4 = 2.4. The result stays within
  // maxVelDist of initialHeight.
  height = initialHeight - std::clamp(0.1f * smoothVel.y, -maxVelDist, maxVelDist);
  Transform& s = smoother->GetTransform();
  // The pivot shifts against the sideways motion, so sliding right at 5 moves it 0.5 to the left.
  s.SetPosition(r.Position() - r.Right() * std::clamp(0.1f * smoothVel.x, -maxVelDist, maxVelDist));
  s.SetRotation(math::Lerp(s.Rotation(), r.Rotation(), smoothRate * dt));
  localDir = glm::normalize(math::Lerp(localDir, Vec3{0, 0, -1}, 0.1f));
  Transform& h = holder->GetTransform();
  // With localDir at (0, 0, -1), distance 6.5 and height 2, the holder sits at (0, 2, -6.5) from
  // the pivot, behind and above it.
  h.SetLocalPosition({localDir.x * distance, height, localDir.z * distance});
  // The view follows the smoothed heading and is not aimed at the sled itself.
  h.SetRotation(math::LookRotation(s.Rotation() * -localDir, math::kUp));
  // A castDist of 0 leaves the camera at the holder, and larger values slide it towards highPoint.
  targetPos = h.Position() + (highPoint - h.Position()) * castDist;
  targetRot = math::LookRotation(h.Forward(), h.Up());
  Transform& me = GetTransform();
  me.SetPosition(targetPos);
  me.SetRotation(targetRot);
  // The limit is in the parent's space, so it can be tested only after the world position has been
  // set.
  if (me.LocalPosition().y < -30) {
    Vec3 p = me.LocalPosition();
    p.y = -30;
    me.SetLocalPosition(p);
  }
}

// ---- The sled --------------------------------------------------------------------------------------------

void BobsledPlayerController::Later(const std::string& name, double delay, std::function<void()> call) {
  // A name has at most one pending call, so scheduling it again restarts the delay. The pause flag
  // is read when the call fires, not when it is scheduled.
  CancelInvoke(name);
  Invoke(name, delay, [this, call = std::move(call)] {
    if (!isPauseGame) call();
  });
}

void BobsledPlayerController::Start() {
  if (!kartScript) kartScript = GetObject().Get<Kart>();
  if (!rb) rb = GetObject().Get<Rigidbody>();
  // These values replace the field defaults, so idleSpeed is 20 rather than 35 until the start
  // twists are counted.
  idleSpeed = 20;
  _playerMaxSpeed = 60;
  if (kartScript) {
    kartScript->targetSpeed = 20;
    kartScript->acceleration = 1;
    // The kart is held until StartGame releases it.
    kartScript->isPauseGame = true;
  }
  // miniGameController has to be set before Start runs, otherwise closing a prompt never reaches
  // this sled.
  if (miniGameController)
    miniGameController->OnTwistIndicatorHide.Subscribe(GetHandle<BobsledPlayerController>().Weak().lock(),
                                                       [this] { TwistIndicatorHidden(); });
}

void BobsledPlayerController::StartGame() {
  if (isPauseGame) return;
  if (inputScript) {
    inputScript->StartKartMovement(0);
    inputScript->SetSteerValue(0);
  }
  _isPlaying = true;
  // Crashes stay off until steering begins, since the sled starts from a stand and would otherwise
  // count as stalled at once.
  isHitActive = false;
  if (kartScript) kartScript->isPauseGame = false;
  if (frontRider) frontRider->SetTrigger("Run");
  if (BackRider) BackRider->SetTrigger("Run");
  // This is set once per run, so the twist window covers all start twists together and does not
  // restart with each prompt.
  twistCallTime = GetEngine().Time();
  if (miniGameController) miniGameController->ShowTwistIndicator();
  StartTask(RiderJumpFn(), "RiderJumpFn");
  StartTask(EnvironmentChangeFn(), "EnvironmentChangeFn");
  // Start twists end at 5 s, steering and crashes begin at 8.5 s, and the prompt images return at
  // 10 s. Between 5 s and 10 s a closing prompt has an effect only if a crash is pending.
  Later("TwistEndFn", 5, [this] { TwistEndFn(); });
  Later("TwistResetFn", 10, [this] {
    twistActive = true;
    if (gameController) gameController->ResetTwist();
  });
  Later("DirectionChangeFn", kSteerFrom, [this] {
    isDirectionChange = true;
    isHitActive = true;
    if (camController) camController->isCamActive = false;
    Emit("steer");
  });
  Emit("start");
}

Task BobsledPlayerController::RiderJumpFn() {
  co_await Seconds(4);
  if (frontRider) {
    frontRider->SetTrigger("Jump");
    frontRider->GetTransform().SetLocalRotation(Quat(1, 0, 0, 0));
  }
  Emit("jump");
  co_await Seconds(0.5);
  if (BackRider) BackRider->SetTrigger("Jump");
  Emit("jump");
}

Task BobsledPlayerController::EnvironmentChangeFn() {
  for (;;) {
    co_await Seconds(kLevelSeconds);
    if (isPauseGame) co_return;
    if (levelScript) levelScript->NextLevel();
    // Levels go 1, 2, 3 and back to 1. The initial 0 is left at the first change and does not come
    // back.
    levelNo = levelNo >= 3 ? 1 : levelNo + 1;
    if (levelScript) levelScript->SetLevel(levelNo);
    Emit("level");
  }
}

void BobsledPlayerController::TwistEndFn() {
  // From here on a closing prompt can lead to a recovery instead of counting as a start twist.
  startTwist = false;
  idleSpeed = 20 + 10 * static_cast<float>(twistCount);
  // Two twists give a base of 40 and raise the maximum from 60 to 80. The maximum is added to, not
  // set, so this must run once per start.
  _playerMaxSpeed += 10 * static_cast<float>(twistCount);
  if (kartScript) kartScript->targetSpeed = idleSpeed;
  tempVelocity = idleSpeed;
  if (gameController) gameController->HideSpeedMeter();
}

void BobsledPlayerController::FixedUpdate() {
  if (!_isPlaying || isPauseGame || !kartScript) return;
  if (isDirectionChange) {
    if (isLeftMove) {
      const Vec3 a = GetEngine().Input().acceleration;
      dir = {a.x, a.y};
      const float x = a.x;
      // A tilt of 0.02 sends nothing, 0.2 is damped to 0.16 by the default factor of 0.8, and 0.4
      // is sent unchanged.
      if (std::fabs(x) > 0.05f && inputScript)
        inputScript->SetSteerValue(std::fabs(x) > 0.3f ? x : x * gyroMaxSeond);
    }
    // Below the goal the target climbs by 3 each step, which pushes the sled harder than the goal
    // alone would. Once the goal is reached the target drops to speedTemp.
    if (Speed() < tempVelocity)
      kartScript->targetSpeed += 3;
    else
      kartScript->targetSpeed = speedTemp;
    if (bobsledRunnerScript) bobsledRunnerScript->UpdateSpeed(kartScript->targetSpeed);
  } else if (bobsledRunnerScript) {
    // Before steering the runner keeps level with the sled all the same.
    bobsledRunnerScript->UpdateSpeed(kartScript->targetSpeed);
  }
  // isHitActive gives the sled time to gather speed after the start and after a recovery before
  // slowness counts as a crash.
  if (Speed() < 1.5f && isHitActive) Crash(nullptr);
}

void BobsledPlayerController::Crash(Object* cone) {
  _isPlaying = false;
  isHitActive = false;
  // This is set before the prompt opens, so that its closing leads to Recover even before
  // twistActive is on.
  crashPending = true;
  if (rb) FreezeKartBody(*rb, true);
  if (miniGameController) miniGameController->ShowTwistIndicator();
  if (bobsledRunnerScript) bobsledRunnerScript->GetObject().SetActive(false);
  if (inputScript) inputScript->SetSteerValue(0);
  isLeftMove = false;
  if (cone) {
    cone->SetActive(false);
    // Marks a cone crash, for which Recover keeps tempVelocity. A stall falls back to idleSpeed.
    isLevelup = true;
  }
  Emit(cone ? "cone" : "stall");
}

void BobsledPlayerController::OnTriggerEnter(Collider& other) {
  if (isPauseGame) return;
  Object& o = other.GetObject();
  if (o.HasTag(bobsled_tags::kCoin)) {
    // A coin already taken is inactive, so a repeated contact cannot score it twice.
    if (!o.ActiveSelf()) return;
    const auto* coin = o.Get<BobsledCollectable>();
    o.SetActive(false);
    if (miniGameController) miniGameController->AddScore(coin ? coin->Points : 1);
    if (auto* audio = InGameAudioController::Find()) audio->PlayCommonCoinSoundEffect();
    if (onEvent) onEvent("coin", o.GetTransform().Position());
  } else if (o.HasTag(bobsled_tags::kWall)) {
    // Each new touch of a wall starts its step count from zero.
    hitCount = 0;
  } else if (o.HasTag(bobsled_tags::kCone) && isHitActive) {
    Crash(&o);
  }
}

void BobsledPlayerController::OnTriggerStay(Collider& other) {
  if (isPauseGame || !_isPlaying) return;
  const Object& o = other.GetObject();
  if (o.HasTag(bobsled_tags::kBoost)) {
    isHitWall = false;
    hitCount = 0;
    // Goal and holding speed rise together, by tiltSpeed per contact step, so the gain lasts after
    // the zone. _playerMaxSpeed caps both.
    tempVelocity = speedTemp = std::min(_playerMaxSpeed, tempVelocity + tiltSpeed);
  } else if (o.HasTag(bobsled_tags::kWall)) {
    const auto* side = o.Get<BobsledSideCollider>();
    // After one penalty the walls cost nothing more until a boost or bumper zone clears isHitWall.
    if (!side || !side->isHit || isHitWall) return;
    if (++hitCount >= kWallSteps) {
      speedTemp = idleSpeed;
      // Three fifths of the speed above the base survive: with a base of 40, a goal of 60 becomes
      // 52.
      tempVelocity = idleSpeed + (tempVelocity - idleSpeed) * 0.6f;
      isHitWall = true;
      hitCount = 0;
      Emit("wall");
    }
  } else if (o.HasTag(bobsled_tags::kBumper)) {
    isHitWall = false;
    // Bumpers help only a sled below half the maximum and lift it no further than that: with a
    // maximum of 80 they stop at 40.
    if (tempVelocity < _playerMaxSpeed / 2)
      tempVelocity = speedTemp = std::min(_playerMaxSpeed / 2, tempVelocity + tiltSpeed);
  }
}

void BobsledPlayerController::TwistIndicatorHidden() {
  if (isPauseGame) return;
  if (startTwist) {
    // Any closing inside the 3.9 s window counts. A prompt that runs its full 4 s closes too late
    // and adds nothing.
    if (GetEngine().Time() - twistCallTime <= twistDuration) {
      ++twistCount;
      Emit("twist");
    }
    // The next prompt opens a moment later rather than from inside the event that reports this one
    // closing.
    Later("CallTwistFn", 0.01, [this] {
      if (miniGameController) miniGameController->ShowTwistIndicator();
    });
    if (gameController) gameController->SpeedMeterFn(twistCount);
    return;
  }
  // A crash prompt always puts the sled back, also one that closes before recoveries are due.
  if (twistActive || crashPending) Recover();
}

// Reached when a prompt closes, or directly from KartTurnOutOfLimt without any twist.
void BobsledPlayerController::Recover() {
  crashPending = false;
  if (camController) camController->isCamActive = true;
  if (!isLevelup) tempVelocity = idleSpeed;
  isLevelup = false;
  if (bobsledRunnerScript) {
    Object& runner = bobsledRunnerScript->GetObject();
    // The runner serves as the guide back to the track: the sled takes its yaw and its x and z,
    // while the height is fixed at kTrackY.
    runner.SetActive(true);
    const Transform& rt = runner.GetTransform();
    if (kartScript && kartScript->rotator)
      kartScript->rotator->GetTransform().SetLocalEuler({0, rt.LocalEuler().y, 0});
    const Vec3 p = rt.LocalPosition();
    GetTransform().SetLocalPosition({p.x, kTrackY, p.z});
  }
  _isPlaying = true;
  // Tilt steering returns after 4 s and crashes after 5 s, so the player has a second of control
  // before a stall or cone counts again.
  Later("HitReset", 5, [this] { isHitActive = true; });
  ResumeGame();
  // The camera stays active for 0.3 s so that it follows the jump to the new place even while the
  // sled is still slow.
  Later("ResetRigdBodyFn", 0.3, [this] {
    if (rb) rb->SetConstraints(kFreezeRotation);
    if (camController) camController->isCamActive = false;
  });
  Later("ResetDirection", 4, [this] { isLeftMove = true; });
  Emit("recover");
}

void BobsledPlayerController::ResumeGame() {
  if (isPauseGame) return;
  if (inputScript) {
    inputScript->StartKartBreak(1);
    inputScript->StartKartMovement(0);
  }
  if (kartScript) {
    kartScript->targetSpeed = idleSpeed;
    kartScript->acceleration = 1;
  }
  if (rb) rb->SetConstraints(kFreezeRotation);
  _isPlaying = true;
}

void BobsledPlayerController::PauseGame() {
  isDirectionChange = false;
  isHitActive = true;
  // Contacts, steps, closing prompts and ResumeGame all return early on this flag, so it outranks
  // whatever state the crash logic is in.
  isPauseGame = true;
  _isPlaying = false;
  crashPending = false;
  // Nothing pending resumes the run or scores behind the restart menu.
  CancelInvoke();
  // Stops the level changes and a rider jump that is still waiting.
  StopAllTasks();
  if (kartScript) {
    kartScript->maxSpeed = 0;
    kartScript->acceleration = 0;
    kartScript->isPauseGame = true;
  }
  if (inputScript) {
    inputScript->StartKartMovement(1);
    inputScript->StartKartBreak(0);
  }
  if (rb) FreezeKartBody(*rb, true);
  if (bobsledRunnerScript) bobsledRunnerScript->StopRunner();
}

void BobsledPlayerController::KartTurnOutOfLimt() {
  if (isPauseGame) return;
  if (rb) FreezeKartBody(*rb, true);
  if (kartScript) kartScript->targetSpeed = 0;
  if (inputScript) {
    inputScript->StartKartMovement(1);
    inputScript->StartKartBreak(0);
  }
  isHitActive = true;
  // The sled stands frozen for half a second and then recovers. Another call within that time
  // restarts the wait.
  Later("HitAction", 0.5, [this] { Recover(); });
  if (bobsledRunnerScript) bobsledRunnerScript->StopRunner();
}

void BobsledPlayerController::KartDrift() {
  if (inputScript) inputScript->StartKartDrift(0);
  // A further drift within 0.2 s pushes the reset back instead of queuing a second one.
  Later("RsetKartDrift", 0.2, [this] {
    if (inputScript) {
      inputScript->StartKartSteer(1);
      inputScript->StartKartDrift(1);
    }
  });
}

void BobsledPlayerController::KartTurnReset() {
  if (kartScript) kartScript->isTurn = false;
}

// ---- The scene -------------------------------------------------------------------------------------------

void BobsledGameController::SpeedMeterFn(int twists) {
  // No twists give 70 degrees and 20 km/h, three give 10 degrees and 50 km/h. The speed formula
  // matches idleSpeed in TwistEndFn, so the two have to change together.
  if (needle) needle->GetTransform().SetLocalEuler({0, 0, 70.0f - 20.0f * static_cast<float>(twists)});
  if (speedText) speedText->text = std::to_string(20 + 10 * twists) + "km/h";
}

void BobsledGameController::OnSceneReady() {
  Engine& engine = GetEngine();
  engine.Input().gyroEnabled = true;
  SetScreenOrientation(engine, ScreenOrientation::LandscapeLeft);
  if (!miniGameController) return;
  miniGameController->Init();
  miniGameController->OnReStartMenuInvoked.Subscribe(GetHandle<BobsledGameController>().Weak().lock(),
                                                     [this] {
                                                       // Stopping the tasks also ends a countdown in
                                                       // progress, so the run cannot start behind the menu.
                                                       StopAllTasks();
                                                       if (playerController) playerController->PauseGame();
                                                     });
  if (loadingBg) loadingBg->SetActive(true);
  if (AssetLoader* loader = AssetLoader::Find()) {
    loader->LoadAsset(
        ASSET_FOLDER_PATH, environmentNames, AssetKind::Template,
        [self = GetHandle<BobsledGameController>()](const AssetRef& ref) {
          // The handle yields null if this controller is gone when loading ends, and the Ready
          // test keeps a second arrival from adding another environment.
          if (auto* scene = self.Get(); scene && !scene->Ready())
            scene->EnvironmentReady(scene->GetEngine().Instantiate(ref.bundle, ref.name));
        },
        Lifetime(GetHandle<BobsledGameController>().Weak()));
    return;
  }
  EnvironmentReady(engine.Instantiate(ASSET_FOLDER_PATH, environmentNames));
}

void BobsledGameController::EnvironmentReady(Object* environment) {
  if (!environment) return;  // the loading background stays up and the run never starts
  auto* asset = environment->Get<BobsledAssetController>();
  if (!asset || !asset->playerController) return;
  tempBgObj = environment->GetHandle();
  playerController = asset->playerController;
  playerController->gameController = this;
  playerController->miniGameController = miniGameController;
  playerController->levelScript = asset->levelGenerator;
  // The hook runs once the sled's links are set and before the countdown, so it can rely on them.
  if (wire) wire(*playerController);
  if (loadingBg) loadingBg->SetActive(false);
  StartTask(CountDown(), "CountDown");
}

Task BobsledGameController::CountDown() {
  auto show = [this](const char* text) {
    if (countDownText) countDownText->text = text;
    GameSounds::Play(*this, std::string(text) == "GO" ? "Go" : "Count");
  };
  if (countDwonObj) countDwonObj->SetActive(true);
  show("3");
  co_await Seconds(1);
  show("2");
  co_await Seconds(1);
  // The images go off before StartGame opens the first prompt, and ResetTwist brings them back 10
  // s into the run.
  HideTwist();
  show("1");
  co_await Seconds(1);
  show("GO");
  // The waits add up to 4 s, the value of kLeadInSeconds, so a change here needs one there too.
  co_await Seconds(0.5);
  co_await Seconds(0.5);
  if (countDwonObj) countDwonObj->SetActive(false);
  // The restart menu may have opened during the waits, so it is checked again before anything
  // starts.
  if (!miniGameController || miniGameController->IsRestartMenuActive) co_return;
  SpeedMeterFn(0);
  ShowSpeedMeter();
  miniGameController->StartMiniGame();
  if (playerController) playerController->StartGame();
  GameSounds::PlayMusic(GameSoundEfect::BobsledBGM, CorvaneMusic::Bobsled, "BobsledBGM");
}

}  // namespace corvane
