#include "games/levels/planktimer/plank_timer_player.h"

#include "engine/scene/engine.h"
#include "games/levels/planktimer/plank_timer.h"

namespace corvane {

BoardMove PlankTimerPlayer::Play(Engine& engine) {
  Vec2 decided{0};
  auto* game = engine.FindComponent<PlankTimerGameControler>();
  if (game && game->playerController && game->playerController->aim && game->DynamicModeController &&
      game->DynamicModeController->RingParent) {
    const TiltAim& aim = *game->playerController->aim;
    const Vec3 at = game->DynamicModeController->RingParent->GetTransform().Position();
    const Vec2 target{at.x, at.y};
    // The lantern settles where the tilt points: tilt toward the lotus, and further while far off.
    const float perG = aim.pointer.speed / aim.pointer.gyroMax;
    const Vec2 want = (target + (target - aim.Position()) * kLead) / perG;
    decided = glm::clamp(want, Vec2{-kTilt}, Vec2{kTilt});
  }
  return {late_.Pass(decided), 0};
}

}  // namespace corvane
