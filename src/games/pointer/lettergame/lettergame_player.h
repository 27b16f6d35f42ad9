#pragma once

#include "minigame/registry.h"

namespace corvane {

/// Plays the letter game by tilting the board: it steers the spyglass onto the nearest falling letter of
/// the word, holds it there until the letter is picked, and steers off any other letter it has caught on
/// the way. To show both endings of a word, the word after its first win it plays to lose, taking wrong
/// letters only. It reacts a quarter of a second late and never tilts more than 0.2 g either way.
class LetterPlayer : public ScriptedPlayer {
 public:
  static constexpr float kTilt = 0.2f;
  static constexpr int kLatencyFrames = 15;
  static constexpr float kLead = 0.8f;

  BoardMove Play(Engine& engine) override;

 private:
  LateReaction<Vec2> late_{kLatencyFrames};
};

}  // namespace corvane
