/*
 * Plays whole sessions of the plank timer level through simulated board tilts and checks the
 * score, ring colours, labels and bonus from outside. A test picks a mode with Start, then holds
 * tilts through the fixture or lets a scripted player steer. The game components are looked up
 * afresh by the accessors, so a test can start several games in a row. Expected scores come from
 * the rate in the centre, ten points a second, with a small tolerance where the exact frame of a
 * point may shift.
 */
#include "games/levels/planktimer/plank_timer.h"
#include "games/levels/planktimer/plank_timer_player.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace corvane {
namespace {

// The navigator is created once, in the persistent scene, and carries the chosen mode from one
// Start to the next.
struct PlankTimerTest : testing::GameFixture {
  PlankTimerTest() : GameFixture(RegisterPlankTimerGame, 20) {
    navigator = &engine.PersistentScene().Create("Navigator").Add<ScreenNavigationController>();
  }
  PlankTimerMode& Mode() { return navigator->PlankTimerGameMode; }
  ScreenNavigationController* navigator = nullptr;
  // The mode is written before the fixture starts the game, so that it is in place when the level
  // comes up.
  void Start(PlankTimerMode mode, GameType kind = GameType::Endurance, int seconds = 0) {
    Mode() = mode;
    GameFixture::Start(kind, seconds, 0.6);
  }
  PlankTimerGameControler& Game() { return *engine.FindComponent<PlankTimerGameControler>(); }
  PlankTimerPlayerController& Pointer() { return *Game().playerController; }
  MiniGameController& Run() { return *engine.FindComponent<MiniGameController>(); }
  int HudScore() { return std::stoi(Run().MiniGameHudController->ScoreValue->Value()); }
  std::string Label() { return Game().hud->multipleText->Value(); }
  Vec3 Rings() { return Game().DynamicModeController->RingParent->GetTransform().Position(); }

  /// What a stretch of board moves showed, frame by frame.
  struct Seen {
    // Holds changes, not frames: Green, Green, Yellow, Green is kept as Green, Yellow, Green.
    std::vector<RingColor> zones;
    std::vector<std::string> labels;
    int bonuses = 0;
    float slowestTick = 0;
  };
  /// Holds a tilt for a while and notes each new zone, label and bonus.
  void Watch(Vec2 tilt, double seconds, Seen& seen) {
    // Part frames are dropped by the cast; 8 seconds make 480 frames.
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      const int before = Run().GetGameScore();
      Hold({tilt, 0}, 1.0 / 60);
      // A bonus is recognised by the size of the score's jump within one frame, so ordinary points
      // must stay below kBonusPoints per frame.
      if (Run().GetGameScore() - before >= PlankTimerRingsManager::kBonusPoints) ++seen.bonuses;
      if (seen.zones.empty() || seen.zones.back() != Pointer()._currentRingColor)
        seen.zones.push_back(Pointer()._currentRingColor);
      if (seen.labels.empty() || seen.labels.back() != Label()) seen.labels.push_back(Label());
      // Keeps the longest time per point seen, which outlasts the return to a faster ring.
      seen.slowestTick = std::max(seen.slowestTick, Pointer().timeCheck);
    }
  }
  void Tilt(Vec2 tilt, double seconds) { Hold({tilt, 0}, seconds); }
  int ScoreOver(Vec2 tilt, double seconds) {
    const int before = Run().GetGameScore();
    Hold({tilt, 0}, seconds);
    return Run().GetGameScore() - before;
  }
};

TEST_F(PlankTimerTest, StaticHoldingTheCentreEarnsABonusTheDarkWaterStopsScoringAndHomeIsThreeTimes) {
  Start(PlankTimerMode::Static);
  ASSERT_EQ(Game().GameMode, PlankTimerMode::Static);
  EXPECT_EQ(Label(), "3X");
  // The centre: 10 points a second, and the bar fills after four seconds of counting.
  Seen centre;
  Watch({0, 0}, 8, centre);
  EXPECT_EQ(centre.bonuses, 1);
  EXPECT_TRUE(Game().hud->BonusImage->Visible());
  // Eight seconds at 10 points plus one bonus of 50 make 130; 124 to 136 passes.
  EXPECT_NEAR(Run().GetGameScore(), 8 * 10 + 50, 6);

  // Out across every band, 0.2 g to the right, and on until the points stop.
  Seen out;
  Watch({0.2f, 0}, 6, out);
  const std::vector<RingColor> outward = {RingColor::Green,   RingColor::Yellow,      RingColor::Red,
                                          RingColor::DarkRed, RingColor::VeryDarkRed, RingColor::Black};
  EXPECT_EQ(out.zones, outward);
  EXPECT_EQ(out.labels, (std::vector<std::string>{"3X", "2X", "1X"}));
  EXPECT_EQ(ScoreOver({0.2f, 0}, 3), 0) << "the black water scores nothing";

  // Home again: through the dark ring at 1.5 s a point, and back on the lotus at 3X, 10 a second.
  Seen back;
  Watch({0, 0}, 6, back);
  EXPECT_EQ(back.zones.back(), RingColor::Green);
  EXPECT_FLOAT_EQ(back.slowestTick, 1.5f);
  EXPECT_EQ(Label(), "3X");
  EXPECT_TRUE(Game().hud->scoreBg->Tint() == PlankTimerHudController::kGreen);
  EXPECT_EQ(ScoreOver({0, 0}, 2), 20);
  EXPECT_EQ(Run().GetGameScore(), HudScore());
}

