/*
 * Runs a tilt-balancing game in which two bubbles, one per tube, must sit on their lit boxes at
 * the same time for three seconds. The run controller cycles through calibration, a twist phase
 * with coins, and a play phase; callbacks drive the changes, with calibration calling StartGame,
 * the twist gauge calling ContinueGame and GameCompleted showing calibration again. Tilt input
 * goes to the calibration bubble or to the tubes depending on the phase flags. During play the lit
 * box writes its tube's InTargetArea, and the run controller reads both flags to fill or drain the
 * hold timer. Begin must run first, since it wires the callbacks.
 */
#include "games/levels/bubble/bubble.h"

#include "core/audio.h"
#include "core/corvane_helper.h"
#include "engine/scene/engine.h"
#include "minigame/game_sounds.h"
#include "minigame/look.h"
#include "minigame/router.h"
#include "minigame/services.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace corvane {
namespace {

void Play(const Component& any, const char* name) { GameSounds::Play(any, name); }

}  // namespace

// Out-of-range levels are clamped to 1..6 before the lookup, so the returned reference points into
// the static table for whatever value is cast to Level. For example, level 2 reads index 1: four
// horizontal boxes, and a bubble range of -2.8 to 2.8.
const SpiritLevelLayout& LayoutFor(Level level) {
  static const std::array<SpiritLevelLayout, 6> kLayouts{{
      {{4.3f, 2.25f}, 2, 1.15f, {2.25f, 4.324f}, -1.64f, 2, -1.075f, 1.075f},
      {{7.6f, 2.25f}, 4, 2.8f, {2.25f, 7.63f}, -1.64f, 4, -2.745f, 2.7f},
      {{10.8f, 2.25f}, 6, 4.4f, {2.25f, 9.241f}, -0.86f, 5, 0, 0},
      {{14.1f, 2.25f}, 8, 6.05f, {2.25f, 9.241f}, -0.86f, 5, 0, 0},
      {{17.3f, 2.25f}, 10, 7.65f, {2.25f, 9.241f}, -0.86f, 5, 0, 0},
      {{20.543f, 2.25f}, 12, 0, {2.25f, 9.241f}, -0.86f, 5, 0, 0},
  }};
  const int i = std::clamp(static_cast<int>(level), 1, 6) - 1;
  return kLayouts[static_cast<size_t>(i)];
}

// ---- Boxes ------------------------------------------------------------------------------------------------

void TargetAreaController::Activate() {
  // A box that is already lit keeps its running timers. To restart one it must first go through
  // Deactivate, which is what the group's DisableAll does before a new draw.
  if (IsActive) return;
  IsActive = true;
  _blinkSpeed = 1;
  blinkPhase = 0;
  _timer = 0;
  _blinkTimer = 0;
  // The shown count starts at the whole seconds of the box's lifetime, 20 at first, and is lowered
  // by UpdateTimer. A change to _maxTime therefore shows from the next activation.
  _countDown = static_cast<int>(_maxTime);
  if (_spiritLevelController) _spiritLevelController->UpdateLockInTimer(_countDown);
}

void TargetAreaController::Deactivate() {
  // Cleared ahead of the early return, so that even a dark box drops the flag. Activate resets the
  // speed to 1, and a stale flag would make DecreaseBlinkSpeed divide a speed that was never
  // multiplied.
  IsBlinkingFaster = false;
  if (!IsActive) return;
  IsActive = false;
  if (_spiritLevelController) _spiritLevelController->InTargetArea = false;
  if (_blinkingspriteRenderer) _blinkingspriteRenderer->tint = Color{1, 1, 1, 0};
}

// The run controller's StartTimer calls this on each frame in which the other bubble alone is in
// place. The flag lets the factor of 1.1 in once, and DecreaseBlinkSpeed takes the same factor out
// again, leaving the per-second speed-up of UpdateTimer intact.
void TargetAreaController::ChangeBlinkSpeed() {
  if (IsBlinkingFaster) return;
  IsBlinkingFaster = true;
  _blinkSpeed *= _blinkSpeedMultiplier;
}

void TargetAreaController::DecreaseBlinkSpeed() {
  if (!IsBlinkingFaster) return;
  IsBlinkingFaster = false;
  _blinkSpeed /= _blinkSpeedMultiplier;
}

void TargetAreaController::Update() {
  if (!IsActive) return;
  CheckBallInTargetArea();
  UpdateTimer();
  // UpdateTimer can time the box out, and the time-up callback then darkens it by way of
  // ShowNextArea. Checking again keeps UpdateBlink from giving the box a visible alpha after
  // Deactivate set it to 0.
  if (IsActive) UpdateBlink();
}

void TargetAreaController::CheckBallInTargetArea() {
  if (!_bubble || !_spiritLevelController) return;
  const Vec3 d = GetTransform().Position() - _bubble->GetTransform().Position();
  const float along = TargetAreaType == SpiritLevelType::Horizontal ? d.x : d.y;
  _spiritLevelController->InTargetArea = std::fabs(along) < kbubbleSize;
}

