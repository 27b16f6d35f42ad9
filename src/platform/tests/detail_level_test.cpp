#include "platform/render/detail_level.h"
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(DetailLevel, EveryLighterFormIsBuiltInLighterAndTheSameSize) {
  MeshLibrary library;
  for (const char* name : {"sphere", "cylinder", "cone"}) {
    SCOPED_TRACE(name);
    const std::string_view form = detail_level::LighterForm(name);
    ASSERT_FALSE(form.empty());
    auto full = library.Find(name);
    auto light = library.Find(form);
    ASSERT_TRUE(full && light);
    EXPECT_LE(light->indices.size() * 2, full->indices.size());
    // Fewer sides cut a little inside the round outline, never outside it.
    const Vec3 lightSize = light->boundsMax - light->boundsMin, fullSize = full->boundsMax - full->boundsMin;
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_LE(lightSize[axis], fullSize[axis] + 1e-5f);
      EXPECT_GE(lightSize[axis], fullSize[axis] * 0.95f);
    }
  }
  // Flat shapes lose nothing to fewer triangles, and the lighter forms have no lighter form again.
  for (const char* name : {"cube", "plane", "quad", "bead", "cylinder-light", "mymodel:sphere"})
    EXPECT_TRUE(detail_level::LighterForm(name).empty()) << name;
}

TEST(DetailLevel, TheSizeOnScreenFollowsScaleDistanceAndFieldOfView) {
  // A 90 degree view 1000 pixels high: one unit at one unit's distance is half the view.
  const float perUnit = detail_level::PixelsPerUnit(1000, 90);
  EXPECT_NEAR(perUnit, 500, 0.01f);
  EXPECT_NEAR(detail_level::PixelsPerUnit(1000, 60), 500 / std::tan(30 * math::kDegToRad), 0.01f);
  // Half the largest extent once scaled and turned: a sphere stretched to 4 along x has radius 2.
  Mat4 world = glm::translate(Mat4(1), Vec3(3, 0, 50)) * glm::rotate(Mat4(1), 0.7f, Vec3(0, 1, 0)) *
               glm::scale(Mat4(1), Vec3(4, 1, 1));
  EXPECT_NEAR(detail_level::PlacedRadius(world, Vec3(-0.5f), Vec3(0.5f)), 2, 1e-4f);
}

TEST(DetailLevel, ALightPartComesBackOnlyClearlyAboveWhereItWentLight) {
  struct Case {
    float pixels;
    bool had, takes;
  } cases[] = {
      {4, false, true},    {9.9f, false, true}, {11, false, false}, {11, true, true},
      {12.9f, true, true}, {14, true, false},   {40, false, false}, {0, true, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(detail_level::TakesLighter(c.pixels, c.had), c.takes) << c.pixels << " px, had " << c.had;
}

}  // namespace
}  // namespace corvane
