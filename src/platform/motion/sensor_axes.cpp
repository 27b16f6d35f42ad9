#include "platform/motion/sensor_axes.h"

namespace corvane {
namespace {

constexpr float kStandardGravity = 9.80665f;

/// Turns device axes into the axes of the screen as the user sees it. In landscape-left the top of the
/// device points to the left of the screen, so the screen's right is the device's -y and its far edge
/// the device's +x: a quarter turn about z.
Quat DeviceToScreen(ScreenOrientation orientation) {
  if (orientation == ScreenOrientation::LandscapeLeft) return glm::angleAxis(math::kPi / 2, Vec3(0, 0, 1));
  return {1, 0, 0, 0};
}

Quat FromDeviceAngles(Vec3 degrees) {
  auto about = [](float d, Vec3 axis) { return glm::angleAxis(d * math::kDegToRad, axis); };
  // z first, then x, then y, as the sensor applies them.
  return about(degrees.y, {0, 1, 0}) * about(degrees.x, {1, 0, 0}) * about(degrees.z, {0, 0, 1});
}

}  // namespace

BoardMotion ToBoardMotion(const DeviceReading& reading, ScreenOrientation orientation) {
  const Quat toScreen = DeviceToScreen(orientation);
  BoardMotion out;
  // The sensor reports the push that holds the phone up; games want the pull of gravity, in g.
  out.acceleration = toScreen * (-reading.acceleration / kStandardGravity);
  // The rotation is re-expressed in the screen's axes, so that a forward tilt is always about x.
  out.attitude = glm::normalize(toScreen * FromDeviceAngles(reading.rotation) * glm::conjugate(toScreen));
  out.attitudeEuler = math::ToEuler(out.attitude);
  out.rotationRate = toScreen * reading.rotationRate;
  return out;
}

void Apply(const BoardMotion& motion, InputState& input) {
  input.acceleration = motion.acceleration;
  input.attitude = motion.attitude;
  input.attitudeEuler = motion.attitudeEuler;
  input.rotationRate = motion.rotationRate;
}

}  // namespace corvane
