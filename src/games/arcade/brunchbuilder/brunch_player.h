#pragma once

#include "minigame/prompt_twist.h"

namespace corvane {

/// Plays by holding the plate under the pancake or topping that will come down first, stepping aside
/// from burned ones, a quarter of a second late as a person is. It shows the whole game on the way: it
/// builds a stack, dresses a pancake and dodges a burned one, then catches a burned one on purpose, then
/// lets three pancakes drop, and after that simply plays on.
class BrunchPlayer : public ScriptedPlayer {
 public:
  static constexpr int kLatencyFrames = 15;
  static constexpr float kMaxTilt = 0.2f;
  static constexpr float kTwistDegrees = 12;
  /// How long the first stage may take before the player moves on anyway.
  static constexpr int kBuildFrames = 60 * 55;

  enum class Stage { Build, CatchBurned, DropThree, PlayOn };
  BoardMove Play(Engine& engine) override;
  Stage CurrentStage() const { return stage_; }
  int Dodged() const { return dodged_; }

 private:
  float Aim(Engine& engine);
  LateReaction<float> late_{kLatencyFrames};
  PromptTwist twist_{kTwistDegrees, 40, 20};
  int frames_ = 0;
  int twistsAtStage_ = 0;
  int dodged_ = 0;
  int lastDodgeId_ = -1;
  Stage stage_ = Stage::Build;
};

}  // namespace corvane
