/*
 * Moves an object by a displacement, then looks along a ray down through the new place for solid
 * ground, lifts the feet to it and remembers whether any was found.
 */
#include "engine/physics/character_mover.h"

#include "engine/physics/colliders.h"
#include "engine/scene/engine.h"

#include <algorithm>

namespace corvane {

bool CharacterMover::Move(Vec3 displacement) {
  // A disabled mover stays put and repeats its last answer.
  if (!Enabled()) return grounded_;
  Transform& transform = GetTransform();
  Vec3 target = transform.Position() + displacement;
  // Look down from a step above the feet to as far as the move falls.
  const float fall = std::max(0.0f, -displacement.y);
  const Vec3 from = target + Vec3{0, stepOffset, 0};
  const float reach = stepOffset + fall + 0.01f;
  grounded_ = false;
  for (const RaycastHit& hit : Physics::Of(GetEngine()).RaycastAll(from, {0, -1, 0}, reach, layerMask)) {
    if (!hit.collider || hit.collider->IsTrigger()) continue;
    if (&hit.GetObject() == &GetObject() || hit.GetObject().GetInParent<CharacterMover>() == this) continue;
    // Only ever raises: a target at 1.0 with ground at 1.3 ends at 1.3.
    target.y = std::max(target.y, hit.point.y);
    grounded_ = true;
    break;
  }
  transform.SetPosition(target);
  return grounded_;
}

}  // namespace corvane
