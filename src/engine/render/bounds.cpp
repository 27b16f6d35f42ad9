/*
 * Works out world boxes from transforms and local extents. Both `WorldBounds` forms find a local
 * box and pass it to `Corners`; `DrawnBounds` merges their results down the object tree.
 */
#include "engine/render/bounds.h"

#include "engine/render/mesh.h"
#include "engine/scene/engine.h"

namespace corvane {

namespace {
// All eight corners are transformed because a turn can make any of them the outermost. The bits of
// `i` choose max over min for x, y and z: 5 takes max x, min y, max z.
Bounds Corners(const Transform& t, Vec3 min, Vec3 max) {
  Bounds b = Bounds::Around(t.TransformPoint(min));
  for (int i = 1; i < 8; ++i)
    b.Encapsulate(t.TransformPoint({i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z}));
  return b;
}
}  // namespace

Bounds WorldBounds(const SpriteRenderer& sprite) {
  Vec3 min(-sprite.pivot * sprite.size, 0);
  Vec3 max((Vec2(1) - sprite.pivot) * sprite.size, 0);
  return Corners(sprite.GetTransform(), min, max);
}

Bounds WorldBounds(const MeshRenderer& renderer) {
  const Transform& t = renderer.GetTransform();
  auto* library = renderer.GetEngine().GetService<MeshLibrary>();
  auto mesh = library ? library->Find(renderer.mesh) : nullptr;
  if (!mesh) return Bounds::Around(t.Position());
  return Corners(t, mesh->boundsMin, mesh->boundsMax);
}

std::optional<Bounds> DrawnBounds(const Object& object, bool includeChildren) {
  std::optional<Bounds> out;
  auto take = [&](const Bounds& b) {
    // The first box starts the result, so the world origin is never drawn in by default.
    if (!out) {
      out = b;
      return;
    }
    out->Encapsulate(b.min);
    out->Encapsulate(b.max);
  };
  for (auto* s : object.GetAll<SpriteRenderer>()) take(WorldBounds(*s));
  for (auto* m : object.GetAll<MeshRenderer>()) take(WorldBounds(*m));
  if (includeChildren)
    for (Object* child : object.GetTransform().Children())
      if (child->ActiveSelf())
        if (auto b = DrawnBounds(*child, true)) take(*b);
  return out;
}

}  // namespace corvane
