#include "games/levels/bubble/bubble.h"
#include "minigame/game_mix.h"
#include "minigame/restart_menu.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

#include <charconv>

namespace corvane {
namespace {

/// A board that keeps the upright bubble at its top end, clear of every box: no hold can happen.
constexpr Vec2 kApart{0.15f, -0.2f};

struct BubbleTest : testing::GameFixture {
  BubbleTest() : GameFixture(RegisterBubbleBalanceGame, 9) {}
  BubbleLevelGameController& Game() { return *engine.FindComponent<BubbleLevelGameController>(); }
  BubbleBalanceCalibrationScreenController& Cal() { return *Game().BubbleBalanceCalibrationController; }
  SpiritLevelController& H() { return *Game().HorizontalSpiritLevelController; }
  SpiritLevelController& V() { return *Game().VerticalSpiritLevelController; }
  int HudScore() {
    const std::string& t = Game().Hud->ScoreText->Value();
    int v = -1;
    std::from_chars(t.data(), t.data() + t.size(), v);
    return v;
  }
  /// Plays with the scripted player until `done` or the time runs out.
  template <class F>
  void PlayUntil(BubbleBalancePlayer& player, double seconds, F done) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) {
      ApplyBoardMove(player.Play(engine), engine.Input());
      engine.Frame();
    }
  }
  /// Tilts the board so that the filtered input settles on `n`, then waits for the filter.
  void Steer(Vec2 n, double seconds) {
    const GyroInputController& g = *Game().GyroInput;
    const float raw = n.x == 0 ? 0 : std::copysign(0.08f + 0.92f * std::fabs(n.x), n.x);
    Hold({{(g._baseAngleX - raw * g.MaxX) / g.speed, (g._baseAngleY - n.y * g.MaxY) / g.speed}, 0}, seconds);
  }
  /// Runs the cycle on to its play phase: a still board lets the calibration time out after 25 s.
  void ToPlay() {
    for (int i = 0; i < 26 * 60 && !Game()._isTwistVisible; ++i) Hold({kApart, 0}, 1.0 / 60);
    ASSERT_TRUE(Game()._isTwistVisible);
    for (int i = 0; i < 5 * 60 && !Game().IsGamePlayingPhase; ++i) Hold({kApart, 0}, 1.0 / 60);
    ASSERT_TRUE(Game().IsGamePlayingPhase);
  }
};

