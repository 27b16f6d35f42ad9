#pragma once

#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"

#include <cstdint>

namespace corvane {

/// The constants of a bicycle's drive: how its rider's power becomes a push and what holds it back.
struct BicycleTuning {
  /// Watts of push per unit of pedal power.
  float driveGain = 1.6f;
  /// Rolling resistance as a fraction of the weight, and the air's drag (newtons per (m/s)^2).
  float rolling = 0.006f;
  float airDrag = 0.3f;
  /// The push is limited below this speed (m/s): power over a crawl would be a boundless force.
  float pushFloorSpeed = 1.5f;
  /// The brake's deceleration, m/s^2.
  float brake = 6;
  /// How quickly the tyres take out a sideways slide, per second.
  float grip = 12;
  /// Suspension of each wheel: spring (N/m) and damper (N s/m), and its length at rest.
  float spring = 8000;
  float damper = 800;
  float restLength = 0.55f;

  /// The drive of phones whose low-speed power is 300 rather than 400: the same ride from less power.
  static BicycleTuning Android() {
    BicycleTuning t;
    t.driveGain = 1.6f * 4 / 3;
    return t;
  }
};

/// A bicycle on the engine's 3D physics: a dynamic body carried by two ray-cast wheels, pushed along
/// its heading by its rider's power, braked to a stand, steered like a bicycle (the heading turns at
/// speed × tan(steering) ÷ wheel base) and kept upright. Each physics step it reads `pedalPower`,
/// `forwardInput` and `steering`; `Speed` reports km/h to one decimal. It needs a `Rigidbody` on its
/// object, which it sets up when it starts, and ground colliders on `groundLayers` that stand still
/// between physics steps (its wheels cast at the world as the last step left it).
class Bicycle : public Component {
 public:
  static constexpr float kMinPower = 50, kMaxPower = 500;
  static constexpr float kMaxSteering = 16;

  /// The rider's power, 50..500.
  float pedalPower = kMinPower;
  /// How hard the rider pedals, 0.5..0.9; negative brakes to a stand (it never rolls backward).
  float forwardInput = -1;
  /// Degrees of handlebar, positive to the right, up to ±16.
  float steering = 0;
  /// Picks the drive's constants: those of Android phones, or of the others.
  bool isAndroid = false;
  float mass = 60;
  /// Between the two wheels' contact points, and the wheels' radius.
  float wheelBase = 1.1f;
  float wheelRadius = 0.34f;
  std::uint32_t groundLayers = kAllLayers;

  /// km/h along the heading, to one decimal.
  float Speed() const { return speedKmh_; }
  /// m/s along the heading.
  float ForwardSpeed() const { return forward_; }
  bool Grounded() const { return grounded_; }
  /// The lean a rider takes into the current turn, degrees (positive to the right), for the picture.
  float Lean() const { return lean_; }
  /// How far the wheels have turned, degrees.
  float WheelTurn() const { return wheelTurn_; }
  const BicycleTuning& Tuning() const { return isAndroid ? android_ : other_; }

  /// Puts the bicycle at a pose, standing still.
  void Teleport(Vec3 position, Quat rotation);
  /// Turns it about the vertical axis by 180 degrees where it is; it rolls on the new way at the same
  /// speed.
  void TurnAround();

  void Start() override;
  void FixedUpdate() override;

 private:
  Rigidbody* Body();
  /// The yaw of the object alone: the bicycle is kept upright.
  static Quat Upright(Quat rotation);

  BicycleTuning other_{}, android_ = BicycleTuning::Android();
  Handle<Rigidbody> body_;
  float speedKmh_ = 0, forward_ = 0, lean_ = 0, wheelTurn_ = 0;
  bool grounded_ = false;
};

}  // namespace corvane
