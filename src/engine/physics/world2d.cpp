// The 2D world, on Box2D.

#include "engine/physics/detail/body_book.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace corvane::detail {

namespace {

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

/// The angle about z of a rotation, in radians, counter-clockwise positive.
float AngleOf(const Quat& q) {
  Vec3 right = q * math::kRight;
  return std::atan2(right.y, right.x);
}

b2Transform Lerp(const b2Transform& a, const b2Transform& b, float t) {
  b2Vec2 p = a.p + t * (b.p - a.p);
  float angle = a.q.GetAngle() + t * std::remainder(b.q.GetAngle() - a.q.GetAngle(), 2 * math::kPi);
  return b2Transform(p, b2Rot(angle));
}

bool Convex(const std::vector<b2Vec2>& points) {
  float sign = 0;
  std::size_t n = points.size();
  for (std::size_t i = 0; i < n; ++i) {
    b2Vec2 a = points[i], b = points[(i + 1) % n], c = points[(i + 2) % n];
    float cross = b2Cross(b - a, c - b);
    if (std::fabs(cross) < 1e-9f) continue;
    if (sign == 0) sign = cross;
    if (sign * cross < 0) return false;
  }
  return true;
}

float SignedArea(const std::vector<b2Vec2>& points) {
  float area = 0;
  for (std::size_t i = 0; i < points.size(); ++i) area += b2Cross(points[i], points[(i + 1) % points.size()]);
  return area / 2;
}

/// Splits a simple polygon into triangles by clipping ears.
std::vector<std::array<b2Vec2, 3>> Triangulate(std::vector<b2Vec2> points) {
  std::vector<std::array<b2Vec2, 3>> out;
  if (SignedArea(points) < 0) std::reverse(points.begin(), points.end());
  auto inside = [](b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    return b2Cross(b - a, p - a) > 0 && b2Cross(c - b, p - b) > 0 && b2Cross(a - c, p - c) > 0;
  };
  int guard = 0;
  while (points.size() > 3 && guard++ < 1000) {
    std::size_t n = points.size();
    bool clipped = false;
    for (std::size_t i = 0; i < n; ++i) {
      b2Vec2 a = points[(i + n - 1) % n], b = points[i], c = points[(i + 1) % n];
      if (b2Cross(b - a, c - b) <= 1e-9f) continue;  // reflex corner
      bool empty = true;
      for (std::size_t j = 0; j < n && empty; ++j)
        if (j != i && j != (i + n - 1) % n && j != (i + 1) % n && inside(points[j], a, b, c)) empty = false;
      if (!empty) continue;
      out.push_back({a, b, c});
      points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not a simple polygon: keep what was found
  }
  if (points.size() == 3) out.push_back({points[0], points[1], points[2]});
  return out;
}

}  // namespace

struct Body2D {
  Rigidbody2D* rigidbody = nullptr;
  int serial = 0;  // rigid bodies in the order they came, so that every run builds the same world
  World2D::Impl* world = nullptr;
  Collider* lone = nullptr;
  Object* object = nullptr;
  std::vector<Collider*> members;
  b2Body* body = nullptr;
  std::vector<b2Fixture*> fixtures;
  bool dirty = true;
  bool queued = false;  // in the book's list of bodies to rebuild
  Pose pose;
  b2Transform previous;
  b2Vec2 velocityBefore{0, 0};
  b2Vec2 positionBefore{0, 0};
  float minExtent = 0.1f;
  bool solid = false;  // it has a shape that is not a sensor
  // The pose a step last left on a transform that already held it, and the transform's change then.
  b2Vec2 unwrittenAt{0, 0};
  float unwrittenAngle = 0;
  std::uint64_t unwrittenChange = 0;
  bool unwrittenValid = false;
  std::optional<b2Vec2> movePosition;
  std::optional<float> moveAngle;
  std::uint64_t poseChange = 0;  // the transform's newest change when its pose was last read
  // The box round its shapes' boxes, widened as the broad phase widens them, in the gathering it is of.
  b2AABB reach;
  std::uint64_t reachGathering = 0;
  // Where the body stood when the sensors last gathered their overlaps, and what its own sensors found
  // then (sensor, other), kept while neither it nor the other body moves.
  b2Transform gathered;
  bool gatheredValid = false;
  bool movedSinceGather = true;
  // A lone collider's transform change as its collider's pass read it, and that pass.
  std::uint64_t assignedChange = 0, assignedPass = 0;
  std::vector<std::pair<b2Fixture*, b2Fixture*>> overlaps;

  BodyType Type() const { return rigidbody ? rigidbody->Type() : BodyType::Static; }
};

namespace {

// Box2D's user data has no const access.
Collider* ColliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
Body2D* BodyOf(const b2Fixture* f) {
  return reinterpret_cast<Body2D*>(const_cast<b2Fixture*>(f)->GetBody()->GetUserData().pointer);
}

/// Box2D refuses slivers; so do we, before handing it the points.
bool Solid(const b2Vec2* points, int count) {
  float area = 0;
  for (int i = 0; i < count; ++i) area += b2Cross(points[i], points[(i + 1) % count]);
  return std::fabs(area) > 1e-6f;
}

}  // namespace

struct World2D::Impl : BodyBook<World2D::Impl, Body2D, Rigidbody2D>, b2ContactFilter, b2ContactListener {
  b2World world{b2Vec2(0, -9.81f)};
  struct Began {
    b2Fixture* a;
    b2Fixture* b;
    std::vector<ContactPoint> points;  // normals from b toward a
  };
  std::vector<Began> began;
  std::vector<b2AABB> sensorBoxes;                    // kept between steps: the gathering allocates nothing
  std::vector<std::pair<b2AABB, b2Fixture*>> nearby;  // shapes near a body's sensors, with their boxes
  std::vector<Body2D*> movedBodies;                   // bodies that moved since the last gathering
  std::vector<std::pair<b2Fixture*, b2Fixture*>> keptOverlaps;  // a body's overlaps of the last gathering
  bool regather = true;  // a body was built or taken out since: every sensor tests afresh

