#pragma once

#include "engine/math/maths.h"
#include "engine/scene/input.h"

namespace corvane {

/// One reading of the phone's sensors in the device's own right-handed axes: x to the right edge and
/// y to the top edge in portrait, z out of the screen.
struct DeviceReading {
  /// Accelerometer in m/s², the reaction to gravity included (about +9.8 on z when lying face up).
  Vec3 acceleration{0, 0, 9.80665f};
  /// Rotation sensor angles in degrees, right-handed about each axis, applied z, x, y.
  Vec3 rotation{0};
  /// Gyroscope in degrees a second, right-handed about each axis.
  Vec3 rotationRate{0};
};

/// What the engine's input state receives from a reading.
struct BoardMotion {
  Vec3 acceleration{0, 0, -1};
  Quat attitude{1, 0, 0, 0};
  Vec3 attitudeEuler{0};
  Vec3 rotationRate{0};
};

/// Turns a device reading into the engine's axes for the screen orientation: acceleration in g with
/// x > 0 when the right edge of the screen is down and y > 0 when its far edge is down; an attitude
/// whose Euler z rises on a twist to the left and whose x falls on a forward tilt, whichever way the
/// screen is turned. Every game trusts these signs, so they are decided here and nowhere else.
BoardMotion ToBoardMotion(const DeviceReading& reading, ScreenOrientation orientation);

/// Copies a board motion into the input state.
void Apply(const BoardMotion& motion, InputState& input);

}  // namespace corvane
