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
};

}  // namespace corvane
