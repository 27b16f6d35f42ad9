/*
 * Drives the golf game through the real engine, frame by frame, and checks scores, boards and HUD.
 * The fixture starts a run and offers shortcuts to the live controllers; the tests then steer with
 * a scripted player or put the ball straight onto the object in question and let a few frames pass
 * so that the triggers fire. Stored preferences decide which green comes next, so tests that
 * depend on the order set the key before they start a run.
 */
#include "games/pointer/golf/golf.h"
#include "core/game_state.h"
#include "core/persistence_manager.h"
#include "core/preferences_store.h"
#include "engine/physics/colliders.h"
#include "minigame/restart_menu.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace corvane {
namespace {

struct GolfTest : testing::GameFixture {
  GolfTest() : GameFixture(RegisterGolfGame, 7) {
    // The store and the game state live in the persistent scene, so they outlast the scenes that
    // each Start builds.
    engine.SetService<FilePort>(files);
    Object& state = engine.PersistentScene().Create("State");
    state.Add<PersistenceManager>();
    state.Add<GameState>();
  }
  // Looked up anew at each call, so it follows a restart. A reference kept from before the next
  // Start must not be used after it.
  GolfGameController& Game() { return *engine.FindComponent<GolfGameController>(); }
  GolfBallController& Ball() { return *Game().BallController; }
  PreferencesStore& Prefs() { return PersistenceManager::Find()->Store(); }
  int HudScore() { return std::stoi(Game().GolfGameHudController->ScoreText->Value()); }
  /// Starts a run and waits until the ball rolls on the first green.
  void StartPlaying(GameType mode = GameType::Endurance, int seconds = 0) {
    Start(mode, seconds);
    engine.RunSeconds(1.1);
  }
  /// Rolls the ball by hand onto a point of the green, still.
  void PutBall(Vec3 at) {
    // Clearing the velocity matters as much as the place: a ball still rolling could leave the
    // trigger before the test looks.
    Ball().GetTransform().SetPosition(at);
    Ball()._r->SetVelocity(Vec3{0});
  }
  // Takes the first active match, which passes over objects on greens that are switched off.
  // Throws with the tag as message when there is none, so the test fails there and not on a null
  // pointer.
  Object& FirstTagged(const char* tag) {
    for (Object* o : engine.ActiveScene().FindAllWithTag(tag))
      if (o->ActiveInHierarchy()) return *o;
    throw std::runtime_error(tag);
  }
};

TEST_F(GolfTest, TheScriptedPlayerTakesCoinsBouncesSinksTwistsAndHolesOutOnTwoGreens) {
  // A board left still scores nothing.
  StartPlaying(GameType::CountDown, 90);
  // No player, so no tilt for the whole countdown. The score is the baseline for the scripted run
  // below.
  Play(nullptr, 90);
  ASSERT_EQ(services->scenes.size(), 1u);
  const int still = std::any_cast<GameOverInfo>(services->scenes.back().second).Score;
  EXPECT_EQ(still, 0);

  services->scenes.clear();
  Prefs().SetInt(GolfGameController::kLevelKey, 1);  // the last run prepared green 1
  Start(GameType::CountDown, 90);
  GolfPlayer player;
  std::vector<int> holedOn;
  bool backAtTee = false, twistLeftShown = false;
  int holes = 0;
  // Allows 92 seconds of frames for a 90 second clock. The loop normally ends when the game over
  // scene is posted; the limit stops a run whose clock fails.
  for (int i = 0; i < 92 * 60 && services->scenes.empty(); ++i) {
    ApplyBoardMove(player.Play(engine), engine.Input());
    // Read before the frame and compared after it, to catch the very frame in which the ball
    // leaves the water. Later it would have rolled from the tee and the position check would miss.
    const bool wasInWater = Ball().InWater();
    engine.Frame();
    GolfBallController& ball = Ball();
    // The green is noted in the frame in which the count rises, while the one just finished is
    // still current.
    if (ball.Holes() != holes) {
      holes = ball.Holes();
      holedOn.push_back(Game().CurrentBoard());
    }
    if (wasInWater && !ball.InWater())
      backAtTee = backAtTee || glm::length(ball.GetTransform().Position() -
                                           Game()._boardController->GetBallStartingPosition()) < 0.01f;
    twistLeftShown = twistLeftShown || Game().GolfGameHudController->InformText->Value() == "TWIST LEFT";
  }
  ASSERT_EQ(services->scenes.size(), 1u);
  const auto info = std::any_cast<GameOverInfo>(services->scenes.back().second);
  GolfBallController& ball = Ball();
  EXPECT_GE(ball.Coins(), 1);
  EXPECT_GE(ball.Bumps(), 1);
  EXPECT_GE(ball.Sinks(), 1);
  EXPECT_TRUE(backAtTee) << "the pool sends the ball back to the tee of its green";
  EXPECT_GE(ball.RoughTwists(), 1) << "twisted out of the ash";
  EXPECT_TRUE(twistLeftShown);
  // An assertion, because the next lines index the first two entries.
  ASSERT_GE(holedOn.size(), 2u);
  EXPECT_EQ(holedOn[0], 0) << "every run starts on green 0";
  EXPECT_EQ(holedOn[1], 2) << "then the stored cycle goes on";
  EXPECT_EQ(info.Score, ball._score);
  EXPECT_EQ(info.Score, HudScore());
  EXPECT_GT(info.Score, still);
  EXPECT_GE(info.Score, 200);
}

// The expected rows fit a key that names the next green. With 1 stored, the start shows 0 and
// moves the key to 2; the three picks then show 2, 0, 1 and leave 2. Without a key the start shows
// 0 and the picks begin at 0, so green 0 comes twice and 0 is left at the end.
TEST_F(GolfTest, TheGreensFollowTheStoredCycleAcrossRuns) {
  struct Case {
    const char* what;
    int stored;  // -1: no key yet
    std::vector<int> shown;
    int storedAfter;
  } cases[] = {
      {"a key holding 1", 1, {0, 2, 0, 1}, 2},
      {"a device without the key", -1, {0, 0, 1, 2}, 0},
  };
  for (const Case& c : cases) {
    // Cleared for each case, or the second would find the key left by the first.
    Prefs().DeleteAll();
    if (c.stored >= 0) Prefs().SetInt(GolfGameController::kLevelKey, c.stored);
    Start(GameType::Endurance);
    GolfGameController& game = Game();
    ASSERT_EQ(game.BoardControllers.size(), 3u);
    std::vector<int> shown = {game.CurrentBoard()};
    for (int i = 0; i < 3; ++i) {
      game.SelectRandomBoard();
      shown.push_back(game.CurrentBoard());
    }
    EXPECT_EQ(shown, c.shown) << c.what;
    EXPECT_EQ(Prefs().GetInt(GolfGameController::kLevelKey), c.storedAfter) << c.what;
  }
}

TEST_F(GolfTest, TheAshStopsTheBallUntilBothSidesOrThreeSecondsAndThenLetsItOut) {
  StartPlaying();
  GolfBallController& ball = Ball();
  GolfGameHudController& hud = *Game().GolfGameHudController;
  // Sets a force of 90, well away from 60, so the check after the twist can tell a fixed force
  // from the slider's.
  hud.BallSpeedSlider->SetValue(0.9f);
  EXPECT_FLOAT_EQ(ball._currentForce, 90);
  Object& ash = FirstTagged(golf_tags::kRough);
  // The patch's origin is at 0.4, so the extra 0.1 puts the ball's centre at its resting height of
  // 0.5.
  PutBall(ash.GetTransform().Position() + Vec3{0, 0.1f, 0});
  Hold({{0, 0}, 0}, 0.1);
  ASSERT_TRUE(ball._isTwistVisible);
  EXPECT_TRUE(ball._r->IsKinematic());
  EXPECT_FALSE(Game().IsGamePlaying);
  EXPECT_EQ(hud.InformText->Value(), "TWIST LEFT");
  DoubleTap();
  EXPECT_FALSE(Game().RestartMenuOpen()) << "no restart menu during the twist";

  // Right first: the prompt still asks for the left, and the ball waits.
  Hold({{0, 0}, -10}, 0.3);
  EXPECT_EQ(hud.InformText->Value(), "TWIST LEFT");
  EXPECT_TRUE(ball._isTwistVisible);
  // Back to level first, so the left twist is a movement of its own.
  Hold({{0, 0}, 0}, 0.2);
  Hold({{0, 0}, 10}, 0.3);
  EXPECT_FALSE(ball._isTwistVisible);
  EXPECT_FALSE(ball._r->IsKinematic());
  EXPECT_TRUE(Game().IsGamePlaying);
  EXPECT_FLOAT_EQ(ball._currentForce, 60) << "after the ash the force is 60 whatever the slider says";
  EXPECT_FALSE(ash.ActiveSelf()) << "the ash is off for two seconds";
  EXPECT_EQ(hud.InformText->Value(), "");
  Hold({{0, 0}, 0}, 1.5);
  EXPECT_FALSE(ash.ActiveSelf());
  EXPECT_EQ(ball.Roughs(), 1);
  while (ball.Roughs() == 1 && engine.Time() < 30) Hold({{0, 0}, 0}, 1.0 / 60);
  // The loop above also ends at 30 seconds, so a ball that is not stopped again fails here and
  // does not hang the test.
  EXPECT_TRUE(ash.ActiveSelf());
  EXPECT_EQ(ball.Roughs(), 2) << "a ball still in the ash when it comes back is stopped again";

  // Without a twist the ball goes on by itself after three seconds.
  const double stoppedAt = engine.Time();
  while (ball._isTwistVisible && engine.Time() - stoppedAt < 4) Hold({{0, 0}, 0}, 1.0 / 60);
  EXPECT_NEAR(engine.Time() - stoppedAt, 3, 0.2);
  // Still 1: waiting out the three seconds frees the ball but does not count as a twist.
  EXPECT_EQ(ball.RoughTwists(), 1);
  EXPECT_EQ(ball._score, 0) << "the twist pays nothing";
}

TEST_F(GolfTest, WaterCoinsBumpersAndTheHole) {
  // From 0 the start moves the key to 1, which makes green 1 the next after the hole.
  Prefs().SetInt(GolfGameController::kLevelKey, 0);
  StartPlaying();
  GolfGameController& game = Game();
  GolfBallController& ball = Ball();
  // Hole out on green 0; the next green is green 1, and a pool there sends the ball to green 1's tee.
  PutBall(game._boardController->HoleObject->GetTransform().Position() + Vec3{0, 0.2f, 0});
  Hold({{0, 0}, 0}, 0.2);
  EXPECT_EQ(ball._score, 100);
  EXPECT_EQ(ball.Holes(), 1) << "kinematic in the cup does not score twice";
  Hold({{0, 0}, 2}, 2.5);
  ASSERT_EQ(game.CurrentBoard(), 1);
  EXPECT_FALSE(ball._r->IsKinematic());
  const Vec3 tee = game._boardController->GetBallStartingPosition();
  PutBall(game._boardController->WaterObject->GetTransform().Position() + Vec3{0, 0.1f, 0});
  Hold({{0, 0}, 0}, 0.2);
  EXPECT_TRUE(ball.InWater());
  // Holds when the ball is switched off or wears the underwater colour; it fails for a visible
  // ball in another colour.
  EXPECT_FALSE(ball.GetObject().ActiveSelf() && ball._renderer->color != GolfBallController::kUnderwaterRed);
  Hold({{0, 0}, 0}, 1.7);
  EXPECT_FALSE(ball.InWater());
  // The tolerance leaves room for the ball to settle from the tee's 0.52 to 0.5 on the green.
  EXPECT_LT(glm::length(ball.GetTransform().Position() - tee), 0.05f);
  EXPECT_EQ(ball._score, 100) << "water costs nothing";
  EXPECT_EQ(ball._renderer->color, GolfBallController::kBallRed);

  // A coin: the coin switches itself off in its own handler, and the ball still counts it once.
  Object& coin = FirstTagged(golf_tags::kCoin);
  // A handle, since the group is destroyed below and a plain pointer could not tell. The coin
  // reference must not be used after that either.
  Handle<Object> group = game._boardController->_dynamicObstaclesGroup;
  PutBall(coin.GetTransform().Position());
  Hold({{0, 0}, 0}, 0.2);
  EXPECT_EQ(ball.Coins(), 1);
  EXPECT_EQ(ball._score, 110);
  EXPECT_EQ(HudScore(), 110);
  EXPECT_FALSE(coin.Get<Collider>()->Enabled());
  game._boardController->RemoveAllObstacles();
  Hold({{0, 0}, 0}, 0.1);
  EXPECT_EQ(group.Get(), nullptr) << "the destroyed coin group reads as gone";

  // A bumper of two hits survives the first and goes with the second; each knocks the ball away.
  BumperController* two = nullptr;
  for (BumperController* b : engine.ActiveScene().FindComponents<BumperController>())
    if (b->HitCount == 2) two = b;
  ASSERT_NE(two, nullptr);
  // The second hit destroys the bumper, so from here on it is reached through the handle and not
  // through two.
  Handle<Object> bumper = two->GetObject().GetHandle();
  for (int hit = 0; hit < 2; ++hit) {
    const Vec3 at = bumper->GetTransform().Position();
    PutBall(at + Vec3{-2, 0, 0});
    Hold({{0, 0}, 0}, 0.2);
    // Set after the pause, because PutBall stops the ball. From 2 away, with radii 0.7 and 0.5, it
    // has 0.8 to roll, about 0.13 s at this speed, well within the 60 frames allowed.
    ball._r->SetVelocity({6, 0, 0});
    for (int i = 0; i < 60 && ball.Bumps() == hit; ++i) Hold({{0, 0}, 0}, 1.0 / 60);
    EXPECT_EQ(ball.Bumps(), hit + 1);
    Hold({{0, 0}, 0}, 0.05);
    EXPECT_LT(ball._r->Velocity().x, 0) << "knocked back";
    EXPECT_EQ(bumper.Get() != nullptr, hit == 0);
  }
}

// Every obstacle set leaves each green's route open, and the movers' sweeps clear of the coins.
TEST_F(GolfTest, EveryObstacleSetLeavesTheWayToTheHoleOpenAndTheCoinsClearOfTheMovers) {
  Start(GameType::Endurance);
  // Distance from a point to the box's outline on the green, zero inside. For a box 2 wide at the
  // origin, the point (3, 0) gives 3 - 1 = 2. It ignores rotation, which is enough for rocks that
  // stand unturned.
  const auto distanceToBox = [](Vec2 p, const BoxCollider& box) {
    const Vec3 c = box.GetTransform().Position();
    const Vec2 d = glm::max(glm::abs(p - Vec2{c.x, c.z}) - Vec2{box.size.x, box.size.z} / 2.0f, Vec2{0});
    return glm::length(d);
  };
  const auto distanceToSegment = [](Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    // Clamped so that the nearest point stays between the ends; the small floor avoids a division
    // by zero when both ends coincide.
    const float t = glm::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
  };
  for (BoardController* board : Game().BoardControllers) {
    const std::string name = board->GetObject().Name();
    ASSERT_GE(board->FixedObstacleSet.size(), 2u) << name;
    ASSERT_GE(board->Route.size(), 2u) << name;
    // Measured in space: the route runs at 0.5 and the hole's origin is at 0.3, so 0.2 is used up
    // even directly above it.
    EXPECT_LT(glm::length(board->Route.back() - board->HoleObject->GetTransform().Position()), 0.6f) << name;
    std::vector<std::pair<Vec2, Vec2>> sweeps;
    for (MovingObjectController* m : board->GetObject().GetAllInChildren<MovingObjectController>(true))
      sweeps.push_back(
          {{m->Pos1Transform->GetTransform().Position().x, m->Pos1Transform->GetTransform().Position().z},
           {m->Pos2Transform->GetTransform().Position().x, m->Pos2Transform->GetTransform().Position().z}});
    ASSERT_FALSE(sweeps.empty()) << name;
    for (Object* set : board->FixedObstacleSet) {
      // The flag includes inactive objects. Sets are built switched off, and an empty list of
      // rocks would let the check below pass without testing anything.
      const auto rocks = set->GetAllInChildren<BoxCollider>(true);
      for (size_t i = 0; i + 1 < board->Route.size(); ++i) {
        const Vec2 a{board->Route[i].x, board->Route[i].z}, b{board->Route[i + 1].x, board->Route[i + 1].z};
        // Samples the leg in steps of a fiftieth, 0.24 on a leg of 12. The required 0.6 is the
        // ball's radius of 0.5 and a margin of 0.1.
        for (float t = 0; t <= 1; t += 0.02f)
          for (const BoxCollider* rock : rocks)
            EXPECT_GT(distanceToBox(a + (b - a) * t, *rock), 0.6f)
                << name << " " << set->Name() << " leg " << i;
      }
      const auto* pattern = set->Get<GolfObstaclePatternController>();
      ASSERT_NE(pattern, nullptr);
      ASSERT_FALSE(pattern->CoinSpawnPoints.empty());
      for (const Object* point : pattern->CoinSpawnPoints) {
        const Vec2 c{point->GetTransform().Position().x, point->GetTransform().Position().z};
        // Measured from the centre line of the sweep, so the 1.5 must also cover half the rock, at
        // most 0.7, and the coin's own radius of 0.5.
        for (const auto& [from, to] : sweeps)
          EXPECT_GT(distanceToSegment(c, from, to), 1.5f) << name << " " << set->Name() << " coin by a mover";
      }
    }
  }
}

TEST_F(GolfTest, BothEndingsPostTheHudScoreOnceAndTheMenuFreezesPlay) {
  for (bool byMenu : {false, true}) {
    // Both records are emptied for each ending, so the counts below belong to one run.
    services->scenes.clear();
    services->sent.clear();
    StartPlaying(byMenu ? GameType::Endurance : GameType::CountDown, 30);
    PutBall(Game()._boardController->HoleObject->GetTransform().Position() + Vec3{0, 0.2f, 0});
    Hold({{0, 0}, 0}, 1);
    if (byMenu) {
      DoubleTap();
      ASSERT_TRUE(Game().RestartMenuOpen());
      EXPECT_FALSE(Game().IsGamePlaying);
      EXPECT_TRUE(Ball()._r->IsKinematic());
      const Vec3 at = Ball().GetTransform().Position();
      // A tilt that would roll a free ball, held for three seconds; the exact comparison below
      // shows that it did not move at all.
      Hold({{0.2f, 0.2f}, 0}, 3);
      EXPECT_EQ(Ball().GetTransform().Position(), at) << "frozen after the double tap";
      auto* menu = engine.FindComponent<KRVRestartGameController>();
      ASSERT_NE(menu, nullptr);
      EXPECT_EQ(services->sent.size(), 1u) << "the menu posts the run once";
      EXPECT_NE(services->sent.front().find("100"), std::string::npos);
      menu->EndGameClicked();
    } else {
      // Longer than the 30 second clock, so the run ends by itself. The ball gets no tilt in that
      // time and adds nothing to the 100 from the hole.
      Hold({{0, 0}, 0}, 31);
    }
    ASSERT_EQ(services->scenes.size(), 1u) << (byMenu ? "End" : "clock");
    const auto info = std::any_cast<GameOverInfo>(services->scenes.back().second);
    EXPECT_EQ(info.Score, 100);
    EXPECT_EQ(info.Score, HudScore());
  }
}

}  // namespace
}  // namespace corvane
