/*
 * Runs a twist-and-tilt running game from scene load to game over. Once the environment is loaded,
 * the scene controller wires runner, HUD, camera and coin placement together and starts a short
 * countdown, after which the runner moves. Each frame the runner turns device input into a
 * sideways offset and a forward distance, both measured from an anchor point that is reset at a
 * turn or a recovery. Contacts, told apart by tag, open turn windows, change the speed or cause a
 * crash, and a crash ends when both twists are made or a timer fills them in. The run controller
 * lays coins, keeps the score and stops the runner when time is up or the menu opens.
 */
#include "games/runners/funrunner/fun_runner.h"

#include "core/audio.h"
#include "engine/base/log.h"
#include "engine/physics/colliders.h"
#include "engine/scene/engine.h"
#include "minigame/environment_load.h"
#include "minigame/game_sounds.h"
#include "minigame/look.h"
#include "minigame/parts.h"
#include "minigame/router.h"
#include "minigame/services.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>

namespace corvane::funrunner {
namespace {

/// The twist reading wrapped into -180..180.
float Wrap(float d) {
  // Folds by one turn only, so the input has to lie within -540..540. A base of 10 and a reading
  // of 350 give -340 for 10 - 350, which becomes 360 - 340 = 20.
  if (d < -180) return 360 - std::fabs(d);
  if (d > 180) return d - 360;
  return d;
}

void Play(const Component& any, const char* name) { GameSounds::Play(any, name); }

// Null both for no segment and for a piece without a SegmentType; callers treat null as "not a
// junction".
const SegmentType* KindOf(const TrackSegment* segment) {
  return segment ? segment->GetObject().Get<SegmentType>() : nullptr;
}

}  // namespace

// Yaw in degrees for a heading. Idle doubles as the way back, reached by turning left twice from
// Forward.
float FacingOf(RunType heading) {
  switch (heading) {
    case RunType::Forward:
      return 0;
    case RunType::Right:
      return 90;
    case RunType::Left:
      return -90;
    case RunType::Idle:
      return -180;
  }
  // Reached only by a value outside the enumerators.
  return 0;
}

// ---- HUD --------------------------------------------------------------------------------------------------

FunRunnerHudController::FunRunnerHudController() {
  SetLayout("funrunner/FunRunnerHud");
  DistanceText = &Widgets().Add<Text>("DistanceText");
  DistanceText->SetText("00");
  LeftSign = &Widgets().Add<Image>("LeftSign");
  LeftSign->SetVisible(false);
  RightSign = &Widgets().Add<Image>("RightSign");
  RightSign->SetVisible(false);
  CountDownBG = &Widgets().Add<Image>("CountDownBG");
  CountDownBG->SetVisible(false);
  CoutDowntext = &Widgets().Add<Text>("CoutDowntext");
  JumpText = &Widgets().Add<Text>("JumpText");
  DistanceTravelledText = &Widgets().Add<Text>("DistanceTravelledText");
}

void FunRunnerHudController::Awake() {
  GameHUDController::Awake();
  InformText->SetText("");
}

// Shows a tenth of the distance with at least two digits, halves going to the even number: 47
// gives "05", 25 gives 2.5 and so "02", 1234 gives "123".
std::string FunRunnerHudController::DistanceFormat(float distance) {
  return fmt::format("{:02}", static_cast<int>(math::RoundToEven(distance / 10)));
}

void FunRunnerHudController::UpdateDistance(float distance) {
  DistanceText->SetText(DistanceFormat(distance));
}

// Kinds other than Right and Left open the box but leave its text and signs as they were, so the
// runner passes on only those two.
void FunRunnerHudController::ShowIndication(SegmentTypeEnum kind) {
  InfoTextBox->SetVisible(true);
  if (kind == SegmentTypeEnum::Right) {
    RightSign->SetVisible(true);
    InformText->SetText("TWIST RIGHT IN");
  } else if (kind == SegmentTypeEnum::Left) {
    LeftSign->SetVisible(true);
    InformText->SetText("TWIST LEFT IN");
  }
}

// Hides the same box that ShowInformation opens, so a message shown there disappears with the
// signs. The text itself stays until it is next set.
void FunRunnerHudController::DisableIndication() {
  InfoTextBox->SetVisible(false);
  LeftSign->SetVisible(false);
  RightSign->SetVisible(false);
}

void FunRunnerHudController::ShowInformation(std::string text) {
  InfoTextBox->SetVisible(true);
  InformText->SetText(std::move(text));
}

void FunRunnerHudController::HideInformation() {
  InfoTextBox->SetVisible(false);
  InformText->SetText("");
}

// Clears the prompt and the score before the clock is set up; gameOver is handed on to Init.
void FunRunnerHudController::StartTime(std::function<void()> gameOver) {
  InformText->SetText("");
  UpdateScore(0);
  Init(std::move(gameOver));
}

// ---- Runner -----------------------------------------------------------------------------------------------

RunnerPlayerController* RunnerPlayerController::Instance(const Engine& engine) {
  // The remembered runner may be gone or belong to another engine in the same process, so it is
  // used only when its engine matches; otherwise the given engine is searched, which may find
  // none.
  RunnerPlayerController* runner = instance_.Get();
  if (runner && &runner->GetEngine() == &engine) return runner;
  return engine.FindComponent<RunnerPlayerController>();
}

// While _isActive is false, Update and FixedUpdate return at once, so the runner stands still
// until StartGame.
void RunnerPlayerController::Awake() {
  instance_ = GetHandle<RunnerPlayerController>();
  _isActive = false;
  GetEngine().Input().gyroEnabled = true;
}

void RunnerPlayerController::Start() {
  runnRigidBody = GetObject().Get<Rigidbody>();
  GetEngine().Input().gyroEnabled = true;
  _distanceTravelled = 0;
}

// The raw reading means little alone; it is used as a difference from _baseAngle, which is taken
// again at the start, at a junction and after a crash.
float RunnerPlayerController::GetAngle() const { return GetEngine().Input().attitudeEuler.z; }

// Writes all three flags together so that no earlier state stays on; callers pass exactly one of
// them as true.
void RunnerPlayerController::SetAnimation(bool run, bool jump, bool idle) {
  if (Animator* animator = PlayerAnimator.Get()) {
    animator->SetBool("Run", run);
    animator->SetBool("Jump", jump);
    animator->SetBool("Idle", idle);
  }
}

// The way the device is held at this moment becomes the neutral angle, so twist starts at zero
// whatever the grip.
void RunnerPlayerController::StartGame() {
  if (runnRigidBody) runnRigidBody->SetKinematic(false);
  _baseAngle = GetAngle();
  _isActive = true;
  _isPlaying = true;
  SetAnimation(true, false, false);
  StartTask(CountTo(PlayerSpeed), "CountTo");
}

// _isPlaying is left as it was; clearing _isActive is enough to stop the per-frame work, and the
// kinematic body no longer falls or gets pushed.
void RunnerPlayerController::PauseGame() {
  _isActive = false;
  if (runnRigidBody) runnRigidBody->SetKinematic(true);
  SetAnimation(false, false, true);
}

// Blends from score to target over duration seconds. The last value written is for a t below
// duration, so the ramp ends just short of target; the next ground contact sets PlayerSpeed
// exactly.
Task RunnerPlayerController::CountTo(float target) {
  // The speed ramps up over the first seconds of the run.
  float t = 0;
  while (t < duration) {
    _playerSpeedFactor = math::Lerp(score, target, t / duration);
    co_await NextFrame();
    t += GetEngine().DeltaTime();
  }
}

Vec3 RunnerPlayerController::Position() const { return GetTransform().Position(); }

// Falls back to the runner's own position when there is no segment or no exit, so a turn there
// anchors where the runner stands.
Vec3 RunnerPlayerController::ExitOf(const TrackSegment* s) const {
  if (s && s->Exit()) return s->Exit()->GetTransform().Position();
  return Position();
}

// The rotation is written even when the heading is unchanged; the camera hears only of a real
// change.
void RunnerPlayerController::SetHeading(RunType heading) {
  const bool changed = heading != _currentRunType;
  _currentRunType = heading;
  GetTransform().SetEuler({0, FacingOf(heading), 0});
  if (changed && cameraController) cameraController->SetRunningDirection(heading);
}

// The order matters: input and offsets first, then the turn and recovery checks, which may move
// the anchor and clear _forwardMove, and Place last, so the new anchor takes effect in the same
// frame.
void RunnerPlayerController::Update() {
  if (!_isActive) return;
  const Engine& engine = GetEngine();
  const InputState& input = engine.Input();
  const float dt = engine.DeltaTime();
  if (Player) {
    // Kept as handles because a track piece can be destroyed while the runner still refers to it;
    // later uses go through Get and check for null.
    segment = Player->Segment() ? Player->Segment()->GetHandle<TrackSegment>() : Handle<TrackSegment>{};
    _currentLevelSegment =
        Player->NextSegment() ? Player->NextSegment()->GetHandle<TrackSegment>() : Handle<TrackSegment>{};
  }
  if (hudController && segment.Get()) hudController->JumpText->SetText(segment.Get()->GetObject().Name());

  const Vec3 acc = input.acceleration;
  // Ten times the change in z acceleration since the last frame, so a quick flick counts and a
  // steady tilt does not: from 0.3 to 0.5 gives 2. FixedUpdate uses it to decide on a jump.
  JumpValue = (acc.z - prev) * 100 / 10;
  prev = acc.z;
  Vec2 v{acc.x, acc.y};
  // Limits the tilt to length 1; smaller tilts keep their size, so gentle steering stays gentle.
  if (glm::dot(v, v) > 1) v = glm::normalize(v);
  // Negative is a twist to the left and positive one to the right, as TurnCheck reads it.
  twist = Wrap(_baseAngle - GetAngle());

  if (_isPlaying) {
    xMove = math::Lerp(xMove, v.x * _speed / gyroMax, dt * Velocity);
    // For a while after a recovery steering has no effect, and the runner keeps to the line
    // through its anchor.
    if (_isSafeTime) xMove = 0;
    xMove = math::Clamp(xMove, -kLateralLimit, kLateralLimit);
    // Set while playing and read by RecoveryCheck after a crash, when this block no longer runs.
    _kTurnLeftFactor = -_kTwistFactor;
    _turnRightFactor = _kTwistFactor;
    _forwardMove += _playerSpeedFactor * dt;
  }
  // Holds a grounded runner at height 0. A jump must clear _isGrounded first, or this would cancel
  // its rise in the next frame.
  if (_isGrounded) {
    Vec3 p = Position();
    p.y = 0;
    GetTransform().SetPosition(p);
  }
  TurnCheck();
  RecoveryCheck();
  Place();
  // Sums the whole units from the world origin along both axes, not the path run: x = -12.7 and z
  // = 105.9 give 12 + 105 = 117. While the heading is Right the last value is held.
  if (_currentRunType != RunType::Right) {
    const Vec3 p = Position();
    _distanceTravelled =
        std::abs(static_cast<int>(std::trunc(p.z))) + std::abs(static_cast<int>(std::trunc(p.x)));
  }
}

// Position is rebuilt from the anchor rather than added to, so an anchor and _forwardMove have to
// change together. With the anchor at x 10, z 200, heading Left, _forwardMove 5 and xMove 1, the
// runner stands at x 5, z 201. Height is left to physics and the ground rule.
void RunnerPlayerController::Place() {
  Vec3 p = Position();
  switch (_currentRunType) {
    case RunType::Forward:
      p.x = currentXPos + xMove;
      p.z = currentZPos + _forwardMove;
      break;
    case RunType::Right:
      p.x = currentXPos + _forwardMove;
      p.z = currentZPos + xMove;
      break;
    case RunType::Left:
      p.x = currentXPos - _forwardMove;
      p.z = currentZPos + xMove;
      break;
    case RunType::Idle:
      p.x = currentXPos + xMove;
      p.z = currentZPos - _forwardMove;
      break;
  }
  GetTransform().SetPosition(p);
}

// Works only after a junction contact has set _isTwistedEnabled. The first twist past the limit
// uses up that permission, even if the current heading has no turn to that side.
void RunnerPlayerController::TurnCheck() {
  if (!_isPlaying || !_isTwistedEnabled) return;
  const Vec3 e = ExitOf(segment.Get());
  const Vec3 p = Position();
  const RunType before = _currentRunType;
  if (twist < -_kTurnFactor) {
    _isTwistedEnabled = false;
    if (before == RunType::Forward) {
      SetHeading(RunType::Left);
      currentXPos = e.x;
      currentZPos = e.z;
    } else if (before == RunType::Left) {
      SetHeading(RunType::Idle);
      // Only x comes from the exit here; z stays at the runner's own place.
      currentXPos = e.x;
      currentZPos = p.z;
    }
  } else if (twist > _kTurnFactor) {
    _isTwistedEnabled = false;
    if (before == RunType::Forward) {
      SetHeading(RunType::Right);
      // A right turn from Forward pivots on the runner itself, not on the exit.
      currentXPos = p.x;
      currentZPos = p.z;
    } else if (before == RunType::Left) {
      SetHeading(RunType::Forward);
      currentXPos = e.x;
      currentZPos = e.z;
    }
  }
  // Distance run before the turn belongs to the old anchor; keeping it would throw the runner that
  // far ahead along the new heading.
  if (_currentRunType != before) {
    _forwardMove = 0;
    ++turns_;
    Play(*this, sounds::kTurn);
  }
}

// Active only between a crash and the recovery, once the arming delay has set
// _isCountDownCompleted. The player has to twist past both limits, in either order, and after the
// first one the prompt asks for the other side.
void RunnerPlayerController::RecoveryCheck() {
  if (_isPlaying || !_isCountDownCompleted) return;
  SetAnimation(false, false, true);
  if (twistIndicatorController) {
    twistIndicatorController->LeftIndicatorProgress(twist);
    twistIndicatorController->RightIndicatorProgress(twist);
  }
  if (twist < _kTurnLeftFactor) {
    if (!_twistRight && hudController) hudController->ShowInformation("TWIST RIGHT");
    _twistLeft = true;
  } else if (twist > _turnRightFactor) {
    if (!_twistLeft && hudController) hudController->ShowInformation("TWIST LEFT");
    _twistRight = true;
  }
  // AutoRecover sets both flags as well, so a timed recovery passes through this same line.
  if (_twistLeft && _twistRight) Resume();
}

// Clears the crash state, then picks a heading and an anchor. It is called from RecoveryCheck,
// ahead of Place in the same Update, so the new anchor is used at once.
void RunnerPlayerController::Resume() {
  _isSafeTime = true;
  SetAnimation(true, false, false);
  if (twistIndicatorController) twistIndicatorController->ShowGOText();
  _isCountDownCompleted = false;
  if (hudController) hudController->HideInformation();
  if (runnerGameController) runnerGameController->SpwanCollectables();
  _forwardMove = 0;
  _twistLeft = _twistRight = false;
  _isPlaying = true;
  ++recoveries_;
  Invoke("HideIndication", kGaugeHideSeconds, [this] { HideIndication(); });
  Invoke("SafeTimeExpire", kSafeSeconds, [this] { _isSafeTime = false; });
  // A timer left over from this crash could otherwise fire during a later one and end that
  // recovery early.
  CancelInvoke("AutoStartFromObstacle");
  CancelInvoke("AutoStartFromJunctionObstacle");
  Play(*this, sounds::kTurn);

  // Back on the track by the kind of the last junction and whether the runner stands in one.
  const TrackSegment* on = segment.Get();
  const SegmentType* kind = KindOf(on);
  const bool junction = kind && kind->IsJunction;
  const Vec3 e = ExitOf(on);
  const Vec3 p = Position();
  // "at" is where the runner is put now, or nullopt to leave it; x and z are the new anchor. The
  // speed has to be set again here because Crash brought it to 0.
  auto put = [&](RunType heading, float facing, std::optional<Vec3> at, float x, float z) {
    const bool changed = heading != _currentRunType;
    _currentRunType = heading;
    GetTransform().SetEuler({0, facing, 0});
    if (at) GetTransform().SetPosition(*at);
    currentXPos = x;
    currentZPos = z;
    _playerSpeedFactor = PlayerSpeed;
    if (changed && cameraController) cameraController->SetRunningDirection(heading);
  };
  // segmentType is the kind of the last junction touched, while "junction" describes the piece
  // underfoot now. In a junction the runner continues from the exit; elsewhere it stays on the
  // exit's centre line and goes on _moveOffset further along its heading.
  switch (segmentType) {
    case SegmentTypeEnum::Forward:
      if (junction)
        put(RunType::Left, -90, std::nullopt, e.x, e.z);
      else
        put(RunType::Forward, 0, Vec3{e.x, 0, p.z + _moveOffset}, e.x, p.z + _moveOffset);
      break;
    case SegmentTypeEnum::Left:
      if (junction)
        put(RunType::Left, -90, std::nullopt, e.x, e.z);
      else
        put(RunType::Left, 270, Vec3{p.x, 0, e.z}, p.x - _moveOffset, e.z);
      break;
    case SegmentTypeEnum::LeftForward:
      if (junction)
        put(RunType::Forward, 0, Vec3{e.x, 0, e.z + _moveOffset}, e.x, e.z + _moveOffset);
      else
        put(RunType::Forward, 0, Vec3{e.x, 0, p.z + _moveOffset}, e.x, p.z + _moveOffset);
      break;
    case SegmentTypeEnum::Right:
      // Kept as it stands: the runner waits for a "Ground" contact or a cone to set its speed again.
      break;
  }
}

void RunnerPlayerController::HideIndication() {
  if (twistIndicatorController) twistIndicatorController->HideIndicator();
}

// A jump needs a flick above _kJumpFactor from a grounded, running player who is not already
// rising, and none starts while a junction is waiting for a twist.
void RunnerPlayerController::FixedUpdate() {
  if (!_isActive || _isTwistedEnabled || !_isPlaying || !_isGrounded) return;
  if (JumpValue <= _kJumpFactor || !runnRigidBody || runnRigidBody->Velocity().y > 0) return;
  // Several fixed steps may run before the next Update, so the flick is used up here and cannot
  // count twice.
  JumpValue = 0;
  _isGrounded = false;
  SetAnimation(false, true, false);
  Play(*this, sounds::kJump);
  // Forward speed drops to two thirds in the air, for example from 15 to 10, until a ground
  // contact restores PlayerSpeed.
  _playerSpeedFactor /= 1.5f;
  runnRigidBody->AddForce({0, JumbForce, 0}, ForceMode::Impulse);
  if (ParticleEmitter* dust = Dust.Get()) dust->Play();
  ++jumps_;
}

// Solid hits and triggers share one handler, so a tagged object has the same effect with either
// kind of collider.
void RunnerPlayerController::OnCollisionEnter(const Collision& collision) { Contact(collision.GetObject()); }

void RunnerPlayerController::OnTriggerEnter(Collider& other) { Contact(other.GetObject()); }

void RunnerPlayerController::Contact(Object& other) {
  if (other.HasTag(tags::kGround)) {
    // Dust rises only on a landing, not when one ground piece follows another.
    if (!_isGrounded && _isActive)
      if (ParticleEmitter* dust = Dust.Get()) dust->Play();
    _isGrounded = true;
    _playerSpeedFactor = PlayerSpeed;
    // Reaching ordinary ground closes the turn window, so a late twist no longer turns the runner.
    _isTwistedEnabled = false;
    if (_isPlaying) SetAnimation(true, false, false);
    return;
  }
  if (other.HasTag(tags::kCone)) {
    Play(*this, sounds::kPowerLose);
    // A second cone restarts the slow time instead of letting the first timer end it early. A
    // PlayerSpeed of 18 drops to 10.
    CancelInvoke("SetPlayerSpeedNormal");
    _playerSpeedFactor = PlayerSpeed / 1.8f;
    Invoke("SetPlayerSpeedNormal", kConeSeconds, [this] { _playerSpeedFactor = PlayerSpeed; });
    return;
  }
  if (other.HasTag(tags::kJunctionBoard)) {
    if (hudController) hudController->CountDownBG->SetVisible(true);
    StartTask(StartCountdown(3), "StartCountdown");
    if (const auto* board = other.Get<SegmentType>();
        board &&
        (board->segmentType == SegmentTypeEnum::Right || board->segmentType == SegmentTypeEnum::Left))
      if (_segmenttype) _segmenttype(board->segmentType);
    return;
  }
  if (other.HasTag(tags::kJunction)) {
    if (const auto* junction = other.Get<SegmentType>()) segmentType = junction->segmentType;
    if (_hideIndicatorHandler) _hideIndicatorHandler();
    // The twist for this junction is measured from the grip at its entry, so drift gathered on the
    // straight does not count as a turn.
    _baseAngle = GetAngle();
    _isTwistedEnabled = true;
    if (Animator* animator = PlayerAnimator.Get()) animator->SetBool("Jump", false);
    // Acts only if the runner is stopped when the time is up; AutoRecover does nothing for one
    // still running.
    Invoke("AutoStartFromJunctionObstacle", kJunctionRecoverSeconds, [this] { AutoRecover(); });
    return;
  }
  if (other.HasTag(tags::kObstacle)) {
    Crash(false);
    return;
  }
  if (other.HasTag(tags::kJunctionObstacle)) Crash(true);
}

// Stops the run and sets two timers: the first arms the twist gauge, the second recovers the
// runner if the player does not. Coins stay off until Resume starts them again.
void RunnerPlayerController::Crash(bool atJunction) {
  Play(*this, sounds::kHit);
  if (hudController) hudController->ShowInformation("TWIST LEFT");
  _playerSpeedFactor = 0;
  SetAnimation(false, false, true);
  // The neutral angle is taken when the gauge appears, so movement during the hit itself does not
  // count towards the recovery.
  Invoke("ShowTwistIndiCator", kArmSeconds, [this] {
    _isCountDownCompleted = true;
    if (twistIndicatorController) twistIndicatorController->ShowIndicator();
    _baseAngle = GetAngle();
  });
  _isTwistedEnabled = false;
  _isPlaying = false;
  ++crashes_;
  if (atJunction) {
    if (_hideIndicatorHandler) _hideIndicatorHandler();
  } else {
    StopCountDownCouroutine();
  }
  Invoke("AutoStartFromObstacle", kCrashRecoverSeconds, [this] { AutoRecover(); });
  if (runnerGameController) runnerGameController->CancelSpawn();
  // The hit shakes the view and knocks stars off the runner.
  if (cameraController) cameraController->Shake(0.5f);
  if (ParticleEmitter* stars = Stars.Get()) stars->Play();
}

// Does not resume by itself: it marks both twists as done, and RecoveryCheck resumes on its next
// pass once the gauge has been armed.
void RunnerPlayerController::AutoRecover() {
  if (_isPlaying) return;
  HideIndication();
  _twistLeft = _twistRight = true;
}

// A stopped countdown never reaches its own last line, so the panel has to be hidden here.
void RunnerPlayerController::StopCountDownCouroutine() {
  if (hudController) hudController->CountDownBG->SetVisible(false);
  StopTask("StartCountdown");
}

// Takes one second longer than value: 3 shows 3, 2, 1 and then "Now", four seconds in all.
Task RunnerPlayerController::StartCountdown(int value) {
  currCountdownValue = value;
  for (; currCountdownValue > 0; --currCountdownValue) {
    if (hudController) hudController->CoutDowntext->SetText(std::to_string(currCountdownValue));
    co_await Seconds(1);
  }
  if (hudController) hudController->CoutDowntext->SetText("Now");
  co_await Seconds(1);
  if (hudController) hudController->CountDownBG->SetVisible(false);
}

// ---- Coins ------------------------------------------------------------------------------------------------

void Collectable::Start() {
  player = RunnerPlayerController::Instance(GetEngine());
  gameController = player ? player->runnerGameController : nullptr;
  startTime = GetEngine().Time();
  _isHit = false;
  journeyLength = glm::length(Vec3{0, offy, 5});
  // Only single coins expire unless picked up; coins of a pack get no such timer.
  if (collectable == CollectableType::Coin) Invoke("Expire", kLifeSeconds, [this] { GetObject().Destroy(); });
}

void Collectable::OnTriggerEnter(Collider& other) {
  // A coin pays once: meeting it again on its way off pays nothing.
  if (_isHit || !other.GetObject().HasTag(tags::kPlayer)) return;
  Play(*this, sounds::kCoin);
  _isHit = true;
  // Pack coins pay through the run controller, single coins through the callback that the
  // placement controller gave them.
  if (collectable == CollectableType::CoinPack) {
    if (gameController) gameController->GoldPackCoinCollected();
  } else if (Collected) {
    Collected();
  }
  // Without this the expiry could remove the coin in the middle of its flight.
  CancelInvoke("Expire");
  Invoke("Gone", kGoneAfterPickUpSeconds, [this] { GetObject().Destroy(); });
  parts::PickUpSparkle(GetObject(), 18, {3, 7}, {0.15f, 0.35f}, Color::Hex(0xFFE888), 0.6f, 0.5f, 24);
  // "+10" rises from where it was taken.
  look::Rising(GetScene(), "CoinScore", GetTransform().Position() + math::kUp * 1.4f, "+10",
               {0.34f, Color::Hex(0xFFF4B0), Color::Hex(0x7A4A10, 0.85f), 3, 0.7f});
}

void Collectable::Update() {
  if (!_isHit || !player) return;
  // The share runs from 0 to 1 and scales a step that is added each frame, so the coin gathers
  // pace instead of gliding between two fixed points. The lower bound on the length prevents a
  // division by zero.
  const float a = math::Clamp01(static_cast<float>(GetEngine().Time() - startTime) * speed /
                                std::max(journeyLength, 1e-3f));
  Transform& t = GetTransform();
  if (player->CurrentRunType() == RunType::Left)
    t.SetPosition(t.Position() + a * Vec3{-5, offy, 0});
  else if (player->CurrentRunType() == RunType::Forward)
    t.SetPosition(t.Position() + a * Vec3{0, offy, 5});
}

// Lays one line of coins, with at most three in a row on pieces of the same name: the first sets
// countSpwn to 0, the next two raise it to 1 and 2, and a fourth is refused.
void CollectablePlacementController::SpwanCollectable(TrackSegment* segment) {
  if (!segment) return;
  const std::string& name = segment->GetObject().Name();
  if (!_lastName.empty() && _lastName == name) {
    if (countSpwn >= 2) {
      Log("_lastSegment.name == segment.name : {} -- {}", _lastName, name);
      return;
    }
    ++countSpwn;
  } else {
    countSpwn = 0;
  }
  const Object* entrance = segment->Entrance();
  const SegmentType* kind = KindOf(segment);
  // Junctions and pieces without an entrance get no coins and are not remembered as the last
  // piece.
  if (!entrance || (kind && kind->IsJunction)) return;
  // Every line runs from the entrance the way the runner runs through the piece, at one sideways
  // offset for all its coins.
  const Transform& e = entrance->GetTransform();
  const Vec3 along = e.Forward();
  const Vec3 right = e.Right();
  const float offset = static_cast<float>(GetEngine().GetRandom().Range(-5, 5));
  for (int i = 0; i < numberTobeSpwan; ++i) {
    Object* coin = GetEngine().Instantiate(coinPath, coinName);
    // If a coin cannot be made, those already laid stay, but the line is not counted and the piece
    // is not remembered.
    if (!coin) return;
    auto* collectable = coin->Get<Collectable>();
    if (collectable)
      collectable->Collected = [self = GetHandle<CollectablePlacementController>()] {
        if (auto* placement = self.Get()) placement->CoinCollected();
      };
    coin->GetTransform().SetPosition(e.Position() + along * (distanceSpwan * static_cast<float>(i)) +
                                     right * offset + math::kUp * zOffset);
    coin->GetTransform().SetRotation(math::LookRotation(along));
  }
  _lastSegment = segment->GetHandle<TrackSegment>();
  _lastName = name;
  ++lines_;
}

// ---- Run --------------------------------------------------------------------------------------------------

void RunnerGameController::StartGame() {
  StartTask(StartCountDown(1), "StartCountDown");
  GameSounds::PlayMusic(GameSoundEfect::FunRunnerBGM, CorvaneMusic::FunRunner, "FunRunnerBGM");
  if (runnerInputController && funRunnerHudController) {
    FunRunnerHudController* hud = funRunnerHudController;
    // The HUD is captured as a plain pointer, so it has to live as long as the runner can call
    // these.
    runnerInputController->_segmenttype = [hud](SegmentTypeEnum kind) { hud->ShowIndication(kind); };
    runnerInputController->_hideIndicatorHandler = [hud] { hud->DisableIndication(); };
  }
  if (run)
    run->OnReStartMenuInvoked.Subscribe(GetHandle<RunnerGameController>().Weak().lock(),
                                        [this] { MenuOpened(); });
}

Task RunnerGameController::StartCountDown(int value) {
  currCountdownValue = value;
  while (currCountdownValue > 0) {
    co_await Seconds(1);
    --currCountdownValue;
  }
  // The menu may have opened during the wait; the run must not start behind it.
  if (_isShowRestartMenu) co_return;
  if (runnerInputController) runnerInputController->StartGame();
  _isGamePlaying = true;
  if (run) run->playing = true;
  if (funRunnerHudController)
    funRunnerHudController->StartTime([self = GetHandle<RunnerGameController>()] {
      RunnerGameController* game = self.Get();
      if (!game || !game->funRunnerHudController) return;
      // The run is over: nothing runs or scores while the game-over scene comes.
      game->PauseGame();
      if (game->run) game->run->playing = false;
      if (MainGameController* router = MainGameController::Find(game->GetEngine()))
        router->ShowGameOverScene(game->funRunnerHudController->GetGameOverInfo());
    });
  SpwanCollectables();
}

void RunnerGameController::SpwanCollectables() {
  // Each call, also one from its own timer, drops the old timer and sets a new one, so calls from
  // Resume do not pile up and the next line comes kFirstCoinsSeconds later.
  CancelSpawn();
  InvokeRepeating("SpwanCollectables", kFirstCoinsSeconds, kCoinRepeatSeconds,
                  [this] { SpwanCollectables(); });
  if (collectablePlacementController && runnerInputController)
    collectablePlacementController->SpwanCollectable(runnerInputController->CurrentLevelSegment());
}

void RunnerGameController::CancelSpawn() { CancelInvoke("SpwanCollectables"); }

void RunnerGameController::GoldPackCoinCollected() {
  if (collectablePlacementController) collectablePlacementController->CoinCollected();
}

void RunnerGameController::PauseGame() {
  _isGamePlaying = false;
  CancelSpawn();
  if (runnerInputController) runnerInputController->PauseGame();
}

// One point for each full 10 units and 10 for a coin: a distance of 257 with 4 coins gives 25 + 40
// = 65. A missing controller counts as 0.
int RunnerGameController::Score() const {
  const int distance = runnerInputController ? runnerInputController->DistanceTravelled() : 0;
  const int coins = collectablePlacementController ? collectablePlacementController->CollectedCoins() : 0;
  return distance / 10 + coins * 10;
}

void RunnerGameController::Update() {
  if (!runnerInputController || !funRunnerHudController) return;
  funRunnerHudController->DistanceTravelledText->SetText(
      std::to_string(runnerInputController->DistanceTravelled() / 10));
  // Past this point the figures change only during play, so a pause or the end freezes the score.
  if (!_isGamePlaying) return;
  funRunnerHudController->UpdateDistance(static_cast<float>(runnerInputController->DistanceTravelled()));
  funRunnerHudController->UpdateScore(Score());
}

void RunnerGameController::MenuOpened() {
  // Also read by StartCountDown, which then ends without starting the runner.
  _isShowRestartMenu = true;
  if (funRunnerHudController) funRunnerHudController->StopTime();
  PauseGame();
}

// ---- Camera -----------------------------------------------------------------------------------------------

void CameraController::Start() { measured_ = false; }

// Keeps the stronger of two shakes instead of adding them, so quick hits in a row do not build up.
void CameraController::Shake(float strength) { shake_ = std::max(shake_, strength); }

void CameraController::LateUpdate() {
  const Object* player = PlayerTransform.Get();
  if (!player) return;
  Transform& t = GetTransform();
  const Vec3 at = player->GetTransform().Position();
  // The offset is taken on the first frame that has a player, so the camera must be in its
  // starting place before PlayerTransform is used. Only the Forward offset is measured; the other
  // headings have their own.
  if (!measured_) {
    _cameraOffsetForward = t.Position() - at;
    measured_ = true;
  }
  float yaw = 0;
  Vec3 offset = _cameraOffsetForward;
  switch (getRunningDirection) {
    case RunType::Forward:
      break;
    case RunType::Right:
      yaw = 90;
      offset = _cameraOffsetRight;
      break;
    case RunType::Left:
      yaw = -90;
      offset = _cameraOffsetLeft;
      break;
    case RunType::Idle:
      yaw = -180;
      offset = _cameraOffsetIdle;
      break;
  }
  const Quat target = math::FromEuler({15, yaw, 0});
  const float dt = GetEngine().DeltaTime();
  // Takes last frame's shake back out before blending, since it would otherwise build up in the
  // smoothed rotation. For a unit quaternion the conjugate is the inverse.
  t.SetRotation(math::Slerp(t.Rotation() * glm::conjugate(shakeTurn_), target, timeCount));
  // For a _speed below 1 this settles instead of growing: with _speed 0.5 and dt 0.02 it comes to
  // rest at 0.02, the share turned per frame.
  timeCount = (timeCount + dt) * _speed;
  const Vec3 newPos = at + offset;
  t.SetPosition(math::Slerp(t.Position(), newPos, SmoothFactor));
  // A hit rocks the view a little, fading over a fraction of a second.
  shakeTurn_ = Quat{1, 0, 0, 0};
  if (shake_ > 0.01f) {
    const float k = static_cast<float>(GetEngine().Time() * 47);
    // A crash shakes with 0.5, which gives up to 1.1 degrees of pitch and 1.4 of roll and fades
    // out in about 0.3 seconds at 1.6 per second.
    shakeTurn_ = math::FromEuler({std::sin(k) * 2.2f * shake_, 0, std::cos(k * 1.3f) * 2.8f * shake_});
    shake_ = std::max(0.0f, shake_ - dt * 1.6f);
  }
  t.SetRotation(t.Rotation() * shakeTurn_);
}

// ---- Scene ------------------------------------------------------------------------------------------------

void RunnerGameSceneController::OnSceneReady() {
  Engine& engine = GetEngine();
  engine.Input().gyroEnabled = true;
  SetScreenOrientation(engine, ScreenOrientation::LandscapeLeft);
  GetObject().Add<GameSounds>().Load(
      kSoundBundle, {sounds::kHit, sounds::kJump, sounds::kCoin, sounds::kPowerLose, sounds::kTurn});
  LoadEnvironment(
      *this, kEnvironmentBundle, kEnvironment, kLoadTimeoutSeconds, [this] { return !ready_; },
      [this](Object* environment) { EnvironmentReady(environment); });
}

// A null environment or one without a FunRunnerAsset leaves ready_ false and starts nothing.
// Otherwise everything is linked first and the run started last.
void RunnerGameSceneController::EnvironmentReady(Object* environment) {
  if (!environment) return;
  auto* asset = environment->Get<FunRunnerAsset>();
  if (!asset) return;
  ready_ = true;
  RunnerPlayerController* runner = asset->Runner.Get();
  if (!runner || !runnerGameController) return;
  runner->hudController = hud;
  runner->runnerGameController = runnerGameController;
  runner->twistIndicatorController = twistIndicator;
  runner->cameraController = camera;
  runnerGameController->runnerInputController = runner;
  runnerGameController->funRunnerHudController = hud;
  runnerGameController->collectablePlacementController = asset->Placement.Get();
  if (camera) {
    camera->PlayerTransform = runner->GetObject().GetHandle();
    // The camera starts behind and above the runner; its offset is measured from there.
    camera->GetTransform().SetPosition(runner->GetTransform().Position() + Vec3{0, 7, -12});
    camera->GetTransform().SetEuler({15, 0, 0});
  }
  if (tuning) tuning->Init(runner);
  // Has to follow the links above: StartGame connects the turn signs only if both the runner and
  // the HUD are already set.
  runnerGameController->StartGame();
}

}  // namespace corvane::funrunner
