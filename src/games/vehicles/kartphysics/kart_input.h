#pragma once

#include "engine/math/maths.h"
#include "engine/scene/engine.h"
#include "games/vehicles/kartphysics/kart.h"

#include <functional>
#include <string>
#include <string_view>

namespace corvane {

/// The pedals, steer and buttons a phone game hands to its kart.
struct MobileInputStruct {
  float accelInput = 0, brakeInput = 0, steerInput = 0;
  bool driftButton = false, boostButton = false, itemButtonDown = false;
};

/// The scene's input hub for karts. Its values are shared by every reader in the scene (one scene drives
/// one player kart through them), and they start from nothing whenever a scene makes its hub, so that a
/// brake left on by one run never reaches the next.
class InputManager : public Copyable<InputManager> {
 public:
  // Shared values: the desktop's standard controls and the phone's.
  static inline float accelInput = 0, brakeInput = 0, steerInput = 0;
  static inline bool driftButton = false, boostButton = false, boostButtonDown = false,
                     itemButtonDown = false;
  static inline Vec2 camRotInput{0};
  static inline bool lookBackButton = false;
  static inline MobileInputStruct MobileInput;

  bool enableStandardInput = true;
  std::string accelAxisName = "Accel", brakeAxisName = "Brake", steerAxisName = "Horizontal";
  std::string driftButtonName = "Drift", boostButtonName = "Boost", itemButtonName = "Item";
  std::string cameraXAxisName = "Camera X", cameraYAxisName = "Camera Y", lookBackButtonName = "Look Back";
  std::string restartButtonName = "Restart";
  bool enableMobileInput = true;
  float mobileAutoAccel = 0, mobileSteerAccel = 0, mobileDriftAccel = 0, mobileBoostAccel = 0;
  float mobileDriftHoldSteer = 0;
  MobileInputStruct MobileInputTarget;

  /// The desktop's controls by name: an axis's value, a button held, a button pressed this frame.
  /// Unset, they read 0 and false.
  std::function<float(std::string_view)> axis;
  std::function<bool(std::string_view)> buttonHeld, buttonPressed;
  /// Reloads the scene; unset, the restart button does nothing.
  std::function<void()> restartLevel;

  /// Puts every shared value back to 0 and false.
  static void ResetShared();

  // The entry points games call.
  void SetSteerValue(float value) { MobileInput.steerInput = value; }
  void SetBreakValue(float value) { MobileInput.brakeInput = value; }
  void SetAccelValue(float value) { MobileInput.accelInput = value; }
  void StartKartMovement(int type) { MobileInputTarget.accelInput = type == 0 ? 1.0f : 0.0f; }
  void StartKartBreak(int type) { MobileInputTarget.brakeInput = type == 0 ? 1.0f : 0.0f; }
  void StartKartDrift(int type) { MobileInputTarget.driftButton = type == 0; }
  void StartKartSteer(int type) {
    MobileInputTarget.steerInput = type == 0 ? 1.0f : (type == 1 ? 0.0f : -1.0f);
  }
  void SetAccelMobile(float v) { MobileInputTarget.accelInput = v; }
  void SetBrakeMobile(float v) { MobileInputTarget.brakeInput = v; }
  void SetSteerMobile(float v) { MobileInputTarget.steerInput = v; }
  void SetDriftMobile(bool v) { MobileInputTarget.driftButton = v; }
  void SetBoostMobile(bool v) { MobileInputTarget.boostButton = v; }
  /// The item button, for one frame.
  void PressItemMobile();
  void RestartLevel() {
    if (restartLevel) restartLevel();
  }

  void Awake() override { ResetShared(); }
  void Update() override;

 private:
  Task PressItem();
};

/// Writes a reader's targets into the kart on the same object, every frame.
class KartInput : public Component {
 public:
  Kart* theKart = nullptr;
  float targetAccel = 0, targetBrake = 0, targetSteer = 0;
  bool drifting = false, boosting = false;

  void Awake() override;
  void Update() override { Step(); }
  /// Casts the held item; a kart without an item caster has none.
  void PressItem() {}

 protected:
  void Step();
};

/// Drives its kart from the phone's shared values.
class KartInputMobile : public Copyable<KartInputMobile, KartInput> {
 public:
  void Update() override;
};

/// Drives its kart from the desktop's shared values.
class KartInputPlayer : public Copyable<KartInputPlayer, KartInput> {
 public:
  void Update() override;
};

/// The kart meter panel's values: the boost meter and its colour, the boost reserve and the air time.
class UIControl : public Copyable<UIControl> {
 public:
  Kart* targetKart = nullptr;
  Color boostReadyColor = Color::Hex(0x2EC45A), boostNotReadyColor = Color::Hex(0xE0443A);
  float boostReserveCap = 10, airTimeCap = 3;

  float boostMeter = 0, boostReserveMeter = 0, airTimeMeter = 0;
  Color boostMeterFill = boostNotReadyColor;

  void Initialize(Kart* kart) { targetKart = kart; }
  void Update() override;
};

}  // namespace corvane
