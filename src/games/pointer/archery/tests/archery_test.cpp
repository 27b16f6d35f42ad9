/*
 * Plays the archery game with scripted tilts, twists and taps and checks its scoring, aim limits,
 * reloads and final score. The fixture finds the standing board through the game controller, moves
 * it so that the line of sight meets a chosen spot, then steps frames until a counter such as Hits
 * or Misses changes. Results are read back from the controller and its HUD. A round must be
 * started before a board is placed, because the helpers dereference the controller and its current
 * board unchecked.
 */
#include "games/pointer/archery/archery.h"
#include "engine/physics/colliders.h"
#include "engine/scene/scene.h"
#include "minigame/router.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct ArcheryTest : testing::GameFixture {
  ArcheryTest() : GameFixture(RegisterArcheryGame, 8) {}
  ArcheryGameController& Game() { return *engine.FindComponent<ArcheryGameController>(); }
  int HudScore() { return Game().hudController->Score(); }
  Vec3 Eye() { return Game().GameCamera->GetTransform().Position(); }
  // Picks the item with the most points under the current board; on a tie the first one found
  // stays. The board needs at least one AimItem, since the result is dereferenced.
  AimItem& Gold() {
    AimItem* best = nullptr;
    for (AimItem* item : Game().aimMasterController->Current()->GetObject().GetAllInChildren<AimItem>())
      if (!best || item->Points > best->Points) best = item;
    return *best;
  }
  /// A round board in place of the one standing (the shield pays otherwise).
  void RoundBoard() {
    while (Gold().Points != 10) Game().aimMasterController->SpwanAimBoards();
  }
  /// Holds a round board still, square to the view, with its gold's face this far straight ahead.
  void BoardAhead(float distance) {
    // Comes before the reference is taken, because it may spawn other boards until one has a gold
    // worth 10.
    RoundBoard();
    AimController& board = *Game().aimMasterController->Current();
    board.StopAnimation();
    board.GetTransform().SetEuler({0, 0, 0});
    engine.Frame();
    Object& gold = Gold().GetObject();
    // The gold's position is taken as the middle of its cylinder, so its face lies half the height
    // nearer. For a distance of 30 and a height of 0.2, the middle goes to 30.1 and the face to
    // 30.
    const float halfDepth = gold.Get<CylinderCollider>()->height / 2;
    const Vec3 want = Eye() + Vec3{0, 0, distance + halfDepth};
    // Moves the board by the gap between the wanted point and the gold, so it works wherever the
    // gold sits relative to the board's own origin.
    board.GetTransform().SetPosition(board.GetTransform().Position() + want - gold.GetTransform().Position());
  }
  /// Runs frames until `done` holds, at most `seconds`, with the board still.
  template <class F>
  bool Until(F done, double seconds) {
    // Time is counted in frames of a sixtieth: 7 seconds give at most 420. The condition is tested
    // before a frame runs, so one that already holds costs no time.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      Hold({{0, 0}, 0}, 1.0 / 60);
    }
    // Tests once more, or a change made by the last frame would be missed.
    return done();
  }
};

TEST_F(ArcheryTest, AHitPaysItsRingAndTheBonusOfItsDistance) {
  // The cases sit on both sides of the places where the bonus changes: 32 pays none and 33 pays 6,
  // 39.5 still pays 6 and 41 none, 42 none and 43 pays 12. The texts are compared exactly,
  // including the space that ends the last one.
  struct Case {
    float distance;
    const char* text;
    int points;
  } cases[] = {
      {30, "10", 10}, {32, "10", 10}, {33, "10 + 6 bonus", 16},   {39.5f, "10 + 6 bonus", 16},
      {41, "10", 10}, {42, "10", 10}, {43, "10 + 12 bonus ", 22},
  };
  for (const Case& c : cases) {
    // A new round per case, so that one hit and the HUD score belong to this distance alone.
    Start(GameType::Endurance);
    BoardAhead(c.distance);
    ASSERT_TRUE(Until([&] { return Game().Hits() == 1; }, 7)) << c.distance;
    EXPECT_EQ(Game().FloatingText(), c.text) << c.distance;
    EXPECT_TRUE(Game().ResultShown());
    EXPECT_EQ(HudScore(), c.points) << c.distance;
    EXPECT_TRUE(Game().pointCameraController->cam->Enabled()) << "the hit camera shows the hit";
    EXPECT_EQ(Game().pointCameraController->cam->depth, 2);
    // The hit camera flies in, holds for a second, then a new board stands and the next arrow is loaded.
    ASSERT_TRUE(Until([&] { return !Game().pointCameraController->cam->Enabled(); }, 4)) << c.distance;
    // The arrow that hit and the one now loaded make two.
    EXPECT_EQ(Game()._arrowSpwaned, 2);
    EXPECT_TRUE(Game().coundDownIndicator->IsProgressing());
  }
}

