#pragma once

#include "minigame/registry.h"

#include <optional>

namespace corvane {

/// How a scripted player answers the run's twist prompt: while the prompt is open it twists left and
/// then right (`RecoveryTwist`, counting the prompt's frames from one), and each new prompt counts
/// afresh.
class PromptTwist {
 public:
  PromptTwist(float degrees, int switchAt, float ramp)
      : degrees_(degrees), switchAt_(switchAt), ramp_(ramp) {}

  /// The twist of this frame while the prompt is `open`; none once it has closed.
  std::optional<float> Next(bool open) {
    if (!open) {
      frames_ = 0;
      return std::nullopt;
    }
    return RecoveryTwist(++frames_, degrees_, switchAt_, ramp_);
  }

 private:
  float degrees_;
  int switchAt_;
  float ramp_;
  int frames_ = 0;
};

}  // namespace corvane
