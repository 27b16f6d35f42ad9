#pragma once

#include "engine/math/maths.h"
#include "engine/scene/object.h"
#include "engine/ui/widgets.h"

#include <functional>

namespace corvane {

/// The pointer motion that follows the board's tilt: the target lies `speed / gyroMax` world units per
/// g away (about 92.5), so a small tilt reaches the edge, and the point follows at dt × velocity a step.
struct TiltPointer {
  float Velocity = 1.2f;
  float gyroMax = 0.005f;
  float speed = 0.46257f;
  Vec2 position{0};
  Vec2 min{0}, max{0};

  void Step(Vec3 acceleration, float dt);
};

/// Moves its object over the visible area as the board tilts.
class InputController : public Component {
 public:
  static inline InputController* instance = nullptr;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  void Init(std::function<void()> gameOver);
  void DisableTarget();
  void EnableTarget() { _isActive = true; }
  /// The speed slider: the value becomes the pointer speed and the stored "Velocity".
  void GetSliderValue();
  static bool nearlyEqual(float a, float b, float epsilon);

  float _screenBoundary = 2.6f;
  float _idleGameOverTime = 0;
  float elapsedTime = 0;
  Slider* VelocitySlider = nullptr;
  Text* _speedValue = nullptr;
  TiltPointer pointer;

 private:
  static constexpr float kSideInset = 1.6f;
  static constexpr float _movementFactor = 0.4f;
  bool _isActive = true;
  std::function<void()> _gameOver;
  Vec2 last_{0};
};

/// The same motion as an aim point that the game reads.
class ScreenPositionAimController : public Component {
 public:
  void FixedUpdate() override;
  void Init();
  Vec3 Position() const { return _position; }
  void ChangeSpeed(float value) { pointer.speed = value; }

  float TopScreenBoundary = 0, ButtomScreenBoundary = 0, LeftScreenBoundary = 0, RightScreenBoundary = 0;
  TiltPointer pointer;

 private:
  bool _isActive = true;
  Vec3 _position{0, 0, -5};
};

/// A normalised tilt direction in −1..1 per axis.
class TiltController : public Component {
 public:
  static constexpr int RoundDecimal = 3;
  void Start() override;
  void Update() override;

  float MaxTiltX = 0.3f, MaxTiltY = 0.3f;
  float TiltX = 0, TiltY = 0;
  float InTiltX = 0, InTiltY = 0;
};

/// A low-pass filtered tilt relative to calibrated base angles, with a dead zone on x only, delivered to a
/// callback every frame. The output is inverted: a tilt to the right gives a negative x.
class GyroInputController : public Component {
 public:
  void Start() override;
  void LateUpdate() override;

  void Init(std::function<void(Vec2)> movementVectorcallback);
  void GetBaseAngles();
  void SetBaseAnglesFromCalibration(Vec2 calibVector);

  float MaxX = 10, MaxY = 10;
  float AccelerometerUpdateInterval = 1.0f / 60.0f;
  float LowPassKernelWidthInSeconds = 0.15f;
  float speed = 70;
  float _baseAngleX = 0, _baseAngleY = 0, _baseAngleZ = 0;
  Vec3 lowPassValue{0};
  Vec3 CurrentAngles{0};
  float _normalizedX = 0, _normalizedY = 0;

 private:
  static constexpr float kDeadZone = 0.08f;
  Task BaseAngles();
  float LowPassFilterFactor = 0;
  std::function<void(Vec2)> _inputCallback;
};

}  // namespace corvane
