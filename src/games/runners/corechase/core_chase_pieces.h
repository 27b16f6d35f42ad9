#pragma once

#include "games/runners/corechase/core_chase.h"

namespace corvane::chase_pieces {

/// How long a piece is that turns `degrees` on a circle of `radius` and runs on `after` units straight.
float TurnLength(float radius, float degrees, float after);

// The rules of the pieces laid along a chase road, which every world of the chase shares; each world
// draws its pieces on them in its own look. Each takes an object already placed on the segment.

/// A colour gate across a road `halfWidth` either side of the centre: the barricade whose colours the
/// ball takes as it rolls through the trigger, and the paint that shows them. It becomes the gate of
/// the piece whose colours are `colours`.
ChasePaint& Gate(Object& gate, float halfWidth, CoreChaseColorController& colours);

/// Something the ball smashes for `points` of `type` (a block, a brick, a lamp), met by a trigger of
/// `size` centred at `centre`, and the paint that shows its colour.
ChasePaint& Smashable(Object& o, const char* tag, ColorChaseCollectableType type, int points, Vec3 size,
                      Vec3 centre = Vec3{0});

/// A coin worth 5, met by a sphere of 0.6.
void Coin(Object& coin);

/// An arch over a road `halfWidth` either side of the centre, worth 20 when the ball rolls under it.
void Arch(Object& arch, float halfWidth);

/// One burst of a smash: how many, how fast, how big, how long they live and how they fall.
struct SmashBurst {
  const char* name;
  int count;
  MinMax speed, size, life;
  float gravity;
};
/// How a world's smash looks: cube chunks that tumble up to `spin` degrees a second either way, and a
/// glow of sparks; both are slowed by `drag` and start within `radius` of the block.
struct SmashLook {
  SmashBurst chunks, glow;
  float spin, drag, radius;
};
/// What a smashed block leaves: the explosion on `root`, which plays its two bursts where the block was.
void Explosion(Object& root, const SmashLook& look);

}  // namespace corvane::chase_pieces
