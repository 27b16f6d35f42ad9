/*
 * Drives the asteroid game through a test fixture and checks how a run scores, splits rocks,
 * steers, handles crashes and stops at the menu. Each run begins with Start, moves forward with
 * Play, which takes an optional player and a number of seconds, and is judged by reading the
 * components found in the engine. Tests that need a known field stop the spawner, clear the rocks
 * and then place a single rock or bullet by hand, so stray hits cannot change the numbers.
 */
#include "games/arcade/asteroids/asteroid_game.h"
#include "games/arcade/asteroids/asteroid_gauge.h"
#include "games/arcade/asteroids/asteroid_panel.h"
#include "games/arcade/asteroids/asteroid_player.h"
#include "minigame/router.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace corvane {
namespace {

// The accessors look their component up anew at each call and dereference it unchecked, so the
// component must exist by then.
struct AsteroidTest : testing::GameFixture {
  AsteroidTest() : GameFixture(RegisterAsteroidGame, 44) {}
  CAGameController& Game() { return *engine.FindComponent<CAGameController>(); }
  CAPlayerController& Ship() { return *engine.FindComponent<CAPlayerController>(); }
  CASpawnerController& Spawner() { return *engine.FindComponent<CASpawnerController>(); }
  MiniGameController& Run() { return *engine.FindComponent<MiniGameController>(); }
  int Rocks() { return static_cast<int>(engine.FindComponents<CAAsteroid>().size()); }
  /// Moves every rock out of harm's way, so that the ship flies on undisturbed.
  void ClearRocks() {
    for (CAAsteroid* rock : engine.FindComponents<CAAsteroid>()) rock->GetObject().Destroy();
  }
};

TEST_F(AsteroidTest, TheScriptedPlayerOutscoresABoardLeftStill) {
  Start(GameType::CountDown, 90);
  // One second more than the 90-second countdown, so the game-over scene has been requested before
  // it is read.
  Play(nullptr, 91);
  const int still = Run().GetGameScore();
  ASSERT_FALSE(services->scenes.empty());
  EXPECT_EQ(services->scenes.back().first, scenes::kGameOver);

  // Emptied so that the last scene read below belongs to the second run, not the first.
  services->scenes.clear();
  Start(GameType::CountDown, 90);
  AsteroidPlayer player;
  Play(&player, 91);
  ASSERT_FALSE(services->scenes.empty());
  const auto info = std::any_cast<GameOverInfo>(services->scenes.back().second);
  // A splitting rock pays 25 and its halves 12 each: 25 + 12 + 12 = 49.
  EXPECT_GE(info.Score, 49) << "a split rock and both halves; crashes " << Game().Crashes();
  EXPECT_GT(info.Score, still);
  std::printf("still %d, played %d\n", still, info.Score);
}

TEST_F(AsteroidTest, TheFirstRockComesAtOnceAndTheIntervalDropsEachMinuteOfPlay) {
  Start(GameType::Endurance);
  EXPECT_EQ(Spawner().Spawned(), 1);
  {
    // It heads for the middle, pushed once: speed = push x step / mass, within 15 degrees of the centre.
    CAAsteroid& rock = *engine.FindComponents<CAAsteroid>().front();
    Play(nullptr, 0.1);
    const Vec3 p = rock.GetTransform().Position();
    const Vec2 v = rock.GetObject().Get<Rigidbody2D>()->Velocity();
    EXPECT_NEAR(glm::length(v), rock.movementSpeed * 0.02f / CAAsteroid::MassFor(rock.size), 0.05f);
    // The dot product of two unit vectors is the cosine of the angle between them, so a larger
    // value means a smaller angle; 15.5 leaves half a degree of slack.
    EXPECT_GT(glm::dot(glm::normalize(v), -glm::normalize(Vec2{p.x, p.y})), std::cos(glm::radians(15.5f)));
  }
  Ship().GetObject().Get<BoxCollider2D>()->SetEnabled(false);  // an untouchable ship: play uninterrupted
  for (int s = 0; s < 58; ++s) {
    Play(nullptr, 1);
    ClearRocks();
  }
  // With the 0.1 s above, the Play calls add up to 58.6 s here and to 59.2 s at the next check, so
  // the two checks bracket the level change.
  Play(nullptr, 0.5);
  EXPECT_FLOAT_EQ(Spawner().SpawnRate, 5);
  Play(nullptr, 0.6);
  EXPECT_FLOAT_EQ(Spawner().SpawnRate, 4.5f);
  auto& level = *engine.FindComponent<CALevelController>();
  EXPECT_EQ(level.CurrentLevel, 2);
  level.LevelTimer = 1;  // a level each second from here
  for (int i = 0; i < 12; ++i) Play(nullptr, 1), ClearRocks();
  EXPECT_FLOAT_EQ(level.LevelTime, 1) << "never below one second";
}

TEST_F(AsteroidTest, SplittingScoringAndMass) {
  // The two calls straddle a jump: at 0.19 the mass is four times the size, 0.76, while at 0.2 it
  // equals the size.
  EXPECT_FLOAT_EQ(CAAsteroid::MassFor(0.19f), 0.76f);
  EXPECT_FLOAT_EQ(CAAsteroid::MassFor(0.2f), 0.2f);
  Start(GameType::Endurance);
  Spawner().StopSpawning();
  ClearRocks();
  Ship().PauseGame();
  struct Case {
    float size;
    int rocksAfter, score;
  };
  // Size 0.3 splits into two halves of 0.15, while 0.29 leaves nothing, so the inner loop over
  // halves then has no turns. Both pay 25.
  for (Case c : {Case{0.3f, 2, 25}, Case{0.29f, 0, 25}}) {
    const int before = Run().GetGameScore();
    Object* rock = engine.Instantiate(CAGameSceneController::ASSET_FOLDER_PATH, "CAAsteroidStone",
                                      Spawner().SpawnParent);
    rock->GetTransform().SetPosition({5, 3, 0});
    auto* asteroid = rock->Get<CAAsteroid>();
    asteroid->size = c.size;
    asteroid->Init(Spawner().SpawnParent, [this](int score, Vec2) { Run().AddScore(score); });
    Object* bullet = engine.Instantiate(CAGameSceneController::ASSET_FOLDER_PATH, "CABullet");
    bullet->GetTransform().SetPosition({3, 3, 0});
    // The bullet starts 2 units left of the rock at the same height and flies along +x, straight
    // into it.
    bullet->Get<CABullet>()->Project({1, 0});
    Play(nullptr, 0.5);
    EXPECT_EQ(Run().GetGameScore() - before, c.score) << c.size;
    EXPECT_EQ(Rocks(), c.rocksAfter) << c.size;
    for (CAAsteroid* half : engine.FindComponents<CAAsteroid>()) {
      EXPECT_TRUE(half->IsSplitted);
      EXPECT_FLOAT_EQ(half->size, 0.15f);
      EXPECT_EQ(half->AsteroidHitScore, 12);
    }
    ClearRocks();
  }
}

TEST_F(AsteroidTest, TheShipTurnsFiveTimesTheTwist) {
  Start(GameType::Endurance);
  CAPlayerController& ship = Ship();
  ApplyBoardMove({{0, 0}, -10}, engine.Input());
  engine.Frame();
  // A twist of -10 turns the ship by -10 x -5 = 50 degrees. Inverted it is -50, which wraps to the
  // 310 checked at the end.
  EXPECT_NEAR(math::WrapDegrees(ship.GetObject().GetTransform().Euler().z), 50, 0.01f);
  // The tuning panel is hidden until asked for; its toggle turns the other way.
  auto& panel = *engine.FindComponent<CATestingPanel>();
  EXPECT_FALSE(panel.TestBtn->Visible());
  EXPECT_FALSE(panel.Panel->Visible());
  panel.activateTestPanel();
  panel.activateTestPanel();  // tied again, once
  EXPECT_TRUE(panel.Panel->Visible());
  panel.InverRotation->SetIsOn(true);
  panel.FireRateSlider->SetValue(0.5f);
  EXPECT_TRUE(ship.IsInvertedRotation);
  EXPECT_FLOAT_EQ(ship.FiringRate, 0.5f);
  engine.Frame();
  EXPECT_NEAR(math::WrapDegrees(ship.GetObject().GetTransform().Euler().z), 310, 0.01f);
}

TEST_F(AsteroidTest, ACrashPromptsATwistThatPaysAndTheShipIsSafeForASecond) {
  Start(GameType::Endurance);
  Play(nullptr, 0.2);
  ClearRocks();
  Spawner().StopSpawning();
  // A rock straight onto the ship.
  Object* rock =
      engine.Instantiate(CAGameSceneController::ASSET_FOLDER_PATH, "CAAsteroidIce", Spawner().SpawnParent);
  rock->GetTransform().SetPosition({0, 2.5f, 0});
  rock->Get<CAAsteroid>()->size = 0.1f;
  rock->Get<CAAsteroid>()->Init(Spawner().SpawnParent, {});
  rock->Get<Rigidbody2D>()->SetVelocity({0, -5});
  // At 5 units a second the rock covers its 2.5 units in 0.5 s, so the crash has happened but the
  // twist prompt is still to come.
  Play(nullptr, 0.6);
  EXPECT_EQ(Game().Crashes(), 1);
  EXPECT_FALSE(Ship().IsPlaying());
  EXPECT_FALSE(Run().IsTwisteActive);
  Play(nullptr, 1);
  EXPECT_TRUE(Run().IsTwisteActive);
  ClearRocks();
  const int before = Run().GetGameScore();
  AsteroidPlayer player;
  // At most 300 steps of 1/60 s, or 5 s, so a twist that never completes fails the next check
  // instead of hanging. Clearing rocks each step keeps the score to the twist's own 30.
  for (int i = 0; i < 300 && Run().IsTwisteActive; ++i) Play(&player, 1.0 / 60), ClearRocks();
  EXPECT_FALSE(Run().IsTwisteActive);
  EXPECT_EQ(Run().GetGameScore() - before, 30);
  EXPECT_TRUE(Ship().IsPlaying());
  EXPECT_FALSE(Ship().HitBoxOn());
  Play(nullptr, 1.1);
  EXPECT_TRUE(Ship().HitBoxOn());
}

TEST_F(AsteroidTest, TheGaugePaysThirtyOnceFifteenForOneSideAndNothingForNone) {
  Start(GameType::Endurance);
  auto& gauge = *engine.FindComponent<CATwistIndicator>(true);
  struct Case {
    float left, right;
    int score, calls;
  };
  // The left side counts somewhere between 17 and 18 degrees: -18 with 30 completes both sides,
  // -17 with 30 just the right one, and -5 with 5 neither.
  for (Case c : {Case{-18, 30, 30, 1}, Case{-17, 30, 15, 1}, Case{-5, 5, 0, 1}}) {
    int result = -1, calls = 0;
    gauge.ShowIndicator([&](int s) {
      ++calls;
      // Keeps the first score reported, while the counter exposes a second report.
      if (result < 0) result = s;
    });
    gauge.LeftIndicatorProgress(c.left);
    if (c.left == -17) {
      EXPECT_NEAR(gauge.NeedleAngle(), 85, 0.01f);
    }
    gauge.RightIndicatorProgress(c.right);
    gauge.LeftIndicatorProgress(0);  // a side once done stays done
    // Both sides done pays within a second; otherwise the gauge reports when its time runs out, so
    // the wait is 6.1 s.
    Play(nullptr, c.score == 30 ? 1 : 6.1);
    EXPECT_EQ(result, c.score) << c.left << " " << c.right;
    EXPECT_EQ(calls, c.calls);
    gauge.HideIndicator();
  }
}

TEST_F(AsteroidTest, NothingResumesOrScoresOnceTheMenuIsOpen) {
  Start(GameType::Endurance);
  Play(nullptr, 0.2);
  Spawner().Spawn();
  Spawner().Spawn();
  DoubleTap();
  ASSERT_TRUE(Run().IsRestartMenuActive);
  EXPECT_EQ(services->sent.size(), 1u);
  EXPECT_FALSE(Spawner().SpawnParent->ActiveSelf()) << "every rock hidden";
  const int score = Run().GetGameScore();
  const int shots = Ship().ShotsFired();
  // Five more seconds give pending timers, shots and rocks the chance to change something; the
  // readings taken before must still hold.
  Play(nullptr, 5);
  EXPECT_EQ(Run().GetGameScore(), score);
  EXPECT_EQ(Ship().ShotsFired(), shots);
  EXPECT_FALSE(Run().IsTwisteActive);
}

}  // namespace
}  // namespace corvane
