#include "engine/math/maths.h"
#include "minigame/registry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvane {
namespace {

// Games that read the board's lean from the attitude (a forward tilt that quickens fire) see in tests
// what the phone would report for the same hold.
TEST(BoardMove, TheAttitudeLeansWithTheTilt) {
  struct Case {
    Vec2 tilt;
    float twist;
    Vec3 euler;  // degrees, as the engine reads them back in [0, 360)
  };
  const float a = std::asin(0.2f) * math::kRadToDeg;
  for (const Case& c :
       {Case{{0, 0}, 0, {0, 0, 0}}, Case{{0, 0.2f}, 0, {360 - a, 0, 0}}, Case{{0, -0.2f}, 0, {a, 0, 0}},
        Case{{0.2f, 0}, 15, {0, a, 15}}, Case{{-0.2f, 0}, -15, {0, 360 - a, 345}}}) {
    InputState input;
    ApplyBoardMove({c.tilt, c.twist}, input);
    EXPECT_FLOAT_EQ(input.acceleration.x, c.tilt.x);
    EXPECT_FLOAT_EQ(input.acceleration.y, c.tilt.y);
    EXPECT_LT(input.acceleration.z, -0.95f);
    for (int axis = 0; axis < 3; ++axis)
      EXPECT_NEAR(math::DeltaAngle(input.attitudeEuler[axis], c.euler[axis]), 0, 0.01f)
          << "tilt " << c.tilt.x << ", " << c.tilt.y << " axis " << axis;
  }
}

}  // namespace
}  // namespace corvane
