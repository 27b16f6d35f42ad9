#include "games/arcade/asteroids/asteroid_player.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "games/arcade/asteroids/asteroid_game.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane {
namespace {

constexpr float kBulletSpeed = 10;
constexpr float kDanger = 3.2f;

}  // namespace

BoardMove AsteroidPlayer::Decide(Engine& engine) {
  auto* ship = engine.FindComponent<CAPlayerController>();
  if (!ship || !ship->IsPlaying()) return {{0, 0}, aim_};
  const Vec3 s3 = ship->GetObject().GetTransform().Position();
  const Vec2 me{s3.x, s3.y};
  const float half = 0.5f * (ship->_maxX - ship->_minX);

  // Aim at the rock that a shot would meet soonest, leading it by its speed; steer away from those close.
  float best = std::numeric_limits<float>::max();
  Vec2 aimAt{me.x, me.y + 1};
  Vec2 away{0, 0};
  for (CAAsteroid* rock : engine.FindComponents<CAAsteroid>()) {
    Object& o = rock->GetObject();
    if (!o.ActiveInHierarchy()) continue;
    const Vec3 p3 = o.GetTransform().Position();
    Vec2 p{p3.x, p3.y};
    Vec2 v{0, 0};
    if (auto* body = o.Get<Rigidbody2D>()) v = body->Velocity();
    // Only rocks on screen, or about to be.
    if (std::fabs(p.x) > half + 1 || std::fabs(p.y) > ship->_maxY + 1) {
      if (glm::dot(v, -p) <= 0) continue;
    }
    const float d = glm::length(p - me);
    const Vec2 lead = p + v * (d / kBulletSpeed + 1.0f);
    const float cost =
        glm::length(lead - me) - (std::fabs(p.x) < half && std::fabs(p.y) < ship->_maxY ? 3 : 0);
    if (cost < best) best = cost, aimAt = lead;
    const float reach = kDanger + rock->size * 3;
    if (d < reach && d > 1e-3f) away += (me - p) / d * (reach - d) / reach;
  }
  const Vec2 to = aimAt - me;
  // The nose is the ship's up axis: an angle of a turns it to (-sin a, cos a).
  const float wanted = glm::degrees(std::atan2(-to.x, to.y));
  const float turn = ship->TurnFor(1);
  // The ship turns by base - yaw; the board's yaw is the twist.
  aim_ = std::clamp(-wanted / turn, -kMaxAimTwist, kMaxAimTwist);
  // Drift back to the middle when nothing is near; 40 units of travel for each g.
  Vec2 tilt = -me / 40.0f * 0.6f + away * kTilt;
  if (glm::length(tilt) > kTilt) tilt = glm::normalize(tilt) * kTilt;
  return {tilt, aim_};
}

BoardMove AsteroidPlayer::Play(Engine& engine) {
  auto* run = engine.FindComponent<MiniGameController>();
  if (run && run->IsTwisteActive) {
    // Left first, then right, a little past the gauge's 18 degrees, from wherever the board was.
    if (twistFrames_++ == 0) from_ = last_;
    late_.Clear();
    last_ = from_ + RecoveryTwist(twistFrames_, kTwistDegrees, 45, 30);
    return {{0, 0}, last_};
  }
  if (twistFrames_ > 0) {
    // The gauge has closed: bring the board back level before aiming again.
    twistFrames_ = 0;
    aim_ = 0;
  }
  BoardMove move = late_.Pass(Decide(engine));
  last_ = move.twist;
  return move;
}

}  // namespace corvane
