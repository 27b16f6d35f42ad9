/*
 * Links collider, body and joint components to a 3D and a 2D simulation world and turns the
 * contacts found there into enter, stay and exit calls. Components register when enabled, which
 * creates the system and the world they need. Each fixed step syncs and steps the existing worlds,
 * then Track compares the touching pairs with those of the step before and queues deliveries.
 * AfterFixedStep sends that queue, so handlers run outside the worlds' stepping. Pairs are keyed
 * by collider serials, which both worlds draw from one counter. The detail functions work out
 * poses relative to a body and detect when a collider's shape has changed.
 */
#include "engine/physics/physics.h"

#include "engine/physics/detail/worlds.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace corvane {

// ---- Plain accessors ----

Object& Collision::GetObject() const { return collider->GetObject(); }
Rigidbody* Collision::GetRigidbody() const { return collider->AttachedRigidbody(); }
Rigidbody2D* Collision::GetRigidbody2D() const { return collider->AttachedRigidbody2D(); }
Object& RaycastHit::GetObject() const { return collider->GetObject(); }

// Asks for the system with GetSystem rather than Physics::Of, so a mere question does not create
// it. The result is the nearest registered body on this object or above it, and null for a 2D
// collider.
Rigidbody* Collider::AttachedRigidbody() const {
  auto* physics = Is2D() ? nullptr : GetEngine().GetSystem<Physics>();
  return physics ? physics->BodyAbove3D(GetObject()) : nullptr;
}

Rigidbody2D* Collider::AttachedRigidbody2D() const {
  auto* physics = Is2D() ? GetEngine().GetSystem<Physics>() : nullptr;
  return physics ? physics->BodyAbove2D(GetObject()) : nullptr;
}

// The world box grows from a single point, the collider's transformed centre. Shapes with corners
// are enclosed by transforming each corner, so rotation and uneven scale are included; round
// shapes replace the box outright.
Bounds Collider::GetBounds() const {
  const Transform& t = GetTransform();
  Vec3 c = center_;
  Bounds b = Bounds::Around(t.TransformPoint(c));
  auto box = [&](Vec3 half) {
    for (int i = 0; i < 8; ++i)
      b.Encapsulate(t.TransformPoint(
          c + Vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z)));
  };
  auto outline = [&](const std::vector<Vec2>& points) {
    for (Vec2 p : points) b.Encapsulate(t.TransformPoint(Vec3(p, 0) + Vec3(Vec2(c), 0)));
  };
  Vec3 s = glm::abs(t.LossyScale());
  // A sphere stays round under uneven scale by taking the largest factor: with scale (1, 3, 2) and
  // radius 0.5 the box reaches 1.5 from the centre along each axis.
  float largest = std::max({s.x, s.y, s.z});
  if (auto* boxShape = dynamic_cast<const BoxCollider*>(this)) {
    box(boxShape->size * 0.5f);
  } else if (auto* sphere = dynamic_cast<const SphereCollider*>(this)) {
    Vec3 at = t.TransformPoint(c);
    b = {at - Vec3(sphere->radius * largest), at + Vec3(sphere->radius * largest)};
  } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(this)) {
    Vec3 half(capsule->radius);
    // The height includes the round ends, so half of it cannot be less than the radius. Radius
    // 0.5, height 2 and direction 1 give half extents (0.5, 1, 0.5); a height of 0.6 would give
    // 0.5 on that axis too.
    half[std::clamp(capsule->direction, 0, 2)] = std::max(capsule->height * 0.5f, capsule->radius);
    box(half);
  } else if (auto* cylinder = dynamic_cast<const CylinderCollider*>(this)) {
    box({cylinder->radius, cylinder->height * 0.5f, cylinder->radius});
  } else if (auto* box2 = dynamic_cast<const BoxCollider2D*>(this)) {
    box({box2->size * 0.5f, 0});
  } else if (auto* circle = dynamic_cast<const CircleCollider2D*>(this)) {
    Vec3 at = t.TransformPoint(c);
    // Only x and y scale count for 2D shapes, and the box stays flat in z, so a large z scale does
    // not widen a circle.
    float r = circle->radius * std::max(s.x, s.y);
    b = {at - Vec3(r, r, 0), at + Vec3(r, r, 0)};
  } else if (auto* ring = dynamic_cast<const RingCollider2D*>(this)) {
    Vec3 at = t.TransformPoint(c);
    float r = ring->outerRadius * std::max(s.x, s.y);
    b = {at - Vec3(r, r, 0), at + Vec3(r, r, 0)};
  } else if (auto* polygon = dynamic_cast<const PolygonCollider2D*>(this)) {
    // Starts again from the first point, because the centre is only an offset here and may lie
    // outside the outline; keeping it would make the box too big. With no points the box shrinks
    // to the offset itself.
    b = Bounds::Around(
        t.TransformPoint(Vec3(polygon->points.empty() ? Vec2(0) : polygon->points[0], 0) + Vec3(Vec2(c), 0)));
    outline(polygon->points);
  } else if (auto* edge = dynamic_cast<const EdgeCollider2D*>(this)) {
    b = Bounds::Around(
        t.TransformPoint(Vec3(edge->points.empty() ? Vec2(0) : edge->points[0], 0) + Vec3(Vec2(c), 0)));
    outline(edge->points);
  }
  return b;
}

