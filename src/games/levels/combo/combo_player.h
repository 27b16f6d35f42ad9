#pragma once

#include "minigame/registry.h"

namespace corvane {

/// Plays the combo game as a person would: it steers the scanner to the planet that is due (the next
/// in order, the one shown, the nearest star-ball coming down, a critter that is up), rests there while
/// a hold fills, and in a twist grid turns the board so that an armed blade of the ring sweeps over the
/// planet shown. It reacts a quarter of a second late, never tilts more than 0.2 g and twists at most
/// about 20 degrees.
class ComboPlayer : public ScriptedPlayer {
 public:
  static constexpr float kTilt = 0.2f;
  static constexpr int kLatencyFrames = 15;
  static constexpr float kLead = 1.4f;
  static constexpr float kTwistStep = 0.45f;  // degrees a frame
  static constexpr float kTwistLimit = 22;

  BoardMove Play(Engine& engine) override;

 private:
  LateReaction<BoardMove> late_{kLatencyFrames};
  float twist_ = 0;
};

}  // namespace corvane
