/*
 * Checks the exercise stage by comparing the placed scene objects with poses computed directly
 * from the motion data, and by projecting joints through the stage's camera. The fixture loads the
 * scene once per test, and the tests then choose an exercise with `Show` before they seek, play or
 * read `Motion`. They cover bone placement, loop closure and framing, and the switch from running
 * time to a held time.
 */
#include "workouts/programmes/exercise_stage.h"

#include "engine/render/components.h"
#include "engine/scene/engine.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane {
namespace {

struct StageTest : ::testing::Test {
  Engine engine;
  ExerciseStage* stage = nullptr;
  StageTest() {
    RegisterExerciseStageScene(engine);
    engine.LoadSceneNow(std::string(kExerciseStageScene));
    engine.Frame();
    stage = engine.FindComponent<ExerciseStage>();
  }

  /// Where every shown limb and joint stands in the world.
  std::vector<Vec3> Joints() const {
    // Limbs are visited in rig order with the head last, so two results for the same visible limbs
    // can be compared index by index.
    std::vector<Vec3> at;
    for (const auto& limb : stage->rig.limbs)
      for (Object* o : {limb.bone, limb.joint})
        if (o && o->ActiveSelf()) at.push_back(o->GetTransform().Position());
    at.push_back(stage->rig.head->GetTransform().Position());
    return at;
  }
};

// A side view, a face-on one, and one whose far limbs run half a loop behind.
TEST_F(StageTest, EveryBoneLiesOnItsSegmentOfTheTable) {
  ASSERT_NE(stage, nullptr);
  for (const char* name : {"Push-Ups", "Jumping_Jacks", "Mountain_Climbers", "Burpees"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(stage->Show(name));
    const ExerciseMotion& motion = *stage->Motion();
    // The later samples fall at uneven fractions of the period, away from its start and its
    // middle.
    for (float t : {0.0f, 0.37f * motion.period, 0.81f * motion.period}) {
      stage->Seek(t);
      const FigureFrame frame = PoseFigure(PoseAt(motion, t), motion.view);
      size_t shown = 0;
      for (const auto& limb : stage->rig.limbs) shown += limb.bone->ActiveSelf() ? 1 : 0;
      // An assertion, not an expectation, because the loop below indexes the segments by counting
      // visible limbs.
      ASSERT_EQ(shown, frame.segments.size());
      size_t next = 0;
      for (const auto& limb : stage->rig.limbs) {
        // Hidden limbs have no segment, so `next` advances only for visible ones.
        if (!limb.bone->ActiveSelf()) continue;
        const FigureSegment& s = frame.segments[next++];
        ASSERT_EQ(limb.kind, s.bone);
        const float depth = BoneDepth(s, motion.view);
        const Transform& bone = limb.bone->GetTransform();
        // A bone is placed by its centre: a segment from (0, 0) to (0, 2) expects it at (0, 1), at
        // the bone's depth.
        EXPECT_LT(glm::length(bone.Position() - Vec3{(s.from + s.to) * 0.5f, depth}), 1e-4f);
        // The mesh's long axis runs from one joint to the other, over the bone's whole length.
        const Vec3 along = bone.Rotation() * Vec3{0, 1, 0};
        const Vec3 want{glm::normalize(s.to - s.from), 0};
        // Both vectors have unit length, so their dot product is the cosine of the angle between
        // them; 0.9999 allows about 0.8 degrees.
        EXPECT_GT(glm::dot(along, want), 0.9999f);
        EXPECT_NEAR(bone.LocalScale().y, glm::length(s.to - s.from), 1e-4f);
        if (limb.joint) {
          EXPECT_LT(glm::length(limb.joint->GetTransform().Position() - Vec3{s.to, depth}), 1e-4f);
        }
      }
      EXPECT_LT(glm::length(stage->rig.head->GetTransform().Position() - Vec3{frame.head, 0}), 1e-4f);
    }
  }
}

TEST_F(StageTest, TheLoopClosesAndTheCameraHoldsTheWholeMovement) {
  for (const std::string& name : ExerciseNames()) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(stage->Show(name));
    const float seconds = ClipSeconds(*stage->Motion());
    EXPECT_GE(seconds, 3.0f);
    stage->Seek(0);
    const std::vector<Vec3> first = Joints();
    // Seeks to the clip's full length, where the figure must stand as it did at 0, or the loop
    // would jump at the seam.
    stage->Seek(seconds);
    const std::vector<Vec3> last = Joints();
    ASSERT_EQ(first.size(), last.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_LT(glm::length(first[i] - last[i]), 1e-3f) << i;
    // Every joint, all through the loop, inside a 4:3 picture with a little room to spare.
    const Vec2 screen{480, 360};
    for (int step = 0; step < 24; ++step) {
      // Samples 24 even steps and leaves out the end, which was compared with the start above. For
      // a 4-second clip, step 6 is at 1 second.
      stage->Seek(seconds * static_cast<float>(step) / 24);
      for (Vec3 p : Joints()) {
        const Vec3 at = stage->camera->WorldToScreen(p, screen);
        EXPECT_GT(at.z, 0);
        // With a margin of 8 on each side, x must lie between 8 and 472 and y between 8 and 352.
        EXPECT_TRUE(at.x > 8 && at.x < screen.x - 8 && at.y > 8 && at.y < screen.y - 8)
            << "step " << step << " at " << at.x << ", " << at.y;
      }
    }
  }
}

TEST_F(StageTest, TheFigurePlaysOnTheEngineClockUntilARecordingHoldsIt) {
  ASSERT_TRUE(stage->Show("Squats"));
  stage->Play();
  const std::vector<Vec3> before = Joints();
  for (int i = 0; i < 20; ++i) engine.Frame();
  // Time must grow by the engine's own frame step, so 20 frames give 20 times `DeltaTime`.
  EXPECT_NEAR(stage->Time(), 20 * engine.DeltaTime(), 1e-4f);
  EXPECT_NE(Joints(), before);
  // Seeking also takes the figure off the running clock: five more frames must leave the time at
  // 0.5.
  stage->Seek(0.5f);
  for (int i = 0; i < 5; ++i) engine.Frame();
  EXPECT_FLOAT_EQ(stage->Time(), 0.5f);
  // An unknown name leaves the exercise shown.
  EXPECT_FALSE(stage->Show("Handstand_Walk"));
  EXPECT_EQ(stage->Exercise(), "Squats");
}

}  // namespace
}  // namespace corvane
