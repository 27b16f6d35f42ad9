/*
 * Turns the device's acceleration and attitude into a position on screen or a normalised tilt.
 * `TiltPointer` does the smoothing and clamping for both `InputController` and
 * `ScreenPositionAimController`, which stay still until their `Init` is called. `TiltController`
 * publishes rounded, unsmoothed values each frame, while `GyroInputController` filters the
 * acceleration, subtracts base angles and hands the result to the callback given to `Init`.
 */
#include "core/tilt.h"

#include "core/corvane_helper.h"
#include "core/game_state.h"
#include "core/persistence_manager.h"
#include "engine/base/log.h"
#include "engine/ports/display.h"
#include "engine/ports/motion.h"
#include "engine/scene/engine.h"

#include <cmath>

namespace corvane {

void TiltPointer::Step(Vec3 acceleration, float dt) {
  Vec2 a{acceleration.x, acceleration.y};
  // Shortens only vectors longer than 1, so that a shake cannot push the target past full tilt
  // while a gentle tilt keeps its smaller size.
  if (glm::dot(a, a) > 1) a = glm::normalize(a);
  float t = math::Clamp01(dt * Velocity);
  // Covers a fraction of the remaining distance: with `dt` 0.02 and `Velocity` 5, `t` is 0.1, a
  // tenth of the way per step. The clamp on `t` prevents overshoot after a long step.
  position += (a * (speed / gyroMax) - position) * t;
  position = glm::clamp(position, min, max);
}

// ---- InputController ----

void InputController::Awake() {
  instance = this;
  if (auto* motion = GetEngine().GetService<MotionPort>()) motion->SetGyroEnabled(true);
}

void InputController::OnDestroy() {
  // Another controller may have registered itself since, and its entry must survive the end of
  // this one.
  if (instance == this) instance = nullptr;
}

void InputController::Start() {
  if (GameState* state = GameState::Find()) _idleGameOverTime = state->GetIdleGameOverTime;
  Vec3 p0 = CorvaneHelper::GetWorldPosition(GetEngine(), 0, 0);
  Vec2 size = GetEngine().Input().screenSize;
  Vec3 p1 = CorvaneHelper::GetWorldPosition(GetEngine(), size.x, size.y);
  pointer.min = {p0.x + kSideInset, p0.y + _screenBoundary};
  pointer.max = {p1.x - kSideInset, p1.y - _screenBoundary};
}

void InputController::Init(std::function<void()> gameOver) {
  _isActive = true;
  _gameOver = std::move(gameOver);
}

void InputController::DisableTarget() {
  _isActive = false;
  elapsedTime = 0;
}

// Compares relative to size: 2.0 and 2.1 give 0.1 / 4.1, about 0.024. Zero equals only zero.
bool InputController::nearlyEqual(float a, float b, float epsilon) {
  if (a == b) return true;
  if (a == 0 || b == 0) return false;
  return std::fabs(a - b) / (std::fabs(a) + std::fabs(b)) < epsilon;
}

void InputController::FixedUpdate() {
  if (!_isActive) return;
  pointer.Step(GetEngine().Input().acceleration, GetEngine().FixedDeltaTime());
  GetTransform().SetPosition({pointer.position, 0});
  // Seconds at rest on the edge of the area; nothing ends the run on it.
  bool atEdge = std::fabs(pointer.position.x) >= std::fabs(pointer.min.x) ||
                std::fabs(pointer.position.y) >= std::fabs(pointer.min.y);
  bool moved = !nearlyEqual(pointer.position.x, last_.x, _movementFactor) ||
               !nearlyEqual(pointer.position.y, last_.y, _movementFactor);
  // Leaving the edge or moving at all starts the count again from 0.
  elapsedTime = atEdge && !moved ? elapsedTime + GetEngine().FixedDeltaTime() : 0;
  last_ = pointer.position;
}

// Takes the slider's value rather than returning it, and passes it on to the pointer, the label,
// the game state and the store.
void InputController::GetSliderValue() {
  if (!VelocitySlider) return;
  pointer.speed = VelocitySlider->Value();
  if (_speedValue) _speedValue->SetText(FloatText(pointer.speed));
  if (GameState* state = GameState::Find()) state->Velocity = pointer.speed;
  if (auto* store = PersistenceManager::Find()) store->SaveVelocity(pointer.speed);
}

// ---- ScreenPositionAimController ----

void ScreenPositionAimController::Init() {
  _isActive = true;
  Vec3 p0 = CorvaneHelper::GetWorldPosition(GetEngine(), 0, 0);
  Vec2 size = GetEngine().Input().screenSize;
  Vec3 p1 = CorvaneHelper::GetWorldPosition(GetEngine(), size.x, size.y);
  pointer.min = {p0.x + LeftScreenBoundary, p0.y + ButtomScreenBoundary};
  pointer.max = {p1.x - RightScreenBoundary, p1.y - TopScreenBoundary};
}

void ScreenPositionAimController::FixedUpdate() {
  if (!_isActive) return;
  pointer.Step(GetEngine().Input().acceleration, GetEngine().FixedDeltaTime());
  // The result is only stored. Unlike `InputController`, this does not move its own transform.
  _position = {pointer.position, -5};
}

// ---- TiltController ----

void TiltController::Start() { Log("GN: {}", GetObject().Name()); }

void TiltController::Update() {
  Vec3 n = math::Normalized(GetEngine().Input().acceleration);
  constexpr float kScale = 1000;  // 10^RoundDecimal
  // Rounds to thousandths: 0.12345 becomes 123.45, then 123, then 0.123.
  InTiltX = math::RoundToEven(n.x * kScale) / kScale;
  InTiltY = math::RoundToEven(n.y * kScale) / kScale;
  // Full deflection is reached at `MaxTiltX`: with a maximum of 0.5, a tilt of 0.3 gives 0.6, and
  // 0.5 or more gives 1.
  TiltX = math::Clamp(InTiltX * (1 / MaxTiltX), -1, 1);
  TiltY = math::Clamp(InTiltY * (1 / MaxTiltY), -1, 1);
}

// ---- GyroInputController ----

void GyroInputController::Start() {
  LowPassFilterFactor = AccelerometerUpdateInterval / LowPassKernelWidthInSeconds;
  // Starting from the current reading spares the filter a slow climb from zero.
  lowPassValue = GetEngine().Input().acceleration;
}

void GyroInputController::Init(std::function<void(Vec2)> callback) {
  _inputCallback = std::move(callback);
  GetBaseAngles();
}

void GyroInputController::GetBaseAngles() { StartTask(BaseAngles(), "BaseAngles"); }

Task GyroInputController::BaseAngles() {
  if (auto* motion = GetEngine().GetService<MotionPort>()) motion->SetGyroEnabled(true);
  co_await Seconds(0.1);
  if (auto* display = GetEngine().GetService<DisplayPort>())
    display->SetOrientation(ScreenOrientation::LandscapeLeft);
  _baseAngleX = 0;
  _baseAngleY = 0;
  _baseAngleZ = GetEngine().Input().attitudeEuler.z;
}

// Call this after the task started by `Init` has finished its 0.1 second wait, because that task
// sets both of these angles to 0.
void GyroInputController::SetBaseAnglesFromCalibration(Vec2 calibVector) {
  _baseAngleX = calibVector.x;
  _baseAngleY = calibVector.y;
}

void GyroInputController::LateUpdate() {
  // Without a callback the filter does not advance either.
  if (!_inputCallback) return;
  float k = math::Clamp01(LowPassFilterFactor);
  lowPassValue += (GetEngine().Input().acceleration - lowPassValue) * k;
  CurrentAngles = lowPassValue * speed;
  float x = CorvaneHelper::UpdateAngleValue(CurrentAngles.x, _baseAngleX);
  float y = CorvaneHelper::UpdateAngleValue(CurrentAngles.y, _baseAngleY);
  _normalizedX = math::Clamp(x, -MaxX, MaxX) / MaxX;
  _normalizedY = math::Clamp(y, -MaxY, MaxY) / MaxY;
  if (std::fabs(_normalizedX) < kDeadZone) {
    _normalizedX = 0;
  } else {
    float s = math::Sign(_normalizedX);
    // The sign `s` picks the side, so the range runs from the dead zone's edge to -1 or to 1. Y
    // has no dead zone.
    _normalizedX = CorvaneHelper::NormalizedValue(_normalizedX, s * kDeadZone, s, 0, s);
  }
  _inputCallback({_normalizedX, _normalizedY});
}

}  // namespace corvane