// Enabling may create the physics system, while disabling only looks it up, so a component that is
// switched off after the system has gone does not bring it back. Bodies and joints follow the same
// pattern.
void Collider::OnEnable() { Physics::Of(GetEngine()).Register(*this); }
void Collider::OnDisable() {
  if (auto* physics = GetEngine().GetSystem<Physics>()) physics->Unregister(*this);
}
void Rigidbody::OnEnable() { Physics::Of(GetEngine()).Register(*this); }
void Rigidbody::OnDisable() {
  if (auto* physics = GetEngine().GetSystem<Physics>()) physics->Unregister(*this);
}
void Joint::OnEnable() { Physics::Of(GetEngine()).Register(*this); }
void Joint::OnDisable() {
  if (auto* physics = GetEngine().GetSystem<Physics>()) physics->Unregister(*this);
}
// The registered flag is tested before World3D(), so asking about a joint that is not enabled does
// not create a world.
bool Joint::IsHolding() const {
  auto* physics = GetEngine().GetSystem<Physics>();
  return physics && place_.value.registered && physics->World3D().Holding(*this);
}
void Rigidbody2D::OnEnable() { Physics::Of(GetEngine()).Register(*this); }
void Rigidbody2D::OnDisable() {
  if (auto* physics = GetEngine().GetSystem<Physics>()) physics->Unregister(*this);
}

