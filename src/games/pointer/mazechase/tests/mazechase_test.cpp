/*
 * Drives the maze game by tilts and reported contacts, then checks its state against simulated
 * time. The first test calls pure functions directly, the next builds mazes without a run, and the
 * rest call Start and then move the engine's clock on. Mole() and Maze() go through Game(), which
 * is looked up in the engine on each call, so they follow the game into a new maze. Waits are set
 * just short of or just past a timer's end, so changing a timer in the game means changing the
 * waits here.
 */
#include "games/pointer/mazechase/mazechase.h"
#include "core/persistence_manager.h"
#include "core/preferences_store.h"
#include "minigame/game_mix.h"
#include "minigame/router.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace corvane {
namespace {

// Keeps the shared set-up and the shortcuts that put the game into a wanted state. The shortcuts
// write private-style fields directly, so they bypass the movement, contacts and pellet counting
// that would normally lead there.
struct MazeChaseTest : testing::GameFixture {
  MazeChaseTest() : GameFixture(RegisterMazeChaseGame, 11) {
    engine.SetService<FilePort>(files);
    engine.PersistentScene().Create("Prefs").Add<PersistenceManager>();
  }
  VedUvoGamecontroller& Game() { return *engine.FindComponent<VedUvoGamecontroller>(); }
  VedUvoController& Mole() { return *Game().CharacterController; }
  // Bind the result only while one maze lasts: clearing it brings another, and a kept reference
  // would still mean the old one.
  VedUvoMazeController& Maze() { return *Game().MazeController.Get(); }
  // std::stoi throws if the text does not start with a number, so a blank score text fails the
  // test by exception.
  int HudScore() { return std::stoi(Game().VedUvoHud->ScoreText->Value()); }
  /// What the character's trigger reports, as a contact of that kind does.
  void Report(VedUvoCollectableType type) { Mole()._collectableCallback(type); }
  /// Reports the one pellet left in the current maze.
  void EatLastPellet() {
    // One short of the total, so the single report below completes the maze. The skipped pellets
    // are not reported and score nothing.
    Game()._achievedPelletCount = Maze().PelletsLength - 1;
    Report(VedUvoCollectableType::Pellets);
  }
  /// Stands the character on a node of the board and asks for a direction, as a tilt would.
  void StandAt(int x, int y) {
    // at() throws when the current maze has no node at these coordinates, so they must be chosen
    // for the maze in play. With a current node, no target and no direction the mole is at rest;
    // nextDirection is not cleared.
    Mole().currentNode = Mole()._board.at({x, y});
    Mole().targetNode.Reset();
    Mole()._direction = {0, 0};
    Mole().GetTransform().SetPosition({static_cast<float>(x), static_cast<float>(y), 0});
  }
  void Tilt(Vec2 g, double seconds) { Hold({g, 0}, seconds); }
};

// An axis counts only past its dead zone, 0.03 for x and 0.04 for y, and the larger axis wins.
// With z at -1 the vector is already longer than 1, so 0.031 shrinks to about 0.03099 and still
// passes. In the last case the length is about 1.28, giving x 0.70 and y 0.08: both pass and x is
// larger.
TEST(MazeChaseRules, TiltAsksForADirectionOutsideTheDeadZones) {
  struct Case {
    Vec3 a;
    Vec2 asked;
  } cases[] = {
      {{0.031f, 0, -1}, {1, 0}},     {{-0.031f, 0.01f, -1}, {-1, 0}}, {{0.03f, 0.01f, -1}, {0, 0}},
      {{0.01f, 0.041f, -1}, {0, 1}}, {{0, -0.041f, -1}, {0, -1}},     {{0.02f, 0.04f, -1}, {0, 0}},
      {{0.05f, 0.05f, -1}, {0, 1}},                                  // equal sizes take the y rule
      {{0.2f, -0.2f, -1}, {0, -1}},  {{0.9f, 0.1f, -0.9f}, {1, 0}},  // over 1 g it is normalised first
  };
  for (const Case& c : cases)
    EXPECT_TRUE(SameVector(VedUvoController::TiltDirection(c.a), c.asked)) << c.a.x << " " << c.a.y;
  // Halves go to the even integer, as the neighbour test rounds them.
  EXPECT_TRUE(SameVector(RoundHalfToEven({0.5f, -0.5f}), {0, 0}));
  // Both halves end at 2, where rounding away from zero would give 2 and 3.
  EXPECT_TRUE(SameVector(RoundHalfToEven({1.5f, 2.5f}), {2, 2}));
  EXPECT_TRUE(SameVector(RoundHalfToEven({0.7071f, -0.7071f}), {1, -1}));
  // The key truncates towards zero and drops z: -2.9 becomes -2, where a floor would give -3.
  EXPECT_EQ(BoardKey({-2.9f, 3.9f, 0}), (std::pair<int, int>{-2, 3}));
}

TEST_F(MazeChaseTest, MazeSetUpPlacesPowerUpsInTheirBlocksAndPortalsByName) {
  for (const std::string name : {"VedUvoPath1", "VedUvoBurrow"}) {
    Object* object = InstantiateVedUvoMaze(engine, name);
    ASSERT_TRUE(object);
    auto& maze = *object->Get<VedUvoMazeController>();
    EXPECT_EQ(maze.Mazename, name + "(Clone)");
    // Copied by value before Init, because Init may move the portals and the old places are
    // compared below.
    const std::vector<Vec3> portalsBefore = {
        maze.HoleObjectParent->GetTransform().Child(0)->GetTransform().Position(),
        maze.HoleObjectParent->GetTransform().Child(1)->GetTransform().Position()};
    maze.Init({});
    const auto& pellets = maze._pellets;
    const int count = static_cast<int>(pellets.size());
    const auto& ups = maze.PowerupParent->GetTransform().Children();
    ASSERT_EQ(ups.size(), 2u);
    for (size_t k = 0; k < ups.size(); ++k) {
      // Finds the pellet hidden under power-up k by position. Its index must fall in that
      // power-up's own block of 15: 0 to 14 for the first, 15 to 29 for the second.
      const auto at = std::find_if(pellets.begin(), pellets.end(), [&](Object* p) {
        return glm::length(p->GetTransform().Position() - ups[k]->GetTransform().Position()) < 1e-4f;
      });
      ASSERT_NE(at, pellets.end()) << name;
      const int d = static_cast<int>(at - pellets.begin());
      EXPECT_GE(d, static_cast<int>(15 * k)) << name;
      EXPECT_LE(d, static_cast<int>(15 * k + 14)) << name;
      EXPECT_FALSE((*at)->ActiveSelf()) << "the power-up takes its pellet's place";
    }
    // The total to eat is four below the pellet count in both mazes, also in VedUvoPath1, where no
    // halo indexes are recorded. EatLastPellet relies on this total.
    EXPECT_EQ(maze.PelletsLength, count - 2 - 2);
    EXPECT_EQ(maze._mazeStartPos, maze.BoardParent->GetTransform().Child(2)->GetTransform().Position());
    Object* west = maze.HoleObjectParent->GetTransform().Child(0);
    Object* east = maze.HoleObjectParent->GetTransform().Child(1);
    if (name == "VedUvoPath1") {
      EXPECT_EQ(west->GetTransform().Position(), portalsBefore[0]) << "the named mazes keep their portals";
      EXPECT_TRUE(maze._haloAddedIndexs.empty());
    } else {
      // In the other maze the portals move onto the first and last pellets, with the west one at z
      // -3, and those two pellets are switched off.
      EXPECT_EQ(west->GetTransform().Position(), (Vec3{pellets.front()->GetTransform().Position().x,
                                                       pellets.front()->GetTransform().Position().y, -3}));
      EXPECT_EQ(east->GetTransform().Position().x, pellets.back()->GetTransform().Position().x);
      EXPECT_EQ(maze._haloAddedIndexs, (std::vector<int>{0, count - 1}));
      EXPECT_FALSE(pellets.front()->ActiveSelf());
      EXPECT_FALSE(pellets.back()->ActiveSelf());
    }
    // Every portal ends on a node, and every enemy's patrol runs along open corridors.
    for (Object* hole : {west, east}) {
      const Object* exit = hole->Get<VedUvoHaloObject>()->Endpoint.Get();
      ASSERT_TRUE(exit);
      EXPECT_TRUE(maze._board.count(BoardKey(exit->GetTransform().Position()))) << name;
    }
    for (Object* enemy : maze.Enemies) {
      const auto& points = enemy->Get<VedUvoEnemyScript>()->Checkpoints;
      for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec3 a = points[i]->GetTransform().Position(), b = points[i + 1]->GetTransform().Position();
        ASSERT_TRUE(a.x == b.x || a.y == b.y) << name;
        // Samples the leg once per unit, both ends included: from x = 2 to x = 5 there are 3 steps
        // and the points 2, 3, 4 and 5. Neighbouring checkpoints must lie at least one unit apart,
        // since steps is also the divisor.
        const int steps = static_cast<int>(glm::length(b - a));
        for (int s = 0; s <= steps; ++s)
          EXPECT_TRUE(
              maze._board.count(BoardKey(a + (b - a) * (static_cast<float>(s) / static_cast<float>(steps)))))
              << name << ": a checkpoint path crosses earth";
      }
    }
    object->Destroy();
    engine.Frame();
  }
}

