/*
 * Pins down the numeric promises of the math helpers and the random generator: clamping, exact
 * landing, angle ranges, turn direction, blending and repeatable sequences. Most checks call a
 * pure function and compare with a hand-worked value, often from a table whose label names the
 * failing row. Tolerances suit rounding error, while exact comparison is kept for results that
 * must not vary at all. SmoothDamp and Random carry state from call to call, so their loops depend
 * on the order of calls.
 */
#include "engine/math/maths.h"
#include "engine/base/random.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvane {
namespace {

TEST(Maths, InterpolationAndSteppingLandExactlyAndClamp) {
  // Angles are blended without wrapping the result: from 350 to 10 the short way is +20, so
  // halfway is 360, not 0. PingPong repeats every twice its length: with length 1, 1.25 gives 2 -
  // 1.25 = 0.75 and 2.25 gives 0.25.
  struct Case {
    const char* what;
    float got, want;
  } cases[] = {
      {"lerp clamps above", math::Lerp(0, 10, 1.5f), 10},
      {"lerp clamps below", math::Lerp(0, 10, -1), 0},
      {"move towards lands", math::MoveTowards(0.9f, 1, 0.3f), 1},
      {"move towards steps", math::MoveTowards(0, 1, 0.25f), 0.25f},
      {"ping-pong climbs", math::PingPong(0.5f, 1), 0.5f},
      {"ping-pong falls", math::PingPong(1.25f, 1), 0.75f},
      {"ping-pong repeats", math::PingPong(2.25f, 1), 0.25f},
      {"ties to even down", math::RoundToEven(2.5f), 2},
      {"ties to even up", math::RoundToEven(3.5f), 4},
      {"ties to even negative", math::RoundToEven(-0.5f), 0},
      {"angle lerp the short way", math::LerpAngle(350, 10, 0.5f), 360},
      {"angle steps land", math::MoveTowardsAngle(355, 5, 20), 5},
      {"wrap into 0..360", math::WrapDegrees(-90), 270},
      {"signed angle left", math::SignedAngle({1, 0}, {0, 1}), 90},
      {"signed angle right", math::SignedAngle({1, 0}, {0, -1}), -90},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.got, c.want, 1e-4f) << c.what;
  // Dividing by a zero length would give NaN, which equals nothing, so these fail unless zero is
  // handled apart.
  EXPECT_EQ(math::Normalized(Vec3(0)), Vec3(0));
  EXPECT_EQ(math::Normalized(Vec2(0)), Vec2(0));
  EXPECT_EQ(math::Reflect(Vec2(1, -1), Vec2(0, 1)), Vec2(1, 1));

  float velocity = 0, x = 0;
  // velocity is passed by reference and must survive between calls, as it holds the motion so far.
  // The 120 steps make 2 s, over six times the smoothing time of 0.3 s.
  for (int i = 0; i < 120; ++i) x = math::SmoothDamp(x, 10, velocity, 0.3f, 1 / 60.0f);
  EXPECT_NEAR(x, 10, 0.01f);
  EXPECT_LE(x, 10);  // never past the target
}

TEST(Maths, EulerAnglesTurnCounterClockwiseAndReadBackInRange) {
  Quat q = math::FromEuler({0, 0, 90});
  Vec3 right = q * math::kRight;
  EXPECT_NEAR(right.x, 0, 1e-5f);
  EXPECT_NEAR(right.y, 1, 1e-5f);  // +90 about z turns x toward y: counter-clockwise on screen
  // Angles read back lie in 0..360, so -30 returns as 330 and -45 as 315, while 200 is unchanged.
  Vec3 back = math::ToEuler(math::FromEuler({-30, 200, -45}));
  EXPECT_NEAR(back.x, 330, 1e-3f);
  EXPECT_NEAR(back.y, 200, 1e-3f);
  EXPECT_NEAR(back.z, 315, 1e-3f);
  Quat a = math::FromEuler({0, 0, 0}), b = math::FromEuler({0, 90, 0});
  EXPECT_NEAR(math::Angle(a, math::RotateTowards(a, b, 30)), 30, 1e-3f);
  // The gap is 90 degrees, so a step of 120 must stop at b instead of turning past it.
  EXPECT_NEAR(math::Angle(math::RotateTowards(a, b, 120), b), 0, 1e-3f);
}

TEST(Maths, EulerTurnsAreTheProductOfTheirAxisTurnsBitForBit) {
  // Replays and the physics depend on the very floats, so a turn about one or two axes must match the
  // full product of three axis turns, signed zeros included.
  const Vec3 cases[] = {{0, 0, 0},  {0, 37.5f, 0}, {0, -0.0f, 0},  {-0.0f, 12, -0.0f}, {0, 14, -5},
                        {33, 0, 0}, {0, 0, -90},   {10, 200, -45}, {1e-30f, 0, 7},     {-0.0f, -0.0f, -0.0f}};
  for (const Vec3& d : cases) {
    // The rightmost factor acts first: a vector is turned about z, then x, then y. Another order
    // gives another rotation as soon as two angles are nonzero.
    const Quat full = math::AngleAxis(d.y, math::kUp) * math::AngleAxis(d.x, math::kRight) *
                      math::AngleAxis(d.z, math::kForward);
    const Quat q = math::FromEuler(d);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(q[i], full[i]) << d.x << " " << d.y << " " << d.z;
      // 0.0 and -0.0 compare equal, so the sign needs its own check.
      EXPECT_EQ(std::signbit(q[i]), std::signbit(full[i])) << d.x << " " << d.y << " " << d.z;
    }
  }
}

