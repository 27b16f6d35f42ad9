// The 3D world, on Bullet.

#include "engine/physics/detail/body_book.h"
#include "engine/physics/detail/broadphase.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace corvane::detail {

namespace {

btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
btTransform ToBt(const Pose& p) { return btTransform(ToBt(p.rotation), ToBt(p.position)); }
Pose FromBt(const btTransform& t) { return {FromBt(t.getOrigin()), FromBt(t.getRotation())}; }

constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;
constexpr float kContactSlop = 0.01f;

/// Damping per step that matches a drag which slows by 1 / (1 + drag dt) each step.
float DampingFor(float drag, float dt) {
  if (drag <= 0) return 0;
  return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt), 0.0f, 1.0f);
}

}  // namespace

/// One collision object: a rigid body's colliders, a lone collider that stands still, or a trigger.
struct Body3D {
  Rigidbody* rigidbody = nullptr;
  int serial = 0;  // rigid bodies in the order they came, so that every run builds the same world
  World3D::Impl* world = nullptr;
  Collider* lone = nullptr;  // the collider of a lone or trigger body
  Object* object = nullptr;  // whose transform is the body's pose
  bool trigger = false;
  std::vector<Collider*> members;   // solid colliders assigned to a rigid body
  std::vector<Collider*> children;  // by child index of the compound
  std::unique_ptr<btCompoundShape> compound;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::unique_ptr<btEmptyShape> empty;
  std::unique_ptr<btCollisionObject> collisionObject;
  bool inWorld = false;
  bool dirty = true;
  bool queued = false;           // in the book's list of bodies to rebuild
  Pose pose;                     // last given to or read from the transform
  std::uint64_t poseChange = 0;  // the transform's newest change when its pose was last read
  Pose previous;                 // at the end of the last step, where a sweep starts
  Vec3 velocityBefore{0};
  float minExtent = 0.1f;
  std::optional<Pose> moveTo;  // MovePosition / MoveRotation of a kinematic body
  bool moved = false;  // its collision object changed since triggers were last gathered (built is a change)
  // A trigger's: what its contact tests found (before Meets), with the bodies they belong to, and the
  // box its own test looks in, kept while it stands still.
  std::vector<std::pair<Collider*, Body3D*>> overlaps;
  btVector3 testMin{0, 0, 0}, testMax{0, 0, 0};
  std::uint64_t testedIn = 0;  // the gathering in which a trigger's whole test last ran
  bool awakeBefore = false;    // a dynamic body's, before the step
  // A trigger of one sphere about its own origin: turning it in place changes neither its box nor what
  // it meets (a spinning coin), so a turn alone needs no new test.
  bool turnFree = false;
  // A body that only this world places (a trigger, a kinematic or static body) whose box the world last
  // worked out where it stands now: until it is placed or built again, that box is still right.
  bool boxKept = false;
  int keptAt = -1;            // its place in the world's list of kept boxes, while it is kept
  bool listedUnkept = false;  // in the world's list of boxes that may need working out
  // A lone collider's transform change as its collider's pass read it, and that pass.
  std::uint64_t assignedChange = 0, assignedPass = 0;
  // The layers of the colliders in `children` when the body was built, and whether a change since (of
  // its settings, or of which layers meet) needs it built in full.
  std::vector<int> childLayers;
  // What each child's shape was made from: its kind, its sizes and its object's scale. While these read
  // the same, a shape made again would be the one kept.
  struct ShapeSource {
    ColliderShape shape = ColliderShape::Box;
    bool sized = false;
    Vec4 sizes{0};
    Vec3 scale{0};
  };
  std::vector<ShapeSource> childSources;
  bool buildAll = true;

  btRigidBody* Rigid() const {
    return collisionObject ? btRigidBody::upcast(collisionObject.get()) : nullptr;
  }
  BodyType Type() const { return rigidbody ? rigidbody->Type() : BodyType::Static; }
};

namespace {

/// Bullet's world, which works out again at every step the box of every body it counts as active; that
/// includes every trigger and kinematic body, which stand still most of the time (the bobsled's wall
/// strips and zones, a hundred and more). A body with its box kept is handed that same box again, so that
/// the broad phase does what it did.
///
/// The step works out the boxes of the bodies that may need it (the rigid bodies, and the others whose box
/// is not kept) in the world's order, and hands the kept boxes back from a list of their own, without a
/// walk over the world's whole list. A box handed back only counts as an update and moves its proxy to
/// the head of the current stage's list; where a proxy stands in that list is read only when the broad
/// phase moves the proxies of the stage before to its fixed tree, in their order, and a kept box is never
/// among them: it is handed back at every step for as long as it is kept. (A body that only this world
/// places never falls asleep of its own; one that is moved, rebuilt or taken out gives up its box first.)
/// The kept box also still fits its leaf in the moving tree, where the update that worked it out put it:
/// nothing else moves that leaf.
struct StepWorld : btDiscreteDynamicsWorld {
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  /// Every rigid body, in the book's order: any of them may be woken without giving up its box here.
  /// Set before each step.
  const std::vector<Body3D*>* rigid = nullptr;

  /// The body's box is no longer right (it moved, or is built or taken out): it is worked out at the
  /// next step where the body is still in the world.
  void Unkeep(Body3D& body) {
    body.boxKept = false;
    if (body.keptAt >= 0) {
      const auto at = static_cast<std::size_t>(body.keptAt);
      kept[at] = kept.back();
      kept[at].body->keptAt = body.keptAt;
      kept.pop_back();
      body.keptAt = -1;
    }
    if (body.listedUnkept) return;
    body.listedUnkept = true;
    unkept.push_back(&body);
  }
  /// The body leaves the book.
  void Forget(Body3D& body) {
    Unkeep(body);
    std::erase(unkept, &body);
    body.listedUnkept = false;
  }

  void updateAabbs() override {
    if (m_forceUpdateAllAabbs || !rigid) {
      for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if (!m_forceUpdateAllAabbs && !object->isActive()) continue;
        auto* body = static_cast<Body3D*>(object->getUserPointer());
        if (body && body->boxKept)
          HandBack(*static_cast<btDbvtProxy*>(object->getBroadphaseHandle()));
        else
          WorkOut(*object, body);
      }
      return;
    }
    for (const Kept& k : kept) HandBack(*k.proxy);
    order.clear();
    for (Body3D* body : *rigid)
      if (body->inWorld && !body->boxKept) order.push_back(body);
    std::size_t left = 0;
    for (Body3D* body : unkept) {
      // One asleep is listed again when it is moved, the only way that it wakes.
      if (body->boxKept || !body->inWorld || !body->collisionObject->isActive()) {
        body->listedUnkept = false;
        continue;
      }
      unkept[left++] = body;
      order.push_back(body);
    }
    unkept.resize(left);
    std::sort(order.begin(), order.end(), [](const Body3D* a, const Body3D* b) {
      return a->collisionObject->getWorldArrayIndex() < b->collisionObject->getWorldArrayIndex();
    });
    order.erase(std::unique(order.begin(), order.end()), order.end());
    for (Body3D* body : order)
      if (body->collisionObject->isActive()) WorkOut(*body->collisionObject, body);
  }

 private:
  struct Kept {
    btDbvtProxy* proxy;
    Body3D* body;
  };
  std::vector<Kept> kept;
  std::vector<Body3D*> unkept, order;

  /// What the broad phase does when handed a box that its leaf in the moving tree already holds: it
  /// counts the update and moves the proxy to the current stage's list, and the tree stays as it is.
  void HandBack(btDbvtProxy& proxy) {
    auto& dbvt = static_cast<btDbvtBroadphase&>(*getBroadphase());
    if (proxy.stage == btDbvtBroadphase::STAGECOUNT) {  // in the fixed tree: moved to the other
      dbvt.setAabb(&proxy, proxy.m_aabbMin, proxy.m_aabbMax, m_dispatcher1);
      return;
    }
    ++dbvt.m_updates_call;
    if (proxy.links[0])
      proxy.links[0]->links[1] = proxy.links[1];
    else
      dbvt.m_stageRoots[proxy.stage] = proxy.links[1];
    if (proxy.links[1]) proxy.links[1]->links[0] = proxy.links[0];
    btDbvtProxy*& to = dbvt.m_stageRoots[dbvt.m_stageCurrent];
    proxy.links[0] = nullptr;
    proxy.links[1] = to;
    if (to) to->links[0] = &proxy;
    to = &proxy;
    proxy.stage = dbvt.m_stageCurrent;
  }
  void WorkOut(btCollisionObject& object, Body3D* body) {
    updateSingleAabb(&object);
    if (!body) return;
    body->boxKept = (body->trigger || body->Type() != BodyType::Dynamic) &&
                    object.getActivationState() != DISABLE_SIMULATION;
    if (body->boxKept && body->keptAt < 0) {
      body->keptAt = static_cast<int>(kept.size());
      kept.push_back({static_cast<btDbvtProxy*>(object.getBroadphaseHandle()), body});
    }
  }
};