TEST_F(PlankTimerTest, LeavingTheCentreEmptiesTheBonusBarAndTheCountStartsAgainOnReturn) {
  Start(PlankTimerMode::Static);
  Tilt({0, 0}, 5.5);  // four seconds of counting, then the bar is filling
  PlankTimerRingsManager& bar = *Game().RingsManager;
  ASSERT_GT(bar.Fill(), 0.2f);
  // A short slip into the yellow ring empties it.
  for (int i = 0; i < 120 && Pointer()._currentRingColor == RingColor::Green; ++i) Tilt({0.05f, 0}, 1.0 / 60);
  // The loop ends on the first frame off green or after 120 frames, so this tells a real slip from
  // a timeout.
  ASSERT_EQ(Pointer()._currentRingColor, RingColor::Yellow);
  EXPECT_FLOAT_EQ(bar.Fill(), 0);
  EXPECT_FALSE(bar._isTimerStarted);
  for (int i = 0; i < 300 && Pointer()._currentRingColor != RingColor::Green; ++i) Tilt({0, 0}, 1.0 / 60);
  ASSERT_EQ(Pointer()._currentRingColor, RingColor::Green);
  // The count starts from nothing: no bonus for the next four seconds plus the fill.
  Seen early, due;
  // Stops 0.3 s short of the due moment; the next watch of 0.6 s reaches 0.3 s past it, so the
  // bonus must fall inside that window.
  Watch({0, 0}, 4 + bar.ProgressTimeInterval - 0.3, early);
  EXPECT_EQ(early.bonuses, 0);
  Watch({0, 0}, 0.6, due);
  EXPECT_EQ(due.bonuses, 1);
}

TEST_F(PlankTimerTest, DynamicRingsVisitAllThreePlacesAndTheFollowerOutscoresABoardLeftStill) {
  Start(PlankTimerMode::Dynamic);
  // The level board's score over 30 seconds is the mark that the follower has to beat.
  Tilt({0, 0}, 30);
  const int still = Run().GetGameScore();

  Start(PlankTimerMode::Dynamic);
  ASSERT_EQ(Game().GameMode, PlankTimerMode::Dynamic);
  const std::vector<Vec3> places = Game().DynamicModeController->MovePositions;
  std::vector<bool> visited(places.size(), false);
  PlankTimerPlayer player;
  // 1800 frames, the same 30 seconds as the still board, so the two scores compare.
  for (int i = 0; i < 30 * 60; ++i) {
    // The move goes into the input before the frame runs, so that this frame already acts on it.
    ApplyBoardMove(player.Play(engine), engine.Input());
    engine.Frame();
    for (size_t p = 0; p < places.size(); ++p)
      if (glm::distance(Rings(), places[p]) < 0.01f && Pointer()._currentRingColor == RingColor::Green)
        visited[p] = true;
  }
  EXPECT_EQ(visited, std::vector<bool>(places.size(), true)) << "the lantern sat on the lotus at each place";
  EXPECT_GT(Run().GetGameScore(), still);
  EXPECT_EQ(Run().GetGameScore(), HudScore());
}

TEST_F(PlankTimerTest, FreestyleGivesNoBonusAndKeepsTheRingsStill) {
  Start(PlankTimerMode::Freestyle);
  Seen seen;
  Watch({0, 0}, 15, seen);
  EXPECT_EQ(seen.bonuses, 0);
  EXPECT_FALSE(Game().hud->ProgressBar->Visible());
  EXPECT_NEAR(Run().GetGameScore(), 150, 6);
  EXPECT_EQ(Rings(), Vec3(0));
}

TEST_F(PlankTimerTest, AGroupChallengeAlwaysPlaysStatic) {
  // Set before Start, and Dynamic is asked for below, so a Static result shows that the challenge
  // overrides the choice.
  services->run.CurrentChallegeType = ChallengeType::MultiPlayer;
  Start(PlankTimerMode::Dynamic);
  EXPECT_EQ(Game().GameMode, PlankTimerMode::Static);
  Tilt({0, 0}, 8);
  EXPECT_EQ(Rings(), Vec3(0));
}

TEST_F(PlankTimerTest, TheMenuFreezesThePointerTheCountAndTheRings) {
  Start(PlankTimerMode::Dynamic);
  // Play runs first so that the values saved below come from a game in motion.
  Tilt({0.1f, 0}, 6);
  DoubleTap();
  ASSERT_TRUE(Run().IsRestartMenuActive);
  const int score = Run().GetGameScore();
  const Vec3 rings = Rings();
  const Vec3 at = Pointer().GetObject().GetTransform().Position();
  // A strong tilt the other way would show up at once if the pointer still listened.
  Tilt({-0.2f, 0.2f}, 5);
  EXPECT_EQ(Run().GetGameScore(), score);
  EXPECT_EQ(HudScore(), score);
  EXPECT_EQ(Rings(), rings);
  EXPECT_EQ(Pointer().GetObject().GetTransform().Position(), at);
}

TEST_F(PlankTimerTest, TheSameScriptGivesTheSameScore) {
  int scores[3];
  for (int& score : scores) {
    // Seeded before Start, so random draws made while the level comes up repeat as well; the
    // player is also new in each round.
    engine.GetRandom().Seed(11);
    Start(PlankTimerMode::Dynamic);
    PlankTimerPlayer player;
    Play(&player, 25);
    score = Run().GetGameScore();
  }
  EXPECT_EQ(scores[0], scores[1]);
  EXPECT_EQ(scores[1], scores[2]);
  // Rules out three equal scores of zero.
  EXPECT_GT(scores[0], 0);
}

}  // namespace
}  // namespace corvane
