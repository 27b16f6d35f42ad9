#pragma once

// What both physics worlds keep of the scene: which collider belongs to which body, which bodies must
// be rebuilt, and when the poses were last brought in. Only the world sources include this header.

#include "engine/physics/detail/worlds.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace corvane::detail {

/// The bookkeeping of one world, shared by the 2D and 3D worlds. `World` derives from it and gives:
///   `RigidT* CarrierOf(Collider&)`   the rigid body that carries a collider, or none;
///   `void Rebuild(Body&)`            builds a body's shapes and settings anew;
///   `void Release(Body&)`            takes a body out of the world (its record goes on);
///   `void SyncPoses()`               brings moved transforms into the world;
/// and, where it needs them, `Prepare(Body&, Collider&)` (a lone body is handed its collider) and
/// `Detach(Body&, Collider&)` (a collider leaves its body) and `Settled()` (after the bodies are built).
template <class World, class Body, class RigidT>
struct BodyBook {
  Physics& physics;
  std::map<int, ColliderState> colliders;      // by collider serial
  std::map<int, std::unique_ptr<Body>> rigid;  // bodies of rigid bodies, by their serial
  std::map<int, std::unique_ptr<Body>> lone;   // bodies of lone colliders, by collider serial
  int lastBody = 0;
  std::int64_t queriedFrame = -1;
  // The change number drawn just after the last pose pass for a query, and whether anything but a
  // transform (a body built, a step, a kinematic move) has changed what such a pass would do since.
  std::uint64_t posesDrawn = 0;
  bool posesStale = true;
  std::uint64_t bodiesCounted = 1;  // rises whenever a rigid body comes or goes
  // The maps' entries in their order, made again only once an entry has come or gone: the passes at
  // every step walk these instead of the trees.
  std::vector<Body*> rigidOrder, loneOrder;
  std::vector<ColliderState*> colliderOrder;
  bool bodiesReordered = true, collidersReordered = true;
  // The bodies marked for a rebuild since the last one, so that building what changed looks at those
  // alone: a segment laid adds its colliders one by one, and each addition builds its own body.
  std::vector<Body*> dirtyBodies;
  // Each Sync is a pass; a lone collider's transform change read in its pass is its body's too, and is
  // handed to the pose pass that follows, while no transform has been written since.
  std::uint64_t syncPass = 0;
  bool assignedCurrent = false;
  // What the scene's objects changed since the last pose pass, and the place of each body in a pass
  // over them all (rigid bodies, then lone colliders') by its object, so that the pose pass finds the
  // bodies at or below what changed without looking at the others.
  ChangeLog::Reader changes{physics.GetEngine().Changes()};
  std::vector<ChangeLog::Entry> changed;
  // By object id: 0 for an object with no body at or below it, 1 for one above a body, and 2 more
  // than the place of its first body for a body's own object; then by place, the next of that object.
  std::vector<std::uint32_t> pathOf;
  std::vector<std::uint32_t> nextPlace;
  std::vector<std::uint8_t> pickedPlace;  // by place, in the pass under way
  std::vector<std::uint32_t> picked;
  std::vector<const Object*> below;
  std::uint64_t ordersMade = 0, placesMade = 0;

  explicit BodyBook(Physics& p) : physics(p) {}

  void Prepare(Body&, Collider&) {}
  void Detach(Body&, Collider&) {}
  void Settled() {}
  void Forget(Body&) {}

  template <class F>
  void ForEachBody(F&& f) {
    Order();
    for (std::size_t i = 0; i < rigidOrder.size(); ++i) f(*rigidOrder[i]);
    for (std::size_t i = 0; i < loneOrder.size(); ++i) f(*loneOrder[i]);
  }

  void Order() {
    if (!bodiesReordered) return;
    rigidOrder.clear();
    loneOrder.clear();
    for (auto& [key, body] : rigid) rigidOrder.push_back(body.get());
    for (auto& [key, body] : lone) loneOrder.push_back(body.get());
    bodiesReordered = false;
    ++ordersMade;
  }

