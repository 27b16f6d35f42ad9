#pragma once

#include "engine/scene/object.h"

#include <any>

namespace corvane {

/// The root controller of a scene. The navigator stores the scene argument after the scene's objects are
/// created and before their start steps; the start step then calls `OnSceneReady` once.
class SceneControllerBase : public Component {
 public:
  void Start() override { OnSceneReady(); }
  virtual void OnSceneReady() {}
  virtual void OnTransitionComplete() {}

  /// A text for the menu scene, a run record for the game-over scene, a play mode for the start scene.
  std::any Arguments;
};

/// The argument as T, whether it was handed over as a T or as a shared pointer to one; none otherwise.
template <class T>
const T* ArgumentAs(const std::any& argument) {
  if (const T* t = std::any_cast<T>(&argument)) return t;
  if (const auto* p = std::any_cast<std::shared_ptr<T>>(&argument)) return p->get();
  return nullptr;
}

}  // namespace corvane
