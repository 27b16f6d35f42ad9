#pragma once

#include "minigame/registry.h"

namespace corvane {

/// Plays the plank timer by keeping the lantern on the lotus: it tilts toward the middle of the rings,
/// a little past it while far off, wherever the rings have drifted. It reacts a quarter of a second late
/// and never tilts more than 0.2 g either way.
class PlankTimerPlayer : public ScriptedPlayer {
 public:
  static constexpr float kTilt = 0.2f;
  static constexpr int kLatencyFrames = 15;
  static constexpr float kLead = 0.8f;

  BoardMove Play(Engine& engine) override;

 private:
  LateReaction<Vec2> late_{kLatencyFrames};
};

}  // namespace corvane