  void MakePlaces() {
    static constexpr std::uint32_t kEnd = ~std::uint32_t(0);
    pathOf.clear();
    const std::size_t count = rigidOrder.size() + loneOrder.size();
    nextPlace.assign(count, kEnd);
    pickedPlace.assign(count, 0);
    auto mark = [this](const Object* object, std::uint32_t place) {
      auto slot = [this](const Object* o) -> std::uint32_t& {
        const auto id = static_cast<std::size_t>(o->Id());
        if (id >= pathOf.size()) pathOf.resize(id + 1, 0);
        return pathOf[id];
      };
      // Later bodies of one object come first in its chain; the pass sorts them into place.
      std::uint32_t& own = slot(object);
      nextPlace[place] = own >= 2 ? own - 2 : kEnd;
      own = place + 2;
      for (const Object* o = object->Parent(); o; o = o->Parent())
        if (std::uint32_t& above = slot(o); above == 0) above = 1;
    };
    for (std::size_t i = 0; i < rigidOrder.size(); ++i)
      mark(rigidOrder[i]->object, static_cast<std::uint32_t>(i));
    for (std::size_t i = 0; i < loneOrder.size(); ++i)
      mark(loneOrder[i]->object, static_cast<std::uint32_t>(rigidOrder.size() + i));
    placesMade = ordersMade;
  }

  /// The bodies whose objects lie at or below an object that changed since the last call, in the order
  /// of a pass over all bodies (lone colliders' only, when `loneOnly`); false when every body must be
  /// looked at instead (at the first call, once a body has come or gone, after the change log ran over,
  /// or when more changed than that costs). A body left out stands where its pose was last read.
  bool ChangedBodies(std::vector<Body*>& out, bool loneOnly) {
    out.clear();
    Order();
    const bool known = changes.Take(changed);
    if (!known || placesMade != ordersMade) {
      MakePlaces();
      return false;
    }
    // Where more objects changed than there are bodies (a screen of sprites that all move), a look at
    // every body costs less than a walk from each change.
    if (changed.size() > rigidOrder.size() + loneOrder.size()) return false;
    auto path = [this](const Object* o) {
      const auto id = static_cast<std::size_t>(o->Id());
      return id < pathOf.size() ? pathOf[id] : 0u;
    };
    picked.clear();
    for (const ChangeLog::Entry& e : changed) {
      // A destroyed object is passed over: any body it had went with it, and a body gone makes the
      // pass look at every body. So is one with no body at or below it: what it moved is drawn only.
      if (!e.object || path(e.object) == 0) continue;
      // One that may have been given a new parent, above which no body stood before, has the paths
      // made again, and every body looked at.
      for (const Object* p = e.object->Parent(); p; p = p->Parent())
        if (path(p) == 0) {
          MakePlaces();
          return false;
        }
      below.assign(1, e.object);
      while (!below.empty()) {
        const Object* o = below.back();
        below.pop_back();
        if (const std::uint32_t first = path(o); first >= 2)
          for (std::uint32_t place = first - 2; place < nextPlace.size(); place = nextPlace[place])
            if (!pickedPlace[place]) {
              pickedPlace[place] = 1;
              picked.push_back(place);
            }
        for (const Object* child : o->GetTransform().Children())
          if (path(child) != 0) below.push_back(child);
      }
    }
    // In the order of a pass over every body: a few sorted, many found by a walk over the marks.
    const std::size_t rigidCount = rigidOrder.size();
    auto hand = [&](std::uint32_t place) {
      pickedPlace[place] = 0;
      if (place >= rigidCount)
        out.push_back(loneOrder[place - rigidCount]);
      else if (!loneOnly)
        out.push_back(rigidOrder[place]);
    };
    if (picked.size() * 16 < pickedPlace.size()) {
      std::sort(picked.begin(), picked.end());
      for (std::uint32_t place : picked) hand(place);
    } else if (!picked.empty()) {
      for (std::uint32_t place = 0; place < pickedPlace.size(); ++place)
        if (pickedPlace[place]) hand(place);
    }
    return true;
  }
  const std::vector<Body*>& RigidBodies() {
    Order();
    return rigidOrder;
  }
  const std::vector<Body*>& LoneBodies() {
    Order();
    return loneOrder;
  }

  /// Marks a body for the next rebuild of what changed.
  void MarkDirty(Body& body) {
    body.dirty = true;
    if (body.queued) return;
    body.queued = true;
    dirtyBodies.push_back(&body);
  }

  /// Forgets a body about to leave the book.
  void Unqueue(Body& body) {
    if (body.queued) std::erase(dirtyBodies, &body);
    body.queued = false;
  }

  /// The body of a rigid body, while it is in the book.
  static Body* PlaceOf(const RigidT& rb) { return rb.body_.value; }

  Body& BodyFor(RigidT& rb) {
    if (rb.body_.value) return *rb.body_.value;
    auto& slot = rigid[++lastBody];
    bodiesReordered = true;
    slot = std::make_unique<Body>();
    slot->serial = lastBody;
    slot->world = &Self();
    slot->rigidbody = &rb;
    slot->object = &rb.GetObject();
    rb.body_.value = slot.get();
    MarkDirty(*slot);
    return *slot;
  }

