#include "workouts/howitworks/how_it_works.h"

#include "engine/scene/engine.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane {
namespace {

struct HowItWorksTest : ::testing::Test {
  Engine engine;
  HowItWorksStage* stage = nullptr;
  HowItWorksTest() {
    RegisterHowItWorksScene(engine);
    engine.LoadSceneNow(std::string(kHowItWorksScene));
    engine.Frame();
    stage = engine.FindComponent<HowItWorksStage>();
  }

  /// The world position of the far end of the figure's limb of a kind on one side.
  Vec3 JointOf(FigureBone bone, bool far) const {
    for (const auto& limb : stage->rig.limbs)
      if (limb.kind == bone && limb.far == far && limb.joint) return limb.joint->GetTransform().Position();
    ADD_FAILURE() << "no such limb";
    return {};
  }

  std::vector<Vec3> Grips() const {
    std::vector<Vec3> at;
    for (Object* part : stage->board->GetTransform().Children())
      if (part->Name() == "Grip") at.push_back(part->GetTransform().Position());
    return at;
  }
};

// The toes stay put while the hands walk out, and in the plank both hands rest on the board's grips
// with the phone lying on the deck between them.
TEST_F(HowItWorksTest, ThePlankHoldsTheBoardWithTheFeetWhereTheyStood) {
  ASSERT_NE(stage, nullptr);
  stage->Seek(6.0f);
  const Vec3 toes = JointOf(FigureBone::Foot, false);
  for (float t : {7.4f, 8.6f, 11.5f}) {
    stage->Seek(t);
    EXPECT_LT(glm::length(JointOf(FigureBone::Foot, false) - toes), 0.02f) << t;
  }
  stage->Seek(11.5f);
  const std::vector<Vec3> grips = Grips();
  ASSERT_EQ(grips.size(), 2u);
  for (bool far : {false, true}) {
    const Vec3 hand = JointOf(FigureBone::ForeArm, far);
    float nearest = 1e9f;
    for (Vec3 grip : grips) nearest = std::min(nearest, glm::length(hand - grip));
    EXPECT_LT(nearest, 0.07f) << (far ? "far hand" : "near hand");
  }
  const Vec3 phone = stage->phone->GetTransform().Position();
  const Transform& deck = stage->board->FindChild("Deck")->GetTransform();
  EXPECT_NEAR(phone.y, deck.Position().y + deck.LocalScale().y / 2, 0.01f);
  EXPECT_LT(std::abs(phone.z), 0.01f);
}

// Each movement leans the board the way its caption says, and the screen's ball goes the same way.
TEST_F(HowItWorksTest, TheBoardAndTheScreenFollowEachCaption) {
  struct Case {
    const char* step;
    Vec2 ball;  // which way the ball has gone, as signs
  };
  const Case cases[] = {
      {"Tilt right", {1, 0}}, {"Tilt left", {-1, 0}}, {"Tilt forward", {0, 1}}, {"Tilt back", {0, -1}}};
  for (const HowItWorksStep& step : HowItWorksSteps()) {
    for (const Case& c : cases) {
      if (std::string(step.title) != c.step) continue;
      SCOPED_TRACE(c.step);
      const float t = step.start + 1.1f;
      ASSERT_EQ(std::string(HowItWorksStepAt(t).title), c.step);
      stage->Seek(t);
      // The player's right is the near side (-z); the head's end is +x.
      const Transform& board = stage->board->GetTransform();
      const Vec3 right = board.TransformPoint({0, 0, -0.3f}) - board.TransformPoint({0, 0, 0.3f});
      const Vec3 ahead = board.TransformPoint({0.2f, 0, 0}) - board.TransformPoint({-0.2f, 0, 0});
      // The side the ball goes to is the side that went down, and the other axis stays level.
      const float down = c.ball.x != 0 ? right.y * c.ball.x : ahead.y * c.ball.y;
      EXPECT_LT(down, -0.05f);
      EXPECT_LT(std::abs(c.ball.x != 0 ? ahead.y : right.y), 0.01f);
      const Vec2 ball = HowItWorksStage::BallAt(t);
      EXPECT_GT(ball.x * c.ball.x + ball.y * c.ball.y, 0.1f);
    }
  }
  // Level between the movements, with the ball drifting home.
  stage->Seek(12.2f);
  const Transform& board = stage->board->GetTransform();
  EXPECT_NEAR((board.TransformPoint({0, 0, -0.3f}) - board.TransformPoint({0, 0, 0.3f})).y, 0, 1e-3f);
  EXPECT_LT(glm::length(HowItWorksStage::BallAt(12.2f)), 0.05f);
  // A twist turns the board about the upright only.
  const BoardLean twist = BoardLeanAt(19.4f);
  EXPECT_GT(twist.twistLeft, 10.0f);
  EXPECT_EQ(twist.right, 0.0f);
  EXPECT_EQ(twist.forward, 0.0f);
}

}  // namespace
}  // namespace corvane
