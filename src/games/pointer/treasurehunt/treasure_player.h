#pragma once

#include "minigame/registry.h"

namespace corvane {

/// Plays the hunt by tilting the board so that the torch turns toward the wanted item, a little past it
/// while far off so the light comes on quickly, and holding it there until the item is found. It
/// reacts a quarter of a second late and never tilts more than 0.2 g either way.
class TreasurePlayer : public ScriptedPlayer {
 public:
  static constexpr float kTilt = 0.2f;
  static constexpr int kLatencyFrames = 15;
  static constexpr float kLead = 0.8f;

  BoardMove Play(Engine& engine) override;

 private:
  LateReaction<Vec2> late_{kLatencyFrames};
};

/// The light's angles (pitch, yaw) in degrees that point its beam at a world point from where it stands.
Vec2 TreasureAnglesTo(Vec3 from, Vec3 to);

}  // namespace corvane
