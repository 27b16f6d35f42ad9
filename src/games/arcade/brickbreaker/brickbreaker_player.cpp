#include "games/arcade/brickbreaker/brickbreaker_player.h"

#include "engine/physics/rigidbody.h"
#include "games/arcade/brickbreaker/brickbreaker.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane {
namespace {

constexpr float kWallInside = 7.825f - 0.18f;  // where a ball's centre turns at the side walls
constexpr float kStrikeOffset = 0.3f;          // how far off the paddle's middle to strike, in lengths

/// Where a ball now at p moving with v crosses the height y, folded back at the walls.
float LandingX(Vec2 p, Vec2 v, float y) {
  const float t = (y - p.y) / v.y;
  float x = p.x + v.x * t;
  const float span = 2 * kWallInside;
  x = std::fmod(x + kWallInside, 2 * span);
  if (x < 0) x += 2 * span;
  return x > span ? 2 * span - x - kWallInside : x - kWallInside;
}

}  // namespace

float BrickBreakerPlayer::Decide(Engine& engine) {
  auto* player = engine.FindComponent<BrickBreakerPlayerController>();
  if (!player || !player->isPlayerMove) return 0;
  const float paddleY = BrickBreakerPlayerController::kPaddleY + player->currentYPos;
  const float length = 2.0f * player->GetTransform().LocalScale().y;

  // The falling ball that reaches the paddle first.
  float soonest = std::numeric_limits<float>::max(), target = player->currentXPos;
  bool ballComing = false;
  for (auto* ball : engine.FindComponents<BrickBreakerBallController>()) {
    const Vec3 p = ball->GetTransform().Position();
    const Vec2 v = ball->Velocity();
    if (v.y >= -0.1f || p.y < paddleY) continue;
    const float t = (paddleY - p.y) / v.y;
    if (t < soonest) {
      soonest = t;
      target = LandingX({p.x, p.y}, v, paddleY);
      ballComing = true;
    }
  }
  if (ballComing) {
    // Strike it with the part of the paddle whose usual rebound heads for a brick that is left: the
    // middle sends it straight up, each side about a quarter turn to its side.
    struct Option {
      float side;
      Vec2 direction;
    };
    static constexpr Option kOptions[] = {{0, {0, 1}}, {-1, {1.1f, 2.5f}}, {1, {-1.1f, 2.5f}}};
    // Straight up never breaks free of an empty column: a side is better when no part aims true.
    float best = std::numeric_limits<float>::max(), side = 0, bestSide = std::numeric_limits<float>::max();
    float sideChoice = 0;
    if (Object* layout = player->Layout())
      for (const Option& option : kOptions) {
        // Only a part of the paddle that can get under the ball.
        if (std::fabs(target + option.side * kStrikeOffset * length) > player->boundary + 0.05f) continue;
        for (Object* brick : layout->GetTransform().Children()) {
          if (!brick->ActiveSelf()) continue;
          const Vec3 b = brick->GetTransform().Position();
          const float miss = std::fabs(LandingX({target, paddleY}, option.direction, b.y) - b.x);
          if (miss < best - 0.3f) best = miss, side = option.side;
          if (option.side != 0 && miss < bestSide) bestSide = miss, sideChoice = option.side;
        }
      }
    if (side == 0 && best > 0.55f && sideChoice != 0) side = sideChoice;
    target += side * kStrikeOffset * length;
  } else {
    // No ball near: go for the lowest drop above the paddle.
    float lowest = std::numeric_limits<float>::max();
    for (const char* tag : {brick_tags::kCoin, brick_tags::kTwistIcon})
      for (Object* drop : engine.ActiveScene().FindAllWithTag(tag)) {
        const Vec3 p = drop->GetTransform().Position();
        if (!drop->ActiveInHierarchy() || p.y < paddleY || p.y > lowest || drop->Get<Collider>() == nullptr)
          continue;
        if (drop->Get<BrickBreakerLevelController>() || drop->GetTransform().Parent() == player->Layout())
          continue;
        lowest = p.y;
        target = p.x;
      }
  }
  // Tilt so that the paddle settles where it should be, and hurry it there while it is far.
  const float settle = target * BrickBreakerPlayerController::kGyroMax / BrickBreakerPlayerController::kSpeed;
  const float hurry = (target - player->currentXPos) * 0.08f;
  return std::clamp(settle + hurry, -kTilt, kTilt);
}

BoardMove BrickBreakerPlayer::Play(Engine& engine) {
  auto* run = engine.FindComponent<MiniGameController>();
  if (const std::optional<float> twist = twist_.Next(run && run->IsTwisteActive)) {
    late_.Clear();
    return {{0, 0}, *twist};
  }
  float tilt = late_.Pass(Decide(engine));
  return {{tilt, 0}, 0};
}

}  // namespace corvane
