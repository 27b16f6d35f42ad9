#include "games/arcade/snake/snake_player.h"

#include "games/arcade/snake/snake_game.h"

#include <cmath>
#include <limits>

namespace corvane {
namespace {

constexpr Vec3 kDirections[] = {{0, 1, 0}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}};
// A late reaction, the turn's confirmation and a unit of travel before the next turn: this much road.
constexpr float kLookAhead = 2.6f;
constexpr float kMargin = 1.0f;
// How far off the food's line the head may pass and still eat it.
constexpr float kReach = 0.45f;

/// How soon, in units of travel, the head would meet something solid going this way.
float ClearAhead(Scene& scene, Vec3 from, Vec3 direction, float reach) {
  float nearest = reach;
  for (SnakeHitBox* box : scene.FindComponents<SnakeHitBox>()) {
    Object& o = box->GetObject();
    if (!box->enabled || !(o.HasTag(snake_tags::kBlock) || o.HasTag(snake_tags::kBomb))) continue;
    const Vec3 p = o.GetTransform().Position();
    const Vec2 half = box->size * 0.5f + Vec2{0.45f, 0.45f};
    for (float d = 0; d < nearest; d += 0.25f) {
      const Vec3 q = from + direction * d;
      if (std::fabs(q.x - p.x) < half.x && std::fabs(q.y - p.y) < half.y) {
        nearest = d;
        break;
      }
    }
  }
  return nearest;
}

}  // namespace

Vec2 SnakePlayer::Decide(Engine& engine) {
  auto* game = engine.FindComponent<SnakeGameController>();
  if (!game || !game->SnakeController || !game->SnakeController->Head()) return {0, 0};
  SnakeController& body = *game->SnakeController;
  Scene& scene = game->GetScene();
  const Vec3 heading = body.HeadDirection();
  // Aim from where the head will be when a turn can take: after the late reaction and the turn's
  // confirmation, and not before the lock of the last turn has passed.
  const float speed = body.Speed();
  const float reaction = speed * (kLatencyFrames / 60.0f + 0.12f);
  const float lock = speed * (0.5f + 0.12f) - body.DistanceSinceTurn();
  const float lead = std::max({reaction, lock, body._minTurnDistance - body.DistanceSinceTurn()});
  const Vec3 now = body.Head()->GetTransform().Position();
  const Vec3 head = now + heading * lead;

  Vec3 target = head + heading * 3.0f;
  float best = std::numeric_limits<float>::max();
  for (Object* food : scene.FindAllWithTag(snake_tags::kFood)) {
    if (!food->ActiveInHierarchy()) continue;
    const Vec3 p = food->GetTransform().Position();
    const float d = std::fabs(p.x - head.x) + std::fabs(p.y - head.y);
    if (d < best) best = d, target = p;
  }

  // Keep on while the food is ahead; turn toward it once level with it (within what the head can
  // reach); when it has been passed, turn to its side and come round. Never into something solid.
  const Vec3 toFood = target - head;
  const Vec3 side{heading.y, -heading.x, 0};  // a right angle to the heading
  const float ahead = glm::dot(heading, toFood);
  const float across = glm::dot(side, toFood);
  Vec3 wanted = heading;
  if (ahead <= kReach) wanted = std::fabs(across) > kReach ? side * math::Sign(across) : heading;
  if (ahead < -kReach && std::fabs(across) <= kReach)
    wanted = ClearAhead(scene, head, side, kLookAhead) >= ClearAhead(scene, head, -side, kLookAhead) ? side
                                                                                                     : -side;

  // The road must hold until a turn can take, and a little more.
  const float road = lead + kMargin;
  Vec3 choice = wanted;
  const Vec3 turnAt = glm::length(wanted - heading) < 0.01f ? now : head;
  if (ClearAhead(scene, turnAt, wanted, road) < road) {
    float most = -1;
    for (Vec3 d : {heading, side, -side}) {
      const float room = ClearAhead(scene, glm::length(d - heading) < 0.01f ? now : head, d, 8);
      if (room > most) most = room, choice = d;
    }
  }
  if (glm::length(choice - heading) < 0.01f) return {0, 0};  // straight on: the board goes level
  return Vec2{choice.x, choice.y} * kTilt;
}

BoardMove SnakePlayer::Play(Engine& engine) {
  auto* run = engine.FindComponent<MiniGameController>();
  if (const std::optional<float> twist = twist_.Next(run && run->IsTwisteActive)) {
    // Left first, then right, a little past the gauge's 18 degrees.
    late_.Clear();
    return {{0, 0}, *twist};
  }
  Vec2 tilt = late_.Pass(Decide(engine));
  return {tilt, 0};
}

}  // namespace corvane
