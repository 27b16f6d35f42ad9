/*
 * Drives a game's start screen through its Instructions button and checks what explains the game:
 * a video clip, or a list of written steps when no clip can be shown. Open builds the start scene
 * and waits until it is ready, after which the tests click the real widgets and run a frame where
 * the change needs one. While either explanation is open the start screen is locked, and closing
 * it must make Play work again. The fake video port records the address opened and can be told to
 * fail.
 */
#include "minigame/instruction.h"
#include "core/corvane_helper.h"
#include "minigame/registry.h"
#include "minigame/router.h"
#include "minigame/start_scene.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

/// The start screen of one game, waiting for Play.
struct InstructionTest : ::testing::Test, testing::FrameworkFixture {
  std::shared_ptr<FakeVideo> video = std::make_shared<FakeVideo>();
  StartGameController* start = nullptr;

  // May be called again within one test: it registers a fresh registry and loads the start scene
  // anew, and replaces the start pointer, so widgets from an earlier call must not be kept.
  void Open(int game) {
    auto registry = std::make_shared<GameRegistry>();
    // The registry holds game 1 alone, so other ids have no instructions text of their own to draw
    // on.
    GameEntry snake{1, "SnakeGame", "SNAKE", "Game1"};
    snake.instructions = "Tilt the board to turn the snake.\nEat the fruit to grow.";
    registry->Add(snake);
    engine.SetService<GameRegistry>(registry);
    engine.SetService<VideoPort>(video);
    services->online = false;
    services->run.CurrenPremiumGameType = static_cast<PremiumGameType>(game);
    services->run.CurrentChallegeType = ChallengeType::SinglePlayer;
    engine.RegisterScene(scenes::kGameStart, BuildGameStartScene);
    Scene& scene = engine.LoadSceneNow(scenes::kGameStart);
    // The argument has to be in place before the frames below run.
    scene.FindComponent<StartGameSceneController>()->Arguments = GamePlayMode::Normal;
    engine.RunSeconds(1.2);
    start = engine.FindComponent<StartGameController>(true);
  }
  ScreenOrientation Orientation() { return engine.Input().orientation; }
  VimeoPlayeController* Player() { return engine.FindComponent<VimeoPlayeController>(true); }
  InstructionController* StandIn() {
    auto* standIn = engine.FindComponent<InstructionController>(true);
    return standIn && standIn->GetObject().ActiveSelf() ? standIn : nullptr;
  }
};

TEST_F(InstructionTest, TheClipLocksTheStartScreenUntilClosedAndTheLayoutsOrientationComesBack) {
  // Game 38 is in neither orientation list: its start screen is landscape, its clip turns it upright.
  Open(38);
  ASSERT_FALSE(CorvaneHelper::IsLandscape(static_cast<PremiumGameType>(38)));
  EXPECT_EQ(Orientation(), ScreenOrientation::LandscapeLeft);
  start->Instructions->Click();
  EXPECT_EQ(Orientation(), ScreenOrientation::Portrait);
  EXPECT_EQ(video->open,
            VideoClipAddress(*CorvaneHelper::GameInstructionVideo(static_cast<PremiumGameType>(38))));
  ASSERT_TRUE(Player());
  EXPECT_TRUE(Player()->IsInstruction());
  start->Play->Click();
  EXPECT_FALSE(start->countDownText->Visible()) << "Play does nothing while the clip is open";
  Player()->CloseButton->Click();
  engine.Frame();
  EXPECT_EQ(Orientation(), ScreenOrientation::LandscapeLeft) << "the start screen's own orientation";
  start->Play->Click();
  EXPECT_TRUE(start->countDownText->Visible());
}

TEST_F(InstructionTest, WithNoClipTheGamesOwnStepsExplainItAndClosingHandsTheScreenBack) {
  struct Case {
    int game;
    bool fails;  // the clip cannot play
    const char* firstStep;
  };
  // Two ways to reach the written steps: game 44 gets them straight from the click, while game 1
  // opens its clip first and falls back when that fails. A null firstStep skips the check of the
  // wording.
  const Case cases[] = {
      {44, false, nullptr},  // an instruction screen this build lacks
      {1, true, "Tilt the board to turn the snake."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game);
    Open(c.game);
    start->Instructions->Click();
    if (c.fails) video->Fail();
    engine.Frame();
    InstructionController* standIn = StandIn();
    ASSERT_TRUE(standIn);
    EXPECT_FALSE(Player()) << "the failed player is gone";
    EXPECT_EQ(standIn->Title->Value(),
              CorvaneHelper::PremiumGameTypeWithName(static_cast<PremiumGameType>(c.game)));
    // Game 1 makes exactly the minimum from its own text: two lines split at the line break, plus
    // the closing double tap step.
    ASSERT_GE(standIn->Steps->Count(), 3);
    if (c.firstStep) {
      EXPECT_EQ(standIn->Steps->Row(0).Find<Text>("Step")->Value(), c.firstStep);
    }
    const std::string last = standIn->Steps->Row(standIn->Steps->Count() - 1).Find<Text>("Step")->Value();
    EXPECT_NE(last.find("Double tap"), std::string::npos) << "every explanation ends with the double tap";
    // If this click got through, the one close below would not be sure to free the screen.
    start->Instructions->Click();  // locked meanwhile
    standIn->CloseButton->Click();
    EXPECT_FALSE(StandIn());
    start->Play->Click();
    EXPECT_TRUE(start->countDownText->Visible());
  }
}

}  // namespace
}  // namespace corvane