TEST_F(ArcheryTest, TheOuterRingsPayLessThanTheGold) {
  const int expected[] = {8, 6, 4, 2};
  for (int ring = 1; ring <= 4; ++ring) {
    Start(GameType::Endurance);
    BoardAhead(25);
    // Shift the board so that the line of sight meets the middle of that ring.
    AimController& board = *Game().aimMasterController->Current();
    // Treats the board as five bands across a radius of 2.2, with the gold as band 0. Ring 1 is
    // met at 2.2 * 1.5 / 5 = 0.66 and ring 4 at 1.98.
    const float radius = 2.2f * (static_cast<float>(ring) + 0.5f) / 5;
    board.GetTransform().SetPosition(board.GetTransform().Position() + Vec3{radius, 0, 0});
    // Waits for a miss as well, so a shot that goes wide shows up as a wrong score and not as a
    // time-out.
    ASSERT_TRUE(Until([&] { return Game().Hits() + Game().Misses() == 1; }, 7)) << ring;
    EXPECT_EQ(HudScore(), expected[ring - 1]) << "ring " << ring;
  }
}

TEST_F(ArcheryTest, MissesShowMissedAndTheNextArrowComesHalfASecondLater) {
  // The line of sight on the wall: "Missed" shows at once, before the arrow gets there.
  Start(GameType::Endurance);
  AimController& board = *Game().aimMasterController->Current();
  board.GetTransform().SetPosition({60, -40, 40});
  // Shots counts when the arrow leaves and Misses when it arrives, which is why the text can be
  // checked between the two.
  ASSERT_TRUE(Until([&] { return Game().Shots() == 1; }, 6));
  EXPECT_EQ(Game().FloatingText(), "Missed");
  EXPECT_EQ(Game().Misses(), 0) << "the arrow is still on its way";
  ASSERT_TRUE(Until([&] { return Game().Misses() == 1; }, 2));
  const double missed = engine.Time();
  ASSERT_TRUE(Until([&] { return Game()._arrowSpwaned == 2; }, 2));
  // Both ends of the wait are seen at frame steps of about 0.017 seconds, so the tolerance spans a
  // few frames.
  EXPECT_NEAR(engine.Time() - missed, 0.5, 0.05);
  EXPECT_EQ(HudScore(), 0);

  // An arrow that gets where it was sent and meets nothing there (its board gone meanwhile) is a miss
  // too, and play goes on.
  Start(GameType::Endurance);
  BoardAhead(30);
  ASSERT_TRUE(Until([&] { return Game().Shots() == 1; }, 6));
  Game().aimMasterController->Current()->GetObject().SetActive(false);
  ASSERT_TRUE(Until([&] { return Game().Misses() == 1; }, 2));
  EXPECT_EQ(HudScore(), 0);
  ASSERT_TRUE(Until([&] { return Game().Shots() == 2; }, 7)) << "the next arrow flies";
}

TEST_F(ArcheryTest, AFreeShotFliesToItsFixedPointAndPaysNoBonus) {
  Start(GameType::Endurance);
  engine.ActiveScene().Find("Bounds")->SetActive(false);
  // Looking up into open sky, with a board whose gold stands at the free shot's point.
  Hold({{0, -0.4f}, 0}, 4);
  RoundBoard();
  AimController& board = *Game().aimMasterController->Current();
  board.StopAnimation();
  board.GetTransform().SetEuler({0, 0, 0});
  engine.Frame();
  Object& gold = Gold().GetObject();
  const float halfDepth = gold.Get<CylinderCollider>()->height / 2;
  // Puts the gold's face at x 0, y 0, z 25 in world terms, not relative to the eye as BoardAhead
  // does.
  board.GetTransform().SetPosition(board.GetTransform().Position() + Vec3{0, 0, 25 + halfDepth} -
                                   gold.GetTransform().Position());
  // Until would hold the board level and let the aim leave the sky, so this loop repeats the
  // upward tilt itself, for at most 6 seconds.
  for (int i = 0; i < 6 * 60 && Game().Hits() + Game().Misses() == 0; ++i) Hold({{0, -0.4f}, 0}, 1.0 / 60);
  EXPECT_EQ(Game().Hits(), 1);
  EXPECT_EQ(Game().FloatingText(), "10");
  EXPECT_EQ(HudScore(), 10);
}

