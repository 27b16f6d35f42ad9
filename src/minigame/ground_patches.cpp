/*
 * Stacks flat boxes so that overlapping ones differ in height. Lay reduces each box to a rectangle
 * on the ground, tests it against those already laid and makes the box taller by its level. Each
 * result is remembered, so the order of the calls decides what lies on top.
 */
#include "minigame/ground_patches.h"

#include "engine/scene/object.h"

#include <algorithm>
#include <cmath>

namespace corvane::parts {
namespace {

// Half the rectangle's extent along a unit axis, whichever way its sides point.
float Reach(const GroundPatches::Footprint& f, Vec2 axis) {
  return std::abs(glm::dot(f.across, axis)) + std::abs(glm::dot(f.along, axis));
}

GroundPatches::Footprint FootprintOf(const Transform& t) {
  const Vec3 at = t.LocalPosition(), half = t.LocalScale() * 0.5f;
  const Vec3 across = t.LocalRotation() * Vec3{half.x, 0, 0}, along = t.LocalRotation() * Vec3{0, 0, half.z};
  return {{at.x, at.z}, {across.x, across.z}, {along.x, along.z}};
}

}  // namespace

bool GroundPatches::Overlap(const Footprint& a, const Footprint& b) {
  // Two rectangles share ground unless one of their four sides' directions parts them.
  const Vec2 gap = b.centre - a.centre;
  for (Vec2 side : {a.across, a.along, b.across, b.along}) {
    const float length = glm::length(side);
    if (length <= 0) continue;
    const Vec2 axis = side / length;
    // Half-extents of 2 and 1 with centres 3 apart only touch, and count as parted.
    if (std::abs(glm::dot(gap, axis)) >= Reach(a, axis) + Reach(b, axis)) return false;
  }
  return true;
}

int GroundPatches::Lay(Object& patch) { return Lay(std::vector<Object*>{&patch}); }

int GroundPatches::Lay(const std::vector<Object*>& pieces) {
  std::vector<Footprint> footprints;
  int level = 0;
  for (Object* piece : pieces) {
    footprints.push_back(FootprintOf(piece->GetTransform()));
    // The group's own pieces are not in laid_ yet, so they cannot raise one another.
    for (const Laid& other : laid_)
      if (Overlap(footprints.back(), other.footprint)) level = std::max(level, other.level + 1);
  }
  for (size_t i = 0; i < pieces.size(); ++i) {
    laid_.push_back({footprints[i], level});
    if (level == 0) continue;
    Transform& t = pieces[i]->GetTransform();
    const Vec3 at = t.LocalPosition(), size = t.LocalScale();
    // With rise 0.01, a box 0.02 high centred at 0.01 becomes 0.04 high at level 2, centred at
    // 0.02: its foot stays at 0.
    const float foot = at.y - size.y / 2, height = size.y + static_cast<float>(level) * rise_;
    t.SetLocalScale({size.x, height, size.z});
    t.SetLocalPosition({at.x, foot + height / 2, at.z});
  }
  return level;
}

}  // namespace corvane::parts
