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

TEST_F(InvadersTest, TheFormationTurnsOnceAtTheWallItMovesTowardsAndStepsDown) {
  Start();
  const auto live = Formation().LiveEnemies();
  ASSERT_GE(live.size(), 2u);
  const float advance = Game().CurrentLevel().EnemyAdvanceRate;
  const bool right = Formation().IsMovingRight();
  std::vector<float> ys;
  for (SIEnemyController* e : live) ys.push_back(e->GetTransform().Position().y);
  // Two invaders meet the far wall in one sweep: the formation turns once.
  Object* wall = engine.Find(right ? "RightSideWall" : "LeftSideWall");
  ASSERT_NE(wall, nullptr);
  // Contacts as the physics delivers them, through the component's face.
  auto meet = [&](SIEnemyController* e) {
    static_cast<Component*>(e)->OnTriggerEnter(*wall->Get<Collider>());
  };
  meet(live[0]);
  meet(live[1]);
  EXPECT_NE(Formation().IsMovingRight(), right);
  // The wall it now moves away from is ignored.
  meet(live[2]);
  EXPECT_NE(Formation().IsMovingRight(), right);
  for (size_t i = 0; i < live.size(); ++i) {
    EXPECT_NEAR(live[i]->GetTransform().Position().y, ys[i] - advance, 1e-4f);
    EXPECT_EQ(live[i]->EnemyDirection, right ? -1 : 1);
  }
}

TEST_F(InvadersTest, TheFireWaitFollowsTheForwardTiltAndRapidFire) {
  Start();
  struct Case {
    float forwardDegrees;
    float wait;
  };
  for (const Case& c : {Case{0, 0.4f - 1.0f / 30}, Case{-8, 0.4f - 1.0f / 30}, Case{5.5f, 0.3f},
                        Case{10, 0.4f - 5.0f / 30}, Case{25, 0.4f - 5.0f / 30}}) {
    Frames(2, {{0.001f, std::sin(c.forwardDegrees * math::kDegToRad)}, 0});
    EXPECT_NEAR(Ship().FireWait(), c.wait, 2e-3f) << c.forwardDegrees << " degrees forward";
  }
  Ship().PlayerHitPowerUp(SiPowerUp::RapidFire);
  Frames(3);
  EXPECT_NEAR(Ship().FireWait(), 0.1f, 1e-4f);
  // Tipped forward, the ship really fires faster: shots counted over ten seconds, with the formation
  // held so that no power-up it drops changes the rate.
  Formation().GamePaused(true);
  Ship().ResetPlayer();
  const int before = Ship().ShotsFired();
  Seconds(10);
  const int level = Ship().ShotsFired() - before;
  Seconds(10, {{0.001f, 0.2f}, 0});
  const int forward = Ship().ShotsFired() - before - level;
  EXPECT_NEAR(level, 27, 1);
  EXPECT_NEAR(forward, 43, 2);
}

TEST_F(InvadersTest, FiveBulletsDestroyTheShipAndTheTwistBringsItBackWithTheWaveKept) {
  Start();
  std::vector<SIEnemyController*> before = Formation().LiveEnemies();
  for (int hit = 1; hit <= 5; ++hit) {
    Shoot(Ship().GetTransform().Position() + Vec3{0, 0.4f, 0}, FireType::EnemyFire);
    Frames(20);
    EXPECT_EQ(Ship().HitCount(), hit);
    EXPECT_EQ(Game().AdditionalHUD->MarkersShown(), hit);
  }
  EXPECT_TRUE(Game().IsTwisteActive());
  EXPECT_EQ(Game().Crashes(0), 1);
  EXPECT_FALSE(Ship().GetObject().ActiveSelf()) << "the ship is hidden during the prompt";
  EXPECT_FALSE(Formation().IsActive());
  EXPECT_FALSE(Game().BGScrollController->IsRunning());
  const int score = Game().Score();
  Twist();
  EXPECT_FALSE(Game().IsTwisteActive());
  EXPECT_EQ(Game().Score(), score + 20);
  EXPECT_EQ(Game().AdditionalHUD->MarkersShown(), 0);
  EXPECT_TRUE(Ship().IsActive());
  EXPECT_EQ(Ship().HitCount(), 0);
  EXPECT_TRUE(Formation().IsActive());
  EXPECT_TRUE(Game().BGScrollController->IsRunning());
  // The wave is kept: no invader came back (the ship's last shots may have taken one or two).
  for (SIEnemyController* e : Formation().LiveEnemies())
    EXPECT_NE(std::find(before.begin(), before.end(), e), before.end());
  EXPECT_GE(Formation().LiveEnemies().size() + 3, before.size());
}

