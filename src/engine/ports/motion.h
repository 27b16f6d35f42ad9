#pragma once

#include "engine/scene/input.h"

namespace corvane {

/// The board under the phone: accelerometer, gyroscope and touches, read once a frame into the engine's
/// input state, already in the engine's axes for the current screen orientation.
class MotionPort {
 public:
  virtual ~MotionPort() = default;
  virtual void SetGyroEnabled(bool enabled) = 0;
  virtual void Sample(InputState& input) = 0;
  /// A run begins: a board that a desktop's pointer leans is level from where the pointer rests now.
  /// A phone's own sensors have nothing to level.
  virtual void Level() {}
};

}  // namespace corvane
