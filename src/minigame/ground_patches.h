#pragma once

#include "engine/math/maths.h"

#include <vector>

namespace corvane {
class Object;
}

namespace corvane::parts {

/// Flat patches laid where they fall on one ground (a stretch's fields, beds, puddles). Where two
/// overlap with their tops in one plane, depth rounding picks the shade that shows, and it changes as
/// the camera moves; a hair between them is not told apart from far off and high up. So a patch lies
/// over every patch laid before it that it overlaps, a level of `rise` above the highest of them (a
/// stream laid after the fields runs over them): what overlaps nothing keeps the first level and looks
/// as it was laid.
class GroundPatches {
 public:
  explicit GroundPatches(float rise) : rise_(rise) {}

  /// Raises `patch` (a box standing on the ground, placed, sized and turned about the upright in its
  /// parent's space, every patch the same height) to its level, keeping its foot; returns the level.
  int Lay(Object& patch);
  /// The same for the pieces of one patch of one colour (a stream laid in reaches): they take one level
  /// over whatever any of them overlaps, and lie in one plane where they overlap each other, since it
  /// makes no difference which of them shows there.
  int Lay(const std::vector<Object*>& pieces);

  /// Where a patch lies on the ground: its centre and the halves of its two sides, as vectors.
  struct Footprint {
    Vec2 centre, across, along;
  };
  /// Whether two footprints share any ground (sides that only touch do not).
  static bool Overlap(const Footprint& a, const Footprint& b);

 private:
  float rise_;
  struct Laid {
    Footprint footprint;
    int level;
  };
  std::vector<Laid> laid_;
};

}  // namespace corvane::parts
