#pragma once

// The two physics worlds behind Physics. Only the physics sources include this header, since the
// worlds' own headers are large and their types must not reach the rest of the engine.

#include "engine/physics/rigidbody.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace corvane::detail {

/// What a world keeps of one collider: the body that carries it and the shape it was built with.
struct ColliderState {
  Collider* collider = nullptr;
  void* body = nullptr;
  std::vector<float> signature;  // shape, pose on its body, trigger, material and layer when last built
};

/// The shape of an overlap test.
enum class Probe { Sphere, Box, Point };

/// Moves above this many units in one step by a transform are jumps: they are not swept.
inline constexpr float kJumpDistance = 4;

/// Fills the signature of a collider: changes to any of its values rebuild the body.
void Describe(const Collider& collider, const Object& bodyObject, std::vector<float>& out);

/// The world pose of an object, without scale.
struct Pose {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  friend bool operator==(const Pose&, const Pose&) = default;
};
Pose PoseOf(const Object& object);
/// Where a collider's centre lies on its body, in the body object's space.
Pose LocalPose(const Collider& collider, const Object& bodyObject);

class World3D {
 public:
  explicit World3D(Physics& physics);
  ~World3D();
  World3D(const World3D&) = delete;
  World3D& operator=(const World3D&) = delete;

  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void SetGravity(Vec3 gravity);
  void LayersChanged();

  void Sync();
  void Step(float dt, std::vector<Physics::Found>& found);

  std::vector<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t mask,
                                  bool all);
  /// A sphere of radius size.x, or a box of half extents size.
  std::vector<Collider*> Overlap(Probe probe, Vec3 center, Vec3 size, Quat rotation, std::uint32_t mask);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

class World2D {
 public:
  explicit World2D(Physics& physics);
  ~World2D();
  World2D(const World2D&) = delete;
  World2D& operator=(const World2D&) = delete;

  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody2D& body);
  void Remove(Rigidbody2D& body);
  void SetGravity(Vec2 gravity);
  void LayersChanged();

  void Sync();
  void Step(float dt, std::vector<Physics::Found>& found);

  std::vector<RaycastHit> Raycast(Vec2 origin, Vec2 direction, float maxDistance, std::uint32_t mask,
                                  bool all);
  /// A circle of radius size.x, a box of size turned by angle degrees, or a point.
  std::vector<Collider*> Overlap(Probe probe, Vec2 center, Vec2 size, float angle, std::uint32_t mask);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace corvane::detail