struct Filter : btOverlapFilterCallback {
  Physics* physics = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    if ((p0->m_collisionFilterGroup | p1->m_collisionFilterGroup) & kTriggerGroup) return false;
    auto* a = static_cast<Body3D*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
    auto* b = static_cast<Body3D*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
    return physics->LayersCollide(a->object->Layer(), b->object->Layer());
  }
};

Collider* ChildCollider(const btCollisionObject* object, int index) {
  auto* body = static_cast<Body3D*>(object->getUserPointer());
  if (!body) return nullptr;
  if (body->lone) return body->lone;
  if (body->children.size() == 1) return body->children.front();  // a plain shape has no child index
  if (index < 0 || index >= static_cast<int>(body->children.size())) return nullptr;
  return body->children[static_cast<std::size_t>(index)];
}

/// Two surfaces meet with the larger bounciness and the mean of the frictions (geometric).
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
  Collider* a = ChildCollider(w0->getCollisionObject(), index0);
  Collider* b = ChildCollider(w1->getCollisionObject(), index1);
  if (!a || !b) return false;
  cp.m_combinedFriction = std::sqrt(a->Material().friction * b->Material().friction);
  cp.m_combinedRestitution = std::max(a->Material().bounciness, b->Material().bounciness);
  return true;
}

std::unique_ptr<btCollisionShape> MakeShape(const Collider& c, float& extent) {
  Vec3 s = glm::abs(c.GetTransform().LossyScale());
  float largest = std::max({s.x, s.y, s.z});
  if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
    Vec3 half = glm::max(glm::abs(box->size) * s * 0.5f, Vec3(1e-3f));
    extent = std::min({half.x, half.y, half.z});
    auto shape = std::make_unique<btBoxShape>(ToBt(half));
    shape->setMargin(std::min(0.04f, extent * 0.5f));
    return shape;
  }
  if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
    float r = std::max(sphere->radius * largest, 1e-3f);
    extent = r;
    return std::make_unique<btSphereShape>(r);
  }
  if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
    int axis = std::clamp(capsule->direction, 0, 2);
    float along = s[axis];
    float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    float r = std::max(capsule->radius * across, 1e-3f);
    float cylinder = std::max(capsule->height * along - 2 * r, 0.0f);
    extent = r;
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    return std::make_unique<btCapsuleShape>(r, cylinder);
  }
  if (auto* cylinder = dynamic_cast<const CylinderCollider*>(&c)) {
    float r = std::max(cylinder->radius * std::max(s.x, s.z), 1e-3f);
    float half = std::max(cylinder->height * s.y * 0.5f, 1e-3f);
    extent = std::min(r, half);
    return std::make_unique<btCylinderShape>(btVector3(r, half, r));
  }
  return nullptr;
}

}  // namespace

/// A joint as the world keeps it: its constraint while both of its bodies are in the world, and where
/// it holds each of them, found once from their poses when it was first made.
struct JointState {
  Joint* joint = nullptr;
  std::unique_ptr<btTypedConstraint> constraint;
  Body3D* a = nullptr;
  Body3D* b = nullptr;  // none: held to the world
  bool framed = false;
  btTransform frameA, frameB;
  // A joint that could not hold is tried again once a body has been built or taken out, or once it is
  // given another connected body: until then the same bodies would be found as before.
  std::uint64_t triedAt = 0;
  const Rigidbody* triedWith = nullptr;
  bool triedToWorld = false;
  // The rigid body of the joint's own object, kept while it lives (see OwnBody).
  Handle<Rigidbody> own;
};

// Contacts and collision algorithms come from pools made whole with the world; a pool that runs dry
// falls back to the heap. Bullet's own sizes (4096 of each, about 4.4 MB) are far beyond the few dozen
// touching pairs of a game here.
namespace {
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}
}  // namespace

struct World3D::Impl : BodyBook<World3D::Impl, Body3D, Rigidbody> {
  btDefaultCollisionConfiguration configuration{PoolSizes()};
  btCollisionDispatcher dispatcher{&configuration};
  Broadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  StepWorld world{&dispatcher, &broadphase, &solver, &configuration};
  Filter filter;

  explicit Impl(Physics& p) : BodyBook(p) {
    filter.physics = &physics;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.getDispatchInfo().m_allowedCcdPenetration = 0.001f;
    // Fast bodies meet walls through speculative contacts; without this they would lose their bounce.
    world.setApplySpeculativeContactRestitution(true);
    // Still colliders change their boxes only when moved, and a move updates its box itself.
    world.setForceUpdateAllAabbs(false);
    gContactAddedCallback = &CombineMaterials;
  }

  ~Impl() {
    // The bodies outlive the world in the book: none may still be in it, nor a joint that holds one.
    for (auto& [serial, state] : joints) Unhold(state);
    ForEachBody([&](Body3D& body) { Release(body); });
  }

  struct Moved {
    Body3D* body;
    int depth;
  };
  std::vector<Moved> moved;  // kept between steps, so that a step allocates nothing
  // Triggers gather their overlaps again only against what moved since the last gathering: a body
  // that moved is listed here once, and any body built or taken out makes every trigger test afresh.
  std::vector<Body3D*> movedBodies;
  bool rebuilt = true;
  // The count of rigid bodies come and gone at the last gathering: a rigid body that comes or goes
  // changes which triggers below it may meet, without building them again, so every trigger tests anew.
  std::uint64_t gatheredBodies = 0;
  std::uint64_t built = 1;  // counts the bodies built and taken out
  PosePass poses;           // the world poses of one pass over the bodies, while no transform changes

  void MarkMoved(Body3D& body) {
    if (body.moved) return;
    body.moved = true;
    movedBodies.push_back(&body);
  }
  std::map<int, JointState> joints;  // by joint serial, so that every run builds them in one order

  void Unhold(JointState& state) {
    if (state.constraint) world.removeConstraint(state.constraint.get());
    state.constraint.reset();
    state.a = state.b = nullptr;
  }

  /// The body of a joint's object, or of a connected body, when it is in the world as a rigid body.
  Body3D* Held(const Rigidbody* rb) {
    Body3D* body = rb && rb->IsActiveAndEnabled() ? PlaceOf(*rb) : nullptr;
    return body && body->inWorld && body->Rigid() ? body : nullptr;
  }

  /// A turn that carries the constraint's own axis (x for a cone, z for a hinge) onto the joint's axis.
  static Quat AxisTurn(const Joint& joint) {
    Vec3 axis = math::Normalized(joint.axis);
    if (axis == Vec3(0)) axis = math::kRight;
    Vec3 own = joint.kind == JointKind::Hinge ? math::kForward : math::kRight;
    float cosine = glm::dot(own, axis);
    if (cosine < -0.9999f) return math::AngleAxis(180, math::kUp);  // both own axes lie across y
    Vec3 across = glm::cross(own, axis);
    return glm::normalize(Quat(1 + cosine, across.x, across.y, across.z));
  }

  /// The rigid body of a joint's own object: found among the object's components once, and again only
  /// once it is gone. Every joint still waiting asks for it whenever a body comes or goes, and a street
  /// of standing ragdolls keeps dozens waiting while each new character's limbs come and go.
  static Rigidbody* OwnBody(JointState& state) {
    if (Rigidbody* kept = state.own.Get()) return kept;
    Rigidbody* found = state.joint->GetObject().Get<Rigidbody>();
    if (found) state.own = found->GetHandle<Rigidbody>();
    return found;
  }

