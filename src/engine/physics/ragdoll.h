#pragma once

#include "engine/base/event.h"
#include "engine/physics/joint.h"

#include <vector>

namespace corvane {

class Ragdoll;

/// A solid or trigger contact of one limb of a ragdoll.
struct LimbContact {
  Object* limb = nullptr;
  Collider* other = nullptr;
  bool trigger = false;
};

/// Put on each limb by its ragdoll: tells the ragdoll what the limb touches.
class RagdollLimb : public Copyable<RagdollLimb> {
 public:
  Handle<Ragdoll> ragdoll;
  void Remap(const CloneMap& map) override { ragdoll = map(ragdoll); }
  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;
  bool WantsSteps() const override { return false; }
};

/// A character that stands on its animation and falls as jointed limbs. The limbs are the objects below
/// this one with a rigid body of their own (held together by Joints); the standing character is this
/// object's own body and its main collider. Up, the limbs are kinematic with their colliders off and
/// follow the animation; down, they are dynamic and solid, the animator is off, the main collider is off
/// and the own body is kinematic, so the limbs fall where they are.
class Ragdoll : public Copyable<Ragdoll> {
 public:
  /// The standing shape; none leaves the object's colliders alone.
  Handle<Collider> mainCollider;
  /// Raised when a limb meets something, up or down (while up its colliders are off).
  Event<const LimbContact&> LimbContacted;

  /// Gathers the limbs and their colliders; their poses now are the rest pose that standing up brings
  /// back. Runs by itself before the first frame when not called, and stands the character up.
  void Collect();
  void SetRagdoll(bool down);
  bool IsRagdoll() const { return down_; }
  /// The same push on every limb: an impulse acts at once, a force over the next physics step.
  void PushLimbs(Vec3 push, ForceMode mode = ForceMode::Impulse);
  std::vector<Rigidbody*> Limbs() const;
  std::vector<Collider*> LimbColliders() const;

  void Start() override;
  void Remap(const CloneMap& map) override;
  bool WantsSteps() const override { return false; }

 private:
  struct Limb {
    Handle<Rigidbody> body;
    Vec3 restPosition{0};
    Quat restRotation{1, 0, 0, 0};
  };
  std::vector<Limb> limbs_;
  std::vector<Handle<Collider>> colliders_;
  bool collected_ = false;
  bool down_ = false;
};

}  // namespace corvane