  explicit Impl(Physics& p) : BodyBook(p) {
    world.SetContactFilter(this);
    world.SetContactListener(this);
  }

  ~Impl() override {
    world.SetContactFilter(nullptr);
    world.SetContactListener(nullptr);
  }

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    if (a->IsSensor() || b->IsSensor()) return false;
    return physics.LayersCollide(ColliderOf(a)->GetObject().Layer(), ColliderOf(b)->GetObject().Layer());
  }

  static std::vector<ContactPoint> PointsOf(b2Contact* contact) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    std::vector<ContactPoint> points;
    for (int i = 0; i < contact->GetManifold()->pointCount; ++i)
      points.push_back({Vec3(FromB2(wm.points[i]), 0), Vec3(-FromB2(wm.normal), 0), wm.separations[i]});
    return points;
  }

  void BeginContact(b2Contact* contact) override {
    began.push_back({contact->GetFixtureA(), contact->GetFixtureB(), PointsOf(contact)});
  }

  Rigidbody2D* CarrierOf(Collider& c) { return c.AttachedRigidbody2D(); }

  void Release(Body2D& body) {
    regather = true;
    if (body.body) world.DestroyBody(body.body);
    body.body = nullptr;
    body.fixtures.clear();
  }

  /// A collider's fixtures go at once: a contact must not name a collider that has left.
  void Detach(Body2D& body, Collider& collider) {
    for (auto f = body.fixtures.begin(); f != body.fixtures.end();) {
      if (ColliderOf(*f) == &collider) {
        body.body->DestroyFixture(*f);
        f = body.fixtures.erase(f);
      } else {
        ++f;
      }
    }
  }

  static b2Transform TransformOf(const Pose& p) {
    return b2Transform(b2Vec2(p.position.x, p.position.y), b2Rot(AngleOf(p.rotation)));
  }

  /// The shapes of one collider in its body's space, and the smallest size among them.
  void AddFixtures(Body2D& body, Collider& c) {
    Vec3 scale3 = c.GetTransform().LossyScale();
    Vec2 s(std::fabs(scale3.x), std::fabs(scale3.y));
    Pose local = LocalPose(c, *body.object);
    b2Vec2 offset(local.position.x, local.position.y);
    float angle = AngleOf(local.rotation);
    b2Rot rot(angle);
    // The outline's points are scaled in the collider's own axes, then placed on the body.
    Vec2 ownScale(scale3.x, scale3.y);
    auto place = [&](Vec2 p) { return offset + b2Mul(rot, ToB2(p * ownScale)); };

    b2FixtureDef def;
    def.isSensor = c.IsTrigger();
    def.density = c.IsTrigger() ? 0.0f : 1.0f;
    def.friction = c.Material().friction;
    def.restitution = c.Material().bounciness;
    def.restitutionThreshold = 0;  // bounces lose nothing however slow they are
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    float extent = 1;
    auto add = [&](const b2Shape& shape) {
      def.shape = &shape;
      body.fixtures.push_back(body.body->CreateFixture(&def));
    };
    if (auto* box = dynamic_cast<const BoxCollider2D*>(&c)) {
      Vec2 half = glm::max(glm::abs(box->size) * s * 0.5f, Vec2(1e-3f));
      b2PolygonShape shape;
      // The offset is in the collider's space: Center() is already in `local`.
      shape.SetAsBox(half.x, half.y, offset, angle);
      extent = std::min(half.x, half.y);
      add(shape);
    } else if (auto* circle = dynamic_cast<const CircleCollider2D*>(&c)) {
      b2CircleShape shape;
      shape.m_p = offset;
      shape.m_radius = std::max(circle->radius * std::max(s.x, s.y), 1e-3f);
      extent = shape.m_radius;
      add(shape);
    } else if (auto* ring = dynamic_cast<const RingCollider2D*>(&c)) {
      // Convex quadrilaterals between the two circles, one per segment, all of the one collider.
      const int n = std::clamp(ring->segments, 8, 256);
      const float inner = std::max(ring->innerRadius, 0.0f),
                  outer = std::max(ring->outerRadius, inner + 1e-3f);
      auto on = [&](float radius, int i) {
        const float a = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(n);
        return place(Vec2{std::cos(a), std::sin(a)} * radius);
      };
      for (int i = 0; i < n; ++i) {
        b2Vec2 quad[4] = {on(inner, i), on(outer, i), on(outer, i + 1), on(inner, i + 1)};
        if (!Solid(quad, 4)) continue;
        b2PolygonShape shape;
        shape.Set(quad, 4);
        add(shape);
      }
      extent = std::max((outer - inner) * std::max(s.x, s.y) * 0.5f, 1e-3f);
    } else if (auto* polygon = dynamic_cast<const PolygonCollider2D*>(&c)) {
      std::vector<b2Vec2> points;
      for (Vec2 p : polygon->points) points.push_back(place(p));
      if (points.size() < 3) return;
      b2AABB box;
      box.lowerBound = box.upperBound = points[0];
      for (auto& p : points) {
        box.lowerBound = b2Min(box.lowerBound, p);
        box.upperBound = b2Max(box.upperBound, p);
      }
      extent = std::min(box.upperBound.x - box.lowerBound.x, box.upperBound.y - box.lowerBound.y) / 2;
      if (points.size() <= b2_maxPolygonVertices && Convex(points)) {
        b2PolygonShape shape;
        if (Solid(points.data(), static_cast<int>(points.size()))) {
          shape.Set(points.data(), static_cast<int32>(points.size()));
          add(shape);
        }
      } else {
        for (auto& t : Triangulate(points)) {
          b2PolygonShape shape;
          if (!Solid(t.data(), 3)) continue;
          shape.Set(t.data(), 3);
          add(shape);
        }
      }
    } else if (auto* edge = dynamic_cast<const EdgeCollider2D*>(&c)) {
      extent = 0.05f;
      for (std::size_t i = 0; i + 1 < edge->points.size(); ++i) {
        b2EdgeShape shape;
        shape.SetTwoSided(place(edge->points[i]), place(edge->points[i + 1]));
        add(shape);
      }
    }
    body.minExtent = std::min(body.minExtent, std::max(extent, 1e-3f));
  }

  void Rebuild(Body2D& body) {
    body.dirty = false;
    regather = true;
    b2Vec2 linear(0, 0);
    float angular = 0;
    if (body.body) {
      linear = body.body->GetLinearVelocity();
      angular = body.body->GetAngularVelocity();
    }
    Release(body);
    BodyType type = body.Type();
    b2BodyDef def;
    def.type = type == BodyType::Dynamic     ? b2_dynamicBody
               : type == BodyType::Kinematic ? b2_kinematicBody
                                             : b2_staticBody;
    body.pose = PoseOf(*body.object);
    b2Transform xf = TransformOf(body.pose);
    def.position = xf.p;
    def.angle = xf.q.GetAngle();
    def.userData.pointer = reinterpret_cast<uintptr_t>(&body);
    body.body = world.CreateBody(&def);
    body.previous = xf;
    body.minExtent = 1e9f;
    std::vector<Collider*> members = body.lone ? std::vector<Collider*>{body.lone} : body.members;
    std::sort(members.begin(), members.end(),
              [](const Collider* a, const Collider* b) { return a->Serial() < b->Serial(); });
    for (Collider* c : members) AddFixtures(body, *c);
    body.unwrittenValid = false;
    body.solid = std::any_of(body.fixtures.begin(), body.fixtures.end(),
                             [](const b2Fixture* f) { return !f->IsSensor(); });
    if (body.minExtent > 1e8f) body.minExtent = 0.1f;
    ApplySettings(body);
    if (type != BodyType::Static) {
      body.body->SetLinearVelocity(linear);
      body.body->SetAngularVelocity(angular);
    }
  }

  void ApplySettings(Body2D& body) {
    const Rigidbody2D* s = body.rigidbody;
    if (!s || !body.body) return;
    body.body->SetLinearDamping(s->Drag());
    body.body->SetAngularDamping(s->AngularDrag());
    body.body->SetGravityScale(s->GravityScale());
    body.body->SetBullet(s->Continuous());
    body.body->SetFixedRotation((s->Constraints() & kFreezeRotationZ) != 0);
    if (s->Type() == BodyType::Dynamic) {
      // The mass is the body's own; the shapes only give its spread.
      b2MassData md;
      body.body->GetMassData(&md);
      float mass = std::max(s->Mass(), 1e-4f);
      float centerSq = b2Dot(md.center, md.center);
      if (md.mass > 0) {
        float spread = (md.I - md.mass * centerSq) / md.mass;
        md.I = mass * spread + mass * centerSq;
      } else {
        md.I = mass * 0.1f;
      }
      md.mass = mass;
      if (s->Constraints() & kFreezeRotationZ) md.I = 0;
      body.body->SetMassData(&md);
    }
  }

  void SyncPoses() {
    PosePass poses;
    auto read = [&](Body2D& body) {
      // A transform that nothing above or on it has written since it was last read stands where it was.
      std::uint64_t change = body.object->GetTransform().WorldChanged();
      if (change == body.poseChange) return;
      body.poseChange = change;
      Pose now = poses.Of(*body.object);
      if (now == body.pose) return;
      b2Transform xf = TransformOf(now);
      if (b2Distance(xf.p, body.body->GetPosition()) > kJumpDistance) body.previous = xf;
      body.pose = now;
      body.body->SetTransform(xf.p, xf.q.GetAngle());
      // Placing a body moves its shapes in the broad phase at once. A kinematic body of sensors alone at
      // rest of its own has nothing for a step to do, so it is left to sleep: a formation that its rules
      // move every frame costs the step nothing.
      if (!Resting(body)) body.body->SetAwake(true);
    };
    // Only the bodies at or below what changed since the last pass can read otherwise than when last
    // read; they are met in the order of a pass over all of them.
    if (ChangedBodies(changedBodies, false)) {
      for (Body2D* body : changedBodies) read(*body);
    } else {
      ForEachBody(read);
    }
  }
  std::vector<Body2D*> changedBodies;

  void Step(float dt, std::vector<Physics::Found>& found) {
    struct Lent {
      Body2D* body;
      b2Vec2 linear;
      float angular;
    };
    std::vector<Lent> restore;  // kinematic velocities lent to MovePosition and MoveRotation
    std::vector<std::pair<Body2D*, b2Transform>> placed;  // kinematic bodies moved by their transforms
    ForEachBody([&](Body2D& body) {
      body.velocityBefore = body.body->GetLinearVelocity();
      body.positionBefore = body.body->GetPosition();
      const b2Transform now = body.body->GetTransform();
      bool moved = now.p != body.previous.p || now.q.GetAngle() != body.previous.q.GetAngle();
      // A body of sensors alone pushes nothing, and what it meets is found where the step leaves it: at
      // rest of its own, it stays where its transform put it, without going there through the step.
      if (body.Type() == BodyType::Kinematic && moved && !Resting(body) && !body.movePosition &&
          !body.moveAngle) {
        // Moved by its transform since the last step: it goes there through the step, so that it
        // pushes what is in its way, and lands exactly where it was put.
        restore.push_back({&body, body.body->GetLinearVelocity(), body.body->GetAngularVelocity()});
        placed.emplace_back(&body, now);
        body.body->SetTransform(body.previous.p, body.previous.q.GetAngle());
        body.body->SetLinearVelocity((1 / dt) * (now.p - body.previous.p));
        body.body->SetAngularVelocity(
            std::remainder(now.q.GetAngle() - body.previous.q.GetAngle(), 2 * math::kPi) / dt);
      } else if (body.Type() == BodyType::Kinematic && (body.movePosition || body.moveAngle)) {
        restore.push_back({&body, body.body->GetLinearVelocity(), body.body->GetAngularVelocity()});
        if (body.movePosition)
          body.body->SetLinearVelocity((1 / dt) * (*body.movePosition - body.body->GetPosition()));
        if (body.moveAngle)
          body.body->SetAngularVelocity(
              std::remainder(*body.moveAngle - body.body->GetAngle(), 2 * math::kPi) / dt);
      }
      body.movePosition.reset();
      body.moveAngle.reset();
    });
    began.clear();
    world.Step(dt, 8, 3);
    for (const auto& [body, at] : placed) body->body->SetTransform(at.p, at.q.GetAngle());
    for (const Lent& lent : restore) {
      lent.body->body->SetLinearVelocity(lent.linear);
      lent.body->body->SetAngularVelocity(lent.angular);
    }

    ForEachBody([&](Body2D& body) {
      if (body.Type() == BodyType::Static) return;
      unsigned c = body.rigidbody->Constraints();
      if (c & (kFreezePositionX | kFreezePositionY)) {
        b2Vec2 p = body.body->GetPosition(), v = body.body->GetLinearVelocity();
        if (c & kFreezePositionX) p.x = body.positionBefore.x, v.x = 0;
        if (c & kFreezePositionY) p.y = body.positionBefore.y, v.y = 0;
        body.body->SetTransform(p, body.body->GetAngle());
        body.body->SetLinearVelocity(v);
      }
      WriteBack(body);
    });

    GatherSolid(found);
    GatherTriggers(found);
    Sweep(found);
    ForEachBody([&](Body2D& body) { body.previous = body.body->GetTransform(); });
  }

  /// A kinematic body of sensors alone that does not move of its own: it pushes nothing, and what it
  /// meets is found where its transform puts it.
  static bool Resting(const Body2D& body) {
    return body.Type() == BodyType::Kinematic && !body.solid &&
           body.body->GetLinearVelocity() == b2Vec2(0, 0) && body.body->GetAngularVelocity() == 0;
  }

  /// Puts a body's pose after a step on its transform. The local position and rotation are worked out
  /// as the transform's own world setters work them out; where they are the ones it holds already (a
  /// bunker at rest, an invader placed by its rules), the transform is not written, so that it counts
  /// no change and the colliders and poses on it are passed over as still at the next sync.
  static void WriteBack(Body2D& body) {
    Transform& t = body.object->GetTransform();
    // From the same pose onto the same transform, the same floats come out: nothing to write again.
    const b2Vec2 p = body.body->GetPosition();
    const float angle = body.body->GetAngle();
    const std::uint64_t change = t.WorldChanged();
    if (body.unwrittenValid && change == body.unwrittenChange && SameBits(p, body.unwrittenAt) &&
        SameBits(angle, body.unwrittenAngle))
      return;
    const Object* parent = t.Parent();
    const Vec3 world{p.x, p.y, t.Position().z};
    const Vec3 local = parent ? parent->GetTransform().InverseTransformPoint(world) : world;
    const Quat turn = math::AngleAxis(angle * math::kRadToDeg, math::kForward);
    const Quat localTurn = parent ? glm::inverse(parent->GetTransform().Rotation()) * turn : turn;
    bool wrote = false;
    if (!SameBits(local, t.LocalPosition())) {
      t.SetLocalPosition(local);
      wrote = true;
    }
    if (!SameBits(glm::normalize(localTurn), t.LocalRotation())) {
      t.SetLocalRotation(localTurn);
      wrote = true;
    }
    // Unwritten, and with nothing above it written since the sync before the step read it (a parent body
    // placed just now), the transform stands where that sync found it, and so does the pose kept.
    if (wrote || change != body.poseChange) body.pose = PoseOf(*body.object);
    body.unwrittenValid = !wrote;
    body.unwrittenAt = p;
    body.unwrittenAngle = angle;
    body.unwrittenChange = change;
  }

  /// The same floats, sign of zero included.
  template <class T>
  static bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
  }

  Vec3 RelativeVelocity(const b2Fixture* a, const b2Fixture* b) {
    return Vec3(FromB2(BodyOf(a)->velocityBefore - BodyOf(b)->velocityBefore), 0);
  }

  void GatherSolid(std::vector<Physics::Found>& found) {
    auto add = [&](b2Fixture* fa, b2Fixture* fb, std::vector<ContactPoint> points) {
      Collider* a = ColliderOf(fa);
      Collider* b = ColliderOf(fb);
      for (auto& f : found)
        if ((f.a == a && f.b == b) || (f.a == b && f.b == a)) return;
      found.push_back({a, b, false, std::move(points), RelativeVelocity(fa, fb)});
    };
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext())
      if (c->IsTouching() && c->IsEnabled()) add(c->GetFixtureA(), c->GetFixtureB(), PointsOf(c));
    // Contacts that began and ended within the step (a fast bounce) still count.
    for (auto& b : began) add(b.a, b.b, std::move(b.points));
    began.clear();
  }

  /// Whether two shapes may meet as a trigger pair: never two of one object or of one body.
  bool Meets(const b2Fixture* a, const b2Fixture* b) const {
    if (a == b || a->GetBody() == b->GetBody()) return false;
    if (&ColliderOf(a)->GetObject() == &ColliderOf(b)->GetObject()) return false;
    return physics.LayersCollide(ColliderOf(a)->GetObject().Layer(), ColliderOf(b)->GetObject().Layer());
  }

  template <class F>
  void Query(const b2AABB& box, F&& f) {
    struct Callback : b2QueryCallback {
      F* f;
      bool ReportFixture(b2Fixture* fixture) override {
        (*f)(fixture);
        return true;
      }
    } cb;
    cb.f = &f;
    world.QueryAABB(&cb, box);
  }

  static bool Overlaps(const b2Shape* a, const b2Transform& xa, const b2Fixture* b) {
    const b2Transform& xb = b->GetBody()->GetTransform();
    for (int i = 0; i < a->GetChildCount(); ++i)
      for (int j = 0; j < b->GetShape()->GetChildCount(); ++j)
        if (b2TestOverlap(a, i, b->GetShape(), j, xa, xb)) return true;
    return false;
  }

  static b2AABB BoxOf(const b2Shape* shape, const b2Transform& xf) {
    b2AABB out;
    shape->ComputeAABB(&out, xf, 0);
    for (int i = 1; i < shape->GetChildCount(); ++i) {
      b2AABB child;
      shape->ComputeAABB(&child, xf, i);
      out.Combine(child);
    }
    return out;
  }

  /// Every sensor's overlaps. The broad phase is walked once a body, over the box around all its sensors:
  /// a sensor never meets its own body, so a body of many sensors (a wall of stones) sets its own shapes
  /// aside once instead of once a sensor. Each sensor then takes the shapes whose broad-phase boxes meet
  /// its own, in the order the walk met them, which is the order a walk over its own box would give.
  void GatherTriggers(std::vector<Physics::Found>& found) {
    const b2BroadPhase& broad = world.GetContactManager().m_broadPhase;
    struct Collect {
      const b2BroadPhase* broad;
      const b2Body* own;
      std::vector<std::pair<b2AABB, b2Fixture*>>* near;
      bool QueryCallback(int32 proxy) {
        b2Fixture* f = static_cast<b2FixtureProxy*>(broad->GetUserData(proxy))->fixture;
        if (f->GetBody() != own) near->emplace_back(broad->GetFatAABB(proxy), f);
        return true;
      }
    };
    // Which bodies moved since the last gathering. A sensor's overlap with another shape depends only on
    // where the two stand, so a still sensor keeps what it found of the bodies that stood still and tests
    // only the moved ones; a sensor that moved, or any body built or taken out, tests as a whole. Where
    // so many shapes moved that the broad phase is walked, a still sensor still tests only the moved
    // ones among what the walk meets (the walls and lines round a moving formation).
    ++gathering;
    if (regather) ForgetMeetLists();
    movedBodies.clear();
    std::size_t movedFixtures = 0;
    ForEachBody([&](Body2D& body) {
      const b2Transform& xf = body.body->GetTransform();
      body.movedSinceGather = regather || !body.gatheredValid || xf.p != body.gathered.p ||
                              xf.q.s != body.gathered.q.s || xf.q.c != body.gathered.q.c;
      body.gathered = xf;
      body.gatheredValid = true;
      if (!body.movedSinceGather) return;
      movedBodies.push_back(&body);
      movedFixtures += body.fixtures.size();
    });
    // Against many moved shapes a walk over the broad phase is cheaper than testing each of them.
    constexpr std::size_t kMovedShapesToTest = 16;
    const bool whole = regather || movedFixtures > kMovedShapesToTest;
    regather = false;
    ForEachBody([&](Body2D& body) {
      const b2Transform& xf = body.body->GetTransform();
      if (!whole && !body.movedSinceGather) {
        KeepOverlaps(body, xf, found);
        return;
      }
      // A still body looks near itself for what moved, and keeps its answer for the still bodies.
      const bool still = !body.movedSinceGather;
      keptOverlaps.swap(body.overlaps);
      body.overlaps.clear();
      sensorBoxes.clear();
      b2AABB around;
      int layer = -1;  // the sensors' one layer, or none (kLayerCount) where they have several
      for (b2Fixture* sensor : body.fixtures) {
        if (!sensor->IsSensor()) continue;
        const int own = ColliderOf(sensor)->GetObject().Layer();
        layer = layer < 0 || layer == own ? own : kLayerCount;
        b2AABB box = BoxOf(sensor->GetShape(), xf);
        if (sensorBoxes.empty())
          around = box;
        else
          around.Combine(box);
        sensorBoxes.push_back(box);
      }
      if (sensorBoxes.empty()) return;
      nearby.clear();
      if (const std::vector<Body2D*>* few = FewThatMayMeet(layer)) {
        Near(body, *few, around);
      } else {
        Collect collect{&broad, body.body, &nearby};
        broad.Query(&collect, around);
      }
      if (nearby.empty()) return;
      std::size_t next = 0;
      for (b2Fixture* sensor : body.fixtures) {
        if (!sensor->IsSensor()) continue;
        const b2AABB& box = sensorBoxes[next++];
        for (const auto& [near, other] : nearby) {
          if (!b2TestOverlap(near, box) || !Meets(sensor, other)) continue;
          const bool hit =
              still && !BodyOf(other)->movedSinceGather
                  ? std::find(keptOverlaps.begin(), keptOverlaps.end(),
                              std::pair<b2Fixture*, b2Fixture*>(sensor, other)) != keptOverlaps.end()
                  : Overlaps(sensor->GetShape(), xf, other);
          if (!hit) continue;
          found.push_back({ColliderOf(sensor), ColliderOf(other), true, {}, Vec3(0)});
          body.overlaps.emplace_back(sensor, other);
        }
      }
    });
  }

  // By a sensor's layer, the bodies with a shape on a layer that meets it, where those are few. They are
  // listed again after a body is built or taken out, which a change of layer or of the layers' matrix
  // also brings about. An invader's sensor may meet the walls, the line, the ship, the bunkers and
  // the player's bullets, and none of the formation's other invaders around it in the broad phase.
  struct MeetList {
    int asks = 0;
    bool made = false;
    bool few = false;
    std::vector<Body2D*> bodies;
  };
  std::array<MeetList, kLayerCount> meetLists;
  std::uint64_t gathering = 0;  // counts the gatherings, for the bodies' boxes kept in one

  void ForgetMeetLists() {
    for (MeetList& list : meetLists) list.asks = 0, list.made = false;
  }

  /// The bodies that a sensor on a layer may meet, when they are few enough to be tested one by one
  /// instead of walking the broad phase; none otherwise.
  const std::vector<Body2D*>* FewThatMayMeet(int layer) {
    if (layer < 0 || layer >= kLayerCount) return nullptr;
    MeetList& list = meetLists[static_cast<std::size_t>(layer)];
    // A list costs a pass over the bodies, which pays only where several bodies of the layer test.
    if (++list.asks < 4) return nullptr;
    if (!list.made) {
      list.made = true;
      list.bodies.clear();
      // The walk over the broad phase costs about as much as testing a few dozen boxes; the pass stops
      // as soon as there are more.
      constexpr std::size_t kFewBodies = 32;
      list.few = true;
      auto add = [&](Body2D& other) {
        if (!other.body->IsEnabled()) return;
        for (const b2Fixture* f : other.fixtures)
          if (physics.LayersCollide(layer, ColliderOf(f)->GetObject().Layer())) {
            list.bodies.push_back(&other);
            list.few = list.bodies.size() <= kFewBodies;
            return;
          }
      };
      for (Body2D* other : RigidBodies())
        if (list.few) add(*other);
      for (Body2D* other : LoneBodies())
        if (list.few) add(*other);
    }
    return list.few ? &list.bodies : nullptr;
  }

  /// The shapes of these bodies whose boxes meet `around`, each with its own box widened as the broad
  /// phase widens it, which stands for its box there: every shape the walk would have met that can
  /// overlap a sensor in `around`. A body's box round all its shapes is kept for the gathering.
  void Near(const Body2D& body, const std::vector<Body2D*>& bodies, const b2AABB& around) {
    const b2Vec2 widen(b2_aabbExtension, b2_aabbExtension);
    for (Body2D* other : bodies) {
      if (other == &body || other->fixtures.empty()) continue;
      if (other->reachGathering != gathering) {
        other->reachGathering = gathering;
        other->reach = other->fixtures.front()->GetAABB(0);
        for (const b2Fixture* f : other->fixtures)
          for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) other->reach.Combine(f->GetAABB(i));
        other->reach.lowerBound -= widen;
        other->reach.upperBound += widen;
      }
      if (!b2TestOverlap(other->reach, around)) continue;
      for (b2Fixture* f : other->fixtures)
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
          b2AABB box = f->GetAABB(i);
          box.lowerBound -= widen;
          box.upperBound += widen;
          if (b2TestOverlap(box, around)) nearby.emplace_back(box, f);
        }
    }
  }

  /// A still body's sensors: what they found of still bodies stands; each moved body's shapes near a
  /// sensor are tested with the same test as the whole gathering's.
  void KeepOverlaps(Body2D& body, const b2Transform& xf, std::vector<Physics::Found>& found) {
    std::erase_if(body.overlaps, [](const auto& hit) { return BodyOf(hit.second)->movedSinceGather; });
    bool any = false;
    for (b2Fixture* sensor : body.fixtures) {
      if (!sensor->IsSensor()) continue;
      any = true;
      if (movedBodies.empty()) break;
      // The shapes' own boxes, widened as the broad phase widens them, stand for its boxes here.
      b2AABB box = BoxOf(sensor->GetShape(), xf);
      box.lowerBound -= b2Vec2(b2_aabbExtension, b2_aabbExtension);
      box.upperBound += b2Vec2(b2_aabbExtension, b2_aabbExtension);
      for (Body2D* other : movedBodies) {
        if (other == &body || !other->body || !other->body->IsEnabled()) continue;
        for (b2Fixture* f : other->fixtures) {
          bool near = false;
          for (int i = 0; i < f->GetShape()->GetChildCount() && !near; ++i)
            near = b2TestOverlap(f->GetAABB(i), box);
          if (near && Meets(sensor, f) && Overlaps(sensor->GetShape(), xf, f))
            body.overlaps.emplace_back(sensor, f);
        }
      }
    }
    if (!any) return;
    for (const auto& [sensor, other] : body.overlaps)
      found.push_back({ColliderOf(sensor), ColliderOf(other), true, {}, Vec3(0)});
  }

  /// Fast movers are tested at points along their step, so that they meet the triggers they passed.
  void Sweep(std::vector<Physics::Found>& found) {
    ForEachBody([&](Body2D& body) {
      const b2Transform to = body.body->GetTransform();
      float moved = b2Distance(to.p, body.previous.p);
      if (moved <= body.minExtent * 0.5f) return;
      int samples = std::min(64, static_cast<int>(std::ceil(moved / (body.minExtent * 0.5f))));
      for (b2Fixture* mine : body.fixtures) {
        b2AABB box = BoxOf(mine->GetShape(), body.previous);
        box.Combine(BoxOf(mine->GetShape(), to));
        Query(box, [&](b2Fixture* other) {
          if (!Meets(mine, other) || (!mine->IsSensor() && !other->IsSensor())) return;
          for (int i = 1; i < samples; ++i) {
            b2Transform at = Lerp(body.previous, to, static_cast<float>(i) / static_cast<float>(samples));
            if (Overlaps(mine->GetShape(), at, other)) {
              found.push_back({ColliderOf(mine), ColliderOf(other), true, {}, Vec3(0)});
              return;
            }
          }
        });
      }
    });
  }

  bool Wanted(const b2Fixture* f, std::uint32_t mask) const {
    if (f->IsSensor() && !physics.queriesHitTriggers) return false;
    return (mask & LayerBit(ColliderOf(f)->GetObject().Layer())) != 0;
  }

  std::vector<RaycastHit> Raycast(Vec2 origin, Vec2 direction, float maxDistance, std::uint32_t mask,
                                  bool all) {
    SyncForQuery();
    std::vector<RaycastHit> hits;
    Vec2 dir = math::Normalized(direction);
    if (dir == Vec2(0)) return hits;
    float length = std::isfinite(maxDistance) ? maxDistance : 1e5f;
    struct Callback : b2RayCastCallback {
      Impl* impl;
      std::uint32_t mask;
      bool all;
      float length;
      std::vector<RaycastHit>* hits;
      float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (!impl->Wanted(f, mask)) return -1;
        RaycastHit hit{ColliderOf(f), Vec3(FromB2(point), 0), Vec3(FromB2(normal), 0), fraction * length};
        if (all) {
          hits->push_back(hit);
          return 1;
        }
        hits->clear();
        hits->push_back(hit);
        return fraction;
      }
    } cb;
    cb.impl = this;
    cb.mask = mask;
    cb.all = all;
    cb.length = length;
    cb.hits = &hits;
    world.RayCast(&cb, ToB2(origin), ToB2(origin + dir * length));
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
  }

  std::vector<Collider*> Overlap(Probe probe, Vec2 center, Vec2 size, float angle, std::uint32_t mask) {
    SyncForQuery();
    std::vector<Collider*> out;
    auto keep = [&](b2Fixture* f) {
      Collider* c = ColliderOf(f);
      if (Wanted(f, mask) && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    };
    if (probe == Probe::Point) {
      b2AABB box{ToB2(center) - b2Vec2(1e-4f, 1e-4f), ToB2(center) + b2Vec2(1e-4f, 1e-4f)};
      Query(box, [&](b2Fixture* f) {
        if (f->TestPoint(ToB2(center))) keep(f);
      });
    } else {
      b2CircleShape circle;
      b2PolygonShape polygon;
      const b2Shape* shape = &circle;
      b2Transform xf(ToB2(center), b2Rot(angle * math::kDegToRad));
      if (probe == Probe::Sphere) {
        circle.m_radius = std::max(size.x, 1e-4f);
      } else {
        polygon.SetAsBox(std::max(size.x / 2, 1e-4f), std::max(size.y / 2, 1e-4f));
        shape = &polygon;
      }
      Query(BoxOf(shape, xf), [&](b2Fixture* f) {
        if (Overlaps(shape, xf, f)) keep(f);
      });
    }
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return a->Serial() < b->Serial(); });
    return out;
  }
};

