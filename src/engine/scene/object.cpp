/*
 * Keeps scene objects in a parent tree, raises the activation steps of their components and
 * records what changed for readers. A transform write that counts as a change draws a new change
 * number and puts the object in the engine's change log; world matrices compare those numbers to
 * decide whether a kept product still holds. Showing, hiding and reparenting go through
 * RaiseActivation when the object's state in the hierarchy flips, which handles its components
 * first and then its children. Destruction, component removal and first starts are only queued
 * here, for the engine to carry out later.
 */
#include "engine/scene/object.h"

#include "engine/base/log.h"
#include "engine/scene/activity.h"
#include "engine/scene/engine.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

namespace corvane {

namespace {
// Shared by every engine in the program; one that sees it rise for another's objects only looks again.
std::atomic<std::uint64_t> activityChanges{0};
// Raised by SetActive and SetParent, the two places here that can change whether an object is
// active in the hierarchy. Relaxed order is enough for a bare count that publishes no other data.
void NoteActivityChange() { activityChanges.fetch_add(1, std::memory_order_relaxed); }
}  // namespace

std::uint64_t detail::ActivityChanges() { return activityChanges.load(std::memory_order_relaxed); }

// ---- The change log ----

ChangeLog::Reader::Reader(ChangeLog& log) : log_(&log) {
  log.readers_.push_back(this);
  cursor_ = log.base_ + log.entries_.size();
  // Objects noted before this reader joined carry the old epoch, so raising it makes their next
  // change enter the log again, past this reader's cursor.
  ++log.epoch_;
}

ChangeLog::Reader::~Reader() {
  if (!log_) return;
  // This reader may have been the slowest one, so leaving can free notes. When it was the last,
  // DropTaken finds no cursor to wait for and empties the log.
  std::erase(log_->readers_, this);
  log_->DropTaken();
}

bool ChangeLog::Reader::Take(std::vector<Entry>& out) {
  out.clear();
  if (!log_) return false;
  ChangeLog& log = *log_;
  // Read before the flag is cleared below, because it decides both whether notes are copied and
  // what is returned.
  const bool whole = whole_;
  if (!whole)
    for (std::size_t i = static_cast<std::size_t>(cursor_ - log.base_); i < log.entries_.size(); ++i)
      out.push_back(log.entries_[i].entry);
  whole_ = false;
  cursor_ = log.base_ + log.entries_.size();
  // What changes from now on is noted again, also for an object noted before: this reader has taken it.
  ++log.epoch_;
  log.DropTaken();
  return !whole;
}

ChangeLog::~ChangeLog() {
  // A reader may outlive the log; with its pointer cleared, its Take returns false and its
  // destructor does nothing.
  for (Reader* r : readers_) r->log_ = nullptr;
}

void ChangeLog::Note(Transform& t) {
  // Marked even when nobody reads: a reader that joins later raises the epoch and starts by
  // looking at everything, so it misses nothing.
  t.noted_ = epoch_;
  if (readers_.empty()) return;
  if (entries_.size() >= kMostKept) {
    // A reader that has not taken its part for this long looks at everything instead.
    base_ += entries_.size();
    // Since base_ has moved past the dropped notes, absolute places are not reused, and a notedAt_
    // below base_ is known to be gone.
    entries_.clear();
    for (Reader* r : readers_) {
      r->whole_ = true;
      r->cursor_ = base_;
    }
    // The dropped notes no longer stand for their objects, so a new epoch lets those be noted
    // again. This transform takes the new epoch at once, as its note follows below.
    t.noted_ = ++epoch_;
  }
  // Links the notes of one object into a chain, newest first, for Forget to follow. With base_ at
  // 100, an earlier note at 103 is linked, while one at 98 has been dropped and ends the chain.
  const std::uint64_t previous = t.notedAt_ != kNone && t.notedAt_ >= base_ ? t.notedAt_ : kNone;
  t.notedAt_ = base_ + entries_.size();
  entries_.push_back({{t.owner_, t.owner_->Id()}, previous});
}

void ChangeLog::Forget(Transform& t) {
  if (t.log_ != this) return;
  // Calls the log directly, past the epoch check in Transform::Note, so that a reader learns of
  // the destruction even if the object was already noted in this epoch.
  Note(t);
  for (std::uint64_t at = t.notedAt_; at != kNone && at >= base_;) {
    Slot& slot = entries_[static_cast<std::size_t>(at - base_)];
    slot.entry.object = nullptr;
    at = slot.previous;
  }
  // Later writes to this transform now note nothing, and a second Forget returns at its first
  // check.
  t.log_ = nullptr;
}

void ChangeLog::DropTaken() {
  // Finds the slowest cursor and drops what lies before it. With base_ 10, five notes and cursors
  // at 12 and 15, two notes go and base_ becomes 12; the cursor at 12 then reads from index 0.
  std::uint64_t taken = base_ + entries_.size();
  for (const Reader* r : readers_) taken = std::min(taken, r->cursor_);
  const auto drop = static_cast<std::size_t>(taken - base_);
  if (drop == 0) return;
  entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(drop));
  base_ = taken;
}