TEST_F(MazeChaseTest, TurnsAreQueuedBetweenNodesAndAnOppositeTiltReversesAtOnce) {
  Start(GameType::Endurance);
  // On the first maze's row y = -2, from x = 2 heading right: the first way up is at x = 4.
  StandAt(2, -2);
  Tilt({0.2f, 0}, 0.1);
  EXPECT_TRUE(SameVector(Mole()._direction, {1, 0}));
  // Asked for between nodes, so the turn waits in nextDirection while _direction keeps the old
  // heading.
  Tilt({0, 0.2f}, 0.1);
  EXPECT_TRUE(SameVector(Mole().nextDirection, {0, 1}));
  EXPECT_TRUE(SameVector(Mole()._direction, {1, 0})) << "no crossing yet: it runs on";
  // The board is level here, so the turn at x = 4 can come only from the queued request.
  Tilt({0, 0}, 1.5);
  EXPECT_NEAR(Mole().GetTransform().Position().x, 4, 1e-4f) << "it turned at the first node with a way up";
  EXPECT_GT(Mole().GetTransform().Position().y, -2);
  EXPECT_EQ(Mole().QueuedTurns(), 1);
  const float y = Mole().GetTransform().Position().y;
  // A single frame is enough because a reversal needs no node. Waiting longer would not show that
  // it happens at once.
  Tilt({0, -0.2f}, 1.0 / 60);
  EXPECT_TRUE(SameVector(Mole()._direction, {0, -1}));
  EXPECT_LT(Mole().GetTransform().Position().y, y) << "reversed between nodes, in the same frame";
  EXPECT_EQ(Mole().Reversals(), 1);
  // A dead end stops it on its node with the request still pending.
  StandAt(-9, -4);
  Tilt({0, -0.2f}, 0.2);
  Tilt({-0.2f, 0}, 0.5);
  EXPECT_TRUE(Mole().currentNode);
  EXPECT_TRUE(SameVector(Mole()._direction, {0, 0}));
}