namespace detail {

// A pose has no scale. That is why LocalPose multiplies the body's scale into the collider's
// centre.
Pose PoseOf(const Object& object) {
  const Transform& t = object.GetTransform();
  return {t.Position(), t.Rotation()};
}

// Gives a world pose by applying only the object's local transform to its parent's cached frame,
// so siblings share the work done for their parent. Nothing here refreshes a cached frame, so a
// pass is only good while the transforms above the objects stay unchanged.
Pose PosePass::Of(const Object& object) {
  const Transform& t = object.GetTransform();
  const Object* parent = t.Parent();
  if (!parent) return {t.LocalPosition(), t.LocalRotation()};
  const Frame& frame = FrameOf(*parent);
  return {Vec3(frame.world * Vec4(t.LocalPosition(), 1)), frame.rotation * t.LocalRotation()};
}

const PosePass::Frame& PosePass::FrameOf(const Object& object) {
  // Each parent's frame is its own parent's times its local one, as Transform multiplies them from the
  // root down, so every object above is worked out once however many bodies hang below it.
  auto [it, added] = parents_.try_emplace(&object);
  Frame& frame = it->second;  // stays where it is while the map grows
  if (!added) return frame;
  const Transform& t = object.GetTransform();
  if (const Object* parent = t.Parent()) {
    // The recursion ends at the root, whose frame is its local transform alone, and fills in the
    // frames on the way back down.
    const Frame& above = FrameOf(*parent);
    frame = {above.world * t.LocalMatrix(), above.rotation * t.LocalRotation()};
  } else {
    frame = {t.LocalMatrix(), t.LocalRotation()};
  }
  return frame;
}

Pose LocalPose(const Collider& collider, const Object& bodyObject) {
  // Built from the local transforms between the two objects, not from world poses, so that it stays the
  // same to the last bit while the body moves and turns: a change means the shapes must be rebuilt.
  Mat4 chain(1);
  Quat turn(1, 0, 0, 0);
  const Object* o = &collider.GetObject();
  for (; o && o != &bodyObject; o = o->Parent()) {
    // The walk goes upwards, so each parent is multiplied on the left: for collider C under P
    // under the body, chain ends as P * C. The body's own transform is left out because the loop
    // stops before it.
    chain = o->GetTransform().LocalMatrix() * chain;
    turn = o->GetTransform().LocalRotation() * turn;
  }
  // The walk ran past the root without meeting the body. This result comes from world poses, so
  // rounding may make it differ slightly as the body moves.
  if (o != &bodyObject) {  // not below its body: place it by the world poses
    Pose body = PoseOf(bodyObject);
    Quat inverse = glm::inverse(body.rotation);
    Vec3 center = collider.GetTransform().TransformPoint(collider.Center());
    return {inverse * (center - body.position), glm::normalize(inverse * collider.GetTransform().Rotation())};
  }
  Vec3 center = Vec3(chain * Vec4(collider.Center(), 1));
  // The body's scale is applied here because its pose cannot carry it: a child at local x = 2 with
  // a zero centre, under a body scaled by 3, lies at x = 6 in the body's unscaled space.
  return {center * bodyObject.GetTransform().LossyScale(), glm::normalize(turn)};
}

// Collects the local transforms up to the body and compares them exactly with those kept; the
// matrices are multiplied again only when a link, the centre or the body's scale differs.
// Reparenting is noticed too, since each link also holds its object.
Pose LocalPose(const Collider& collider, const Object& bodyObject, PlaceMemo& memo) {
  // A collider below its body is placed from the local transforms between the two, its centre and the
  // body's scale alone; one placed by world poses is worked out every time.
  memo.scratch.clear();
  const Object* o = &collider.GetObject();
  for (; o && o != &bodyObject; o = o->Parent()) {
    const Transform& t = o->GetTransform();
    memo.scratch.push_back({o, t.LocalPosition(), t.LocalRotation(), t.LocalScale()});
  }
  if (o != &bodyObject) {
    // Clears the flag so that a collider later moved back under its body is worked out afresh
    // instead of matching links kept from before.
    memo.valid = false;
    return LocalPose(collider, bodyObject);
  }
  Vec3 center = collider.Center();
  Vec3 bodyScale = bodyObject.GetTransform().LossyScale();
  if (memo.valid && memo.scratch == memo.links && center == memo.center && bodyScale == memo.bodyScale)
    return memo.place;
  // Swapping keeps the storage of both lists, so later calls can fill scratch without allocating
  // again.
  memo.links.swap(memo.scratch);
  memo.center = center;
  memo.bodyScale = bodyScale;
  memo.place = LocalPose(collider, bodyObject);
  memo.valid = true;
  return memo.place;
}

namespace {

/// The sizes of a shape that has a fixed number of them; false for an outline of points.
bool SizesOf(const Collider& collider, ColliderShape shape, Vec4& sizes) {
  // The casts are unchecked, so shape must be the collider's own Shape(); a mismatched pair would
  // read fields of the wrong type.
  switch (shape) {
    case ColliderShape::Box:
      sizes = Vec4(static_cast<const BoxCollider&>(collider).size, 0);
      return true;
    case ColliderShape::Sphere:
      sizes = Vec4(static_cast<const SphereCollider&>(collider).radius, 0, 0, 0);
      return true;
    case ColliderShape::Capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(collider);
      sizes = Vec4(capsule.radius, capsule.height, static_cast<float>(capsule.direction), 0);
      return true;
    }
    case ColliderShape::Cylinder: {
      const auto& cylinder = static_cast<const CylinderCollider&>(collider);
      sizes = Vec4(cylinder.radius, cylinder.height, 0, 0);
      return true;
    }
    case ColliderShape::Box2D:
      sizes = Vec4(static_cast<const BoxCollider2D&>(collider).size, 0, 0);
      return true;
    case ColliderShape::Circle2D:
      sizes = Vec4(static_cast<const CircleCollider2D&>(collider).radius, 0, 0, 0);
      return true;
    case ColliderShape::Ring2D: {
      const auto& ring = static_cast<const RingCollider2D&>(collider);
      sizes = Vec4(ring.innerRadius, ring.outerRadius, static_cast<float>(ring.segments), 0);
      return true;
    }
    // An outline can have any number of points and does not fit in a Vec4. The caller gets false
    // and sizes is left unwritten.
    case ColliderShape::Polygon2D:
    case ColliderShape::Edge2D:
      return false;
  }
  return false;
}

}  // namespace

bool ShapeSizes(const Collider& collider, ColliderShape shape, Vec4& sizes) {
  return SizesOf(collider, shape, sizes);
}

// Records what a collider looked like together with the two counters passed in, for a later
// comparison. The record is valid only for a collider with a body and a shape of fixed sizes, so
// polygons and edges are marked invalid.
void KeepStill(ColliderState& state, std::uint64_t change, std::uint64_t bodies) {
  ColliderState::Still& still = state.still;
  const Collider& c = *state.collider;
  still.shape = c.Shape();
  // With no body the sizes are not even read, so still.sizes may hold old values and should be
  // used only while valid is true.
  still.valid = state.body && SizesOf(c, still.shape, still.sizes);
  still.trigger = c.IsTrigger();
  still.layer = c.GetObject().Layer();
  still.change = change;
  still.bodies = bodies;
  still.center = c.Center();
  still.material = c.Material();
}

