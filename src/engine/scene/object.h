#pragma once

#include "engine/base/handle.h"
#include "engine/math/maths.h"
#include "engine/task/task.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace corvane {

class CloneMap;
class Object;
class Scene;
class Engine;
class Collider;
struct Collision;
class Transform;

/// The objects that changed, for those who keep what they work out from them (poses, bodies) and would
/// otherwise look at every object to find the few that did. An object is noted when it is made, when
/// its transform is written (local position, rotation or scale, or its parent), when it is shown or
/// hidden, asked to be destroyed, given or stripped of a component, and when it is destroyed. A change
/// of an object may change everything below it (its children's world poses, whether they are shown), so
/// a reader looks at the subtree of each object it is handed.
///
/// Each reader has its own place in the log. An object is noted once until the next time any reader
/// takes what changed, so a reader may be handed the same object more than once. A destroyed object's
/// notes keep its id and lose its pointer: no note points at an object that is gone.
class ChangeLog {
 public:
  struct Entry {
    Object* object;  // none once the object is destroyed
    int id;
  };

  class Reader {
   public:
    explicit Reader(ChangeLog& log);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    /// Hands over, in `out`, what changed since the last call and returns true; or returns false, with
    /// `out` empty, when the reader must look at everything (at the first call, and after the log
    /// overflowed while the reader did not take its part).
    bool Take(std::vector<Entry>& out);

   private:
    friend class ChangeLog;
    ChangeLog* log_;
    std::uint64_t cursor_ = 0;  // the absolute place of the next entry to hand over
    bool whole_ = true;         // the next call must ask for everything
  };

  ChangeLog() = default;
  ~ChangeLog();
  ChangeLog(const ChangeLog&) = delete;
  ChangeLog& operator=(const ChangeLog&) = delete;

  /// Past this many notes not taken by every reader, the notes are dropped and each reader told to look
  /// at everything, so that a reader that stops asking holds no more than this.
  static constexpr std::size_t kMostKept = 1 << 16;

  std::uint64_t Epoch() const { return epoch_; }
  /// Notes the object of this transform, if it was not noted since any reader last took its part.
  void Note(Transform& transform);
  /// Notes a destroyed object and takes its pointer out of every note.
  void Forget(Transform& transform);
  int Readers() const { return static_cast<int>(readers_.size()); }
  /// Notes kept, not yet taken by every reader.
  std::size_t Kept() const { return entries_.size(); }

 private:
  struct Slot {
    Entry entry;
    std::uint64_t previous;  // the absolute place of this object's note before, or kNone
  };
  static constexpr std::uint64_t kNone = ~std::uint64_t(0);
  void DropTaken();

  std::vector<Slot> entries_;
  std::uint64_t base_ = 0;   // the absolute place of entries_[0]
  std::uint64_t epoch_ = 1;  // rises whenever a reader takes its part or one joins
  std::vector<Reader*> readers_;
};

/// Position, rotation and scale relative to the parent, and the parent itself.
class Transform {
 public:
  explicit Transform(Object& owner);

  Vec3 LocalPosition() const { return position_; }
  Quat LocalRotation() const { return rotation_; }
  Vec3 LocalScale() const { return scale_; }
  void SetLocalPosition(Vec3 p) {
    position_ = p;
    Touch();
  }
  void SetLocalRotation(Quat q) {
    rotation_ = glm::normalize(q);
    Touch();
  }
  void SetLocalScale(Vec3 s) {
    scale_ = s;
    Touch();
  }
  Vec3 LocalEuler() const { return math::ToEuler(rotation_); }
  void SetLocalEuler(Vec3 degrees) {
    rotation_ = math::FromEuler(degrees);
    Touch();
  }

  /// A number that rises whenever the local position, rotation or scale is written, or the parent
  /// changes. All transforms draw it from one counter, so a later change always has a larger number.
  std::uint64_t Changed() const { return changed_; }
  /// The newest change of this transform or of any above it. While it reads the same, the world
  /// matrix, pose and scale are what they were, bit for bit, and whatever was worked out from them may
  /// be kept.
  std::uint64_t WorldChanged() const;

  Vec3 Position() const;
  Quat Rotation() const;
  /// World scale, ignoring rotation (as near as a product of scales gets).
  Vec3 LossyScale() const;
  Vec3 Euler() const { return math::ToEuler(Rotation()); }
  void SetPosition(Vec3 world);
  void SetRotation(Quat world);
  void SetEuler(Vec3 degrees) { SetRotation(math::FromEuler(degrees)); }

