#pragma once

#include "minigame/registry.h"

namespace corvane {

/// Plays the dots by tilting the board toward the next star, a little past it while far off so the
/// pointer comes on quickly, and holding the tilt that rests the pointer on it until it is joined. It
/// reacts a quarter of a second late and never tilts more than 0.2 g either way.
class DotPlayer : public ScriptedPlayer {
 public:
  static constexpr float kTilt = 0.2f;
  static constexpr int kLatencyFrames = 15;
  static constexpr float kLead = 0.6f;

  BoardMove Play(Engine& engine) override;

 private:
  LateReaction<Vec2> late_{kLatencyFrames};
};

}  // namespace corvane