  /// Makes the constraints of joints whose bodies have (again) come into the world.
  void Settled() {
    for (auto& [serial, state] : joints) {
      if (state.constraint) continue;
      Joint& joint = *state.joint;
      // A joint given no body holds to the world; one whose body is gone or away holds nothing.
      const auto& weak = joint.connectedBody.Weak();
      bool toWorld =
          !weak.owner_before(std::weak_ptr<Rigidbody>()) && !std::weak_ptr<Rigidbody>().owner_before(weak);
      const Rigidbody* connected = toWorld ? nullptr : joint.connectedBody.Get();
      if (state.triedAt == built && state.triedWith == connected && state.triedToWorld == toWorld) continue;
      state.triedAt = built;
      state.triedWith = connected;
      state.triedToWorld = toWorld;
      Body3D* a = Held(OwnBody(state));
      Body3D* b = toWorld ? nullptr : Held(connected);
      if (!a || (!toWorld && !b) || a == b) continue;
      if (!state.framed) {
        Pose poseA = PoseOf(*a->object);
        btTransform local(ToBt(AxisTurn(joint)), ToBt(joint.anchor * joint.GetTransform().LossyScale()));
        btTransform world = ToBt(poseA) * local;
        state.frameA = local;
        state.frameB = b ? ToBt(PoseOf(*b->object)).inverse() * world : world;
        state.framed = true;
      }
      btRigidBody& ra = *a->Rigid();
      btRigidBody& rb = b ? *b->Rigid() : btTypedConstraint::getFixedBody();
      std::unique_ptr<btTypedConstraint> c;
      switch (joint.kind) {
        case JointKind::Fixed:
          c = std::make_unique<btFixedConstraint>(ra, rb, state.frameA, state.frameB);
          break;
        case JointKind::Hinge: {
          auto hinge = std::make_unique<btHingeConstraint>(ra, rb, state.frameA, state.frameB);
          if (joint.lowAngle <= joint.highAngle)
            hinge->setLimit(glm::radians(joint.lowAngle), glm::radians(joint.highAngle));
          c = std::move(hinge);
          break;
        }
        case JointKind::Cone: {
          auto cone = std::make_unique<btConeTwistConstraint>(ra, rb, state.frameA, state.frameB);
          float swing = glm::radians(std::max(joint.swing, 0.0f));
          cone->setLimit(swing, swing, glm::radians(std::max(joint.twist, 0.0f)));
          c = std::move(cone);
          break;
        }
      }
      world.addConstraint(c.get(), !joint.enableCollision);
      ra.activate(true);
      if (b) rb.activate(true);
      state.constraint = std::move(c);
      state.a = a;
      state.b = b;
    }
  }

  void AddJoint(Joint& joint) {
    auto& state = joints[joint.Serial()];
    state.joint = &joint;
    Settled();
  }

  void RemoveJoint(Joint& joint) {
    auto it = joints.find(joint.Serial());
    if (it == joints.end()) return;
    Unhold(it->second);
    joints.erase(it);
  }

  /// A body about to leave the book: nothing kept for the triggers may point at it any more.
  void Forget(Body3D& body) {
    world.Forget(body);
    std::erase(movedBodies, &body);
    std::erase(sweepFrom, &body);
    std::erase(triggerBodies, &body);
    for (Body3D* trigger : triggerBodies)
      std::erase_if(trigger->overlaps, [&](const auto& hit) { return hit.second == &body; });
    body.moved = false;
  }

  /// Triggers stand on their own, even on a rigid body: they report, they do not push.
  /// Asked of every collider at every step: the physics' own table, not a search for the system first.
  Rigidbody* CarrierOf(Collider& c) { return c.IsTrigger() ? nullptr : physics.BodyAbove3D(c.GetObject()); }
  void Prepare(Body3D& body, Collider& c) { body.trigger = c.IsTrigger(); }

  void Release(Body3D& body) {
    posesStale = true;
    rebuilt = true;
    ++built;
    // A joint lets go of a body that leaves the world, and holds it again once it is back.
    for (auto& [serial, state] : joints)
      if (state.a == &body || state.b == &body) Unhold(state);
    if (!body.inWorld) return;
    world.Unkeep(body);
    if (auto* rb = body.Rigid())
      world.removeRigidBody(rb);
    else
      world.removeCollisionObject(body.collisionObject.get());
    body.inWorld = false;
  }