void TargetAreaController::UpdateTimer() {
  const float dt = GetEngine().DeltaTime();
  _timer += dt;
  if (_timer > _maxTime) {
    _timer = 0;
    if (_spiritLevelController) {
      // This leads through the tube to TimeUpCallBack, which picks new boxes for both tubes and
      // deactivates this one before the call returns.
      _spiritLevelController->TimeUp();
      _spiritLevelController->UpdateLockInTimer(0);
    }
    return;
  }
  _blinkTimer += dt;
  if (_blinkTimer > _blinkSpeedChangeInterval) {
    _blinkTimer = 0;
    // The speed compounds once a second: 1.1 after the first step, 1.21 after the second, and
    // about 2.6 after ten.
    _blinkSpeed *= _blinkSpeedMultiplier;
    --_countDown;
    if (_spiritLevelController) _spiritLevelController->UpdateLockInTimer(_countDown);
  }
}

void TargetAreaController::UpdateBlink() {
  // Wrapping with fmod keeps the phase in 0..1, so a change of speed continues from the present
  // brightness instead of jumping.
  blinkPhase = std::fmod(blinkPhase + GetEngine().DeltaTime() * _blinkSpeed, 1.0f);
  if (_blinkingspriteRenderer) {
    Color c = _blinkingspriteRenderer->tint;
    // The cosine turns the phase into a smooth pulse: alpha is 0.25 at phase 0, rises to 0.8 at
    // phase 0.5 and is back at 0.25 at phase 1.
    c.a = 0.25f + 0.55f * (0.5f - 0.5f * std::cos(blinkPhase * 2 * math::kPi));
    _blinkingspriteRenderer->tint = c;
  }
}

// Draws until the index differs from the last one, so the same box is not lit twice in a row.
// After a layout change both indices are -10, which no draw can equal, so the first draw is
// accepted. TargetAreaControllers must hold at least _noOfTargets entries, because the index is
// used unchecked.
void TargetAreaGroupController::EnableRandomArea() {
  started_ = true;
  // With fewer than two boxes there would be no different index to find, and the loop below could
  // run forever.
  if (_noOfTargets < 2) return;
  Random& random = GetEngine().GetRandom();
  do {
    DisableAll();
    _prevIndex = _index;
    _index = random.Range(0, _noOfTargets);
  } while (_index == _prevIndex);
  if (auto* box = TargetAreaControllers[static_cast<size_t>(_index)]) box->Activate();
}

void TargetAreaGroupController::DisableAll() {
  for (TargetAreaController* box : TargetAreaControllers) box->Deactivate();
}

// Gives 2 boxes at level 1 and 12 at level 6. Setting both indices to -10 forgets the last choice,
// which belonged to the old layout.
void TargetAreaGroupController::SetNoOfTargetAreaForHorizontal(Level level) {
  _noOfTargets = 2 * static_cast<int>(level);
  _prevIndex = _index = -10;
}

void TargetAreaGroupController::SetNoOfTargetAreaForVertical(Level level) {
  // These counts match verticalBoxes in the layout table and the boxes that SetFrameSizeAndArea
  // switches on. Change the three together, or the draw may pick a box that is not shown.
  static constexpr std::array<int, 6> kCounts{2, 4, 5, 5, 5, 5};
  _noOfTargets = kCounts[static_cast<size_t>(std::clamp(static_cast<int>(level), 1, 6) - 1)];
  _prevIndex = _index = -10;
}

void TargetAreaGroupController::BlinkTargetAreaFaster() {
  for (TargetAreaController* box : TargetAreaControllers)
    if (box->IsActive) box->ChangeBlinkSpeed();
}

void TargetAreaGroupController::BlinkTargetAreaSlower() {
  for (TargetAreaController* box : TargetAreaControllers)
    if (box->IsActive) box->DecreaseBlinkSpeed();
}

void TargetAreaGroupController::DecrementMaxTime() {
  for (TargetAreaController* box : TargetAreaControllers) box->DecrementMaxTime();
}

// Returns the first lit box, or null while the tube is dark, so callers must check the result.
TargetAreaController* TargetAreaGroupController::Lit() const {
  for (TargetAreaController* box : TargetAreaControllers)
    if (box->IsActive) return box;
  return nullptr;
}

// ---- Tubes ------------------------------------------------------------------------------------------------

void SpiritLevelController::MakeMovement(float x, float y) {
  if (!_isActive || !BubbleGo) return;
  CalculatedPosition = {x * MaxXDistance, y * MaxYDistance, 0};
  Transform& t = BubbleGo->GetTransform();
  if (Type == SpiritLevelType::Horizontal) {
    if (std::fabs(CalculatedPosition.x) > kDeadBand)
      t.SetLocalPosition(
          {GetClampedHorizontalLocalPositionForLevel(CalculatedPosition.x), CalculatedPosition.y, 0});
  } else {
    if (std::fabs(CalculatedPosition.y) > kDeadBand)
      t.SetLocalPosition(
          {CalculatedPosition.x, GetClampedVerticalLocalPositionForLevel(CalculatedPosition.y), 0});
  }
}