// Writes everything that defines the built shape into signature as a row of floats, and returns
// whether any value or the row's length changed. The row starts with 5 general values and 10 for
// place and scale, followed by the shape's own sizes: 18 in total for a box, 16 for a sphere.
bool Describe(const Collider& collider, const Object& bodyObject, std::uint64_t change,
              std::vector<float>& signature, PlaceMemo& memo) {
  // Runs for every collider at every step: each value is compared with the one kept and written over it
  // only where it differs, with no buffer filled first and no casts that search. Scale and place come
  // from the transforms alone, so a still collider on a still body keeps them.
  const bool placed =
      change != memo.seenChange || &bodyObject != memo.seenBody || collider.Center() != memo.seenCenter;
  // The change number stands for the transforms: while it, the body and the centre are the same,
  // the remembered scale and place are reused without walking the hierarchy. A caller must
  // therefore pass a new number after transforms move.
  if (placed) {
    memo.seenScale = glm::abs(collider.GetTransform().LossyScale());
    memo.seenPlace = LocalPose(collider, bodyObject, memo);
    memo.seenChange = change;
    memo.seenBody = &bodyObject;
    memo.seenCenter = collider.Center();
  }
  const ColliderShape shape = collider.Shape();
  const PhysicsMaterial& material = collider.Material();
  const Vec3 s = memo.seenScale;
  const Pose local = memo.seenPlace;
  std::size_t n = 0;
  bool changed = false;
  auto put = [&](auto... values) {
    constexpr std::size_t count = sizeof...(values);
    // New slots are filled with NaN, which compares unequal to every value, so a slot's first
    // write counts as a change even when the value is 0.
    if (signature.size() < n + count) signature.resize(n + count, std::numeric_limits<float>::quiet_NaN());
    auto one = [&](float v) {
      float& kept = signature[n++];
      if (kept != v) {
        kept = v;
        changed = true;
      }
    };
    (one(static_cast<float>(values)), ...);
  };
  put(static_cast<int>(shape), collider.IsTrigger(), material.bounciness, material.friction,
      collider.GetObject().Layer());
  // The place and scale were written from the memo when it was last worked out; while it stands, so
  // do they.
  constexpr std::size_t kPlaceValues = 10;
  // The size test covers a signature that is new or too short while the memo is already up to
  // date: its 10 slots must be written at least once before they can be skipped.
  if (placed || signature.size() < n + kPlaceValues)
    put(local.position.x, local.position.y, local.position.z, local.rotation.w, local.rotation.x,
        local.rotation.y, local.rotation.z, s.x, s.y, s.z);
  else
    n += kPlaceValues;
  switch (shape) {
    case ColliderShape::Box: {
      const auto& box = static_cast<const BoxCollider&>(collider);
      put(box.size.x, box.size.y, box.size.z);
      break;
    }
    case ColliderShape::Sphere:
      put(static_cast<const SphereCollider&>(collider).radius);
      break;
    case ColliderShape::Capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(collider);
      put(capsule.radius, capsule.height, capsule.direction);
      break;
    }
    case ColliderShape::Cylinder: {
      const auto& cylinder = static_cast<const CylinderCollider&>(collider);
      put(cylinder.radius, cylinder.height);
      break;
    }
    case ColliderShape::Box2D: {
      const auto& box = static_cast<const BoxCollider2D&>(collider);
      put(box.size.x, box.size.y);
      break;
    }
    case ColliderShape::Circle2D:
      put(static_cast<const CircleCollider2D&>(collider).radius);
      break;
    case ColliderShape::Polygon2D:
      // Each point takes two slots, so an added point grows the row and reports a change through
      // the NaN fill, while a removed one is caught by the length check below.
      for (Vec2 p : static_cast<const PolygonCollider2D&>(collider).points) put(p.x, p.y);
      break;
    case ColliderShape::Edge2D:
      for (Vec2 p : static_cast<const EdgeCollider2D&>(collider).points) put(p.x, p.y);
      break;
    case ColliderShape::Ring2D: {
      const auto& ring = static_cast<const RingCollider2D&>(collider);
      put(ring.innerRadius, ring.outerRadius, ring.segments);
      break;
    }
  }
  // Cuts off values left by a longer description. A box turned into a sphere goes from 18 values
  // to 16; without the cut the old tail would stay in the signature.
  if (signature.size() != n) {
    signature.resize(n);
    changed = true;
  }
  return changed;
}

}  // namespace detail

// ---- The system ----

