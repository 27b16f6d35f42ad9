/*
 * Moves and resets the parts of a climbing column: sliding or breaking platforms, chunks laid end
 * to end, the climber's side wrap and the camera's rise. InitNode sets the limit that sideways
 * travel turns on. Reset undoes what BreakApart did to the pieces, while DisableNode turns the
 * trigger back on.
 */
#include "minigame/climb_column.h"

#include "engine/scene/engine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace corvane {

void PlatformNode::Reset() {
  IsNodeCrossed = false;
  for (Rigidbody2D* piece : Pieces) {
    piece->SetKinematic(true);
    piece->SetVelocity({0, 0});
    piece->SetAngularVelocity(0);
    piece->SetGravityScale(1);
    piece->GetTransform().SetLocalPosition(Vec3{0});
    piece->GetTransform().SetLocalEuler({0, 0, 0});
  }
}

void PlatformNode::DisableNode() {
  GetObject().SetActive(false);
  if (Collider2D) Collider2D->SetEnabled(true);
}

std::string PlatformNode::BreakCall() const {
  return "break " + std::to_string(reinterpret_cast<std::uintptr_t>(this));
}

void PlatformNode::InitNode(float viewAspect, float viewHalfWidth) {
  IsNodeCrossed = false;
  // Multiplies the scale already there, so a second call on the same node would scale it twice.
  GetTransform().SetLocalScale(GetTransform().LocalScale() * (Scalefactor * viewAspect));
  _maxValue = viewHalfWidth - 1.5f;
}

void PlatformNode::StepSideways() {
  Transform& t = GetTransform();
  const Vec3 p = t.Position();
  const float step = _moveSpeed * GetEngine().DeltaTime();
  const float dx = _pos.x - p.x;
  if (std::fabs(dx) <= step) {
    t.SetPosition({_pos.x, p.y, p.z});
    // The limit was within one step, so the node lands on it exactly and the target flips sign,
    // say from 3 to -3.
    _pos.x = -_pos.x;
  } else {
    t.SetPosition({p.x + (dx > 0 ? step : -step), p.y, p.z});
  }
}

void PlatformNode::BreakApart(const PlatformBreak& how) {
  if (Collider2D) Collider2D->SetEnabled(false);
  Random& random = GetEngine().GetRandom();
  for (Rigidbody2D* piece : Pieces) {
    piece->SetKinematic(false);
    piece->SetGravityScale(how.gravityScale ? how.gravityScale(random) : 1.0f);
    piece->SetAngularVelocity(random.Range(-how.spin, how.spin));
    piece->SetVelocity({random.Range(-how.speed, how.speed), random.Range(0.0f, how.speed)});
  }
}

Vec3 ColumnChunk::PlaceAt(Vec3 base) {
  if (GenarationCollider) GenarationCollider->SetEnabled(true);
  GetTransform().SetPosition(base);
  return NextBasePoint ? NextBasePoint->GetTransform().Position() : base;
}

bool WrapAcross(Transform& climber, float halfWidth) {
  // The climber lands exactly on the opposite edge, and the strict comparisons keep it from
  // wrapping straight back.
  const Vec3 p = climber.Position();
  if (p.x > halfWidth)
    climber.SetPosition({-halfWidth, p.y, 0});
  else if (p.x < -halfWidth)
    climber.SetPosition({halfWidth, p.y, 0});
  else
    return false;
  return true;
}

float FollowUpward(float cameraY, float targetY, float rate, float deltaTime) {
  if (cameraY >= targetY) return cameraY;
  // With the camera at 0, the target at 10 and a product of 0.1, the result is 9; a product of 1
  // or more leaves the camera where it is.
  return targetY + (cameraY - targetY) * std::min(1.0f, rate * deltaTime);
}

}  // namespace corvane