float SpiritLevelController::GetClampedHorizontalLocalPositionForLevel(float x) const {
  const float range = LayoutFor(CurrentLevel).horizontalRange;
  return range > 0 ? std::clamp(x, -range, range) : x;
}

// Unlike the horizontal range, the two limits need not be symmetric: level 1 allows -1.075 to
// 1.075, but level 2 allows -2.745 to 2.7. The clamp is skipped when both are 0, as from level 3
// on.
float SpiritLevelController::GetClampedVerticalLocalPositionForLevel(float y) const {
  const SpiritLevelLayout& l = LayoutFor(CurrentLevel);
  return l.verticalLow != 0 || l.verticalHigh != 0 ? std::clamp(y, l.verticalLow, l.verticalHigh) : y;
}

void SpiritLevelController::SetFrameSizeAndArea() {
  const SpiritLevelLayout& l = LayoutFor(CurrentLevel);
  const int level = static_cast<int>(CurrentLevel);
  // Each level switches on its own boxes and dividers; those of the levels below stay on.
  std::vector<int> dividers, boxes;
  if (Type == SpiritLevelType::Horizontal) {
    if (FrameSpriteRenderer) FrameSpriteRenderer->size = l.horizontalFrame;
    if (level == 1) {
      dividers = {0};
      boxes = {0, 1};
    } else {
      // Level 2 adds dividers 1 and 2 and boxes 2 and 3; level 6 adds dividers 9 and 10 and boxes
      // 10 and 11. The newest pair thus always has the highest indices, which the outermost-hold
      // count in UpdateTimer relies on.
      dividers = {2 * level - 3, 2 * level - 2};
      boxes = {2 * level - 2, 2 * level - 1};
    }
    TargetAreaGroup->SetNoOfTargetAreaForHorizontal(CurrentLevel);
  } else {
    if (FrameSpriteRenderer) {
      FrameSpriteRenderer->size = l.verticalFrame;
      Transform& t = FrameSpriteRenderer->GetTransform();
      t.SetLocalPosition({t.LocalPosition().x, l.verticalFrameY, t.LocalPosition().z});
    }
    if (level == 1) {
      dividers = {0};
      boxes = {0, 1};
    } else if (level == 2) {
      dividers = {1, 2};
      boxes = {2, 3};
    } else {
      dividers = {3};
      boxes = {4};
    }
    TargetAreaGroup->SetNoOfTargetAreaForVertical(CurrentLevel);
  }
  // Indices past the end of the lists are skipped, so a tube built with fewer objects than its
  // level names is tolerated.
  for (int d : dividers)
    if (d < static_cast<int>(Dividers.size())) Dividers[static_cast<size_t>(d)]->SetActive(true);
  for (int b : boxes)
    if (b < static_cast<int>(TargetAreas.size())) TargetAreas[static_cast<size_t>(b)]->SetActive(true);
}

void SpiritLevelController::SetFrameSizeAndAreaWithAnimation() {
  // The bubble is frozen and the boxes are dark until the second callback. The layout changes a
  // quarter second in, during the swell, and Activate follows half a second later. Activate lights
  // no box, so that still takes a ShowNextArea.
  Deactivate();
  if (TubeGo) Pop::On(*TubeGo, 0.12f, 0.5f);
  Invoke("frame", 0.25, [this] {
    SetFrameSizeAndArea();
    Invoke("activate", 0.5, [this] { Activate(); });
  });
}

void SpiritLevelController::ShowNextArea() {
  TargetAreaGroup->EnableRandomArea();
  // The new box has not checked the bubble yet. Clearing the flag keeps a result from the old box
  // from counting toward the next hold.
  InTargetArea = false;
}

void SpiritLevelController::DisableAllArea() {
  TargetAreaGroup->DisableAll();
  InTargetArea = false;
}

// Goes further than DisableAllArea by also freezing the bubble, since MakeMovement returns at once
// while _isActive is false.
void SpiritLevelController::Deactivate() {
  _isActive = false;
  TargetAreaGroup->DisableAll();
}

void SpiritLevelController::UpdateLockInTimer(int count) {
  if (Hud) Hud->UpdateLockInCounter(count);
}

// ---- HUD --------------------------------------------------------------------------------------------------

