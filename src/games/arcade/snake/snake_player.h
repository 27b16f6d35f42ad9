#pragma once

#include "minigame/prompt_twist.h"

namespace corvane {

/// Plays the snake by tilting the board toward the nearest food, turning away from what is ahead,
/// and twisting left then right at each prompt. It reacts a quarter of a second late, as a tired
/// player in a plank would, and never tilts more than 0.2 g.
class SnakePlayer : public ScriptedPlayer {
 public:
  static constexpr float kTilt = 0.2f;
  static constexpr int kLatencyFrames = 15;
  static constexpr float kTwistDegrees = 24;

  BoardMove Play(Engine& engine) override;

 private:
  Vec2 Decide(Engine& engine);
  LateReaction<Vec2> late_{kLatencyFrames};
  PromptTwist twist_{kTwistDegrees, 45, 30};
};

}  // namespace corvane