// Three cycles under the scripted player, the board alone: calibration, coins, holds (one in an
// outermost box), both leg prompts in the third calibration; then a double tap and End.
TEST_F(BubbleTest, TheScriptedPlayerPlaysThreeCyclesAndEndsWithOnePost) {
  Start(GameType::Endurance);
  BubbleBalancePlayer player;
  int scoreAtFirstTwist = -1;
  PlayUntil(player, 30, [&] { return Game()._isTwistVisible; });
  scoreAtFirstTwist = Game().score;
  EXPECT_EQ(scoreAtFirstTwist, 20) << "the first calibration pays 20";
  PlayUntil(player, 10, [&] { return Game().IsGamePlayingPhase; });
  EXPECT_GE(Game().Coins(), 2);
  EXPECT_EQ(Game().score, 20 + 10 * Game().Coins());

  // Holds until the third calibration, playing on (a cycle at a time) until a hold in an outermost box.
  bool sawLeft = false, sawRight = false;
  int thirdCalibrationStart = -1, leftAt = -1, thirdCalibrationEnd = -1;
  PlayUntil(player, 400, [&] {
    if (Game().Cycles() == 2 && !Game()._isCalibrated && thirdCalibrationStart < 0)
      thirdCalibrationStart = Game().score;
    if (Game().Cycles() == 2 && Game()._isCalibrated && thirdCalibrationStart >= 0 && thirdCalibrationEnd < 0)
      thirdCalibrationEnd = Game().score;
    if (Cal()._appearanceCount >= 3 && Cal().InstructionShown()) {
      if (Cal().InstructionText() == "LIFT LEFT LEG!" && !sawLeft) {
        sawLeft = true;
        EXPECT_GT(Cal().Circle->GetTransform().LocalPosition().x, 1) << "the circle stands right";
      }
      if (Cal().InstructionText() == "LIFT RIGHT LEG!" && sawLeft && !sawRight) {
        sawRight = true;
        leftAt = Game().score;
        EXPECT_LT(Cal().Circle->GetTransform().LocalPosition().x, -1) << "then it jumps left";
      }
    }
    return Game().Cycles() >= 3 && Game().OutermostHolds() > 0 && Game()._isTwistVisible;
  });
  EXPECT_EQ(Game().Holds(), 2 * Game().Cycles()) << "two holds end each play phase";
  EXPECT_GT(Game().OutermostHolds(), 0);
  EXPECT_TRUE(sawLeft && sawRight);
  EXPECT_EQ(leftAt - thirdCalibrationStart, 20) << "the left leg's reward comes as the circle moves";
  EXPECT_EQ(thirdCalibrationEnd - thirdCalibrationStart, 40) << "both legs pay in the third calibration";
  EXPECT_EQ(Game().score, HudScore());

  // Double tap and End: the menu posts the run once, and the game-over scene gets the same score.
  PlayUntil(player, 3, [] { return false; });
  const int score = HudScore();
  services->sent.clear();
  DoubleTap();
  ASSERT_TRUE(Game().Run->IsRestartMenuActive());
  const int frozen = Game().score;
  Hold({{0.15f, -0.15f}, 12}, 3);
  EXPECT_EQ(Game().score, frozen) << "frozen under the menu";
  engine.FindComponent<KRVRestartGameController>(true)->EndGameClicked();
  engine.RunSeconds(0.5);
  ASSERT_EQ(services->sent.size(), 1u);
  EXPECT_NE(services->sent[0].find("\"application_id\":\"9\""), std::string::npos) << services->sent[0];
  EXPECT_NE(services->sent[0].find("\"score\":\"" + std::to_string(score) + "\""), std::string::npos);
  ASSERT_FALSE(services->scenes.empty());
  EXPECT_EQ(std::any_cast<GameOverInfo>(services->scenes.back().second).Score, score);
}

TEST_F(BubbleTest, ACountDownEndsInTheGameOverSceneAndThePlayerOutscoresAStillBoard) {
  auto run = [this](bool scripted) {
    services->scenes.clear();
    Start(GameType::CountDown, 60);
    BubbleBalancePlayer player;
    for (int i = 0; i < 61 * 60 && services->scenes.empty(); ++i) {
      if (scripted) ApplyBoardMove(player.Play(engine), engine.Input());
      engine.Frame();
    }
    EXPECT_EQ(services->scenes.size(), 1u);
    const int score =
        services->scenes.empty() ? -1 : std::any_cast<GameOverInfo>(services->scenes.back().second).Score;
    EXPECT_EQ(score, HudScore());
    return score;
  };
  const int still = run(false);
  const int played = run(true);
  EXPECT_GT(played, still);
  EXPECT_EQ(run(true), played) << "the same seed and script give the same score";
}

TEST_F(BubbleTest, InAMixTheHudCarriesTheScoreIn) {
  auto& mix = engine.PersistentScene().Create("Mix").Add<GameMixController>();
  mix.MixInfo().Score = 120;
  services->run.CurrentChallegeType = ChallengeType::GameMixGame;
  Start(GameType::Endurance);
  EXPECT_EQ(HudScore(), 120);
  BubbleBalancePlayer player;
  Play(&player, 30);
  EXPECT_GT(Game().score, 0);
  EXPECT_EQ(HudScore(), 120 + Game().score);
  EXPECT_EQ(Game().Hud->GetGameOverInfo().Score, 120 + Game().score);
}

