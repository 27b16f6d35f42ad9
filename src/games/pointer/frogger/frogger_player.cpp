#include "games/pointer/frogger/frogger_player.h"

#include "engine/scene/engine.h"
#include "games/pointer/frogger/frogger.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

/// The tilt that puts the recovery ring on the frog: where the frog shows in the ring's plane, and a
/// little past it while the ring is still far off.
Vec2 AimAtFrog(const FroggerPlayerController& frog, const FroggerPointerController& ring) {
  Object* camera = frog.GetScene().FindWithTag(Camera::kMainTag);
  if (!camera) return Vec2{0};
  const Vec3 local =
      camera->GetTransform().InverseTransformPoint(frog.GetTransform().Position() + Vec3{0, 0.46f, 0});
  if (local.z <= 0.1f) return Vec2{0};
  const Vec2 target = Vec2{local.x, local.y} * (FroggerPointerController::kDepth / local.z);
  const float perG = ring._speed / ring.gyroMax;
  return (target + (target - ring.Position()) * 0.6f) / perG;
}

/// Whether a vehicle would meet the frog within the next seconds at the given pace.
bool TrafficAhead(Engine& engine, Vec3 frog, float pace) {
  for (auto* car : engine.FindComponents<FroggerVehicle>()) {
    const Vec3 c = car->GetTransform().Position();
    const float vx = -car->speedX;
    for (float t = 0; t <= 2.4f; t += 0.1f) {
      const float z = frog.z + pace * t;
      if (std::fabs(z - c.z) < 2.3f && std::fabs(c.x + vx * t - frog.x) < 3.4f) return true;
    }
  }
  return false;
}

/// Whether the frog walks over open ground: no lane of traffic and no stretch of river lies just ahead
/// of it (nor the lane it is still in).
bool OpenGroundAhead(Engine& engine, float frogZ) {
  constexpr float kLaneHalf = 2.2f, kLookAhead = 4;
  const auto near = [frogZ](const Object* point) {
    if (!point) return false;
    const float dz = point->GetTransform().Position().z - frogZ;
    return dz > -kLaneHalf && dz < kLookAhead;
  };
  for (auto* road : engine.FindComponents<FroggerVehicleController>())
    for (const auto* lanes : {&road->leftSpawnPoints, &road->rightSpawnPoints})
      if (std::any_of(lanes->begin(), lanes->end(), near)) return false;
  for (auto* river : engine.FindComponents<FroggerWoodController>())
    if (near(river->flotingPoints) || std::any_of(river->woodPoints.begin(), river->woodPoints.end(), near))
      return false;
  return true;
}

}  // namespace

BoardMove FroggerPlayer::Play(Engine& engine) {
  Vec2 decided{0};
  auto* frog = engine.FindComponent<FroggerPlayerController>();
  if (!frog) return {late_.Pass(decided), 0};
  const FroggerPointerController* ring = frog->pointercontroller;
  if (frog->isHit) {
    if (ring && ring->GetObject().ActiveInHierarchy())
      decided = glm::clamp(AimAtFrog(*frog, *ring), Vec2{-kTilt}, Vec2{kTilt});
    return {late_.Pass(decided), 0};
  }
  const Vec3 f = frog->GetTransform().Position();

  // Pace: hurry over open ground to the next road or river, cruise across it, wait when traffic would
  // cross the lane ahead, hurry when already in its way.
  float pace = OpenGroundAhead(engine, f.z) ? FroggerPlayerController::kMaxSpeed : kCruise;
  if (TrafficAhead(engine, f, std::max(frog->CurrentSpeed, 1.0f))) pace = TrafficAhead(engine, f, 0) ? 5 : 0;

  // Heading: toward the nearest pick-up ahead, around hazards, away from what blocks the way.
  float aimX = std::clamp(f.x, -10.0f, 10.0f) * 0.9f;
  float best = 1e9f;
  for (Object* o : frog->GetScene().FindAllWithTag(frogger_tags::kCoin)) {
    const Vec3 p = o->GetTransform().Position();
    const float dz = p.z - f.z, dx = p.x - f.x;
    if (dz < 1.2f || dz > 12 || std::fabs(dx) > 9) continue;
    const float cost = dz + std::fabs(dx) * 1.5f;
    if (cost < best) best = cost, aimX = p.x;
  }
  for (Object* o : frog->GetScene().FindAllWithTag(frogger_tags::kHazard)) {
    if (o->Get<FroggerVehicle>()) continue;
    const Vec3 p = o->GetTransform().Position();
    const float dz = p.z - f.z;
    if (dz > -0.5f && dz < 6 && std::fabs(p.x - aimX) < 2.2f) aimX = p.x + (aimX >= p.x ? 2.6f : -2.6f);
  }
  float heading = glm::degrees(std::atan2(aimX - f.x, 5.0f));
  heading = std::clamp(heading, -55.0f, 55.0f);
  if (!frog->isForwardMove && detourFrames_ <= 0) {
    // Away from the middle of what blocks: toward its nearer end, or off a side wall.
    const auto* sensor = frog->GetObject().GetInChildren<FroggerCollider>();
    const Object* blocker = sensor ? sensor->Blocker() : nullptr;
    const float bx = blocker ? blocker->GetTransform().Position().x : aimX;
    detourSide_ = f.x >= bx ? 1.0f : -1.0f;
    detourFrames_ = 70;
  }
  if (detourFrames_ > 0) {
    --detourFrames_;
    heading = 90 * detourSide_;
    pace = std::max(pace, 2.0f);
  }
  float tiltX = heading / (FroggerPlayerController::kTurnPerUnit * FroggerPlayerController::kSpeedTemp /
                           FroggerPlayerController::kGyroMax);
  if (std::fabs(tiltX) < 0.012f) tiltX = tiltX < 0 ? -0.012f : 0.012f;
  const float tiltY = (pace - frog->CurrentSpeed) * 0.06f;
  decided = glm::clamp(Vec2{tiltX, tiltY}, Vec2{-kTilt}, Vec2{kTilt});
  return {late_.Pass(decided), 0};
}

}  // namespace corvane
