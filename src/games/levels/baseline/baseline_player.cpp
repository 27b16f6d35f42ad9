#include "games/levels/baseline/baseline_player.h"

#include "engine/scene/engine.h"
#include "games/levels/baseline/baseline.h"

#include <algorithm>

namespace corvane {

namespace {

/// Where the ball will be `ahead` seconds from now on its clip, and how fast it goes there.
std::pair<Vec2, Vec2> BallAhead(const BaseLineBall& ball, float ahead) {
  const Animator* animator = ball.BaseLineAnimator;
  const Vec2 now = ball.GetPosition();
  if (!animator || !animator->controller) return {now, Vec2{0}};
  const AnimatorController::State* state = animator->controller->Find(animator->CurrentState());
  if (!state || !state->clip) return {now, Vec2{0}};
  const float speed = animator->GetFloat("Speed");
  const float length = state->clip->length;
  auto at = [&](float t) {
    Vec2 p{0};
    for (const AnimationBinding& b : state->clip->curves) {
      if (b.property == AnimatedProperty::PositionX) p.x = b.curve.Evaluate(std::min(t, length));
      if (b.property == AnimatedProperty::PositionY) p.y = b.curve.Evaluate(std::min(t, length));
    }
    return p;
  };
  const float t = animator->NormalizedTime() * length + ahead * speed;
  const float dt = 0.1f * std::max(speed, 0.01f);
  return {at(t), (at(t + dt) - at(t)) / 0.1f};
}

}  // namespace

BoardMove BaseLinePlayer::Play(Engine& engine) {
  auto* game = engine.FindComponent<BaseLineGameController>();
  const bool playing = game && game->BaseLineRing && game->BaseLineBall && game->BaseLineRing->IsActive;
  if (!playing) {
    held_ = Vec2{0};
    frame_ = 0;
  } else if (frame_++ % kStepFrames == 0) {
    const BaseLineRing& ring = *game->BaseLineRing;
    auto [target, velocity] = BallAhead(*game->BaseLineBall, kAheadSeconds);
    // The ring eases toward where the tilt points, about 1 / Velocity seconds behind: point that far on.
    const Vec2 want = target + velocity / ring.Velocity;
    const float perG = ring._speed / ring.gyroMax;
    held_ = glm::clamp(want / perG, Vec2{-kTilt}, Vec2{kTilt});
  }
  return {late_.Pass(held_), 0};
}

}  // namespace corvane
