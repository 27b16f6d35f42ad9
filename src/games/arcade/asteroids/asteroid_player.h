#pragma once

#include "minigame/registry.h"

namespace corvane {

/// Plays the asteroid game with the board alone: twists to aim the nose at the rock that will come
/// nearest soonest, tilts to slide away from rocks closing in, and twists left then right at each
/// prompt. It acts a quarter of a second late and never tilts more than 0.2 g.
class AsteroidPlayer : public ScriptedPlayer {
 public:
  static constexpr float kTilt = 0.2f;
  static constexpr int kLatencyFrames = 15;
  static constexpr float kTwistDegrees = 24;
  static constexpr float kMaxAimTwist = 34;

  BoardMove Play(Engine& engine) override;

 private:
  BoardMove Decide(Engine& engine);
  LateReaction<BoardMove> late_{kLatencyFrames};
  int twistFrames_ = 0;
  float aim_ = 0;
  float last_ = 0, from_ = 0;
};

}  // namespace corvane
