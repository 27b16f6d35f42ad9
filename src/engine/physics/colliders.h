#pragma once

#include "engine/physics/physics.h"
#include "engine/scene/object.h"

#include <vector>

namespace corvane {

namespace detail {
/// A component's place in a physics world. A copy of the component starts unplaced.
template <class T>
struct Unplaced {
  T value{};
  Unplaced() = default;
  Unplaced(const Unplaced&) {}
  Unplaced& operator=(const Unplaced&) { return *this; }
};
struct ColliderPlace {
  int serial = 0;
  bool registered = false;
};
}  // namespace detail

enum class ColliderShape { Box, Sphere, Capsule, Cylinder, Box2D, Circle2D, Polygon2D, Edge2D, Ring2D };

/// The shape that makes an object solid or a trigger. It belongs to the nearest rigid body on its
/// object or above it, or stands still on its own when there is none. Sizes are scaled by the object.
class Collider : public Component {
 public:
  bool IsTrigger() const { return trigger_; }
  void SetTrigger(bool trigger) { trigger_ = trigger; }
  const PhysicsMaterial& Material() const { return material_; }
  void SetMaterial(PhysicsMaterial material) { material_ = material; }
  /// Centre of the shape in the object's own space (x and y for 2D shapes).
  Vec3 Center() const { return center_; }
  void SetCenter(Vec3 center) { center_ = center; }

  virtual ColliderShape Shape() const = 0;
  bool Is2D() const { return Shape() >= ColliderShape::Box2D; }
  /// The world box around the shape where its object is now, also before any step.
  Bounds GetBounds() const;
  Rigidbody* AttachedRigidbody() const;
  Rigidbody2D* AttachedRigidbody2D() const;
  int Serial() const { return place_.value.serial; }

  void OnEnable() override;
  void OnDisable() override;
  bool WantsSteps() const override { return false; }

 private:
  friend class Physics;
  bool trigger_ = false;
  PhysicsMaterial material_;
  Vec3 center_{0};
  detail::Unplaced<detail::ColliderPlace> place_;
};

class BoxCollider : public Copyable<BoxCollider, Collider> {
 public:
  Vec3 size{1, 1, 1};
  ColliderShape Shape() const override { return ColliderShape::Box; }
};

class SphereCollider : public Copyable<SphereCollider, Collider> {
 public:
  float radius = 0.5f;
  ColliderShape Shape() const override { return ColliderShape::Sphere; }
};

/// A capsule along one of the object's axes (0 x, 1 y, 2 z); the height includes both caps.
class CapsuleCollider : public Copyable<CapsuleCollider, Collider> {
 public:
  float radius = 0.5f;
  float height = 2;
  int direction = 1;
  ColliderShape Shape() const override { return ColliderShape::Capsule; }
};

/// A cylinder along the object's y axis.
class CylinderCollider : public Copyable<CylinderCollider, Collider> {
 public:
  float radius = 0.5f;
  float height = 2;
  ColliderShape Shape() const override { return ColliderShape::Cylinder; }
};

class BoxCollider2D : public Copyable<BoxCollider2D, Collider> {
 public:
  Vec2 size{1, 1};
  ColliderShape Shape() const override { return ColliderShape::Box2D; }
};

class CircleCollider2D : public Copyable<CircleCollider2D, Collider> {
 public:
  float radius = 0.5f;
  ColliderShape Shape() const override { return ColliderShape::Circle2D; }
};

/// A closed outline, convex or not, in the object's own space.
class PolygonCollider2D : public Copyable<PolygonCollider2D, Collider> {
 public:
  std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  ColliderShape Shape() const override { return ColliderShape::Polygon2D; }
};

/// A hollow ring in the plane between two radii about its centre, as `segments` convex pieces of one
/// collider: moving round the ring stays inside it, and the hole in the middle is outside it. The pieces
/// are chords, so the edges lie within a hair of the circles (under 0.5% of a radius at 48 pieces).
class RingCollider2D : public Copyable<RingCollider2D, Collider> {
 public:
  float innerRadius = 0.25f;
  float outerRadius = 0.5f;
  int segments = 48;
  ColliderShape Shape() const override { return ColliderShape::Ring2D; }
};

/// An open line of segments, solid from both sides.
class EdgeCollider2D : public Copyable<EdgeCollider2D, Collider> {
 public:
  std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};
  ColliderShape Shape() const override { return ColliderShape::Edge2D; }
};

}  // namespace corvane