// ---- Transform ----

// A transform made on its own (to draw a change number) notes nothing; its object notes itself when made.
Transform::Transform(Object& owner) : owner_(&owner), log_(&owner.GetEngine().Changes()) {
  // fetch_add returns the old count, so the first number drawn is 1. That leaves 0 free to mean
  // that no world matrix has been worked out.
  changed_ = changes_.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Applied to a point, this scales first, then rotates, then moves.
Mat4 Transform::LocalMatrix() const {
  Mat4 m = glm::translate(Mat4(1), position_);
  m *= glm::mat4_cast(rotation_);
  return glm::scale(m, scale_);
}

// World matrices and rotations are multiplied from the root down, so that a walk down a tree that hands
// each child its parent's product gets the same floats as these, bit for bit.
Mat4 Transform::WorldMatrix() const {
  std::uint64_t stamp = 0;
  return World(stamp);
}

// The same products as worked out afresh, so a kept matrix is bit for bit the one it stands for.
const Mat4& Transform::World(std::uint64_t& stamp) const {
  if (!parent_) {
    stamp = changed_;
    if (worldStamp_ != stamp) {
      world_ = LocalMatrix();
      worldStamp_ = stamp;
    }
    return world_;
  }
  // The walk goes up to the root even when the kept matrix is good, since only the numbers above
  // can tell. With an own number of 5 and a newest one above of 9 the stamp is 9; if an ancestor
  // then draws 12, the stamps differ and the product is made again.
  std::uint64_t above = 0;
  const Mat4& parentWorld = parent_->GetTransform().World(above);
  stamp = std::max(changed_, above);
  if (worldStamp_ != stamp) {
    world_ = parentWorld * LocalMatrix();
    worldStamp_ = stamp;
  }
  return world_;
}

// The local position is expressed in the parent's space, so the parent's full matrix, scale
// included, carries it into the world.
Vec3 Transform::Position() const {
  return parent_ ? parent_->GetTransform().TransformPoint(position_) : position_;
}

Quat Transform::Rotation() const {
  return parent_ ? parent_->GetTransform().Rotation() * rotation_ : rotation_;
}

std::uint64_t Transform::WorldChanged() const {
  std::uint64_t newest = changed_;
  for (Object* p = parent_; p; p = p->GetTransform().parent_)
    newest = std::max(newest, p->GetTransform().changed_);
  return newest;
}

Vec3 Transform::LossyScale() const {
  Vec3 s = scale_;
  for (Object* p = parent_; p; p = p->GetTransform().parent_) s *= p->GetTransform().scale_;
  return s;
}

namespace {
// Bit for bit: a write that gives a negative zero for a positive one is a change.
template <class T>
bool SameBits(const T& a, const T& b) {
  // Unlike ==, this also treats a NaN as equal to the same NaN, so writing it again is no change.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

// A world pose written where the transform already stands (a backdrop kept under a camera that only
// rose, a body written back where it slept) changes nothing, and is not counted as a change: what was
// worked out from the pose, here and below, is kept.
void Transform::SetPosition(Vec3 world) {
  const Vec3 local = parent_ ? parent_->GetTransform().InverseTransformPoint(world) : world;
  if (SameBits(local, position_)) return;
  position_ = local;
  Touch();
}

void Transform::SetRotation(Quat world) {
  // Undoes the parent's rotation to get the local one. Normalizing before the comparison keeps
  // rounding drift out of the stored value.
  const Quat local = parent_ ? glm::normalize(glm::inverse(parent_->GetTransform().Rotation()) * world)
                             : glm::normalize(world);
  if (SameBits(local, rotation_)) return;
  rotation_ = local;
  Touch();
}

void Transform::Translate(Vec3 delta, bool ownAxes) {
  if (ownAxes) delta = Rotation() * delta;
  SetPosition(Position() + delta);
}

void Transform::Rotate(Vec3 eulerDegrees, bool ownAxes) {
  Quat r = math::FromEuler(eulerDegrees);
  if (ownAxes) {
    // Multiplying on the right turns about the object's own axes; the other branch multiplies the
    // world rotation on the left to turn about the world's axes.
    rotation_ = glm::normalize(rotation_ * r);
    Touch();
  } else {
    SetRotation(r * Rotation());
  }
}

Vec3 Transform::TransformPoint(Vec3 local) const { return Vec3(WorldMatrix() * Vec4(local, 1)); }
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  return Vec3(glm::inverse(WorldMatrix()) * Vec4(world, 1));
}

Object* Transform::Child(int index) const {
  return index >= 0 && index < ChildCount() ? children_[static_cast<size_t>(index)] : nullptr;
}

// Searches the parent's list on each call; an object with no parent gives 0.
int Transform::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->GetTransform().children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), owner_) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->GetTransform().children_;
  // Taken out before the clamp, so the index is the final place in the list. Moving A to 2 in A,
  // B, C, D leaves B, C, D and then gives B, C, A, D.
  std::erase(siblings, owner_);
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, owner_);
}

