/*
 * Plays the air hockey table in simulated time and checks the rules that a player would notice:
 * scoring, goal pauses, level-ups, tilt control and the limits of the table. Most tests start a
 * game through the shared fixture, place the puck or paddle by hand, run the engine for a set time
 * and read the components' state. The online goal posts are tested on a small scene built from
 * scratch. The last tests cover the posting of match results, with the fixture's services
 * recording what was sent and giving the replies on demand.
 */
#include "engine/physics/colliders.h"
#include "games/airhockey/table/airhockey_table.h"
#include "games/airhockey/table/match_frame.h"
#include "games/airhockey/table/table_layout.h"
#include "minigame/router.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvane {
namespace {

namespace L = ah_layout;

// The accessors look their component up on each call and dereference it unchecked, so they need a
// scene that has it. Because nothing is cached, they stay right when a test calls Start again.
struct AirHockeyTest : testing::GameFixture {
  AirHockeyTest() : GameFixture(RegisterAirHockeyGame, 22) {}
  AirHockeyGameManager& Game() { return *engine.FindComponent<AirHockeyGameManager>(); }
  MiniGameController& Run() { return *engine.FindComponent<MiniGameController>(); }
  AirHockeyPuck& Puck() { return *Game().PuckController; }
  AirHockeyPlayerController& Paddle() { return *Game().PlayerController; }
  AirHockeyEnemyController& Computer() { return *Game().EnemyController; }
  MiniGameHudController& Hud() { return *engine.FindComponent<MiniGameHudController>(true); }

