#pragma once

#include "engine/math/maths.h"

namespace corvane::parts {

/// How one box of a row laid every `step` units along a track segment (a road's asphalt, a kerb, a bank
/// of snow) is drawn. Neighbours must reach under or over each other's ends, or the outside of a bend
/// opens between them; yet where two faces lie in one plane, rounding picks which one shows, and it
/// changes as the camera moves. So every other box is drawn at its full size and exactly its step long,
/// and the ones between are drawn in on every face along the track and reach `reach` beneath both
/// neighbours: each shows exactly its step, and a gap opening on a bend shows the lower box. A
/// segment's first box is a lower one and reaches beneath the last of the segment before; when that
/// last falls on a lower place too (a row of odd count), it reaches only backwards and is drawn in by
/// half as much, above the next first box and below its own neighbour. (A row of one box is such a
/// last box, so two of them must not follow each other.)
struct SlabRow {
  float step = 10;  ///< from one box's place to the next
  float reach = 1;  ///< how far a lower box goes beneath a neighbour's end
  float inset = 0;  ///< how far a lower box is drawn in on each face along the track

  struct Slab {
    float shift = 0;   ///< from the box's place to its centre, along the track
    float length = 0;  ///< its length along the track
    float inset = 0;   ///< drawn in by this on each face along the track
    /// The box's size for a cross-section of `across` (sideways, upright) at full size.
    Vec3 Size(float across, float upright) const { return {across - 2 * inset, upright - 2 * inset, length}; }
    /// Its top's height over the centre of a box `upright` high at full size. A row whose sides never
    /// show (ground beside a road) is best laid as flat faces at that height: where a box's end stands
    /// a hair over the lower one before it, that end shows as a thin line across the row, lit as a face
    /// turned to the camera.
    float Top(float upright) const { return upright / 2 - inset; }
  };

  /// Box `index` of a segment's `count`.
  Slab At(int index, int count) const { return At(index, count, step); }
  /// The same for a box whose own step is `length` (a row that ends in a shorter box); its place is
  /// then the middle of that length.
  Slab At(int index, int count, float length) const {
    if (index % 2 == 1) return {0, length, 0};
    if (index == count - 1) return {-reach / 2, length + reach, inset / 2};
    return {0, length + 2 * reach, inset};
  }
};

}  // namespace corvane::parts