struct Physics::Pair {
  // The kind of contact last reported, kept so that Track can tell when a touching pair switches
  // between trigger and collision.
  bool trigger = false;
  std::int64_t seen = 0;
};

// One queued event for a pair, holding the view of each side: forA is what a's objects receive, so
// its collider is b. The shared pointers keep colliders and objects alive until delivery, which
// also keeps the plain collider pointers inside forA and forB usable.
struct Physics::Delivery {
  enum class Kind { Enter, Stay, Exit } kind = Kind::Enter;
  bool trigger = false;
  std::pair<int, int> key;
  std::shared_ptr<Component> a, b;  // the colliders, kept until delivered
  std::shared_ptr<Object> objectA, objectB, bodyA, bodyB;
  Collision forA, forB;
};

Physics& Physics::Of(Engine& engine) {
  if (auto* physics = engine.GetSystem<Physics>()) return *physics;
  return engine.AddSystem<Physics>(engine);
}

Physics::Physics(Engine& engine) : engine_(&engine) { matrix_.fill(kAllLayers); }
Physics::~Physics() = default;

// The world is made on first use, so a game using only one kind of physics does not pay for the
// other. SetGravity reaches only worlds that exist, so the stored gravity has to be handed over
// here.
detail::World3D& Physics::World3D() {
  if (!world3D_) {
    world3D_ = std::make_unique<detail::World3D>(*this);
    world3D_->SetGravity(gravity_);
  }
  return *world3D_;
}

detail::World2D& Physics::World2D() {
  if (!world2D_) {
    world2D_ = std::make_unique<detail::World2D>(*this);
    world2D_->SetGravity(gravity2D_);
  }
  return *world2D_;
}

// Ties changed settings to the first scene in the list, so SceneUnloading can restore the defaults
// when that scene goes. With no scene there is no owner, and unloading a scene leaves the settings
// alone.
void Physics::SettingsChanged() {
  auto scenes = engine_->Scenes();
  settingsOwner_ = scenes.empty() ? nullptr : scenes.front();
}

void Physics::SetGravity(Vec3 gravity) {
  SettingsChanged();
  gravity_ = gravity;
  if (world3D_) world3D_->SetGravity(gravity);
}

void Physics::SetGravity2D(Vec2 gravity) {
  SettingsChanged();
  gravity2D_ = gravity;
  if (world2D_) world2D_->SetGravity(gravity);
}

// Both rows are changed to keep the matrix symmetric: ignoring layers 3 and 5 clears layer 5's bit
// in row 3 and layer 3's bit in row 5. LayersCollide relies on this, since it reads a single row.
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return;
  SettingsChanged();
  if (ignore) {
    matrix_[a] &= ~LayerBit(b);
    matrix_[b] &= ~LayerBit(a);
  } else {
    matrix_[a] |= LayerBit(b);
    matrix_[b] |= LayerBit(a);
  }
  if (world3D_) world3D_->LayersChanged();
  if (world2D_) world2D_->LayersChanged();
}

bool Physics::LayersCollide(int a, int b) const {
  // Layers outside the matrix collide with everything, which matches IgnoreLayerCollision refusing
  // to change them.
  if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return true;
  return (matrix_[a] & LayerBit(b)) != 0;
}

void Physics::Register(Collider& collider) {
  auto& place = collider.place_.value;
  if (place.registered) return;
  place.registered = true;
  // Zero means no serial has been given yet. A collider keeps its number when disabled and enabled
  // again, so its order within pairs does not change.
  if (!place.serial) place.serial = ++lastSerial_;
  colliders_[place.serial] = &collider;
  if (collider.Is2D())
    World2D().Add(collider);
  else
    World3D().Add(collider);
}

void Physics::Unregister(Collider& collider) {
  auto& place = collider.place_.value;
  if (!place.registered) return;
  place.registered = false;
  // Must run before the erase: EndPairsOf looks both colliders up in colliders_ and queues an exit
  // only if it finds them.
  EndPairsOf(collider);
  colliders_.erase(place.serial);
  if (collider.Is2D())
    World2D().Remove(collider);
  else
    World3D().Remove(collider);
}

void Physics::Register(Rigidbody& body) {
  // The first body registered on an object keeps the map entry, and a second one does not replace
  // it. Unregister therefore erases the entry only when it points to the body that is leaving.
  bodies3D_.try_emplace(&body.GetObject(), &body);
  World3D().Add(body);
}
void Physics::Unregister(Rigidbody& body) {
  if (auto it = bodies3D_.find(&body.GetObject()); it != bodies3D_.end() && it->second == &body)
    bodies3D_.erase(it);
  if (world3D_) world3D_->Remove(body);
}
// Joints go to the 3D world only, and their serials come from the same counter as the colliders'.
void Physics::Register(Joint& joint) {
  auto& place = joint.place_.value;
  if (place.registered) return;
  place.registered = true;
  if (!place.serial) place.serial = ++lastSerial_;
  World3D().Add(joint);
}
void Physics::Unregister(Joint& joint) {
  auto& place = joint.place_.value;
  if (!place.registered) return;
  place.registered = false;
  if (world3D_) world3D_->Remove(joint);
}