TEST_F(ArcheryTest, TheAimStaysWithinItsLimitsWhateverTheTilt) {
  struct Case {
    Vec2 tilt;
    // The pitch limits are uneven, 25 down and 40 up, while yaw stops at 60 on both sides. The 0.7
    // case shows that the limits are reached without full tilt.
    float pitch, yaw;
  } cases[] = {{{1, 1}, 25, 60}, {{-1, -1}, -40, -60}, {{0.7f, -0.7f}, -40, 60}, {{0, 0}, 0, 0}};
  for (const Case& c : cases) {
    Start(GameType::Endurance);
    Hold({c.tilt, 0}, 5);
    EXPECT_NEAR(Game().bowController->Pitch(), c.pitch, 0.05f);
    EXPECT_NEAR(Game().bowController->Yaw(), c.yaw, 0.05f);
    // Checks the camera as well as the stored angles: a pitch of 25 gives a forward.y of about
    // -0.42, and the arcsine of its negative gives 25 again.
    const Vec3 forward = Game().GameCamera->GetTransform().Forward();
    // Positive pitch looks down, positive yaw to the right.
    EXPECT_NEAR(std::asin(-forward.y) * math::kRadToDeg, c.pitch, 0.2f);
    if (c.yaw != 0) {
      EXPECT_GT(forward.x * c.yaw, 0);
    }
  }
}

TEST_F(ArcheryTest, TheReloadTwistComesBeforeEveryFifthArrowAndTimesOutAfterFiveSeconds) {
  Start(GameType::Endurance);
  // With no board standing the shots miss, so the score stays 0 and the later check that a reload
  // pays nothing has a meaning.
  Game().aimMasterController->Current()->GetObject().SetActive(false);
  ASSERT_TRUE(Until([&] { return Game()._isTwistVisible; }, 40));
  EXPECT_EQ(Game().Shots(), 4) << "the first reload comes before the fifth arrow";
  EXPECT_FALSE(Game().coundDownIndicator->IsProgressing());
  DoubleTap();
  EXPECT_FALSE(Game().Run->IsRestartMenuActive()) << "a double tap during the reload does nothing";

  // Left first: the prompt asks for the right, and the reload completes once the twist passes +7.
  for (int f = 1; f <= 20; ++f) Hold({{0, 0}, 10.0f * std::min(1.0f, f / 10.0f)}, 1.0 / 60);
  const float leftTwist = UpdateAngleValue(engine.Input().attitudeEuler.z, Game().Run->BaseAngle());
  // Proves that the twist really went past 7 on the wrong side; otherwise the prompt staying open
  // would show nothing.
  ASSERT_LT(leftTwist, -7) << "the board's twist to the left reads below zero";
  EXPECT_EQ(Game().hudController->InformText->Value(), "TWIST RIGHT");
  EXPECT_TRUE(Game()._isTwistVisible);
  // Swings from 10 through 0 at frame 6 to -10 at frame 12, and stops as soon as the reload
  // closes.
  for (int f = 1; f <= 30 && Game()._isTwistVisible; ++f)
    Hold({{0, 0}, 10.0f - 20.0f * std::min(1.0f, f / 12.0f)}, 1.0 / 60);
  EXPECT_FALSE(Game()._isTwistVisible);
  EXPECT_EQ(Game().TimedOutReloads(), 0);
  EXPECT_FALSE(Game().hudController->InfoTextBox->Visible());
  EXPECT_TRUE(Game().coundDownIndicator->IsProgressing()) << "the waiting arrow's timer starts";
  EXPECT_EQ(HudScore(), 0) << "the reload pays nothing";

  // The next reload, with the board still, completes by itself five seconds after it opened.
  Hold({{0, 0}, 0}, 1);
  ASSERT_TRUE(Until([&] { return Game()._isTwistVisible; }, 40));
  EXPECT_EQ(Game().Shots(), 9) << "the next before the tenth";
  const double opened = engine.Time();
  ASSERT_TRUE(Until([&] { return !Game()._isTwistVisible; }, 6));
  EXPECT_NEAR(engine.Time() - opened, 5, 0.05);
  EXPECT_EQ(Game().TimedOutReloads(), 1);
  ASSERT_TRUE(Until([&] { return Game().Shots() == 10; }, 6)) << "the tenth arrow flies after the reload";

  // In play a double tap opens the restart menu and everything holds.
  Hold({{0, 0}, 0}, 1);
  DoubleTap();
  ASSERT_TRUE(Game().Run->IsRestartMenuActive());
  EXPECT_FALSE(Game().IsGamePlaying);
  const int shots = Game().Shots();
  // Read with the menu already open and compared exactly below, so a single frame of progress on
  // the bar would fail the test.
  const float fill = Game().hudController->ProgressBar->FillAmount();
  DoubleTap();
  Hold({{0.2f, 0.2f}, 0}, 10);
  EXPECT_EQ(Game().Shots(), shots);
  EXPECT_EQ(Game().hudController->ProgressBar->FillAmount(), fill);
  EXPECT_EQ(Game().bowController->Yaw(), 0) << "the aim is frozen";
}

