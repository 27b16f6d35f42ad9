#pragma once

#include "core/scene_controller_base.h"
#include "core/tilt.h"
#include "engine/render/components.h"
#include "minigame/coin_gauge.h"
#include "minigame/own_run.h"
#include "minigame/registry.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace corvane {

/// The tubes' box layouts. A run starts at the widest and stays there.
enum class Level {
  Level1_2Boxes = 1,
  Level2_4Boxes,
  Level3_6_5Boxes,
  Level4_8Boxes,
  Level5_10Boxes,
  Level6_12Boxes
};
enum class SpiritLevelType { Horizontal = 0, Vertical = 1 };
enum class TimerMode { Increment = 0, Decrement = 1, Stop = 2 };

/// One level's frame and clamp for each tube.
struct SpiritLevelLayout {
  Vec2 horizontalFrame;
  int horizontalBoxes;
  float horizontalRange;  // 0: no clamp
  Vec2 verticalFrame;
  float verticalFrameY;
  int verticalBoxes;
  float verticalLow, verticalHigh;  // both 0: no clamp
};
const SpiritLevelLayout& LayoutFor(Level level);

class SpiritLevelController;
class BubbleBalanceHudController;

/// A box of a tube: lit for a while, blinking faster each second, and timing out into new boxes.
class TargetAreaController : public Component {
 public:
  static constexpr float kbubbleSize = 0.9f;
  static constexpr float _kminMaxTime = 10;
  static constexpr float _blinkSpeedChangeInterval = 1;
  static constexpr float _blinkSpeedMultiplier = 1.1f;

  SpiritLevelType TargetAreaType = SpiritLevelType::Horizontal;
  SpiritLevelController* _spiritLevelController = nullptr;
  SpriteRenderer* _blinkingspriteRenderer = nullptr;
  Object* _bubble = nullptr;
  bool IsActive = false;
  bool IsBlinkingFaster = false;
  float _maxTime = 20;
  float _timer = 0;
  int _countDown = 0;
  float _blinkTimer = 0;
  float _blinkSpeed = 1;
  /// Where the blink animation stands, 0..1 (its phase runs at `_blinkSpeed` cycles a second).
  float blinkPhase = 0;

  void Activate();
  void Deactivate();
  void ChangeBlinkSpeed();
  void DecreaseBlinkSpeed();
  void DecrementMaxTime() { _maxTime = _maxTime > _kminMaxTime ? _maxTime - 2 : _kminMaxTime; }
  bool Enabled() const { return GetObject().ActiveSelf(); }

 protected:
  void Update() override;

 private:
  void CheckBallInTargetArea();
  void UpdateTimer();
  void UpdateBlink();
};

/// The boxes of one tube and which of them is lit.
class TargetAreaGroupController : public Component {
 public:
  std::vector<TargetAreaController*> TargetAreaControllers;
  SpiritLevelType AreaType = SpiritLevelType::Horizontal;
  int _prevIndex = -10, _index = -10;
  int _noOfTargets = 0;

  void EnableRandomArea();
  void DisableAll();
  void SetNoOfTargetAreaForHorizontal(Level level);
  void SetNoOfTargetAreaForVertical(Level level);
  void BlinkTargetAreaFaster();
  void BlinkTargetAreaSlower();
  void DecrementMaxTime();
  TargetAreaController* Lit() const;

 protected:
  void Start() override { EnableRandomArea(); }

 private:
  bool started_ = false;
};

/// One spirit level: its tube, bubble, boxes and dividers.
class SpiritLevelController : public Component {
 public:
  static constexpr float kDeadBand = 0.2f;
  SpiritLevelType Type = SpiritLevelType::Horizontal;
  Object* TubeGo = nullptr;
  Object* BubbleGo = nullptr;
  TargetAreaGroupController* TargetAreaGroup = nullptr;
  BubbleBalanceHudController* Hud = nullptr;
  std::vector<Object*> TargetAreas;
  std::vector<Object*> Dividers;
  SpriteRenderer* FrameSpriteRenderer = nullptr;
  float MaxXDistance = 5, MaxYDistance = 5;
  bool InTargetArea = false;
  Level CurrentLevel = Level::Level6_12Boxes;
  Vec3 CalculatedPosition{0};
  bool _isActive = false;
  std::function<void()> _timeUp;

