#pragma once

#include "minigame/prompt_twist.h"

namespace corvane {

/// Plays the fishing game by tilting the board, a quarter of a second late and never more than 0.2 g.
/// It looks a few seconds ahead along the ways the hook could go and picks the one that meets what it is
/// after. It goes through the moments of the game in turn: it keeps clear of everything until a cast comes up
/// empty, steers into fish until a catch is landed, then goes for a hazard until one is hooked; from then
/// on it catches fish and keeps clear of hazards. It twists left and right whenever the prompt is up.
class FishingPlayer : public ScriptedPlayer {
 public:
  static constexpr float kTilt = 0.2f;
  static constexpr int kLatencyFrames = 15;
  static constexpr float kTwistDegrees = 9;

  enum class Plan { Catch, Dodge, Snag };

  BoardMove Play(Engine& engine) override;

 private:
  void Review(Engine& engine);
  LateReaction<Vec2> late_{kLatencyFrames};
  PromptTwist twist_{kTwistDegrees, 45, 14};
  Plan plan_ = Plan::Dodge;
  int cast_ = 0;
  int castFish_ = 0, castHazards_ = 0;
  bool landed_ = false, empty_ = false, snagged_ = false;
  float target_ = 0, lastTilt_ = 0;
};

}  // namespace corvane