void BubbleBalanceHudController::Awake() {
  GameHUDController::Awake();
  Object& extras = GetScene().Create("BubbleExtras", GetObject().Parent());
  auto& panel = extras.Add<UiPanel>();
  panel.SetLayout("bubble/BubbleExtras");
  WidgetSet& w = panel.Widgets();
  LockInCountDownText = &w.Add<Text>("LockInCountDownText");
  LockInCountDownText->SetVisible(false);
  LockInCountDownText->SetTint(_defaultGreen);
  TimeProgressBar = &w.Add<Slider>("TimeProgressBar");
  // The range equals the hold length in seconds, so the run controller can pass its _timer to the
  // bar without scaling.
  TimeProgressBar->SetRange(0, BubbleLevelGameController::_targetTime);
  TimeProgressBar->SetInteractive(false);
  TimeProgressBar->SetVisible(false);
  HoldText = &w.Add<Text>("HoldText");
  HoldText->SetText("HOLD");
  HoldText->SetVisible(false);
  Instruction = &w.Add<Text>("ExerciseInstruction");
  Instruction->SetVisible(false);
  Instruction->SetTint(Color::Hex(0xFFE9A8));
  CalibrationBar = &w.Add<Slider>("CalibrationBar");
  CalibrationBar->SetInteractive(false);
  CalibrationBar->SetVisible(false);
  SettingsButton = &w.Add<Button>("SettingsButton");
  SettingsButton->SetText("Sensitivity");
  SettingsPanel = &w.Add<Image>("SettingsPanel");
  SettingsPanel->SetVisible(false);
  HorizontalSensitivitySlider = &w.Add<Slider>("HorizontalSensitivitySlider");
  VerticalSensitivitySlider = &w.Add<Slider>("VerticalSensitivitySlider");
  for (Slider* slider : {HorizontalSensitivitySlider, VerticalSensitivitySlider}) {
    slider->SetRange(0, 1);
    // 12.996 of 18 degrees puts the sliders at about 0.722, in line with the controller's starting
    // sensitivity and with the 13.00 written in the labels below.
    slider->SetValue(12.996f / BubbleLevelGameController::HorizontalMaxAngle);
  }
  HorizontalSensitivityText = &w.Add<Text>("HorizontalSensitivityText");
  VerticalSensitivityText = &w.Add<Text>("VerticalSensitivityText");
  HorizontalSensitivityText->SetText("H Maximum Angle : 13.00");
  VerticalSensitivityText->SetText("V Maximum Angle : 13.00");
}

void BubbleBalanceHudController::EnableLockInTimer(bool on) {
  LockInVisible = on;
  LockInCountDownText->SetVisible(on);
  if (!on) LockInCountDownText->SetText("");
}

void BubbleBalanceHudController::UpdateLockInCounter(int count) {
  LockInCountDownText->SetText(std::to_string(count));
  // A count of 4 is still green, and 3 or less is red.
  LockInColor = count > 3 ? _defaultGreen : kLockInRed;
  LockInCountDownText->SetTint(LockInColor);
}

// The flag makes repeated calls harmless, so the animation is not restarted. The calibration
// screen and the run share this one hold text, so whichever phase ends must stop it before the
// other can start it afresh.
void BubbleBalanceHudController::StartHoldAnimation() {
  if (_isHoldAnimPlaying) return;
  _isHoldAnimPlaying = true;
  HoldText->SetVisible(true);
  HoldText->SetAnimationState("illuminate");
}

void BubbleBalanceHudController::StopHoldAnimation() {
  if (!_isHoldAnimPlaying) return;
  _isHoldAnimPlaying = false;
  HoldText->SetVisible(false);
  HoldText->SetAnimationState("stop");
}

// ---- Calibration ------------------------------------------------------------------------------------------

void BubbleBalanceCalibrationScreenController::Show() {
  _timer = 0;
  barValue = 0;
  ++_appearanceCount;
  _isCalibrated = false;
  if (Group) Group->SetActive(true);
  _maxTime = _appearanceCount == 1 ? 10.0f : 15.0f;
  auto* hud = Hud;
  hud->CalibrationBar->SetRange(0, _maxTime);
  hud->CalibrationBar->SetValue(0);
  hud->CalibrationBar->SetVisible(true);
  if (_appearanceCount > _kMaxNoOfAppearanceWithoutExerciseInstruction) {
    Circle->GetTransform().SetLocalPosition({_offset, 0, 0});
    instruction_ = _kRightLegInstruction;  // hidden until the hold begins
  } else {
    Circle->GetTransform().SetLocalPosition({0, 0, 0});
  }
}

void BubbleBalanceCalibrationScreenController::Hide() {
  _currentGameTimer = 0;
  _timer = 0;
  if (Group) Group->SetActive(false);
  Hud->CalibrationBar->SetVisible(false);
  HideExerciseInstruction();
}

void BubbleBalanceCalibrationScreenController::HideExerciseInstruction() {
  _exerciseInstructionEnabled = false;
  Hud->Instruction->SetVisible(false);
  Hud->Instruction->SetAnimationState("");
}

void BubbleBalanceCalibrationScreenController::MakeMovement(float x, float y) {
  // MaxDistance is negative, so the signs cancel: a tilt of (0.1, 0.1) puts the bubble at (1,
  // 0.5). The raw tilt is stored as well, and its last value becomes the base that StartGame hands
  // to the gyro input.
  BubbleGo->GetTransform().SetLocalPosition({x * -2 * MaxDistance, -(y * MaxDistance), 0});
  CalibratedValues = {x, y};
}

void BubbleBalanceCalibrationScreenController::StartHoldAnimation() {
  if (_isHoldAnimPlaying) return;
  // This flag is separate from the HUD's own and also guards the sound, which plays once per entry
  // into the circle instead of on every frame.
  _isHoldAnimPlaying = true;
  Hud->StartHoldAnimation();
  Play(*this, "BubbleBalanceTimeIncrementing");
}

void BubbleBalanceCalibrationScreenController::StopHoldAnimation() {
  if (!_isHoldAnimPlaying) return;
  _isHoldAnimPlaying = false;
  Hud->StopHoldAnimation();
}

