#pragma once

#include "minigame/registry.h"

namespace corvane {

/// Plays the baseline game by carrying the ring after the ball: it looks ahead along the ball's trail,
/// as one who knows the drawn pattern does, and leads the ring's slow follow by the ball's pace. Like a
/// person it corrects in steps, a new lean every fifth of a second, reacts a quarter of a second late
/// and never tilts more than 0.2 g either way.
class BaseLinePlayer : public ScriptedPlayer {
 public:
  static constexpr float kTilt = 0.2f;
  static constexpr int kLatencyFrames = 15;
  static constexpr int kStepFrames = 12;
  /// How far ahead it aims: its reaction, half a step and half of the board's own ease into a lean.
  static constexpr float kAheadSeconds = 0.25f + 0.1f + 0.12f;

  BoardMove Play(Engine& engine) override;

 private:
  LateReaction<Vec2> late_{kLatencyFrames};
  Vec2 held_{0};
  int frame_ = 0;
};

}  // namespace corvane
