/*
 * Runs the snake game in simulated time, with the scripted player or with nobody at the board,
 * then checks the controllers' state and what the fixture's services recorded. The tests on the
 * shared fixture start a run first, because the controllers they read are looked up in the loaded
 * scene. Some then let time pass, while others call the snake or the gauge directly to reach one
 * moment exactly. The spawn point checks compare tables of positions with the camera's view and
 * the block layouts. The last test builds its own engine, so that the scene can start without its
 * templates.
 */
#include "games/arcade/snake/snake_food.h"
#include "games/arcade/snake/snake_game.h"
#include "games/arcade/snake/snake_player.h"
#include "minigame/hud_band.h"
#include "minigame/router.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvane {
namespace {

// Game and Run search the scene on each call and dereference the result unchecked, so they are
// usable only after Start has loaded a scene holding both controllers.
struct SnakeTest : testing::GameFixture {
  SnakeTest() : GameFixture(RegisterSnakeGame, 32) {}
  void Start(GameType mode, int seconds = 0) { GameFixture::Start(mode, seconds, 0.6); }
  SnakeGameController& Game() { return *engine.FindComponent<SnakeGameController>(); }
  MiniGameController& Run() { return *engine.FindComponent<MiniGameController>(); }
};

TEST_F(SnakeTest, TheScriptedPlayerOutscoresABoardLeftStill) {
  Start(GameType::CountDown, 90);
  // One second more than the countdown, so the run is over before its score is read.
  Play(nullptr, 91);
  const int still = Run().GetGameScore();
  ASSERT_FALSE(services->scenes.empty());
  EXPECT_EQ(services->scenes.back().first, scenes::kGameOver);

  // Emptied so that the last entry read below can only come from the second run.
  services->scenes.clear();
  Start(GameType::CountDown, 90);
  SnakePlayer player;
  // Food and bombs come and go all run long, and none is laid under the HUD's score or clock.
  int seen = 0;
  // The same 91 seconds as the first run, cut into one-second steps so that the items on the court
  // can be looked at between them.
  for (int second = 0; second < 91; ++second) {
    Play(&player, 1);
    if (auto* food = engine.FindComponent<SnakeFoodController>())
      for (const Handle<Object>& item : food->Spawned())
        if (const Object* o = item.Get(); o && o->ActiveInHierarchy()) {
          // Counts sightings, not separate items: one that lies there for three looks adds three.
          // The total shows that the position check really ran.
          ++seen;
          EXPECT_FALSE(hud_band::Reaches(engine, *o)) << o->Name() << " at " << o->GetTransform().Position().x
                                                      << ", " << o->GetTransform().Position().y;
        }
  }
  EXPECT_GT(seen, 20);
  ASSERT_FALSE(services->scenes.empty());
  const auto info = std::any_cast<GameOverInfo>(services->scenes.back().second);
  EXPECT_GE(info.Score, 400) << "the player should eat eight or more; deaths " << Game().HitCount();
  EXPECT_GT(info.Score, still);
  EXPECT_TRUE(services->run.IsGameCompletedCountDownOver);
}

TEST_F(SnakeTest, ADeathAsksForATwistAndTheNextSnakeComesWithNewColours) {
  Start(GameType::Endurance);
  SnakeGameController& game = Game();
  ASSERT_NE(game.SnakeController, nullptr);
  game.SnakeController->Dead();
  EXPECT_TRUE(Run().IsTwisteActive);
  EXPECT_TRUE(game.IsRecovering());
  // A single death already brings the count to 2, the same number the new snake's colour is looked
  // up with below.
  EXPECT_EQ(game.HitCount(), 2);
  SnakePlayer player;
  // The player twists 24 degrees each way, past the gauge's 18, so both sides count and the prompt
  // pays the full 30.
  Play(&player, 3);
  EXPECT_FALSE(Run().IsTwisteActive);
  EXPECT_EQ(Run().GetGameScore(), 30);
  // Read from the game again, since the snake that died has been replaced by another.
  ASSERT_NE(game.SnakeController, nullptr);
  const Color colour = game.SnakeController->Head()->Get<SpriteRenderer>()->tint;
  EXPECT_EQ(colour, SnakePartColor(2, {}));
  EXPECT_TRUE(game.SnakeController->isTurnCall);  // locked for its first two seconds
  // The new snake came in during the three seconds played above, so 2.1 more outlast its lock
  // whenever it began.
  Play(nullptr, 2.1);
  EXPECT_FALSE(game.SnakeController->isTurnCall);
}

TEST_F(SnakeTest, NothingMovesOrScoresOnceTheMenuIsOpen) {
  Start(GameType::Endurance);
  Play(nullptr, 1);
  engine.Input().touches = {Touch{1, TouchPhase::Ended}};
  engine.Frame();
  engine.Frame();
  engine.Input().touches = {Touch{1, TouchPhase::Ended}};
  engine.Frame();
  // Without this the last touch would still be in the input while the following seconds play.
  engine.Input().touches.clear();
  Play(nullptr, 0.4);
  ASSERT_TRUE(Run().IsRestartMenuActive);
  EXPECT_EQ(services->sent.size(), 1u);
  SnakeController& body = *Game().SnakeController;
  const Vec3 at = body.Head()->GetTransform().Position();
  body.Dead();  // a bomb going off behind the menu
  Play(nullptr, 5);
  // Compared exactly, with no tolerance, so even one small step behind the menu fails.
  EXPECT_EQ(body.Head()->GetTransform().Position(), at);
  EXPECT_EQ(Run().GetGameScore(), 0);
  EXPECT_EQ(Game().SnakeController, &body);  // no death and no new snake behind the menu
  EXPECT_FALSE(Run().IsTwisteActive);
}

TEST_F(SnakeTest, TheBodyStaysClosedAndTurnsOnlyAtRightAnglesAfterAUnitOfTravel) {
  Start(GameType::Endurance);
  SnakeController& body = *Game().SnakeController;
  auto closed = [&] {
    for (size_t i = 1; i < body._snakeParts.size(); ++i) {
      const Vec3 a = body._snakeParts[i - 1]->GetTransform().Position();
      const Vec3 b = body._snakeParts[i]->GetTransform().Position();
      // The offsets on both axes are added because neighbours on either side of a corner differ in
      // x and in y. Two parts of length 1 that sit half a unit from the corner give 0.5 + 0.5 = 1,
      // the same as on a straight, where the direct distance would be only 0.71.
      const float gap = std::fabs(a.x - b.x) + std::fabs(a.y - b.y);
      const float expected = (SnakeController::PartSize(*body._snakeParts[i - 1]).y +
                              SnakeController::PartSize(*body._snakeParts[i]).y) /
                             2;
      if (std::fabs(gap - expected) > 0.35f) return false;
    }
    return true;
  };
  EXPECT_TRUE(closed());
  EXPECT_FALSE(body.Turn({0, -1, 0}));  // straight back
  EXPECT_FALSE(body.Turn({0, 1, 0}));   // the same way
  // Only the body's shape is watched here: what it meets on the way (bombs, blocks, food) is kept out.
  for (SnakeCollissionDetector* detector : engine.FindComponents<SnakeCollissionDetector>())
    detector->body = nullptr;
  Play(nullptr, 1.2);
  // It turns towards the middle, whichever side it came in from.
  const float inwards = body.Head()->GetTransform().Position().x > 0 ? -1.0f : 1.0f;
  EXPECT_TRUE(body.Turn({inwards, 0, 0}));
  EXPECT_FALSE(body.Turn({0, 1, 0}));  // too soon after the last turn
  Play(nullptr, 0.6);
  // Down is refused at the start as straight back, but is a right angle now that the snake runs
  // sideways.
  EXPECT_TRUE(body.Turn({0, -1, 0}));
  Play(nullptr, 2);
  EXPECT_TRUE(body.TurnPoints().empty());  // the tail has passed both corners
  body.Grow();
  Play(nullptr, 0.3);
  EXPECT_EQ(body._snakeParts.size(), 7u);
  EXPECT_TRUE(closed());
}

TEST_F(SnakeTest, EatingLeavesTheNeckAgainstTheHead) {
  Start(GameType::Endurance);
  SnakeController& body = *Game().SnakeController;
  Play(nullptr, 0.3);
  const float spacing = (body._snakeParts[0]->Get<SpriteRenderer>()->size.y +
                         body._snakeParts[1]->Get<SpriteRenderer>()->size.y) /
                        2;
  body.Eat();
  // Looks after every frame, so a gap that opens and closes again within a few frames is caught
  // too.
  for (int frame = 0; frame < 20; ++frame) {
    engine.Frame();
    const Vec3 head = body._snakeParts[0]->GetTransform().Position();
    const Vec3 neck = body._snakeParts[1]->GetTransform().Position();
    EXPECT_NEAR(glm::length(head - neck), spacing, 0.02f) << "frame " << frame;
  }
}

TEST_F(SnakeTest, EveryFoodAndBombPointIsInViewOnPhonesAndTablets) {
  Start(GameType::Endurance);
  auto* camera = engine.FindComponent<Camera>();
  ASSERT_NE(camera, nullptr);
  for (Vec2 screen : {Vec2{640, 360}, Vec2{844, 390}, Vec2{1180, 820}}) {
    engine.Input().screenSize = screen;
    engine.Frame();
    // The orthographic size is half the view's height, and the width follows from the screen's
    // shape: 640 x 360 shows 1.78 times the half height to each side, 1180 x 820 only 1.44.
    const float halfHeight = camera->orthographicSize, halfWidth = halfHeight * screen.x / screen.y;
    for (int kind : {0, 1})
      for (bool food : {true, false})
        for (Vec3 p : SnakeSpawnPoints(kind, food))
          EXPECT_TRUE(std::fabs(p.x) + 0.5f < halfWidth && std::fabs(p.y) + 0.5f < halfHeight)
              << screen.x << " x " << screen.y << ": " << p.x << ", " << p.y;
  }
}

TEST_F(SnakeTest, TheGaugePaysThirtyForBothSidesFifteenForOneAndNothingForNone) {
  Start(GameType::Endurance);
  auto& gauge = *engine.FindComponent<SnakeTwistIndicator>(true);
  struct Case {
    float left, right;
    int score;
  };
  // The first case sits exactly on the 18 degrees and must count; the second is one degree short
  // on the left, so only the right side pays.
  for (Case c : {Case{-18, 30, 30}, Case{-17, 30, 15}, Case{-5, 5, 0}}) {
    int result = -1;
    // Keeps the first score reported. The -1 stays if the gauge never answers, which fails even
    // the case that expects 0.
    gauge.ShowIndicator([&](int s) {
      if (result < 0) result = s;
    });
    gauge.LeftIndicatorProgress(c.left);
    gauge.LeftIndicatorProgress(c.left);
    gauge.RightIndicatorProgress(c.right);
    gauge.RightIndicatorProgress(c.right);
    Play(nullptr, 4.1);
    EXPECT_EQ(result, c.score) << c.left << " " << c.right;
    gauge.HideIndicator();
  }
}

TEST_F(SnakeTest, SpawnPointsStayClearOfBlocksAndEntryLanes) {
  for (int kind : {0, 1})
    for (bool food : {true, false}) {
      const auto points = SnakeSpawnPoints(kind, food);
      EXPECT_GE(points.size(), 20u);
      for (Vec3 p : points) {
        // The inner absolute value folds both entry lanes, at x = 6.45 and -6.45, into one check:
        // a point at x = -6 is 0.45 away and fails, one at 5.4 is 1.05 away and passes.
        EXPECT_GT(std::fabs(std::fabs(p.x) - 6.45f), 1.0f);
        for (const SnakeLayout& layout : SnakeLayouts()) {
          // Points are held only against layouts of their own kind, with any nonzero block type
          // counting as kind 1.
          if ((layout.blockType != 0) != (kind != 0)) continue;
          // x and y are the block's centre, z and w its full width and height. A point is too
          // close only when it is within half the size plus 0.6 on both axes: for a block 2 wide,
          // within 1.6 of its centre in x.
          for (const Vec4& b : layout.blocks)
            EXPECT_FALSE(std::fabs(p.x - b.x) < b.z / 2 + 0.6f && std::fabs(p.y - b.y) < b.w / 2 + 0.6f);
        }
      }
    }
  for (const SnakeLayout& layout : SnakeLayouts())
    for (const Vec4& b : layout.blocks)
      EXPECT_GT(std::fabs(std::fabs(b.x) - 6.45f) - b.z / 2, 0.8f) << "a block in an entry lane";
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

TEST(SnakeScene, AnEnvironmentThatCannotLoadSendsThePlayerBackWithNothingPosted) {
  testing::FrameworkFixture fixture;
  Engine& engine = fixture.engine;
  engine.RegisterScene("SnakeGameScene", BuildSnakeScene);  // the scene, but none of its templates
  fixture.services->run.CurrenPremiumGameType = static_cast<PremiumGameType>(32);
  fixture.services->run.CurrentGameType = GameType::CountDown;
  fixture.services->run.CurrentGameInfo->CountDownTime = 30;
  engine.LoadSceneNow("SnakeGameScene");
  // Far less than the 30 second countdown, so the return to the menu cannot come from the clock
  // running out.
  engine.RunSeconds(1);
  ASSERT_FALSE(fixture.services->scenes.empty());
  EXPECT_EQ(fixture.services->scenes.back().first, scenes::kMenu);
  EXPECT_EQ(fixture.services->messages.size(), 1u);
  EXPECT_TRUE(fixture.services->sent.empty());
  EXPECT_FALSE(engine.FindComponent<MiniGameController>()->IsActive) << "no clock, no restart menu";
}

}  // namespace
}  // namespace corvane