  /// Whether two shapes made for a collider are the same to the bit: of one kind, with the same sizes.
  static bool SameShape(const btCollisionShape& a, const btCollisionShape& b) {
    if (a.getShapeType() != b.getShapeType() || a.getMargin() != b.getMargin()) return false;
    switch (a.getShapeType()) {
      case BOX_SHAPE_PROXYTYPE:
        return static_cast<const btBoxShape&>(a).getHalfExtentsWithMargin() ==
               static_cast<const btBoxShape&>(b).getHalfExtentsWithMargin();
      case SPHERE_SHAPE_PROXYTYPE:
        return static_cast<const btSphereShape&>(a).getRadius() ==
               static_cast<const btSphereShape&>(b).getRadius();
      case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& x = static_cast<const btCapsuleShape&>(a);
        const auto& y = static_cast<const btCapsuleShape&>(b);
        return x.getUpAxis() == y.getUpAxis() && x.getRadius() == y.getRadius() &&
               x.getHalfHeight() == y.getHalfHeight();
      }
      case CYLINDER_SHAPE_PROXYTYPE: {
        const auto& x = static_cast<const btCylinderShape&>(a);
        const auto& y = static_cast<const btCylinderShape&>(b);
        return x.getUpAxis() == y.getUpAxis() && x.getHalfExtentsWithMargin() == y.getHalfExtentsWithMargin();
      }
      default:
        return false;
    }
  }

  static Body3D::ShapeSource SourceOf(const Collider& c) {
    Body3D::ShapeSource source;
    source.shape = c.Shape();
    source.sized = ShapeSizes(c, source.shape, source.sizes);
    source.scale = glm::abs(c.GetTransform().LossyScale());
    return source;
  }
  /// Compared as stored, bit for bit, as the shape made from them would be.
  static bool SameSource(const Body3D::ShapeSource& a, const Body3D::ShapeSource& b) {
    return a.sized && b.sized && a.shape == b.shape && std::memcmp(&a.sizes, &b.sizes, sizeof a.sizes) == 0 &&
           std::memcmp(&a.scale, &b.scale, sizeof a.scale) == 0;
  }

  /// Moves the shapes of a rigid body to their colliders' new places on it, where nothing else about the
  /// body changed: the same colliders, shapes, layers and settings. A kart whose collider turns under
  /// its body (the body's own rotation frozen) changes only that at every step, and a body built in full
  /// makes every trigger and sweep look at the whole world again. False where it must be built in full.
  bool Replace(Body3D& body) {
    auto* rb = body.Rigid();
    if (body.buildAll || !rb || !body.inWorld || body.lone || body.trigger || !body.compound ||
        body.collisionObject->getCollisionShape() != body.compound.get() ||
        body.members.size() != body.children.size())
      return false;
    std::vector<Collider*> members = body.members;
    std::sort(members.begin(), members.end(),
              [](const Collider* a, const Collider* b) { return a->Serial() < b->Serial(); });
    if (members != body.children) return false;
    for (std::size_t i = 0; i < members.size(); ++i) {
      if (members[i]->GetObject().Layer() != body.childLayers[i]) return false;
      if (i < body.childSources.size() && SameSource(body.childSources[i], SourceOf(*members[i]))) continue;
      float extent = 1;
      auto shape = MakeShape(*members[i], extent);
      if (!shape || !SameShape(*shape, *body.shapes[i])) return false;
    }
    for (std::size_t i = 0; i < members.size(); ++i)
      body.compound->updateChildTransform(static_cast<int>(i), ToBt(LocalPose(*members[i], *body.object)),
                                          false);
    body.compound->recalculateLocalAabb();
    const PhysicsMaterial& m = members.front()->Material();
    rb->setFriction(m.friction);
    rb->setRestitution(m.bounciness);
    if (body.Type() == BodyType::Dynamic) {
      const btScalar mass = std::max(body.rigidbody->Mass(), 1e-4f);
      btVector3 inertia(0, 0, 0);
      body.compound->calculateLocalInertia(mass, inertia);
      rb->setMassProps(mass, inertia);
      rb->updateInertiaTensor();
      // As a body built anew keeps its speeds: only along the axes it may move and turn about.
      rb->setLinearVelocity(rb->getLinearVelocity() * rb->getLinearFactor());
      rb->setAngularVelocity(rb->getAngularVelocity() * rb->getAngularFactor());
      rb->activate(true);
    }
    world.Unkeep(body);
    // Taken out and put back, as a body built anew is: its contacts were found on the shapes where they
    // stood, and its place in the broad phase and in the world's list of bodies sets the order in which
    // pairs and contacts are worked out, which play depends on.
    const btBroadphaseProxy* proxy = rb->getBroadphaseHandle();
    const int group = proxy->m_collisionFilterGroup, mask = proxy->m_collisionFilterMask;
    world.removeRigidBody(rb);
    world.addRigidBody(rb, group, mask);
    MarkMoved(body);
    posesStale = true;
    return true;
  }

  void Rebuild(Body3D& body) {
    if (Replace(body)) {
      body.dirty = false;
      return;
    }
    body.buildAll = false;
    body.dirty = false;
    posesStale = true;
    rebuilt = true;
    ++built;
    Vec3 linear{0}, angular{0};
    if (auto* rb = body.Rigid()) {
      linear = FromBt(rb->getLinearVelocity());
      angular = FromBt(rb->getAngularVelocity());
    }
    Release(body);

    auto compound = std::make_unique<btCompoundShape>(false);
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    body.children.clear();
    body.childLayers.clear();
    body.childSources.clear();
    std::vector<Collider*> members = body.lone ? std::vector<Collider*>{body.lone} : body.members;
    std::sort(members.begin(), members.end(),
              [](const Collider* a, const Collider* b) { return a->Serial() < b->Serial(); });
    float minExtent = 1e9f;
    for (Collider* c : members) {
      float extent = 1;
      auto shape = MakeShape(*c, extent);
      if (!shape) continue;
      minExtent = std::min(minExtent, extent);
      compound->addChildShape(ToBt(LocalPose(*c, *body.object)), shape.get());
      body.children.push_back(c);
      body.childLayers.push_back(c->GetObject().Layer());
      body.childSources.push_back(SourceOf(*c));
      shapes.push_back(std::move(shape));
    }
    body.minExtent = body.children.empty() ? 0.1f : minExtent;
    btCollisionShape* shape = compound.get();
    // A single centred shape goes in plain: Bullet sweeps only convex shapes for continuous collision.
    if (body.children.size() == 1 && compound->getChildTransform(0) == btTransform::getIdentity())
      shape = compound->getChildShape(0);
    if (body.children.empty()) {
      if (!body.empty) body.empty = std::make_unique<btEmptyShape>();
      shape = body.empty.get();
    }

    BodyType type = body.Type();
    if (!body.collisionObject || (body.trigger != !body.Rigid())) {
      if (body.trigger) {
        body.collisionObject = std::make_unique<btCollisionObject>();
      } else {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
        body.collisionObject = std::make_unique<btRigidBody>(info);
      }
      body.collisionObject->setUserPointer(&body);
    }
    body.collisionObject->setCollisionShape(shape);
    body.turnFree = body.trigger && body.children.size() == 1 && shape != compound.get() &&
                    shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    body.compound = std::move(compound);
    body.shapes = std::move(shapes);
    body.pose = PoseOf(*body.object);
    body.previous = body.pose;
    body.collisionObject->setWorldTransform(ToBt(body.pose));
    world.Unkeep(body);
    // A body built anew is a change that the triggers around it test against, as if it had moved.
    MarkMoved(body);

    int group = kStaticGroup, mask = kDynamicGroup | kTriggerGroup;
    if (body.trigger) {
      body.collisionObject->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                              btCollisionObject::CF_KINEMATIC_OBJECT);
      body.collisionObject->setActivationState(DISABLE_DEACTIVATION);
      group = kTriggerGroup;
      mask = btBroadphaseProxy::AllFilter;
      world.addCollisionObject(body.collisionObject.get(), group, body.children.empty() ? 0 : mask);
      body.inWorld = true;
      return;
    }

    auto* rb = body.Rigid();
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    btScalar mass = 0;
    btVector3 inertia(0, 0, 0);
    const Rigidbody* settings = body.rigidbody;
    if (type == BodyType::Dynamic) {
      mass = std::max(settings->Mass(), 1e-4f);
      if (!body.children.empty())
        body.compound->calculateLocalInertia(mass, inertia);
      else
        inertia = btVector3(mass, mass, mass) * 0.1f;
      group = kDynamicGroup;
      mask = btBroadphaseProxy::AllFilter;
    } else if (type == BodyType::Kinematic) {
      flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
      group = kKinematicGroup;
      mask = kDynamicGroup | kTriggerGroup;
    } else {
      flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    rb->setCollisionFlags(flags);
    rb->setMassProps(mass, inertia);
    rb->updateInertiaTensor();
    if (!body.children.empty()) {
      const PhysicsMaterial& m = body.children.front()->Material();
      rb->setFriction(m.friction);
      rb->setRestitution(m.bounciness);
    }
    ApplySettings(body);
    if (type == BodyType::Dynamic) {
      rb->setLinearVelocity(ToBt(linear) * rb->getLinearFactor());
      rb->setAngularVelocity(ToBt(angular) * rb->getAngularFactor());
      rb->setActivationState(ACTIVE_TAG);
    } else {
      rb->setLinearVelocity(btVector3(0, 0, 0));
      rb->setAngularVelocity(btVector3(0, 0, 0));
      if (type == BodyType::Kinematic) rb->setActivationState(DISABLE_DEACTIVATION);
    }
    world.addRigidBody(rb, group, body.children.empty() ? 0 : mask);
    body.inWorld = true;
  }

  void ApplySettings(Body3D& body) {
    auto* rb = body.Rigid();
    const Rigidbody* s = body.rigidbody;
    if (!rb || !s) return;
    float dt = Engine::kFixedSeconds;
    rb->setDamping(DampingFor(s->Drag(), dt), DampingFor(s->AngularDrag(), dt));
    Vec3 gravity = s->UseGravity() ? physics.Gravity() * s->GravityScale() : Vec3(0);
    // Each body's gravity is its own (off, or scaled): the world must not put its own back on when the
    // body joins it.
    rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (s->Type() == BodyType::Dynamic) rb->setGravity(ToBt(gravity));
    unsigned c = s->Constraints();
    rb->setLinearFactor(
        btVector3(c & kFreezePositionX ? 0 : 1, c & kFreezePositionY ? 0 : 1, c & kFreezePositionZ ? 0 : 1));
    rb->setAngularFactor(
        btVector3(c & kFreezeRotationX ? 0 : 1, c & kFreezeRotationY ? 0 : 1, c & kFreezeRotationZ ? 0 : 1));
    if (s->Continuous() && s->Type() == BodyType::Dynamic) {
      rb->setCcdMotionThreshold(body.minExtent * 0.5f);
      rb->setCcdSweptSphereRadius(body.minExtent * 0.8f);
    } else {
      rb->setCcdMotionThreshold(0);
    }
    rb->setSleepingThresholds(0.05f, 0.05f);
  }

  /// Brings a body's collision object to its transform's pose, where that has moved.
  void ReadPose(Body3D& body) {
    Pose now = poses.Of(*body.object);
    if (now == body.pose) return;
    if (TurnedInPlace(body, now)) return;
    if (glm::length(now.position - body.pose.position) > kJumpDistance) body.previous = now;
    body.pose = now;
    body.collisionObject->setWorldTransform(ToBt(now));
    world.Unkeep(body);
    if (auto* rb = body.Rigid()) {
      rb->setInterpolationWorldTransform(ToBt(now));
      rb->activate(true);
    }
    if (body.inWorld) world.updateSingleAabb(body.collisionObject.get());
    MarkMoved(body);
  }

  /// Takes the new pose of a turn-free trigger that only turned, which leaves its box and its contacts
  /// as they were: it is not tested again, and neither is it for the still triggers around it.
  bool TurnedInPlace(Body3D& body, const Pose& now) {
    if (!body.turnFree || now.position != body.pose.position) return false;
    body.pose = now;
    body.collisionObject->setWorldTransform(ToBt(now));
    world.Unkeep(body);
    return true;
  }

  void SyncPoses() {
    float dt = Engine::kFixedSeconds;
    poses.Clear();
    bool assigned = assignedCurrent;  // the colliders' pass has just read the lone bodies' changes
    auto read = [&](Body3D& body) {
      auto* rb = body.Rigid();
      bool kinematic = rb && body.Type() == BodyType::Kinematic;
      if (body.moveTo && kinematic) {
        body.object->GetTransform().SetPosition(body.moveTo->position);
        body.object->GetTransform().SetRotation(body.moveTo->rotation);
        poses.Clear();  // the parents seen so far may have moved with it
        assigned = false;
      }
      body.moveTo.reset();
      // A transform that nothing above or on it has written since it was last read stands where it was.
      std::uint64_t change = assigned && body.lone && body.assignedPass == syncPass
                                 ? body.assignedChange
                                 : body.object->GetTransform().WorldChanged();
      if (change != body.poseChange) {
        body.poseChange = change;
        ReadPose(body);
      }
      // A kinematic body pushes with the speed of its moves since the last step; a jump pushes nothing.
      // Bullet works that speed out from where the body was at the last step.
      if (kinematic) {
        rb->setInterpolationWorldTransform(ToBt(body.previous));
        rb->setLinearVelocity(ToBt((body.pose.position - body.previous.position) / dt));
      }
    };
    // Every rigid body, since a kinematic one is given its speed (and may be moved as asked) at each
    // pass; then the lone colliders' bodies at or below what changed since the last pass, which are
    // the only ones whose transforms can read otherwise than when last read.
    const auto& rigidBodies = RigidBodies();
    for (std::size_t i = 0; i < rigidBodies.size(); ++i) read(*rigidBodies[i]);
    if (ChangedBodies(changedLone, true)) {
      for (Body3D* body : changedLone) read(*body);
    } else {
      const auto& loneBodies = LoneBodies();
      for (std::size_t i = 0; i < loneBodies.size(); ++i) read(*loneBodies[i]);
    }
  }
  std::vector<Body3D*> changedLone;

  /// Brings the triggers whose transforms have changed since the pose pass to where they stand now.
  void FollowTransforms() {
    for (Body3D* body : LoneBodies()) {
      if (!body->trigger) continue;
      std::uint64_t change = body->object->GetTransform().WorldChanged();
      if (change == body->poseChange) continue;
      body->poseChange = change;
      Pose now = poses.Of(*body->object);
      if (now == body->pose || TurnedInPlace(*body, now)) continue;
      if (glm::length(now.position - body->pose.position) > kJumpDistance) body->previous = now;
      body->pose = now;
      body->collisionObject->setWorldTransform(ToBt(now));
      world.Unkeep(*body);
      if (body->inWorld) world.updateSingleAabb(body->collisionObject.get());
      MarkMoved(*body);
    }
  }

  void Step(float dt, std::vector<Physics::Found>& found) {
    // Only the bodies of rigid bodies move by the step; a lone collider's stands still at no speed.
    for (Body3D* body : RigidBodies()) {
      auto* rb = body->Rigid();
      if (!rb) continue;
      body->velocityBefore = FromBt(rb->getLinearVelocity());
      body->awakeBefore = rb->isActive();
    }
    world.rigid = &RigidBodies();
    world.stepSimulation(dt, 0);

    // Dynamic bodies move their transforms; triggers follow theirs, which may sit on a moved body.
    // Bodies below other moving bodies (the limbs of a ragdoll) are placed after them, since a child's
    // world pose is kept relative to where its parent stands.
    moved.clear();
    bool nested = false;
    for (Body3D* body : RigidBodies()) {
      if (body->Type() != BodyType::Dynamic || !body->Rigid()) continue;
      int depth = 0;
      for (const Object* o = body->object->Parent(); o; o = o->Parent()) ++depth;
      // A body at the root that slept through the step, and was not moved by its transform, stands
      // where its transform already has it. One below another object is placed again all the same: its
      // parent may have moved.
      bool still = depth == 0 && !body->moved && !body->awakeBefore && !body->Rigid()->isActive();
      if (still) continue;
      MarkMoved(*body);
      nested = nested || depth > 0;
      moved.push_back({body, depth});
    }
    if (nested)
      std::stable_sort(moved.begin(), moved.end(),
                       [](const Moved& x, const Moved& y) { return x.depth < y.depth; });
    for (const Moved& m : moved) {
      Pose pose = FromBt(m.body->collisionObject->getWorldTransform());
      Transform& t = m.body->object->GetTransform();
      t.SetPosition(pose.position);
      t.SetRotation(pose.rotation);
    }
    for (const Moved& m : moved) m.body->pose = PoseOf(*m.body->object);
    poses.Clear();  // nothing below moves a transform
    // The pose pass before the step read every trigger's transform: only a body written back just now
    // can have moved one since, so where none was, the triggers stand where that pass found them.
    if (!moved.empty()) FollowTransforms();

    GatherSolid(found);
    // Only a body marked as moved since the last step can have gone far enough to be swept; with a
    // body built or taken out the marks may name bodies since gone, and every body is looked at.
    const bool sweepAll = rebuilt;
    if (!sweepAll) sweepFrom.assign(movedBodies.begin(), movedBodies.end());
    GatherTriggers(found);
    Sweep(found, sweepAll);
    ForEachBody([&](Body3D& body) { body.previous = body.pose; });
    posesStale = true;  // the next pass gives kinematic bodies their speed from where this step left them
  }

  Vec3 VelocityBefore(const btCollisionObject* object) {
    auto* body = static_cast<Body3D*>(object->getUserPointer());
    return body ? body->velocityBefore : Vec3(0);
  }

  void GatherSolid(std::vector<Physics::Found>& found) {
    int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const btCollisionObject* o0 = m->getBody0();
      const btCollisionObject* o1 = m->getBody1();
      for (int p = 0; p < m->getNumContacts(); ++p) {
        const btManifoldPoint& point = m->getContactPoint(p);
        if (point.getDistance() > kContactSlop) continue;
        Collider* a = ChildCollider(o0, point.m_index0);
        Collider* b = ChildCollider(o1, point.m_index1);
        if (!a || !b || a->IsTrigger() || b->IsTrigger()) continue;
        Physics::Found* entry = nullptr;
        for (auto& f : found)
          if (f.a == a && f.b == b) entry = &f;
        if (!entry) {
          found.push_back({a, b, false, {}, VelocityBefore(o0) - VelocityBefore(o1)});
          entry = &found.back();
        }
        entry->points.push_back({FromBt(point.getPositionWorldOnB()), FromBt(point.m_normalWorldOnB),
                                 static_cast<float>(point.getDistance())});
      }
    }
  }

  /// Whether two colliders may meet as a trigger pair: never two of one object or of one body.
  bool Meets(const Collider& a, const Collider& b) const {
    if (&a.GetObject() == &b.GetObject()) return false;
    if (!physics.LayersCollide(a.GetObject().Layer(), b.GetObject().Layer())) return false;
    Rigidbody* ra = physics.BodyAbove3D(a.GetObject());
    return !ra || ra != physics.BodyAbove3D(b.GetObject());
  }

  /// Whether a trigger may meet any collider of another body. A body that it can meet none of (its own
  /// object, its own rigid body, layers that ignore each other) needs no contact test at all: nested
  /// rings on one board, say, that would otherwise work out how deep each lies in the next every step.
  bool MayMeet(const Body3D& trigger, const Body3D& other) const {
    if (&trigger == &other || !trigger.lone) return false;
    if (other.lone) return Meets(*trigger.lone, *other.lone);
    for (const Collider* child : other.children)
      if (child && Meets(*trigger.lone, *child)) return true;
    return false;
  }

  /// Whether the pair of two lone triggers was tested already in this gathering, from the other side:
  /// the other's whole test found this one or it did not, and the test is the same either way round,
  /// so what it found is taken (in the place the test would have put it) instead of testing again. Two
  /// triggers that move together, a runner and the range around it, are tested once a step, not twice.
  bool TakeMirrored(const Body3D& owner, Body3D& other,
                    std::vector<std::pair<Collider*, Body3D*>>& hits) const {
    if (!other.trigger || other.testedIn != gathering || !other.lone || !owner.lone ||
        other.children.size() != 1 || owner.children.size() != 1)
      return false;
    for (const auto& hit : other.overlaps)
      if (hit.first == owner.lone) {
        for (const auto& mine : hits)
          if (mine.first == other.lone) return true;
        hits.push_back({other.lone, &other});
        return true;
      }
    return true;
  }

  /// Collects the colliders a trigger's contact tests find, once each, with the bodies they belong to.
  struct TriggerCallback : btCollisionWorld::ContactResultCallback {
    const Impl* impl = nullptr;
    const Body3D* owner = nullptr;
    const btCollisionObject* self = nullptr;
    std::vector<std::pair<Collider*, Body3D*>>* hits = nullptr;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      auto* body = object ? static_cast<Body3D*>(object->getUserPointer()) : nullptr;
      if (!body || !owner) return true;
      return impl->MayMeet(*owner, *body) && !impl->TakeMirrored(*owner, *body, *hits);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
      if (cp.getDistance() > 0) return 0;
      bool selfFirst = w0->getCollisionObject() == self;
      const btCollisionObject* object = selfFirst ? w1->getCollisionObject() : w0->getCollisionObject();
      Collider* other = ChildCollider(object, selfFirst ? index1 : index0);
      if (!other) return 0;
      for (const auto& hit : *hits)
        if (hit.first == other) return 0;
      hits->push_back({other, static_cast<Body3D*>(object->getUserPointer())});
      return 0;
    }
  };

  // By a trigger's layer, the bodies in the world with a collider on a layer that meets it, where those
  // are few. A coin on a layer that meets only the karts' layer has a
  // handful of bodies to test, however many colliders the road has.
  struct MeetList {
    int tests = 0;  // the whole-world tests its triggers have made so far in this gathering
    bool made = false;
    bool few = false;
    std::vector<Body3D*> bodies;
  };
  std::array<MeetList, kLayerCount> meetLists;
  std::vector<Body3D*> inWorld;  // all bodies in the world, for the lists
  bool inWorldMade = false;
  std::uint64_t listsBuilt = 0;  // the count of bodies built and taken out when the lists were made

  /// Starts a gathering's count of tests. The lists made are kept while no body has been built or taken
  /// out since: which bodies are in the world, and which layers their colliders lie on, change only so
  /// (a collider whose layer changes rebuilds its body in the pass before the step, and so does a change
  /// of which layers meet).
  void ForgetMeetLists() {
    for (MeetList& list : meetLists) list.tests = 0;
    if (listsBuilt == built) return;
    listsBuilt = built;
    for (MeetList& list : meetLists) list.made = false;
    inWorldMade = false;
  }

  /// The bodies that a trigger on a layer may meet, when they are few enough to be tested one by one
  /// instead of walking the broad phase; none otherwise.
  const std::vector<Body3D*>* FewThatMayMeet(int layer) {
    if (layer < 0 || layer >= kLayerCount) return nullptr;
    // A list costs a pass over the bodies, which pays only where several triggers of the layer test.
    if (++meetLists[static_cast<std::size_t>(layer)].tests < 4) return nullptr;
    if (!inWorldMade) {
      inWorldMade = true;
      inWorld.clear();
      ForEachBody([&](Body3D& body) {
        if (body.inWorld) inWorld.push_back(&body);
      });
    }
    MeetList& list = meetLists[static_cast<std::size_t>(layer)];
    if (!list.made) {
      list.made = true;
      list.bodies.clear();
      for (Body3D* body : inWorld) {
        bool meets = false;
        if (body->lone)
          meets = physics.LayersCollide(layer, body->lone->GetObject().Layer());
        else
          for (const Collider* c : body->children)
            if (c && physics.LayersCollide(layer, c->GetObject().Layer())) {
              meets = true;
              break;
            }
        if (meets) list.bodies.push_back(body);
      }
      // The broad phase's walk costs about as much as testing a few dozen boxes.
      list.few = list.bodies.size() <= std::max<std::size_t>(16, inWorld.size() / 16);
    }
    return list.few ? &list.bodies : nullptr;
  }

  /// A trigger's test against the whole world, which also keeps the box it looks in. Where the bodies
  /// it may meet are few, each of them whose broad-phase box meets that box is tested alone: the same
  /// pairs the walk over the broad phase would have tested, with the same test.
  void TestTrigger(Body3D& body) {
    body.overlaps.clear();
    if (body.children.empty()) return;
    btCollisionObject* object = body.collisionObject.get();
    object->getCollisionShape()->getAabb(object->getWorldTransform(), body.testMin, body.testMax);
    TriggerCallback cb;
    cb.impl = this;
    cb.owner = &body;
    cb.self = object;
    cb.hits = &body.overlaps;
    body.testedIn = gathering;
    const std::vector<Body3D*>* few = FewThatMayMeet(body.lone->GetObject().Layer());
    if (!few) {
      world.contactTest(object, cb);
      return;
    }
    btDbvtVolume box = btDbvtVolume::FromMM(body.testMin, body.testMax);
    for (Body3D* other : *few) {
      if (other == &body) continue;
      auto* proxy = static_cast<btDbvtProxy*>(other->collisionObject->getBroadphaseHandle());
      if (!proxy || !proxy->leaf || !Intersect(box, proxy->leaf->volume)) continue;
      if (!MayMeet(body, *other) || TakeMirrored(body, *other, body.overlaps)) continue;
      world.contactPairTest(object, other->collisionObject.get(), cb);
    }
  }

  // The trigger bodies in the order of their colliders' serials, made again whenever a body has been
  // built or taken out: a gathering need not pass every still collider of a long track to find them.
  std::vector<Body3D*> triggerBodies;
  std::uint64_t triggersListed = 0;
  std::uint64_t gathering = 0;  // counts the gatherings of the triggers

  const std::vector<Body3D*>& Triggers() {
    if (triggersListed != built) {
      triggersListed = built;
      triggerBodies.clear();
      for (auto& [serial, body] : lone)
        if (body->trigger) triggerBodies.push_back(body.get());
    }
    return triggerBodies;
  }

  /// What a trigger overlaps, tested again only where something moved: a trigger that moved (or any
  /// body built or taken out since the last step) tests the whole world; one that stood still keeps what
  /// it found of the bodies that stood still and tests only each moved body whose broad-phase box meets
  /// the box its own test looks in, the very pairs its whole test would have tested. The tests are the
  /// same, and so is what they find.
  void GatherTriggers(std::vector<Physics::Found>& found) {
    ForgetMeetLists();
    ++gathering;
    // Bodies built or taken out are among the moved ones (and those gone are forgotten), so a still
    // trigger tests only them; a rigid body come or gone makes every trigger test the whole world.
    const bool all = gatheredBodies != bodiesCounted;
    gatheredBodies = bodiesCounted;
    // The box round every moved body's broad-phase box: a still trigger whose own box lies outside it
    // meets none of them, and is passed over in one test instead of one for each.
    bool anyMoved = false;
    btDbvtVolume movedBox;
    for (Body3D* other : movedBodies) {
      if (!other->inWorld) continue;
      auto* proxy = static_cast<btDbvtProxy*>(other->collisionObject->getBroadphaseHandle());
      if (!proxy || !proxy->leaf) continue;
      if (anyMoved)
        Merge(movedBox, proxy->leaf->volume, movedBox);
      else
        movedBox = proxy->leaf->volume, anyMoved = true;
    }
    for (Body3D* body : Triggers()) {
      if (all || body->moved) {
        TestTrigger(*body);
      } else if (!movedBodies.empty() && !body->children.empty()) {
        if (!body->overlaps.empty())
          std::erase_if(body->overlaps, [](const auto& hit) { return !hit.second || hit.second->moved; });
        btDbvtVolume box = btDbvtVolume::FromMM(body->testMin, body->testMax);
        if (anyMoved && Intersect(box, movedBox)) {
          TriggerCallback cb;
          cb.impl = this;
          cb.owner = body;
          cb.self = body->collisionObject.get();
          cb.hits = &body->overlaps;
          for (Body3D* other : movedBodies) {
            if (other == body || !other->inWorld) continue;
            auto* proxy = static_cast<btDbvtProxy*>(other->collisionObject->getBroadphaseHandle());
            if (!proxy || !proxy->leaf || !Intersect(box, proxy->leaf->volume)) continue;
            if (!MayMeet(*body, *other) || TakeMirrored(*body, *other, body->overlaps)) continue;
            world.contactPairTest(body->collisionObject.get(), other->collisionObject.get(), cb);
          }
        }
      }
      for (const auto& [other, owner] : body->overlaps)
        if (Meets(*body->lone, *other)) found.push_back({body->lone, other, true, {}, Vec3(0)});
    }
    if (rebuilt)  // the list may hold bodies since taken out
      ForEachBody([](Body3D& body) { body.moved = false; });
    else
      for (Body3D* body : movedBodies) body->moved = false;
    movedBodies.clear();
    rebuilt = false;
  }

  /// The trigger pairs found at the end of the step, by their colliders' serials, lower first.
  static std::uint64_t PairKey(const Collider& a, const Collider& b) {
    auto x = static_cast<std::uint32_t>(a.Serial()), y = static_cast<std::uint32_t>(b.Serial());
    if (x > y) std::swap(x, y);
    return (std::uint64_t{x} << 32) | y;
  }
  std::vector<std::uint64_t> metAtEnd;  // kept between steps, so that a step allocates nothing
  std::vector<Body3D*> sweepFrom;       // the bodies moved since the last step, as the step began

  /// Fast movers: anything that moved more than half its smallest size is swept from where it was, so
  /// that it meets the triggers it passed (a trigger that moved meets everything it passed). A pair
  /// that already meets where the step ended is not swept: the sweep could only find it again.
  void Sweep(std::vector<Physics::Found>& found, bool all) {
    metAtEnd.clear();
    for (const Physics::Found& f : found)
      if (f.trigger) metAtEnd.push_back(PairKey(*f.a, *f.b));
    std::sort(metAtEnd.begin(), metAtEnd.end());
    struct Callback : btCollisionWorld::ConvexResultCallback {
      const Impl* impl;
      const btCollisionObject* self;
      const Collider* mine;
      bool triggersOnly;
      btVector3 start, end;  // where the swept shape's centre was and is
      btScalar reach;        // how far it must have gone to be swept
      std::vector<Collider*> hits;
      /// Whether the shape went far enough past a body that itself moved in the step, measured from the
      /// body: where it started, carried along with the body's move, against where it ended. A sensor
      /// that rides with a kart, or beside another kart, moves with what it is swept against and passes
      /// nothing, and a sweep against where that body ended would find it where the shape began.
      bool PassedMoving(const Body3D& body) const {
        if (body.pose == body.previous) return true;
        const btVector3 carried = ToBt(body.pose) * (ToBt(body.previous).inverse() * start);
        return (end - carried).length() > reach;
      }
      bool Met(const Collider& other) const {
        return std::binary_search(impl->metAtEnd.begin(), impl->metAtEnd.end(), PairKey(*mine, other));
      }
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (proxy->m_clientObject == self) return false;
        if (triggersOnly && !(proxy->m_collisionFilterGroup & kTriggerGroup)) return false;
        // A lone collider this one cannot meet, or meets already, adds nothing: its sweep is not worked
        // out. Nor is that of a body each of whose colliders it cannot meet or meets already, or that
        // has none (a rigid body whose colliders are all triggers of their own), which no sweep can hit;
        // nor that of a body that moved along with it.
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* body = object ? static_cast<const Body3D*>(object->getUserPointer()) : nullptr;
        if (!body) return true;
        if (body->lone) return impl->Meets(*mine, *body->lone) && !Met(*body->lone) && PassedMoving(*body);
        for (const Collider* child : body->children)
          if (!child || (impl->Meets(*mine, *child) && !Met(*child))) return PassedMoving(*body);
        return false;
      }
      btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
        Collider* other = ChildCollider(r.m_hitCollisionObject, index);
        if (other && std::find(hits.begin(), hits.end(), other) == hits.end()) hits.push_back(other);
        return m_closestHitFraction;  // keep looking: every hit counts
      }
    };
    auto sweep = [&](Body3D& body) {
      if (body.children.empty()) return;  // colliders without a body move only when their objects do
      float moved = glm::length(body.pose.position - body.previous.position);
      const float reach = body.minExtent * 0.5f;
      if (moved <= reach) return;
      btTransform from = ToBt(body.previous), to = ToBt(body.pose);
      for (int i = 0; i < body.compound->getNumChildShapes(); ++i) {
        btCollisionShape* child = body.compound->getChildShape(i);
        if (!child->isConvex()) continue;
        auto* convex = static_cast<btConvexShape*>(child);
        const btTransform& local = body.compound->getChildTransform(i);
        Collider* mine = body.children[static_cast<std::size_t>(i)];
        Callback cb;
        cb.impl = this;
        cb.self = body.collisionObject.get();
        cb.mine = mine;
        cb.triggersOnly = !body.trigger;
        cb.start = (from * local).getOrigin();
        cb.end = (to * local).getOrigin();
        cb.reach = reach;
        world.convexSweepTest(convex, from * local, to * local, cb);
        for (Collider* other : cb.hits)
          if (Meets(*mine, *other) && (mine->IsTrigger() || other->IsTrigger()))
            found.push_back({mine, other, true, {}, Vec3(0)});
      }
    };
    if (all)
      ForEachBody(sweep);
    else
      for (Body3D* body : sweepFrom) sweep(*body);
  }

  /// Where a ray from `from` to `to` (in the shape's own space) first enters a box or a sphere, as a
  /// fraction of the way, with the normal there; none when it misses or starts inside, as Bullet's cast
  /// of a ray from inside a convex shape finds nothing either. Worked out exactly instead of by the
  /// iterations of a convex cast, which cost about 5 000 instructions for every shape a ray passes.
  static bool EnterShape(const btCollisionShape& shape, const btVector3& from, const btVector3& to,
                         btScalar& fraction, btVector3& normal) {
    const btVector3 d = to - from;
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
      const btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
      const btScalar a = d.length2();
      const btScalar c = from.length2() - r * r;
      if (a <= 0 || c <= 0) return false;  // no length, or from inside
      const btScalar b = from.dot(d);
      const btScalar disc = b * b - a * c;
      if (b >= 0 || disc < 0) return false;
      const btScalar t = (-b - std::sqrt(disc)) / a;
      if (t < 0 || t > 1) return false;
      fraction = t;
      normal = (from + d * t).normalized();
      return true;
    }
    const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
      if (d[i] == 0) {
        if (from[i] < -half[i] || from[i] > half[i]) return false;
        continue;
      }
      btScalar t0 = (-half[i] - from[i]) / d[i], t1 = (half[i] - from[i]) / d[i];
      if (t0 > t1) std::swap(t0, t1);
      if (t0 > enter) enter = t0, axis = i;
      leave = std::min(leave, t1);
      if (enter > leave) return false;
    }
    if (axis < 0 || enter < 0 || enter > 1) return false;  // from inside, or out of reach
    fraction = enter;
    normal = btVector3(0, 0, 0);
    normal[axis] = d[axis] > 0 ? -1 : 1;
    return true;
  }

  static bool Exact(const btCollisionShape& shape) {
    const int type = shape.getShapeType();
    return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE;
  }

  /// Casts a ray against one collision object of boxes and spheres (alone or in a compound), reporting
  /// to the callback as Bullet's own test would; false when the object holds another kind of shape.
  static bool RayExact(const btCollisionObject& object, const btVector3& from, const btVector3& to,
                       btCollisionWorld::RayResultCallback& cb) {
    const btCollisionShape* shape = object.getCollisionShape();
    const btTransform& pose = object.getWorldTransform();
    auto test = [&](const btCollisionShape& part, const btTransform& at, int index) {
      const btTransform inverse = at.inverse();
      btScalar fraction;
      btVector3 normal;
      if (!EnterShape(part, inverse * from, inverse * to, fraction, normal)) return;
      if (fraction >= cb.m_closestHitFraction) return;
      btCollisionWorld::LocalShapeInfo info;
      info.m_shapePart = -1;
      info.m_triangleIndex = index;
      btCollisionWorld::LocalRayResult result(&object, &info, at.getBasis() * normal, fraction);
      cb.addSingleResult(result, true);
    };
    if (shape->isCompound()) {
      const auto& compound = static_cast<const btCompoundShape&>(*shape);
      for (int i = 0; i < compound.getNumChildShapes(); ++i)
        if (!Exact(*compound.getChildShape(i))) return false;
      for (int i = 0; i < compound.getNumChildShapes(); ++i)
        test(*compound.getChildShape(i), pose * compound.getChildTransform(i), i);
      return true;
    }
    if (!Exact(*shape)) return false;
    test(*shape, pose, 0);
    return true;
  }

  /// The broad phase's walk of a ray, as the world's own ray test makes it, with boxes and spheres
  /// tested exactly and any other shape by Bullet's test.
  struct RayWalk : btBroadphaseRayCallback {
    btVector3 from, to;
    btTransform fromPose, toPose;
    btCollisionWorld::RayResultCallback& result;

    RayWalk(const btVector3& f, const btVector3& t, btCollisionWorld::RayResultCallback& r)
        : from(f), to(t), result(r) {
      fromPose.setIdentity();
      fromPose.setOrigin(from);
      toPose.setIdentity();
      toPose.setOrigin(to);
      btVector3 dir = (to - from).normalized();
      for (int i = 0; i < 3; ++i) {
        m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
        m_signs[i] = m_rayDirectionInverse[i] < 0;
      }
      m_lambda_max = dir.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
      if (result.m_closestHitFraction == btScalar(0)) return false;
      auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (!result.needsCollision(object->getBroadphaseHandle())) return true;
      if (!RayExact(*object, from, to, result))
        btCollisionWorld::rayTestSingle(fromPose, toPose, object, object->getCollisionShape(),
                                        object->getWorldTransform(), result);
      return true;
    }
  };

  std::vector<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t mask,
                                  bool all, bool sync, bool exact) {
    if (sync) SyncForQuery();
    std::vector<RaycastHit> hits;
    Vec3 dir = math::Normalized(direction);
    if (dir == Vec3(0)) return hits;
    float length = std::isfinite(maxDistance) ? maxDistance : 1e5f;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    struct Callback : btCollisionWorld::RayResultCallback {
      Impl* impl;
      std::uint32_t mask;
      bool all;
      Vec3 origin, to;
      float length;
      std::vector<RaycastHit>* hits;
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!impl->physics.queriesHitTriggers && (proxy->m_collisionFilterGroup & kTriggerGroup))
          return false;
        // A body none of whose colliders lies on a layer of the mask gives no hit: its shapes are not cast.
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* body = object ? static_cast<const Body3D*>(object->getUserPointer()) : nullptr;
        if (!body) return true;
        if (body->lone) return mask & LayerBit(body->lone->GetObject().Layer());
        for (const Collider* c : body->children)
          if (c && (mask & LayerBit(c->GetObject().Layer()))) return true;
        return false;
      }
      btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
        Collider* c = ChildCollider(r.m_collisionObject, index);
        if (!c || !(mask & LayerBit(c->GetObject().Layer()))) return m_closestHitFraction;
        Vec3 normal =
            FromBt(normalInWorld ? r.m_hitNormalLocal
                                 : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
        RaycastHit hit{c, origin + (to - origin) * static_cast<float>(r.m_hitFraction), normal,
                       static_cast<float>(r.m_hitFraction) * length};
        if (all) {
          hits->push_back(hit);
          return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hits->clear();
        hits->push_back(hit);
        return r.m_hitFraction;
      }
    } cb;
    cb.impl = this;
    cb.mask = mask;
    cb.all = all;
    cb.origin = origin;
    cb.to = origin + dir * length;
    cb.length = length;
    cb.hits = &hits;
    if (!exact) {
      world.rayTest(from, to, cb);
    } else {
      // What only draws takes the exact test of boxes and spheres. The rules' casts keep Bullet's: its
      // hits lie a little off the exact ones, and the vehicles riding on them are tuned to them.
      RayWalk walk(from, to, cb);
      broadphase.rayTest(from, to, walk, btVector3(0, 0, 0), btVector3(0, 0, 0));
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
  }

  std::vector<Collider*> Overlap(Probe probe, Vec3 center, Vec3 size, Quat rotation, std::uint32_t mask) {
    SyncForQuery();
    std::unique_ptr<btCollisionShape> shape;
    if (probe == Probe::Sphere)
      shape = std::make_unique<btSphereShape>(std::max(size.x, 1e-4f));
    else
      shape = std::make_unique<btBoxShape>(ToBt(glm::max(size, Vec3(1e-4f))));
    btCollisionObject tester;
    tester.setCollisionShape(shape.get());
    tester.setWorldTransform(ToBt(Pose{center, rotation}));
    struct Callback : btCollisionWorld::ContactResultCallback {
      Impl* impl;
      const btCollisionObject* self;
      std::uint32_t mask;
      std::vector<Collider*> hits;
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        return impl->physics.queriesHitTriggers || !(proxy->m_collisionFilterGroup & kTriggerGroup);
      }
      btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                               const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0) return 0;
        bool selfFirst = w0->getCollisionObject() == self;
        Collider* other = selfFirst ? ChildCollider(w1->getCollisionObject(), index1)
                                    : ChildCollider(w0->getCollisionObject(), index0);
        if (other && (mask & LayerBit(other->GetObject().Layer())) &&
            std::find(hits.begin(), hits.end(), other) == hits.end())
          hits.push_back(other);
        return 0;
      }
    } cb;
    cb.impl = this;
    cb.self = &tester;
    cb.mask = mask;
    world.contactTest(&tester, cb);
    std::sort(cb.hits.begin(), cb.hits.end(),
              [](const Collider* a, const Collider* b) { return a->Serial() < b->Serial(); });
    return cb.hits;
  }
};

