#include "engine/scene/engine.h"
#include "games/airhockey/online/online_match.h"
#include "games/airhockey/table/table_layout.h"

#include <cmath>

namespace corvane {
namespace {

namespace L = ah_layout;

constexpr float kTilt = 0.2f;
constexpr float kNear = 0.35f;
/// How far from the middle a player who does not guard waits.
constexpr float kAside = 5.5f;

}  // namespace

BoardMove AirHockeyOnlinePlayer::Play(Engine& engine) {
  PaddleController *own = nullptr, *other = nullptr;
  for (PaddleController* paddle : engine.FindComponents<PaddleController>())
    (paddle->object && paddle->object->HasInputAuthority() ? own : other) = paddle;
  auto* puck = engine.FindComponent<AirhockeyNetworkedPuck>();
  // Alone, the phone plays the computer on the table of the game against it, and plays it as there.
  if (!own && engine.FindComponent<AirHockeyGameManager>()) return table_.Play(engine);
  if (!own || !puck) return {late_.Pass({0, 0}), 0};
  // The host attacks toward large x, the other phone toward small x.
  const bool host = own->object->InputAuthority() == 0;
  const float way = host ? 1.0f : -1.0f;
  const Vec3 q = own->GetTransform().Position();
  const Vec3 p = puck->GetTransform().Position();
  // Aim past the other paddle: at the goal mouth's side that it leaves open.
  const float guard = other ? other->GetTransform().Position().z : 0;
  const Vec3 goal{host ? L::kEndX + 1 : L::kStartX - 1, 0,
                  guard > 0 ? -L::kGoalHalfWidth + 0.9f : L::kGoalHalfWidth - 0.9f};
  Vec3 wanted;
  if (way * (p.x - L::kMidX) < -0.2f) {
    // On our side: come round behind the puck, then drive through it at the far goal.
    const Vec3 line = glm::normalize(goal - p);
    if (way * (p.x - q.x) > 0.8f && std::fabs(p.z - q.z) < 1.2f) {
      wanted = p + line * 3.0f;
    } else {
      const Vec3 behind = p - line * (L::kPaddleRadius + L::kPuckRadius + 0.8f);
      const float side = q.z >= p.z ? 1.0f : -1.0f;
      wanted = {behind.x - way * 0.8f, 0, way * (q.x - p.x) > -0.5f ? p.z + side * 2.5f : behind.z};
    }
  } else {
    // On theirs: guard the goal mouth, a little toward the puck's side; or wait by a side wall.
    wanted = guards_ ? Vec3{L::kMidX - way * 10, 0, p.z * 0.35f}
                     : Vec3{L::kMidX - way * 4, 0, p.z > 0 ? -kAside : kAside};
  }
  // The input is the tilt's direction: the paddle runs at full speed that way, so it stops near.
  Vec3 w = wanted - q;
  w.y = 0;
  if (glm::length(w) < kNear) return {late_.Pass({0, 0}), 0};
  w = glm::normalize(w) * kTilt;
  // The host's paddle moves along (y, -x) of the tilt, the other phone's along (-y, x).
  const Vec2 tilt = host ? Vec2{-w.z, w.x} : Vec2{w.z, -w.x};
  return {late_.Pass(tilt), 0};
}

}  // namespace corvane
