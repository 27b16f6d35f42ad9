#include "minigame/parts.h"
#include "engine/scene/engine.h"
#include "minigame/ground_patches.h"
#include "minigame/slab_row.h"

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

TEST(SceneryParts, SurroundCoversTheSquareBesideItsHoleOnce) {
  Engine engine;
  Scene& scene = engine.LoadSceneNow("Test");
  Object& backdrop = scene.Create("Backdrop");
  constexpr float kOuter = 450;
  const Vec2 low{-95, 2}, high{95, 230};
  parts::Surround(backdrop, "Sea", -0.4f, 0.2f, kOuter, low, high, Color::Hex(0x1A9BC0));
  struct Box {
    Vec2 min, max;
  };
  std::vector<Box> slabs;
  for (Object* slab : backdrop.GetTransform().Children()) {
    const Vec3 at = slab->GetTransform().LocalPosition(), size = slab->GetTransform().LocalScale();
    EXPECT_FLOAT_EQ(at.y, -0.4f);
    EXPECT_FLOAT_EQ(size.y, 0.2f);
    ASSERT_NE(slab->Get<MeshRenderer>(), nullptr);
    slabs.push_back({{at.x - size.x / 2, at.z - size.z / 2}, {at.x + size.x / 2, at.z + size.z / 2}});
  }
  ASSERT_EQ(slabs.size(), 4u);
  auto overlap = [](const Box& a, const Box& b) {
    return std::max(0.0f, std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x)) *
           std::max(0.0f, std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y));
  };
  const Box hole{low, high};
  float area = 0;
  for (size_t i = 0; i < slabs.size(); ++i) {
    const Box& a = slabs[i];
    EXPECT_GE(a.min.x, -kOuter);
    EXPECT_GE(a.min.y, -kOuter);
    EXPECT_LE(a.max.x, kOuter);
    EXPECT_LE(a.max.y, kOuter);
    EXPECT_FLOAT_EQ(overlap(a, hole), 0);
    for (size_t j = i + 1; j < slabs.size(); ++j) EXPECT_FLOAT_EQ(overlap(a, slabs[j]), 0);
    area += (a.max.x - a.min.x) * (a.max.y - a.min.y);
  }
  // Disjoint, inside the square and outside the hole: together they are the square less the hole.
  EXPECT_FLOAT_EQ(area, 4 * kOuter * kOuter - (high.x - low.x) * (high.y - low.y));
}

// Rectangles on the ground share it or not; turned ones are parted by their own sides, not by the
// boxes round them.
TEST(SceneryParts, GroundPatchesOverlapOnlyWhereTheyShareGround) {
  using F = parts::GroundPatches::Footprint;
  const float h = std::sqrt(0.5f);  // half of a unit side turned by 45 degrees
  const F square{{0, 0}, {1, 0}, {0, 1}};
  struct Case {
    const char* what;
    F other;
    bool overlap;
  };
  for (const Case& c : std::vector<Case>{
           {"apart", {{3, 0}, {1, 0}, {0, 1}}, false},
           {"side to side", {{2, 0}, {1, 0}, {0, 1}}, false},
           {"over a side", {{1.9f, 0.5f}, {1, 0}, {0, 2}}, true},
           {"inside", {{0.2f, 0.1f}, {0.3f, 0}, {0, 0.3f}}, true},
           {"turned, clear of a corner its box reaches", {{2.5f, 2.5f}, {h * 2, h * 2}, {-h, h}}, false},
           {"turned, over a corner", {{1.8f, 1.8f}, {h * 2, h * 2}, {-h, h}}, true},
       }) {
    EXPECT_EQ(parts::GroundPatches::Overlap(square, c.other), c.overlap) << c.what;
    EXPECT_EQ(parts::GroundPatches::Overlap(c.other, square), c.overlap) << c.what;
  }
}

