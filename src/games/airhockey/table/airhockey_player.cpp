#include "engine/scene/engine.h"
#include "games/airhockey/table/airhockey_table.h"
#include "games/airhockey/table/table_layout.h"

#include <cmath>

namespace corvane {
namespace {

namespace L = ah_layout;

constexpr float kMostTilt = 0.25f;
// How far ahead it looks: its own late reaction and the paddle's easing.
constexpr float kLookAhead = 0.4f;

/// Where a moving puck will be, folded back off the side rails.
Vec3 Ahead(Vec3 p, Vec3 v, float seconds) {
  Vec3 q = p + v * seconds;
  const float edge = L::kHalfWidth - L::kPuckRadius;
  if (q.z > edge) q.z = 2 * edge - q.z;
  if (q.z < -edge) q.z = -2 * edge - q.z;
  q.x = math::Clamp(q.x, L::kStartX + L::kPuckRadius, L::kEndX - L::kPuckRadius);
  return q;
}

}  // namespace

BoardMove AirHockeyPlayer::Play(Engine& engine) {
  auto* game = engine.FindComponent<AirHockeyGameManager>();
  if (!game || !game->PlayerController || !game->PuckController) return {late_.Pass({0, 0}), 0};
  const AirHockeyPlayerController& paddle = *game->PlayerController;
  const AirHockeyPuck& puck = *game->PuckController;
  const Vec3 own = paddle.GetTransform().Position();
  Vec3 wanted = L::kPlayerHome;
  if (puck.GetObject().ActiveSelf()) {
    const Vec3 v = puck.Body() ? puck.Body()->Velocity() : Vec3{0};
    const Vec3 p = Ahead(puck.GetTransform().Position(), v, kLookAhead);
    if (p.x < L::kMidX - 0.2f) {
      // On our side: come round behind the puck, then drive through it at the far goal.
      const Vec3 goal{L::kEndX + 1, 0, 0};
      const Vec3 line = glm::normalize(goal - p);
      const Vec3 behind = p - line * (L::kPaddleRadius + L::kPuckRadius + 0.6f);
      if (own.x < p.x - 0.8f) {
        wanted = p + line * 2.5f;
      } else {
        const float side = own.z >= p.z ? 1.0f : -1.0f;
        wanted = {behind.x - 1.5f, 0, p.z + side * 3};
      }
    } else {
      // On theirs: guard the goal mouth, a little toward the puck's side.
      wanted = {L::kPlayerMinX + 2, 0, p.z * 0.35f};
    }
  }
  // The paddle eases toward where the tilt points: point past the target to hurry it.
  const Vec3 aim = wanted + (wanted - own) * 1.2f;
  const float along = paddle.PlayerSpeed + paddle.SensitivityFactor;
  Vec2 tilt{-aim.z * paddle._gyroMax / paddle.PlayerSpeed, aim.x * paddle._gyroMax / along};
  tilt.x = math::Clamp(tilt.x, -kMostTilt, kMostTilt);
  tilt.y = math::Clamp(tilt.y, -kMostTilt, kMostTilt);
  return {late_.Pass(tilt), 0};
}

}  // namespace corvane