  void Init(std::function<void()> timeUp) { _timeUp = std::move(timeUp); }
  void MakeMovement(float x, float y);
  /// The frame, the clamp and the boxes of the current level, at once.
  void SetFrameSizeAndArea();
  /// The same over 0.75 s: dark, a swell of the frame, the new layout, then active again.
  void SetFrameSizeAndAreaWithAnimation();
  float GetClampedHorizontalLocalPositionForLevel(float x) const;
  float GetClampedVerticalLocalPositionForLevel(float y) const;
  void ShowNextArea();
  void DisableAllArea();
  void Activate() { _isActive = true; }
  void Deactivate();
  void DecrementMaxTime() { TargetAreaGroup->DecrementMaxTime(); }
  void TimeUp() {
    if (_timeUp) _timeUp();
  }
  void UpdateLockInTimer(int count);
  Vec3 BubbleLocal() const { return BubbleGo->GetTransform().LocalPosition(); }
};

/// The HUD: the older HUD's score and clock, and the play's hold bar, hold text and lock-in count.
class BubbleBalanceHudController : public GameHUDController {
 public:
  static constexpr Color kLockInRed{1, 0, 0};
  Text* LockInCountDownText = nullptr;
  Slider* TimeProgressBar = nullptr;
  Text* HoldText = nullptr;
  Text* Instruction = nullptr;
  Slider* CalibrationBar = nullptr;
  // The sensitivity panel.
  Button* SettingsButton = nullptr;
  Image* SettingsPanel = nullptr;
  Slider* HorizontalSensitivitySlider = nullptr;
  Slider* VerticalSensitivitySlider = nullptr;
  Text* HorizontalSensitivityText = nullptr;
  Text* VerticalSensitivityText = nullptr;
  Color _defaultGreen = Color::Hex(0x7CFFB2);
  Color LockInColor = _defaultGreen;
  bool _isHoldAnimPlaying = false;
  bool LockInVisible = false;

  void EnableLockInTimer(bool on);
  void EnableTimeProgress(bool on) { TimeProgressBar->SetVisible(on); }
  void UpdateTimeProgress(float v) { TimeProgressBar->SetValue(v); }
  void StartHoldAnimation();
  void StopHoldAnimation();
  void UpdateLockInCounter(int count);

 protected:
  void Awake() override;
};

class BubbleLevelGameController;

/// The calibration hold that opens every cycle: a bubble held in a circle for 10 s, then 15 s, from the
/// third time with one leg lifted and then the other.
class BubbleBalanceCalibrationScreenController : public Component {
 public:
  static constexpr float MaxDistance = -5;
  static constexpr float _maxGameTimer = 25;
  static constexpr float _offset = 1.16f;
  static constexpr int _kMaxNoOfAppearanceWithoutExerciseInstruction = 2;
  static constexpr const char* _kLeftLegInstruction = "LIFT LEFT LEG!";
  static constexpr const char* _kRightLegInstruction = "LIFT RIGHT LEG!";
  static constexpr float kInside = 0.2f;

  Object* Circle = nullptr;
  Object* BubbleGo = nullptr;
  Object* Group = nullptr;
  BubbleBalanceHudController* Hud = nullptr;
  BubbleLevelGameController* Game = nullptr;
  Vec2 CalibratedValues{0};
  float _timer = 0;
  float _currentGameTimer = 0;
  float _maxTime = 10;
  bool _isCalibrated = false;
  bool _isHoldAnimPlaying = false;
  int _appearanceCount = 0;
  bool _exerciseInstructionEnabled = false;
  bool _isCollected = false, _isCollected1 = false;
  std::function<void()> _startGame;
  /// The bar's value: the hold time of the frame before.
  float barValue = 0;
  bool InstructionShown() const { return _exerciseInstructionEnabled; }
  std::string InstructionText() const { return instruction_; }