TEST_F(MazeChaseTest, APortalJumpLeavesTheCharacterOnTheExitUntilTheNextTilt) {
  Start(GameType::Endurance);
  // The first maze's portals stand at the two ends of the row y = 0.
  StandAt(-8, 0);
  Tilt({-0.2f, 0}, 0.1);
  // The board is level again when it reaches the portal.
  for (int i = 0; i < 120 && Mole().PortalJumps() == 0; ++i) Tilt({0, 0}, 1.0 / 60);
  ASSERT_EQ(Mole().PortalJumps(), 1);
  // Uses up 0.8 of the exit's inert second, so the tilt that follows sets the mole moving while
  // the exit still cannot send it back.
  Tilt({0, 0}, 0.8);
  const Vec3 at = Mole().GetTransform().Position();
  EXPECT_NEAR(at.x, 10, 1e-4f) << "on the exit, not snapped back beside the entry";
  EXPECT_TRUE(SameVector(Mole()._direction, {1, 0}));
  EXPECT_FALSE(Mole().targetNode);
  EXPECT_TRUE(Mole().currentNode);
  Tilt({-0.2f, 0}, 0.5);
  EXPECT_LT(Mole().GetTransform().Position().x, 9) << "the next tilt leads it off the exit";
  EXPECT_EQ(Mole().PortalJumps(), 1) << "the exit is inert for a second";
}