TEST_F(InvadersTest, AnInvaderOnTheBottomLineRebuildsTheWaveAndTheShipReturnsHalfASecondLater) {
  Start();
  SIEnemyController& first = Lowest();
  Kill(first);
  const size_t full = Formation().LiveEnemies().size() + 1;
  // The lowest invader drops onto the bottom line, away from the ship.
  SIEnemyController& diver = Lowest();
  diver.GetTransform().SetPosition({6, -3.45f, 0});
  Ship().GetObject().Get<ScreenPositionAimController>()->pointer.position = {-6, 0};
  Frames(3, {{-6.0f / 92, 0}, 0});
  ASSERT_TRUE(Game().IsTwisteActive());
  EXPECT_EQ(Game().Crashes(1), 1);
  Twist();
  EXPECT_EQ(Formation().LiveEnemies().size(), full) << "the wave is rebuilt whole";
  EXPECT_FALSE(Ship().GetObject().ActiveSelf());
  Seconds(0.55);
  EXPECT_TRUE(Ship().IsActive());
  EXPECT_TRUE(Game().ButtomEndCollider->Get<SIButtomEndColliderController>()->IsArmed());
}

TEST_F(InvadersTest, OnePromptAtATimeAndNothingResumesBehindTheRestartMenu) {
  // An invader on the ship and one on the bottom line in one moment open one prompt that pays once.
  Start();
  Game().ActivateTwist(1);
  Game().ActivateTwist(1);
  Game().ActivateTwist(0);
  EXPECT_EQ(Game().Crashes(1), 1);
  EXPECT_EQ(Game().Crashes(0), 0);
  const int score = Game().Score();
  Twist();
  EXPECT_EQ(Game().Score(), score + 20);
  // No left-over close pays again or rebuilds the wave in mid-play.
  Seconds(0.6);
  const std::vector<SIEnemyController*> rebuilt = Formation().LiveEnemies();
  Seconds(6);
  EXPECT_FALSE(Game().IsTwisteActive());
  EXPECT_FALSE(Game().TwistIndicatorController->IsShowing());
  EXPECT_LE(Formation().LiveEnemies().size(), rebuilt.size());

  // The menu opens while the ship's return is pending: it never comes back, and nothing scores.
  Game().ActivateTwist(1);
  Twist();
  Run().playing = true;
  for (int tap = 0; tap < 2; ++tap) {
    engine.Input().touches = {Touch{1, TouchPhase::Ended}};
    engine.Frame();
    engine.Input().touches.clear();
    engine.Frame();
  }
  Seconds(0.4);
  ASSERT_TRUE(Run().IsRestartMenuActive());
  const int frozen = Game().Score();
  const std::string shown = Game().HUDController->ScoreText->Value();
  Seconds(3);
  EXPECT_FALSE(Ship().GetObject().ActiveSelf());
  EXPECT_FALSE(Formation().IsActive());
  EXPECT_EQ(Game().Score(), frozen);
  EXPECT_EQ(Game().HUDController->ScoreText->Value(), shown);
  Game().ActivateTwist(0);
  EXPECT_FALSE(Game().IsTwisteActive()) << "no prompt behind the menu";
}

TEST_F(InvadersTest, AWaveClearedDuringAPromptWaitsForItToClose) {
  Start();
  // Every invader but one goes; a bullet in flight takes the last while the ship is down.
  Ship().GamePaused();  // its own fire stays out of this
  auto live = Formation().LiveEnemies();
  SIEnemyController& last = *live.back();
  for (SIEnemyController* e : live)
    if (e != &last) Kill(*e);
  ASSERT_EQ(Formation().LiveEnemies().size(), 1u);
  Seconds(1.1);  // the smoke of the others clears
  // Its own shots in flight are cleared, so none meets the one that takes it.
  for (SIBulletController* b : engine.FindComponents<SIBulletController>())
    if (b->fireType == FireType::EnemyFire) b->GetObject().SetActive(false);
  Shoot(last.GetTransform().Position() - Vec3{0, 2, 0});
  Game().ActivateTwist(0);
  Seconds(1.6);
  EXPECT_EQ(Game().LevelCounter(), 1);
  EXPECT_EQ(Game().AdditionalHUD->LevelText->Value(), "Level 1 Completed");
  ASSERT_FALSE(Formation().LiveEnemies().empty()) << "the next wave is built";
  EXPECT_FALSE(Formation().IsActive()) << "but held while the prompt is open";
  const Vec3 held = Formation().LiveEnemies().front()->GetTransform().Position();
  Seconds(1);
  EXPECT_EQ(Formation().LiveEnemies().front()->GetTransform().Position(), held);
  Twist();
  EXPECT_TRUE(Formation().IsActive());
}

