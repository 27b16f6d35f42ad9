#pragma once

#include "minigame/registry.h"

#include <map>

namespace corvane {

/// Plays the joust game with the board alone. It flies at enemies from a little above to defeat them,
/// collects the eggs they leave, and once a life has paid off it dives under an enemy for three hits, so
/// that every arena comes round; during a recovery it tilts the ring onto the rider. It acts a quarter
/// of a second late and never tilts more than 0.2 g.
class JoustPlayer : public ScriptedPlayer {
 public:
  static constexpr float kTilt = 0.2f;
  static constexpr int kLatencyFrames = 15;
  static constexpr float kAbove = 0.45f;  // the height over an enemy to meet it from
  static constexpr float kBelow = 0.8f;   // the depth under an enemy to be hit by it
  static constexpr float kLeadSeconds = 0.3f;
  /// Points to make in a life before giving it up.
  static constexpr int kPointsPerLife = 120;

  BoardMove Play(Engine& engine) override;

 private:
  BoardMove Decide(Engine& engine);
  LateReaction<BoardMove> late_{kLatencyFrames};
  std::map<int, Vec3> lastSeen_;
  int lifeStartScore_ = 0;
  bool recovering_ = false;
};

}  // namespace corvane
