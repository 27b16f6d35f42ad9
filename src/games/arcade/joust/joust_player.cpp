#include "games/arcade/joust/joust_player.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "games/arcade/joust/joust.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane {
namespace {

/// The tilt that flies a body at `gain` per unit of distance toward a point, within the plank's reach.
Vec2 Toward(Vec2 from, Vec2 to, float gain, float limit) {
  Vec2 t = (to - from) * gain;
  if (glm::length(t) > limit) t = glm::normalize(t) * limit;
  return t;
}

}  // namespace

BoardMove JoustPlayer::Decide(Engine& engine) {
  auto* rider = engine.FindComponent<JoustController>();
  if (!rider) return {};
  const Vec3 r3 = rider->GetObject().GetTransform().Position();
  const Vec2 me{r3.x, r3.y};
  auto* run = engine.FindComponent<MiniGameController>();
  const int score = run ? run->GetGameScore() : 0;

  // Recovery: the ring goes to 40 units for each g of tilt, so aim it straight at the rider.
  if (rider->pointerObj && rider->pointerObj->ActiveSelf()) {
    recovering_ = true;
    Vec2 t = me / 40.0f;
    if (glm::length(t) > kTilt) t = glm::normalize(t) * kTilt;
    return {t, 0};
  }
  if (recovering_) {
    recovering_ = false;
    lifeStartScore_ = score;
  }
  if (!rider->isGameStart) return {};
  const bool sacrifice = score - lifeStartScore_ >= kPointsPerLife;

  // The nearest enemy in the arena, led by how it moved since the last look.
  const float halfWidth = rider->_screenRightBoundary - 0.8f;
  std::map<int, Vec3> seen;
  float best = std::numeric_limits<float>::max();
  Vec2 target = me;
  bool found = false;
  for (JoustEnemy* enemy : engine.FindComponents<JoustEnemy>()) {
    Object& o = enemy->GetObject();
    const Vec3 p = o.GetTransform().Position();
    seen[o.Id()] = p;
    if (std::fabs(p.x) > halfWidth || enemy->isHit) continue;
    Vec2 velocity{0};
    if (auto it = lastSeen_.find(o.Id()); it != lastSeen_.end())
      velocity = Vec2{p.x - it->second.x, p.y - it->second.y} * 60.0f;
    const Vec2 at{p.x, p.y};
    const float d = glm::length(at - me);
    const Vec2 lead = at + velocity * std::min(1.2f, d / 3.0f);
    const float cost = glm::length(lead - me);
    if (cost < best) {
      best = cost;
      target = lead + Vec2{0, sacrifice ? -kBelow : kAbove};
      found = true;
    }
  }
  lastSeen_ = std::move(seen);
  // With no enemy near, fetch the nearest egg.
  if (!sacrifice && (!found || best > 6)) {
    float eggBest = found ? best : std::numeric_limits<float>::max();
    for (JoustEgg* egg : engine.FindComponents<JoustEgg>()) {
      const Vec3 p = egg->GetObject().GetTransform().Position();
      const float d = glm::length(Vec2{p.x, p.y} - me);
      if (d < eggBest) eggBest = d, target = {p.x, p.y + 0.2f}, found = true;
    }
  }
  if (!found) target = {0, 0.5f};
  target.y = std::clamp(target.y, -2.3f, 4.2f);
  const float force = std::max(rider->Xforce, 1.0f);
  // Steer from where the rider will be when the hands have caught up, so that it does not overshoot;
  // full tilt when far, easing in over the last unit and a half.
  Vec2 velocity{0};
  if (auto* body = rider->GetObject().Get<Rigidbody2D>()) velocity = body->Velocity();
  return {Toward(me + velocity * kLeadSeconds, target, 1.0f / (force * 0.55f) * 2.2f, kTilt), 0};
}

BoardMove JoustPlayer::Play(Engine& engine) {
  BoardMove move = late_.Pass(Decide(engine));
  return move;
}

}  // namespace corvane
