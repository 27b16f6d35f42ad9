/*
 * Runs a tilt game in which a pointer scores for the time it spends near the centre of a set of
 * rings. Its trigger events step a ring colour outwards and inwards; the colour sets the pace of
 * the counting task and the label and tune that go with it, and staying in green also feeds a
 * bonus bar. The game controller joins these parts with callbacks, settles the mode and starts
 * play after a lead-in. A twist break stops pointer and ring mover, puts both back in the centre
 * and starts them again after a wait.
 */
#include "games/levels/planktimer/plank_timer.h"

#include "core/audio.h"
#include "engine/physics/colliders.h"
#include "engine/scene/engine.h"
#include "minigame/game_sounds.h"
#include "minigame/services.h"

#include <cmath>

namespace corvane {

namespace {
constexpr const char* kTuneBundle = "planktimer/planktimerbgm";
// Names the counting task for both starting and stopping it, so the two must use the same text.
constexpr const char* kCountUp = "CountUp";
constexpr const char* kBonusCount = "BonusCount";

/// The scene's player, when the app's player stands behind it (not in tests and tools).
InGameAudioController* GameAudio() {
  return AudioController::Find() ? InGameAudioController::Find() : nullptr;
}
}  // namespace

// ---- HUD -------------------------------------------------------------------------------------------------

PlankTimerHudController::PlankTimerHudController() {
  SetLayout("planktimer/PlankTimerHud");
  WidgetSet& w = Widgets();
  multipleText = &w.Add<Text>("multipleText");
  multipleText->SetText("3X");
  multipleText->SetTint(kGreen);
  BonusImage = &w.Add<Image>("BonusImage");
  BonusImage->SetVisible(false);
  scoreBg = &w.Add<Image>("scoreBg");
  scoreBg->SetTint(kGreen);
  ProgressBar = &w.Add<Image>("ProgressBar");
  ProgressBar->SetFillAmount(0);
}

// Changes the label and the tints, not the score: CountUp adds one point per tick whatever the
// label says, and the ring sets the time between ticks. Types 2 and 3 look the same, and a value
// outside 0 to 3 leaves the HUD as it was.
void PlankTimerHudController::SetScoreColor(int type) {
  std::string label;
  Color color;
  switch (type) {
    case 0:
      label = "3X", color = kGreen;
      break;
    case 1:
      label = "2X", color = kYellow;
      break;
    case 2:
    case 3:
      label = "1X", color = kRed;
      break;
    default:
      return;
  }
  multipleText->SetText(label);
  multipleText->SetTint(color);
  scoreBg->SetTint(color);
  Clock().TimerText->SetTint(color);
  Clock().TimerTextHour->SetTint(color);
}

// Stopping the earlier task first gives a second bonus its full time on screen; otherwise the
// first task's end would hide the image early.
void PlankTimerHudController::ShowBonus() {
  StopTask("BonusEnabler");
  StartTask(BonusEnabler(), "BonusEnabler");
}

Task PlankTimerHudController::BonusEnabler() {
  BonusImage->SetVisible(true);
  co_await Seconds(kBonusSeconds);
  BonusImage->SetVisible(false);
}

// ---- Bonus bar
// ---------------------------------------------------------------------------------------------

void PlankTimerRingsManager::InSideGreenRing() {
  if (_isTimerStarted || !IsPlayerInsideGreenRing) return;
  _isTimerStarted = true;
  waitTime = 0;
  // One count at once and one a second after it; the fifth ends the wait.
  InvokeRepeating(kBonusCount, 0, 1, [this] { Count(); });
}

// The five counts fall at 0, 1, 2, 3 and 4 s, so filling begins 4 s after the wait started, not 5.
// _isTimerStarted stays true while the bar fills, which keeps InSideGreenRing from starting a
// second wait meanwhile.
void PlankTimerRingsManager::Count() {
  waitTime += 1;
  if (waitTime < kCountsBeforeFill) return;
  CancelInvoke(kBonusCount);
  waitTime = 0;
  _isFiveSecondsReached = true;
}

// Leaving green throws away the wait and a half-filled bar alike, so coming back starts from the
// first count.
void PlankTimerRingsManager::OutOfGreen() {
  CancelInvoke(kBonusCount);
  waitTime = 0;
  ProgressTime = 0;
  _isTimerStarted = false;
  _isFiveSecondsReached = false;
  SetFill(0);
}

void PlankTimerRingsManager::Update() {
  if (!_isPlaying || !_isFiveSecondsReached || !IsPlayerInsideGreenRing) return;
  ProgressTime += GetEngine().DeltaTime();
  // An interval of 0 or less counts as full at once instead of dividing by zero.
  SetFill(ProgressTimeInterval > 0 ? ProgressTime / ProgressTimeInterval : 1);
  if (Fill() < 1) return;
  ProgressTime = 0;
  _isFiveSecondsReached = false;
  SetFill(0);
  // Has to be cleared before InSideGreenRing, which would otherwise return at its guard and start
  // no further round. The bonus callback comes last, when the next wait is already set up.
  _isTimerStarted = false;
  InSideGreenRing();
  if (_gotBonus) _gotBonus();
}

// ---- Ring mover ------------------------------------------------------------------------------------------

void PlankTimerDynamicModeController::StartDynamicMovement() {
  _timeCounter = GetEngine().Time();
  _index = 1;
  _indexValue = 1;
  _isWorking = true;
}

void PlankTimerDynamicModeController::ResetPosition() {
  // Drops a move under way and restarts the rest before the next one, but leaves _isWorking as it
  // is.
  _isReadyToMove = false;
  if (RingParent) RingParent->GetTransform().SetLocalPosition({0, 0, 0});
  _timeCounter = GetEngine().Time();
  _index = 1;
  _indexValue = 1;
}

void PlankTimerDynamicModeController::Update() {
  if (!_isWorking || !RingParent || MovePositions.size() < 3) return;
  const double now = GetEngine().Time();
  // Arrival sets _timeCounter again, so TimeInterval is the rest between two moves and the travel
  // time comes on top.
  if (!_isReadyToMove && now - _timeCounter >= TimeInterval) {
    _timeCounter = now;
    _isReadyToMove = true;
    // From index 1 with a step of +1 the first stop is 2, where the step flips to -1; then come 1
    // and 0, where it flips back. The stops thus run 2, 1, 0, 1, 2 and so on.
    _index += _indexValue;
    if (_index <= 0 || _index >= 2) _indexValue = -_indexValue;
    _nextPosition = MovePositions[static_cast<size_t>(std::clamp(_index, 0, 2))];
    if (onEvent) onEvent("move");
  }
  if (!_isReadyToMove) return;
  Transform& carrier = RingParent->GetTransform();
  const Vec3 at = carrier.LocalPosition();
  const Vec3 to = _nextPosition - at;
  const float step = Speed * GetEngine().DeltaTime();
  const float left = glm::length(to);
  // A step that would reach or pass the target lands exactly on it, which also keeps the division
  // away from a distance of 0.
  carrier.SetLocalPosition(left <= step ? _nextPosition : at + to / left * step);
  const Vec3 rest = _nextPosition - carrier.LocalPosition();
  // This is a squared distance, so 1e-5 means within about 0.003 units.
  if (glm::dot(rest, rest) <= 1e-5f) {
    _isReadyToMove = false;
    _timeCounter = now;
    if (onEvent) onEvent("arrive");
  }
}

// ---- Pointer -------------------------------------------------------------------------------------------

void PlankTimerPlayerController::Init(std::function<void(int, RingColor, bool)> changedRingColor,
                                      std::function<void()> collidedWithBound,
                                      std::function<void()> insideGreen, std::function<void()> outsideGreen,
                                      PlankTimerMode gameMode) {
  _changedRingColor = std::move(changedRingColor);
  _collidedWithBound = std::move(collidedWithBound);
  _insideGreen = std::move(insideGreen);
  _outsideGreen = std::move(outsideGreen);
  _gameMode = gameMode;
  // With the flag cleared, the report below goes through even if _isInsideGreen is already true.
  // It calls _insideGreen at once, so the callbacks have to be stored before it.
  reported_ = false;
  ReportInside();
  if (aim) {
    const Vec4 view = aim->View();
    minX = view.x, minY = view.y, maxX = view.z, maxY = view.w;
    // Keeps the pointer 0.7 away from each edge of the view: with an edge at 5 it stops at 4.3.
    aim->pointer.min = {minX + 0.7f, minY + 0.7f};
    aim->pointer.max = {maxX - 0.7f, maxY - 0.7f};
    aim->pointer.speed = _speed;
    aim->pointer.gyroMax = gyroMax;
    aim->pointer.Velocity = Velocity;
  }
}

// Calls back on a change, or on the first report after Init; repeats are dropped. ReportOutside
// mirrors it and shares the same two flags.
void PlankTimerPlayerController::ReportInside() {
  if (reported_ && _isInsideGreen) return;
  reported_ = true;
  _isInsideGreen = true;
  if (_insideGreen) _insideGreen();
}

void PlankTimerPlayerController::ReportOutside() {
  if (reported_ && !_isInsideGreen) return;
  reported_ = true;
  _isInsideGreen = false;
  if (_outsideGreen) _outsideGreen();
}

void PlankTimerPlayerController::Emit(const std::string& event) const {
  if (onEvent) onEvent(event, GetObject().GetTransform().Position());
}

void PlankTimerPlayerController::Background(int which) {
  // 0 stops it; 1 is the tune of leaving the centre, 2 the one of leaving the middle ring.
  if (InGameAudioController* player = GameAudio()) player->StopBackgroundAudio();
  backgroundSound_ = which;
  if (which == 1)
    GameSounds::PlayTune(GameSoundEfect::PlankTimerCenterRingLeaving, kTuneBundle, "PlankBGM1");
  else if (which == 2)
    GameSounds::PlayTune(GameSoundEfect::PlankTimerMiddleRingLeaving, kTuneBundle, "PlankBGM2");
}

void PlankTimerPlayerController::StartGame() {
  StartCountUp();
  _isPlaying = true;
  _currentRingColor = RingColor::Green;
  // The other modes keep the interval they had and get no label or tune here, while the colour
  // goes back to green in any mode.
  if (_gameMode == PlankTimerMode::Freestyle) {
    timeCheck = _greenCheckTime;
    if (hudController) hudController->SetScoreColor(0);
    Background(0);
  }
  if (aim) aim->moving = true;
}

void PlankTimerPlayerController::PauseGame() {
  StopCountUp();
  _isPlaying = false;
  if (aim) aim->moving = false;
}

// Leaves just the green collider on, the state from which OnTriggerEnter switches on the rings
// further out one by one. _currentRingColor is not touched here; StartGame sets it to green.
void PlankTimerPlayerController::ResetGame() {
  ReportInside();
  currentXPos = currentYPos = 0;
  if (aim) aim->Place({0, 0});
  SetRing(greenRing, true);
  SetRing(yellowRing, false);
  SetRing(RedringRing, false);
  SetRing(OuterRing1, false);
  if (hudController) hudController->SetScoreColor(0);
}

void PlankTimerPlayerController::StartCountUp() {
  // One counter at a time: a second start replaces the first.
  StopTask(kCountUp);
  StartTask(CountUp(), kCountUp);
}

void PlankTimerPlayerController::StopCountUp() { StopTask(kCountUp); }

Task PlankTimerPlayerController::CountUp() {
  for (;;) {
    // timeCheck is read as each wait begins, so a change of ring shows from the next wait on and
    // the one under way keeps its length.
    co_await Seconds(timeCheck);
    // Black scores nothing but keeps the task alive for when the colour changes. The test follows
    // the wait, so skipping a tick can't make the loop spin.
    if (_currentRingColor == RingColor::Black) continue;
    countUpTime += 1;
    const bool green = _currentRingColor == RingColor::Green;
    // DarkRed and VeryDarkRed are both reported as plain Red.
    const RingColor shown = green                                    ? RingColor::Green
                            : _currentRingColor == RingColor::Yellow ? RingColor::Yellow
                                                                     : RingColor::Red;
    if (_changedRingColor) _changedRingColor(1, shown, green);
    Emit("tick");
  }
}

void PlankTimerPlayerController::SetRing(Collider* ring, bool on) {
  if (ring) ring->SetEnabled(on);
}

void PlankTimerPlayerController::FixedUpdate() {
  if (!aim) return;
  aim->moving = _isPlaying;
  currentXPos = aim->Position().x;
  currentYPos = aim->Position().y;
}

// The colours form a chain from the centre out: Green, Yellow, Red, DarkRed, VeryDarkRed, Black.
// Going straight out, kCoin leads to Yellow, kObstacle to Red, kHole to DarkRed, kGround to
// VeryDarkRed and kRough to Black. Each band checks the colour it is entered from, so a contact
// out of turn changes nothing and emits no event.
void PlankTimerPlayerController::OnTriggerEnter(Collider& other) {
  Object& band = other.GetObject();
  const RingColor was = _currentRingColor;
  if (band.HasTag(plank_tags::kCoin)) {
    if (was != RingColor::Green) return;
    _currentRingColor = RingColor::Yellow;
    timeCheck = _yellowCheckTime;
    Background(1);
    if (hudController) hudController->SetScoreColor(1);
    SetRing(yellowRing, true);
    // Reaches OutOfGreen through the callback, which empties the bonus bar.
    if (_isInsideGreen) ReportOutside();
  } else if (band.HasTag(plank_tags::kObstacle)) {
    if (was != RingColor::Yellow) return;
    _currentRingColor = RingColor::Red;
    if (hudController) hudController->SetScoreColor(2);
    timeCheck = _redCheckTime;
    Background(2);
    SetRing(RedringRing, true);
  } else if (band.HasTag(plank_tags::kHole)) {
    if (was == RingColor::Red) {
      _currentRingColor = RingColor::DarkRed;
      timeCheck = _redCheckTime;
      SetRing(OuterRing1, true);
    } else if (was == RingColor::VeryDarkRed) {
      // Coming back into the hole from further out keeps the colour but starts the counter again,
      // which OnTriggerExit stopped on the way out.
      timeCheck = _darkReturnCheckTime;
      StartCountUp();
    } else {
      return;
    }
  } else if (band.HasTag(plank_tags::kGround)) {
    if (was != RingColor::DarkRed && was != RingColor::Black) return;
    _currentRingColor = RingColor::VeryDarkRed;
    timeCheck = _redCheckTime;
  } else if (band.HasTag(plank_tags::kRough)) {
    if (was != RingColor::VeryDarkRed) return;
    _currentRingColor = RingColor::Black;
  } else {
    return;
  }
  Emit(std::string("enter ") + band.Tag());
}

// Walks the chain back: from Black, leaving kRough, kGround, kHole, kObstacle and kCoin in that
// order gives VeryDarkRed, DarkRed, Red, Yellow and Green.
void PlankTimerPlayerController::OnTriggerExit(Collider& other) {
  Object& band = other.GetObject();
  const RingColor was = _currentRingColor;
  if (band.HasTag(plank_tags::kCoin)) {
    if (was != RingColor::Yellow) return;
    _currentRingColor = RingColor::Green;
    timeCheck = _greenCheckTime;
    if (hudController) hudController->SetScoreColor(0);
    Background(0);
    if (!_isInsideGreen) ReportInside();
    SetRing(yellowRing, false);
  } else if (band.HasTag(plank_tags::kObstacle)) {
    if (was == RingColor::Red) {
      _currentRingColor = RingColor::Yellow;
      if (hudController) hudController->SetScoreColor(1);
      Background(1);
      SetRing(RedringRing, false);
      SetRing(greenRing, true);
      timeCheck = _yellowCheckTime;
    } else {
      // Leaving the obstacle in a colour other than Red switches the green collider off and emits
      // nothing; the way back from Red to Yellow switches it on again.
      SetRing(greenRing, false);
      return;
    }
  } else if (band.HasTag(plank_tags::kHole)) {
    if (was == RingColor::DarkRed) {
      _currentRingColor = RingColor::Red;
      timeCheck = _redCheckTime;
      if (hudController) hudController->SetScoreColor(2);
      SetRing(OuterRing1, false);
      SetRing(yellowRing, true);
    } else if (was == RingColor::VeryDarkRed) {
      // Beyond the hole no ticks come at all, until the hole is entered again or StartGame runs.
      StopCountUp();
      SetRing(yellowRing, false);
    } else {
      return;
    }
  } else if (band.HasTag(plank_tags::kGround)) {
    if (was != RingColor::VeryDarkRed) return;
    _currentRingColor = RingColor::DarkRed;
  } else if (band.HasTag(plank_tags::kRough)) {
    if (was != RingColor::Black) return;
    _currentRingColor = RingColor::VeryDarkRed;
  } else {
    return;
  }
  Emit(std::string("exit ") + band.Tag());
}

// ---- Scene ----------------------------------------------------------------------------------------------

void PlankTimerGameControler::OnSceneReady() {
  RunServices* services = GetEngine().GetService<RunServices>();
  if (auto* navigator = ScreenNavigationController::Find()) GameMode = navigator->PlankTimerGameMode;
  // Tested after the navigator, so a multiplayer challenge plays Static whatever mode was picked
  // there.
  if (services && services->Run().CurrentChallegeType == ChallengeType::MultiPlayer)
    GameMode = PlankTimerMode::Static;
  GetEngine().Input().gyroEnabled = true;
  SetScreenOrientation(GetEngine(), ScreenOrientation::LandscapeLeft);
  // Without it nothing gets wired or started; the callbacks and StartGame use this pointer without
  // testing it.
  if (!miniGameController) return;
  miniGameController->Init();
  // The callbacks hold this handle and look the controller up on each call, so one that fires
  // after it is gone does nothing.
  auto self = GetHandle<PlankTimerGameControler>();
  if (playerController) {
    playerController->hudController = hud;
    // Init reports the pointer as inside straight away, so the third callback already runs before
    // Init returns.
    playerController->Init(
        [self](int score, RingColor, bool) {
          // Nothing scores once the clock has run out, even in the frame that opens the game-over screen.
          if (auto* me = self.Get(); me && me->miniGameController->IsActive)
            me->miniGameController->AddScore(score);
        },
        [self] {
          if (auto* me = self.Get()) me->ActivateTwist();
        },
        [self] {
          if (auto* me = self.Get(); me && me->RingsManager) {
            me->RingsManager->IsPlayerInsideGreenRing = true;
            me->RingsManager->InSideGreenRing();
          }
        },
        [self] {
          if (auto* me = self.Get(); me && me->RingsManager) {
            me->RingsManager->IsPlayerInsideGreenRing = false;
            me->RingsManager->OutOfGreen();
          }
        },
        GameMode);
  }
  if (RingsManager) {
    RingsManager->_gotBonus = [self] {
      auto* me = self.Get();
      if (!me) return;
      // The same rule as for ticks: once the run is not active, a full bar brings neither points
      // nor the bonus image.
      if (!me->miniGameController->IsActive) return;
      if (me->hud) me->hud->ShowBonus();
      me->miniGameController->AddScore(PlankTimerRingsManager::kBonusPoints);
      if (me->playerController && me->playerController->onEvent)
        me->playerController->onEvent("bonus", me->playerController->GetObject().GetTransform().Position());
    };
    RingsManager->_isTimerStarted = false;
    RingsManager->_isPlaying = true;
  }
  // Settles the mode for the whole scene: StartGame and ResumeGame later just ask whether the
  // mover is enabled.
  if (GameMode == PlankTimerMode::Freestyle) {
    if (RingsManager) RingsManager->SetEnabled(false);
    if (DynamicModeController) DynamicModeController->SetEnabled(false);
    if (hud && hud->ProgressBar) hud->ProgressBar->SetVisible(false);
  } else if (GameMode == PlankTimerMode::Dynamic) {
    if (DynamicModeController) DynamicModeController->SetEnabled(true);
  } else {
    if (DynamicModeController) DynamicModeController->SetEnabled(false);
  }
  miniGameController->OnReStartMenuInvoked.Subscribe(self.Weak().lock(), [self] {
    if (auto* me = self.Get()) me->Pause();
  });
  miniGameController->CountDownTimmerComplete.Subscribe(self.Weak().lock(), [self] {
    if (auto* me = self.Get()) me->Pause();
  });
  // Ends a twist break: ActivateTwist stopped play and showed the indicator, and its hiding leads
  // on to ResumeGame.
  miniGameController->OnTwistIndicatorHide.Subscribe(self.Weak().lock(), [self] {
    if (auto* me = self.Get()) me->StartTask(me->ResumeGame(), "ResumeGame");
  });
  StartTask(StartGame(), "StartGame");
}

void PlankTimerGameControler::Pause() {
  if (playerController) playerController->PauseGame();
  if (DynamicModeController) DynamicModeController->PauseDynamicGameplay();
  if (InGameAudioController* audio = GameAudio()) audio->PauseBackground();
  // Makes the bonus bar's Update return early, so the bar stops filling and keeps what it has.
  if (RingsManager) RingsManager->_isPlaying = false;
}

Task PlankTimerGameControler::StartGame() {
  co_await Seconds(kLeadInSeconds);
  // The run starts before the pointer, since the score callback drops points while IsActive is
  // false.
  miniGameController->StartMiniGame();
  if (playerController) playerController->StartGame();
  if (DynamicModeController && DynamicModeController->Enabled())
    DynamicModeController->StartDynamicMovement();
}

void PlankTimerGameControler::ActivateTwist() {
  if (DynamicModeController) DynamicModeController->PauseDynamicGameplay();
  // Stops the counting task as well as the pointer, so no ticks score during the twist.
  if (playerController) playerController->PauseGame();
  miniGameController->ShowTwistIndicator();
  if (InGameAudioController* audio = GameAudio()) audio->PauseBackground();
}

Task PlankTimerGameControler::ResumeGame() {
  // Pointer and ring go back to the centre before the wait, so the player sees them there for
  // kResumeSeconds. Counting begins again with StartGame, in green.
  if (playerController) playerController->ResetGame();
  if (DynamicModeController) DynamicModeController->ResetPosition();
  co_await Seconds(kResumeSeconds);
  if (DynamicModeController && DynamicModeController->Enabled())
    DynamicModeController->ResumeDynamicGameplay();
  if (playerController) playerController->StartGame();
}

}  // namespace corvane
