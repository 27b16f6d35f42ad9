#pragma once

#include "engine/physics/colliders.h"

namespace corvane {

namespace detail {
struct Body3D;
struct Body2D;
template <class World, class Body, class RigidT>
struct BodyBook;
}  // namespace detail

/// A 3D body moved by the physics. Its colliders are those on its object and on children that have no
/// body of their own. Velocities are in world units per second; angular ones in radians per second.
class Rigidbody : public Copyable<Rigidbody> {
 public:
  BodyType Type() const { return type_; }
  void SetType(BodyType type);
  bool IsKinematic() const { return type_ == BodyType::Kinematic; }
  void SetKinematic(bool kinematic) { SetType(kinematic ? BodyType::Kinematic : BodyType::Dynamic); }

  float Mass() const { return mass_; }
  void SetMass(float mass);
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  float GravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  unsigned Constraints() const { return constraints_; }
  void SetConstraints(unsigned constraints);
  /// Sweeps fast movements against solid colliders (on by default).
  bool Continuous() const { return continuous_; }
  void SetContinuous(bool continuous);

  Vec3 Velocity() const;
  void SetVelocity(Vec3 velocity);
  Vec3 AngularVelocity() const;
  void SetAngularVelocity(Vec3 radiansPerSecond);
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
  /// A push given in the body's own axes: x along its right, y its up, z its forward.
  void AddRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  /// Moves the body to a pose during the next step, pushing what is in the way.
  void MovePosition(Vec3 position);
  void MoveRotation(Quat rotation);
  Vec3 Position() const;
  Quat Rotation() const;
  bool IsSleeping() const;
  void WakeUp();
  void Sleep();

  void OnEnable() override;
  void OnDisable() override;
  bool WantsSteps() const override { return false; }

 private:
  friend class detail::World3D;
  template <class World, class Body, class RigidT>
  friend struct detail::BodyBook;
  BodyType type_ = BodyType::Dynamic;
  float mass_ = 1, drag_ = 0, angularDrag_ = 0.05f, gravityScale_ = 1;
  bool useGravity_ = true, continuous_ = true;
  unsigned constraints_ = kFreezeNone;
  detail::Unplaced<detail::Body3D*> body_;
};

/// A 2D body in the x-y plane. Its rotation is the object's angle about z in degrees, counter-clockwise
/// positive; its angular velocity is in degrees per second.
class Rigidbody2D : public Copyable<Rigidbody2D> {
 public:
  BodyType Type() const { return type_; }
  void SetType(BodyType type);
  bool IsKinematic() const { return type_ == BodyType::Kinematic; }
  void SetKinematic(bool kinematic) { SetType(kinematic ? BodyType::Kinematic : BodyType::Dynamic); }

  float Mass() const { return mass_; }
  void SetMass(float mass);
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  float GravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  /// kFreezePositionX, kFreezePositionY and kFreezeRotationZ apply.
  unsigned Constraints() const { return constraints_; }
  void SetConstraints(unsigned constraints);
  bool Continuous() const { return continuous_; }
  void SetContinuous(bool continuous);

  Vec2 Velocity() const;
  void SetVelocity(Vec2 velocity);
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  /// Force and Acceleration act over the step; Impulse and VelocityChange at once.
  void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(float torque, ForceMode mode = ForceMode::Force);
  void MovePosition(Vec2 position);
  void MoveRotation(float degrees);
  Vec2 Position() const;
  float Rotation() const;
  bool IsSleeping() const;
  void WakeUp();
  void Sleep();

  void OnEnable() override;
  void OnDisable() override;
  bool WantsSteps() const override { return false; }

 private:
  friend class detail::World2D;
  template <class World, class Body, class RigidT>
  friend struct detail::BodyBook;
  BodyType type_ = BodyType::Dynamic;
  float mass_ = 1, drag_ = 0, angularDrag_ = 0.05f, gravityScale_ = 1;
  bool continuous_ = true;
  unsigned constraints_ = kFreezeNone;
  detail::Unplaced<detail::Body2D*> body_;
};

}  // namespace corvane
