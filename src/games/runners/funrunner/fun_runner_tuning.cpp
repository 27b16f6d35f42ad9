/*
 * Connects four sliders to the stored preferences and to the runner's tuning fields. Awake builds
 * the widgets and must have run before Init, which loads the stored values, passes them to the
 * runner and only then listens for changes. From there each slider move goes through one handler
 * that rounds the value, stores it, applies it to the runner if there is one and rewrites the
 * label.
 */
#include "core/stored_preferences.h"
#include "engine/scene/scene.h"
#include "engine/ui/panel.h"
#include "games/runners/funrunner/fun_runner.h"

#include <fmt/format.h>

#include <cmath>

namespace corvane::funrunner {
namespace {

// The labels: each with the value in its shortest form (40, 0.4, 8).
std::string Label(std::string_view caption, float value) { return fmt::format("{}{}", caption, value); }

// A slider's value as the panel takes it: to a hundredth, which is finer than play can tell.
float Hundredths(float value) { return std::round(value * 100) / 100; }

// Speed and lean have one caption for Init and another once the slider moves; the twist and turn
// captions serve both.
constexpr const char* kSpeedAtStart = "Player Running Speed  : ";
constexpr const char* kSpeedChanged = "Player Running Speed : ";
constexpr const char* kLeanAtStart = "Player Move Left and Right (Lean) : ";
constexpr const char* kLeanChanged = "Player Move Left and Right : ";
constexpr const char* kTwistCaption = "Twist Left and Right to Break Obstacle : ";
constexpr const char* kTurnCaption = "Turn Player 90 Degree Left and Right :";

}  // namespace

void SliderScreenController::Awake() {
  auto& panel = GetObject().Add<UiPanel>();
  panel.SetLayout(kLayout);
  WidgetSet& w = panel.Widgets();
  ShowSliderButton = &w.Add<Button>("ShowSliderButton");
  ShowSliderButton->SetText("Tuning");
  SliderScreen = &w.Add<Image>("SliderScreen");
  CloseButton = &w.Add<Button>("CloseButton");
  CloseButton->SetText("Close");
  ResetButton = &w.Add<Button>("ResetButton");
  ResetButton->SetText("Reset");
  PlayerRunningSpeed = &w.Add<Slider>("PlayerRunningSpeed");
  PlayerRunningSpeed->SetRange(10, 80);
  PlayerLeftandRightMover = &w.Add<Slider>("PlayerLeftandRightMover");
  PlayerLeftandRightMover->SetRange(0.1f, 1);
  PlayerTurn = &w.Add<Slider>("PlayerTurn");
  // Despite its name, this slider holds the twist that frees the runner after a crash
  // (_kTwistFactor, kTwistKey).
  PlayerTurn->SetRange(2, 20);
  PlayerJump = &w.Add<Slider>("PlayerJump");
  // This one holds the twist for turning at a junction (_kTurnFactor, kTurnKey), and has nothing
  // to do with jumping.
  PlayerJump->SetRange(2, 20);
  PlayerRunningSpeedText = &w.Add<Text>("PlayerRunningSpeedText");
  PlayerLeftandRightMoverText = &w.Add<Text>("PlayerLeftandRightMoverText");
  PlayerTurnText = &w.Add<Text>("PlayerTurnText");
  PlayerJumpText = &w.Add<Text>("PlayerJumpText");
  SliderScreen->SetVisible(false);
  ShowSliderButton->Clicked.Subscribe([this] { ShowSliderSelected(); });
  CloseButton->Clicked.Subscribe([this] { CloseSelected(); });
  ResetButton->Clicked.Subscribe([this] { Resetvalues(); });
}

// With a null runner the sliders and labels are still set and changes are still stored; only the
// hand-over is skipped.
void SliderScreenController::Init(RunnerPlayerController* runner) {
  SliderScreen->SetVisible(false);
  ShowSliderButton->SetVisible(true);
  PlayerRunningSpeed->SetValue(stored::Float(kSpeedKey, kDefaultSpeed));
  PlayerLeftandRightMover->SetValue(stored::Float(kLeanKey, kDefaultLean));
  PlayerTurn->SetValue(stored::Float(kTwistKey, kDefaultTwist));
  PlayerJump->SetValue(stored::Float(kTurnKey, kDefaultTurn));
  PlayerRunningSpeedText->SetText(Label(kSpeedAtStart, PlayerRunningSpeed->Value()));
  PlayerLeftandRightMoverText->SetText(Label(kLeanAtStart, PlayerLeftandRightMover->Value()));
  PlayerTurnText->SetText(Label(kTwistCaption, PlayerTurn->Value()));
  PlayerJumpText->SetText(Label(kTurnCaption, PlayerJump->Value()));
  runner_ = runner;
  if (runner_) {
    // The values are read back from the sliders, not from the preferences again, so the runner
    // gets the same numbers that the labels show.
    runner_->_kTwistFactor = PlayerTurn->Value();
    runner_->_speed = PlayerLeftandRightMover->Value();
    // Sets the base speed alone, unlike a later slider move, which goes through SetRunningSpeed
    // and also changes the speed of the moment.
    runner_->PlayerSpeed = PlayerRunningSpeed->Value();
    runner_->_kTurnFactor = PlayerJump->Value();
  }
  // Only now: setting the sliders above stores nothing.
  auto self = GetHandle<SliderScreenController>().Weak().lock();
  PlayerRunningSpeed->ValueChanged.Subscribe(self, [this](float v) { PlayerSpeed(v); });
  PlayerLeftandRightMover->ValueChanged.Subscribe(self, [this](float v) { PlayerLeftAndRight(v); });
  PlayerTurn->ValueChanged.Subscribe(self, [this](float v) { PlayerTurnAngle(v); });
  PlayerJump->ValueChanged.Subscribe(self, [this](float v) { PlayerJumpAngle(v); });
}

void SliderScreenController::ShowSliderSelected() {
  ShowSliderButton->SetVisible(false);
  SliderScreen->SetVisible(true);
}

void SliderScreenController::CloseSelected() {
  SliderScreen->SetVisible(false);
  ShowSliderButton->SetVisible(true);
}

void SliderScreenController::Resetvalues() {
  // Without a store nothing happens. Sliders, labels and runner are left as they are, so the
  // defaults come in at the next Init, when the keys are no longer found; moving a slider before
  // then stores its key again.
  if (PreferencesStore* store = stored::Preferences())
    for (const char* key : {kSpeedKey, kLeanKey, kTwistKey, kTurnKey}) store->DeleteKey(key);
}

void SliderScreenController::PlayerSpeed(float value) {
  // Rounding first keeps the stored value, the runner and the label equal: 41.237 becomes 41.24 in
  // all three.
  value = Hundredths(value);
  stored::SetFloat(kSpeedKey, value);
  // Takes effect in the middle of a run, because it replaces the current speed factor together
  // with PlayerSpeed.
  if (runner_) runner_->SetRunningSpeed(value);
  PlayerRunningSpeedText->SetText(Label(kSpeedChanged, value));
}

void SliderScreenController::PlayerLeftAndRight(float value) {
  value = Hundredths(value);
  stored::SetFloat(kLeanKey, value);
  // The scripted player divides this by gyroMax to get its steering gain, 0.4 / 0.005 = 80 at the
  // default, so its tilt adapts to a new lean.
  if (runner_) runner_->_speed = value;
  PlayerLeftandRightMoverText->SetText(Label(kLeanChanged, value));
}

void SliderScreenController::PlayerTurnAngle(float value) {
  value = Hundredths(value);
  stored::SetFloat(kTwistKey, value);
  // The scripted player's recovery follows this too: at 8 it holds the left twist until the
  // reading is below -(8 + 3) = -11, then twists right.
  if (runner_) runner_->_kTwistFactor = value;
  PlayerTurnText->SetText(Label(kTwistCaption, value));
}

void SliderScreenController::PlayerJumpAngle(float value) {
  value = Hundredths(value);
  stored::SetFloat(kTurnKey, value);
  if (runner_) runner_->_kTurnFactor = value;
  PlayerJumpText->SetText(Label(kTurnCaption, value));
}

}  // namespace corvane::funrunner