TEST_F(MazeChaseTest, PowerUpsMakeEnemiesEatableForTenSecondsAndAnEatenOneComesBackLater) {
  Start(GameType::Endurance);
  const auto enemies = Maze().Enemies;
  Report(VedUvoCollectableType::Super);
  for (Object* e : enemies) EXPECT_TRUE(e->Get<VedUvoEnemyScript>()->escapeMode);
  engine.RunSeconds(6);
  Report(VedUvoCollectableType::Super);
  // Twelve seconds after the first power-up but only six after the second. Without a restart the
  // enemies would have recovered at ten.
  engine.RunSeconds(6);
  EXPECT_TRUE(enemies[0]->Get<VedUvoEnemyScript>()->escapeMode)
      << "a second power-up restarts the ten seconds";
  // Now 10.1 seconds after the second power-up, just past its end.
  engine.RunSeconds(4.1);
  EXPECT_FALSE(enemies[0]->Get<VedUvoEnemyScript>()->escapeMode);
  EXPECT_FALSE(Maze().EatableTaken);

  Report(VedUvoCollectableType::Super);
  auto& beetle = *enemies[1]->Get<VedUvoEnemyScript>();
  const int before = Game()._score;
  // Stands in for one contact with two calls: the report to the character and captured() on the
  // enemy itself. The score and the hiding are checked after both.
  Report(VedUvoCollectableType::EnemyDeactive);
  beetle.captured();
  EXPECT_EQ(Game()._score, before + 30);
  EXPECT_EQ(HudScore(), before + 30);
  EXPECT_FALSE(beetle.Visible());
  EXPECT_FALSE(enemies[1]->Get<CircleCollider2D>()->Enabled());
  // The collider must still be off 15.2 seconds after the capture and on again by 15.5, so these
  // two waits bracket the moment of return.
  engine.RunSeconds(15.2);
  EXPECT_FALSE(enemies[1]->Get<CircleCollider2D>()->Enabled()) << "still blinking back";
  engine.RunSeconds(0.3);
  EXPECT_TRUE(enemies[1]->Get<CircleCollider2D>()->Enabled());
  EXPECT_TRUE(beetle.Visible());
  EXPECT_FALSE(beetle.capture);
}

TEST_F(MazeChaseTest, ACatchAsksForATwistAndIsIgnoredInTheGraceAfterIt) {
  Start(GameType::Endurance);
  Report(VedUvoCollectableType::EnemyActive);
  ASSERT_TRUE(Game().Run->IsTwisteActive());
  EXPECT_TRUE(Mole()._isPaused);
  engine.RunSeconds(4.1);  // no twist: the prompt closes with nothing
  EXPECT_FALSE(Game().Run->IsTwisteActive());
  EXPECT_FALSE(Mole()._isPaused);
  EXPECT_EQ(Game().TwistPoints(), 0);
  // The flag is true while the grace runs. It starts at the resume, not at the catch, so it is
  // still set 4.1 seconds after the catch and gone by 5.15.
  EXPECT_TRUE(Mole()._colliderActicveFlag) << "a second of grace follows the resume";
  engine.RunSeconds(1.05);
  EXPECT_FALSE(Mole()._colliderActicveFlag);
}

TEST_F(MazeChaseTest, EachClearedMazeIsADifferentOneAndFasterUpToThree) {
  Start(GameType::Endurance);
  std::string previous = Maze().Mazename;
  // Speeds expected after each of the four clears: 0.3 more each time, then level from the third
  // on.
  const float speeds[] = {3.3f, 3.6f, 3.9f, 3.9f};
  for (float speed : speeds) {
    EatLastPellet();
    engine.RunSeconds(0.2);
    EXPECT_TRUE(Game().VedUvoHud->InfoTextBox->Visible());
    // The banner names the maze just finished, so _level must not yet have moved on while it
    // shows.
    EXPECT_EQ(Game().VedUvoHud->InformText->Value(), "Level " + std::to_string(Game()._level) + " Completed");
    engine.RunSeconds(1.25);
    EXPECT_FALSE(Game().VedUvoHud->InfoTextBox->Visible());
    // Compared with the maze just left, so one from earlier in the run may come round again.
    EXPECT_NE(Maze().Mazename, previous);
    EXPECT_FLOAT_EQ(Mole().CharacterSpeed, speed);
    EXPECT_EQ(Mole().GetTransform().Position(), Maze()._mazeStartPos);
    previous = Maze().Mazename;
  }
  // The level starts at 1 and counts all four clears, while Index, like the speed, stops at 3.
  EXPECT_EQ(Game()._level, 5);
  EXPECT_EQ(Game().Index, 3);
}