void BubbleBalanceCalibrationScreenController::Reward() {
  Game->AddPoints(20);
  Play(*this, "FunRunnerPointCollection");
}

void BubbleBalanceCalibrationScreenController::Update() {
  if (_isCalibrated || !Group || !Group->ActiveSelf()) return;
  CheckBubbleInTargetArea();
  // The check above may have finished the calibration, and StartGame then zeroes the clock through
  // Hide. Going on would add this frame to the next round's time.
  if (_isCalibrated) return;
  _currentGameTimer += GetEngine().DeltaTime();
  // The clock runs whether or not the bubble is inside, so a player who can't hold the circle
  // moves on after 25 seconds.
  if (_currentGameTimer > _maxGameTimer) EndCalibration();
}

void BubbleBalanceCalibrationScreenController::CheckBubbleInTargetArea() {
  const Vec3 d = Circle->GetTransform().LocalPosition() - BubbleGo->GetTransform().LocalPosition();
  // The squared distance is compared with 0.2, which makes the radius about 0.447. An offset of
  // 0.4 gives 0.16 and is inside; 0.45 gives 0.2025 and is outside. Leaving the circle pauses
  // _timer without resetting it, so the hold may be made in several parts.
  if (d.x * d.x + d.y * d.y < kInside) {
    StartHoldAnimation();
    _timer += GetEngine().DeltaTime();
    // Pays once per round, half a second before the end: at 9.5 of 10 seconds, or 14.5 of 15.
    // barValue still holds the previous frame's time here.
    if (barValue >= _maxTime - 0.5f && !_isCollected) {
      _isCollected = true;
      Reward();
    }
    if (_appearanceCount > _kMaxNoOfAppearanceWithoutExerciseInstruction) {
      auto* hud = Hud;
      if (!_exerciseInstructionEnabled) {
        _exerciseInstructionEnabled = true;
        hud->Instruction->SetVisible(true);
        hud->Instruction->SetAnimationState("Blinktext");
      }
      // The exercise splits its 15 seconds in half. Past 7.5 the circle jumps to the opposite
      // side, so the bubble has to be moved there before the time goes on, and the first frame of
      // that half pays a second reward.
      if (_timer <= 7.5f) {
        Circle->GetTransform().SetLocalPosition({_offset, 0, 0});
        instruction_ = _kLeftLegInstruction;
      } else {
        Circle->GetTransform().SetLocalPosition({-_offset, 0, 0});
        instruction_ = _kRightLegInstruction;
        if (!_isCollected1) {
          _isCollected1 = true;
          Reward();
        }
      }
      hud->Instruction->SetText(instruction_);
    }
    if (_timer >= _maxTime) {
      barValue = _timer;
      Hud->CalibrationBar->SetValue(_timer);
      EndCalibration();
      // EndCalibration may have run StartGame and Hide, which sets _timer to 0. Returning keeps
      // the lines at the bottom from writing that 0 over the finished bar.
      return;
    }
  } else {
    StopHoldAnimation();
  }
  barValue = _timer;
  Hud->CalibrationBar->SetValue(_timer);
}

// Reached from a full hold or from the 25-second limit, with the same result. _isCalibrated is set
// first and stops Update until the next Show. Clearing the reward flags lets the next round pay
// again.
void BubbleBalanceCalibrationScreenController::EndCalibration() {
  _isCalibrated = true;
  StopHoldAnimation();
  _isCollected = false;
  _isCollected1 = false;
  Play(*this, "BubbleBalanceHoldSuccess");
  Hud->CalibrationBar->SetVisible(false);
  HideExerciseInstruction();
  if (_startGame) _startGame();
}

// ---- Run --------------------------------------------------------------------------------------------------