  /// Moves along the object's own axes (following rotation, not scale) or along the world's.
  void Translate(Vec3 delta, bool ownAxes = true);
  void Rotate(Vec3 eulerDegrees, bool ownAxes = true);

  Vec3 Right() const { return Rotation() * math::kRight; }
  Vec3 Up() const { return Rotation() * math::kUp; }
  Vec3 Forward() const { return Rotation() * math::kForward; }

  Mat4 LocalMatrix() const;
  Mat4 WorldMatrix() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  Object* Parent() const { return parent_; }
  const std::vector<Object*>& Children() const { return children_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Object* Child(int index) const;
  /// Index among the parent's children, which is also the drawing order of screens and sprites.
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }

  Object& GetObject() const { return *owner_; }

 private:
  friend class Object;
  friend class Scene;
  friend class Engine;
  friend class ChangeLog;
  void Touch() {
    changed_ = changes_.fetch_add(1, std::memory_order_relaxed) + 1;
    Note();
  }
  /// Tells the engine's change log that this object changed.
  void Note() {
    if (log_ && noted_ != log_->Epoch()) log_->Note(*this);
  }
  /// The world matrix, worked out again only when this transform or one above it has changed since it
  /// was last asked for; `stamp` is then that newest change (WorldChanged()).
  const Mat4& World(std::uint64_t& stamp) const;
  inline static std::atomic<std::uint64_t> changes_{0};
  Object* owner_;
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  Vec3 position_{0};
  Quat rotation_{1, 0, 0, 0};
  Vec3 scale_{1};
  std::uint64_t changed_ = 0;
  ChangeLog* log_;                 // none once the object is destroyed
  std::uint64_t noted_ = 0;        // the log's epoch when the object was last noted
  std::uint64_t notedAt_ = ~0ull;  // the absolute place of that note
  mutable Mat4 world_{1};
  mutable std::uint64_t worldStamp_ = 0;  // the WorldChanged() that world_ was worked out at; 0 none
};

/// Behaviour attached to an object. The engine calls the steps below in a fixed order: Awake and
/// OnEnable inside the call that creates or shows the object, Start before its first frame, then
/// FixedUpdate for each physics step, Update and LateUpdate each frame.
class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  Component(const Component&) = default;
  virtual ~Component() = default;

  Object& GetObject() const { return *object_; }
  Transform& GetTransform() const;
  Engine& GetEngine() const;
  Scene& GetScene() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, and its object active in the hierarchy.
  bool IsActiveAndEnabled() const;
  /// Removed from its object, or its object destroyed.
  bool IsDestroyed() const { return destroyed_; }

  template <class T>
  Handle<T> GetHandle() {
    return Handle<T>(std::static_pointer_cast<T>(shared_from_this()));
  }

  // Coroutine tasks: they start at once, run on the engine clock, and end when the object is hidden or
  // destroyed. A task cannot start on a hidden object.
  TaskId StartTask(Task task, std::string name = {});
  void StopTask(TaskId id);
  void StopTask(std::string_view name);
  void StopAllTasks();
  bool IsTaskRunning(TaskId id) const;

  // Timed calls: they go on while the object is hidden and die with it. A repeat keeps its interval.
  void Invoke(std::string name, double delay, std::function<void()> call);
  void InvokeRepeating(std::string name, double delay, double interval, std::function<void()> call);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  /// A copy of this component with its current field values, or none when it cannot be copied.
  virtual std::shared_ptr<Component> Copy() const { return nullptr; }
  /// Called on each copy once a whole tree has been cloned, before it shows: handles that point into
  /// the copied tree are pointed at their copies here, so that a clone holds to its own parts.
  virtual void Remap(const CloneMap&) {}

  // Steps, in the order the engine calls them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Contacts, delivered to both objects after the physics step.
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}

  /// Whether the engine calls FixedUpdate, Update and LateUpdate (saves the calls for pure data). Asked
  /// when the component joins its scene's list of stepping components, so it must not change.
  virtual bool WantsSteps() const { return true; }
  /// Whether the picture is made from it: a renderer, text in the world or a camera. It must not change.
  virtual bool Drawn() const { return false; }

 private:
  friend class Object;
  friend class Engine;
  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableRaised_ = false;  // OnEnable ran without a matching OnDisable
  bool destroyed_ = false;
};

