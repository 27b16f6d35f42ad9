// The ride: the scene's start, the rider and boat, and the rider's contacts.

#include "core/audio.h"
#include "engine/effects/particles.h"
#include "engine/physics/colliders.h"
#include "engine/scene/engine.h"
#include "games/runners/wakeboard/wakeboard.h"
#include "minigame/game_sounds.h"
#include "minigame/look.h"
#include "minigame/services.h"

#include <cmath>

namespace corvane {
namespace {

void PlayEffect(const Component& any, const char* name) { GameSounds::Play(any, name); }

/// A splash of spray where the rider meets the water.
void Splash(Scene& scene, Vec3 at, int count, float speed) {
  SparkStyle style;
  style.gravity = 14;
  style.drag = 1.5f;
  // The upward push grows with the speed: a splash at 5 lifts by 3, one at 7 by 4.2.
  style.lift = speed * 0.6f;
  style.scatter = {0.8f, 0.3f};
  style.smallest = {0.05f, 0.05f};
  style.largest = {0.14f, 0.14f};
  SparkBurst::Spawn(scene, at, {Color::Hex(0xFFFFFF), Color::Hex(0xC9F3FF), Color::Hex(0x8FE3F7)}, count,
                    speed, style);
}

}  // namespace

// ---- Rider --------------------------------------------------------------------------------------------

void WBPlayerController::Awake() { GetEngine().Input().gyroEnabled = true; }

void WBPlayerController::OnEnable() {
  if (camScript) camScript->SetEnabled(true);
}

void WBPlayerController::Start() {
  _playerSpeedFactor = 3;
  _playerIdealSpeed = 20;
  _playerMaxSpeed = 45;
  // The cap of 45 is 1.5 times this speed, the same ratio LevelUp keeps.
  CurrentSpeed = 30;
  // When the gauge closes, Resume gets the rider up again. The subscription is given the rider's
  // own lifetime, since the callback uses `this`.
  if (MiniGameController)
    MiniGameController->OnTwistIndicatorHide.Subscribe(GetHandle<WBPlayerController>().Weak().lock(),
                                                       [this] { Resume(); });
  startPos = GetTransform().Position();
}

void WBPlayerController::SetFollowSpeed(float speed) {
  // The speed belongs to the boat's track runner. Without a boat or runner the call does nothing.
  if (boatController && boatController->runnerScript) boatController->runnerScript->followSpeed = speed;
}

void WBPlayerController::Trigger(std::string_view name) {
  if (Animator* animator = playerAnimator.Get()) animator->SetTrigger(name);
}

void WBPlayerController::StartGame() {
  if (camScript) camScript->SetEnabled(true);
  // FixedUpdate does nothing until this is set, so there is no steering, speed change or distance
  // score before the start.
  isGamePlayStart = true;
  // Taken again here so that distance counts from where the ride begins, not from where the scene
  // put the rider.
  startPos = GetTransform().Position();
  SetFollowSpeed(_playerIdealSpeed);
  InvokeRepeating("LevelUp", kLevelSeconds, kLevelSeconds, [this] { LevelUp(); });
}

void WBPlayerController::LevelUp() {
  // CurrentSpeed also moves with the tilt, so the test uses the speed of the moment: 48 becomes 53
  // with a cap of 79.5, and from 50 up nothing is added. The level still rises, and the obstacle
  // placers read it for their counts.
  if (CurrentSpeed < 50) {
    CurrentSpeed += 5;
    // The cap follows the new speed; below 25 that lowers it.
    _playerMaxSpeed = 1.5f * CurrentSpeed;
  }
  ++levelNo;
}

void WBPlayerController::FixedUpdate() {
  if (!isGamePlayStart) return;
  const InputState& input = GetEngine().Input();
  const float dt = GetEngine().FixedDeltaTime();
  // In the air or paused, neither speed nor steering changes. The board is still written below,
  // from the last currentXPos.
  if (!isPlayerJump && !isPause) {
    Vec3 v{input.acceleration.x, input.acceleration.y, 0};
    // Limits the tilt to length 1, so a shake of the device counts as no more than a full lean.
    if (glm::dot(v, v) > 1) v = glm::normalize(v);
    // On a rough patch the speed is left alone; otherwise the next step would overwrite the slow
    // speed that PlayerSeaweedHit set.
    if (!isPlayerSeaweedHit) {
      tiltSpeed = _playerSpeedFactor * v.y;
      // The tilt adds up step by step: with factor 3 and y at -0.5, a speed of 30 goes to 28.5,
      // then 27, down to the floor of 20. The floor is applied last, so it wins if the cap ever
      // falls below it.
      CurrentSpeed = std::max(std::min(CurrentSpeed + tiltSpeed, _playerMaxSpeed), _playerIdealSpeed);
      SetFollowSpeed(CurrentSpeed);
    }
    // Glides towards the tilted position by a share of the gap each step and keeps within the
    // boundary on both sides.
    currentXPos =
        math::Clamp(math::Lerp(currentXPos, v.x * _speed / gyroMax, dt * Velocity), -boundary, boundary);
  }
  if (Object* board = boardChild.Get()) {
    const Vec3 local = board->GetTransform().LocalPosition();
    // Only the sideways place is steered. The height is carried over, and z is held at 0 so the
    // board can't drift along the course.
    board->GetTransform().SetLocalPosition({currentXPos, local.y, 0});
  }
  distance = glm::distance(startPos, GetTransform().Position());
  if (distance > prevDistance) {
    // Gives one point about every 10 units: a point at distance 0.4 puts the next just beyond
    // 10.4.
    prevDistance = distance + 10;
    if (MiniGameController) MiniGameController->AddScore(1);
  }
}

void WBPlayerController::PlayerHit() {
  // The pause is what keeps FixedUpdate from writing the speed back after it is set to 0. It lasts
  // until GetUp.
  isPause = true;
  ++crashes_;
  SetFollowSpeed(0);
  Invoke("ShowTwistIndicator", kGaugeDelaySeconds, [this] { ShowTwistIndicator(); });
}

void WBPlayerController::ShowTwistIndicator() {
  if (MiniGameController) MiniGameController->ShowTwistIndicator();
}

void WBPlayerController::Resume() {
  // PauseGame sets this flag, so a gauge that closes behind the menu can't start the boat again.
  if (isDobleTap) return;
  ++recoveries_;
  GetUp();
}

void WBPlayerController::GetUp() {
  isPause = false;
  Trigger("idle");
  isPlayerSeaweedHit = false;
  SetFollowSpeed(_playerIdealSpeed);
  // Crash left isObstacleHit set, and it blocks further crashes. Putting off its reset gives the
  // rider kImmuneSeconds to get clear after standing up.
  Invoke("ResetObstacleHit", kImmuneSeconds, [this] { ResetObstacleHit(); });
}

void WBPlayerController::PlayerSeaweedHit() {
  isPlayerSeaweedHit = true;
  ++roughHits_;
  SetFollowSpeed(kRoughSpeed);
  Invoke("ResetPlayerSpeed", kRoughSeconds, [this] { ResetPlayerSpeed(); });
}

void WBPlayerController::ResetPlayerSpeed() {
  // Clearing the flag lets FixedUpdate write CurrentSpeed again from its next step.
  isPlayerSeaweedHit = false;
  // A fallen or paused rider stays where it is; the resume sets the speed.
  if (!isPause) SetFollowSpeed(_playerIdealSpeed);
}

void WBPlayerController::PauseGame() {
  isPause = true;
  // Resume and the squat rider's recovery both test this before getting the rider up.
  isDobleTap = true;
  SetFollowSpeed(0);
  CancelInvoke("LevelUp");
  // Nothing that was waiting may start the boat or open the gauge behind the menu.
  CancelInvoke("ResetPlayerSpeed");
  CancelInvoke("ShowTwistIndicator");
}

void WBPlayerController::AddScore(int score) {
  if (MiniGameController) MiniGameController->AddScore(score);
}

void WBPlayerController::SetRandonAnimation() { Trigger("surfe"); }

void WBPlayerController::ResetAnim() { Trigger("idle"); }

// ---- Contacts ---------------------------------------------------------------------------------------------

void WBPlayerCollisionController::Start() {
  if (Object* text = scoreText.Get()) {
    // Collect puts the text back here each time, because the animation moves it upwards.
    scoreTextStartPoss = text->GetTransform().LocalPosition();
    text->SetActive(false);
  }
}

// Ends the contact lock that a ramp, a crash or a rough patch began. It also gives steering back
// if the landing hasn't done so yet, and shows the spray RampJump hid.
void WBPlayerCollisionController::ResetHit() {
  isHit = false;
  if (playerController) playerController->isPlayerJump = false;
  if (Object* spray = particleObj.Get()) spray->SetActive(true);
}

// Runs kRiseSeconds after take-off and turns the rise into a fall. Contacts count again from here,
// before the board is back on the water.
void WBPlayerCollisionController::ResetMove() {
  isHit = false;
  isMoveUpWards = false;
  isMoveDwonwards = true;
}

void WBPlayerCollisionController::StopScoreTextAnim() {
  if (Object* text = scoreText.Get()) text->SetActive(false);
  isScoreTextMove = false;
}

void WBPlayerCollisionController::FixedUpdate() {
  Transform& t = GetTransform();
  if (isMoveUpWards) t.Translate({0, kJumpStep, 0});
  if (isMoveDwonwards) {
    t.Translate({0, -kJumpStep, 0});
    if (t.Position().y <= 0) {
      isMoveDwonwards = false;
      PlayEffect(*this, wb_sounds::kSplash);
      if (playerController) playerController->isPlayerJump = false;
      const Vec3 p = t.Position();
      // The last step may end below the water: from 0.2 a step of 0.3 gives -0.1. Setting the
      // height to exactly 0 keeps that error from building up over jumps.
      t.SetPosition({p.x, 0, p.z});
      Splash(GetScene(), t.Position(), 16, 5);
    }
  }
  if (isScoreTextMove)
    if (Object* text = scoreText.Get()) {
      const Vec3 p = text->GetTransform().LocalPosition();
      const float k = math::Clamp01(10 * GetEngine().FixedDeltaTime());
      // The target is set from the current place, so the text climbs at an even rate and doesn't
      // slow down: at 0.02 s a step, k is 0.2 and it rises 20 * kCanvasUnit.
      text->GetTransform().SetLocalPosition(math::Lerp(p, p + Vec3{0, 100 * kCanvasUnit, 0}, k));
    }
}

// Sorts a contact by tag, and the first match settles it. Ramps, obstacles, rough patches and
// items are ignored while isHit holds; coins aren't, so a rider can take them during a jump or
// just after a hit.
void WBPlayerCollisionController::OnTriggerEnter(Collider& other) {
  Object& o = other.GetObject();
  if (o.HasTag(wb_tags::kRamp)) {
    if (!isHit) RampJump();
    return;
  }
  if (o.HasTag(wb_tags::kObstacle) || o.HasTag(wb_tags::kShark)) {
    // Crash uses playerController without a test, so it is checked here.
    if (!isHit && playerController && !playerController->isObstacleHit) Crash(o, o.HasTag(wb_tags::kShark));
    return;
  }
  if (o.HasTag(wb_tags::kRough)) {
    if (isHit) return;
    isHit = true;
    Invoke("ResetHit", kHitSeconds, [this] { ResetHit(); });
    // Switched off so that the same patch can't slow the rider twice.
    o.SetActive(false);
    Splash(GetScene(), GetTransform().Position(), 10, 3);
    if (playerController) playerController->PlayerSeaweedHit();
    return;
  }
  if (o.HasTag(wb_tags::kItem)) {
    if (!isHit) Collect(o);
    return;
  }
  if (o.HasTag(wb_tags::kCoin)) TakeCoin(o);
}

void WBPlayerCollisionController::RampJump() {
  PlayEffect(*this, wb_sounds::kJump);
  isHit = true;
  ++jumps_;
  if (playerController) {
    playerController->isPlayerJump = true;
    if (Animator* animator = playerController->playerAnimator.Get()) {
      // The draw is 0, 1 or 2, so jumpValue is 0, 0.5 or 1.
      animator->SetFloat("jumpValue", 0.5f * static_cast<float>(GetEngine().GetRandom().Range(0, 3)));
      animator->SetTrigger("jump");
    }
  }
  if (Object* spray = particleObj.Get()) spray->SetActive(false);
  isMoveUpWards = true;
  // The squat scene overrides this to tell the player how to land.
  OnRampJump();
  if (playerController) playerController->AddScore(kRampPoints);
  Splash(GetScene(), GetTransform().Position(), 14, 6);
  Invoke("ResetMove", kRiseSeconds, [this] { ResetMove(); });
  Invoke("ResetHit", kHitSeconds, [this] { ResetHit(); });
}

void WBPlayerCollisionController::Crash(Object& obstacle, bool shark) {
  playerController->isObstacleHit = true;
  PlayEffect(*this, wb_sounds::kCrash);
  isHit = true;
  Invoke("ResetHit", kHitSeconds, [this] { ResetHit(); });
  playerController->Trigger("fall");
  if (shark) {
    // A shark is hidden through its controller, which switches off the parent that carries it.
    // Other obstacles are switched off directly.
    if (auto* fin = obstacle.Get<WBSharkController>()) fin->HideObject();
  } else {
    obstacle.SetActive(false);
  }
  Splash(GetScene(), GetTransform().Position() + Vec3{0, 0.5f, 0}, 28, 7);
  if (Camera* camera = GetScene().FindComponent<Camera>())
    if (auto* shake = camera->GetObject().Get<CameraShake>()) shake->Shake(0.35f, 0.4f);
  // Which recovery follows depends on the rider: the base one opens the twist gauge, the squat one
  // asks for squats.
  playerController->PlayerHit();
}

void WBPlayerCollisionController::Collect(Object& item) {
  auto* collectable = item.Get<WBCollectable>();
  if (!collectable || collectable->collectable != WBCollectableType::Coin || collectable->isHit) return;
  // The bobbing writes the local position every frame and would undo the throw below, so it is
  // removed first.
  if (auto* bob = item.GetInChildren<WBFloatController>()) bob->GetObject().RemoveComponent(*bob);
  if (Object* text = scoreText.Get()) {
    text->GetTransform().SetLocalPosition(scoreTextStartPoss);
    if (auto* words = text->Get<WorldText>()) {
      words->text = "+" + std::to_string(collectable->Points);
      words->passing = true;
    }
    text->SetActive(true);
  }
  // Drops the hide still pending from an earlier item. With items at 0 and 1.5 s, the first timer
  // would otherwise hide the second text after only half a second.
  CancelInvoke("StopScoreTextAnim");
  Invoke("StopScoreTextAnim", 2, [this] { StopScoreTextAnim(); });
  isScoreTextMove = true;
  collectable->isHit = true;
  ++items_;
  if (playerController) playerController->AddScore(collectable->Points);
  if (auto* body = item.Get<Rigidbody>()) {
    Random& random = GetEngine().GetRandom();
    body->SetEnabled(true);
    // A kinematic body ignores forces, so this must come before the impulse, which throws the item
    // up, forward and a little to either side.
    body->SetKinematic(false);
    body->AddForce({random.Range(-10.0f, 10.0f), random.Range(2.0f, 5.0f), random.Range(15.0f, 25.0f)},
                   ForceMode::Impulse);
  }
  if (InGameAudioController* audio = InGameAudioController::Find()) audio->PlayCommonCoinSoundEffect();
  PlayEffect(*this, wb_sounds::kCoin);
}

void WBPlayerCollisionController::TakeCoin(Object& coin) {
  auto* effect = coin.Get<WBCoinEffect>();
  // A coin on its way up keeps its trigger until it goes; it pays only the first time.
  if (effect && effect->isPlayerHit) return;
  if (effect) effect->PlayerHitFn();
  ++coins_;
  if (playerController) playerController->AddScore(kCoinPoints);
  if (InGameAudioController* audio = InGameAudioController::Find()) audio->PlayCommonCoinSoundEffect();
  PlayEffect(*this, wb_sounds::kCoin);
}

// ---- Scene --------------------------------------------------------------------------------------------

namespace {

Task StartRide(corvane::MiniGameController* run, WBPlayerController* rider) {
  co_await Seconds(WBGameController::kStartDelaySeconds);
  // The restart menu may have opened during the wait, and then neither the run nor the rider is
  // started.
  if (run->IsRestartMenuActive) co_return;
  run->StartMiniGame();
  if (rider) rider->StartGame();
  GameSounds::PlayMusic(GameSoundEfect::WakeboardBGM, CorvaneMusic::WakeBoard, "WakeboardBGM");
}

}  // namespace

// Sets up input, screen and sounds first, as these need no run. Without a run it stops there;
// otherwise it prepares the run, ties the restart menu to the rider's pause and leaves the start
// to a delayed task.
void StartWakeboardRide(Component& owner, corvane::MiniGameController* run, WBPlayerController* rider) {
  Engine& engine = owner.GetEngine();
  engine.Input().gyroEnabled = true;
  SetScreenOrientation(engine, ScreenOrientation::LandscapeLeft);
  owner.GetObject().Add<GameSounds>().Load(
      wb_sounds::kBundle, {wb_sounds::kCrash, wb_sounds::kJump, wb_sounds::kSplash, wb_sounds::kCoin});
  if (!run) return;
  run->Init();
  // The callback holds a handle and not the pointer, so a menu that opens after the rider is gone
  // finds nothing and does nothing.
  Handle<WBPlayerController> handle =
      rider ? rider->GetHandle<WBPlayerController>() : Handle<WBPlayerController>();
  run->OnReStartMenuInvoked.Subscribe(owner.GetHandle<Component>().Weak().lock(), [handle] {
    if (WBPlayerController* r = handle.Get()) r->PauseGame();
  });
  // The run and the rider live in the owner's scene, so they outlast the wait.
  owner.StartTask(StartRide(run, rider));
}

void WBGameController::OnSceneReady() { StartWakeboardRide(*this, miniGameController, playerController); }

}  // namespace corvane
