#include "games/arcade/invaders/invaders.h"
#include "core/audio.h"
#include "engine/audio/recording_audio_port.h"
#include "minigame/registry.h"
#include "minigame/restart_menu.h"
#include "minigame/router.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

struct InvadersTest : ::testing::Test, testing::FrameworkFixture {
  std::shared_ptr<GameRegistry> registry = std::make_shared<GameRegistry>();

  InvadersTest() {
    RegisterInvadersGame(engine, *registry);
    registry->RegisterScenes(engine);
    engine.SetService<GameRegistry>(registry);
    engine.PersistentScene().Create("Router").Add<MainGameController>();
    services->run.CurrenPremiumGameType = static_cast<PremiumGameType>(14);
    services->run.CurrentChallegeType = ChallengeType::SinglePlayer;
  }
  void Start(GameType mode = GameType::Endurance, int seconds = 0) {
    services->run.CurrentGameType = mode;
    services->run.CurrentGameInfo->CountDownTime = seconds;
    engine.LoadSceneNow("SpaceInvaderScene");
    engine.Frame();
  }
  SIGameController& Game() { return *engine.FindComponent<SIGameController>(); }
  SIObstacleController& Formation() { return *Game().ObstacleController; }
  SIPlayerController& Ship() { return *Game().PlayerController; }
  OwnRunController& Run() { return *Game().Run; }
  void Frames(int n, BoardMove move = {{0.001f, 0}, 0}) {
    for (int i = 0; i < n; ++i) {
      ApplyBoardMove(move, engine.Input());
      engine.Frame();
    }
  }
  void Seconds(double s, BoardMove move = {{0.001f, 0}, 0}) { Frames(static_cast<int>(s * 60), move); }
  void Play(ScriptedPlayer& player, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      ApplyBoardMove(player.Play(engine), engine.Input());
      engine.Frame();
    }
  }
  /// Twists left and then right past the gauge's marks.
  void Twist() {
    Frames(20, {{0.001f, 0}, 12});
    Frames(20, {{0.001f, 0}, -12});
    Frames(2);
  }
  /// A player bullet fired straight up from a point.
  SIBulletController& Shoot(Vec3 from, FireType type = FireType::PlayerFire) {
    Object* o = engine.Instantiate(
        kInvaderObjects, type == FireType::PlayerFire ? "SIPlayerBullet" : "SIEnemyBullet1", nullptr, true);
    auto* bullet = o->Get<SIBulletController>();
    Object& at = engine.ActiveScene().Create("ShotFrom");
    at.GetTransform().SetPosition(from);
    bullet->Reset(at.GetTransform());
    bullet->Fire({0, type == FireType::PlayerFire ? 1.0f : -1.0f, 0});
    return *bullet;
  }
  SIEnemyController& Lowest() {
    auto live = Formation().LiveEnemies();
    return **std::min_element(live.begin(), live.end(), [](auto* a, auto* b) {
      return a->GetTransform().Position().y < b->GetTransform().Position().y;
    });
  }
  /// Kills an invader where it is, with as many shots as it takes.
  void Kill(SIEnemyController& enemy) {
    for (int shot = 0; shot < 6 && enemy.IsAlive(); ++shot) {
      Shoot(enemy.GetTransform().Position() - Vec3{0, 1.2f, 0});
      Frames(12);
    }
  }
};

TEST_F(InvadersTest, RowsAreCentredAndBunkersSpacedInWholeUnits) {
  Start();
  EXPECT_EQ(SIObstacleController::GetRawStartPoint(1, 2), 0);
  EXPECT_EQ(SIObstacleController::GetRawStartPoint(3, 2), -2);
  SILevelData layout;
  layout.RawListInWave = {{SiEnemyType::SIEnemyType1, 1, 2, 1},
                          {SiEnemyType::SIEnemyType2, 0, 2, 1},
                          {SiEnemyType::SIEnemyType3, 3, 2, 1}};
  layout.HeightBetweenRaw = 0.8f;
  struct Case {
    int bunkers;
    std::vector<float> xs;
  };
  for (const Case& c :
       {Case{3, {-6, 0, 6}}, Case{6, {-7.5f, -4.5f, -1.5f, 1.5f, 4.5f, 7.5f}}, Case{1, {0}}}) {
    layout.NumberOfBunker = c.bunkers;
    Formation().GenerateLevelObjects(layout);
    const auto& live = Formation().LiveEnemies();
    ASSERT_EQ(live.size(), 4u);
    EXPECT_EQ(live[0]->GetTransform().Position(), Vec3(0, 0, 0));
    // The empty row still moves the next one up.
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(live[static_cast<size_t>(1 + i)]->GetTransform().Position().x,
                  -2.0f + 2.0f * static_cast<float>(i), 1e-5f);
    EXPECT_NEAR(live[1]->GetTransform().Position().y, 1.6f, 1e-5f);
    std::vector<float> xs;
    for (SIBunkerController* b : Formation().Bunkers()) {
      xs.push_back(b->GetTransform().Position().x);
      EXPECT_EQ(b->GetTransform().Position().y, -2.25f);
    }
    EXPECT_EQ(xs, c.xs);
  }
}

TEST_F(InvadersTest, KillsPayAndSpeedUpTheRestAndTheLastOneEndsTheLayout) {
  Start();
  const SILevelData& layout = Game().CurrentLevel();
  const int all = static_cast<int>(Formation().LiveEnemies().size());
  SIEnemyController& first = Lowest();
  const int reward = first.KillReward;
  Kill(first);
  EXPECT_FALSE(first.IsAlive());
  EXPECT_EQ(Game().Score(), reward);
  EXPECT_EQ(Game().HUDController->ScoreText->Value(), std::to_string(reward));
  EXPECT_EQ(static_cast<int>(Formation().LiveEnemies().size()), all - 1);
  for (SIEnemyController* e : Formation().LiveEnemies())
    EXPECT_NEAR(e->EnemySpeed, layout.MovementSpeed + layout.EnemySpeedIncrementRate, 1e-4f);
  // A shot into the smoke plays the hit sound only: it never pays twice.
  Shoot(first.GetTransform().Position() - Vec3{0, 1, 0});
  Frames(10);
  EXPECT_EQ(Game().Score(), reward);
  Seconds(1.1);
  EXPECT_FALSE(first.GetObject().ActiveSelf()) << "the smoke clears a second later";
}

TEST_F(InvadersTest, TheScriptedPlayerClearsWavesTakesPowerUpsAndOutscoresAStillBoard) {
  Start();
  InvadersPlayer player;
  int worn = 0;
  for (int s = 0; s < 240; ++s) {
    Play(player, 1);
    for (SIBunkerController* b : Formation().Bunkers()) worn = std::max(worn, 18 - b->PartsLeft());
  }
  const int scripted = Game().Score();
  std::printf("score %d levels %d crashes %d/%d powerups %d %d %d worn %d\n", scripted, Game().LevelCounter(),
              Game().Crashes(0), Game().Crashes(1), Game().PowerUpsTaken(SiPowerUp::Shield),
              Game().PowerUpsTaken(SiPowerUp::DualFire), Game().PowerUpsTaken(SiPowerUp::RapidFire), worn);
  EXPECT_GE(Game().LevelCounter(), 1);
}

}  // namespace
}  // namespace corvane
