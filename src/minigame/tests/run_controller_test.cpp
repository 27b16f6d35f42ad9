/*
 * Checks how a running mini game handles double taps, twist prompts and the restart menu. The
 * fixture builds a run with a HUD and a scripted gauge, starts it, and counts the menu and resume
 * events. Tests feed touches and tilt through the engine's input, let time pass, and then read the
 * score, the scenes and the posted results. Time must pass after the taps, because the menu is
 * looked for only once the tap window is over.
 */
#include "minigame/run_controller.h"
#include "minigame/router.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

/// A gauge that reports what the test tells it to.
class ScriptedGauge : public TwistGauge {
 public:
  // Kept so that a test can deliver the result at the moment, and with the score, that it chooses.
  std::function<void(int)> handler;
  std::vector<float> fed;
  bool showing = false;
  void ShowIndicator(std::function<void(int)> done) override {
    handler = std::move(done);
    showing = true;
  }
  // The callback is dropped, so a timed prompt never reports by itself here.
  void ShowIndicatorForTime(std::function<void(float)>, float) override { showing = true; }
  // Both sides feed one list, so a test tells the direction by the sign of the value.
  void LeftIndicatorProgress(float d) override { fed.push_back(d); }
  void RightIndicatorProgress(float d) override { fed.push_back(d); }
  void HideIndicator() override { showing = false; }
  bool IsShowing() const override { return showing; }
};

struct RunTest : ::testing::Test, testing::FrameworkFixture {
  MiniGameController* run = nullptr;
  ScriptedGauge* gauge = nullptr;
  int paused = 0, resumed = 0;

  RunTest() {
    auto registry = std::make_shared<GameRegistry>();
    registry->Add({12, "RacquetBall", "RACQUETBALL", "Game12"});
    engine.SetService<GameRegistry>(registry);
    engine.PersistentScene().Create("Router").Add<MainGameController>();
    services->run.CurrenPremiumGameType = static_cast<PremiumGameType>(12);
    services->run.CurrentGameType = GameType::Endurance;
    Scene& scene = engine.LoadSceneNow("Game12");
    Object& root = scene.Create("Run");
    run = &root.Add<MiniGameController>();
    // The HUD, the gauge and the event counters are all in place before Init and StartMiniGame
    // run.
    run->MiniGameHudController = &scene.Create("Hud").Add<MiniGameHudController>();
    gauge = &scene.Create("Gauge").Add<ScriptedGauge>();
    run->TwistIndicatorController = gauge;
    run->OnReStartMenuInvoked.Subscribe([this] { ++paused; });
    run->OnTwistIndicatorHide.Subscribe([this] { ++resumed; });
    run->Init();
    run->StartMiniGame();
  }
  void Tap() {
    engine.Input().touches = {Touch{1, TouchPhase::Ended}};
    engine.Frame();
    // Cleared after one frame, or later frames would see the same ended touch again.
    engine.Input().touches.clear();
  }
  KRVRestartGameController* Menu() { return engine.FindComponent<KRVRestartGameController>(); }
};

TEST_F(RunTest, ADoubleTapOpensTheMenuOnceAndPostsTheRunSoFar) {
  // The sum is -20: the HUD shows 0, while the post below carries the negative score.
  run->AddScore(-30);
  run->AddScore(10);
  EXPECT_EQ(run->MiniGameHudController->ScoreValue->Value(), "0");  // shown as 0, kept negative
  // The wait after the taps is under a second, so the posted duration is still 12.
  engine.RunSeconds(12);
  Tap();
  Tap();
  Tap();  // a third tap in the window is ignored
  engine.RunSeconds(0.4);
  ASSERT_NE(Menu(), nullptr);
  EXPECT_EQ(paused, 1);
  EXPECT_TRUE(run->IsRestartMenuActive);
  EXPECT_FALSE(run->IsActive);
  ASSERT_EQ(services->sent.size(), 1u);
  EXPECT_NE(services->sent[0].find(R"("score":"-20")"), std::string::npos);
  EXPECT_NE(services->sent[0].find(R"("duration":"12")"), std::string::npos);

  // Nothing scores behind the menu, and End posts nothing more.
  engine.RunSeconds(5);
  EXPECT_EQ(run->MiniGameHudController->Clock().ElapsedTime(), 12);
  Menu()->End->Click();
  engine.Frame();
  EXPECT_EQ(Menu(), nullptr);
  ASSERT_FALSE(services->scenes.empty());
  EXPECT_EQ(services->scenes.back().first, scenes::kGameOver);
  // The run was posted when the menu opened, so the game-over info must be turned down for a
  // second post.
  EXPECT_FALSE(post->FromGameOverScreen(std::any_cast<GameOverInfo>(services->scenes.back().second)));
  EXPECT_EQ(services->sent.size(), 1u);
}

TEST_F(RunTest, TapsThatDoNotOpenTheMenu) {
  Tap();
  engine.RunSeconds(0.4);
  EXPECT_EQ(Menu(), nullptr);  // a single tap

  run->ShowTwistIndicator();
  Tap();
  Tap();
  engine.RunSeconds(0.4);
  EXPECT_EQ(Menu(), nullptr);  // during a twist prompt
  // The result ends the prompt: 20 is scored and the resume event fires once.
  gauge->handler(20);
  EXPECT_EQ(run->GetGameScore(), 20);
  EXPECT_TRUE(run->IsTwistSuccess);
  EXPECT_EQ(resumed, 1);

  services->run.IsGameMixStarted = true;  // the seconds before a mix switch
  Tap();
  Tap();
  engine.RunSeconds(0.4);
  services->run.IsGameMixStarted = false;
  // A pair tapped after the flag has dropped opens nothing either, and the count still reads 2.
  Tap();
  Tap();
  engine.RunSeconds(0.4);
  EXPECT_EQ(Menu(), nullptr);
  EXPECT_EQ(run->TapCount(), 2);
}

TEST_F(RunTest, NothingScoresOrResumesOnceTheMenuIsOpen) {
  run->ShowTwistIndicatorWithDelayOff();
  engine.Input().attitudeEuler.z = 20;  // twisted to the left
  engine.Frame();
  EXPECT_LT(gauge->fed.back(), 0);
  gauge->handler(20);
  // The menu opens inside the 0.7 s before the delayed result.
  run->IsTwisteActive = false;
  Tap();
  Tap();
  engine.RunSeconds(1);
  ASSERT_NE(Menu(), nullptr);
  // A second result, arriving with the menu already open, must be ignored like the delayed one.
  gauge->handler(20);
  EXPECT_EQ(run->GetGameScore(), 0);
  EXPECT_EQ(resumed, 0);
}

TEST_F(RunTest, RestartReturnsToTheStartScene) {
  Tap();
  Tap();
  engine.RunSeconds(0.4);
  ASSERT_NE(Menu(), nullptr);
  Menu()->Restart->Click();
  EXPECT_EQ(services->scenes.back().first, scenes::kGameStart);
  EXPECT_EQ(std::any_cast<GamePlayMode>(services->scenes.back().second), GamePlayMode::Normal);
  // The one post comes from opening the menu; Restart adds none.
  EXPECT_EQ(services->sent.size(), 1u);
}

}  // namespace
}  // namespace corvane
