// The glider's scripted player: it reads the sky ahead and holds the board as a pilot would, a quarter
// of a second late and never past 0.2 g.

#include "engine/physics/physics.h"
#include "engine/scene/engine.h"
#include "games/vehicles/glider/glider.h"

#include <cmath>
#include <optional>

namespace corvane {
namespace {

constexpr float kMaxTilt = 0.2f;
constexpr float kTiltStep = 0.05f;
constexpr float kCruiseHeight = 92;
constexpr float kClearance = 13;
constexpr float kLookAhead = 700;
constexpr float kClimbRate = 8;  // units a second up or down at 0.2 g and full speed, with some margin

struct Seen {
  Vec3 at;
  bool good;
  int value;
};

/// The highest solid ground under a line ahead of the glider, sampled along it.
float GroundAhead(Physics& physics, float x, float z, float from, float to, float step) {
  float highest = 0;
  for (float d = from; d <= to; d += step)
    for (const RaycastHit& hit : physics.RaycastAll({x, 140, z + d}, {0, -1, 0}, 160)) {
      if (!hit.collider || hit.collider->IsTrigger()) continue;
      highest = std::max(highest, hit.point.y);
      break;
    }
  return highest;
}

}  // namespace

BoardMove GliderPlayer::Play(Engine& engine) {
  GliderPlayerController* pilot = engine.FindComponent<GliderPlayerController>();
  BoardMove move;
  if (!pilot) return late_.Pass(move);

  // A crash prompt: twist left, then right, as the gauge asks.
  if (pilot->_isTwistVisible) {
    move.twist = RecoveryTwist(twistFrames_++, 14, 26, 6);
    return late_.Pass(move);
  }
  twistFrames_ = 0;
  if (pilot->CurrentState() != GliderState::Flying) return late_.Pass(move);

  const Vec3 p = pilot->GetTransform().Position();
  const float speed = std::max(pilot->Speed(), 20.0f);
  Physics& physics = Physics::Of(engine);

  // What is in the air ahead, good and bad.
  std::vector<Seen> seen;
  for (GliderPlayerItem* item : engine.ActiveScene().FindComponents<GliderPlayerItem>()) {
    if (!item->_isItemActive) continue;
    const Vec3 at = item->GetTransform().Position();
    if (at.z < p.z + 5 || at.z > p.z + kLookAhead) continue;
    const Object& o = item->GetObject();
    if (const auto* c = o.Get<GliderCollectibleItemController>())
      seen.push_back({at, true, c->Type == CollectibleType::CircleTube ? 50 : 5});
    else if (o.Get<GliderPowerUpItemController>())
      seen.push_back({at, true, 30});
    else if (o.Get<GliderObstacleItemController>())
      seen.push_back({at, false, 0});
  }

  // The best good thing that can still be reached in time, up or down and across.
  Vec2 target{std::clamp(p.x, glider::kMinSide + 20, glider::kMaxSide - 20), kCruiseHeight};
  float best = 0;
  for (const Seen& s : seen) {
    if (!s.good) continue;
    const float seconds = (s.at.z - p.z) / speed;
    const bool reachable = std::abs(s.at.y - p.y) < seconds * kClimbRate + 4 &&
                           std::abs(s.at.x - p.x) < seconds * speed * 0.22f + 4;
    if (!reachable) continue;
    const float worth = static_cast<float>(s.value) / (1 + seconds);
    if (worth > best) {
      best = worth;
      target = {s.at.x, s.at.y};
    }
  }

  // Round whatever hurts that lies on the way.
  for (const Seen& s : seen) {
    if (s.good || s.at.z > p.z + 300) continue;
    if (std::abs(s.at.x - target.x) < 16 && std::abs(s.at.y - p.y) < 14) {
      const float away = s.at.x > 17 ? -1.0f : 1.0f;
      target.x = s.at.x + away * 24;
    }
  }

  // Never lower than the ground ahead allows, with time left to climb over it.
  const float near = GroundAhead(physics, p.x, p.z, 20, 180, 20);
  const float far = GroundAhead(physics, target.x, p.z, 200, 520, 40);
  const float floor = std::max(near + kClearance, far + kClearance - 320 / speed * kClimbRate);
  target.y = std::clamp(std::max(target.y, floor), 12.0f, 100.0f);

  // Tilt for the sideways speed and the climb or dive that lead there.
  const float side = std::clamp((target.x - p.x) * 1.3f, -0.25f * speed, 0.25f * speed);
  move.tilt.x = std::clamp(side / (speed * 1.25f), -kMaxTilt, kMaxTilt);
  const float climb = std::clamp((target.y - p.y) * 0.9f, -speed * 0.068f, speed * 0.068f);
  move.tilt.y = std::clamp(-climb / (speed * 0.349f), -kMaxTilt, kMaxTilt);
  // A hand holds the board at a few settled leans rather than shifting it every frame.
  move.tilt = glm::round(move.tilt / kTiltStep) * kTiltStep;
  return late_.Pass(move);
}

}  // namespace corvane
