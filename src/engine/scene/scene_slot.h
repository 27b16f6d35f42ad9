#pragma once

#include "engine/scene/engine.h"

#include <memory>

namespace corvane {

/// The one component of its kind that the rest of its scene reaches without a search, such as a
/// vehicle's companion on the track. It claims the engine's slot for its type when it wakes and lets it
/// go when it is destroyed; `Find` gives it only to its own scene, so that a scene being unloaded never
/// hands its component to the next one.
template <class T>
class SceneSlot {
 public:
  static T* Find(Scene& scene) {
    Held* slot = scene.GetEngine().template GetService<Held>();
    T* held = slot ? slot->component.Get() : nullptr;
    return held && !held->IsDestroyed() && &held->GetScene() == &scene ? held : nullptr;
  }

  static void Claim(T& component) {
    Engine& engine = component.GetEngine();
    Held* slot = engine.template GetService<Held>();
    if (!slot) {
      engine.SetService(std::make_shared<Held>());
      slot = engine.template GetService<Held>();
    }
    slot->component = component.template GetHandle<T>();
  }

  static void Release(T& component) {
    Held* slot = component.GetEngine().template GetService<Held>();
    if (slot && slot->component.Get() == &component) slot->component = {};
  }

 private:
  struct Held {
    Handle<T> component;
  };
};

}  // namespace corvane
