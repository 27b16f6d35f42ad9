#pragma once

#include "engine/base/handle.h"
#include "engine/physics/rigidbody.h"

namespace corvane {

/// How a joint lets its two bodies move against each other.
enum class JointKind {
  Fixed,  // not at all: a weld
  Hinge,  // turning about one axis, within limits: a knee, an elbow, a door
  Cone,   // swinging within a cone about the axis and twisting about it: a shoulder, a hip, a neck
};

/// Holds the rigid body on its object to a connected body, or to its place in the world when there is
/// none, at an anchor. Where the two meet is taken from their poses when the joint is first made, so a
/// character built in its rest pose keeps that pose as the joint's middle. The joint holds while both
/// bodies are in the world; a body made kinematic drags the other along, a disabled one lets it go.
class Joint : public Copyable<Joint> {
 public:
  JointKind kind = JointKind::Cone;
  Handle<Rigidbody> connectedBody;
  Vec3 anchor{0};        // in the object's own space
  Vec3 axis{1, 0, 0};    // the hinge's axis, or the cone's middle, in the object's own space
  float lowAngle = -90;  // hinge limits in degrees; low above high leaves the hinge free
  float highAngle = 0;
  float swing = 30;  // cone: the widest swing off the axis, degrees
  float twist = 20;  // cone: the largest twist about the axis either way, degrees
  /// Whether the two joined bodies still collide with each other.
  bool enableCollision = false;

  /// Whether the joint holds its bodies now (both of them are in the world).
  bool IsHolding() const;
  int Serial() const { return place_.value.serial; }

  void OnEnable() override;
  void OnDisable() override;
  void Remap(const CloneMap& map) override { connectedBody = map(connectedBody); }
  bool WantsSteps() const override { return false; }

 private:
  friend class Physics;
  detail::Unplaced<detail::ColliderPlace> place_;
};

}  // namespace corvane