// The speed panel: opening it shows the stored speed (the slider's least with none) and changes nothing;
// a move of the slider speeds the mole at once and is stored; the next maze sets its level's speed.
TEST_F(MazeChaseTest, TheSpeedPanelShowsTheStoredSpeedAndAMoveOfItsSliderTakesAtOnce) {
  Start(GameType::Endurance);
  VedUvoHudController& hud = *Game().VedUvoHud;
  const float speed = Mole().CharacterSpeed;
  EXPECT_FALSE(hud.SettingsPanel->Visible());
  hud.SettingsButton->Click();
  EXPECT_TRUE(hud.SettingsPanel->Visible());
  EXPECT_FALSE(hud.SettingsButton->Visible());
  EXPECT_FLOAT_EQ(hud.SpeedSlider->Value(), hud.SpeedSlider->Min()) << "nothing stored: 0, clamped";
  EXPECT_FLOAT_EQ(Mole().CharacterSpeed, speed) << "opening the panel leaves the speed alone";
  hud.SpeedSlider->Move(5.5f);
  EXPECT_FLOAT_EQ(Mole().CharacterSpeed, 5.5f);
  EXPECT_EQ(hud.SpeedVal->Value(), "5.5");
  EXPECT_FLOAT_EQ(PersistenceManager::Find()->Store().GetFloat(veduvo_keys::kSpeed), 5.5f);
  hud.CloseSettings->Click();
  EXPECT_FALSE(hud.SettingsPanel->Visible());
  EXPECT_TRUE(hud.SettingsButton->Visible());
  // Puts the slider out of step with the stored 5.5, so reopening must read the store and not keep
  // the slider's last place. This works because SetValue, unlike Move, does not store the speed.
  hud.SpeedSlider->SetValue(2);  // as another run of the panel would have left it
  hud.SettingsButton->Click();
  EXPECT_FLOAT_EQ(hud.SpeedSlider->Value(), 5.5f);
  EatLastPellet();
  engine.RunSeconds(1.5);
  EXPECT_FLOAT_EQ(Mole().CharacterSpeed, 3.3f) << "the next maze runs at its level's speed";
}

TEST_F(MazeChaseTest, ACatchWithTheLastPelletStillLeadsToTheNextMazeOnceTheTwistEnds) {
  struct Case {
    const char* what;
    bool menu;
  } cases[] = {{"twist open past the banner", false}, {"restart menu open", true}};
  for (const Case& c : cases) {
    // Both cases share one fixture, so scenes recorded by the first are dropped before the second
    // run starts.
    services->scenes.clear();
    Start(GameType::Endurance);
    const std::string first = Maze().Mazename;
    Report(VedUvoCollectableType::EnemyActive);
    EatLastPellet();
    // Long enough for the banner to end and the maze to change if no twist were open.
    engine.RunSeconds(1.5);
    EXPECT_EQ(Maze().Mazename, first) << c.what << ": the twist is still up";
    if (c.menu) {
      Game().Run->hud->StopTime();
      Game().Run->OnReStartMenuInvoked();
    }
    engine.RunSeconds(3);
    // Reads as "the maze is unchanged exactly when the menu was opened". By now 4.5 seconds have
    // passed since the catch, so an unanswered twist has closed and the plain case is on level 2.
    EXPECT_EQ(Maze().Mazename == first, c.menu) << c.what;
    EXPECT_EQ(Game()._level, c.menu ? 1 : 2) << c.what;
  }
}

TEST_F(MazeChaseTest, ADoubleTapFreezesTheMoleAndTheClockButEnemiesPatrolOn) {
  Start(GameType::CountDown, 60);
  // Gets the mole moving first; one at rest would pass the freeze check without being frozen.
  Tilt({0.2f, 0}, 0.5);
  DoubleTap();
  ASSERT_TRUE(Game().MenuOpen());
  const Vec3 mole = Mole().GetTransform().Position();
  const Vec3 enemy = Maze().Enemies[0]->GetTransform().Position();
  const float elapsed = Game().VedUvoHud->GetElapsedTime();
  Tilt({0, 0.2f}, 2);
  EXPECT_EQ(Mole().GetTransform().Position(), mole);
  EXPECT_NE(Maze().Enemies[0]->GetTransform().Position(), enemy);
  EXPECT_FLOAT_EQ(Game().VedUvoHud->GetElapsedTime(), elapsed);
}

