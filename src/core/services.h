#pragma once

#include "engine/base/handle.h"
#include "engine/scene/object.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string_view>

namespace corvane {

/// Asking for a long-lived service that no scene has created.
class ServiceMissing : public std::runtime_error {
 public:
  explicit ServiceMissing(std::string_view className)
      : std::runtime_error(fmt::format(
            "{} not initialized. Please check if it is available within the scene.", className)) {}
};

/// The one registered instance of a long-lived service component. The slot holds a handle, so a destroyed
/// service reads as missing rather than dangling. `T` names itself in `kClassName`.
template <class T>
class SharedInstance {
 public:
  static T& GetSharedInstance() {
    if (T* t = slot_.Get()) return *t;
    throw ServiceMissing(T::kClassName);
  }
  /// The instance, or none: for services whose absence is not an error.
  static T* Find() { return slot_.Get(); }

 protected:
  /// Takes the slot (the newer instance wins) and keeps the object across scene loads.
  static void Register(T& self, bool keepAcrossScenes = true) {
    slot_ = self.template GetHandle<T>();
    if (keepAcrossScenes) self.GetObject().DontDestroyOnLoad();
  }

 private:
  static inline Handle<T> slot_;
};

}  // namespace corvane
