#pragma once

#include "minigame/registry.h"

namespace corvane {

/// Plays the frog by the board alone: hops on at a steady pace, waits at the kerb when a vehicle would
/// meet it in the lane ahead, steers toward the coins and bugs ahead and around bramble balls, turns
/// away from whatever blocks it, and after a bump tilts the ring onto the frog and holds it there. It
/// reacts a quarter of a second late and never tilts more than 0.2 g either way.
class FroggerPlayer : public ScriptedPlayer {
 public:
  static constexpr float kTilt = 0.2f;
  static constexpr int kLatencyFrames = 15;
  static constexpr float kCruise = 3.2f;

  BoardMove Play(Engine& engine) override;

 private:
  LateReaction<Vec2> late_{kLatencyFrames};
  int detourFrames_ = 0;
  float detourSide_ = 1;
};

}  // namespace corvane
