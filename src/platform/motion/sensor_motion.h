#pragma once

#include "engine/ports/motion.h"
#include "platform/motion/touch_tracker.h"

#include <memory>

namespace corvane {

/// The phone's own accelerometer, rotation sensor and gyroscope behind the motion port, in the engine's
/// axes for the current orientation.
class SensorMotion : public MotionPort {
 public:
  SensorMotion();
  ~SensorMotion() override;
  void SetGyroEnabled(bool enabled) override;
  void Sample(InputState& input) override;
  TouchTracker& Touches() { return touches_; }

 private:
  struct Sensors;
  std::unique_ptr<Sensors> sensors_;
  TouchTracker touches_;
  bool gyroEnabled_ = false;
};

/// The phone's sensors when this is a phone with a real accelerometer (or CORVANE_SENSORS=1 asks for
/// them on another machine); otherwise none, and the app uses the simulated board. A "dummy" sensor
/// that some systems ship is never taken for a real one.
std::shared_ptr<SensorMotion> MakeSensorMotion();

}  // namespace corvane