TEST_F(BubbleTest, HoldsNeedMoreThanThreeSecondsAndDrainWhenABubbleLeaves) {
  Start(GameType::Endurance);
  ToPlay();
  EXPECT_EQ(Game()._currentLevel, Level::Level6_12Boxes) << "the game stays at the widest layout";
  EXPECT_FLOAT_EQ(H().FrameSpriteRenderer->size.x, 20.543f);
  const int base = Game().score;
  TargetAreaController* hBox = H().TargetAreaGroup->Lit();
  TargetAreaController* vBox = V().TargetAreaGroup->Lit();
  ASSERT_TRUE(hBox && vBox);
  const Vec2 onBoxes{hBox->GetTransform().LocalPosition().x / H().MaxXDistance,
                     vBox->GetTransform().LocalPosition().y / V().MaxYDistance};
  Steer(onBoxes, 0.6);
  ASSERT_TRUE(H().InTargetArea && V().InTargetArea);
  EXPECT_EQ(Game()._timerMode, TimerMode::Increment);
  const float start = Game()._timer;
  Steer(onBoxes, 1.5);
  const float held = Game()._timer;
  EXPECT_NEAR(held - start, 1.5f, 0.02f);
  // Out of the upright box for a second: the hold drains at the same rate, then resumes.
  Steer({onBoxes.x, onBoxes.y > 0 ? -0.9f : 0.9f}, 1.0);
  EXPECT_EQ(Game()._timerMode, TimerMode::Decrement);
  const float left = Game()._timer;
  EXPECT_GT(left, held - 1.0f);
  EXPECT_LT(left, held - 0.6f);
  EXPECT_EQ(Game().score, base);
  Steer(onBoxes, 3 - left - 0.4);
  EXPECT_EQ(Game().score, base) << "not yet three seconds in all";
  Steer(onBoxes, 1.2);
  EXPECT_EQ(Game().score, base + 20);
  EXPECT_EQ(Game().Holds(), 1);
  EXPECT_NE(H().TargetAreaGroup->Lit(), hBox) << "new boxes after a hold";
}

TEST_F(BubbleTest, BoxesLightInTurnCountDownAndTimeOut) {
  Start(GameType::Endurance);
  ToPlay();
  TargetAreaGroupController& group = *H().TargetAreaGroup;
  EXPECT_EQ(group._noOfTargets, 12);
  EXPECT_EQ(V().TargetAreaGroup->_noOfTargets, 5);
  for (Object* o : H().TargetAreas) EXPECT_TRUE(o->ActiveSelf());
  for (Object* o : H().Dividers) EXPECT_TRUE(o->ActiveSelf());
  EXPECT_EQ(H().TargetAreas.size(), 12u);
  EXPECT_EQ(H().Dividers.size(), 11u);
  EXPECT_EQ(V().TargetAreas.size(), 5u);
  EXPECT_EQ(V().Dividers.size(), 4u);
  // A lit box shows 20 and falls by one a second; red from 3.
  BubbleBalanceHudController& hud = *Game().Hud;
  EXPECT_EQ(hud.LockInCountDownText->Value(), "20");
  Hold({kApart, 0}, 16.3);
  EXPECT_EQ(hud.LockInCountDownText->Value(), "4");
  EXPECT_EQ(hud.LockInColor, hud._defaultGreen);
  Hold({kApart, 0}, 1);
  EXPECT_EQ(hud.LockInCountDownText->Value(), "3");
  EXPECT_EQ(hud.LockInColor, BubbleBalanceHudController::kLockInRed);
  const int before = group._index;
  Hold({kApart, 0}, 2.8);
  EXPECT_NE(group._index, before) << "at 0 both tubes change boxes";
  // The random choice never repeats a box.
  for (int i = 0; i < 200; ++i) {
    const int was = group._index;
    group.EnableRandomArea();
    ASSERT_NE(group._index, was);
    ASSERT_GE(group._index, 0);
    ASSERT_LT(group._index, 12);
  }
}

