/*
 * Steers the scripted player's tilt: it finds the wanted item by name, works out the light angles
 * that point at it, and turns them into a delayed, limited tilt.
 */
#include "games/pointer/treasurehunt/treasure_player.h"

#include "engine/scene/engine.h"
#include "games/pointer/treasurehunt/treasure_hunt.h"

#include <algorithm>
#include <cmath>

namespace corvane {

// Straight along -z is pitch 0 and yaw 0, and straight along -x is yaw 90. The clamp keeps
// rounding from pushing asin out of its domain.
Vec2 TreasureAnglesTo(Vec3 from, Vec3 to) {
  const Vec3 d = glm::normalize(to - from);
  return {glm::degrees(std::asin(std::clamp(d.y, -1.0f, 1.0f))), glm::degrees(std::atan2(-d.x, -d.z))};
}

BoardMove TreasurePlayer::Play(Engine& engine) {
  Vec2 decided{0};
  auto* items = engine.FindComponent<TreasureHuntItemController>();
  auto* light = items ? items->playerController : nullptr;
  if (light && light->lightObj && light->lightObj->ActiveInHierarchy()) {
    for (const auto& handle : items->itemList) {
      Object* item = handle.Get();
      if (!item || item->Name() != light->treasureName) continue;
      const Vec2 angles =
          TreasureAnglesTo(light->lightObj->GetTransform().Position(), item->GetTransform().Position());
      // The smoothed tilt settles at the tilt times speed over gyroMax; the angles are that times the
      // light's turn per unit.
      const Vec2 target{angles.y / light->lightRotationHori, angles.x / light->lightRotationVerti};
      // With a target of 10 and the light at 0 this asks for 18; once on target the extra term is
      // zero.
      const Vec2 want = target + (target - light->normalizedRotation) * kLead;
      const float perG = TreasureHuntPlayerController::_speed / light->gyroMax;
      decided = glm::clamp(want / perG, Vec2{-kTilt}, Vec2{kTilt});
    }
  }
  return {late_.Pass(decided), 0};
}

}  // namespace corvane