  void Show();
  void Hide();
  void MakeMovement(float x, float y);
  void StartHoldAnimation();
  void StopHoldAnimation();
  void CheckBubbleInTargetArea();
  void HideExerciseInstruction();

 protected:
  void Update() override;

 private:
  void EndCalibration();
  void Reward();
  std::string instruction_;
};

/// The run: calibration, twist coins and two 3-s holds with both bubbles, again and again.
class BubbleLevelGameController : public CoinRunController {
 public:
  static constexpr int _kmaxNoOfSuccessPerLevel = 2;
  static constexpr float _targetTime = 3;
  static constexpr int _points = 20;
  static constexpr int _coinPoints = 10;
  static constexpr int _maxGameTimer = 40;
  static constexpr float HorizontalMaxAngle = 18, VerticalMaxAngle = 18;
  /// Slider values below this would leave no angle to divide by.
  static constexpr float kLeastSlider = 0.05f;

  GyroInputController* GyroInput = nullptr;
  SpiritLevelController* HorizontalSpiritLevelController = nullptr;
  SpiritLevelController* VerticalSpiritLevelController = nullptr;
  BubbleBalanceHudController* Hud = nullptr;
  BubbleBalanceCalibrationScreenController* BubbleBalanceCalibrationController = nullptr;
  CoinTwistGauge* AdvancedTwistIndicatorController = nullptr;
  OwnRunController* Run = nullptr;

  Level _currentLevel = Level::Level6_12Boxes;
  int _noOfSuccessPerLevel = 0;
  float _timer = 0;
  TimerMode _timerMode = TimerMode::Stop;
  int score = 0;
  float _gameTimer = 0;
  bool _isCalibrated = false;
  float _baseAngle = 0;
  float twist = 0;
  bool _isTwistVisible = false;
  bool _isShowRestartMenu = false;
  bool IsGamePlayingPhase = false;
  float _currentHorizontalSensitivity = 12.996f, _currentVerticalSensitivity = 12.996f;

  void Begin();
  void StartGame();
  void ContinueGame();
  void GameCompleted();
  void LevelUp();
  void MakeBubblesMovement(Vec2 v);
  void TimeUpCallBack();
  void SettingsButton();
  bool _isSettings = false;
  void HorizontalSpeedChanged(float value);
  void VerticalSpeedChanged(float value);
  void AddPoints(int points);

  // Counters of what happened, for tests and the look.
  int Holds() const { return holds_; }
  int Coins() const { return coins_; }
  int Cycles() const { return cycles_; }
  int PhaseEnds() const { return phaseEnds_; }
  int OutermostHolds() const { return outerHolds_; }
  std::function<void(const char*)> onEvent;  // the look's hook: "hold", "coin", "calibrated", ...

  bool IsGamePlaying() const override { return !_isShowRestartMenu; }
  void AddScore(int points) override;
  void ClockEnded() override;

 protected:
  void Update() override;

 private:
  void StartTimer();
  void UpdateTimer();
  void DecrementTimer();
  void RestartMenuOpened();
  void Event(const char* name) {
    if (onEvent) onEvent(name);
  }
  int holds_ = 0, coins_ = 0, cycles_ = 0, phaseEnds_ = 0, outerHolds_ = 0;
};

class BubbleBalanceSceneController : public SceneControllerBase {
 public:
  BubbleLevelGameController* GameController = nullptr;
  void OnSceneReady() override;
};

/// Plays by tilting each bubble onto its lit box (or into the circle), a quarter second late, and
/// twisting to and fro while the coins are up.
class BubbleBalancePlayer : public ScriptedPlayer {
 public:
  static constexpr int kLatencyFrames = 15;
  BoardMove Play(Engine& engine) override;

 private:
  std::vector<Vec2> pending_;
  int twistFrames_ = 0;
};

void BuildBubbleBalanceScene(Scene& scene);
[[gnu::cold]] void RegisterBubbleBalanceGame(Engine& engine, GameRegistry& registry);

}  // namespace corvane