World2D::World2D(Physics& physics) : impl_(std::make_unique<Impl>(physics)) {}
World2D::~World2D() = default;

void World2D::Add(Collider& collider) { impl_->AddCollider(collider); }
void World2D::Remove(Collider& collider) { impl_->RemoveCollider(collider); }
void World2D::Add(Rigidbody2D& body) { impl_->AddRigidbody(body); }
void World2D::Remove(Rigidbody2D& body) { impl_->RemoveRigidbody(body); }
void World2D::SetGravity(Vec2 gravity) { impl_->world.SetGravity(ToB2(gravity)); }
void World2D::LayersChanged() { impl_->LayersChanged(); }
void World2D::Sync() { impl_->Sync(); }
void World2D::Step(float dt, std::vector<Physics::Found>& found) { impl_->Step(dt, found); }
std::vector<RaycastHit> World2D::Raycast(Vec2 origin, Vec2 direction, float maxDistance, std::uint32_t mask,
                                         bool all) {
  return impl_->Raycast(origin, direction, maxDistance, mask, all);
}
std::vector<Collider*> World2D::Overlap(Probe shape, Vec2 center, Vec2 size, float angle,
                                        std::uint32_t mask) {
  return impl_->Overlap(shape, center, size, angle, mask);
}

}  // namespace corvane::detail