World3D::World3D(Physics& physics) : impl_(std::make_unique<Impl>(physics)) {}
World3D::~World3D() = default;

void World3D::Add(Collider& collider) { impl_->AddCollider(collider); }
void World3D::Remove(Collider& collider) { impl_->RemoveCollider(collider); }
void World3D::Add(Rigidbody& body) { impl_->AddRigidbody(body); }
void World3D::Remove(Rigidbody& body) { impl_->RemoveRigidbody(body); }

void World3D::Add(Joint& joint) { impl_->AddJoint(joint); }
void World3D::Remove(Joint& joint) { impl_->RemoveJoint(joint); }
bool World3D::Holding(const Joint& joint) const {
  auto it = impl_->joints.find(joint.Serial());
  return it != impl_->joints.end() && it->second.constraint;
}

void World3D::SetGravity(Vec3 gravity) {
  impl_->world.setGravity(ToBt(gravity));
  impl_->ForEachBody([&](Body3D& body) { impl_->ApplySettings(body); });
}

void World3D::LayersChanged() {
  // Which layers meet is read when pairs are made: every body is built in full, and its pairs made anew.
  impl_->ForEachBody([](Body3D& body) { body.buildAll = true; });
  impl_->LayersChanged();
}

void World3D::Sync() { impl_->Sync(); }
void World3D::Step(float dt, std::vector<Physics::Found>& found) { impl_->Step(dt, found); }
std::vector<RaycastHit> World3D::Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t mask,
                                         bool all, bool sync, bool exact) {
  return impl_->Raycast(origin, direction, maxDistance, mask, all, sync, exact);
}
std::vector<Collider*> World3D::Overlap(Probe shape, Vec3 center, Vec3 size, Quat rotation,
                                        std::uint32_t mask) {
  return impl_->Overlap(shape, center, size, rotation, mask);
}

}  // namespace corvane::detail