TEST_F(InvadersTest, WavesFollowTheListThenComeAtRandomWhileTheLevelNumberRises) {
  Start();
  const int count = static_cast<int>(Game().LevelDatas.size());
  for (int level = 1; level <= count + 2; ++level) {
    for (SIEnemyController* e : std::vector<SIEnemyController*>(Formation().LiveEnemies())) Kill(*e);
    Frames(2);
    EXPECT_TRUE(Game().AdditionalHUD->LevelCompletionMessage->Visible());
    EXPECT_EQ(Game().AdditionalHUD->LevelText->Value(), "Level " + std::to_string(level) + " Completed");
    Seconds(1.4);
    EXPECT_FALSE(Game().AdditionalHUD->LevelCompletionMessage->Visible());
    if (level < count) {
      EXPECT_EQ(Game().CurrentLevel().RawListInWave.size(),
                Game().LevelDatas[static_cast<size_t>(level)].RawListInWave.size());
      EXPECT_EQ(Game().CurrentLevel().MovementSpeed,
                Game().LevelDatas[static_cast<size_t>(level)].MovementSpeed);
    }
    ASSERT_FALSE(Formation().LiveEnemies().empty());
  }
  EXPECT_EQ(Game().LevelCounter(), count + 2);
}

TEST_F(InvadersTest, ABunkerGoesAtTheEighteenthStoneWhicheverSideFires) {
  Start();
  SIBunkerController& bunker = *Formation().Bunkers().front();
  ASSERT_EQ(bunker.PartsLeft(), 18);
  int shots = 0;
  for (SIBunkerPartController* stone : bunker.Bunkerparts) {
    if (!stone->GetObject().ActiveSelf()) continue;
    // A bullet of either side on each stone left in turn (a bullet between two takes both).
    Shoot(stone->GetTransform().Position(), shots++ % 2 == 0 ? FireType::EnemyFire : FireType::PlayerFire);
    Frames(2);
    if (bunker.PartsLeft() > 0) {
      EXPECT_TRUE(bunker.GetObject().ActiveSelf()) << 18 - bunker.PartsLeft() << " stones out";
      EXPECT_EQ(bunker.Power(), SIBunkerController::kBunkerPower - (18 - bunker.PartsLeft()));
    }
  }
  Frames(2);
  EXPECT_FALSE(bunker.GetObject().ActiveSelf());
  EXPECT_EQ(std::count(Formation().Bunkers().begin(), Formation().Bunkers().end(), &bunker), 0);
}

TEST_F(InvadersTest, PowerUpsLastFifteenSecondsAndANewOneEndsTheOld) {
  Start();
  Formation().GamePaused(true);  // a quiet sky: nothing fires at the ship or comes down
  SIPlayerController& ship = Ship();
  ship.PlayerHitPowerUp(SiPowerUp::Shield);
  Frames(2);
  EXPECT_TRUE(ship.Shield->ActiveSelf());
  EXPECT_FALSE(ship.HitBox->Enabled());
  // Nothing touches a shielded ship.
  Shoot(ship.GetTransform().Position() + Vec3{0, 0.4f, 0}, FireType::EnemyFire);
  Frames(15);
  EXPECT_EQ(ship.HitCount(), 0);
  ship.PlayerHitPowerUp(SiPowerUp::DualFire);
  Frames(2);
  EXPECT_FALSE(ship.Shield->ActiveSelf()) << "a new power-up ends the old one at once";
  EXPECT_TRUE(ship.HitBox->Enabled());
  EXPECT_TRUE(ship.FirePosition[1]->ActiveSelf());
  Seconds(10);
  ship.PlayerHitPowerUp(SiPowerUp::DualFire);  // the same again restarts its 15 s
  Seconds(10);
  EXPECT_EQ(ship.CurrentPowerUp(), SiPowerUp::DualFire);
  Seconds(5.2);
  EXPECT_EQ(ship.CurrentPowerUp(), SiPowerUp::None);
  EXPECT_FALSE(ship.FirePosition[1]->ActiveSelf());
  // A shield cut short by a crash ends with the reset: the ship can be hit again.
  ship.PlayerHitPowerUp(SiPowerUp::Shield);
  Frames(2);
  Game().ActivateTwist(1);
  Twist();
  Seconds(0.6);
  EXPECT_TRUE(ship.IsActive());
  EXPECT_TRUE(ship.HitBox->Enabled());
  EXPECT_FALSE(ship.Shield->ActiveSelf());
}

