#include "minigame/parts.h"
#include "engine/scene/engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

TEST(SceneryParts, FarSceneryTravelsWithTheCameraAtItsOwnHeight) {
  Engine engine;
  Scene& scene = engine.LoadSceneNow("Test");
  Object& mountains = scene.Create("Mountains");
  mountains.Add<parts::KeepRoundCamera>().height = -26;
  Object& horizon = scene.Create("Horizon");
  horizon.Add<parts::KeepRoundCamera>().sideways = false;
  engine.RunFrames(2);  // no camera yet: both stay where they are
  EXPECT_EQ(mountains.GetTransform().Position(), Vec3(0));

  Object& camera = scene.Create("Main Camera");
  camera.Add<Camera>();
  camera.GetTransform().SetPosition({4, 7, 30});
  engine.RunFrames(1);
  EXPECT_EQ(mountains.GetTransform().Position(), Vec3(4, -26, 30));
  EXPECT_EQ(horizon.GetTransform().Position(), Vec3(0, 0, 30));
  camera.GetTransform().SetPosition({-3, 7, 90});
  engine.RunFrames(1);
  EXPECT_EQ(mountains.GetTransform().Position(), Vec3(-3, -26, 90));
  EXPECT_EQ(horizon.GetTransform().Position(), Vec3(0, 0, 90));
}

TEST(SceneryParts, SwaySwingsAboutThePoseItStartsIn) {
  Engine engine;
  Scene& scene = engine.LoadSceneNow("Test");
  Object& palm = parts::Empty(scene.Create("Beach"), "Palm", {0, 0, 0}, {10, 45, 0});
  auto& sway = palm.Add<parts::Sway>();
  sway.degrees = 6;
  sway.nod = 0.5f;
  // Angles read back from 0 to 360 degrees.
  auto turn = [](float degrees) { return degrees > 180 ? degrees - 360 : degrees; };
  float lowest = 1e9f, highest = -1e9f, nodding = 0;
  for (int i = 0; i < 600; ++i) {
    engine.RunFrames(1);
    const Vec3 e = palm.GetTransform().LocalEuler();
    EXPECT_NEAR(e.y, 45, 1e-3);
    lowest = std::min(lowest, turn(e.z)), highest = std::max(highest, turn(e.z));
    nodding = std::max(nodding, std::abs(turn(e.x) - 10));
  }
  EXPECT_NEAR(lowest, -6, 0.1f);
  EXPECT_NEAR(highest, 6, 0.1f);
  EXPECT_NEAR(nodding, 3, 0.1f);
}

}  // namespace
}  // namespace corvane