// ---- Rigidbody ----

namespace corvane {

namespace {
btRigidBody* BtOf(const detail::Unplaced<detail::Body3D*>& place) {
  return place.value ? place.value->Rigid() : nullptr;
}
/// Settings take effect at once, so that a push given next sees the new mass.
void Reconfigure(detail::Unplaced<detail::Body3D*>& place) {
  if (!place.value) return;
  place.value->buildAll = true;
  place.value->world->Rebuild(*place.value);
  place.value->world->Settled();  // joints that let go of the body hold it again
}
}  // namespace

void Rigidbody::SetType(BodyType type) {
  if (type_ == type) return;
  type_ = type;
  Reconfigure(body_);  // at once, so that a velocity set next is kept or dropped as it should be
}
void Rigidbody::SetMass(float mass) {
  mass_ = mass;
  Reconfigure(body_);
}
void Rigidbody::SetDrag(float drag) {
  drag_ = std::max(0.0f, drag);
  Reconfigure(body_);
}
void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(0.0f, drag);
  Reconfigure(body_);
}
void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  Reconfigure(body_);
}
void Rigidbody::SetGravityScale(float scale) {
  gravityScale_ = scale;
  Reconfigure(body_);
}
void Rigidbody::SetConstraints(unsigned constraints) {
  constraints_ = constraints;
  Reconfigure(body_);
}
void Rigidbody::SetContinuous(bool continuous) {
  continuous_ = continuous;
  Reconfigure(body_);
}

