#pragma once

#include "engine/math/maths.h"

#include <algorithm>
#include <cmath>

#include <string_view>

namespace corvane {

/// Levels of detail for the built-in round meshes. The software renderer shades every corner and sets
/// up every triangle of every instance, however small it shows, so a round part that shows only a few
/// pixels across is drawn with a lighter form of its mesh, whose outline departs from the full one's by
/// well under a pixel at that size.
namespace detail_level {

/// Radii on screen, in pixels, below which a part takes the lighter form, and above which it takes
/// the full one back. Between the two a part keeps what it had, so that one on the edge does not
/// flicker between the two as it moves.
inline constexpr float kLighterBelow = 10.0f;
inline constexpr float kFullAbove = 13.0f;

/// The lighter form of a built-in mesh, or "" when it has none.
inline std::string_view LighterForm(std::string_view mesh) {
  if (mesh == "sphere") return "bead";
  if (mesh == "cylinder") return "cylinder-light";
  if (mesh == "cone") return "cone-light";
  return {};
}

/// How many pixels of the view one world unit at one unit's distance covers: half the view's height
/// over the tangent of half its vertical field of view. Orthographic views scale by their half height.
inline float PixelsPerUnit(float viewPixelsHigh, float fieldOfViewDegrees) {
  const float half = std::tan(fieldOfViewDegrees * 0.5f * math::kDegToRad);
  return half > 1e-6f ? viewPixelsHigh * 0.5f / half : 0.0f;
}

/// The radius of a shape's bounds placed by a world matrix: half its largest extent once scaled.
inline float PlacedRadius(const Mat4& world, Vec3 boundsMin, Vec3 boundsMax) {
  const Vec3 half = (boundsMax - boundsMin) * 0.5f;
  const Vec3 scale(glm::length(Vec3(world[0])), glm::length(Vec3(world[1])), glm::length(Vec3(world[2])));
  const Vec3 placed = half * scale;
  return std::max(placed.x, std::max(placed.y, placed.z));
}

/// Whether a part whose radius shows as many pixels takes the lighter form, given what it had.
inline bool TakesLighter(float screenRadius, bool hadLighter) {
  return hadLighter ? screenRadius <= kFullAbove : screenRadius < kLighterBelow;
}

}  // namespace detail_level
}  // namespace corvane