void Physics::Register(Rigidbody2D& body) {
  bodies2D_.try_emplace(&body.GetObject(), &body);
  World2D().Add(body);
}
void Physics::Unregister(Rigidbody2D& body) {
  if (auto it = bodies2D_.find(&body.GetObject()); it != bodies2D_.end() && it->second == &body)
    bodies2D_.erase(it);
  if (world2D_) world2D_->Remove(body);
}

// Starts at the object itself and climbs, so the nearest body wins over one further up. The early
// return spares the climb when no body is registered.
template <class Body>
static Body* Above(const std::unordered_map<const Object*, Body*>& bodies, const Object& object) {
  if (bodies.empty()) return nullptr;
  for (const Object* o = &object; o; o = o->Parent())
    if (auto it = bodies.find(o); it != bodies.end()) return it->second;
  return nullptr;
}
Rigidbody* Physics::BodyAbove3D(const Object& object) const { return Above(bodies3D_, object); }
Rigidbody2D* Physics::BodyAbove2D(const Object& object) const { return Above(bodies2D_, object); }

void Physics::SyncTransforms() {
  if (world3D_) world3D_->Sync();
  if (world2D_) world2D_->Sync();
}

// Each world is synced before it is stepped, so the step sees the current transforms. Both add to
// one list, and Track runs even when that list is empty, because a pair missing from it is how an
// exit is noticed.
void Physics::FixedStep(float dt) {
  unloading_.clear();
  ++step_;
  std::vector<Found> found;
  if (world3D_) {
    world3D_->Sync();
    world3D_->Step(dt, found);
  }
  if (world2D_) {
    world2D_->Sync();
    world2D_->Step(dt, found);
  }
  Track(found);
}

void Physics::AfterFixedStep() {
  // A handler may end pairs (by hiding or destroying): their exits join the list and go out too.
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    // Moved out before the handlers run, because they may append to pending_ and move its storage.
    // With three entries, a handler that disables a collider in one other pair adds an exit at
    // index 3, which this same loop still reaches.
    Delivery delivery = std::move(pending_[i]);
    Deliver(delivery);
  }
  pending_.clear();
}

void Physics::SceneUnloading(Scene& scene) {
  // While the scene is marked, EndPairsOf drops pairs that touch it without queuing exits. The
  // mark lasts until the next FixedStep clears the set.
  unloading_.insert(&scene);
  if (settingsOwner_ == &scene) {
    settingsOwner_ = nullptr;
    gravity_ = kDefaultGravity;
    gravity2D_ = Vec2(kDefaultGravity);
    matrix_.fill(kAllLayers);
    queriesHitTriggers = true;
    if (world3D_) {
      world3D_->SetGravity(gravity_);
      world3D_->LayersChanged();
    }
    if (world2D_) {
      world2D_->SetGravity(gravity2D_);
      world2D_->LayersChanged();
    }
  }
  // Events already queued are dropped if either collider's object is in the scene, so the
  // remaining side hears nothing about it either.
  std::erase_if(pending_, [&](const Delivery& d) {
    return &d.objectA->GetScene() == &scene || &d.objectB->GetScene() == &scene;
  });
}

// The same contact seen from the other collider: a normal of (0, 1, 0) becomes (0, -1, 0), and the
// relative velocity turns round with it. The contact points keep their positions.
static Collision Flipped(const Collision& c, Collider* other) {
  Collision out;
  out.collider = other;
  out.normal = -c.normal;
  out.relativeVelocity = -c.relativeVelocity;
  out.contacts = c.contacts;
  for (auto& p : out.contacts) p.normal = -p.normal;
  return out;
}

static std::shared_ptr<Object> BodyObject(const Collider& collider) {
  Object* body = nullptr;
  if (auto* rb = collider.AttachedRigidbody()) body = &rb->GetObject();
  if (auto* rb2 = collider.AttachedRigidbody2D()) body = &rb2->GetObject();
  // Null when the body sits on the collider's own object, which is already a receiver; otherwise
  // Deliver would call its handlers twice.
  if (!body || body == &collider.GetObject()) return nullptr;
  return body->shared_from_this();
}