TEST_F(BubbleTest, TheBubblesMoveAgainstTheTiltAndStayInsideTheDeadBand) {
  Start(GameType::Endurance);
  ToPlay();
  // Tilted right (x down to the right), the bubble runs left, as air in a real level does.
  Hold({{0.1f, 0}, 0}, 1);
  EXPECT_LT(H().BubbleLocal().x, -3);
  Hold({{-0.2f, 0.2f}, 0}, 1);
  EXPECT_NEAR(H().BubbleLocal().x, 9.3f, 0.05f) << "0.2 g reaches the outermost box";
  EXPECT_NEAR(V().BubbleLocal().y, -4.6f, 0.05f);
  // Back near level: within the dead band the bubble stays where it was.
  const float at = H().BubbleLocal().x;
  H().MakeMovement(0.02f, 0);
  EXPECT_FLOAT_EQ(H().BubbleLocal().x, at);
  H().MakeMovement(0.05f, 0);
  EXPECT_NEAR(H().BubbleLocal().x, 0.465f, 1e-4f);
}

TEST_F(BubbleTest, CalibrationTimesLeavingAndTheLoneBoard) {
  Start(GameType::Endurance);
  // Leaving the circle keeps the time held; a hold of 9.5 s pays, 10 s ends the calibration.
  Steer({0, 0}, 6);
  EXPECT_GT(Cal()._timer, 5.5f);
  Steer({0.5f, 0}, 0.5);
  const float held = Cal()._timer;
  Steer({0.5f, 0}, 1.5);
  EXPECT_FLOAT_EQ(Cal()._timer, held);
  EXPECT_EQ(Game().score, 0);
  float paidAt = -1;
  for (int i = 0; i < 60 * 6 && !Game()._isCalibrated; ++i) {
    Steer({0, 0}, 1.0 / 60);
    if (paidAt < 0 && Game().score == 20) paidAt = Cal()._timer;
  }
  EXPECT_TRUE(Game()._isCalibrated);
  EXPECT_NEAR(paidAt, 9.5f, 0.05f);
  EXPECT_EQ(Game().score, 20);
}

TEST_F(BubbleTest, GuardsAgainstPaymentsAndDivisionsThatTheRulesDoNotMean) {
  Start(GameType::Endurance);
  // A calibration left alone ends after 25 s without points.
  Hold({kApart, 0}, 25.2);
  EXPECT_TRUE(Game()._isTwistVisible);
  EXPECT_EQ(Game().score, 0);
  // After a play phase the twist keeps feeding the hidden gauge; no coin pays while it is hidden.
  Hold({kApart, 0}, 4.2);
  ASSERT_TRUE(Game().IsGamePlayingPhase);
  for (int i = 0; i < 41 * 60; ++i) {
    Hold({kApart, 0}, 1.0 / 60);
    if (!Game().IsGamePlayingPhase) break;
  }
  EXPECT_EQ(Game().PhaseEnds(), 1) << "40 s end the phase once";
  EXPECT_FALSE(Game().IsGamePlayingPhase);
  const int before = Game().score;
  for (int i = 0; i < 60 * 6; ++i)
    Hold({kApart, 13 * std::sin(static_cast<float>(i) / 40 * 2 * math::kPi)}, 1.0 / 60);
  EXPECT_FALSE(Game().AdvancedTwistIndicatorController->IsShowing());
  EXPECT_EQ(Game().score, before) << "no coin during the calibration";
  // The sensitivity sliders: a value of 0.5 means 9 degrees; at 0 an angle to divide by is kept.
  Game().Hud->HorizontalSensitivitySlider->Move(0.5f);
  EXPECT_FLOAT_EQ(Game().GyroInput->MaxX, 9);
  EXPECT_EQ(Game().Hud->HorizontalSensitivityText->Value(), "H Maximum Angle : 9.00");
  Game().Hud->HorizontalSensitivitySlider->Move(0);
  Game().Hud->VerticalSensitivitySlider->Move(0);
  EXPECT_GT(Game().GyroInput->MaxX, 0);
  EXPECT_GT(Game().GyroInput->MaxY, 0);
  Hold({kApart, 0}, 0.5);
  EXPECT_TRUE(std::isfinite(Cal().BubbleGo->GetTransform().LocalPosition().x));
}

}  // namespace
}  // namespace corvane