void BubbleLevelGameController::Begin() {
  score = 0;
  _currentLevel = Level::Level6_12Boxes;
  // In a mix the HUD opens on the score carried in.
  Hud->UpdateScore(score);
  _noOfSuccessPerLevel = 0;
  // The callbacks below capture this handle instead of a raw pointer and look the controller up on
  // each call, so a callback that outlives it does nothing.
  auto self = GetHandle<BubbleLevelGameController>();
  JoinCoinGaugeAndHud(*this, *AdvancedTwistIndicatorController, *Hud, _coinPoints);
  AdvancedTwistIndicatorController->coinCollected = [self] {
    // A coin pays only while its gauge shows, so that none is paid during the calibration or under
    // the restart menu.
    auto* g = self.Get();
    if (!g || g->_isShowRestartMenu || !g->AdvancedTwistIndicatorController->IsShowing()) return;
    ++g->coins_;
    g->AddScore(_coinPoints);
    g->Event("coin");
  };
  for (SpiritLevelController* tube : {HorizontalSpiritLevelController, VerticalSpiritLevelController}) {
    // The level must be set before SetFrameSizeAndArea, which reads it to choose the frame, the
    // boxes and the number of targets to draw from.
    tube->CurrentLevel = _currentLevel;
    tube->SetFrameSizeAndArea();
    tube->Init([self] {
      if (auto* g = self.Get()) g->TimeUpCallBack();
    });
  }
  GyroInput->MaxX = _currentHorizontalSensitivity;
  GyroInput->MaxY = _currentHorizontalSensitivity;
  GyroInput->Init([self](Vec2 v) {
    if (auto* g = self.Get()) g->MakeBubblesMovement(v);
  });
  GetEngine().Input().gyroEnabled = true;
  Run->OnReStartMenuInvoked.Subscribe(self.Weak().lock(), [self] {
    if (auto* g = self.Get()) g->RestartMenuOpened();
  });
  Hud->SettingsButton->Clicked.Subscribe(self.Weak().lock(), [self] {
    if (auto* g = self.Get()) g->SettingsButton();
  });
  Hud->HorizontalSensitivitySlider->ValueChanged.Subscribe(self.Weak().lock(), [self](float v) {
    if (auto* g = self.Get()) g->HorizontalSpeedChanged(v);
  });
  Hud->VerticalSensitivitySlider->ValueChanged.Subscribe(self.Weak().lock(), [self](float v) {
    if (auto* g = self.Get()) g->VerticalSpeedChanged(v);
  });
  _isShowRestartMenu = false;
  _isCalibrated = false;
  BubbleBalanceCalibrationController->_startGame = [self] {
    if (auto* g = self.Get()) g->StartGame();
  };
  BubbleBalanceCalibrationController->Show();
  HorizontalSpiritLevelController->GetObject().SetActive(false);
  VerticalSpiritLevelController->GetObject().SetActive(false);
  GameSounds::PlayMusic(GameSoundEfect::BubbleBalanceBGM, CorvaneMusic::BubbleBalance, "BubbleBalanceBGM");
  Run->playing = true;
}

void BubbleLevelGameController::AddScore(int points) {
  score += points;
  Hud->UpdateScore(score);
}

// Used by the calibration rewards. Unlike AddScore, it drops points once the restart menu is open
// and raises an event.
void BubbleLevelGameController::AddPoints(int points) {
  if (_isShowRestartMenu) return;
  AddScore(points);
  Event("points");
}

void BubbleLevelGameController::ClockEnded() {
  _isShowRestartMenu = false;
  IsGamePlayingPhase = false;
  _isTwistVisible = false;
  if (MainGameController* router = MainGameController::Find(GetEngine()))
    router->ShowGameOverScene(Hud->GetGameOverInfo());
}

// Calibration ends here and the twist phase begins. _isCalibrated is now true and
// IsGamePlayingPhase false, so MakeBubblesMovement moves neither the calibration bubble nor the
// tubes until the gauge calls ContinueGame.
void BubbleLevelGameController::StartGame() {
  if (_isShowRestartMenu) return;
  const Vec2 c = BubbleBalanceCalibrationController->CalibratedValues;
  GyroInput->SetBaseAnglesFromCalibration(c);
  _isCalibrated = true;
  AdvancedTwistIndicatorController->ShowIndicator([self = GetHandle<BubbleLevelGameController>()](int) {
    if (auto* g = self.Get()) g->ContinueGame();
  });
  Hud->EnableLockInTimer(false);
  Hud->EnableTimeProgress(false);
  IsGamePlayingPhase = false;
  // The present angle becomes the zero for twist, so turning is measured from how the device is
  // held now.
  _baseAngle = GetEngine().Input().attitudeEuler.z;
  _isTwistVisible = true;
  HorizontalSpiritLevelController->GetObject().SetActive(true);
  VerticalSpiritLevelController->GetObject().SetActive(true);
  HorizontalSpiritLevelController->DisableAllArea();
  VerticalSpiritLevelController->DisableAllArea();
  BubbleBalanceCalibrationController->Hide();
  Event("calibrated");
}

void BubbleLevelGameController::ContinueGame() {
  if (_isShowRestartMenu) return;
  _isTwistVisible = false;
  IsGamePlayingPhase = true;
  _gameTimer = 0;
  for (SpiritLevelController* tube : {HorizontalSpiritLevelController, VerticalSpiritLevelController}) {
    tube->Activate();
    tube->ShowNextArea();
  }
  AdvancedTwistIndicatorController->HideIndicator();
  Hud->EnableTimeProgress(true);
  Hud->EnableLockInTimer(true);
  // Lighting a box writes its count to the HUD, and the vertical tube was lit last. This puts the
  // horizontal box's count on show.
  if (auto* lit = HorizontalSpiritLevelController->TargetAreaGroup->Lit())
    Hud->UpdateLockInCounter(lit->_countDown);
  _noOfSuccessPerLevel = 0;
  LevelUp();
  Event("play");
}

// At the last level nothing is rebuilt and just a sound plays. Below it, both tubes go through the
// animated change, which leaves them dark and frozen at first.
void BubbleLevelGameController::LevelUp() {
  HorizontalSpiritLevelController->InTargetArea = false;
  VerticalSpiritLevelController->InTargetArea = false;
  if (_currentLevel == Level::Level6_12Boxes) {
    Play(*this, "BubbleBalanceHoldSuccess");
    return;
  }
  Play(*this, "BubbleBalanceLevelUp");
  _currentLevel = static_cast<Level>(static_cast<int>(_currentLevel) + 1);
  for (SpiritLevelController* tube : {HorizontalSpiritLevelController, VerticalSpiritLevelController}) {
    tube->CurrentLevel = _currentLevel;
    tube->SetFrameSizeAndAreaWithAnimation();
  }
}

