#pragma once

#include "engine/render/mesh.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

/// One movable part of a model: its own mesh, with vertices relative to its pivot.
struct ModelJoint {
  std::string name;
  std::string parent;  // "" for a joint at the model's root
  Vec3 pivot{0};       // in the model's space
  std::shared_ptr<const MeshData> mesh;
};

/// A baked model: the meshes of its joints, in the order the source names them.
struct Model {
  std::vector<ModelJoint> joints;
  const ModelJoint* Find(std::string_view joint) const {
    for (const ModelJoint& j : joints)
      if (j.name == joint) return &j;
    return nullptr;
  }
};

/// The binary form of a baked model, little-endian: "CVMD", version, joints, and for each joint its
/// name, parent, pivot, bounds, then positions, normals, RGBA8 colours and 32-bit indices.
std::string EncodeModel(const Model& model);
/// Reads a baked model; none, with the reason in `error`, when it is cut short or inconsistent.
std::optional<Model> DecodeModel(std::string_view bytes, std::string* error = nullptr);

/// Adds each joint's mesh to the library as "<prefix>/<joint>" ("bundle/path:model/joint").
void AddToLibrary(const Model& model, std::string_view prefix, MeshLibrary& library);

}  // namespace corvane
