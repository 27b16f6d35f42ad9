/*
 * Exercises the rolling maze game end to end by driving a running engine with board tilts and
 * twists, then reading game state, HUD text and stored preferences. The fixture sets up the
 * services and the preference store, and a test calls Start before it touches the game. Helpers
 * stand in for play: one drops the ball on the collectable in view, the other performs a full
 * twist. Results show only after frames have run, so the tests hold the board for a set time
 * between an action and its check.
 */
#include "games/pointer/rollingmaze/rolling_maze.h"
#include "core/game_state.h"
#include "core/persistence_manager.h"
#include "engine/physics/physics.h"
#include "engine/scene/hierarchy.h"
#include "minigame/router.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace corvane {
namespace {

struct RollingMazeTest : testing::GameFixture {
  RollingMazeTest() : GameFixture(RegisterRollingMazeGame, 3) {
    engine.SetService<FilePort>(files);
    // The store must exist before Start, because some tests write preferences first and expect the
    // starting game to pick them up.
    Object& state = engine.PersistentScene().Create("State");
    state.Add<PersistenceManager>();
  }
  // Looked up afresh on each call, so a test that calls Start several times gets the current
  // controller. The result is dereferenced at once, so a game must be running.
  MazeGamecontroller& Game() { return *engine.FindComponent<MazeGamecontroller>(); }
  MazeMazeController& Maze() { return *Game().Maze(); }
  PreferencesStore& Prefs() { return PersistenceManager::Find()->Store(); }
  // Parses the text on display instead of reading _score, which lets tests compare what the player
  // sees with what the game counts. Text that is not a number makes std::stoi throw.
  int HudScore() { return std::stoi(Game().MightyMazeHud->ScoreText->Value()); }
  /// Puts the ball on the collectable that shows, and lets the contact come.
  void RollOntoActive() {
    MazeCollectable* active = Maze().Active();
    ASSERT_NE(active, nullptr);
    // Only z is offset. The 2D body's position has just x and y, so for it the ball sits exactly
    // on the collectable.
    Game().BallController->GetTransform().SetPosition(active->GetTransform().Position() + Vec3{0, 0, -1.2f});
    Hold({{0, 0}, 0}, 3.0 / 60);
  }
  /// Twists the board right, then left, past the threshold, and waits for the reset.
  void TwistBothWays(float degrees = 9) {
    // The default of 9 degrees lies above the 7.75 threshold, so both halves count. At 60 frames a
    // second each half lasts about six frames.
    Hold({{0, 0}, degrees}, 0.1);
    Hold({{0, 0}, -degrees}, 0.1);
    Hold({{0, 0}, 0}, 0.3);
  }
};

TEST_F(RollingMazeTest, EveryMazeLeadsThroughTwentyPointsInPathOrderWithTheStartsAtItsEnds) {
  Start(GameType::Endurance);
  const auto mazes = RollingMazes();
  ASSERT_GE(mazes.size(), 2u);
  std::set<int> schemes;
  for (const MazeTemplate& make : mazes) {
    MazeMazeController& maze = make(engine.ActiveScene());
    const auto points = ActiveSelfAndDescendants(*maze.PointsParent);
    ASSERT_EQ(points.size(), 21u) << "the parent and twenty points";
    const Vec2 start{maze.StartPos->GetTransform().Position()};
    const Vec2 end{maze.InverseStartPos->GetTransform().Position()};
    size_t previous = 0;
    const auto way = MazeRoute(maze.Grid, start, end);
    // Index 0 is the parent itself, so the twenty points are 1 to 20.
    for (size_t i = 1; i < points.size(); ++i) {
      const Vec2 p{points[i]->GetTransform().Position()};
      const auto route = MazeRoute(maze.Grid, start, p);
      // Route length from the start stands in for order along the path. Equal lengths pass; a
      // point nearer the start than its predecessor fails.
      EXPECT_GE(route.size(), previous) << "point " << i << " lies on from the one before";
      EXPECT_LE(route.size(), way.size()) << "point " << i << " lies on the way to the other start";
      previous = route.size();
    }
    // A set drops duplicates, so two mazes sharing a scheme would leave it smaller than the list
    // of mazes.
    schemes.insert(static_cast<int>(maze.ColorCode));
    maze.GetObject().Destroy();
  }
  EXPECT_EQ(schemes.size(), mazes.size()) << "each maze has its own colour scheme";
}

TEST_F(RollingMazeTest, FiveCollectablesForwardsTheLastATwistThatWaitsWithoutLimitThenTheNextMazeBackwards) {
  Start(GameType::Endurance);
  const int first = Prefs().GetInt(maze_prefs::kPreviousMaze);
  std::vector<int> shownAt;
  for (int step = 0; step < MazeMazeController::kSteps; ++step) {
    const int ref = Maze()._activeRefIDs[static_cast<size_t>(step)];
    // Each step draws its point from its own band of four ids: step 0 from 1 to 4, step 1 from 5
    // to 8, step 4 from 17 to 20.
    EXPECT_GE(ref, 4 * step + 1);
    EXPECT_LE(ref, 4 * step + 4) << "band " << step + 1;
    MazeCollectable* active = Maze().Active();
    ASSERT_NE(active, nullptr);
    const bool twist = active->GetCollectableType() == MazeCollectableType::Twist;
    if (step == MazeMazeController::kSteps - 1) {
      EXPECT_TRUE(twist) << "the last is a twist";
    }
    const int before = Game()._score;
    RollOntoActive();
    if (twist) {
      EXPECT_FALSE(Game().BallController->Shown()) << "the ball hides while the twist is awaited";
      EXPECT_TRUE(Game().InputController->_needtwist);
      EXPECT_EQ(Game().MightyMazeHud->InformText->Value(), MightyMazeHudController::kTwistText);
      // No time-out: a minute later it is still waiting, and the tilt does not move the ball.
      const Vec2 at = Game().BallController->_r->Position();
      Hold({{0.2f, 0.2f}, 0}, 60);
      EXPECT_TRUE(Game().InputController->_needtwist);
      // Taken while the gauge is up, so that the same object can be checked again once the twist
      // is done.
      Object* gauge = Game().MightyMazeHud->IndicatorController->Indicator.Get();
      EXPECT_TRUE(gauge && gauge->ActiveSelf()) << "the gauge stays up too";
      EXPECT_LT(glm::length(Game().BallController->_r->Position() - at), 0.01f);
      EXPECT_EQ(Game()._score, before);
      TwistBothWays();
      EXPECT_FALSE(Game().InputController->_needtwist);
      EXPECT_EQ(Game()._score, before + 20);
      EXPECT_FALSE(gauge->ActiveSelf());
      // The pause gives the ball time to reappear and the next collectable time to show before the
      // loop asks for it.
      Hold({{0, 0}, 0}, 0.8);
      EXPECT_TRUE(Game().BallController->Shown());
    } else {
      EXPECT_EQ(Game()._score, before + 10);
      Hold({{0, 0}, 0}, 0.8);
    }
    EXPECT_EQ(HudScore(), Game()._score);
  }
  // The next maze: another template, run backwards from its other end, keeping the ball's velocity.
  EXPECT_EQ(Game().MazesDone(), 1);
  const int second = Prefs().GetInt(maze_prefs::kPreviousMaze);
  EXPECT_NE(second, first);
  EXPECT_EQ(Maze()._direction, -1);
  const Vec2 inverse{Maze().InverseStartPos->GetTransform().Position()};
  // The tolerance is needed because the ball keeps its velocity and may have rolled on during the
  // last pause.
  EXPECT_LT(glm::length(Game().BallController->_r->Position() - inverse), 1.5f);
  // Counts down because the bands are now met in reverse: 17 to 20 first, 1 to 4 last. The closing
  // twist therefore falls on step 0.
  for (int step = MazeMazeController::kSteps - 1; step >= 0; --step) {
    MazeCollectable* active = Maze().Active();
    ASSERT_NE(active, nullptr);
    EXPECT_GE(Maze()._lastActiveid, 4 * step + 1) << "backwards: band " << step + 1 << " now";
    EXPECT_LE(Maze()._lastActiveid, 4 * step + 4);
    const bool twist = active->GetCollectableType() == MazeCollectableType::Twist;
    if (step == 0) {
      EXPECT_TRUE(twist);
    }
    RollOntoActive();
    if (twist) TwistBothWays();
    Hold({{0, 0}, 0}, 0.8);
  }
  EXPECT_EQ(Game().MazesDone(), 2);
  EXPECT_EQ(Maze()._direction, 1) << "and forwards again";
}

TEST_F(RollingMazeTest, TheTwistDetectorCountsEachSideOnceAtTheThreshold) {
  struct Case {
    const char* what;
    std::vector<float> yaws;  // held for a few frames each, after a base of 0
    // The threshold itself counts, so 7.75 passes and 7.7 does not. A yaw of 350 is the same as
    // -10, a left twist, which the following 9 completes on the right.
    bool done;
  } cases[] = {
      {"7.75 each way counts", {7.75f, -7.75f}, true},
      {"just short on one side", {7.7f, -9}, false},
      {"the same side twice completes one side", {9, 0, 9}, false},
      {"left first, then right", {-9, 9}, true},
      {"across the wrap at 360", {350, 9}, true},
  };
  for (const Case& c : cases) {
    Start(GameType::Endurance);
    MazeInputController& input = *Game().InputController;
    bool done = false;
    input.MakeTwist([&done] { done = true; });
    for (float yaw : c.yaws) Hold({{0, 0}, yaw}, 0.1);
    Hold({{0, 0}, 0}, 0.3);
    EXPECT_EQ(done, c.done) << c.what;
    // A twist with only one side done stays pending; it is neither completed nor dropped.
    EXPECT_EQ(input._needtwist, !c.done) << c.what;
  }
}

TEST_F(RollingMazeTest, TheTiltPushesTheBallWithTheStepTimeAndItKeepsItsVelocityIntoANewMaze) {
  Start(GameType::Endurance);
  Rigidbody2D& body = *Game().BallController->_r;
  EXPECT_FLOAT_EQ(body.Mass(), 0.25f);
  EXPECT_EQ(Physics::Of(engine).Gravity2D(), Vec2(0));
  // Drag would eat into the velocity and spoil the comparison with the plain formula.
  body.SetDrag(0);
  body.SetVelocity({0, 0});
  // A frame of 1/60 s is shorter than the 0.02 s physics step, so a frame may pass with no step.
  // Stopping at the first movement leaves exactly one step to measure.
  for (int frame = 0; frame < 3 && body.Velocity().x == 0; ++frame) Hold({{0.2f, 0}, 0}, 1.0 / 60);
  // One step of 0.2 g: 0.2 x 9.8 x 0.02 x 33.3 over the mass, for 0.02 s.
  EXPECT_NEAR(body.Velocity().x, 0.2f * 9.8f * 0.02f * 33.3f / 0.25f * 0.02f, 0.02f);
  body.SetVelocity({3, -2});
  // No frame runs between setting the velocity and checking it, so only this call could alter it.
  Game().GenerateNewMaze(-1);
  EXPECT_NEAR(body.Velocity().x, 3, 1e-4f);
  EXPECT_NEAR(body.Velocity().y, -2, 1e-4f);
}

TEST_F(RollingMazeTest, FrictionIsStoredAtOnceButReachesTheBallOnlyWhenTheSliderMoves) {
  Prefs().SetFloat(maze_prefs::kFriction, 0.9f);
  Start(GameType::Endurance);
  MazeSettingsPanelController& panel = *Game().MightyMazeHud->SettingsPanel;
  Rigidbody2D& body = *Game().BallController->_r;
  EXPECT_FLOAT_EQ(panel.FrictionSlider->Value(), 0.9f);
  EXPECT_FLOAT_EQ(body.Drag(), 0.5f) << "the ball's own drag until the slider moves";
  EXPECT_FLOAT_EQ(Prefs().GetFloat(maze_prefs::kTwistAngle), 10) << "created with its default";
  // The slider already stands at 0.9, so setting it again raises no change and the drag stays at
  // 0.5.
  panel.FrictionSlider->SetValue(0.9f);
  EXPECT_FLOAT_EQ(body.Drag(), 0.5f) << "no change, no call";
  panel.FrictionSlider->SetValue(0.2f);
  EXPECT_FLOAT_EQ(body.Drag(), 0.2f);
  EXPECT_FLOAT_EQ(Prefs().GetFloat(maze_prefs::kFriction), 0.2f);
  EXPECT_EQ(panel.FrictionText->Value(), "0.20");
  panel.TwistSlider->SetValue(15);
  EXPECT_FLOAT_EQ(Prefs().GetFloat(maze_prefs::kTwistAngle), 15);
  EXPECT_EQ(panel.TwistText->Value(), "15.00");
  EXPECT_FLOAT_EQ(Game().InputController->_twistAngle, 7.75f) << "the twist slider changes nothing";
}

TEST_F(RollingMazeTest, TheFirstMazeIsTheStoredOneOrInAMixTheNextOfTheMixLevel) {
  struct Case {
    const char* what;
    bool mix;
    int previous, mixLevel;  // -1: not stored
    int expected;
  } cases[] = {
      {"a first run", false, -1, -1, 0},
      {"the maze of the last run", false, 2, -1, 2},
      {"a mix with no level stored", true, 2, -1, 0},
      {"a mix goes on to the next", true, 0, 0, 1},
      {"a mix wraps round", true, 0, 2, 0},
  };
  for (const Case& c : cases) {
    // Start writes these preferences itself, so without this a case would inherit values from the
    // one before. A -1 then leaves its key absent, which differs from storing a number.
    Prefs().DeleteAll();
    if (c.previous >= 0) Prefs().SetInt(maze_prefs::kPreviousMaze, c.previous);
    if (c.mixLevel >= 0) Prefs().SetInt(maze_prefs::kMixLevel, c.mixLevel);
    services->run.CurrentChallegeType = c.mix ? ChallengeType::GameMixGame : ChallengeType::SinglePlayer;
    Start(GameType::Endurance);
    EXPECT_EQ(Prefs().GetInt(maze_prefs::kPreviousMaze), c.expected) << c.what;
    // Compares the scheme's number with the maze index, so the colour codes must follow the order
    // of the templates.
    EXPECT_EQ(static_cast<int>(Maze().ColorCode), c.expected) << c.what << ": the maze in play";
    if (c.mix) {
      EXPECT_EQ(Prefs().GetInt(maze_prefs::kMixLevel), c.expected) << c.what;
    }
  }
}

TEST_F(RollingMazeTest, ADoubleTapDuringATwistStopsEverythingAndEndPostsTheHudScore) {
  Start(GameType::Endurance);
  RollOntoActive();
  // Ends by the fifth collectable at the latest, since the last of a maze is a twist.
  while (Maze().Active()->GetCollectableType() != MazeCollectableType::Twist) {
    Hold({{0, 0}, 0}, 0.8);
    RollOntoActive();
  }
  ASSERT_TRUE(Game().InputController->_needtwist);
  DoubleTap();
  ASSERT_TRUE(Game().Run->IsRestartMenuActive()) << "tap ends count while a twist is awaited";
  const int score = HudScore();
  EXPECT_TRUE(Game().BallController->_r->IsKinematic());
  // A full twist that would have earned 20 points had play not stopped.
  TwistBothWays();
  Hold({{0.2f, 0}, 0}, 2);
  EXPECT_EQ(HudScore(), score) << "frozen: the twist no longer pays";
  EXPECT_EQ(Game().BallController->_r->Velocity(), Vec2(0));
}

TEST_F(RollingMazeTest, TheScriptedPlayerCollectsTwistsAndFinishesAMazeBackwardsAndBeatsAStillBoard) {
  Start(GameType::CountDown, 120);
  // One second longer than the countdown, so the untouched game runs out and posts its result.
  Play(nullptr, 121);
  ASSERT_FALSE(services->scenes.empty());
  const int still = std::any_cast<GameOverInfo>(services->scenes.back().second).Score;

  // The loop below runs until a scene is posted, so the first run's result must go or it would end
  // at once.
  services->scenes.clear();
  Start(GameType::CountDown, 120);
  RollingMazePlayer player;
  bool backwardsDone = false;
  for (int i = 0; i < 121 * 60 && services->scenes.empty(); ++i) {
    ApplyBoardMove(player.Play(engine), engine.Input());
    engine.Frame();
    // The second maze is the first one run backwards, so two finished mazes prove a backward run
    // was completed.
    if (Game().MazesDone() >= 2) backwardsDone = true;
  }
  ASSERT_FALSE(services->scenes.empty());
  const auto info = std::any_cast<GameOverInfo>(services->scenes.back().second);
  EXPECT_GE(Game().Collected(), 5);
  EXPECT_GE(Game().TwistsDone(), 1);
  EXPECT_TRUE(backwardsDone) << "the second maze was finished backwards";
  EXPECT_GT(info.Score, still);
  EXPECT_EQ(info.Score, HudScore());
}

}  // namespace
}  // namespace corvane
