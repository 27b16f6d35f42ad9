#include "games/levels/planktester/plank_tester.h"
#include "engine/scene/engine.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvane {
namespace {

struct PlankTesterTest : ::testing::Test, testing::FrameworkFixture {
  PlankTesterTest() {
    RegisterPlankTesterScene(engine);
    engine.LoadSceneNow(kPlankTesterScene);
    engine.Frame();
  }
  PlankTesterGameController& Game() { return *engine.FindComponent<PlankTesterGameController>(); }
  PlankTesterBallController& Balls() { return *Game().ballController; }
  PlankTesterTargetController& Ring() { return *Game().target; }
  int Score() { return Game().run->GetGameScore(); }

  /// Holds the ring over the ball, a little ahead of it, as a person follows it; in a twist step it
  /// twists past 50 degrees each way in turn. `away` drifts the ring off instead.
  void Follow(double seconds, bool away = false) {
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      BoardMove move;
      const Vec3 b = Balls().ball->GetTransform().Position();
      Vec2 aim{b.x, b.y};
      if (Balls().ball->IsMoving) {
        const Vec3 to = Balls().ball->NextPosition - b;
        if (glm::length(to) > 1e-3f) aim += Vec2{to} / glm::length(to) * (Balls().ball->Speed * 0.83f);
      }
      if (away) aim = {-6, -4};
      const Vec2 lead = aim + (aim - Ring().position) * 0.5f;
      move.tilt = glm::clamp(lead / (Ring()._speed / Ring().gyroMax), Vec2{-0.3f}, Vec2{0.3f});
      if (Balls().twist->_isTwistActive) move.twist = (twistFrame_++ / 45) % 2 ? 56.0f : -56.0f;
      ApplyBoardMove(move, engine.Input());
      engine.Frame();
    }
  }
  int twistFrame_ = 0;
};

TEST_F(PlankTesterTest, FollowingAPatternScoresItsHoldsAndTwistsAndDriftingOutStartsItAgain) {
  // The first pattern: to the top left and back with holds, a twist step, then down right and back.
  int twists = 0;
  Balls().twistCountChanged = [&](int n) { twists = n; };
  Follow(1.0);
  EXPECT_EQ(Balls().CurrentNode(), 8) << "to the top-left node first";
  Follow(13.8);
  EXPECT_EQ(Balls().CurrentNode(), PlankTesterBallController::kTwistNode);
  EXPECT_TRUE(Game().TwistControlPanel->ActiveSelf());
  EXPECT_FALSE(Ring()._isAbleToMove) << "the ring rests while the board twists";
  Follow(10.5);
  EXPECT_GE(twists, 2) << "left and right past 50 degrees, a second apart";
  EXPECT_FALSE(Game().TwistControlPanel->ActiveSelf());
  EXPECT_GE(Score(), 20) << "10 points for each 5 s inside";

  // Drifting out fills the circle; once full the same pattern starts over, score kept.
  const int kept = Score();
  Follow(6, true);
  EXPECT_EQ(Game().restarts, 1);
  EXPECT_EQ(Game().patternsCompleted, 0);
  EXPECT_GE(Score(), kept) << "the score stays";
  EXPECT_FALSE(Balls().timer->IsTimerStarted);
  EXPECT_EQ(Balls().timer->ProgressTime, 0) << "a hold cut off starts again from its full time";

  // Followed again it finishes, and the next pattern comes.
  Follow(45);
  EXPECT_GE(Game().patternsCompleted, 1);
  EXPECT_EQ(Game().restarts, 1);
  EXPECT_GE(Score(), kept + 40);
}

TEST_F(PlankTesterTest, DirectionsMapToTheirNodesAndStrayValuesToTheTopLeft) {
  using D = NodeDirection;
  for (auto [d, node] : {std::pair{D::Center, 0},
                         {D::Top, 1},
                         {D::Down, 5},
                         {D::Left, 7},
                         {D::Right, 3},
                         {D::LeftTop, 8},
                         {D::LeftDown, 6},
                         {D::RightTop, 2},
                         {D::RightDown, 4},
                         {D::Twist, 9},
                         {static_cast<D>(12), 8}})
    EXPECT_EQ(PlankTesterBallController::getDirectionNode(d), node);
  EXPECT_EQ(PlankTesterBallController::MessageFor(6), "Move Down-Left");
  EXPECT_EQ(PlankTesterBallController::MessageFor(11), "keep in center");
}

TEST_F(PlankTesterTest, ARestartDuringTheLastHoldStaysInRangeAndMeasuresTheNextTwistFromTheBoard) {
  PlankTesterPattern last{{NodeDirection::Top, NodeDirection::Twist}, {2, 0}, 3, 0, 2};
  Game().Patterns = {last};
  Follow(0.5);
  Balls().StartPattern(last);
  Follow(1.5);
  ASSERT_TRUE(Balls().timer->IsTimerStarted) << "holding on the top node";
  Balls().RestartPattern();
  EXPECT_FALSE(Balls().Nodes[1]->isSelected);
  // Start the pattern again with the board already turned: the twist counts from there.
  BoardMove turned;
  turned.twist = 30;
  ApplyBoardMove(turned, engine.Input());
  Balls().StartPattern(PlankTesterPattern{{NodeDirection::Twist}, {0}, 3, 0, 5});
  engine.Frame();
  EXPECT_NEAR(Balls().twist->TwistValue, 0, 1e-3f);
}

}  // namespace
}  // namespace corvane