// The number only has to exceed any real child count; SetSiblingIndex clamps it to the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// ---- Component ----

Transform& Component::GetTransform() const { return object_->GetTransform(); }
Engine& Component::GetEngine() const { return object_->GetEngine(); }
Scene& Component::GetScene() const { return object_->GetScene(); }

bool Component::IsActiveAndEnabled() const { return enabled_ && object_ && object_->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On a hidden object only the flag is kept; RaiseActivation reads it when the object is shown.
  if (!object_ || !object_->ActiveInHierarchy() || destroyed_) return;
  if (enabled) {
    // Awake can still be due on an active object: while RaiseActivation goes through the
    // components, an earlier one may enable a later one that it has not reached.
    if (!awoken_) {
      awoken_ = true;
      Awake();
    }
    // Set before the call, so that a component that disables itself inside OnEnable still gets its
    // OnDisable.
    enableRaised_ = true;
    OnEnable();
    if (!started_) GetEngine().QueueStart(*this);
  } else if (enableRaised_) {
    enableRaised_ = false;
    OnDisable();
  }
}

TaskId Component::StartTask(Task task, std::string name) {
  if (!object_ || !object_->ActiveInHierarchy() || destroyed_) {
    LogWarning("a task cannot start on the hidden object \"{}\"", object_ ? object_->Name() : "");
    return {};
  }
  return GetEngine().StartTask(*this, std::move(task), std::move(name));
}
void Component::StopTask(TaskId id) {
  if (object_) GetEngine().StopTask(id);
}
void Component::StopTask(std::string_view name) {
  if (object_) GetEngine().StopTasks(*this, name, true);
}
void Component::StopAllTasks() {
  if (object_) GetEngine().StopTasks(*this);
}
bool Component::IsTaskRunning(TaskId id) const { return object_ && GetEngine().IsTaskRunning(id); }

