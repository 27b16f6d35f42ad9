/*
 * Runs an air hockey table: a paddle steered by tilt, a computer paddle that chases the puck, the
 * puck itself, the goal triggers and a manager that ties them together. The manager's Init takes
 * the parts from the table object, hands out callbacks and starts play; goals, hits, level-ups and
 * lost pucks come back through those callbacks. A goal stops both paddles and the puck, waits one
 * second, puts them back and reopens the goal posts last. Play flags and named delayed calls are
 * the shared control state, so code that freezes the table has to clear the flags and cancel the
 * pending calls too.
 */
#include "games/airhockey/table/airhockey_table.h"

#include "core/audio.h"
#include "core/game_state.h"
#include "engine/base/log.h"
#include "engine/physics/colliders.h"
#include "engine/scene/engine.h"
#include "games/airhockey/table/match_frame.h"
#include "minigame/game_sounds.h"
#include "minigame/router.h"

#include <charconv>
#include <cmath>

namespace corvane {
namespace {

constexpr const char* kCollideSound = "AirhockeyCollide";
constexpr const char* kGoalSound = "AirhockeyGoal";

// The weight is clamped to 0..1, so a long step lands on b and cannot overshoot it.
float Lerp(float a, float b, float t) { return a + (b - a) * math::Clamp01(t); }

// A marker that was not set reads as 0 here and in the two helpers below, so callers may pass
// null.
float X(const Object* o) { return o ? o->GetTransform().Position().x : 0; }
float Z(const Object* o) { return o ? o->GetTransform().Position().z : 0; }
Vec3 At(const Object* o) { return o ? o->GetTransform().Position() : Vec3{0}; }

/// Clamps into the range that two markers give, whichever comes first.
float Between(float v, float a, float b) { return math::Clamp(v, std::min(a, b), std::max(a, b)); }

// Moves at most `most` units and lands exactly on the goal once it is in range, so a paddle does
// not jitter around its target. From x = 0 to x = 10 with `most` 0.3 it returns 0.3. The 1e-6 test
// keeps the division away from a zero length even when `most` is 0.
Vec3 Toward(Vec3 from, Vec3 to, float most) {
  const Vec3 d = to - from;
  const float length = glm::length(d);
  if (length <= most || length <= 1e-6f) return to;
  return from + d * (most / length);
}

}  // namespace

// ---- The user's paddle ------------------------------------------------------------------------------------

void AirHockeyPlayerController::Init() {
  body_ = GetObject().Get<Rigidbody>();
  ResetPlayerPosition();
  _isPlaying = true;
}

// FixedUpdate builds each step on PlayerPos, not on the transform, so both have to move home
// together. With the transform alone, the next step would carry the paddle back to its old target.
void AirHockeyPlayerController::ResetPlayerPosition() {
  const Vec3 home = At(PlayerResetPosition);
  GetTransform().SetPosition(home);
  PlayerPos = home;
  clampedPlayerPos = home;
}

// Leaves the paddle stopped for one more second. The name "StartGame" is the key that
// CancelTakeTimeAndReset cancels by, so the two have to stay the same.
void AirHockeyPlayerController::TakeTimeAndReset() {
  Invoke("StartGame", kTakeTimeSeconds, [this] { StartGame(); });
}

// Ends the back-off that BackOff began. Clearing _isRetreatWorking lets the next lasting contact
// start another one.
void AirHockeyPlayerController::turnOFfRetreat() {
  _retreat = false;
  _isRetreatWorking = false;
  // A back-off that ends in a goal pause or after the table stopped hands no control back.
  _isPlaying = !halted_;
}

void AirHockeyPlayerController::FixedUpdate() {
  const float dt = GetEngine().FixedDeltaTime();
  // Tested before _isPlaying, because BackOff clears that flag for the length of the retreat; the
  // other way round the paddle would stand still.
  if (_retreat) {
    // Backing off a puck that sticks: tilt control resumes from wherever the paddle stands.
    const Vec3 now = GetTransform().Position();
    PlayerPos = now;
    // At speed 15 for the 0.2 s of a retreat, the paddle gives way by about 3 units at most.
    const Vec3 next = Toward(now, At(RetreatPostition), kRetreatSpeed * dt);
    if (body_)
      body_->MovePosition(next);
    else
      GetTransform().SetPosition(next);
    return;
  }
  if (!_isPlaying) return;
  const InputState& input = GetEngine().Input();
  if (IsInputFromKeyboard) {
    // Keyboard input adds to the position on each physics step without the step time: with input 1
    // and PlayerSpeed 0.2 the target moves 0.2 units a step. In the tilt branch the same field
    // scales a target position instead, so a change to it acts differently in the two modes.
    PlayerPos.x += input.acceleration.y * PlayerSpeed;
    PlayerPos.z -= input.acceleration.x * PlayerSpeed;
  } else {
    Vec3 a{input.acceleration.x, 0, input.acceleration.y};
    // Caps the tilt at length 1, so a diagonal tilt is no stronger than a straight one, while
    // smaller tilts keep their strength.
    if (glm::dot(a, a) > 1) a = glm::normalize(a);
    // Tilt picks a place, not a speed. With the default fields, full tilt aims at 0.2 / 0.005 = 40
    // units, and a step of 0.02 s covers 0.02 * 1.2 = 2.4% of the remaining way, or 0.96 units
    // from a start at 0.
    PlayerPos.x = Lerp(PlayerPos.x, a.z * (PlayerSpeed + SensitivityFactor) / _gyroMax, dt * _velocity);
    PlayerPos.z = Lerp(PlayerPos.z, -a.x * PlayerSpeed / _gyroMax, dt * _velocity);
  }
  // The stored target itself is clamped, not just the position sent to the body. Otherwise
  // keyboard input held against an edge would pile up beyond it and have to be undone before the
  // paddle came back.
  PlayerPos.x = Between(PlayerPos.x, X(DownBound), X(UpBound));
  PlayerPos.z = Between(PlayerPos.z, Z(RightBound), Z(LeftBound));
  clampedPlayerPos = {PlayerPos.x, PlayerPos.y, PlayerPos.z};
  if (body_)
    body_->MovePosition(clampedPlayerPos);
  else
    GetTransform().SetPosition(clampedPlayerPos);
}

// Contact is reported again and again while it lasts, so _isRetreatWorking lets one BackOff run at
// a time; a failed check or turnOFfRetreat clears it.
void AirHockeyPlayerController::OnCollisionStay(const Collision& collision) {
  if (!collision.GetObject().HasTag(ah_tags::kPuck)) return;
  _isPuckStaying = true;
  if (_isRetreatWorking) return;
  _isRetreatWorking = true;
  StartTask(BackOff(), "BackOff");
}

void AirHockeyPlayerController::OnCollisionExit(const Collision& collision) {
  if (collision.GetObject().HasTag(ah_tags::kPuck)) _isPuckStaying = false;
}

Task AirHockeyPlayerController::BackOff() {
  // Gives a normal strike time to part. OnCollisionExit clears _isPuckStaying, so the test after
  // the wait tells a brief hit from a puck that is still pressed against the paddle.
  co_await Seconds(kRetreatCheckSeconds);
  if (!_isPuckStaying) {
    _isRetreatWorking = false;
    co_return;
  }
  _isPlaying = false;
  _retreat = true;
  Invoke("turnOFfRetreat", kRetreatSeconds, [this] { turnOFfRetreat(); });
}

// ---- The computer's paddle --------------------------------------------------------------------------------

void AirHockeyEnemyController::Init(std::function<void(int)> levelUp) {
  levelUp_ = std::move(levelUp);
  _currentLevel = 0;
  _secondsCounter = 0;
  body_ = GetObject().Get<Rigidbody>();
  ResetEnemyPosition();
  _isPlaying = true;
  _isTimerRunning = true;
  // A second Init would otherwise leave two timers counting into the same _secondsCounter, and
  // levels would come twice as fast.
  StopTask("LevelTimer");
  StartTask(LevelTimer(), "LevelTimer");
}

// With _isFirstTouch cleared, the puck has to be out of reach for at least one step before the
// sideways-only roll in FixedUpdate can happen again.
void AirHockeyEnemyController::ResetEnemyPosition() {
  GetTransform().SetPosition(At(StartingPostition));
  targetPosition = At(StartingPostition);
  _isFirstTouch = false;
  IsMoveOnlyHorizontal = false;
}

void AirHockeyEnemyController::TakeTimeAndReset() {
  Invoke("ResumeEnemy", AirHockeyPlayerController::kTakeTimeSeconds, [this] { ResumeEnemy(); });
}

Task AirHockeyEnemyController::LevelTimer() {
  // It runs through goal pauses and the restart menu alike.
  while (_isTimerRunning) {
    co_await Seconds(1);
    // The flag can change during the one-second wait, so it is tested again before the second is
    // counted.
    if (!_isTimerRunning) co_return;
    _secondsCounter += 1;
    if (_secondsCounter >= kLevelSeconds) {
      _currentLevel += 1;
      _secondsCounter = 0;
      LevelUp();
    }
  }
}

// Raises land at 30, 60, 90, 120 and 150 s; at 180 s the level is 6, which stops the timer and
// changes nothing else. From the defaults, five raises take MaxMovementSpeed from 10 to 37,
// MovementSpeedOffset from 0.3 to 0.5, _getReadyOffset from 0 to 6.5 and the puck's MaxSpeed from
// 16 to 41.
void AirHockeyEnemyController::LevelUp() {
  if (_currentLevel > kLastLevel) {
    _isTimerRunning = false;
    return;
  }
  if (levelUp_) levelUp_(_currentLevel);
  MaxMovementSpeed += kSpeedPerLevel;
  MovementSpeedOffset += kOffsetPerLevel;
  _getReadyOffset += kReachPerLevel;
  if (PuckObject)
    if (auto* puck = PuckObject->Get<AirHockeyPuck>()) puck->LevelUp();
}

void AirHockeyEnemyController::FixedUpdate() {
  if (!_isPlaying || !PuckObject) return;
  Random& random = GetEngine().GetRandom();
  const Vec3 p = PuckObject->GetTransform().Position();
  const Vec3 own = GetTransform().Position();
  const float right = Z(RightBound), left = Z(LeftBound);
  Vec3 target;
  // A larger _getReadyOffset moves this line toward the user, so higher levels react sooner. With
  // TopBound at x = 0, two level-ups shift it to -2.6. The chase target below is still held
  // between TopBound and BottomBound, so the paddle does not follow the puck out there.
  if (p.x < X(TopBound) - _getReadyOffset) {
    // The puck is out of reach: keep to the home line and shadow it, a little off its line.
    _isFirstTouch = true;
    // True on the first step after the puck leaves reach, so one sideways offset is drawn per
    // visit and kept. A new draw on each step would make the paddle tremble.
    if (isFirstTimeInOpponentsHalf) {
      isFirstTimeInOpponentsHalf = false;
      offsetXFromTarget = random.Range(-1.0f, 1.0f);
    }
    // Shadowing is slow: 1 to 3 units a second at the starting maximum of 10, drawn anew each
    // step.
    MovementSpeed = MaxMovementSpeed * random.Range(0.1f, 0.3f);
    target = {X(StartingPostition), own.y, Between(p.z + offsetXFromTarget, right, left)};
  } else {
    // Rolled once per approach: the next line closes this gate until the puck has been out of
    // reach again. A roll of 0 makes the paddle hold its x and only slide sideways.
    if (_isFirstTouch && !isFirstTimeInOpponentsHalf) IsMoveOnlyHorizontal = random.Range(0, 7) == 0;
    isFirstTimeInOpponentsHalf = true;
    // The lower end is a share of the maximum, so levels raise both ends: 3 to 10 at the start,
    // 18.5 to 37 after five level-ups.
    MovementSpeed = random.Range(MaxMovementSpeed * MovementSpeedOffset, MaxMovementSpeed);
    const auto* puck = PuckObject->Get<AirHockeyPuck>();
    // Going home from a trapped puck takes the paddle off it and gives it room to come free.
    if (puck && puck->IsPuckTrapped)
      target = At(StartingPostition);
    else
      target = {IsMoveOnlyHorizontal ? own.x : Between(p.x, X(TopBound), X(BottomBound)), own.y,
                Between(p.z, right, left)};
  }
  targetPosition = target;
  const Vec3 next = Toward(own, target, MovementSpeed * GetEngine().FixedDeltaTime());
  if (body_)
    body_->MovePosition(next);
  else
    GetTransform().SetPosition(next);
}

// ---- The puck ---------------------------------------------------------------------------------------------

void AirHockeyPuck::Init(std::function<void()> awardPlayerScore) {
  awardPlayerScore_ = std::move(awardPlayerScore);
  body_ = GetObject().Get<Rigidbody>();
  _checkTime = 0;
  // Gives the trap watch a true starting point; a leftover position would make the first sample
  // measure a distance the puck never travelled.
  _tempPostion = GetTransform().Position();
  _isTimeChecked = true;
  _isTrapResetterWorking = false;
  ResumePuck();
}

// Places the puck at rest on the chosen side and keeps its own height, so the markers' y does not
// matter. The trap sample restarts here too, or the jump would count as travel. FixedUpdate does
// not push a puck at zero speed, so it waits for a strike.
void AirHockeyPuck::resetPuckPosition(bool isPlayer) {
  if (body_) body_->SetVelocity(Vec3{0});
  const Vec3 to = At(isPlayer ? PlayerSideResetPosition : EnemySideResetPosition);
  GetTransform().SetPosition({to.x, GetTransform().Position().y, to.z});
  _tempPostion = GetTransform().Position();
}

void AirHockeyPuck::StopPuck() {
  _isPlaying = false;
  // This also turns off the minimum speed in FixedUpdate. ResumePuck leaves it off; contact with
  // the computer's paddle turns it on again.
  _isTimeChecked = false;
  if (body_) {
    body_->SetVelocity(Vec3{0});
    body_->SetKinematic(true);
  }
  StopTask("TrapTimer");
  GetObject().SetActive(false);
}

void AirHockeyPuck::ResumePuck() {
  _isPlaying = true;
  GetObject().SetActive(true);
  if (body_) {
    body_->SetKinematic(false);
    body_->SetContinuous(true);
  }
  if (auto* collider = GetObject().Get<Collider>()) collider->SetEnabled(true);
  IsPuckTrapped = false;
  // StopPuck may end TrapTimer in the middle of its wait, before the task can clear this flag.
  // Left set, it would keep any later timer from starting.
  _isTrapResetterWorking = false;
}

void AirHockeyPuck::Update() {
  if (delay > 0) delay -= GetEngine().DeltaTime();
  if (_isPlaying) KeepOnTable();
}

void AirHockeyPuck::KeepOnTable() {
  const Vec3 p = GetTransform().Position();
  const Vec3 kept{Between(p.x, X(UpBound), X(BottomBound)), p.y, Between(p.z, Z(RightBound), Z(LeftBound))};
  // Writes only when the clamp changed something, so a puck inside its box is left to the physics.
  // The velocity is not touched.
  if (kept != p) GetTransform().SetPosition(kept);
}

void AirHockeyPuck::FixedUpdate() {
  // A goal post can make the body kinematic before the manager stops the puck, so both states are
  // tested before any velocity is written.
  if (!_isPlaying || !body_ || body_->IsKinematic()) return;
  Vec3 v = body_->Velocity();
  // Drops vertical speed gained in contacts, so the puck keeps to the plane of the table and the
  // limits below measure travel along it.
  v.y = 0;
  if (_isTimeChecked) {
    // Sampled on the physics clock, so that a run plays the same wherever its frames fall.
    _checkTime += GetEngine().FixedDeltaTime();
    // The small margin keeps rounding from deciding which step takes the sample. With steps of
    // 0.02 s, ten add up to about 0.2 and do not pass; the eleventh, at 0.22, does.
    if (_checkTime > _checkInterval + 1e-4) {
      const Vec3 d = GetTransform().Position() - _tempPostion;
      // Squared distance, so the limit is about 1.58 units between samples. A puck running
      // straight at the minimum speed of 8 covers 1.76 units in 0.22 s, 3.1 squared, and counts as
      // free; one rattling in a corner does not get that far.
      if (glm::dot(d, d) < kTrappedSquared) {
        IsPuckTrapped = true;
        if (!_isTrapResetterWorking) StartTask(TrapTimer(), "TrapTimer");
      } else {
        IsPuckTrapped = false;
      }
      _tempPostion = GetTransform().Position();
      _checkTime = 0;
    }
    const float speed = glm::length(v);
    // Lifts a slow puck to 10 and keeps its direction: (3, 0, 4) has length 5 and becomes (6, 0,
    // 8). A puck at rest has no direction to scale, hence the lower limit, which also avoids a
    // division by zero.
    if (speed < kMinSpeed && speed > 1e-6f) v = v / speed * kRestartSpeed;
  }
  const float speed = glm::length(v);
  if (speed > MaxSpeed) v = v / speed * MaxSpeed;
  body_->SetVelocity(v);
  if (glm::dot(v, v) > 0) body_->WakeUp();
  KeepOnTable();
}

// After 6 s only the latest sample counts, not whether the puck was stuck throughout. If it still
// reads trapped, the watch is switched off and the flag cleared, so the computer's paddle stops
// going home and chases again; its hit then restarts the watch in OnCollisionEnter.
Task AirHockeyPuck::TrapTimer() {
  _isTrapResetterWorking = true;
  co_await Seconds(kTrapSeconds);
  _isTrapResetterWorking = false;
  if (IsPuckTrapped) {
    _isTimeChecked = false;
    IsPuckTrapped = false;
  }
}

void AirHockeyPuck::OnCollisionEnter(const Collision& collision) {
  Object& other = collision.GetObject();
  const float speed = body_ ? glm::length(body_->Velocity()) : 0;
  // The gap of 0.1 s, counted down in Update, keeps a burst of contacts from stacking the same
  // sound.
  if (delay <= 0 && !other.HasTag(ah_tags::kHole) && _isPlaying && speed > 0) {
    delay = kSoundGap;
    GameSounds::Play(*this, kCollideSound);
  }
  const Vec3 at = collision.contacts.empty() ? GetTransform().Position() : collision.contacts.front().point;
  AirHockeyEvents* events = AirHockeyEvents::In(GetScene());
  if (other.HasTag(ah_tags::kEnemy)) {
    _isTimeChecked = true;
    if (events) events->Struck(at, false);
  } else if (other.HasTag(ah_tags::kPlayer)) {
    if (events) events->Struck(at, true);
    // One bonus per return: further hits by the user earn nothing until the puck passes a bumper
    // trigger, which clears the flag in OnTriggerEnter.
    if (!_isPointGivenForFirstHit) {
      _isPointGivenForFirstHit = true;
      if (awardPlayerScore_) awardPlayerScore_();
    }
  } else if (!other.HasTag(ah_tags::kHole) && events) {
    events->WallHit(at, speed);
  }
}

void AirHockeyPuck::OnTriggerEnter(Collider& other) {
  if (other.GetObject().HasTag(ah_tags::kBumper)) _isPointGivenForFirstHit = false;
}

// ---- Goals and the outer boundary -------------------------------------------------------------------------

void AirHockeyGoalPostController::Init(std::function<void()> goalScored) {
  goalScored_ = std::move(goalScored);
  _isGoalScored = false;
}

void AirHockeyGoalPostController::OnTriggerEnter(Collider& other) {
  Object& puck = other.GetObject();
  if (!puck.HasTag(ah_tags::kPuck) || _isGoalScored) return;
  // Set before the handler runs and held until ResetGoalPost, so a puck that enters the trigger
  // again during the pause does not score twice.
  _isGoalScored = true;
  if (auto* body = puck.Get<Rigidbody>(); body && StopsPuck()) body->SetKinematic(true);
  if (goalScored_) goalScored_();
}

void AirHockeyMultiplayerGoalPostController::Init(std::function<void()> goalScored) {
  Log("Initialized seperately");
  AirHockeyGoalPostController::Init(std::move(goalScored));
}

void AirHockeyMultiplayerScoreController::Init(std::function<void(bool)> goalScored) {
  // The flag names the scorer, not the post: a puck in the user's own goal reports false.
  if (PlayerGoalPostController) PlayerGoalPostController->Init([goalScored] { goalScored(false); });
  if (AiGoalPostController) AiGoalPostController->Init([goalScored] { goalScored(true); });
}

void AirHockeyMultiplayerScoreController::ResetGoalPost() {
  if (PlayerGoalPostController) PlayerGoalPostController->ResetGoalPost();
  if (AiGoalPostController) AiGoalPostController->ResetGoalPost();
}

void AirHockeyScoreController::Init(std::function<void(bool)> goalScored) {
  ResetGoalPost();
  if (PlayerGoalPostController) PlayerGoalPostController->Init([goalScored] { goalScored(false); });
  if (AiGoalPostController) AiGoalPostController->Init([goalScored] { goalScored(true); });
}

void AirHockeyScoreController::Init(std::function<void(AHMPlayerType)> goalScored) {
  ResetGoalPost();
  if (PlayerGoalPostController)
    PlayerGoalPostController->Init([goalScored] { goalScored(AHMPlayerType::Player); });
  if (AiGoalPostController) AiGoalPostController->Init([goalScored] { goalScored(AHMPlayerType::AI); });
}

void AirHockeyScoreController::ResetGoalPost() {
  if (PlayerGoalPostController) PlayerGoalPostController->ResetGoalPost();
  if (AiGoalPostController) AiGoalPostController->ResetGoalPost();
}

void AirHockeyOuterBoundary::OnTriggerEnter(Collider& other) {
  if (other.GetObject().HasTag(ah_tags::kPuck) && puckOut_) puckOut_();
}

void AirHockeyOuterBoundaryControlller::Init(std::function<void()> puckOutOfBound) {
  // The boundaries call back through this object and read the stored handler at that moment, so a
  // later Init replaces it for all of them. They hold a plain `this`, so this object has to
  // outlive them.
  puckOutOfBound_ = std::move(puckOutOfBound);
  for (AirHockeyOuterBoundary* boundary : All())
    if (boundary)
      boundary->Init([this] {
        if (puckOutOfBound_) puckOutOfBound_();
      });
}

// ---- The game ---------------------------------------------------------------------------------------------

void AirHockeyGameManager::OnSceneReady() {
  if (!hudController) hudController = GetScene().FindComponent<MiniGameHudController>(true);
  Init();
}

void AirHockeyGameManager::Init() {
  if (IsMultiplayer)
    GameSounds::PlayMusic(GameSoundEfect::AirhockeyMultiplayerBGM, CorvaneMusic::AirHockeyMultiplayer,
                          "AirhockeyMultiplayerBGM");
  else
    GameSounds::PlayMusic(GameSoundEfect::AirhockeyBGM, CorvaneMusic::AirHockey, "AirhockeyBGM");
  if (AirhockeyTable)
    if (auto* table = AirhockeyTable->Get<AirHockeyTableController>()) {
      PlayerController = table->PlayerController;
      EnemyController = table->EnemyController;
      ScoreController = table->ScoreController;
      PuckController = table->PuckController;
      OuterBoundaryController = table->OuterBoundaryController;
    }
  // Without one of these parts the setup ends before any callback is set or the run is started.
  // The outer boundary is optional and is tested separately below.
  if (!PlayerController || !EnemyController || !ScoreController || !PuckController || !miniGameController)
    return;
  _isRestartPop = false;
  // Has to come before the controller's Init and start, so that the match's game type and its 180
  // s are in the run's state by then.
  if (IsMultiplayer) InitMatch();
  miniGameController->Init();
  miniGameController->StartMiniGame();
  // The callbacks hold a handle instead of `this`, and look the game up on each call, so one that
  // fires after the game has gone does nothing.
  auto self = GetHandle<AirHockeyGameManager>();
  if (OuterBoundaryController)
    OuterBoundaryController->Init([self] {
      if (auto* game = self.Get()) game->PuckOut();
    });
  if (IsMultiplayer) {
    // A match counts goals only: no hit bonus, and the computer speeds up without a banner.
    PuckController->Init([] {});
    ScoreController->Init([self](AHMPlayerType side) {
      auto* game = self.Get();
      if (!game || game->matchDecided_) return;
      game->goalScored_ = game->StartTask(game->GoalScoredForMultiplayer(side), "GoalScored");
    });
    PlayerController->Init();
    EnemyController->Init([](int) {});
    // The registration pass: it scores nothing and keeps the end handler for a clock that runs out.
    goalScored_ = StartTask(GoalScoredForMultiplayer(AHMPlayerType::Player), "GoalScored");
  } else {
    PuckController->Init([self] {
      if (auto* game = self.Get()) game->miniGameController->AddScore(kHitScore);
    });
    ScoreController->Init([self](bool user) {
      if (auto* game = self.Get()) game->goalScored_ = game->StartTask(game->GoalScored(user), "GoalScored");
    });
    PlayerController->Init();
    EnemyController->Init([self](int level) {
      if (auto* game = self.Get()) game->LevelUp(level);
    });
  }
  // Has to follow the puck's Init, which fetches the body whose velocity is cleared here. The
  // first serve goes to the user's side.
  PuckController->resetPuckPosition(true);
  miniGameController->OnReStartMenuInvoked.Subscribe(self.Weak().lock(), [self] {
    if (auto* game = self.Get()) game->RestartMenuOpened();
  });
  miniGameController->OnTwistIndicatorHide.Subscribe(self.Weak().lock(), [] {});
  _isGoalScored = false;
}

Task AirHockeyGameManager::GoalScored(bool isPlayerScored) {
  _isGoalScored = true;
  if (AudioController* audio = AudioController::Find()) audio->StopSound();
  GameSounds::Play(*this, kGoalSound);
  if (AirHockeyEvents* events = AirHockeyEvents::In(GetScene()))
    events->Goal(PuckController->GetTransform().Position(), isPlayerScored);
  (isPlayerScored ? userGoals_ : computerGoals_) += 1;
  PuckController->StopPuck();
  PlayerController->PauseGame();
  EnemyController->StopEnemy();
  co_await Seconds(kGoalPauseSeconds);
  // The restart menu can open during the wait. The table then has to stay stopped, so nothing
  // below may run.
  if (!_isRestartPop) {
    PlayerController->ResetPlayerPosition();
    EnemyController->ResetEnemyPosition();
    if (isPlayerScored) {
      // The computer conceded: the puck comes to its side and it waits a second longer.
      PuckController->resetPuckPosition(false);
      EnemyController->TakeTimeAndReset();
      PlayerController->StartGame();
      PuckController->ResumePuck();
      miniGameController->AddScore(kGoalScore);
    } else {
      PuckController->resetPuckPosition(true);
      PlayerController->TakeTimeAndReset();
      EnemyController->ResumeEnemy();
      PuckController->ResumePuck();
    }
    // Comes after the puck has been moved away. Reopened earlier, the post could count the same
    // puck again while it was still in the mouth.
    ScoreController->ResetGoalPost();
  }
  _isGoalScored = false;
}

void AirHockeyGameManager::InitMatch() {
  if (shutDownSession) shutDownSession(GetEngine());
  Scene& scene = GetScene();
  if (!aHMGameOverController) aHMGameOverController = scene.FindComponent<AHMGameOverController>(true);
  if (!AHMhud) AHMhud = scene.FindComponent<AHMHudController>(true);
  if (!PopUpController) PopUpController = scene.FindComponent<AirhockeyMultiplayerPopUpController>(true);
  isFirstTime = true;
  matchDecided_ = false;
  if (RunServices* services = GetEngine().GetService<RunServices>()) {
    GameState& run = services->Run();
    run.CurrentGameType = GameType::CountDown;
    run.CurrentGameInfo->CountDownTime = kMatchSeconds;
  }
}

Task AirHockeyGameManager::GoalScoredForMultiplayer(AHMPlayerType userType) {
  const bool registration = isFirstTime;
  const int goals = registration ? 0 : 1;
  // The argument names the goal that was hit, so the computer's goal means a point for the user.
  const bool userScored = userType == AHMPlayerType::AI;
  if (!registration) {
    _isGoalScored = true;
    if (AudioController* audio = AudioController::Find()) audio->StopSound();
    GameSounds::Play(*this, kGoalSound);
    if (AirHockeyEvents* events = AirHockeyEvents::In(GetScene()))
      events->Goal(PuckController->GetTransform().Position(), userScored);
    (userScored ? userGoals_ : computerGoals_) += 1;
    PuckController->StopPuck();
    PlayerController->PauseGame();
    EnemyController->StopEnemy();
    ShowGoal();
  }
  co_await Seconds(kGoalPauseSeconds);
  // A match decided meanwhile stays stopped behind its pop-up.
  if (!_isRestartPop && !matchDecided_) {
    if (!registration) {
      PlayerController->ResetPlayerPosition();
      EnemyController->ResetEnemyPosition();
    }
    auto self = GetHandle<AirHockeyGameManager>();
    // Both handlers end in MatchEnded, which works out the result from the counts; `line` changes
    // the log text alone. It is a bare pointer kept inside the handler, so it has to be given
    // string literals.
    auto ended = [self](const char* line) {
      return [self, line](const AiGameScoreData& data) {
        if (auto* game = self.Get()) game->MatchEnded(data);
        Log("{}", line);
      };
    };
    // The reverse of GoalScored, where the side that conceded gets the puck.
    if (userScored) {
      // The scorer serves: the puck comes to the user's side, and the user waits a second longer.
      PuckController->resetPuckPosition(true);
      PlayerController->TakeTimeAndReset();
      EnemyController->ResumeEnemy();
      PuckController->ResumePuck();
      // Comes after the paddles and the puck are set going. If this goal decides the match and the
      // handler runs at once, MatchEnded has the last word and cancels the delayed start made
      // above.
      miniGameController->AddScore(goals, AHMPlayerType::AI, ended("You Won"));
    } else {
      if (!registration) {
        PuckController->resetPuckPosition(false);
        EnemyController->TakeTimeAndReset();
        PlayerController->StartGame();
        PuckController->ResumePuck();
      }
      miniGameController->AddScore(goals, AHMPlayerType::Player, ended("You failed"));
    }
    if (!matchDecided_) ScoreController->ResetGoalPost();
  }
  _isGoalScored = false;
  isFirstTime = false;
}

void AirHockeyGameManager::ShowGoal() {
  if (AHMhud) AHMhud->ShowGoal();
}

void AirHockeyGameManager::MatchEnded(const AiGameScoreData& scoreData) {
  // Both the clock and a last goal can end the match; the first report wins, so one result is
  // posted and one pop-up shown.
  if (matchDecided_) return;
  matchDecided_ = true;
  // The clock stops with the decision, and nothing pending may start the table again.
  miniGameController->StopMiniGame();
  PlayerController->CancelTakeTimeAndReset();
  EnemyController->CancelTakeTimeAndReset();
  PlayerController->CancelInvoke("turnOFfRetreat");
  // The retreat branch of the paddle's FixedUpdate ignores _isPlaying, so PauseGame alone would
  // not stop a back-off. With its end call cancelled just above, the flag has to be cleared by
  // hand.
  PlayerController->_retreat = false;
  PuckController->StopPuck();
  PlayerController->PauseGame();
  EnemyController->StopEnemy();
  ShowPopUp(scoreData);
}

void AirHockeyGameManager::ShowPopUp(const AiGameScoreData& scoreData) {
  // The scores come as text and are compared as numbers, since as text "10" sorts before "9". Text
  // that does not start with a number counts as 0.
  auto count = [](const std::string& text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
  };
  const int mine = count(scoreData.LocalPlayerScore), theirs = count(scoreData.RemotePlayerScore);
  const std::string myName = MatchPlayerName(GetEngine());
  const std::string theirName = AHMhud && !AHMhud->GetOpponentName().empty()
                                    ? AHMhud->GetOpponentName()
                                    : std::string(AHMHudController::kComputerName);
  auto self = GetHandle<AirHockeyGameManager>();
  auto home = [self] {
    if (auto* game = self.Get()) game->handleHome();
  };
  auto retry = [self] {
    if (auto* game = self.Get()) game->handleRetry();
  };
  if (mine == theirs) {
    Log("ths game is Draw");
    PosteScore(win_status::kDraw);
    if (PopUpController)
      PopUpController->DrawActivate(myName, scoreData.LocalPlayerScore, theirName,
                                    scoreData.RemotePlayerScore, home, retry);
  } else if (mine > theirs) {
    Log("ths game is Won");
    PosteScore(win_status::kWon);
    if (PopUpController)
      PopUpController->YouwinActivate(myName, scoreData.LocalPlayerScore, theirName,
                                      scoreData.RemotePlayerScore, home, retry);
  } else {
    Log("ths game is failed");
    PosteScore(win_status::kLost);
    if (PopUpController)
      PopUpController->YouLostActivate(myName, scoreData.LocalPlayerScore, theirName,
                                       scoreData.RemotePlayerScore, home, retry);
  }
}

void AirHockeyGameManager::PosteScore(std::string_view status) {
  // Without a HUD there is no elapsed time to read, and the result is posted with 0 seconds
  // played.
  const float played = hudController ? hudController->GetElapsedTime() : 0;
  if (RunServices* services = GetEngine().GetService<RunServices>())
    services->Run().IsGameCompletedCountDownOver = false;
  if (aHMGameOverController) aHMGameOverController->CreateExcercise(MatchResult(played), status);
}

void AirHockeyGameManager::handleRetry() {
  if (RunServices* services = GetEngine().GetService<RunServices>())
    services->LoadScene(std::string(scenes::kAirhockeyMultiplayer), {});
}

void AirHockeyGameManager::handleHome() {
  if (RunServices* services = GetEngine().GetService<RunServices>()) services->LoadScene(scenes::kMenu, {});
}

// Called by the computer's paddle before it raises its own speed. Levels 1 to 4 show a banner.
// Levels 3, 4 and 5 each add speedIncrementor to the user's paddle, which takes the default 0.2 to
// 0.5.
void AirHockeyGameManager::LevelUp(int level) {
  if (level <= kLastBannerLevel && hudController) hudController->ShowLevelCompleted(level);
  if (level >= 3 && level <= 5) PlayerController->PlayerSpeed += PlayerController->speedIncrementor;
  if (AirHockeyEvents* events = AirHockeyEvents::In(GetScene())) events->LevelUp(level);
}

// A lost puck scores for nobody and causes no pause: the play flags stay as they are, and the puck
// is served to the user.
void AirHockeyGameManager::PuckOut() {
  PlayerController->ResetPlayerPosition();
  EnemyController->ResetEnemyPosition();
  PuckController->resetPuckPosition(true);
}

void AirHockeyGameManager::RestartMenuOpened() {
  // GoalScored and GoalScoredForMultiplayer test this after their wait, so a goal pause already
  // under way does not set the table going behind the menu.
  _isRestartPop = true;
  PlayerController->CancelTakeTimeAndReset();
  EnemyController->CancelTakeTimeAndReset();
  PlayerController->CancelInvoke("turnOFfRetreat");
  PlayerController->_retreat = false;
  if (AudioController* audio = AudioController::Find()) audio->PauseMusic();
  PlayerController->PauseGame();
  EnemyController->StopEnemy();
  PuckController->StopPuck();
}

}  // namespace corvane
