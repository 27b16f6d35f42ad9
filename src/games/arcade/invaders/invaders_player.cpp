#include "games/arcade/invaders/invaders.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane {
namespace {

constexpr float kPlayerBulletSpeed = 13;
constexpr float kDodgeSeconds = 1.1f;  // a bullet that would arrive within this is stepped away from
constexpr float kShipHalfWidth = 0.75f;

}  // namespace

float InvadersPlayer::Decide(Engine& engine) {
  auto* game = engine.FindComponent<SIGameController>();
  if (!game || !game->PlayerController || !game->ObstacleController) return 0;
  SIPlayerController& ship = *game->PlayerController;
  if (!ship.IsActive()) return 0;
  const Vec3 me = ship.GetTransform().Position();
  const float lag = kLatencyFrames / 60.0f;

  // The shot to line up: a power-up first (leading its drift), else the lowest invader, led by the
  // formation's motion over the bullet's flight.
  float wanted = me.x;
  bool found = false;
  if (SIPowerUpController* powerUp = game->ObstacleController->CurrentPowerUp();
      powerUp && powerUp->GetObject().ActiveSelf() && powerUp->IsMoving()) {
    const Vec3 p = powerUp->GetTransform().Position();
    const float flight = (p.y - me.y) / kPlayerBulletSpeed + lag + 0.3f;
    const float lead = p.x - powerUp->speed * flight;
    if (std::fabs(lead) < 8) wanted = lead, found = true;
  }
  if (!found) {
    float best = std::numeric_limits<float>::max();
    for (SIEnemyController* enemy : game->ObstacleController->LiveEnemies()) {
      const Vec3 p = enemy->GetTransform().Position();
      const float flight = (p.y - me.y) / kPlayerBulletSpeed + lag + 0.3f;
      const float lead = p.x + static_cast<float>(enemy->EnemyDirection) * enemy->EnemySpeed * flight;
      // Lowest first; among those about as low, the nearest.
      const float cost = p.y * 3 + std::fabs(lead - me.x) * 0.4f;
      if (cost < best) best = cost, wanted = lead;
    }
  }
  // Shots are not spent on the outposts: a lane clear of their stones within the target's width.
  std::vector<float> stones;
  for (SIBunkerController* bunker : game->ObstacleController->Bunkers())
    for (SIBunkerPartController* stone : bunker->Bunkerparts)
      if (stone->GetObject().ActiveSelf()) stones.push_back(stone->GetTransform().Position().x);
  auto blocked = [&](float x) {
    return std::any_of(stones.begin(), stones.end(), [x](float s) { return std::fabs(s - x) < 0.22f; });
  };
  if (blocked(wanted))
    for (float offset = 0.1f; offset < 0.45f; offset += 0.05f) {
      if (!blocked(wanted - offset)) {
        wanted -= offset;
        break;
      }
      if (!blocked(wanted + offset)) {
        wanted += offset;
        break;
      }
    }
  wanted = std::clamp(wanted, -8.2f, 8.2f);

  // Bullets that would meet the ship soon mark where not to be.
  struct Threat {
    float x, when;
  };
  std::vector<Threat> threats;
  for (SIBulletController* bullet : engine.FindComponents<SIBulletController>()) {
    if (bullet->fireType != FireType::EnemyFire || !bullet->_rigidbody) continue;
    const Vec3 p = bullet->GetTransform().Position();
    const float vy = bullet->_rigidbody->Velocity().y;
    if (vy >= -0.1f || p.y < me.y) continue;
    const float when = (p.y - me.y) / -vy;
    if (when < kDodgeSeconds) threats.push_back({p.x, when});
  }
  auto danger = [&](float x) {
    float d = 0;
    for (const Threat& t : threats)
      if (std::fabs(t.x - x) < kShipHalfWidth + 0.35f) d += 10 * (kDodgeSeconds - t.when + 0.2f);
    return d;
  };
  float target = wanted;
  if (danger(me.x) > 0 || danger(wanted) > 0) {
    float best = std::numeric_limits<float>::max();
    for (float x = -8.2f; x <= 8.2f; x += 0.2f) {
      const float cost = danger(x) * 4 + std::fabs(x - wanted) * 0.3f + std::fabs(x - me.x) * 0.5f;
      if (cost < best) best = cost, target = x;
    }
  }
  // The ship's aim point follows the tilt at about 92 units a g, so a small lean holds it still and a
  // larger one hurries it on.
  const float hold = target / 92.0f;
  const float hurry = (target - me.x) * 0.06f;
  return std::clamp(hold + hurry, -kMaxTilt, kMaxTilt);
}

bool InvadersPlayer::Tired() const { return frames_ % kTiredEveryFrames >= kTiredEveryFrames - kTiredFrames; }

BoardMove InvadersPlayer::Play(Engine& engine) {
  auto* run = engine.FindComponent<OwnRunController>();
  if (const std::optional<float> twist = twist_.Next(run && run->IsTwisteActive())) {
    // Left past the gauge's mark, then right past it, from where the board was.
    late_.Clear();
    return {{0.001f, 0}, *twist};
  }
  ++frames_;
  if (Tired()) {
    // A tired spell, as a person in a plank has: the board sinks back level and the ship rests at the
    // nearer edge, where it meets only the ends of the sweeps, so the formation comes on.
    late_.Clear();
    auto* game = engine.FindComponent<SIGameController>();
    const float x = game && game->PlayerController ? game->PlayerController->GetTransform().Position().x : 0;
    return {{x < 0 ? -0.12f : 0.12f, 0}, 0};
  }
  float tilt = late_.Pass(Decide(engine));
  // Held forward all along, for the fastest fire.
  return {{tilt == 0 ? 0.001f : tilt, kForwardTilt}, 0};
}

}  // namespace corvane
