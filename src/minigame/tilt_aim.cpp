/*
 * Moves an aim point by tilt within the camera's view, times how long it rests on a target, and
 * draws a fill as a ring of beads. Start turns the main camera's view into bounds for the pointer,
 * and each physics step then moves the pointer and copies its position to the object. The hold
 * timer and the ring know nothing of the aim, so a caller has to pass targets and fill between
 * them.
 */
#include "minigame/tilt_aim.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <cmath>

namespace corvane {

Vec4 CameraViewAt(const Camera& camera, float distance, Vec2 screenSize) {
  const Vec3 low = camera.ScreenToWorld({0, 0}, distance, screenSize);
  const Vec3 high = camera.ScreenToWorld(screenSize, distance, screenSize);
  // Sorting the two corners keeps min below max whichever way the camera's axes run.
  return {std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x), std::max(low.y, high.y)};
}

void TiltAim::Start() {
  const Vec3 at = GetObject().GetTransform().Position();
  pointer.position = {at.x, at.y};
  Object* cameraObject = GetScene().FindWithTag(Camera::kMainTag);
  Camera* camera = cameraObject ? cameraObject->Get<Camera>() : nullptr;
  // Without a main camera the pointer keeps the bounds it already had and the view stays zero.
  if (!camera) return;
  const float distance = std::fabs(at.z - cameraObject->GetTransform().Position().z);
  view_ = CameraViewAt(*camera, distance, GetEngine().Input().screenSize);
  // With the default insets, a view from -5 to 5 across and -3 to 3 up leaves -4.9 to 4.3 and -2.9
  // to 2.6.
  pointer.min = {view_.x + inset.x, view_.y + inset.z};
  pointer.max = {view_.z - inset.y, view_.w - inset.w};
}

void TiltAim::FixedUpdate() {
  if (!moving) return;
  pointer.Step(GetEngine().Input().acceleration, GetEngine().FixedDeltaTime());
  const Vec3 at = GetObject().GetTransform().Position();
  GetObject().GetTransform().SetPosition({pointer.position.x, pointer.position.y, at.z});
}

void TiltAim::Place(Vec2 at) {
  // The pointer moves along with the object; otherwise the next physics step would put the object
  // back at the old place.
  pointer.position = at;
  const Vec3 now = GetObject().GetTransform().Position();
  GetObject().GetTransform().SetPosition({at.x, at.y, now.z});
}

bool HoldToPick::Step(int due) {
  if (inside < 0 || inside != due) return false;
  // At the default rate, 12 steps leave 0.04 and the 13th picks the target.
  fill -= rate;
  if (fill > 0) return false;
  fill = 1;
  return true;
}

FillRing& FillRing::Create(Object& parent, float radius, int beads, float beadSize, Color lit, Color unlit,
                           int order) {
  Scene& scene = parent.GetScene();
  Object& root = scene.Create("FillRing", &parent);
  auto& ring = root.Add<FillRing>();
  ring.lit_ = lit;
  ring.unlit_ = unlit;
  for (int i = 0; i < beads; ++i) {
    // The half step puts the top between two beads: with four beads the first sits at 45 degrees
    // and the next at -45, going clockwise.
    const float a =
        math::kPi / 2 - 2 * math::kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(beads);
    Object& bead = scene.Create("Bead", &root);
    bead.GetTransform().SetLocalPosition({std::cos(a) * radius, std::sin(a) * radius, 0});
    auto& sprite = bead.Add<SpriteRenderer>();
    sprite.size = {beadSize, beadSize};
    sprite.cornerRadius = beadSize / 2;
    sprite.tint = lit;
    sprite.sortingOrder = order;
    ring.beads_.push_back(&sprite);
  }
  return ring;
}

void FillRing::SetFill(float amount) {
  fill_ = std::clamp(amount, 0.0f, 1.0f);
  // Rounding up keeps a bead lit for a partial share: 0.25 of ten beads lights three. The small
  // tolerance stops a float error just above a whole number from lighting one more.
  const int lit = static_cast<int>(std::ceil(fill_ * static_cast<float>(beads_.size()) - 1e-4f));
  for (size_t i = 0; i < beads_.size(); ++i) beads_[i]->tint = static_cast<int>(i) < lit ? lit_ : unlit_;
}

}  // namespace corvane
