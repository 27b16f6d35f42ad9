/*
 * Carries control values from the desktop's named axes, or from the entry points a phone game
 * calls, to the kart. The hub's Update fills static shared fields; each per-kart reader copies
 * them into its own targets and then calls Step, which pushes them into the kart. The shared
 * fields outlive a scene, so a new hub clears them in Awake. The meter panel runs the other way,
 * reading the kart and turning boost and air time into fractions.
 */
#include "games/vehicles/kartphysics/kart_input.h"

#include "engine/task/task.h"

#include <algorithm>
#include <cmath>

namespace corvane {

void InputManager::ResetShared() {
  accelInput = brakeInput = steerInput = 0;
  driftButton = boostButton = boostButtonDown = itemButtonDown = false;
  camRotInput = Vec2(0);
  lookBackButton = false;
  MobileInput = {};
}

void InputManager::PressItemMobile() {
  // A press while the object is inactive is dropped, not queued.
  if (GetObject().ActiveInHierarchy()) StartTask(PressItem(), "PressItem");
}

Task InputManager::PressItem() {
  // The pulse goes through the target struct because Update overwrites the shared flag from it
  // every frame; lowering it after NextFrame ends the press without a release call.
  MobileInputTarget.itemButtonDown = true;
  co_await NextFrame();
  MobileInputTarget.itemButtonDown = false;
}

void InputManager::Update() {
  if (enableStandardInput) {
    auto a = [&](const std::string& name) { return axis ? axis(name) : 0.0f; };
    auto held = [&](const std::string& name) { return buttonHeld && buttonHeld(name); };
    auto pressed = [&](const std::string& name) { return buttonPressed && buttonPressed(name); };
    accelInput = a(accelAxisName);
    brakeInput = a(brakeAxisName);
    driftButton = held(driftButtonName);
    boostButton = held(boostButtonName);
    boostButtonDown = pressed(boostButtonName);
    itemButtonDown = pressed(itemButtonName);
    camRotInput = {a(cameraXAxisName), a(cameraYAxisName)};
    lookBackButton = held(lookBackButtonName);
    // An empty button name turns the restart button off.
    if (!restartButtonName.empty() && pressed(restartButtonName)) RestartLevel();
  }
  if (enableMobileInput) {
    MobileInput.driftButton = MobileInputTarget.driftButton;
    MobileInput.boostButton = MobileInputTarget.boostButton;
    MobileInput.itemButtonDown = MobileInputTarget.itemButtonDown;
    // The brake is taken off the assisted throttles but not off the player's own. With
    // mobileAutoAccel 1, brake 0.4 and the rest 0, the largest candidate is 0.6; at full brake it
    // is 0.
    const float b = MobileInput.brakeInput;
    MobileInput.accelInput = std::max({MobileInputTarget.accelInput, mobileAutoAccel - b,
                                       std::fabs(MobileInput.steerInput) * mobileSteerAccel - b,
                                       (MobileInput.driftButton ? mobileDriftAccel : 0.0f) - b,
                                       (MobileInput.boostButton ? mobileBoostAccel : 0.0f) - b});
  }
}

void KartInput::Awake() { theKart = GetObject().Get<Kart>(); }

void KartInput::Step() {
  if (!theKart) return;
  theKart->SetAccel(targetAccel);
  theKart->SetBrake(targetBrake);
  theKart->SetSteer(targetSteer);
  theKart->SetDrift(drifting);
  theKart->SetBoost(boosting);
}

void KartInputMobile::Update() {
  const MobileInputStruct& m = InputManager::MobileInput;
  // This override replaces the base Update, so it must call Step itself, after the targets are
  // set, for the kart to get this frame's values.
  targetAccel = m.accelInput;
  targetBrake = m.brakeInput;
  targetSteer = m.steerInput;
  drifting = m.driftButton;
  boosting = m.boostButton;
  if (m.itemButtonDown) PressItem();
  Step();
}

void KartInputPlayer::Update() {
  targetAccel = InputManager::accelInput;
  targetBrake = InputManager::brakeInput;
  targetSteer = InputManager::steerInput;
  drifting = InputManager::driftButton;
  boosting = InputManager::boostButton;
  if (InputManager::itemButtonDown) PressItem();
  Step();
}

void UIControl::Update() {
  if (!targetKart) return;
  boostMeter = targetKart->GetBoostValue();
  boostMeterFill = targetKart->IsBoostReady() ? boostReadyColor : boostNotReadyColor;
  // Dividing by an infinite limit would hold the meter at 0, so the cap stands in: a reserve of 5
  // against a cap of 10 reads 0.5. The 0.01 floors keep a zero limit or cap from dividing by zero.
  const float limit =
      std::isinf(targetKart->boostReserveLimit) ? boostReserveCap : targetKart->boostReserveLimit;
  boostReserveMeter = targetKart->boostReserve / std::max(0.01f, limit);
  airTimeMeter = targetKart->GetJumpedAirTime() / std::max(0.01f, airTimeCap);
}

}  // namespace corvane
