// The tough runner's scripted player: it reads the runner and the course ahead and answers only with a
// way to hold the board.

#include "engine/scene/engine.h"
#include "games/runners/toughrunner/tough_runner.h"

#include <cmath>
#include <limits>

namespace corvane {

float ToughRunnerPlayer::Squat(float every) {
  // One squat after another, `every` seconds apart.
  const float t = static_cast<float>(frame_ - squatFrame_) / 60;
  if (t >= every) {
    squatFrame_ = frame_;
    return SquatWeight(0);
  }
  return SquatWeight(t);
}

float ToughRunnerPlayer::Steer(const ToughPlayerController& runner, Engine& engine) {
  const Object* body = runner.ChildObj.Get();
  if (!body) return 0;
  const Vec3 here = body->GetTransform().Position();
  const float x = runner.currentXPos;
  // What lies ahead within twenty units: obstacles to miss (or one to meet) and coins to take.
  struct Seen {
    float lateral, ahead, clearance;
  };
  std::vector<Seen> obstacles, coins;
  for (const Collider* c : engine.ActiveScene().FindComponents<Collider>()) {
    const Object& o = c->GetObject();
    if (!c->Enabled() || !o.ActiveInHierarchy()) continue;
    const bool obstacle = o.HasTag(tough_tags::kObstacle), coin = o.HasTag(tough_tags::kCoin);
    if (!obstacle && !coin) continue;
    const Vec3 p = o.GetTransform().Position();
    const float ahead = p.z - here.z;
    if (ahead < 0.5f || ahead > 30) continue;
    // A snake or a spider lunges toward the runner: give it a wider berth.
    const bool creeps = o.GetInParent<ToughCreeper>() != nullptr;
    (obstacle ? obstacles : coins).push_back({p.x, ahead, creeps ? 3.8f : 2.3f});
  }
  float target = x;
  float nearestCoin = std::numeric_limits<float>::max();
  for (const Seen& c : coins)
    if (c.ahead < nearestCoin) {
      nearestCoin = c.ahead;
      target = c.lateral;
    }
  if (fallOnPurpose && !fallen_ && !obstacles.empty()) {
    target = obstacles.front().lateral;
  } else {
    // Keep clear of every obstacle ahead: move to the clear place nearest the wanted one.
    const auto clear = [&](float at) {
      for (const Seen& o : obstacles)
        if (std::fabs(o.lateral - at) < o.clearance) return false;
      return true;
    };
    if (!clear(target)) {
      float best = target, bestCost = std::numeric_limits<float>::max();
      for (float at = -9.5f; at <= 9.5f; at += 0.5f)
        if (clear(at) && std::fabs(at - target) + 0.3f * std::fabs(at - x) < bestCost) {
          bestCost = std::fabs(at - target) + 0.3f * std::fabs(at - x);
          best = at;
        }
      target = best;
    }
  }
  const float gain = runner._speed / runner.gyroMax;
  return math::Clamp((x + 40 * (target - x)) / gain, -0.2f, 0.2f);
}

BoardMove ToughRunnerPlayer::Play(Engine& engine) {
  ++frame_;
  BoardMove move;
  auto* runner = engine.FindComponent<ToughPlayerController>();
  const ToughColliderController* body = runner ? runner->colliderController : nullptr;
  if (!runner || !body) return late_.Pass(move);
  if (body->isHitRock) fallen_ = true;
  const std::string& station = body->station;
  if (runner->InWarmUp()) {
    move.weight = Squat(runner->isHalfSquat ? 1.6f : 1.25f);
  } else if (body->isHitRock || runner->isFullSquat || station == "sandbag") {
    move.weight = Squat(1.6f);
  } else if (runner->isSquatPulse || station == "bridge") {
    move.weight = Squat(1.25f);
  } else if (runner->isMoveUpward || station == "wall" || station == "rope") {
    // Arm twists: the board rolled left and right in turn, each held long enough to get there.
    move.tilt.x = (frame_ / 24) % 2 ? 0.4f : -0.4f;
  } else if (runner->isPushPullMove || station == "wade" || station == "swim" || station == "crawl") {
    // Push-pulls: the board rocked forward and back by a few degrees.
    move.tilt.y = (frame_ / 18) % 2 ? 0.08f : -0.08f;
  } else if (runner->isGameStart) {
    move.tilt.x = Steer(*runner, engine);
  }
  // The simulated board makes the same squat from its start.
  move.squat = frame_ == squatFrame_;
  return late_.Pass(move);
}

}  // namespace corvane