TEST(Maths, VectorsAndRotationsBlendAlongTheShortWay) {
  // In the first row a straight blend would give (1, 0, 1), of length 1.41; along the arc the
  // length stays 2, hence the square roots of 2. The last row starts from a zero vector, which has
  // no direction to turn from.
  struct Case {
    const char* what;
    Vec3 a, b;
    float t;
    Vec3 want;
  } cases[] = {
      {"quarter arc keeps the length", {2, 0, 0}, {0, 0, 2}, 0.5f, {std::sqrt(2.0f), 0, std::sqrt(2.0f)}},
      {"lengths blend linearly", {1, 0, 0}, {0, 3, 0}, 1, {0, 3, 0}},
      {"the factor clamps", {1, 0, 0}, {0, 1, 0}, 2, {0, 1, 0}},
      {"same direction", {0, 0, -1}, {0, 0, -3}, 0.5f, {0, 0, -2}},
      {"from nothing", {0, 0, 0}, {0, 0, 4}, 0.25f, {0, 0, 1}},
  };
  for (const auto& c : cases) EXPECT_LT(glm::distance(math::Slerp(c.a, c.b, c.t), c.want), 1e-4f) << c.what;
  // Opposite directions still turn, through some side, keeping the length.
  const Vec3 half = math::Slerp(Vec3(0, 0, 1), Vec3(0, 0, -1), 0.5f);
  EXPECT_NEAR(glm::length(half), 1, 1e-4f);
  // Only the length and z are checked, because the side it turns through is left open.
  EXPECT_NEAR(half.z, 0, 1e-4f);

  const Quat a = math::FromEuler({0, 10, 0}), b = math::FromEuler({0, 80, 0});
  EXPECT_NEAR(math::Angle(math::Lerp(a, b, 0.5f), math::FromEuler({0, 45, 0})), 0, 1e-2f);
  EXPECT_NEAR(math::Angle(math::Lerp(a, -b, 1), b), 0, 1e-3f)
      << "the other sign of a rotation is the same one";
  EXPECT_NEAR(math::Angle(math::Lerp(a, b, 7), b), 0, 1e-3f);
  // A blend of two unit quaternions by components comes out shorter than 1, so the result has to
  // be normalized to remain a rotation.
  EXPECT_NEAR(glm::length(math::Lerp(a, b, 0.3f)), 1, 1e-5f);
}

TEST(Random, RangesKeepTheirEndsInEitherOrderAndRepeatWithTheSeed) {
  Random r(5);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    // Integer arguments pick the half-open overload: the first end can be drawn, the second
    // cannot. Swapped, Range(6, -6) therefore yields -5 to 6. The float overload further down is
    // held only to lie within both ends.
    int n = r.Range(-6, 6);
    EXPECT_GE(n, -6);
    EXPECT_LT(n, 6);  // the upper end is excluded
    sawLow = sawLow || n == -6;
    int swapped = r.Range(6, -6);
    EXPECT_GT(swapped, -6);
    EXPECT_LE(swapped, 6);
    sawHigh = sawHigh || swapped == 6;
    float f = r.Range(2.0f, 1.0f);
    EXPECT_GE(f, 1);
    EXPECT_LE(f, 2);
  }
  // With 12 possible values and 2000 draws, both included ends should turn up, and the fixed seed
  // makes the outcome the same on every run.
  EXPECT_TRUE(sawLow && sawHigh);
  Random a(9), b(9);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.NextUInt(), b.NextUInt());
}

}  // namespace
}  // namespace corvane