// Ends the play phase, after two holds or after 40 seconds, and opens the next cycle with a
// calibration. Clearing _isCalibrated sends tilt to the calibration bubble again, and clearing
// IsGamePlayingPhase makes Update stop before the hold steps.
void BubbleLevelGameController::GameCompleted() {
  Play(*this, "BubbleBalanceHoldSuccess");
  _gameTimer = 0;
  _timer = 0;
  _timerMode = TimerMode::Stop;
  Hud->StopHoldAnimation();
  HorizontalSpiritLevelController->Deactivate();
  VerticalSpiritLevelController->Deactivate();
  _isCalibrated = false;
  BubbleBalanceCalibrationController->Show();
  Hud->GetObject().SetActive(true);
  Hud->EnableTimeProgress(false);
  Hud->EnableLockInTimer(false);
  HorizontalSpiritLevelController->GetObject().SetActive(false);
  VerticalSpiritLevelController->GetObject().SetActive(false);
  IsGamePlayingPhase = false;
  _baseAngle = GetEngine().Input().attitudeEuler.z;
  _isTwistVisible = true;
  // The boxes are dark by now, so no running countdown is cut short. Their lifetime falls from 20
  // seconds by 2 per cycle until it reaches 10.
  HorizontalSpiritLevelController->DecrementMaxTime();
  VerticalSpiritLevelController->DecrementMaxTime();
  ++phaseEnds_;
  ++cycles_;
  Event("cycle");
}

// One box timing out replaces the boxes of both tubes, which keeps the pair's timers starting
// together. Both InTargetArea flags are cleared too, so a hold in progress begins to drain.
void BubbleLevelGameController::TimeUpCallBack() {
  HorizontalSpiritLevelController->ShowNextArea();
  VerticalSpiritLevelController->ShowNextArea();
  Event("timeup");
}

void BubbleLevelGameController::MakeBubblesMovement(Vec2 v) {
  if (_isShowRestartMenu) return;
  if (IsGamePlayingPhase) {
    HorizontalSpiritLevelController->MakeMovement(v.x, v.y);
    VerticalSpiritLevelController->MakeMovement(v.x, v.y);
  } else if (!_isCalibrated) {
    BubbleBalanceCalibrationController->MakeMovement(v.x, v.y);
  }
}

void BubbleLevelGameController::Update() {
  if (_isShowRestartMenu) return;
  if (_isTwistVisible) {
    twist = CorvaneHelper::UpdateAngleValue(GetEngine().Input().attitudeEuler.z, _baseAngle);
    if (!IsGamePlayingPhase && AdvancedTwistIndicatorController->IsShowing()) {
      if (twist < 0)
        AdvancedTwistIndicatorController->LeftIndicatorProgress(twist);
      else
        AdvancedTwistIndicatorController->RightIndicatorProgress(twist);
    }
  }
  if (!IsGamePlayingPhase) return;
  _gameTimer += GetEngine().DeltaTime();
  if (_gameTimer > _maxGameTimer) {
    _gameTimer = 0;
    GameCompleted();
    // The phase has ended: its hold steps do not run again in this frame.
    return;
  }
  StartTimer();
  UpdateTimer();
  // A second successful hold makes UpdateTimer call GameCompleted, which ends the phase.
  // DecrementTimer must not act on the cleared state.
  if (!IsGamePlayingPhase) return;
  DecrementTimer();
}

// With one bubble in place, the other tube's box blinks faster to show where help is needed; with
// neither in place, both return to their normal speed. With both in place the hold starts. _timer
// is not reset, so returning before it has drained continues from what is left.
void BubbleLevelGameController::StartTimer() {
  SpiritLevelController& h = *HorizontalSpiritLevelController;
  SpiritLevelController& v = *VerticalSpiritLevelController;
  if (!h.InTargetArea) {
    if (v.InTargetArea) {
      h.TargetAreaGroup->BlinkTargetAreaFaster();
    } else {
      h.TargetAreaGroup->BlinkTargetAreaSlower();
      v.TargetAreaGroup->BlinkTargetAreaSlower();
    }
  } else if (!v.InTargetArea) {
    v.TargetAreaGroup->BlinkTargetAreaFaster();
  } else if (_timerMode != TimerMode::Increment) {
    _timerMode = TimerMode::Increment;
    Hud->StartHoldAnimation();
    Play(*this, "BubbleBalanceTimeIncrementing");
  }
}