// Merges this step's findings into one entry a pair and compares them with pairs_: a missing pair
// exits, a new one enters and a known one stays.
void Physics::Track(std::vector<Found>& found) {
  // One entry a pair, ordered by serials: the lower serial is a.
  std::map<std::pair<int, int>, Found> merged;
  for (Found& f : found) {
    if (!f.a || !f.b || f.a == f.b) continue;
    // Touching pairs may be reported in either order. For serials 7 and 3 the colliders are
    // swapped to give the key (3, 7), and velocity and normals are reversed to stay true from the
    // new a's side.
    if (f.a->Serial() > f.b->Serial()) {
      std::swap(f.a, f.b);
      f.relativeVelocity = -f.relativeVelocity;
      for (auto& p : f.points) p.normal = -p.normal;
    }
    auto key = std::make_pair(f.a->Serial(), f.b->Serial());
    auto [it, added] = merged.try_emplace(key, std::move(f));
    // try_emplace does not move from f when the key is already there, so its points can still be
    // taken. The first report is kept, and a later one only supplies points if there were none.
    if (!added && it->second.points.empty()) it->second.points = std::move(f.points);
  }

  // Kept apart so that the step's exits are queued ahead of its enters and stays.
  std::vector<Delivery> exits, others;
  auto make = [&](Delivery::Kind kind, const std::pair<int, int>& key, Collider& a, Collider& b,
                  bool trigger) {
    Delivery d;
    d.kind = kind;
    d.trigger = trigger;
    d.key = key;
    d.a = a.shared_from_this();
    d.b = b.shared_from_this();
    d.objectA = a.GetObject().shared_from_this();
    d.objectB = b.GetObject().shared_from_this();
    d.bodyA = BodyObject(a);
    d.bodyB = BodyObject(b);
    d.forA.collider = &b;
    d.forB.collider = &a;
    return d;
  };

  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (merged.count(it->first)) {
      ++it;
      continue;
    }
    auto a = colliders_.find(it->first.first), b = colliders_.find(it->first.second);
    // A pair whose collider is no longer registered is removed without an event, as there is
    // nothing left to build one from.
    if (a != colliders_.end() && b != colliders_.end())
      exits.push_back(make(Delivery::Kind::Exit, it->first, *a->second, *b->second, it->second.trigger));
    it = pairs_.erase(it);
  }

  for (auto& [key, f] : merged) {
    auto [it, added] = pairs_.try_emplace(key);
    if (!added && it->second.trigger != f.trigger) {
      // A collider turned into a trigger or back: the old kind of contact ends, the new one begins.
      exits.push_back(make(Delivery::Kind::Exit, key, *f.a, *f.b, it->second.trigger));
      // Makes the delivery below an Enter of the new kind, although the pair was already known.
      added = true;
    }
    it->second.trigger = f.trigger;
    it->second.seen = step_;
    Delivery d = make(added ? Delivery::Kind::Enter : Delivery::Kind::Stay, key, *f.a, *f.b, f.trigger);
    if (!f.trigger) {
      d.forA.contacts = f.points;
      d.forA.relativeVelocity = f.relativeVelocity;
      // The overall direction is the average of the contact normals: two of (0, 1, 0) add up to
      // (0, 2, 0) and are scaled back to (0, 1, 0). Trigger pairs skip this and carry only the
      // other collider.
      Vec3 normal{0};
      for (const auto& p : f.points) normal += p.normal;
      d.forA.normal = math::Normalized(normal);
      // Comes after forA is complete, since it copies and reverses those values and replaces the
      // whole of forB.
      d.forB = Flipped(d.forA, f.a);
    }
    others.push_back(std::move(d));
  }

  for (auto& d : exits) pending_.push_back(std::move(d));
  for (auto& d : others) pending_.push_back(std::move(d));
}

// Ends a collider's pairs at once instead of waiting for the next Track. The whole map is searched
// because the serial may be either half of a key. Pairs are erased even when no exit is queued.
void Physics::EndPairsOf(Collider& collider) {
  int serial = collider.Serial();
  bool dropped = unloading_.count(&collider.GetScene()) > 0;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->first.first != serial && it->first.second != serial) {
      ++it;
      continue;
    }
    auto a = colliders_.find(it->first.first), b = colliders_.find(it->first.second);
    if (!dropped && a != colliders_.end() && b != colliders_.end() &&
        !unloading_.count(&a->second->GetScene()) && !unloading_.count(&b->second->GetScene())) {
      Delivery d;
      d.kind = Delivery::Kind::Exit;
      d.trigger = it->second.trigger;
      d.key = it->first;
      d.a = a->second->shared_from_this();
      d.b = b->second->shared_from_this();
      d.objectA = a->second->GetObject().shared_from_this();
      d.objectB = b->second->GetObject().shared_from_this();
      d.bodyA = BodyObject(*a->second);
      d.bodyB = BodyObject(*b->second);
      d.forA.collider = b->second;
      d.forB.collider = a->second;
      pending_.push_back(std::move(d));
    }
    it = pairs_.erase(it);
  }
}

