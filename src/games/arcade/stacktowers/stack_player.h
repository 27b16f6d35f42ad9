#pragma once

#include "minigame/prompt_twist.h"

namespace corvane {

/// Plays stack towers by tilting the board to bring the falling shape over the top of the tower, and
/// twisting left then right at each prompt. It reacts a quarter of a second late and never tilts more
/// than 0.2 g.
class StackTowersPlayer : public ScriptedPlayer {
 public:
  static constexpr float kTilt = 0.2f;
  static constexpr int kLatencyFrames = 15;
  static constexpr float kTwistDegrees = 26;

  BoardMove Play(Engine& engine) override;

 private:
  float Decide(Engine& engine);
  LateReaction<float> late_{kLatencyFrames};
  PromptTwist twist_{kTwistDegrees, 45, 30};
};

}  // namespace corvane
