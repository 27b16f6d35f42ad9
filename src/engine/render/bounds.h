#pragma once

#include "engine/math/maths.h"
#include "engine/render/components.h"

#include <optional>

namespace corvane {

// World boxes of what is drawn, worked out from the scene alone: current right after a move or a turn,
// with or without a renderer, so that rules may lean on them.

/// The sprite's rectangle (size, pivot, the object's scale and turn) in world space.
Bounds WorldBounds(const SpriteRenderer& sprite);
/// The mesh's box in world space; a point at the object when the engine has no such mesh.
Bounds WorldBounds(const MeshRenderer& mesh);
/// Everything drawn by sprites and meshes on the object and, when asked, its shown children.
std::optional<Bounds> DrawnBounds(const Object& object, bool includeChildren = true);

}  // namespace corvane
