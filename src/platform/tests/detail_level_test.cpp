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

TEST(DetailLevel, ARodShowsItsSidesByItsThicknessWhereItComesNearest) {
  const float perUnit = detail_level::PixelsPerUnit(1000, 90);
  // A rod 0.4 thick and 20 long lying along the view, its centre 30 units ahead: its near end is 20
  // units off, where its section shows 0.2 * 500 / 20 = 5 pixels, however long it is.
  const Mat4 rod = glm::translate(Mat4(1), Vec3(0, 0, 30)) *
                   glm::rotate(Mat4(1), glm::radians(90.0f), Vec3(1, 0, 0)) *
                   glm::scale(Mat4(1), Vec3(0.4f, 20, 0.4f));
  for (const char* round : {"cylinder", "cone"})
    EXPECT_NEAR(detail_level::RoundPixels(round, rod, Vec3(-0.5f), Vec3(0.5f), Vec3(0), perUnit, false), 5,
                1e-3f)
        << round;
  // A sphere goes by its largest extent at its centre's distance; an orthographic view by size alone.
  EXPECT_NEAR(detail_level::RoundPixels("sphere", rod, Vec3(-0.5f), Vec3(0.5f), Vec3(0), perUnit, false),
              10 * 500 / 30.0f, 1e-2f);
  EXPECT_NEAR(detail_level::RoundPixels("cylinder", rod, Vec3(-0.5f), Vec3(0.5f), Vec3(0), 50, true), 10,
              1e-4f);
  // The eye inside the rod's reach sees it large.
  EXPECT_GT(
      detail_level::RoundPixels("cylinder", rod, Vec3(-0.5f), Vec3(0.5f), Vec3(0, 0, 25), perUnit, false),
      100);
}

TEST(DetailLevel, ASphereRoundPlacedBoundsReachesTheirFarthestCorner) {
  // A parent stretched along x holding a child turned 45 degrees: the placed box is sheared, and its
  // farthest corner is farther than any column's length says.
  const Mat4 world =
      glm::scale(Mat4(1), Vec3(4, 1, 1)) * glm::rotate(Mat4(1), glm::radians(45.0f), Vec3(0, 0, 1));
  const Vec3 low(-0.5f), high(0.5f);
  float farthest = 0;
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 c((corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y, (corner & 4) ? high.z : low.z);
    farthest = std::max(farthest, glm::length(Vec3(world * Vec4(c, 1))));
  }
  EXPECT_NEAR(detail_level::EnclosingRadius(world, low, high), farthest, 1e-4f);
}

TEST(DetailLevel, OnlyWhatLiesWhollyOutsideTheViewIsLeftOut) {
  // From 10 units up, looking down +z with a little turn to the right; 60 degrees high, half as wide.
  const Vec3 eye(0, 10, 0);
  const Quat turn = math::FromEuler({0, 20, 0});
  const auto view = detail_level::ViewVolume::Perspective(eye, turn, 60, 0.5f, 0.3f, 500);
  auto ahead = [&](Vec3 local) { return eye + turn * local; };
  const float halfUp = std::tan(30 * math::kDegToRad), halfAcross = halfUp * 0.5f;
  struct Case {
    const char* what;
    Vec3 centre;
    float radius;
    bool seen;
  } cases[] = {
      {"straight ahead", ahead({0, 0, 50}), 1, true},
      {"behind the eye", ahead({0, 0, -5}), 1, false},
      {"behind, reaching past the eye", ahead({0, 0, -1}), 1.5f, true},
      {"beyond the far plane", ahead({0, 0, 520}), 10, false},
      {"past the right side by more than its radius", ahead({halfAcross * 50 + 3, 0, 50}), 2, false},
      {"past the right side by less than its radius", ahead({halfAcross * 50 + 1, 0, 50}), 2, true},
      {"past the left side", ahead({-halfAcross * 50 - 3, 0, 50}), 2, false},
      {"above the top, though within the sides' width", ahead({0, halfUp * 50 + 3, 50}), 2, false},
      {"below the foot", ahead({0, -halfUp * 50 - 3, 50}), 2, false},
      {"unturned ahead, outside the turned view", eye + Vec3(-30, 0, 40), 1, false},
  };
  for (const Case& c : cases) EXPECT_EQ(view.MaySee(c.centre, c.radius), c.seen) << c.what;

  // An orthographic view keeps to its half height either side, at any distance.
  const auto flat = detail_level::ViewVolume::Orthographic(Vec3(0), Quat(1, 0, 0, 0), 5, 2, 0.3f, 100);
  EXPECT_TRUE(flat.MaySee({9.5f, 0, 50}, 1));
  EXPECT_FALSE(flat.MaySee({11.5f, 0, 50}, 1));
  EXPECT_FALSE(flat.MaySee({0, 6.5f, 50}, 1));
  EXPECT_TRUE(flat.MaySee({0, 5.5f, 99}, 1));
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