  /// The body a collider belongs to now: its rigid body's, or one of its own.
  Body& OwnerFor(Collider& c) {
    if (RigidT* rb = Self().CarrierOf(c)) return BodyFor(*rb);
    auto& slot = lone[c.Serial()];
    if (!slot) {
      bodiesReordered = true;
      slot = std::make_unique<Body>();
      slot->lone = &c;
      slot->object = &c.GetObject();
      MarkDirty(*slot);
    }
    Self().Prepare(*slot, c);
    return *slot;
  }

  void DropLone(int serial, Body* body) {
    auto it = lone.find(serial);
    if (it == lone.end() || it->second.get() != body) return;
    Self().Release(*body);
    Unqueue(*body);
    Self().Forget(*body);
    lone.erase(it);
    bodiesReordered = true;
  }

  /// The body a collider belonged to when last assigned, while nothing it was found from has changed.
  Body* KeptOwner(ColliderState& state, std::uint64_t change) const {
    const Collider& c = *state.collider;
    if (!state.body || state.ownerChange != change || state.ownerBodies != bodiesCounted ||
        state.ownerTrigger != c.IsTrigger())
      return nullptr;
    return static_cast<Body*>(state.body);
  }

  /// Moves a collider to the body it belongs to now, and marks what changed for a rebuild.
  void Assign(ColliderState& state) { Assign(state, state.collider->GetTransform().WorldChanged()); }

  /// The same, with the collider's transform's WorldChanged() read already.
  void Assign(ColliderState& state, std::uint64_t change) {
    Collider& c = *state.collider;
    // A collider that stands where it stood, on the same body, with the same shape, needs nothing more.
    if (StillAsKept(state, change, bodiesCounted)) {
      Noted(*static_cast<Body*>(state.body), c, change);
      return;
    }
    // Otherwise the description compares each value with the one kept and writes only what differs.
    Body* kept = KeptOwner(state, change);
    Body& owner = kept ? *kept : OwnerFor(c);
    state.ownerChange = change;
    state.ownerBodies = bodiesCounted;
    state.ownerTrigger = c.IsTrigger();
    if (state.body != &owner) {
      if (auto* old = static_cast<Body*>(state.body)) {
        std::erase(old->members, &c);
        MarkDirty(*old);
        if (old->lone == &c) DropLone(c.Serial(), old);
      }
      state.body = &owner;
      if (!owner.lone) owner.members.push_back(&c);
      MarkDirty(owner);
      state.signature.clear();
    }
    if (Describe(c, *owner.object, change, state.signature, state.place)) MarkDirty(owner);
    Noted(owner, c, change);
    KeepStill(state, change, bodiesCounted);
  }

  void Noted(Body& body, const Collider& c, std::uint64_t change) const {
    if (body.lone != &c) return;
    body.assignedChange = change;
    body.assignedPass = syncPass;
  }

  /// Builds what changed, so that a body can be driven in the call that made it.
  void Settle() {
    posesStale = true;
    if (!dirtyBodies.empty()) {
      // In the order of a pass over the bodies (rigid bodies by serial, then lone colliders' by their
      // collider's serial), as every run builds the world the same way.
      auto key = [](const Body* b) {
        return std::pair<bool, int>(b->lone != nullptr, b->lone ? b->lone->Serial() : b->serial);
      };
      std::sort(dirtyBodies.begin(), dirtyBodies.end(),
                [&](const Body* a, const Body* b) { return key(a) < key(b); });
      std::vector<Body*> rebuilding;
      rebuilding.swap(dirtyBodies);
      for (Body* body : rebuilding) body->queued = false;
      for (Body* body : rebuilding)
        if (body->dirty) Self().Rebuild(*body);
      rebuilding.clear();
      if (dirtyBodies.empty()) dirtyBodies.swap(rebuilding);  // keeps the room for the next time
    }
    Self().Settled();
  }

  /// Brings shapes and poses in line with the scene.
  void Sync() {
    if (collidersReordered) {
      colliderOrder.clear();
      for (auto& [serial, state] : colliders) colliderOrder.push_back(&state);
      collidersReordered = false;
    }
    ++syncPass;
    // Colliders made one after another mostly share a parent (the parts of a track segment, of a
    // wall): its newest change is read once for the run of them, not walked up again for each.
    const Object* lastParent = nullptr;
    std::uint64_t parentChange = 0;
    for (ColliderState* state : colliderOrder) {
      const Transform& t = state->collider->GetObject().GetTransform();
      const Object* parent = t.Parent();
      std::uint64_t change = t.Changed();
      if (parent) {
        if (parent != lastParent) {
          lastParent = parent;
          parentChange = parent->GetTransform().WorldChanged();
        }
        change = std::max(change, parentChange);
      }
      // Nearly every collider of a long track reads as it was kept: that is told here, without a call.
      if (StillAsKept(*state, change, bodiesCounted)) {
        Noted(*static_cast<Body*>(state->body), *state->collider, change);
        continue;
      }
      Assign(*state, change);
    }
    Settle();
    assignedCurrent = true;
    Self().SyncPoses();
    assignedCurrent = false;
  }

