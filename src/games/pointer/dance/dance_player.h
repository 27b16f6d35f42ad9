#pragma once

#include "minigame/direction_type.h"
#include "minigame/registry.h"

namespace corvane {

class DirectionStep;

/// Plays the dance by tilting the board toward the cell of the next step to arrive (level for a centre
/// step) and twisting left and right when the prompt opens. Every other step it moves late, once the
/// step has passed its cell's detector, for the double points (never for a diagonal or a centre step,
/// whose sectors are harder to reach); once a level it lets a step go by. It
/// reacts a quarter of a second late and never tilts more than 0.2 g either way.
class DancePlayer : public ScriptedPlayer {
 public:
  static constexpr float kTilt = 0.2f;
  static constexpr int kLatencyFrames = 15;
  /// A late move starts when the step is this far above its node: after the detector, in time to land.
  static constexpr float kLateFrom = 2.4f;
  /// From which step of a level the player lets one go by (counted from 0): the first on a side.
  static constexpr int kSlipStep = 2;
  static constexpr float kTwistDegrees = 9.5f;

  BoardMove Play(Engine& engine) override;

 private:
  LateReaction<Vec2> late_{kLatencyFrames};
  const DirectionStep* target_ = nullptr;
  const DirectionStep* slipped_ = nullptr;
  int served_ = 0, level_ = -1, twistFrames_ = 0;
  bool slippedThisLevel_ = false;
  Vec2 held_{0};
};

}  // namespace corvane
