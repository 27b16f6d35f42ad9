/*
 * Creates one scene object per joint in a single pass, hanging each under its parent joint's
 * object or the root. Objects are found by joint name, so names must be distinct.
 */
#include "engine/bundles/model_object.h"

#include "engine/render/components.h"
#include "engine/scene/scene.h"

#include <fmt/format.h>

namespace corvane {

std::map<std::string, Object*, std::less<>> AttachModel(Object& root, const Model& model,
                                                        std::string_view reference) {
  std::map<std::string, Object*, std::less<>> parts;
  for (const ModelJoint& joint : model.joints) {
    // Joints come after their parents, so the parent's object is already there.
    const ModelJoint* parent = joint.parent.empty() ? nullptr : model.Find(joint.parent);
    // A parent name that the model lacks also leads to the root.
    Object* parentObject = parent ? parts.at(parent->name) : &root;
    Object& part = root.GetScene().Create(joint.name, parentObject);
    // Pivots are in model space: (0, 5, 0) under a parent at (0, 3, 0) becomes (0, 2, 0).
    part.GetTransform().SetLocalPosition(joint.pivot - (parent ? parent->pivot : Vec3(0)));
    part.Add<MeshRenderer>().mesh = fmt::format("{}/{}", reference, joint.name);
    parts[joint.name] = &part;
  }
  return parts;
}

}  // namespace corvane
