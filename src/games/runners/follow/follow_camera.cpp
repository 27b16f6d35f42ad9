/*
 * Moves the chase cameras in the physics step. InitializeNew sets up the rig, then each
 * FixedUpdate runs Step, which works out targetPos and targetRot from the followed body and its
 * eased velocity, and copies them to the camera. Derived cameras change the height in BeforeStep
 * and the final rotation in Finish. The two simple followers at the end use no rig and close a
 * fixed share of the gap each step.
 */
#include "games/runners/follow/follow_camera.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"

#include <algorithm>

namespace corvane {

namespace {

// An object still alive is reused, so a repeated InitializeNew does not pile up rigs; name and
// parent matter only on creation.
Object* MakeOrTake(Handle<Object>& held, Scene& scene, const std::string& name, Object* parent) {
  if (Object* o = held.Get()) return o;
  Object& o = scene.Create(name, parent);
  held = o.GetHandle();
  return &o;
}

}  // namespace

void FollowCameraRig::Awake() {
  if (targetPlayer) InitializeNew(targetPlayer);
}

void FollowCameraRig::InitializeNew(Handle<Object> target) {
  targetPlayer = target;
  Object* player = target.Get();
  if (!player) return;
  // Without a body of its own to follow, the camera follows the target.
  if (!rotator) rotator = target;
  Object* follow = rotator.Get();
  Scene& scene = GetObject().GetScene();
  Object* smoother = MakeOrTake(smoothObj, scene, rigName_ + " Smoother", nullptr);
  // Starting right on the body keeps the camera from swinging in from elsewhere.
  smoother->GetTransform().SetPosition(follow->GetTransform().Position());
  smoother->GetTransform().SetRotation(follow->GetTransform().Rotation());
  Object* pivot = MakeOrTake(tempRot, scene, rigName_ + " Rotator", smoother);
  pivot->GetTransform().SetLocalPosition(Vec3(0));
  pivot->GetTransform().SetLocalRotation(Quat{1, 0, 0, 0});
  if (auto* body = player->Get<Rigidbody>()) targetBody = body->GetHandle<Rigidbody>();
  // Like rotator, rb is filled only when empty: a later call with another target keeps the bodies
  // already followed.
  if (!rb) rb = targetBody;
}

void FollowCameraRig::FixedUpdate() {
  Step(GetEngine().FixedDeltaTime());
  // Without a rig Step returns early, and the camera must not jump to an unset target.
  if (smoothObj && tempRot && rotator) {
    GetTransform().SetPosition(targetPos);
    GetTransform().SetRotation(targetRot);
  }
}

void FollowCameraRig::OnDestroy() {
  // The smoother has no parent, so it would outlive the camera; the pivot goes first as its child.
  for (Handle<Object>* rig : {&tempRot, &smoothObj})
    if (Object* o = rig->Get()) o->Destroy();
}

void FollowCameraRig::Step(float dt) {
  BeforeStep();
  Object* follow = rotator.Get();
  Object* smoother = smoothObj.Get();
  Object* pivot = tempRot.Get();
  if (!follow || !smoother || !pivot) return;
  const Transform& r = follow->GetTransform();

  const Vec3 velocity = rb.Get() ? rb.Get()->Velocity() : Vec3(0);
  localVel = glm::inverse(r.Rotation()) * velocity;
  // At a rate of 10 and a step of 0.02 s this is 0.2; the clamp prevents overshooting on long
  // steps.
  const float s = math::Clamp01(smoothRate * dt);
  smoothVel += (localVel - smoothVel) * s;

  // With the defaults, 5 units a second give a distance of 6.5, and 10 or more give 7.
  distance = initialDist + std::min(maxVelDist, 0.1f * glm::length(Vec3(smoothVel.x, 0, smoothVel.z)));
  height = initialHeight - math::Clamp(0.1f * smoothVel.y, -maxVelDist, maxVelDist);

  Transform& st = smoother->GetTransform();
  st.SetPosition(r.Position() - r.Right() * math::Clamp(0.1f * smoothVel.x, -maxVelDist, maxVelDist));
  st.SetRotation(math::Lerp(st.Rotation(), r.Rotation(), smoothRate * dt));

  // No look input: the look direction settles straight back.
  localDir = math::Slerp(localDir, Vec3(0, 0, -1), 0.1f);
  Transform& pt = pivot->GetTransform();
  pt.SetLocalPosition(Vec3(localDir.x * distance, height, localDir.z * distance));
  // Looks along the smoothed heading, not at the body, so height and distance do not tilt the
  // view.
  pt.SetRotation(math::LookRotation(st.Rotation() * -localDir, math::kUp));

  targetPos = pt.Position() + (highPoint - pt.Position()) * castDist;
  targetRot = Finish(math::LookRotation(pt.Forward(), pt.Up()));
}

void ToughRunnerCameraController::InitializeNew(Handle<Object> target) {
  FollowCameraRig::InitializeNew(target);
  // The height at this moment is what a later raise returns to, so call it before any lowering.
  startHeight = initialHeight;
}

void ToughRunnerCameraController::ResetRigidBody(int type) {
  const std::size_t i = type == 0 ? 0 : 1;
  rb = rbType[i];
  rotator = rotatorType[i];
}

void ToughRunnerCameraController::BeforeStep() {
  // Runs until the caller clears the flag, whereas the raise clears its own. Clear this one before
  // raising, or the two cancel out.
  if (isdecreaseHeight && initialHeight > 1.5f) initialHeight -= 0.05f;
  if (isIncreaseHeight) {
    if (initialHeight < startHeight) initialHeight += 0.05f;
    if (initialHeight >= startHeight) isIncreaseHeight = false;
  }
}

Quat ToughRunnerCameraController::Finish(Quat rotation) const {
  Vec3 euler = math::ToEuler(rotation);
  euler.x += XRotation;
  return math::FromEuler(euler);
}

void ToughCameraFollow::FixedUpdate() {
  const Object* t = target.Get();
  if (!t) return;
  Vec3 p = GetTransform().Position();
  // Eases by a share per step, not per second: at 0.125 a gap of 8 shrinks to 7, then to about
  // 6.1.
  p.z += (t->GetTransform().Position().z + offset.z - p.z) * math::Clamp01(smoothSpeed);
  GetTransform().SetPosition(p);
}

void WBCameraFollow::FixedUpdate() {
  const Object* t = target.Get();
  if (!t) return;
  const Vec3 goal = t->GetTransform().Position();
  Vec3 p = GetTransform().Position();
  p += (goal + offset - p) * math::Clamp01(smoothSpeed);
  GetTransform().SetPosition(p);
  // A camera exactly on its target has no direction to look in, so it keeps its rotation.
  if (glm::length(goal - p) > 1e-6f) GetTransform().SetRotation(math::LookRotation(goal - p, math::kUp));
}

}  // namespace corvane
