#include "platform/motion/sensor_axes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvane {
namespace {

constexpr float kG = 9.80665f;
const float kSin = kG * std::sin(20 * math::kDegToRad);
const float kCos = kG * std::cos(20 * math::kDegToRad);

struct Case {
  const char* what;
  ScreenOrientation orientation;
  DeviceReading reading;
  Vec3 acceleration;  // expected signs: -1, 0 or 1 for x and y
  Vec3 euler;         // expected Euler degrees
};

// The board held still in every pose that games steer by, in both orientations.
const Case kCases[] = {
    {"portrait at rest", ScreenOrientation::Portrait, {{0, 0, kG}, {0, 0, 0}, {}}, {0, 0, -1}, {0, 0, 0}},
    {"landscape at rest",
     ScreenOrientation::LandscapeLeft,
     {{0, 0, kG}, {0, 0, 0}, {}},
     {0, 0, -1},
     {0, 0, 0}},
    // Right edge of the device down: the push from below leans towards its left.
    {"portrait right edge down",
     ScreenOrientation::Portrait,
     {{-kSin, 0, kCos}, {0, 20, 0}, {}},
     {1, 0, -1},
     {0, 20, 0}},
    // In landscape-left the device's top points left, so the screen's right edge is the device's bottom.
    {"landscape right edge down",
     ScreenOrientation::LandscapeLeft,
     {{0, kSin, kCos}, {20, 0, 0}, {}},
     {1, 0, -1},
     {0, 20, 0}},
    {"portrait far edge down",
     ScreenOrientation::Portrait,
     {{0, -kSin, kCos}, {-20, 0, 0}, {}},
     {0, 1, -1},
     {340, 0, 0}},
    {"landscape far edge down",
     ScreenOrientation::LandscapeLeft,
     {{-kSin, 0, kCos}, {0, 20, 0}, {}},
     {0, 1, -1},
     {340, 0, 0}},
    {"portrait twist left",
     ScreenOrientation::Portrait,
     {{0, 0, kG}, {0, 0, 30}, {}},
     {0, 0, -1},
     {0, 0, 30}},
    {"landscape twist left",
     ScreenOrientation::LandscapeLeft,
     {{0, 0, kG}, {0, 0, 30}, {}},
     {0, 0, -1},
     {0, 0, 30}},
};

float SignOf(float v) { return std::fabs(v) < 1e-3f ? 0.0f : (v > 0 ? 1.0f : -1.0f); }

TEST(SensorAxes, EveryPoseReadsWithTheSignsGamesExpect) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    BoardMotion m = ToBoardMotion(c.reading, c.orientation);
    EXPECT_EQ(SignOf(m.acceleration.x), c.acceleration.x);
    EXPECT_EQ(SignOf(m.acceleration.y), c.acceleration.y);
    EXPECT_LT(m.acceleration.z, -0.9f);
    EXPECT_NEAR(glm::length(m.acceleration), 1.0f, 1e-4f);
    for (int axis = 0; axis < 3; ++axis)
      EXPECT_NEAR(math::DeltaAngle(m.attitudeEuler[axis], c.euler[axis]), 0, 0.01f) << "axis " << axis;
  }
}

TEST(SensorAxes, AttitudeAndAccelerationAgreeOnTheTilt) {
  // A tilted board's attitude, applied to the world's down, gives the accelerometer's reading.
  for (auto orientation : {ScreenOrientation::Portrait, ScreenOrientation::LandscapeLeft}) {
    for (const Case& c : kCases) {
      if (c.orientation != orientation) continue;
      SCOPED_TRACE(c.what);
      BoardMotion m = ToBoardMotion(c.reading, orientation);
      Vec3 down = glm::conjugate(m.attitude) * Vec3(0, 0, -1);
      EXPECT_NEAR(glm::distance(down, m.acceleration), 0, 1e-3f);
    }
  }
}

TEST(SensorAxes, RotationRateTurnsWithTheScreen) {
  DeviceReading spinAboutDeviceTop{{0, 0, kG}, {}, {0, 90, 0}};
  EXPECT_NEAR(ToBoardMotion(spinAboutDeviceTop, ScreenOrientation::Portrait).rotationRate.y, 90, 1e-3f);
  // The device's top points to the screen's left in landscape.
  EXPECT_NEAR(ToBoardMotion(spinAboutDeviceTop, ScreenOrientation::LandscapeLeft).rotationRate.x, -90, 1e-3f);
}

}  // namespace
}  // namespace corvane