// An interval of 0 marks a call that runs once. The component must already be attached, as the
// engine is reached through its object.
void Component::Invoke(std::string name, double delay, std::function<void()> call) {
  GetEngine().AddTimedCall(*this, std::move(name), delay, 0, std::move(call));
}
void Component::InvokeRepeating(std::string name, double delay, double interval, std::function<void()> call) {
  // An interval of 0 or less becomes a tiny positive one, because 0 would turn the repeat into a
  // single call.
  GetEngine().AddTimedCall(*this, std::move(name), delay, interval > 0 ? interval : 1e-6, std::move(call));
}
void Component::CancelInvoke(std::string_view name) { GetEngine().CancelTimedCalls(*this, name, false); }
void Component::CancelInvoke() { GetEngine().CancelTimedCalls(*this, {}, true); }
bool Component::IsInvoking(std::string_view name) const { return GetEngine().HasTimedCall(*this, name); }

// ---- Object ----

Object::Object(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), id_(scene.GetEngine().NextObjectId()), transform_(*this) {
  // scene_ and id_ are declared before transform_, so they are set by the time the transform
  // fetches the log and this note stores the id.
  transform_.Note();
}

Object::~Object() {
  // Destruction forgets the object already; this covers one that never went through it.
  if (transform_.log_) transform_.log_->Forget(transform_);
}

Engine& Object::GetEngine() const { return scene_->GetEngine(); }

bool Object::ActiveInHierarchy() const {
  for (const Object* o = this; o; o = o->Parent())
    if (!o->active_) return false;
  return true;
}

void Object::Attach(std::shared_ptr<Component> component) {
  component->object_ = this;
  // A copied component brings along the flags and owner of its original, so they are reset here;
  // enabled_ is kept, and a disabled original gives a disabled copy.
  component->awoken_ = component->started_ = component->enableRaised_ = component->destroyed_ = false;
  // Listed before Awake runs, so that Get already finds the component from inside its own Awake.
  components_.push_back(component);
  if (component->Drawn()) ++drawnParts_;
  scene_->Changed();
  transform_.Note();
  if (!ActiveInHierarchy()) return;
  component->awoken_ = true;
  component->Awake();
  // Awake may have disabled or removed the component or hidden the object, so each is checked
  // again before OnEnable.
  if (component->enabled_ && !component->destroyed_ && ActiveInHierarchy()) {
    component->enableRaised_ = true;
    component->OnEnable();
  }
  GetEngine().QueueStart(*component);
}

void Object::RaiseActivation(bool becameActive) {
  // Copy: a step may add components or children.
  auto components = components_;
  for (auto& c : components) {
    if (c->destroyed_) continue;
    if (becameActive) {
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
      }
      // A step of an earlier component may already have enabled this one or hidden the object
      // again; the checks keep OnEnable from running twice or on a hidden object.
      if (c->enabled_ && !c->enableRaised_ && ActiveInHierarchy()) {
        c->enableRaised_ = true;
        c->OnEnable();
      }
      if (!c->started_) GetEngine().QueueStart(*c);
    } else {
      // Tasks end before OnDisable runs, and also for components that are disabled.
      GetEngine().StopTasks(*c);
      if (c->enableRaised_) {
        c->enableRaised_ = false;
        c->OnDisable();
      }
    }
  }
  auto children = transform_.children_;
  for (Object* child : children)
    if (child->active_) child->RaiseActivation(becameActive);
}

void Object::SetActive(bool active) {
  if (active_ == active) return;
  bool wasActive = ActiveInHierarchy();
  active_ = active;
  NoteActivityChange();
  transform_.Note();
  bool isActive = ActiveInHierarchy();
  // Under a hidden parent the flag flips but the state in the hierarchy does not, so no steps run
  // until the parent is shown.
  if (wasActive != isActive && !destroyPending_) RaiseActivation(isActive);
}

