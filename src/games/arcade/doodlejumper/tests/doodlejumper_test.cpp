/*
 * Checks the rules of play by running the game frame by frame: jump heights and pay, platform
 * spacing, pooling, the twist stage after a fall, the menu, and whole timed runs. Tests either
 * steer through board input or put the jumper and platforms directly where a case needs them, then
 * let the following frames produce the contact. Each test calls Start first, because the
 * controller is looked up in the running scene. Scores, velocities and stage flags are read
 * between frames.
 */
#include "games/arcade/doodlejumper/doodlejumper.h"
#include "minigame/router.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct DoodleTest : testing::GameFixture {
  DoodleTest() : GameFixture(RegisterDoodleJumperGame, 10) {}
  DoodleGameController& Game() { return *engine.FindComponent<DoodleGameController>(); }
  float JumperY() { return Game().PlayerController->GetTransform().Position().y; }
  // The still tilt counts only when no player is given. A call with 1.0 / 60 seconds runs a single
  // frame, which lets a test look at the state after each one.
  void Play(ScriptedPlayer* player, double seconds, Vec2 stillTilt = {0.001f, 0}) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      ApplyBoardMove(player ? player->Play(engine) : BoardMove{stillTilt, 0}, engine.Input());
      engine.Frame();
    }
  }
};

TEST_F(DoodleTest, AJumpRisesAboutFiveAndALandingScoresOnce) {
  Start(GameType::Endurance);
  DoodleNodes* first = nullptr;
  float top = -100;
  // The top is recorded only while the score equals one platform's pay, that is from the first
  // landing until something else pays. A bounce from a higher platform would otherwise lift the
  // measured top.
  for (int i = 0; i < 60 * 4; ++i) {
    Play(nullptr, 1.0 / 60);
    if (Game().Score() > DoodleGameController::kNodeValue) break;
    if (Game().Score() == DoodleGameController::kNodeValue) top = std::max(top, JumperY());
  }
  // A jump of 10 under 9.81 rises about 5.1 from where it met the platform's top.
  EXPECT_NEAR(top - (-6.0f), 5.1f, 0.8f);
  // Picks the crossed platform at height -6, the same one that the rise above was measured from.
  for (DoodleNodes* n : engine.FindComponents<DoodleNodes>())
    if (n->IsNodeCrossed && std::fabs(n->GetTransform().Position().y + 6) < 0.01f) first = n;
  ASSERT_NE(first, nullptr);
  // Meeting a crossed platform again bounces without paying.
  const int score = Game().Score();
  // One unit above and falling at 3, the jumper covers about 1.3 units in 0.3 seconds, enough to
  // meet the platform.
  Game().PlayerController->GetTransform().SetPosition(first->GetTransform().Position() + Vec3{0, 1, 0});
  Game().PlayerController->body->SetVelocity({0, -3});
  Play(nullptr, 0.3);
  EXPECT_EQ(Game().Score(), score);
  // Gravity takes less than 3 from a bounce of about 10 in that time, so a speed above 5 shows a
  // fresh bounce.
  EXPECT_GT(Game().PlayerController->body->Velocity().y, 5);
}

TEST_F(DoodleTest, TheForwardTiltAndABreakablePlatformChangeTheJump) {
  Start(GameType::Endurance);
  Play(nullptr, 0.2);
  DoodlePlayerController& jumper = *Game().PlayerController;
  struct Case {
    float tiltY;
    Nodetype kind;
    float speed;
  };
  // Expected speeds start from a jump of 10: a forward tilt of 0.2 adds 0.4, a backward one takes
  // 0.4, and a breakable platform takes 0.75. The tolerance leaves room for the gravity of a step,
  // about 0.16 a frame.
  for (const Case& c : {Case{0, Nodetype::Normal, 10}, Case{0.2f, Nodetype::Normal, 10.4f},
                        Case{-0.2f, Nodetype::Normal, 9.6f}, Case{0, Nodetype::Breakable, 9.25f}}) {
    DoodleNodes* node = Game().ObstacleController->PlatformPool().GetNodeOftype(c.kind);
    ASSERT_NE(node, nullptr);
    // High above the column, where nothing else is met.
    jumper.GetTransform().SetPosition({0, 60, 0});
    const Vec3 at{0, 58, 0};
    // Placed before it is made active, so that it is never live at the place it last stood.
    node->SetNode(at);
    node->GetObject().SetActive(true);
    jumper.body->SetVelocity({0, -6});
    float met = 0;
    // Stops at the first frame with upward speed, because gravity lowers the reading with each
    // later one. The 2 units down take under 20 frames, so 40 is ample.
    for (int i = 0; i < 40 && met <= 0; ++i) {
      Play(nullptr, 1.0 / 60, {0.001f, c.tiltY});
      met = jumper.body->Velocity().y;
    }
    EXPECT_NEAR(met, c.speed, 0.25f) << "tilt " << c.tiltY;
    // Hands the platform back so that it doesn't stay at the spot where the next case puts its
    // own.
    Game().ObstacleController->ResetNode(*node);
  }
}