/// Gives a component a Copy() that copies all its fields.
template <class Derived, class Base = Component>
class Copyable : public Base {
 public:
  using Base::Base;
  std::shared_ptr<Component> Copy() const override {
    return std::make_shared<Derived>(static_cast<const Derived&>(*this));
  }
};

/// A thing in a scene: a name, a tag, a layer, a transform and components.
class Object : public std::enable_shared_from_this<Object> {
 public:
  static constexpr std::string_view kUntagged = "Untagged";

  Object(Scene& scene, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool HasTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  int Id() const { return id_; }

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  Scene& GetScene() const { return *scene_; }
  Engine& GetEngine() const;

  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const;
  /// Shows or hides the object and its children. Hiding ends the tasks of their components.
  void SetActive(bool active);

  /// Asks for destruction at the end of the frame; harmless twice.
  void Destroy();
  bool IsDestroyed() const { return destroyPending_; }

  void SetParent(Object* parent, bool keepWorldPosition = true);
  Object* Parent() const { return transform_.parent_; }
  Object* FindChild(std::string_view name) const;  // a direct child, or a path "a/b/c"
  Object* FindDescendant(std::string_view name) const;

  /// Creates a component: its Awake and OnEnable run inside this call when the object is active.
  template <class T, class... Args>
  T& Add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  void AddCopy(std::shared_ptr<Component> component) { Attach(std::move(component)); }

  template <class T>
  T* Get() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetAll() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetInChildren(bool includeHidden = false) const {
    if (includeHidden || ActiveInHierarchy())
      if (T* t = Get<T>()) return t;
    for (Object* child : transform_.children_)
      if (T* t = child->GetInChildren<T>(includeHidden)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetAllInChildren(bool includeHidden = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeHidden);
    return out;
  }
  template <class T>
  T* GetInParent() const {
    for (const Object* o = this; o; o = o->Parent())
      if (T* t = o->Get<T>()) return t;
    return nullptr;
  }
  /// Removes one component at the end of the frame.
  void RemoveComponent(Component& component);

  const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }
  /// Whether one of its components, not removed, is drawn (Component::Drawn), without looking at them.
  bool HasDrawnPart() const { return drawnParts_ > 0; }

  Handle<Object> GetHandle() { return Handle<Object>(weak_from_this()); }

  /// Keeps the object when another scene replaces its scene.
  void DontDestroyOnLoad();

 private:
  friend class Scene;
  friend class Engine;
  friend class Component;

  void Attach(std::shared_ptr<Component> component);
  void RaiseActivation(bool becameActive);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeHidden) const {
    if (!includeHidden && !ActiveInHierarchy()) return;
    for (T* t : GetAll<T>()) out.push_back(t);
    for (Object* child : transform_.children_) child->CollectInChildren(out, includeHidden);
  }

  Scene* scene_;
  std::string name_;
  std::string tag_{kUntagged};
  int layer_ = 0;
  int id_;
  bool active_ = true;
  bool destroyPending_ = false;
  int drawnParts_ = 0;
  Transform transform_;
  std::vector<std::shared_ptr<Component>> components_;
};

/// What a clone made of each object and component of the tree it copied.
class CloneMap {
 public:
  /// The handle to the copy of what it points at, when that was copied; else the handle itself.
  template <class T>
  Handle<T> operator()(const Handle<T>& handle) const {
    T* target = handle.Get();
    if (!target) return handle;
    if constexpr (std::is_base_of_v<Object, T>) {
      auto it = objects_.find(target);
      return it == objects_.end() ? handle : Handle<T>(it->second->GetHandle());
    } else {
      auto it = components_.find(target);
      return it == components_.end() ? handle : static_cast<T*>(it->second)->template GetHandle<T>();
    }
  }
  void Add(const Object& original, Object& copy) { objects_[&original] = &copy; }
  void Add(const Component& original, Component& copy) { components_[&original] = &copy; }
  const std::unordered_map<const Component*, Component*>& Components() const { return components_; }

 private:
  std::unordered_map<const Object*, Object*> objects_;
  std::unordered_map<const Component*, Component*> components_;
};

}  // namespace corvane