// ---- Rigidbody2D ----

namespace corvane {

namespace {
b2Body* B2Of(const detail::Unplaced<detail::Body2D*>& place) {
  return place.value ? place.value->body : nullptr;
}
/// Settings take effect at once, so that a push given next sees the new mass.
void Reconfigure(detail::Unplaced<detail::Body2D*>& place) {
  if (place.value) place.value->world->Rebuild(*place.value);
}
}  // namespace

void Rigidbody2D::SetType(BodyType type) {
  if (type_ == type) return;
  type_ = type;
  Reconfigure(body_);  // at once, so that a velocity set next is kept or dropped as it should be
}
void Rigidbody2D::SetMass(float mass) {
  mass_ = mass;
  Reconfigure(body_);
}
void Rigidbody2D::SetDrag(float drag) {
  drag_ = std::max(0.0f, drag);
  if (auto* b = B2Of(body_)) b->SetLinearDamping(drag_);
}
void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = std::max(0.0f, drag);
  if (auto* b = B2Of(body_)) b->SetAngularDamping(angularDrag_);
}
void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (auto* b = B2Of(body_)) b->SetGravityScale(scale);
}
void Rigidbody2D::SetConstraints(unsigned constraints) {
  constraints_ = constraints;
  Reconfigure(body_);
}
void Rigidbody2D::SetContinuous(bool continuous) {
  continuous_ = continuous;
  if (auto* b = B2Of(body_)) b->SetBullet(continuous);
}

