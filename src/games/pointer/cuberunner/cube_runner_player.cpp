#include "engine/physics/colliders.h"
#include "engine/scene/engine.h"
#include "games/pointer/cuberunner/cube_runner.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

constexpr float kSeeAhead = 45;     // how far ahead pick-ups are weighed
constexpr float kDodgeAhead = 22;   // how far ahead an obstacle in the way is steered round
constexpr float kClearance = 1.6f;  // room the cube needs beside an obstacle's edge

/// Half the width of an obstacle across the course.
float HalfWidth(const Object& o) {
  const auto* box = o.Get<BoxCollider>();
  return box ? box->size.x / 2 : 1.5f;
}

/// Where along its line toward `target` the cube would meet an obstacle: the nearest one within
/// `clearance` of the line and within `ahead` units, or none.
Object* InTheWay(Scene& scene, Vec3 from, Vec3 target, float ahead, float clearance) {
  Object* nearest = nullptr;
  float best = ahead;
  for (Object* o : scene.FindAllWithTag(cube_runner_tags::kObstacle)) {
    if (!o->ActiveInHierarchy()) continue;
    const Vec3 p = o->GetTransform().Position();
    const float dz = p.z - from.z;
    if (dz < -0.5f || dz > best) continue;
    const float along = std::max(target.z - from.z, 1.0f);
    const float lineX = from.x + (target.x - from.x) * std::clamp(dz / along, 0.0f, 1.0f);
    if (std::fabs(p.x - lineX) < clearance + HalfWidth(*o)) best = dz, nearest = o;
  }
  return nearest;
}

}  // namespace

BoardMove CubeRunnerPlayer::Play(Engine& engine) {
  auto* run = engine.FindComponent<MiniGameController>();
  if (const std::optional<float> twist = twist_.Next(run && run->IsTwisteActive)) {
    late_.Clear();
    return {{0, 0}, *twist};
  }
  auto* cube = engine.FindComponent<CubeRunnerPlayerController>();
  if (!cube || !cube->_isPlaying || cube->isHit) return {late_.Pass(Vec2{0}), 0};
  Scene& scene = cube->GetScene();
  const Vec3 at = cube->GetTransform().Position();
  const auto* flight = cube->GetObject().GetInChildren<CubeRunnerFlightControlller>();
  const bool immune = flight && !flight->isHitActive;

  // Aim: while the ice cannot stop it, straight through the next obstacle; otherwise the pick-up ahead
  // that pays best for the way there.
  Vec3 target{std::clamp(at.x, -30.0f, 30.0f) * 0.8f, 0, at.z + 20};
  float best = 0;
  if (immune) {
    float nearest = 1e9f;
    for (Object* o : scene.FindAllWithTag(cube_runner_tags::kObstacle)) {
      if (!o->ActiveInHierarchy()) continue;
      const Vec3 p = o->GetTransform().Position();
      const float dz = p.z - at.z;
      if (dz < 4 || dz > 30 || std::fabs(p.x - at.x) > dz * 0.9f) continue;
      const float cost = dz + std::fabs(p.x - at.x);
      if (cost < nearest) nearest = cost, target = p, best = 1;
    }
  }
  if (best == 0) {
    for (Object* o : scene.FindAllWithTag(cube_runner_tags::kCollectable)) {
      if (!o->ActiveInHierarchy()) continue;
      const auto* item = o->Get<CubeRunnerCollectable>();
      if (!item || o->Get<CubeRunnerCoinEffect>()) continue;
      const Vec3 p = o->GetTransform().Position();
      const float dz = p.z - at.z, dx = std::fabs(p.x - at.x);
      if (dz < 2.5f || dz > kSeeAhead || dx > dz * 1.1f) continue;
      const float worth = static_cast<float>(item->Points) / (dz + dx * 1.6f);
      if (worth > best && !InTheWay(scene, at, p, dz, 1.8f)) best = worth, target = p;
    }
    // Round whatever stands in the way, on the side nearer the target.
    if (Object* block = InTheWay(scene, at, target, kDodgeAhead, kClearance)) {
      const Vec3 b = block->GetTransform().Position();
      const float side = target.x >= b.x ? 1.0f : -1.0f;
      const float round = HalfWidth(*block) + 3.5f;
      float x = b.x + side * round;
      if (std::fabs(x) > 38) x = b.x - side * round;
      target = {x, 0, b.z};
    }
  }
  const float ahead = std::max(target.z - at.z, 6.0f);
  const float heading = std::clamp(glm::degrees(std::atan2(target.x - at.x, ahead)), -55.0f, 55.0f);
  const float perDegree = cube->playerRotation * cube->_speed / cube->gyroMax;
  const float tiltX = heading / perDegree;
  const float tiltY = (kCruise - cube->CurrentSpeed) * 0.004f;
  const Vec2 decided = glm::clamp(Vec2{tiltX, tiltY}, Vec2{-kTilt}, Vec2{kTilt});
  return {late_.Pass(decided), 0};
}

}  // namespace corvane