  /// For queries between steps: the full pass once a frame, then only the poses, which is what moves,
  /// and those only when a transform has changed since: a vehicle's wheels cast one after another.
  void SyncForQuery() {
    Object* any = AnyObject();
    if (!any) return;
    std::int64_t frame = physics.GetEngine().FrameCount();
    if (frame != queriedFrame) {
      queriedFrame = frame;
      Sync();
    } else if (!PosesCurrent(*any)) {
      Self().SyncPoses();
    } else {
      return;
    }
    posesDrawn = DrawChange(*any);
    posesStale = false;
  }

  /// A transform made here draws the next number of the transforms' one change counter; nothing else
  /// sees it, so it moves nothing.
  static std::uint64_t DrawChange(Object& any) { return Transform(any).Changed(); }

  /// Whether a pose pass now would find what the last one left: no transform was written since (the
  /// number drawn now follows the one drawn after that pass) and nothing else changed.
  bool PosesCurrent(Object& any) {
    std::uint64_t drawn = DrawChange(any);
    bool current = !posesStale && drawn == posesDrawn + 1;
    posesDrawn = drawn;
    return current;
  }

  Object* AnyObject() const {
    if (!rigid.empty()) return rigid.begin()->second->object;
    if (!lone.empty()) return lone.begin()->second->object;
    return nullptr;
  }

  void AddCollider(Collider& collider) {
    auto& state = colliders[collider.Serial()];
    collidersReordered = true;
    state.collider = &collider;
    Assign(state);
    Settle();
  }

  void RemoveCollider(Collider& collider) {
    auto it = colliders.find(collider.Serial());
    if (it == colliders.end()) return;
    if (auto* body = static_cast<Body*>(it->second.body)) {
      std::erase(body->members, &collider);
      MarkDirty(*body);
      Self().Detach(*body, collider);
      if (body->lone == &collider) DropLone(collider.Serial(), body);
    }
    colliders.erase(it);
    collidersReordered = true;
    Settle();
  }

  /// Whether a collider's object is the object or lies below it.
  static bool Below(const Collider& c, const Object& object) {
    for (const Object* o = &c.GetObject(); o; o = o->Parent())
      if (o == &object) return true;
    return false;
  }

  /// A collider whose body was found with the count of rigid bodies before this one came or went, and
  /// whose body that one cannot change, keeps it under the new count.
  void StillOwned(ColliderState& state, std::uint64_t before) {
    if (state.ownerBodies == before) state.ownerBodies = bodiesCounted;
    if (state.still.bodies == before) state.still.bodies = bodiesCounted;
  }

  void AddRigidbody(RigidT& rb) {
    const std::uint64_t before = bodiesCounted++;
    MarkDirty(BodyFor(rb));
    // Colliders that stood on their own now move with the body: those on its object and below it; the
    // body above any other is what it was.
    const Object& object = rb.GetObject();
    for (auto& [serial, state] : colliders)
      if (Below(*state.collider, object))
        Assign(state);
      else
        StillOwned(state, before);
    Settle();
  }

  void RemoveRigidbody(RigidT& rb) {
    const std::uint64_t before = bodiesCounted++;
    if (!rb.body_.value) return;
    auto it = rigid.find(rb.body_.value->serial);
    if (it == rigid.end()) return;
    Self().Release(*it->second);
    Unqueue(*it->second);
    Self().Forget(*it->second);
    for (auto& [serial, state] : colliders)
      if (state.body == it->second.get()) state.body = nullptr;
    rb.body_.value = nullptr;
    rigid.erase(it);
    bodiesReordered = true;
    // Only the colliders it carried find another body; the others keep theirs.
    for (auto& [serial, state] : colliders)
      if (!state.body)
        Assign(state);
      else
        StillOwned(state, before);
    Settle();
  }

  void LayersChanged() {
    ForEachBody([&](Body& body) { MarkDirty(body); });
  }

 private:
  World& Self() { return static_cast<World&>(*this); }
};

}  // namespace corvane::detail