void BubbleLevelGameController::UpdateTimer() {
  const float dt = GetEngine().DeltaTime();
  if (_timerMode == TimerMode::Increment) {
    _timer += dt;
    if (_timer > _targetTime) {
      // The outermost boxes of the long tube are the last two.
      const int index = HorizontalSpiritLevelController->TargetAreaGroup->_index;
      if (index >= 10) ++outerHolds_;
      HorizontalSpiritLevelController->ShowNextArea();
      VerticalSpiritLevelController->ShowNextArea();
      _timerMode = TimerMode::Stop;
      ++holds_;
      AddScore(_points);
      _timer = 0;
      Hud->StopHoldAnimation();
      ++_noOfSuccessPerLevel;
      Event("hold");
      if (_noOfSuccessPerLevel < _kmaxNoOfSuccessPerLevel) {
        HorizontalSpiritLevelController->InTargetArea = false;
        VerticalSpiritLevelController->InTargetArea = false;
        Play(*this, "BubbleBalanceHoldSuccess");
      } else {
        // This also darkens the boxes that ShowNextArea has just lit, since GameCompleted
        // deactivates both tubes.
        GameCompleted();
        Hud->UpdateTimeProgress(0);
        return;
      }
    }
  } else if (_timerMode == TimerMode::Decrement && _timer >= 0) {
    // A broken hold drains at the rate it filled: after 2 seconds of holding and half a second
    // away, 1.5 remain.
    _timer -= dt;
    if (_timer < 0) {
      _timer = 0;
      _timerMode = TimerMode::Stop;
    }
  }
  Hud->UpdateTimeProgress(_timer);
}

// Runs after UpdateTimer, so the draining starts on the next frame. A hold completed in this frame
// has already set the mode to Stop and is not taken for a broken one.
void BubbleLevelGameController::DecrementTimer() {
  if (_timerMode != TimerMode::Increment) return;
  if (HorizontalSpiritLevelController->InTargetArea && VerticalSpiritLevelController->InTargetArea) return;
  _timerMode = TimerMode::Decrement;
  Hud->StopHoldAnimation();
  if (_timer > 0) Play(*this, "BubbleBalanceTimeDecrementing");
}

void BubbleLevelGameController::RestartMenuOpened() {
  Hud->StopTime();
  HorizontalSpiritLevelController->Deactivate();
  VerticalSpiritLevelController->Deactivate();
  AdvancedTwistIndicatorController->HideIndicator();
  // Marking the calibration as done, without calling EndCalibration, stops its Update and gives
  // neither the success sound nor a call to StartGame.
  BubbleBalanceCalibrationController->_isCalibrated = true;
  BubbleBalanceCalibrationController->StopHoldAnimation();
  Hud->StopHoldAnimation();
  IsGamePlayingPhase = false;
  // From here on this flag blocks tilt, coins, calibration points, Update and the phase callbacks,
  // until Begin or ClockEnded clears it.
  _isShowRestartMenu = true;
  _timerMode = TimerMode::Stop;
  _isCalibrated = true;
  _isTwistVisible = false;
  if (auto* audio = AudioController::Find()) audio->StopSecondarySound();
  if (auto* audio = InGameAudioController::Find(); audio && AudioController::Find())
    audio->StopBackgroundAudio();
}

namespace {
std::string AngleText(const char* prefix, float value) {
  char text[48];
  // snprintf cuts the text to the buffer. The longest label used here, with 18.00, takes 23
  // characters of the 48.
  std::snprintf(text, sizeof text, "%s%.2f", prefix, static_cast<double>(value));
  return text;
}
}  // namespace

void BubbleLevelGameController::SettingsButton() {
  _isSettings = !_isSettings;
  Hud->SettingsPanel->SetVisible(_isSettings);
  // Taps on the open panel are not a double tap.
  if (!_isShowRestartMenu) Run->playing = !_isSettings;
}

// Turns the slider's 0..1 into degrees: 0.5 gives 9, 1 gives 18, and 0 is raised to 0.05, which
// gives 0.9. The new limit goes to the gyro input at once, so it applies in the middle of a run.
void BubbleLevelGameController::HorizontalSpeedChanged(float value) {
  // A slider at 0 would leave no angle to divide the tilt by.
  _currentHorizontalSensitivity = HorizontalMaxAngle * std::max(value, kLeastSlider);
  Hud->HorizontalSensitivityText->SetText(AngleText("H Maximum Angle : ", _currentHorizontalSensitivity));
  GyroInput->MaxX = _currentHorizontalSensitivity;
}

void BubbleLevelGameController::VerticalSpeedChanged(float value) {
  _currentVerticalSensitivity = VerticalMaxAngle * std::max(value, kLeastSlider);
  Hud->VerticalSensitivityText->SetText(AngleText("V Maximum Angle : ", _currentVerticalSensitivity));
  GyroInput->MaxY = _currentVerticalSensitivity;
}

// Loads the sound set before Begin, which starts the music and the first calibration. A scene
// without a GameController still loads its sounds but starts no run.
void BubbleBalanceSceneController::OnSceneReady() {
  GetObject().Add<GameSounds>().Load(
      "bubblebalance/bubblebalancesounds",
      {"BubbleBalanceTimeIncrementing", "BubbleBalanceTimeDecrementing", "BubbleBalanceHoldSuccess",
       "BubbleBalanceLevelUp", "FunRunnerPointCollection", "Coin"});
  if (GameController) GameController->Begin();
}

}  // namespace corvane
