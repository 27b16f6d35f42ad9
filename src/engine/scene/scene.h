#pragma once

#include "engine/scene/object.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

/// The objects of one loaded scene. A scene is built by a function registered under its name.
class Scene {
 public:
  Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  Engine& GetEngine() const { return *engine_; }

  /// Makes an empty, active object at the origin.
  Object& Create(std::string name, Object* parent = nullptr);

  /// The first object with this name, searched through the whole scene; hidden ones too.
  Object* Find(std::string_view name) const;
  Object* FindWithTag(std::string_view tag) const;
  std::vector<Object*> FindAllWithTag(std::string_view tag) const;
  std::vector<Object*> Roots() const;

  template <class T>
  T* FindComponent(bool includeHidden = false) const {
    for (const auto& o : objects_)
      if (!o->IsDestroyed() && (includeHidden || o->ActiveInHierarchy()))
        if (T* t = o->Get<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindComponents(bool includeHidden = false) const {
    std::vector<T*> out;
    for (const auto& o : objects_)
      if (!o->IsDestroyed() && (includeHidden || o->ActiveInHierarchy()))
        for (T* t : o->GetAll<T>()) out.push_back(t);
    return out;
  }

  const std::vector<std::shared_ptr<Object>>& Objects() const { return objects_; }
  int ObjectCount() const { return static_cast<int>(objects_.size()); }

 private:
  friend class Engine;
  friend class Object;
  void Adopt(std::shared_ptr<Object> object);
  std::shared_ptr<Object> Release(Object& object);
  void DestroyAllNow();
  /// An object or a component came or went: the list of those that step is made again when next wanted.
  void Changed() { steppingStale_ = true; }

  Engine* engine_;
  std::string name_;
  std::vector<std::shared_ptr<Object>> objects_;
  // The components that want steps, in the order of their objects and then their own: the engine's
  // step passes these rather than every object (most only draw, and pooled copies wait hidden). They
  // live while the list is fresh, because any removal marks it stale.
  std::vector<Component*> stepping_;
  bool steppingStale_ = true;
};

}  // namespace corvane
