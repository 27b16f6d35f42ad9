#pragma once

#include "minigame/prompt_twist.h"

namespace corvane {

/// Plays the brick breaker by tilting the board: it follows where the lowest falling ball will meet the
/// paddle, strikes it with the side of the paddle that sends it toward the bricks that are left, goes
/// for falling coins and twist icons when no ball is near, and twists left then right at each prompt.
/// It reacts a quarter of a second late and never tilts more than 0.2 g.
class BrickBreakerPlayer : public ScriptedPlayer {
 public:
  static constexpr float kTilt = 0.2f;
  static constexpr int kLatencyFrames = 15;
  static constexpr float kTwistDegrees = 32;

  BoardMove Play(Engine& engine) override;

 private:
  float Decide(Engine& engine);
  LateReaction<float> late_{kLatencyFrames};
  PromptTwist twist_{kTwistDegrees, 50, 30};
};

}  // namespace corvane
