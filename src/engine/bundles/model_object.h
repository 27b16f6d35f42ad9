#pragma once

#include "engine/bundles/model.h"
#include "engine/scene/object.h"

#include <map>
#include <string>
#include <string_view>

namespace corvane {

/// Builds a baked model under `root`: one child object per joint, named after it, drawing the joint's
/// mesh from the library ("<reference>/<joint>", where reference is "bundle/path:model") and placed at
/// its pivot relative to its parent joint, so that turning a joint's object turns the part about its
/// pivot. Returns the objects by joint name.
std::map<std::string, Object*, std::less<>> AttachModel(Object& root, const Model& model,
                                                        std::string_view reference);

}  // namespace corvane