TEST_F(DoodleTest, PlatformKindsFollowTheirSpacingAcrossChunks) {
  Start(GameType::Endurance);
  DoodleObstacleController& column = *Game().ObstacleController;
  // Asks for chunks directly instead of climbing, so the platforms are laid out without the catch
  // line passing them and sending them back to the pool.
  for (int i = 0; i < 6; ++i) column.GenerateNextSetOfNodes();
  // Every ninth position breaks; a moving one comes after six without either.
  std::vector<std::pair<float, Nodetype>> placed;
  for (const DoodleNodes* n : engine.FindComponents<DoodleNodes>())
    if (n->nodetype != Nodetype::Collectable)
      placed.emplace_back(n->GetTransform().Position().y, n->nodetype);
  // Sorting by height restores the order of placing, which the position count below relies on.
  std::sort(placed.begin(), placed.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < placed.size(); ++i) {
    const size_t position = i + 1;
    // The pattern repeats every nine positions: 6 and 15 leave 6 and move, 9 and 18 leave 0 and
    // break, and the rest are normal.
    const Nodetype expected = position % 9 == 0     ? Nodetype::Breakable
                              : (position % 9 == 6) ? Nodetype::Moveable
                                                    : Nodetype::Normal;
    EXPECT_EQ(placed[i].second, expected) << "position " << position;
  }
  // Were a platform missing from the list, all later positions would shift; equal counts rule that
  // out. The next check asks for at least three full rounds of nine.
  EXPECT_EQ(static_cast<int>(placed.size()), column.PlacedCount());
  EXPECT_GE(placed.size(), 27u);
}

TEST_F(DoodleTest, APoolMakesANewObjectWhenNoneOfTheKindIsFree) {
  Start(GameType::Endurance);
  DoodleObjectPool& pool = Game().ObstacleController->PlatformPool();
  std::vector<DoodleNodes*> taken;
  // Asks for three more than the pool makes up front for a kind, so the last requests must create
  // new objects.
  for (int i = 0; i < DoodleObjectPool::kInitialCount + 3; ++i)
    taken.push_back(pool.GetNodeOftype(Nodetype::Breakable));
  for (DoodleNodes* n : taken) ASSERT_NE(n, nullptr);
  // A set drops duplicates, so equal sizes mean that no object was handed out twice.
  EXPECT_EQ(std::set<DoodleNodes*>(taken.begin(), taken.end()).size(), taken.size());
  EXPECT_EQ(taken.back()->nodetype, Nodetype::Breakable);
  // Put back, it is found again before a new one is made.
  pool.PutBackObject(taken.back());
  // All others of this kind are still taken, so the one put back is the only one free to be found.
  EXPECT_EQ(pool.GetNodeOftype(Nodetype::Breakable), taken.back());
  // Each object goes back to the pool it came from, hidden and ready to be met again.
  DoodleObstacleController& column = *Game().ObstacleController;
  DoodleNodes* diamond = column.DiamondPool().GetFreeNodeObject();
  ASSERT_NE(diamond, nullptr);
  // Switched off by hand so that the last check proves that ResetNode switches it on again.
  diamond->Collider2D->SetEnabled(false);
  column.ResetNode(*diamond);
  auto has = [](const std::vector<DoodleNodes*>& list, DoodleNodes* n) {
    return std::find(list.begin(), list.end(), n) != list.end();
  };
  // ResetNode is given only the node, so it has to find the right pool itself; a diamond among the
  // platforms' free nodes could later be handed out as a platform.
  EXPECT_TRUE(has(column.DiamondPool().FreeNodes(), diamond));
  EXPECT_FALSE(has(column.PlatformPool().FreeNodes(), diamond));
  EXPECT_FALSE(diamond->GetObject().ActiveSelf());
  EXPECT_TRUE(diamond->Collider2D->Enabled());
}

TEST_F(DoodleTest, AFallOpensATwistStageThatPaysCoinsAndLaunchesAgain) {
  Start(GameType::Endurance);
  // A board held hard over: the jumper drifts off every platform and falls through the catch line.
  Play(nullptr, 0.5);
  Game().PlayerController->Xforce = 10;
  bool opened = false;
  for (int i = 0; i < 60 * 20 && !opened; ++i) {
    Play(nullptr, 1.0 / 60, {0.6f, 0});
    opened = Game().IsTwisteActive();
    // Once a second the jumper is pulled 4 down and back to the middle, so lucky bounces can't
    // hold off the fall for the whole 20 seconds. This ends as soon as the stage opens, to leave
    // the stage undisturbed.
    if (!opened && i % 60 == 0) Game().PlayerController->GetTransform().SetPosition({0, JumperY() - 4, 0});
  }
  ASSERT_TRUE(opened);
  auto* gauge = engine.FindComponent<CoinTwistGauge>();
  EXPECT_EQ(gauge->Indicator().MaxCountDown(), 4);
  const int before = Game().Score();
  DoodlePlayer player;
  // Just longer than the 4-second stage, so the height read below is taken soon after the
  // relaunch.
  Play(&player, 4.2);
  EXPECT_FALSE(Game().IsTwisteActive()) << "the stage lasts the gauge's count-down";
  EXPECT_GE(Game().Score() - before, 4) << "coins paid one by one";
  EXPECT_EQ(gauge->Indicator().MaxCountDown(), 6) << "the next stage is 2 s longer";
  const float launched = JumperY();
  Play(nullptr, 0.3);
  EXPECT_GT(JumperY(), launched) << "launched upward from the middle of the screen";
}