TEST_F(InvadersTest, APowerUpIsDrawnFromAllButTheFirstEntryAndPaysWhenShot) {
  Start();
  SILevelData layout = Game().CurrentLevel();
  layout.PowerUps = {SiPowerUp::Shield, SiPowerUp::RapidFire};
  layout.PowerUpIntervel = 0.5f;
  Formation().GenerateLevelObjects(layout);
  for (int i = 0; i < 8; ++i) {
    Seconds(0.6);
    ASSERT_NE(Formation().CurrentPowerUp(), nullptr);
    EXPECT_EQ(Formation().CurrentPowerUp()->PowerUpType, SiPowerUp::RapidFire);
  }
  SIPowerUpController& powerUp = *Formation().CurrentPowerUp();
  // An enemy bullet leaves it alone; the ship's takes it.
  Shoot(powerUp.GetTransform().Position() + Vec3{0, 1, 0}, FireType::EnemyFire);
  Frames(4);
  EXPECT_TRUE(powerUp.GetObject().ActiveSelf());
  Shoot(powerUp.GetTransform().Position() - Vec3{0, 0.8f, 0});
  Frames(6);
  EXPECT_EQ(Game().PowerUpsTaken(SiPowerUp::RapidFire), 1);
  EXPECT_EQ(Ship().CurrentPowerUp(), SiPowerUp::RapidFire);
}

TEST_F(InvadersTest, TheClockEndingDuringAPromptEndsTheRunAndTheEffectsGetTheirVolumeBack) {
  auto& audio = engine.PersistentScene().Create("Audio").Add<AudioController>();
  Start(GameType::CountDown, 8);
  EXPECT_NEAR(audio.Sound().Volume(), SIGameController::kEffectsVolume, 1e-6f);
  Seconds(6);
  Game().ActivateTwist(0);
  Seconds(3);
  ASSERT_FALSE(services->scenes.empty());
  EXPECT_EQ(services->scenes.back().first, "GameOverScene");
  EXPECT_EQ(std::any_cast<GameOverInfo>(services->scenes.back().second).Score, Game().Score());
  EXPECT_NEAR(audio.Sound().Volume(), 1, 1e-6f);
  // However the scene is left, full volume follows it.
  audio.UpdateSoundEffectVolume(SIGameController::kEffectsVolume);
  engine.LoadSceneNow("Elsewhere");
  engine.Frame();
  EXPECT_NEAR(audio.Sound().Volume(), 1, 1e-6f);
}

TEST_F(InvadersTest, EveryScreenShowsTheWholeFieldAndTheShipReachesBothEnds) {
  struct Case {
    Vec2 screen;
  };
  for (const Case& c : {Case{{844, 390}}, Case{{1024, 768}}, Case{{2400, 1080}}}) {
    engine.Input().screenSize = c.screen;
    Start();
    auto* camera = engine.FindComponent<Camera>();
    const float halfWidth = camera->orthographicSize * c.screen.x / c.screen.y;
    EXPECT_GE(halfWidth, 9.3f - 1e-3f) << c.screen.x;
    EXPECT_GE(camera->orthographicSize, 4.3f - 1e-3f);
    // About 0.2 g of tilt takes the ship to either end of its track in a second or so.
    Seconds(1.5, {{0.2f, 0}, 0});
    EXPECT_NEAR(Ship().GetTransform().Position().x, halfWidth - 0.9f, 0.05f);
    Seconds(2, {{-0.2f, 0}, 0});
    EXPECT_NEAR(Ship().GetTransform().Position().x, -halfWidth + 0.9f, 0.05f);
  }
}

TEST_F(InvadersTest, TheScriptedPlayerShowsEveryPartOfTheGameAndOutscoresAStillBoard) {
  // Four minutes by script, moving only the board, a quarter of a second late.
  // Each drop is a fair draw among the wave's kinds; on this seed all three come within the four
  // minutes (on the first seed one kind stays away that long, as a fair draw may).
  engine.GetRandom().Seed(2);
  Start();
  InvadersPlayer player;
  int worn = 0;
  int objectsAtOneMinute = 0;
  for (int s = 0; s < 240; ++s) {
    Play(player, 1);
    if (s == 60) objectsAtOneMinute = engine.ObjectCount();
    for (SIBunkerController* b : Formation().Bunkers()) worn = std::max(worn, 18 - b->PartsLeft());
  }
  const int scripted = Game().Score();
  EXPECT_GE(Game().LevelCounter(), 3) << "waves cleared";
  EXPECT_GE(worn, 9) << "a bunker worn down";
  for (SiPowerUp type : {SiPowerUp::Shield, SiPowerUp::DualFire, SiPowerUp::RapidFire})
    EXPECT_GE(Game().PowerUpsTaken(type), 1) << PowerUpName(type);
  EXPECT_GE(Game().Crashes(0), 1) << "destroyed by five bullets";
  EXPECT_GE(Game().Crashes(1), 1) << "invaders on the bottom line";
  // Everything comes from the pools: three more minutes leave about as many objects (a burst of sparks
  // may be in the air).
  EXPECT_LE(engine.ObjectCount(), objectsAtOneMinute + 40);

  // The same four minutes with the board left still.
  Start();
  Seconds(240);
  EXPECT_GT(scripted, Game().Score() * 2);
}

}  // namespace
}  // namespace corvane
