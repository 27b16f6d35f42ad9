#include "games/pointer/dots/dots_player.h"

#include "games/pointer/dots/dots.h"

#include <algorithm>

namespace corvane {

BoardMove DotPlayer::Play(Engine& engine) {
  Vec2 decided{0};
  auto* line = engine.FindComponent<DotLineController>();
  if (line && line->playerScript && line->playerScript->aim) {
    const TiltAim& aim = *line->playerScript->aim;
    if (Object* dot = line->NextDot()) {
      const Vec3 at = dot->GetTransform().Position();
      const Vec2 target{at.x, at.y};
      // The pointer settles where the tilt points: tilt toward the star, and further while far off.
      const float perG = aim.pointer.speed / aim.pointer.gyroMax;
      const Vec2 want = (target + (target - aim.Position()) * kLead) / perG;
      decided = glm::clamp(want, Vec2{-kTilt}, Vec2{kTilt});
    }
  }
  return {late_.Pass(decided), 0};
}

}  // namespace corvane