TEST_F(MazeChaseTest, InAGameMixTheMixMazeIsPlayedAndTheScoreCarriesTheMixScore) {
  // The mix level, the carried score and the challenge type are all set before Start, so the run
  // begins with them in place.
  PersistenceManager::Find()->Store().SetInt(veduvo_keys::kMixLevel, 1);
  engine.PersistentScene().Create("GameMix").Add<GameMixController>().MixInfo().Score = 500;
  services->run.CurrentChallegeType = ChallengeType::GameMixGame;
  Start(GameType::Endurance);
  EXPECT_EQ(Maze().Mazename, "VedUvoPath2(Clone)");
  EXPECT_EQ(HudScore(), 500);
  VedUvoPlayer player;
  Play(&player, 20);
  // With no points of its own, the run would satisfy the sums below on the carried 500 alone.
  // _score holds only this game's part.
  ASSERT_GT(Game()._score, 0);
  EXPECT_EQ(HudScore(), 500 + Game()._score);
  EXPECT_EQ(Game().GetGameOverInfo().Score, HudScore());
}

TEST_F(MazeChaseTest, TheScriptedPlayerClearsAMazeWithEveryMoveAndOutscoresAStillBoard) {
  Start(GameType::CountDown, 150);
  // No player means no moves. One second more than the clock lets the run end and record its
  // scene.
  Play(nullptr, 151);
  ASSERT_FALSE(services->scenes.empty());
  const int still = std::any_cast<GameOverInfo>(services->scenes.back().second).Score;

  // The loop below runs until a scene is recorded, so the one left by the still run would end it
  // before its first frame.
  services->scenes.clear();
  Start(GameType::CountDown, 150);
  const std::string first = Maze().Mazename;
  VedUvoPlayer player;
  bool bannerSeen = false, differentMaze = false, fasterMaze = false, twistSeen = false;
  int eatenJump = 0;
  // 9060 frames, one second past the clock at 60 a second, is the upper bound; a run that never
  // ends then fails the check after the loop.
  for (int i = 0; i < 151 * 60 && services->scenes.empty(); ++i) {
    ApplyBoardMove(player.Play(engine), engine.Input());
    const int before = Game()._score;
    engine.Frame();
    // Counts only frames that gain exactly 30. An enemy eaten in the same frame as something else
    // that pays is missed, which is why at least one is asked for and not an exact count.
    if (Game()._score - before == 30) ++eatenJump;
    twistSeen = twistSeen || Game().Run->IsTwisteActive();
    bannerSeen = bannerSeen || (Game().VedUvoHud->InfoTextBox->Visible() &&
                                Game().VedUvoHud->InformText->Value() == "Level 1 Completed");
    // Tested first because Maze() dereferences the controller, which must be present.
    if (Game().MazeController && Maze().Mazename != first) differentMaze = true;
    fasterMaze = fasterMaze || Mole().CharacterSpeed > Mole().CharacterBaseSpeed;
  }
  // Stops the test here if no scene came, since back() on an empty container is undefined.
  ASSERT_FALSE(services->scenes.empty());
  const auto info = std::any_cast<GameOverInfo>(services->scenes.back().second);
  EXPECT_GE(Game().MazesCleared(), 1);
  EXPECT_TRUE(bannerSeen);
  EXPECT_TRUE(differentMaze);
  EXPECT_TRUE(fasterMaze);
  EXPECT_GE(Mole().Reversals(), 1);
  EXPECT_GE(Mole().QueuedTurns(), 1);
  EXPECT_GE(Mole().PortalJumps(), 1);
  EXPECT_GE(Game().PowerUps(), 1);
  EXPECT_GE(Game().EnemiesEaten(), 1);
  EXPECT_GE(eatenJump, 1) << "an eaten enemy pays 30";
  EXPECT_GE(Game().Catches(), 1);
  EXPECT_TRUE(twistSeen);
  EXPECT_GT(Game().TwistPoints(), 0) << "the catch's twist was made";
  EXPECT_GT(info.Score, still);
  EXPECT_EQ(info.Score, HudScore());
}

}  // namespace
}  // namespace corvane