// Each patch lies a level over the highest it overlaps, keeping its foot; one overlapping nothing, and
// the pieces of one patch among themselves, stay as laid.
TEST(SceneryParts, GroundPatchesLieOverWhatTheyOverlap) {
  Engine engine;
  Scene& scene = engine.LoadSceneNow("Test");
  auto patch = [&](Vec3 at, Vec3 size, float yaw = 0) -> Object& {
    Object& o = scene.Create("Patch");
    o.GetTransform().SetLocalPosition(at);
    o.GetTransform().SetLocalScale(size);
    o.GetTransform().SetLocalEuler({0, yaw, 0});
    return o;
  };
  parts::GroundPatches patches(0.2f);
  Object& first = patch({0, 0.05f, 0}, {10, 0.1f, 10});
  EXPECT_EQ(patches.Lay(first), 0);
  EXPECT_EQ(patches.Lay(patch({40, 0.05f, 0}, {10, 0.1f, 10})), 0);
  Object& over = patch({8, 0.05f, 0}, {10, 0.1f, 10}, 30);
  EXPECT_EQ(patches.Lay(over), 1);
  EXPECT_EQ(patches.Lay(patch({4, 0.05f, 2}, {4, 0.1f, 4})), 2);  // over the first and the one over it
  EXPECT_EQ(patches.Lay(patch({-4, 0.05f, -4}, {1, 0.1f, 1})), 1);
  std::vector<Object*> stream{&patch({20, 0.05f, 0}, {4, 0.1f, 12}), &patch({20, 0.05f, 10}, {4, 0.1f, 12})};
  EXPECT_EQ(patches.Lay(stream), 0);
  std::vector<Object*> crossing{&patch({10, 0.05f, 0}, {30, 0.1f, 2}), &patch({30, 0.05f, 0}, {12, 0.1f, 2})};
  EXPECT_EQ(patches.Lay(crossing), 3);  // over all but the one far off and the least
  EXPECT_EQ(first.GetTransform().LocalScale(), Vec3(10, 0.1f, 10));
  EXPECT_NEAR(over.GetTransform().LocalScale().y, 0.3f, 1e-6f);
  EXPECT_NEAR(over.GetTransform().LocalPosition().y, 0.15f, 1e-6f);
  for (Object* piece : crossing) EXPECT_NEAR(piece->GetTransform().LocalScale().y, 0.7f, 1e-6f);
}

// Segments of the counts given follow one another; every box must overlap the next by the reach, in
// another plane (a different inset), and never touch the box after that; and the upper of two ends
// where the boxes' steps meet, so that each shows exactly its step.
TEST(SceneryParts, SlabRowsCoverEveryJoinWithoutSharingAPlane) {
  const parts::SlabRow row{10, 1.6f, 0.005f};
  for (const std::vector<int>& counts :
       std::vector<std::vector<int>>{{2, 2}, {3, 3, 4}, {1, 4, 1}, {17, 15}}) {
    struct Box {
      float from, to, inset;
    };
    std::vector<Box> boxes;
    float start = 0;
    for (int count : counts) {
      for (int i = 0; i < count; ++i) {
        const parts::SlabRow::Slab slab = row.At(i, count);
        const float centre = start + (static_cast<float>(i) + 0.5f) * row.step + slab.shift;
        boxes.push_back({centre - slab.length / 2, centre + slab.length / 2, slab.inset});
        EXPECT_EQ(slab.Size(18, 0.5f), Vec3(18 - 2 * slab.inset, 0.5f - 2 * slab.inset, slab.length));
      }
      start += static_cast<float>(count) * row.step;
    }
    for (size_t i = 0; i + 1 < boxes.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "join " << i << " of " << counts.size() << " segments");
      EXPECT_NEAR(boxes[i].to - boxes[i + 1].from, row.reach, 1e-4f);
      EXPECT_NE(boxes[i].inset, boxes[i + 1].inset);
      const float upperEnd = boxes[i].inset < boxes[i + 1].inset ? boxes[i].to : boxes[i + 1].from;
      EXPECT_NEAR(upperEnd, static_cast<float>(i + 1) * row.step, 1e-4f);
      if (i + 2 < boxes.size()) {
        EXPECT_LT(boxes[i].to, boxes[i + 2].from);
      }
    }
  }
}

// A row whose segments end in a shorter box (ground laid up to a gap) still overlaps every join by the
// reach, in another plane, with the upper end on the join.
TEST(SceneryParts, SlabRowsOfUnevenStepsStillMeetOnTheirJoins) {
  const parts::SlabRow row{10, 0.5f, 0.005f};
  struct Box {
    float from, to, inset;
  };
  std::vector<Box> boxes;
  std::vector<float> joins;
  float start = 0;
  for (const std::vector<float>& lengths : std::vector<std::vector<float>>{{10, 10, 10, 2}, {10, 8}, {3}}) {
    const int count = static_cast<int>(lengths.size());
    for (int i = 0; i < count; ++i) {
      const parts::SlabRow::Slab slab = row.At(i, count, lengths[static_cast<size_t>(i)]);
      const float centre = start + lengths[static_cast<size_t>(i)] / 2 + slab.shift;
      boxes.push_back({centre - slab.length / 2, centre + slab.length / 2, slab.inset});
      start += lengths[static_cast<size_t>(i)];
      joins.push_back(start);
    }
  }
  for (size_t i = 0; i + 1 < boxes.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "join " << i);
    EXPECT_NEAR(boxes[i].to - boxes[i + 1].from, row.reach, 1e-4f);
    EXPECT_NE(boxes[i].inset, boxes[i + 1].inset);
    const float upperEnd = boxes[i].inset < boxes[i + 1].inset ? boxes[i].to : boxes[i + 1].from;
    EXPECT_NEAR(upperEnd, joins[i], 1e-4f);
  }
}

}  // namespace
}  // namespace corvane