Vec3 Rigidbody::Velocity() const {
  auto* rb = BtOf(body_);
  return rb ? detail::FromBt(rb->getLinearVelocity()) : Vec3(0);
}
void Rigidbody::SetVelocity(Vec3 velocity) {
  if (auto* rb = BtOf(body_); rb && type_ == BodyType::Dynamic) {
    rb->setLinearVelocity(detail::ToBt(velocity) * rb->getLinearFactor());
    rb->activate(true);
  }
}
Vec3 Rigidbody::AngularVelocity() const {
  auto* rb = BtOf(body_);
  return rb ? detail::FromBt(rb->getAngularVelocity()) : Vec3(0);
}
void Rigidbody::SetAngularVelocity(Vec3 radiansPerSecond) {
  if (auto* rb = BtOf(body_); rb && type_ == BodyType::Dynamic) {
    rb->setAngularVelocity(detail::ToBt(radiansPerSecond) * rb->getAngularFactor());
    rb->activate(true);
  }
}

void Rigidbody::AddRelativeForce(Vec3 force, ForceMode mode) { AddForce(Rotation() * force, mode); }

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  auto* rb = BtOf(body_);
  if (!rb || type_ != BodyType::Dynamic) return;
  rb->activate(true);
  switch (mode) {
    case ForceMode::Force:
      rb->applyCentralForce(detail::ToBt(force));
      break;
    case ForceMode::Acceleration:
      rb->applyCentralForce(detail::ToBt(force * mass_));
      break;
    case ForceMode::Impulse:
      rb->applyCentralImpulse(detail::ToBt(force));
      break;
    case ForceMode::VelocityChange:
      rb->applyCentralImpulse(detail::ToBt(force * mass_));
      break;
  }
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
  auto* rb = BtOf(body_);
  if (!rb || type_ != BodyType::Dynamic) return;
  rb->activate(true);
  btVector3 arm = detail::ToBt(worldPoint) - rb->getCenterOfMassPosition();
  bool perMass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
  btVector3 f = detail::ToBt(perMass ? force * mass_ : force);
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
    rb->applyForce(f, arm);
  else
    rb->applyImpulse(f, arm);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  auto* rb = BtOf(body_);
  if (!rb || type_ != BodyType::Dynamic) return;
  rb->activate(true);
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
    rb->applyTorque(detail::ToBt(torque));
  else
    rb->applyTorqueImpulse(detail::ToBt(torque));
}

