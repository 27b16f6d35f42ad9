#include "games/vehicles/bicycle/bicycle.h"

#include "engine/physics/colliders.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvane {
namespace {

constexpr int kGroundLayer = 8;

/// A bicycle on wide flat ground, heading along +z.
struct Ride {
  Engine engine{EngineConfig{1}};
  Scene& scene = engine.LoadSceneNow("Ride");
  Bicycle* bike = nullptr;

  explicit Ride(bool android = false) {
    Physics::Of(engine).SetGravity({0, -9.81f, 0});
    // Ground in tiles: ray casts against one vast box lose their precision.
    for (int x = -2; x < 2; ++x)
      for (int z = -4; z < 14; ++z) {
        Object& ground = scene.Create("Ground");
        ground.SetLayer(kGroundLayer);
        ground.GetTransform().SetPosition({x * 50.0f + 25, -0.5f, z * 50.0f + 25});
        ground.Add<BoxCollider>().size = {50, 1, 50};
      }
    Object& o = scene.Create("Bike");
    o.GetTransform().SetPosition({0, 0.3f, 0});
    o.Add<Rigidbody>();
    auto& box = o.Add<BoxCollider>();
    box.size = {0.5f, 1.0f, 1.7f};
    box.SetCenter({0, 0.9f, 0});
    bike = &o.Add<Bicycle>();
    bike->groundLayers = LayerBit(kGroundLayer);
    bike->isAndroid = android;
  }
  Vec3 At() const { return bike->GetTransform().Position(); }
  float Heading() const { return math::WrapSigned(bike->GetTransform().Euler().y); }
  /// Rides for `seconds` at a power and input; the lowest and highest speed of the last half.
  std::pair<float, float> Hold(float power, float input, float steering, double seconds) {
    float lo = 1e9f, hi = -1e9f;
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      bike->pedalPower = power;
      bike->forwardInput = input;
      bike->steering = steering;
      engine.Frame();
      if (i > frames / 2) {
        lo = std::min(lo, bike->Speed());
        hi = std::max(hi, bike->Speed());
      }
    }
    return {lo, hi};
  }
};

TEST(Bicycle, PowerAndInputSetTheSpeedItHoldsOnTheFlat) {
  struct Case {
    float power, input;
    float atLeast, below;  // km/h it settles between
  };
  const Case cases[] = {
      {400, 0.5f, 25, 40},  // the low-speed power takes it past 25
      {50, 0.9f, 0, 25},    // the least power cannot hold 25
      {500, 0.9f, 35, 50},  // full pedalling
      {900, 0.9f, 35, 50},  // power above 500 counts as 500
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.power);
    Ride ride;
    const auto [lo, hi] = ride.Hold(c.power, c.input, 0, 30);
    EXPECT_GE(lo, c.atLeast);
    EXPECT_LT(hi, c.below);
    EXPECT_NEAR(ride.At().x, 0, 0.05) << "straight on";
    EXPECT_NEAR(ride.At().y, 0, 0.1) << "on its wheels, not in the ground";
    EXPECT_TRUE(ride.bike->Grounded());
    EXPECT_EQ(ride.bike->Speed(), std::round(ride.bike->Speed() * 10) / 10) << "one decimal";
  }
  // Android's constants ride as far on its lower powers.
  Ride android(true), other;
  const auto [aLo, aHi] = android.Hold(300, 0.5f, 0, 20);
  const auto [oLo, oHi] = other.Hold(400, 0.5f, 0, 20);
  EXPECT_NEAR(aLo, oLo, 0.3f);
  EXPECT_NEAR(aHi, oHi, 0.3f);
}

TEST(Bicycle, BrakesToAStandWithoutRollingBackAndStaysUprightThroughEverything) {
  Ride ride;
  ride.Hold(500, 0.9f, 0, 8);
  const float fast = ride.bike->Speed();
  ASSERT_GT(fast, 30);
  ride.Hold(0, -1, 0, 0.5);
  EXPECT_LT(ride.bike->Speed(), fast - 8) << "the brake bites at once";
  ride.Hold(0, -1, 0, 5);
  EXPECT_EQ(ride.bike->Speed(), 0);
  const float z = ride.At().z;
  ride.Hold(0, -1, 0, 3);
  EXPECT_NEAR(ride.At().z, z, 0.01) << "held at a stand, never backward";
  // Hard turns at speed, a turn round and a teleport leave it upright.
  ride.Hold(500, 0.9f, 16, 6);
  ride.bike->TurnAround();
  ride.Hold(500, 0.9f, -16, 3);
  const Vec3 e = ride.bike->GetTransform().Euler();
  EXPECT_NEAR(math::WrapSigned(e.x), 0, 0.01);
  EXPECT_NEAR(math::WrapSigned(e.z), 0, 0.01);
  ride.bike->Teleport({5, 0.3f, 7}, math::FromEuler({20, 90, 10}));
  EXPECT_EQ(ride.bike->Speed(), 0);
  EXPECT_NEAR(ride.Heading(), 90, 0.01) << "only the turn of a pose is taken";
  EXPECT_NEAR(math::WrapSigned(ride.bike->GetTransform().Euler().z), 0, 0.01);
  ride.Hold(400, 0.5f, 0, 2);
  EXPECT_GT(ride.At().x, 7) << "rides off the way it was put";
}

TEST(Bicycle, SteersRightOrLeftTighterAtLowSpeedAndTurnsRoundAtSpeed) {
  struct Case {
    float steering;
    float power;
    float turnAtLeast, turnAtMost;  // degrees of heading after a second, positive right
  };
  const Case cases[] = {
      {8, 400, 30, 200},  // right at about 30 km/h
      {-8, 400, -200, -30},
      {4, 500, 15, 120},   // a gentle bar at speed
      {16, 400, 60, 400},  // full lock turns tight
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steering);
    Ride ride;
    ride.Hold(c.power, 0.7f, 0, 6);
    const float before = ride.Heading();
    ride.Hold(c.power, 0.7f, c.steering, 1);
    float turned = ride.Heading() - before;
    if (c.turnAtMost > 180 && turned < 0) turned += 360;
    EXPECT_GE(turned, c.turnAtLeast);
    EXPECT_LE(turned, c.turnAtMost);
    EXPECT_GT(ride.bike->Speed(), 10);
    EXPECT_EQ(ride.bike->Lean() > 0, c.steering > 0) << "leans into the turn";
  }
  Ride ride;
  ride.Hold(400, 0.5f, 0, 8);
  const float speed = ride.bike->Speed();
  const float z = ride.At().z;
  ride.bike->TurnAround();
  ride.engine.Frame();
  EXPECT_NEAR(std::fabs(ride.Heading()), 180, 0.5);
  EXPECT_NEAR(ride.bike->Speed(), speed, 1.5) << "rolls on the new way";
  ride.Hold(400, 0.5f, 0, 1);
  EXPECT_LT(ride.At().z, z - 3);
}

}  // namespace
}  // namespace corvane
