#pragma once

#include "engine/physics/physics.h"
#include "engine/scene/object.h"

#include <cstdint>

namespace corvane {

/// Moves its object as a walker moves: by the displacement asked for, but never down into solid
/// ground, and up over small rises, so that a run down a slope follows the slope. The object's origin
/// is its feet. Triggers and the object's own colliders are not ground.
class CharacterMover : public Copyable<CharacterMover> {
 public:
  /// How far above the feet the ground is looked for, so that a rise this high is stepped onto.
  float stepOffset = 0.4f;
  std::uint32_t layerMask = kAllLayers;

  /// Moves by `displacement` (world units); returns whether the feet stand on ground afterwards.
  bool Move(Vec3 displacement);
  bool IsGrounded() const { return grounded_; }
  bool WantsSteps() const override { return false; }

 private:
  bool grounded_ = false;
};

}  // namespace corvane
