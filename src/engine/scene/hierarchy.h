#pragma once

#include "engine/scene/object.h"

#include <vector>

namespace corvane {

/// The object and every active object below it, depth first in child order with the object itself
/// first (also when it is hidden); a hidden object takes its children with it. Hierarchy order is data
/// here: a list of places read in this order keeps the order they were laid out in.
inline std::vector<Object*> ActiveSelfAndDescendants(Object& root) {
  std::vector<Object*> out{&root};
  // Each object comes before its children, and its children before its next sibling.
  const auto visit = [&out](const auto& self, const Object& parent) -> void {
    for (Object* child : parent.GetTransform().Children()) {
      if (!child->ActiveSelf() || child->IsDestroyed()) continue;
      out.push_back(child);
      self(self, *child);
    }
  };
  visit(visit, root);
  return out;
}

}  // namespace corvane
