/*
 * Switches a character between following its animation and falling as limbs. Collect builds lists
 * of handles to the limb bodies and colliders, and SetRagdoll walks those lists to flip every
 * switch together. Each limb carries a RagdollLimb that passes its contacts to the owner's event.
 * Handles are looked up at each use, so a limb that has gone is skipped.
 */
#include "engine/physics/ragdoll.h"

#include "engine/animation/animator.h"

namespace corvane {

void RagdollLimb::OnCollisionEnter(const Collision& collision) {
  if (Ragdoll* owner = ragdoll.Get()) owner->LimbContacted({&GetObject(), collision.collider, false});
}

void RagdollLimb::OnTriggerEnter(Collider& other) {
  if (Ragdoll* owner = ragdoll.Get()) owner->LimbContacted({&GetObject(), &other, true});
}

void Ragdoll::Collect() {
  limbs_.clear();
  colliders_.clear();
  Object& root = GetObject();
  Collider* main = mainCollider.Get();
  for (Rigidbody* body : root.GetAllInChildren<Rigidbody>(true)) {
    Object& limb = body->GetObject();
    // The root's own body is no limb: SetRagdoll switches it the opposite way.
    if (&limb == &root) continue;
    const Transform& t = limb.GetTransform();
    // The pose is relative to the parent, so it still fits after the character has moved or
    // turned.
    limbs_.push_back({body->GetHandle<Rigidbody>(), t.LocalPosition(), t.LocalRotation()});
    for (Collider* c : limb.GetAll<Collider>())
      if (c != main) colliders_.push_back(c->GetHandle<Collider>());
    // An existing teller is reused, so collecting again does not make a limb report twice.
    RagdollLimb* tell = limb.Get<RagdollLimb>();
    if (!tell) tell = &limb.Add<RagdollLimb>();
    tell->ragdoll = GetHandle<Ragdoll>();
  }
  // Must be set before SetRagdoll, which would otherwise call Collect again without end.
  collected_ = true;
  down_ = true;  // so that standing up below puts every switch in place
  SetRagdoll(false);
}

void Ragdoll::Remap(const CloneMap& map) {
  mainCollider = map(mainCollider);
  for (Limb& limb : limbs_) limb.body = map(limb.body);
  for (auto& c : colliders_) c = map(c);
}

void Ragdoll::Start() {
  if (!collected_) Collect();
}

void Ragdoll::SetRagdoll(bool down) {
  if (!collected_) Collect();
  // Read before down_ is overwritten. Calling with false while already up leaves the animated pose
  // alone.
  bool standingUp = down_ && !down;
  down_ = down;
  Object& root = GetObject();
  for (auto& c : colliders_)
    if (Collider* collider = c.Get()) collider->SetEnabled(down);
  // Standing up brings the limbs back to their rest pose before they follow the animation again.
  for (Limb& limb : limbs_) {
    Rigidbody* body = limb.body.Get();
    if (!body) continue;
    if (standingUp) {
      Transform& t = body->GetTransform();
      t.SetLocalPosition(limb.restPosition);
      t.SetLocalRotation(limb.restRotation);
    }
    body->SetKinematic(!down);
  }
  if (auto* animator = root.GetInChildren<Animator>(true)) animator->SetEnabled(!down);
  if (Collider* main = mainCollider.Get()) main->SetEnabled(!down);
  if (auto* own = root.Get<Rigidbody>()) own->SetKinematic(down);
}

void Ragdoll::PushLimbs(Vec3 push, ForceMode mode) {
  // With Impulse, a push of 10 gives a limb of mass 2 a speed change of 5, but one of mass 5 only
  // 2.
  for (Limb& limb : limbs_)
    if (Rigidbody* body = limb.body.Get()) body->AddForce(push, mode);
}

std::vector<Rigidbody*> Ragdoll::Limbs() const {
  std::vector<Rigidbody*> out;
  for (const Limb& limb : limbs_)
    if (Rigidbody* body = limb.body.Get()) out.push_back(body);
  return out;
}

std::vector<Collider*> Ragdoll::LimbColliders() const {
  std::vector<Collider*> out;
  for (const auto& c : colliders_)
    if (Collider* collider = c.Get()) out.push_back(collider);
  return out;
}

}  // namespace corvane
