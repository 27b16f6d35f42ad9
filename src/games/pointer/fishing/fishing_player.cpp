/*
 * Picks a tilt or a twist for each call by playing the water forward. Play lets Review count the
 * catch and choose a plan, answers a twist prompt if there is one, and otherwise tries target
 * positions across the hook's range. The target whose forecast scores best under the plan becomes
 * a tilt, which leaves through a delay queue. Target and tilt are kept, as the next call's
 * forecast uses both.
 */
#include "games/pointer/fishing/fishing_player.h"

#include "engine/physics/colliders.h"
#include "games/pointer/fishing/fishing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane {
namespace {

/// Something in the water: where it is, how it moves sideways and how near the hook must come to touch it.
struct Thing {
  Vec2 at;
  float vx;
  Vec2 reach;
  bool fish;
  int points;
};

constexpr float kHookRadius = 0.3f;
/// Where the fish turn back, about: just outside the view.
constexpr float kTurn = 3.35f;
constexpr float kLookSeconds = 4;
constexpr float kStep = 0.1f;
constexpr int kCandidates = 25;

// Half the collider's size in the world plus the hook's radius. A Minnow's box, 1.2 wide at scale
// 0.55, gives 0.33 + 0.3 = 0.63. Mirrored fish have a negative x scale, hence the absolute value.
Vec2 Reach(const Object& o) {
  const Vec3 s = glm::abs(o.GetTransform().LossyScale());
  if (auto* box = o.Get<BoxCollider2D>())
    return Vec2{box->size.x * s.x, box->size.y * s.y} * 0.5f + kHookRadius;
  if (auto* circle = o.Get<CircleCollider2D>())
    return Vec2{circle->radius * std::max(s.x, s.y) + kHookRadius};
  return Vec2{kHookRadius};
}

std::vector<Thing> Things(Engine& engine) {
  std::vector<Thing> out;
  for (FishMovement* fish : engine.FindComponents<FishMovement>()) {
    if (fish->isHit || fish->isCollect) continue;
    const Vec3 at = fish->GetTransform().Position();
    out.push_back({{at.x, at.y},
                   (fish->isLeftSide ? 1.0f : -1.0f) * fish->randomSpeed * 50,
                   Reach(fish->GetObject()),
                   true,
                   fish->points});
  }
  for (FishObstacles* hazard : engine.FindComponents<FishObstacles>()) {
    const Object* parent = hazard->GetObject().Parent();
    // A hazard under FishHookPoint already hangs on the hook and is no longer something to meet.
    if (hazard->isCollect || !parent || parent->Name() == "FishHookPoint") continue;
    const Vec3 at = hazard->GetTransform().Position();
    out.push_back({{at.x, at.y}, 0, Reach(hazard->GetObject()) + Vec2{0.15f}, false, 0});
  }
  return out;
}

// Folds a forecast position back at the turning lines: 4 becomes 6.7 - 4 = 2.7. It repeats because
// a fast fish may cross more than once.
float Bounce(float x) {
  for (int i = 0; i < 3; ++i) {
    if (x > kTurn) x = 2 * kTurn - x;
    if (x < -kTurn) x = -2 * kTurn - x;
  }
  return x;
}

}  // namespace

void FishingPlayer::Review(Engine& engine) {
  auto* player = engine.FindComponent<FishPlayerController>();
  if (!player || !player->fishCollisionScript) return;
  const FishCollisionController& hook = *player->fishCollisionScript;
  if (player->Casts() != cast_) {
    // The last cast is over: what did it bring up?
    if (cast_ > 0) {
      // A cast with both fish and a hazard counts as snagged, not as landed.
      if (castFish_ == 0 && castHazards_ == 0) empty_ = true;
      if (castHazards_ > 0) snagged_ = true;
      if (castFish_ > 0 && castHazards_ == 0) landed_ = true;
    }
    cast_ = player->Casts();
    castFish_ = castHazards_ = 0;
    plan_ = !empty_ ? Plan::Dodge : !landed_ ? Plan::Catch : !snagged_ ? Plan::Snag : Plan::Catch;
  }
  // Keeps the largest counts, so a list emptied before the cast number changes does not hide the
  // catch.
  castFish_ = std::max(castFish_, static_cast<int>(hook.fishList.size()));
  castHazards_ = std::max(castHazards_, static_cast<int>(hook.obstacleList.size()));
}

