#pragma once

// The two physics worlds behind Physics. Only the physics sources include this header, since the
// worlds' own headers are large and their types must not reach the rest of the engine.

#include "engine/physics/colliders.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"

#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace corvane::detail {

/// The world pose of an object, without scale.
struct Pose {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  friend bool operator==(const Pose&, const Pose&) = default;
};

/// The last place found for a collider on its body, with what it was found from: the local transforms
/// from the collider's object up to the body's, the collider's centre and the body's scale. While all of
/// them stay the same the place is the same, to the last bit, and need not be worked out again.
struct PlaceMemo {
  struct Link {
    const Object* object;
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    friend bool operator==(const Link&, const Link&) = default;
  };
  std::vector<Link> links;
  std::vector<Link> scratch;
  Vec3 center{0};
  Vec3 bodyScale{0};
  Pose place;
  bool valid = false;
  // What Describe last took from the transforms, with the newest change of either object's transform
  // (or of one above) at that time: while that stays the same, the place and scale are still right.
  std::uint64_t seenChange = 0;
  const Object* seenBody = nullptr;
  Vec3 seenCenter{0};
  Vec3 seenScale{0};
  Pose seenPlace;
};

/// What a world keeps of one collider: the body that carries it and the shape it was built with.
struct ColliderState {
  Collider* collider = nullptr;
  void* body = nullptr;
  std::vector<float> signature;  // shape, pose on its body, trigger, material and layer when last built
  PlaceMemo place;
  // What the body was last found from: the newest change of the collider's transform or one above it
  // (a new parent is one), the world's count of rigid bodies come and gone, and whether it is a trigger.
  // While all three stay the same, so does the body.
  std::uint64_t ownerChange = 0;
  std::uint64_t ownerBodies = 0;
  bool ownerTrigger = false;
  // Every value a description reads, as they stood when it last ran, for a collider whose shape has
  // fixed sizes: while the transform's change, the count of rigid bodies and these read the same, the
  // collider stands on the same body with the same shape, and a pass takes it in a few comparisons.
  struct Still {
    bool valid = false;
    bool trigger = false;
    ColliderShape shape = ColliderShape::Box;
    int layer = 0;
    std::uint64_t change = 0;
    std::uint64_t bodies = 0;
    Vec3 center{0};
    PhysicsMaterial material;
    Vec4 sizes{0};
  } still;
};

/// The shape of an overlap test.
enum class Probe { Sphere, Box, Point };

/// Moves above this many units in one step by a transform are jumps: they are not swept.
inline constexpr float kJumpDistance = 4;

/// Brings the signature of a collider up to date and says whether any of its values changed, which
/// rebuilds the body. `change` is the collider's transform's WorldChanged(); the body's object is the
/// collider's own or one above it, so that it covers both.
bool Describe(const Collider& collider, const Object& bodyObject, std::uint64_t change,
              std::vector<float>& signature, PlaceMemo& memo);

/// The sizes of a shape that has a fixed number of them; false for an outline of points.
bool ShapeSizes(const Collider& collider, ColliderShape shape, Vec4& sizes);

/// Keeps what a description has just read into `state.still`, or marks it unusable for a shape whose
/// sizes are a list of points.
void KeepStill(ColliderState& state, std::uint64_t change, std::uint64_t bodies);
/// Whether the collider reads as `state.still` kept it: the transform's change and the count of rigid
/// bodies given, and its trigger, layer, centre, surface and sizes.
inline bool StillAsKept(const ColliderState& state, std::uint64_t change, std::uint64_t bodies) {
  const ColliderState::Still& still = state.still;
  if (!still.valid || still.change != change || still.bodies != bodies) return false;
  const Collider& c = *state.collider;
  if (c.IsTrigger() != still.trigger || c.GetObject().Layer() != still.layer) return false;
  // The floats are compared as they are stored, bit for bit: a value that reads the same is the value
  // the description took, and the rare one that does not (a zero's sign) only goes the longer way.
  const Vec3 center = c.Center();
  if (std::memcmp(&center, &still.center, sizeof center) != 0 ||
      std::memcmp(&c.Material(), &still.material, sizeof(PhysicsMaterial)) != 0)
    return false;
  // The shape's kind goes with the collider's type, which never changes, so it is not asked again.
  switch (still.shape) {
    case ColliderShape::Box:
      return std::memcmp(&static_cast<const BoxCollider&>(c).size, &still.sizes, sizeof(Vec3)) == 0;
    case ColliderShape::Sphere:
      return std::memcmp(&static_cast<const SphereCollider&>(c).radius, &still.sizes, sizeof(float)) == 0;
    default: {
      Vec4 sizes;
      ShapeSizes(c, still.shape, sizes);
      return std::memcmp(&sizes, &still.sizes, sizeof sizes) == 0;
    }
  }
}

Pose PoseOf(const Object& object);

/// World poses for one pass over the bodies, while no transform changes: the world matrix and rotation
/// of each parent are worked out once for all its children (the formation of a wave, the stones of a
/// wall), giving the same floats as PoseOf, bit for bit.
class PosePass {
 public:
  Pose Of(const Object& object);
  /// Forgets the parents seen, after a transform changed; the room they took is kept.
  void Clear() { parents_.clear(); }

 private:
  struct Frame {
    Mat4 world;
    Quat rotation;
  };
  const Frame& FrameOf(const Object& object);
  std::unordered_map<const Object*, Frame> parents_;
};
/// Where a collider's centre lies on its body, in the body object's space.
Pose LocalPose(const Collider& collider, const Object& bodyObject);
/// The same, taken from the memo while nothing it was worked out from has changed.
Pose LocalPose(const Collider& collider, const Object& bodyObject, PlaceMemo& memo);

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
  void Add(Joint& joint);
  void Remove(Joint& joint);
  bool Holding(const Joint& joint) const;
  void SetGravity(Vec3 gravity);
  void LayersChanged();

  void Sync();
  void Step(float dt, std::vector<Physics::Found>& found);

  /// Without `sync`, against the world as the last step or query left it. `exact` tests boxes and
  /// spheres exactly rather than by the world's own ray test.
  std::vector<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t mask,
                                  bool all, bool sync = true, bool exact = false);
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