void Rigidbody::MovePosition(Vec3 position) {
  if (type_ != BodyType::Kinematic || !body_.value) {
    GetTransform().SetPosition(position);
    return;
  }
  auto& move = body_.value->moveTo;
  if (!move) move = detail::PoseOf(GetObject());
  move->position = position;
  body_.value->world->posesStale = true;
}

void Rigidbody::MoveRotation(Quat rotation) {
  if (type_ != BodyType::Kinematic || !body_.value) {
    GetTransform().SetRotation(rotation);
    return;
  }
  auto& move = body_.value->moveTo;
  if (!move) move = detail::PoseOf(GetObject());
  move->rotation = rotation;
  body_.value->world->posesStale = true;
}

Vec3 Rigidbody::Position() const {
  auto* rb = BtOf(body_);
  return rb ? detail::FromBt(rb->getWorldTransform().getOrigin()) : GetTransform().Position();
}
Quat Rigidbody::Rotation() const {
  auto* rb = BtOf(body_);
  return rb ? detail::FromBt(rb->getWorldTransform().getRotation()) : GetTransform().Rotation();
}
bool Rigidbody::IsSleeping() const {
  auto* rb = BtOf(body_);
  return rb && !rb->isActive();
}
void Rigidbody::WakeUp() {
  if (auto* rb = BtOf(body_)) rb->activate(true);
}
void Rigidbody::Sleep() {
  if (auto* rb = BtOf(body_); rb && type_ == BodyType::Dynamic) {
    rb->setLinearVelocity(btVector3(0, 0, 0));
    rb->setAngularVelocity(btVector3(0, 0, 0));
    rb->setActivationState(ISLAND_SLEEPING);
  }
}

}  // namespace corvane