BoardMove FishingPlayer::Play(Engine& engine) {
  Review(engine);
  auto* run = engine.FindComponent<MiniGameController>();
  if (const std::optional<float> twist = twist_.Next(run && run->IsTwisteActive)) {
    // Tilts still queued would otherwise come out after the twist.
    late_.Clear();
    lastTilt_ = 0;
    return {{0, 0}, *twist};
  }
  auto* player = engine.FindComponent<FishPlayerController>();
  FishCollisionController* hook = player ? player->fishCollisionScript : nullptr;
  if (!player || !hook || !hook->isMoveActive) return {late_.Pass({0, 0}), 0};

  const Vec3 at = hook->GetTransform().Position();
  const float lo = hook->pointer.min.x, hi = hook->pointer.max.x;
  const float perG = hook->pointer.speed / hook->pointer.gyroMax;
  const float dt = engine.FixedDeltaTime();
  // Each physics step closes a share Velocity * dt of the gap; this is the share for one forecast
  // step. With 0.1 and five steps it is 1 - 0.9^5, about 0.41.
  const float follow = 1 - std::pow(1 - hook->pointer.Velocity * dt, kStep / dt);
  // Until it rests at the bottom the hook catches nothing: it only gets into place.
  const bool catching = hook->isCatchActive;
  const float rise = player->isMoveUp ? player->upSpeedFactor : catching ? 0.5f * player->upSpeedFactor : 0;
  const std::vector<Thing> things = Things(engine);
  auto tiltFor = [&](float target, float x) {
    // Aims past the target by four times the distance left: from 0 towards 1 it asks for position
    // 5, and once at 1 for 1, which holds it there.
    return std::clamp((target + (target - x) * 4) / perG, -kTilt, kTilt);
  };
  float bestScore = -std::numeric_limits<float>::max();
  float best = target_;
  std::vector<char> met(things.size());
  for (int c = 0; c < kCandidates; ++c) {
    const float target = lo + (hi - lo) * static_cast<float>(c) / (kCandidates - 1);
    float x = at.x, y = at.y, score = 0;
    std::fill(met.begin(), met.end(), 0);
    // The delay is 15 / 60 = 0.25 s, so the steps at 0.1 and 0.2 use the last tilt.
    for (float t = kStep; t <= kLookSeconds; t += kStep) {
      // The tilt already on its way comes first; then the one chosen now.
      const float tilt = t <= kLatencyFrames / 60.0f ? lastTilt_ : tiltFor(target, x);
      x = std::clamp(x + (tilt * perG - x) * follow, lo, hi);
      y += rise * kStep;
      if (!catching && !player->isMoveUp) continue;
      for (size_t i = 0; i < things.size(); ++i) {
        if (met[i]) continue;
        const Thing& th = things[i];
        const float tx = Bounce(th.at.x + th.vx * t);
        if (std::fabs(tx - x) > th.reach.x || std::fabs(th.at.y - y) > th.reach.y) continue;
        met[i] = 1;
        // Sooner meetings weigh more: at 1 s a 10-point fish adds 0.77 and a hazard costs about
        // 6.2.
        const float soon = 1 / (1 + 0.3f * t);
        if (!th.fish)
          score += (plan_ == Plan::Snag ? 8.0f : -8.0f) * soon;
        else if (plan_ == Plan::Catch)
          score += static_cast<float>(th.points) / 10.0f * soon;
        else if (plan_ == Plan::Dodge)
          score -= 4 * soon;
      }
    }
    // Keep to the way chosen before, and do not wander for nothing.
    score -= 0.02f * std::fabs(target - at.x) + 0.1f * std::min(std::fabs(target - target_), 1.0f);
    if (score > bestScore) bestScore = score, best = target;
  }
  target_ = best;
  const float tilt = tiltFor(best, at.x);
  lastTilt_ = tilt;
  return {late_.Pass({tilt, 0}), 0};
}

}  // namespace corvane