TEST_F(ArcheryTest, TheScriptedPlayerHitsNearAndFarBoardsMissesAndReloadsBothWays) {
  Start(GameType::CountDown, 90);
  // One second more than the round, so that it ends and reports its score. This run without a
  // player is the baseline that the scripted one must beat.
  Play(nullptr, 91);
  ASSERT_FALSE(services->scenes.empty());
  const int still = std::any_cast<GameOverInfo>(services->scenes.back().second).Score;

  // The loop below stops once a scene is recorded, so the first run's entry would end it before
  // its first frame.
  services->scenes.clear();
  Start(GameType::CountDown, 90);
  ArcheryPlayer player;
  bool plainHit = false, bonusHit = false, missedShown = false, hitCamera = false;
  int twistReloadShots = -1, timedOutReloadShots = -1;
  int hits = 0;
  for (int i = 0; i < 91 * 60 && services->scenes.empty(); ++i) {
    ApplyBoardMove(player.Play(engine), engine.Input());
    // Counters are read before the frame, so that a change can be pinned to it.
    const int reloads = Game().Reloads(), timedOut = Game().TimedOutReloads();
    engine.Frame();
    ArcheryGameController& game = Game();
    if (game.Hits() > hits) {
      hits = game.Hits();
      (game.bonusPoint > 0 ? bonusHit : plainHit) = true;
    }
    missedShown = missedShown || (game.ResultShown() && game.FloatingText() == "Missed");
    hitCamera = hitCamera || game.pointCameraController->cam->Enabled();
    if (game.Reloads() > reloads) {
      // A reload that raised the time-out count too ran out; one that did not was twisted. The
      // test for below 0 keeps the first of each kind.
      if (game.TimedOutReloads() > timedOut && timedOutReloadShots < 0) timedOutReloadShots = game.Shots();
      if (game.TimedOutReloads() == timedOut && twistReloadShots < 0) twistReloadShots = game.Shots();
    }
  }
  ASSERT_FALSE(services->scenes.empty());
  const auto info = std::any_cast<GameOverInfo>(services->scenes.back().second);
  EXPECT_TRUE(plainHit) << "a near board";
  EXPECT_TRUE(bonusHit) << "a far board";
  EXPECT_TRUE(hitCamera);
  EXPECT_TRUE(missedShown);
  EXPECT_EQ(twistReloadShots, 4) << "reloaded by twist before the fifth shot";
  EXPECT_EQ(timedOutReloadShots, 9) << "reloaded by the time-out before the tenth shot";
  EXPECT_GT(info.Score, still);
  EXPECT_EQ(info.Score, HudScore());
}

}  // namespace
}  // namespace corvane