  /// Sends the puck at a speed from a point, as a strike would.
  void Send(Vec3 from, Vec3 velocity) {
    // Sets position and velocity directly, so whatever motion the puck had before is overwritten.
    Puck().GetTransform().SetPosition(from);
    Puck().Body()->SetVelocity(velocity);
  }
  /// Puts the puck into a goal mouth's trigger: `user` for the computer's goal.
  void Score(bool user) {
    // The trigger's centre lies 1.6 behind the goal line, so 1.5 behind it, at x = 23.5 or -9.5,
    // is well inside. The 0.1 seconds let the physics report the entry, and the test goes on
    // inside the goal pause.
    Send({user ? L::kEndX + 1.5f : L::kStartX - 1.5f, 0, 0}, {user ? 10.0f : -10.0f, 0, 0});
    engine.RunSeconds(0.1);
  }
};

TEST_F(AirHockeyTest, TheScriptedPlayerStrikesScoresConcedesAndOutscoresABoardLeftStill) {
  Start(GameType::CountDown, 180);
  // One second more than the game's 180, so that the countdown has surely ended and the game-over
  // scene has been requested.
  Play(nullptr, 181);
  const int still = Run().GetGameScore();
  ASSERT_FALSE(services->scenes.empty());
  EXPECT_EQ(services->scenes.back().first, scenes::kGameOver);
  EXPECT_EQ(still, 0) << "a paddle left still never meets the puck";

  // Emptied so that the result read below can only come from the second game.
  services->scenes.clear();
  Start(GameType::CountDown, 180);
  AirHockeyPlayer player;
  // Three minutes: the computer levels up five times and starts to score once it is quicker.
  Play(&player, 181);
  ASSERT_FALSE(services->scenes.empty());
  const auto info = std::any_cast<GameOverInfo>(services->scenes.back().second);
  EXPECT_GE(Game().Goals(true), 4) << "computer's goals " << Game().Goals(false);
  EXPECT_GE(Game().Goals(false), 1) << "the computer returns shots and scores too";
  EXPECT_GT(info.Score, still);
  EXPECT_EQ(info.Score % 10, 0);
  // A goal gives 100 and a strike bonus 10, so four goals need at least 410: the extra 10 shows
  // that a strike was rewarded as well.
  EXPECT_GE(info.Score, 100 * Game().Goals(true) + 10);
}

/// A whole app of its own, for comparing two runs that start alike.
struct FreshTable : AirHockeyTest {
  // GoogleTest leaves TestBody abstract; this empty body allows the fixture to be created as an
  // ordinary object.
  void TestBody() override {}
  // The seed is set before Start, so random draws made while the game is being set up repeat as
  // well. The extra second carries the run past its end, because the score is read from the last
  // requested scene, which must be the game-over one.
  int PlaySeed(std::uint64_t seed, double seconds) {
    engine.GetRandom().Seed(seed);
    Start(GameType::CountDown, static_cast<int>(seconds));
    AirHockeyPlayer player;
    Play(&player, seconds + 1);
    return std::any_cast<GameOverInfo>(services->scenes.back().second).Score;
  }
};

TEST(AirHockeyRuns, TheSameSeedAndScriptGiveTheSameScore) {
  const int first = FreshTable().PlaySeed(7, 60);
  // Rules out two idle runs that would agree at 0.
  EXPECT_GT(first, 0);
  // A second temporary object brings a new engine, so nothing but the seed and the script links
  // the two runs.
  EXPECT_EQ(FreshTable().PlaySeed(7, 60), first);
}

TEST_F(AirHockeyTest, AStrikeScoresOnceUntilThePuckCrossesTheBumper) {
  Start(GameType::Endurance);
  // The puck rests where it was faced off until a paddle meets it.
  engine.RunSeconds(1);
  EXPECT_NEAR(Puck().GetTransform().Position().x, L::kPlayerFaceOff.x, 1e-3);
  EXPECT_EQ(Run().GetGameScore(), 0);
  // Stages a sure hit: the paddle is paused so that it stays at x = -2 while the puck comes from
  // 0.2 at 10 units a second. By the layout's radii they touch at a distance of 1.9, so the gap of
  // 0.3 closes in about 0.03 seconds.
  auto strike = [&] {
    Paddle().PauseGame();
    Paddle().GetTransform().SetPosition({-2, 0, 0});
    Send({0.2f, 0, 0}, {-10, 0, 0});
    engine.RunSeconds(0.3);
    Paddle().StartGame();
  };
  strike();
  EXPECT_EQ(Run().GetGameScore(), 10);
  strike();
  EXPECT_EQ(Run().GetGameScore(), 10) << "no bumper pass since the last bonus";
  // Across the centre strip and back: the next strike earns again.
  Send({L::kMidX - 1.5f, 0, 0}, {12, 0, 0});
  // From 5.5 at 12 units a second the puck can cover 3.6 in this time, which takes it over the
  // centre line at 7. The strike then puts it back in the user's half.
  engine.RunSeconds(0.3);
  strike();
  EXPECT_EQ(Run().GetGameScore(), 20);
}

TEST_F(AirHockeyTest, GoalsScoreAHundredForTheUserAndNothingForTheComputerAndTheConcederWaits) {
  struct Case {
    bool user;
    int score;
  };
  // Each case starts a new game, so the score and goal counts of one don't carry into the other.
  for (const Case c : {Case{true, 100}, Case{false, 0}}) {
    SCOPED_TRACE(c.user ? "user scores" : "computer scores");
    Start(GameType::Endurance);
    Score(c.user);
    EXPECT_TRUE(Game()._isGoalScored);
    EXPECT_FALSE(Puck().GetObject().ActiveSelf()) << "the puck is away in the pause";
    EXPECT_FALSE(Paddle()._isPlaying);
    EXPECT_FALSE(Computer()._isPlaying);
    // Holds for the user's goal too: the 100 points are added when the pause ends, not when the
    // puck goes in.
    EXPECT_EQ(Run().GetGameScore(), 0) << "nothing until the pause is over";
    // A second entry into the same goal counts nothing.
    Game().ScoreController->PlayerGoalPostController->GetObject();
    // With the 0.1 seconds spent in Score, this is 1.1 seconds after the goal: the pause is over,
    // but the conceding side's extra second is not.
    engine.RunSeconds(1.0);
    EXPECT_EQ(Run().GetGameScore(), c.score);
    EXPECT_TRUE(Puck().GetObject().ActiveSelf());
    // A goal by the user sends the puck to the computer's spot at x = 12, and one by the computer
    // to the user's at x = 3.
    const Vec3 faceOff = c.user ? L::kComputerFaceOff : L::kPlayerFaceOff;
    EXPECT_NEAR(Puck().GetTransform().Position().x, faceOff.x, 0.5) << "the conceder gets the puck";
    // The scorer plays at once; the side that conceded waits one second more.
    EXPECT_EQ(Paddle()._isPlaying, c.user);
    EXPECT_EQ(Computer()._isPlaying, !c.user);
    // Now about 2.15 seconds after the goal, so the extra wait has ended as well and both sides
    // must be playing.
    engine.RunSeconds(1.05);
    EXPECT_TRUE(Paddle()._isPlaying);
    EXPECT_TRUE(Computer()._isPlaying);
    EXPECT_EQ(Game().Goals(c.user), 1);
    EXPECT_EQ(Run().GetGameScore(), c.score);
  }
}

TEST_F(AirHockeyTest, TheComputerLevelsUpEveryHalfMinuteWithBannersForTheFirstFour) {
  Start(GameType::Endurance);
  // Starting values are read after Start and before the first level-up, so the checks below
  // measure only what the levels added.
  const float speed = Computer().MaxMovementSpeed, puckSpeed = Puck().MaxSpeed;
  const float paddle = Paddle().PlayerSpeed;
  std::vector<std::string> banners;
  for (int level = 1; level <= 6; ++level) {
    engine.RunSeconds(30);
    banners.push_back(Hud().LevelUpText->Value());
    // Cleared after each reading, so a banner left over from an earlier level can't pass for a new
    // one. That is what makes the last two empty entries meaningful.
    Hud().LevelUpText->SetText("");
  }
  EXPECT_EQ(banners, (std::vector<std::string>{"Level 1 Completed!", "Level 2 Completed!",
                                               "Level 3 Completed!", "Level 4 Completed!", "", ""}));
  EXPECT_EQ(Computer()._currentLevel, 6);
  EXPECT_FALSE(Computer()._isTimerRunning);
  // Six half minutes bring five steps: the computer's top speed rises by 5 * 5.4 = 27 and its
  // speed offset from 0.3 to 0.5. At level 6 the timer stops, so nothing rises further.
  EXPECT_NEAR(Computer().MaxMovementSpeed, speed + 5 * 5.4f, 1e-3);
  EXPECT_NEAR(Computer()._getReadyOffset, 5 * 1.3f, 1e-3);
  EXPECT_NEAR(Computer().MovementSpeedOffset, L::kComputerSpeedOffset + 5 * 0.04f, 1e-4);
  EXPECT_NEAR(Puck().MaxSpeed, puckSpeed + 25, 1e-3);
  EXPECT_NEAR(Paddle().PlayerSpeed, paddle + 0.3f, 1e-4);
}

TEST_F(AirHockeyTest, TheRestartMenuInAGoalPauseLeavesTheTableFrozen) {
  Start(GameType::Endurance);
  Score(true);
  DoubleTap();
  EXPECT_TRUE(Game()._isRestartPop);
  // Far longer than the goal pause, which would have ended by now and given the points, the puck
  // and the controls back if the menu didn't hold it.
  engine.RunSeconds(3);
  EXPECT_EQ(Run().GetGameScore(), 0) << "no +100 behind the menu";
  EXPECT_FALSE(Puck().GetObject().ActiveSelf());
  EXPECT_FALSE(Paddle()._isPlaying);
  EXPECT_FALSE(Computer()._isPlaying);
}

TEST_F(AirHockeyTest, ABackOffEndingInAGoalPauseHandsNoControlBack) {
  Start(GameType::Endurance);
  // The paddle's contact flags are set by hand, so the back-off can begin without waiting for the
  // puck to get stuck in play.
  Paddle()._isPuckStaying = true;
  Paddle()._isRetreatWorking = false;
  // The puck sticks to the paddle: the back-off starts, and a goal comes before it ends.
  Puck().GetTransform().SetPosition(Paddle().GetTransform().Position() + Vec3{1.85f, 0, 0});
  engine.RunSeconds(0.32);
  Score(false);
  // Half a second after the goal, counting the 0.1 in Score: long enough for the back-off to end,
  // yet still within the pause. Both checks are needed, since the second proves something only if
  // the back-off is really over.
  engine.RunSeconds(0.4);
  EXPECT_FALSE(Paddle()._retreat);
  EXPECT_FALSE(Paddle()._isPlaying) << "still in the goal pause";
}

TEST_F(AirHockeyTest, APuckThatGetsOutIsFacedOffAgainWithoutAPause) {
  Start(GameType::Endurance);
  Computer().GetTransform().SetPosition({15, 0, 4});
  // A kinematic body isn't pushed by collisions, so the puck stays where it is put until the game
  // itself moves it.
  Puck().Body()->SetKinematic(true);
  // Squeezed through the rail beside the computer's goal.
  Puck().GetTransform().SetPosition({L::kEndX + 2, 0, L::kHalfWidth - 2});
  engine.RunSeconds(0.1);
  EXPECT_NEAR(Puck().GetTransform().Position().x, L::kPlayerFaceOff.x, 1e-3);
  EXPECT_NEAR(Computer().GetTransform().Position().x, L::kComputerHome.x, 0.5);
  EXPECT_FALSE(Game()._isGoalScored);
}

TEST_F(AirHockeyTest, UnderAnyTiltThePaddleAndThePuckStayInTheirBounds) {
  Start(GameType::Endurance);
  // The fixed seed makes the tilts the same in each run, so a failure can be repeated.
  Random random(11);
  float nearestX = 1e9f, farthestX = -1e9f, widest = 0;
  for (int second = 0; second < 40; ++second) {
    // Tilts reach 0.6, three times what is enough to get to an edge, and are held for 60 frames.
    // The bounds are checked after every frame, so even a brief overshoot fails.
    const Vec2 tilt{random.Range(-0.6f, 0.6f), random.Range(-0.6f, 0.6f)};
    for (int frame = 0; frame < 60; ++frame) {
      ApplyBoardMove({tilt, 0}, engine.Input());
      engine.Frame();
      const Vec3 p = Paddle().GetTransform().Position();
      ASSERT_GE(p.x, L::kPlayerMinX - 1e-3f);
      ASSERT_LE(p.x, L::kPlayerMaxX + 1e-3f);
      ASSERT_LE(std::fabs(p.z), L::kPaddleReachZ + 1e-3f);
      const Vec3 q = Puck().GetTransform().Position();
      ASSERT_LE(std::fabs(q.z), L::kPuckReachZ + 1e-3f);
      nearestX = std::min(nearestX, p.x), farthestX = std::max(farthestX, p.x);
      widest = std::max(widest, std::fabs(p.z));
    }
  }
  // A paddle that hardly moved would pass the bounds above, so these checks prove that it came
  // within half a unit of both ends and of a side.
  EXPECT_LT(nearestX, L::kPlayerMinX + 0.5f);
  EXPECT_GT(farthestX, L::kPlayerMaxX - 0.5f);
  EXPECT_GT(widest, L::kPaddleReachZ - 0.5f);
}

TEST_F(AirHockeyTest, AFifthOfAGOfTiltReachesEveryEdgeOfThePaddlesArea) {
  // The expected x and z follow the table's axes: tilting forward drives the paddle to large x,
  // near the centre line, and tilting right drives it to negative z.
  const struct {
    Vec2 tilt;
    float x, z;  // where the paddle should end, or NAN where it does not matter
  } cases[] = {
      {{0, 0.2f}, L::kPlayerMaxX, NAN},
      {{0, -0.2f}, L::kPlayerMinX, NAN},
      {{0.2f, 0}, NAN, -L::kPaddleReachZ},
      {{-0.2f, 0}, NAN, L::kPaddleReachZ},
  };
  for (const auto& c : cases) {
    Start(GameType::Endurance);
    Hold({c.tilt, 0}, 5);
    const Vec3 p = Paddle().GetTransform().Position();
    // NAN marks the axis a case doesn't test. It has to be skipped, because a comparison with NAN
    // would always fail.
    if (!std::isnan(c.x)) {
      EXPECT_NEAR(p.x, c.x, 0.3f) << c.tilt.x << "," << c.tilt.y;
    }
    if (!std::isnan(c.z)) {
      EXPECT_NEAR(p.z, c.z, 0.3f) << c.tilt.x << "," << c.tilt.y;
    }
  }
}

TEST(AirHockeyOnlinePosts, EachPostMarksOneGoalUntilResetAndLeavesThePuckMoving) {
  Engine engine;
  Scene& scene = engine.ActiveScene();
  // Without gravity the puck keeps the height of the posts, as this scene has no table to carry
  // it.
  Physics::Of(engine).SetGravity({0, 0, 0});
  auto post = [&](float x) {
    Object& o = scene.Create("Post");
    o.GetTransform().SetPosition({x, 0, 0});
    auto& box = o.Add<BoxCollider>();
    box.size = {1, 2, 6};
    box.SetTrigger(true);
    return &o.Add<AirHockeyMultiplayerGoalPostController>();
  };
  auto& score = scene.Create("Score").Add<AirHockeyMultiplayerScoreController>();
  score.PlayerGoalPostController = post(-10);
  score.AiGoalPostController = post(10);
  Object& puckObject = scene.Create("Puck");
  puckObject.SetTag(ah_tags::kPuck);
  puckObject.Add<SphereCollider>().radius = 0.8f;
  auto& puck = puckObject.Add<Rigidbody>();
  puck.SetUseGravity(false);
  std::vector<bool> goals;
  score.Init([&](bool far) { goals.push_back(far); });
  // From the centre the puck has about 8.7 units to go before it touches a post, given the box's
  // half width and its own radius. At 20 units a second it gets there in under half a second and,
  // the post being a trigger, passes through.
  auto shoot = [&](float way) {
    puckObject.GetTransform().SetPosition({0, 0, 0});
    puck.SetVelocity({way * 20, 0, 0});
    engine.RunSeconds(0.8);
    EXPECT_FALSE(puck.IsKinematic()) << "only one phone moves the puck";
  };
  shoot(1);
  shoot(1);
  shoot(-1);
  // Three shots leave two entries: the repeated shot at the far post is ignored, while the near
  // post keeps its own mark and still counts.
  EXPECT_EQ(goals, (std::vector<bool>{true, false})) << "a post counts once until it is reset";
  score.ResetGoalPost();
  shoot(1);
  EXPECT_EQ(goals, (std::vector<bool>{true, false, true}));
}

struct MatchFrameTest : ::testing::Test, testing::FrameworkFixture {
  // Every call makes a new controller whose isScorePosted is still false, so a test that wants to
  // see the once-only rule has to keep the reference.
  AHMGameOverController& Frame() { return engine.ActiveScene().Create("Frame").Add<AHMGameOverController>(); }
};

TEST_F(MatchFrameTest, AMatchPostsOnceWithItsOutcomeFirstAndEightPointsASecond) {
  services->run.CurrenPremiumGameType = PremiumGameType::AirhockeyMultiplayer;
  services->run.CurrentGameType = GameType::CountDown;
  AHMGameOverController& frame = Frame();
  frame.CreateExcercise(MatchResult(180), win_status::kDraw);
  // Differs from the first call in both time and outcome, so the body below shows which of the two
  // was kept: 180 seconds, 1440 points and a draw.
  frame.CreateExcercise(MatchResult(12.5f), win_status::kLost);
  ASSERT_EQ(services->sent.size(), 1u) << "one record per match, the first";
  EXPECT_EQ(services->sent[0],
            R"({"win_status":"2","score":"1440","duration":"180","access_token":"token-a","session":"0",)"
            R"("application_id":"42","game_type":"CountDown","challenge_code":"",)"
            R"("created_date":"2026-12-28 21:00:00"})");
  EXPECT_EQ(services->progressUpdates, 1);
  // The indicator stays up from the post until the reply, which the test gives by hand on the next
  // line.
  EXPECT_TRUE(services->busy);
  services->Answer(200, true, R"({"status":"ok"})");
  EXPECT_FALSE(services->busy) << "a reply without a rank takes the busy indicator down too";
  EXPECT_TRUE(services->messages.empty());
}

TEST_F(MatchFrameTest, AFailedPostIsReportedAndNotKeptForLater) {
  const struct {
    int status;
    bool success;
    std::string message;
  } cases[] = {
      {200, false, "ERROR: An error occurred during the exercise creation. Please try again later."},
      {500, false,
       "ERROR: Unable to connect to the server as a network error has occurred. Please try again later."},
  };
  for (const auto& c : cases) {
    services->messages.clear();
    // The second case posts at all only because Frame() gives it a controller of its own; a shared
    // one would still be marked as posted after the first failure.
    Frame().CreateExcercise(MatchResult(30), win_status::kWon);
    services->Answer(c.status, c.success);
    EXPECT_FALSE(services->busy);
    EXPECT_EQ(services->messages, std::vector<std::string>{c.message});
    // The offline queue must stay empty after either kind of failure, so the message is all that
    // remains of a failed post.
    EXPECT_TRUE(queue->ExerciseDatas().empty());
  }
}

}  // namespace
}  // namespace corvane