// IsDestroyed reads true from here on, while the object itself stays in place until the engine
// works through its queue.
void Object::Destroy() {
  if (destroyPending_) return;
  destroyPending_ = true;
  transform_.Note();
  GetEngine().QueueDestroy(*this);
}

void Object::SetParent(Object* parent, bool keepWorldPosition) {
  if (parent == transform_.parent_ || parent == this) return;
  // The world pose has to be read before the parent link changes, since it is worked out through
  // the old parent.
  Vec3 worldPos = transform_.Position();
  Quat worldRot = transform_.Rotation();
  Vec3 worldScale = transform_.LossyScale();
  bool wasActive = ActiveInHierarchy();
  if (transform_.parent_) std::erase(transform_.parent_->transform_.children_, this);
  transform_.parent_ = parent;
  NoteActivityChange();
  // The same local values now mean another world pose. The new number makes kept matrices here and
  // below go stale.
  transform_.Touch();
  if (parent) {
    parent->transform_.children_.push_back(this);
    if (&parent->GetScene() != scene_) {
      // Children live in their parent's scene.
      auto self = scene_->Release(*this);
      parent->GetScene().Adopt(std::move(self));
    }
  }
  if (keepWorldPosition) {
    transform_.SetPosition(worldPos);
    transform_.SetRotation(worldRot);
    Vec3 parentScale = parent ? parent->GetTransform().LossyScale() : Vec3(1);
    // Divides by the size of the parent's scale and puts its sign back: a world scale of 2 under
    // -4 gives 2 / 4 * -1 = -0.5. The lower bound avoids dividing by zero, and a parent scale of 0
    // gives 0.
    transform_.scale_ = worldScale / glm::max(glm::abs(parentScale), Vec3(1e-6f)) * glm::sign(parentScale);
    transform_.Touch();
  }
  bool isActive = ActiveInHierarchy();
  if (wasActive != isActive && !destroyPending_) RaiseActivation(isActive);
}

Object* Object::FindChild(std::string_view name) const {
  auto slash = name.find('/');
  std::string_view head = name.substr(0, slash);
  for (Object* child : transform_.children_) {
    if (child->name_ != head) continue;
    if (slash == std::string_view::npos) return child;
    // Siblings may share a name, so a failed rest of the path goes on to the next match: for
    // "a/b", a first "a" without a "b" does not end the search.
    if (Object* found = child->FindChild(name.substr(slash + 1))) return found;
  }
  return nullptr;
}

// Looks through a child's whole subtree before its next sibling, so a deep match under the first
// child wins over a direct second child. A slash has no special meaning here.
Object* Object::FindDescendant(std::string_view name) const {
  for (Object* child : transform_.children_) {
    if (child->name_ == name) return child;
    if (Object* found = child->FindDescendant(name)) return found;
  }
  return nullptr;
}

void Object::RemoveComponent(Component& component) {
  if (component.destroyed_) return;
  GetEngine().StopTasks(component);
  if (component.enableRaised_) {
    component.enableRaised_ = false;
    component.OnDisable();
  }
  // Set after OnDisable, so that Get still finds the component during that step and skips it
  // afterwards. The check at the top keeps a second removal from lowering drawnParts_ again.
  component.destroyed_ = true;
  if (component.Drawn()) --drawnParts_;
  transform_.Note();
  GetEngine().QueueRemove(component);
}

void Object::DontDestroyOnLoad() {
  // Children live in their parent's scene, so the object must become a root before it can move
  // alone. SetParent keeps its world pose by default.
  if (Parent()) SetParent(nullptr);
  Scene& persistent = GetEngine().PersistentScene();
  if (scene_ == &persistent) return;
  auto self = scene_->Release(*this);
  persistent.Adopt(std::move(self));
}

}  // namespace corvane
