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
/// A part whose largest extent shows a radius below this many pixels covers a pixel or two at most, far
/// off in the haze: it is left out, since its corners cost as much as a near part's.
inline constexpr float kLeftOutBelow = 0.5f;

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

/// The radius, in pixels, of the round outline of a built-in shape placed by a world matrix, seen from
/// `eye` with `pixelsPerUnit` (at one unit's distance; orthographic views at any distance). A sphere's
/// is half its largest extent at its centre's distance. A cylinder's or cone's is its round section
/// across its own y at its nearer end, whatever its length: a long thin rod (a rail, a pole, a snow
/// lip along a wall) shows its sides by its thickness where it comes nearest.
inline float RoundPixels(std::string_view mesh, const Mat4& world, Vec3 boundsMin, Vec3 boundsMax, Vec3 eye,
                         float pixelsPerUnit, bool orthographic) {
  const Vec3 centre = Vec3(world * Vec4((boundsMin + boundsMax) * 0.5f, 1));
  float distance = glm::length(centre - eye);
  float radius = 0;
  if (mesh == "cylinder" || mesh == "cone") {
    const Vec3 half = (boundsMax - boundsMin) * 0.5f;
    radius = std::max(half.x * glm::length(Vec3(world[0])), half.z * glm::length(Vec3(world[2])));
    distance -= half.y * glm::length(Vec3(world[1]));
  } else {
    radius = PlacedRadius(world, boundsMin, boundsMax);
  }
  return radius * pixelsPerUnit / (orthographic ? 1.0f : std::max(distance, 1e-3f));
}

/// Whether a part whose radius shows as many pixels takes the lighter form, given what it had.
inline bool TakesLighter(float screenRadius, bool hadLighter) {
  return hadLighter ? screenRadius <= kFullAbove : screenRadius < kLighterBelow;
}

/// The radius of the sphere round a shape's bounds placed by a world matrix, about the bounds' placed
/// centre: the farthest of its corners, also where a parent's stretch and a child's turn shear it.
inline float EnclosingRadius(const Mat4& world, Vec3 boundsMin, Vec3 boundsMax) {
  const Vec3 half = (boundsMax - boundsMin) * 0.5f;
  const Vec3 x = Vec3(world[0]) * half.x, y = Vec3(world[1]) * half.y, z = Vec3(world[2]) * half.z;
  // The corners pair off through the centre, so four of the eight say how far they reach.
  float reach = 0;
  for (const Vec3 corner : {x + y + z, x + y - z, x - y + z, x - y - z})
    reach = std::max(reach, glm::length(corner));
  return reach;
}

/// What a camera takes in: the space between its four sides and its near and far planes. The software
/// renderer works out every corner of every instance it is given, also of those wholly out of the
/// picture (the scenery behind the camera and beside a narrow upright view, a course's bends), so an
/// instance whose bounds lie wholly outside is not given to it.
class ViewVolume {
 public:
  /// A perspective view from `eye`, turned by `rotation` (looking along its +z), `fieldOfViewDegrees`
  /// high and `aspect` times as wide as high.
  static ViewVolume Perspective(Vec3 eye, Quat rotation, float fieldOfViewDegrees, float aspect,
                                float nearClip, float farClip) {
    ViewVolume v(eye, rotation, nearClip, farClip);
    const float up = std::tan(fieldOfViewDegrees * 0.5f * math::kDegToRad);
    v.halfSlope_ = {up * aspect, up};
    // A side's plane through the eye, as a unit normal: what lies at (x, z) is that far inside it.
    v.sideScale_ = {1 / std::sqrt(1 + v.halfSlope_.x * v.halfSlope_.x),
                    1 / std::sqrt(1 + v.halfSlope_.y * v.halfSlope_.y)};
    return v;
  }
  /// An orthographic view `halfHeight` high either side of its centre line.
  static ViewVolume Orthographic(Vec3 eye, Quat rotation, float halfHeight, float aspect, float nearClip,
                                 float farClip) {
    ViewVolume v(eye, rotation, nearClip, farClip);
    v.orthographic_ = true;
    v.halfSize_ = {halfHeight * aspect, halfHeight};
    return v;
  }

  /// Whether any of a sphere round `centre` may show.
  bool MaySee(Vec3 centre, float radius) const {
    const Vec3 p = toView_ * (centre - eye_);
    if (p.z < near_ - radius || p.z > far_ + radius) return false;
    if (orthographic_)
      return std::fabs(p.x) <= halfSize_.x + radius && std::fabs(p.y) <= halfSize_.y + radius;
    return (p.z * halfSlope_.x - std::fabs(p.x)) * sideScale_.x >= -radius &&
           (p.z * halfSlope_.y - std::fabs(p.y)) * sideScale_.y >= -radius;
  }

 private:
  ViewVolume(Vec3 eye, Quat rotation, float nearClip, float farClip)
      : eye_(eye), toView_(glm::inverse(rotation)), near_(nearClip), far_(farClip) {}

  Vec3 eye_;
  Quat toView_;
  float near_, far_;
  bool orthographic_ = false;
  Vec2 halfSlope_{0}, sideScale_{1}, halfSize_{0};
};

}  // namespace detail_level
}  // namespace corvane
