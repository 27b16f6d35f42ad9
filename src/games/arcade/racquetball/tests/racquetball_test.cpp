/*
 * Runs the racquetball game frame by frame and checks the ball's flight, the score, the misses,
 * the ball's size and the racquet's reach. The fixture finds the game's controller in the scene,
 * and Play feeds it either a fixed tilt or the moves of a scripted player. The tests count time in
 * frames, so their spans depend on the timing constants of the game's controllers.
 */
#include "games/arcade/racquetball/racquetball.h"
#include "engine/render/bounds.h"
#include "minigame/router.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct RacquetTest : testing::GameFixture {
  RacquetTest() : GameFixture(RegisterRacquetballGame, 12) {}
  RBGameController& Game() { return *engine.FindComponent<RBGameController>(); }
  Vec3 BallAt() { return Game().BallController->GetTransform().Position(); }
  Vec3 BallVelocity() { return Game().BallController->GetObject().Get<Rigidbody>()->Velocity(); }
  // Turns seconds into whole frames at sixty a second, so 0.6 gives 36. The move is set before the
  // frame runs, so the game can read it in that same frame. Without a player the tilt stays at
  // stillTilt.
  void Play(ScriptedPlayer* player, double seconds, Vec2 stillTilt = {0.001f, 0}) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      ApplyBoardMove(player ? player->Play(engine) : BoardMove{stillTilt, 0}, engine.Input());
      engine.Frame();
    }
  }
};

TEST_F(RacquetTest, TheServeComesBackSlowEnoughToMeet) {
  Start(GameType::Endurance);
  Play(nullptr, 0.6);
  ASSERT_GT(BallVelocity().z, 50) << "served toward the front wall";
  // Both times start at -1 for not seen yet. The ball's return is looked for once it has turned,
  // so a ball behind the racquet's line before that can't end the search, which gives up after 240
  // frames.
  double turned = -1, back = -1;
  for (int i = 0; i < 60 * 4 && back < 0; ++i) {
    Play(nullptr, 1.0 / 60);
    if (turned < 0 && BallVelocity().z < 0) turned = engine.Time();
    if (turned >= 0 && BallAt().z < RBPlayerController::kDepth) back = engine.Time();
  }
  ASSERT_GE(turned, 0);
  ASSERT_GE(back, 0) << "the ball comes back to the racquet's line";
  EXPECT_GE(back - turned, 1.0) << "a quarter-second-late player needs time to get there";
}

TEST_F(RacquetTest, TheScriptedPlayerReturnsAndOutscoresABoardLeftStill) {
  Start(GameType::CountDown, 60);
  Play(nullptr, 61, {0.001f, 0});
  const int still = std::any_cast<GameOverInfo>(services->scenes.back().second).Score;
  // The first run's result has to go, or the back entry read below could be that one if the second
  // run posted nothing.
  services->scenes.clear();
  Start(GameType::CountDown, 60);
  RacquetPlayer player;
  Play(&player, 61);
  ASSERT_FALSE(services->scenes.empty());
  const auto info = std::any_cast<GameOverInfo>(services->scenes.back().second);
  EXPECT_GE(info.Score, 50) << "five real returns";
  EXPECT_GT(info.Score, still);
}

TEST_F(RacquetTest, ThreeMissesAskForATwistThenANewServe) {
  Start(GameType::Endurance);
  RBGameController& game = Game();
  // A board held far right: the ball gets past on the left every time.
  Play(nullptr, 20, {0.2f, 0});
  auto* run = engine.FindComponent<OwnRunController>();
  ASSERT_TRUE(run->IsTwisteActive()) << "after three misses";
  EXPECT_TRUE(game.HudController->BallMissIndicators[2]->Visible());
  EXPECT_FALSE(game.BallController->GetObject().ActiveSelf());
  RacquetPlayer player;
  // Long enough for the player to answer the prompt and for the one second of kReServeSeconds to
  // pass.
  Play(&player, 2.5);
  EXPECT_FALSE(run->IsTwisteActive());
  EXPECT_EQ(game.Score() % 10, 0);
  EXPECT_GE(game.Score(), 20);
  EXPECT_FALSE(game.HudController->BallMissIndicators[0]->Visible());
  EXPECT_TRUE(game.BallController->GetObject().ActiveSelf()) << "served again a second later";
}

TEST_F(RacquetTest, TheBallShrinksTwiceAndNothingMovesBehindTheMenu) {
  Start(GameType::Endurance);
  RacquetPlayer player;
  // 31 seconds pass the 30-second shrink mark once; 30 more pass it a second time.
  Play(&player, 31);
  EXPECT_EQ(Game().BallController->SizeId(), 1);
  Play(&player, 30);
  EXPECT_EQ(Game().BallController->SizeId(), 2);
  for (int tap = 0; tap < 2; ++tap) {
    // An ended touch followed by a frame without touches makes one tap.
    engine.Input().touches = {Touch{1, TouchPhase::Ended}};
    engine.Frame();
    engine.Input().touches.clear();
    engine.Frame();
  }
  Play(nullptr, 0.5);
  ASSERT_NE(engine.FindComponent<KRVRestartGameController>(), nullptr);
  EXPECT_EQ(services->sent.size(), 1u);
  const int score = Game().Score();
  const Vec3 at = BallAt();
  Play(&player, 5);
  EXPECT_EQ(Game().Score(), score);
  EXPECT_EQ(BallAt(), at);
}

TEST_F(RacquetTest, TheRacquetFollowsTheTiltToTheCourtsEdgeAndThePlayerStaysOnTheCourt) {
  Start(GameType::Endurance);
  const Object* figure = engine.Find("Figure");
  const Object* leftWall = engine.Find("LeftWall");
  const Object* rightWall = engine.Find("RightWall");
  ASSERT_TRUE(figure && leftWall && rightWall);
  // The inner faces of the side walls: the left wall's largest x and the right wall's smallest.
  const float inside[2] = {DrawnBounds(*leftWall)->max.x, DrawnBounds(*rightWall)->min.x};
  for (const float tilt : {-0.2f, 0.2f}) {
    Play(nullptr, 3, {tilt, 0});
    const Vec3 at = Game().PlayerController->GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, tilt < 0 ? RBPlayerController::kLaneLeft : RBPlayerController::kLaneRight);
    EXPECT_FLOAT_EQ(at.z, RBPlayerController::kDepth);
    const Bounds drawn = *DrawnBounds(*figure);
    EXPECT_GT(drawn.min.x, inside[0]) << "tilt " << tilt;
    EXPECT_LT(drawn.max.x, inside[1]) << "tilt " << tilt;
  }
}

}  // namespace
}  // namespace corvane