Vec2 Rigidbody2D::Velocity() const {
  auto* b = B2Of(body_);
  return b ? detail::FromB2(b->GetLinearVelocity()) : Vec2(0);
}
void Rigidbody2D::SetVelocity(Vec2 velocity) {
  if (auto* b = B2Of(body_); b && type_ != BodyType::Static) {
    b->SetLinearVelocity(detail::ToB2(velocity));
    b->SetAwake(true);
  }
}
float Rigidbody2D::AngularVelocity() const {
  auto* b = B2Of(body_);
  return b ? b->GetAngularVelocity() * math::kRadToDeg : 0.0f;
}
void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (auto* b = B2Of(body_); b && type_ != BodyType::Static) {
    b->SetAngularVelocity(degreesPerSecond * math::kDegToRad);
    b->SetAwake(true);
  }
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode mode) {
  auto* b = B2Of(body_);
  if (!b || type_ != BodyType::Dynamic) return;
  bool perMass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
  b2Vec2 f = detail::ToB2(perMass ? force * mass_ : force);
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
    b->ApplyForceToCenter(f, true);
  else
    b->ApplyLinearImpulseToCenter(f, true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode) {
  auto* b = B2Of(body_);
  if (!b || type_ != BodyType::Dynamic) return;
  bool perMass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
  b2Vec2 f = detail::ToB2(perMass ? force * mass_ : force);
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
    b->ApplyForce(f, detail::ToB2(worldPoint), true);
  else
    b->ApplyLinearImpulse(f, detail::ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode mode) {
  auto* b = B2Of(body_);
  if (!b || type_ != BodyType::Dynamic) return;
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
    b->ApplyTorque(torque, true);
  else
    b->ApplyAngularImpulse(torque, true);
}

void Rigidbody2D::MovePosition(Vec2 position) {
  if (type_ == BodyType::Kinematic && body_.value) {
    body_.value->movePosition = detail::ToB2(position);
    return;
  }
  GetTransform().SetPosition({position, GetTransform().Position().z});
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (type_ == BodyType::Kinematic && body_.value) {
    body_.value->moveAngle = degrees * math::kDegToRad;
    return;
  }
  GetTransform().SetRotation(math::AngleAxis(degrees, math::kForward));
}

Vec2 Rigidbody2D::Position() const {
  auto* b = B2Of(body_);
  return b ? detail::FromB2(b->GetPosition()) : Vec2(GetTransform().Position());
}
float Rigidbody2D::Rotation() const {
  auto* b = B2Of(body_);
  return b ? b->GetAngle() * math::kRadToDeg : detail::AngleOf(GetTransform().Rotation()) * math::kRadToDeg;
}
bool Rigidbody2D::IsSleeping() const {
  auto* b = B2Of(body_);
  return b && !b->IsAwake();
}
void Rigidbody2D::WakeUp() {
  if (auto* b = B2Of(body_)) b->SetAwake(true);
}
void Rigidbody2D::Sleep() {
  if (auto* b = B2Of(body_)) b->SetAwake(false);
}

}  // namespace corvane