// Calls the handlers on a's object and the object of a's body, then the same for b, each side
// being given the other collider.
void Physics::Deliver(Delivery& d) {
  auto send = [&](Object* receiver, Collider& other, const Collision& collision) {
    // Checked at delivery, not when queued: an object hidden in the meantime gets no call, not
    // even its own exit, while the other side can still receive one.
    if (!receiver || receiver->IsDestroyed() || !receiver->ActiveInHierarchy()) return;
    auto components = receiver->Components();
    for (auto& c : components) {
      if (c->IsDestroyed()) continue;
      // Exits are exempt because their pair has usually left pairs_ already. For the rest, if one
      // component's enter handler disables the collider, the pair is gone and the remaining
      // components are skipped.
      if (d.kind != Delivery::Kind::Exit && !pairs_.count(d.key)) return;  // ended by an earlier handler
      switch (d.kind) {
        case Delivery::Kind::Enter:
          d.trigger ? c->OnTriggerEnter(other) : c->OnCollisionEnter(collision);
          break;
        case Delivery::Kind::Stay:
          d.trigger ? c->OnTriggerStay(other) : c->OnCollisionStay(collision);
          break;
        case Delivery::Kind::Exit:
          d.trigger ? c->OnTriggerExit(other) : c->OnCollisionExit(collision);
          break;
      }
    }
  };
  auto& a = static_cast<Collider&>(*d.a);
  auto& b = static_cast<Collider&>(*d.b);
  send(d.objectA.get(), b, d.forA);
  send(d.bodyA.get(), b, d.forA);
  send(d.objectB.get(), a, d.forB);
  send(d.bodyB.get(), a, d.forB);
}

// ---- Queries ----

std::optional<RaycastHit> Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                           std::uint32_t layerMask) {
  auto hits = World3D().Raycast(origin, direction, maxDistance, layerMask, false);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                            std::uint32_t layerMask) {
  return World3D().Raycast(origin, direction, maxDistance, layerMask, true);
}

std::vector<RaycastHit> Physics::RaycastAllAsStepped(Vec3 origin, Vec3 direction, float maxDistance,
                                                     std::uint32_t layerMask) {
  return World3D().Raycast(origin, direction, maxDistance, layerMask, true, false, true);
}

std::optional<RaycastHit> Physics::RaycastAsStepped(Vec3 origin, Vec3 direction, float maxDistance,
                                                    std::uint32_t layerMask) {
  auto hits = World3D().Raycast(origin, direction, maxDistance, layerMask, false, false);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, std::uint32_t layerMask) {
  // A sphere needs no rotation, so the identity is passed and the radius fills all three extents.
  return World3D().Overlap(detail::Probe::Sphere, center, Vec3(radius), Quat(1, 0, 0, 0), layerMask);
}

std::vector<Collider*> Physics::OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation,
                                           std::uint32_t layerMask) {
  return World3D().Overlap(detail::Probe::Box, center, halfExtents, rotation, layerMask);
}

std::optional<RaycastHit> Physics::Raycast2D(Vec2 origin, Vec2 direction, float maxDistance,
                                             std::uint32_t layerMask) {
  auto hits = World2D().Raycast(origin, direction, maxDistance, layerMask, false);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<RaycastHit> Physics::RaycastAll2D(Vec2 origin, Vec2 direction, float maxDistance,
                                              std::uint32_t layerMask) {
  return World2D().Raycast(origin, direction, maxDistance, layerMask, true);
}

std::vector<Collider*> Physics::OverlapCircle2D(Vec2 center, float radius, std::uint32_t layerMask) {
  return World2D().Overlap(detail::Probe::Sphere, center, Vec2(radius), 0, layerMask);
}

std::vector<Collider*> Physics::OverlapBox2D(Vec2 center, Vec2 size, float angleDegrees,
                                             std::uint32_t layerMask) {
  return World2D().Overlap(detail::Probe::Box, center, size, angleDegrees, layerMask);
}

std::vector<Collider*> Physics::OverlapPoint2D(Vec2 point, std::uint32_t layerMask) {
  // A point has no extent or angle, so both are passed as zero.
  return World2D().Overlap(detail::Probe::Point, point, Vec2(0), 0, layerMask);
}

}  // namespace corvane