TEST_F(DoodleTest, TapsDuringTheStageOpenNothingAndTheMenuStopsEverything) {
  Start(GameType::Endurance);
  Play(nullptr, 0.5);
  // The touch is present for one frame and gone in the next, so each call counts as one tap and
  // two calls in a row make a double tap.
  auto tap = [&] {
    engine.Input().touches = {Touch{0, TouchPhase::Ended, Vec2{100, 100}}};
    engine.Frame();
    engine.Input().touches.clear();
    engine.Frame();
  };
  // A fall: the jumper is put under the catch line.
  const float camera = Game().camera->GetTransform().Position().y;
  Game().PlayerController->GetTransform().SetPosition({0, camera - DoodleView::kOrthographicSize - 1.5f, 0});
  Play(nullptr, 0.1);
  ASSERT_TRUE(Game().IsTwisteActive());
  tap();
  tap();
  Play(nullptr, 0.5);
  EXPECT_FALSE(Game().Run->IsRestartMenuActive()) << "no menu during the stage";
  Play(nullptr, 4);
  ASSERT_FALSE(Game().IsTwisteActive());
  // A double tap in play opens the menu; then a second fall and its end change nothing.
  tap();
  tap();
  Play(nullptr, 0.5);
  ASSERT_TRUE(Game().Run->IsRestartMenuActive());
  const int score = Game().Score();
  Game().PlayerController->GetTransform().SetPosition(
      {0, Game().camera->GetTransform().Position().y - DoodleView::kOrthographicSize - 1.5f, 0});
  // Twelve seconds outlast even the 6-second second stage, so a stage that opened late or paid at
  // its end would show in the score.
  Play(nullptr, 12);
  EXPECT_FALSE(Game().IsTwisteActive());
  EXPECT_EQ(Game().Score(), score);
  EXPECT_FALSE(Game().PlayerController->_isActive);
}

TEST_F(DoodleTest, TheScriptedPlayerClimbsWrapsFallsAndOutscoresABoardLeftStill) {
  Start(GameType::CountDown, 60);
  // One second more than the clock, so the run is over and its result is the last scene request.
  Play(nullptr, 61);
  ASSERT_FALSE(services->scenes.empty());
  const int still = std::any_cast<GameOverInfo>(services->scenes.back().second).Score;
  // Emptied so that the second run can't pass by reading the first run's result.
  services->scenes.clear();
  Start(GameType::CountDown, 60);
  DoodlePlayer player;
  float top = -100, topAfterSecondFall = -100;
  std::vector<int> stages;
  bool twisting = false;
  for (int i = 0; i < 61 * 60; ++i) {
    Play(&player, 1.0 / 60);
    top = std::max(top, JumperY());
    // Compares with the flag from the previous frame, so each stage is recorded once, at its
    // opening, before the gauge moves on to the next length.
    if (Game().IsTwisteActive() && !twisting)
      stages.push_back(engine.FindComponent<CoinTwistGauge>()->Indicator().MaxCountDown());
    twisting = Game().IsTwisteActive();
    // Counts heights only after the second stage has closed. If the jumper were never launched
    // again, the value would stay at -100 and fail the last check.
    if (stages.size() >= 2 && !twisting) topAfterSecondFall = std::max(topAfterSecondFall, JumperY());
  }
  ASSERT_FALSE(services->scenes.empty());
  const auto info = std::any_cast<GameOverInfo>(services->scenes.back().second);
  EXPECT_GT(info.Score, still);
  EXPECT_GT(top, 45) << "three chunks or more climbed";
  EXPECT_GE(Game().Crossed(Nodetype::Moveable), 1);
  EXPECT_GE(Game().Crossed(Nodetype::Breakable), 1);
  EXPECT_GE(Game().PlayerController->Wraps(), 1);
  EXPECT_GE(Game().DiamondsTaken(), 1);
  ASSERT_GE(stages.size(), 2u);
  EXPECT_EQ(stages[0], 4);
  EXPECT_EQ(stages[1], 6);
  EXPECT_GT(topAfterSecondFall, top - 30) << "and climbs on";
}

}  // namespace
}  // namespace corvane
