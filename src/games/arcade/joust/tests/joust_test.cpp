#include "games/arcade/joust/joust.h"
#include "core/corvane_helper.h"
#include "engine/animation/animator.h"
#include "engine/physics/colliders.h"
#include "games/arcade/joust/joust_player.h"
#include "minigame/hud_band.h"
#include "minigame/router.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>

namespace corvane {
namespace {

// The constructor registers the game but loads no scene, so the accessors below have nothing to
// find until Start has run. They search again on each call and dereference the result unchecked.
// After a second Start, fetch components again instead of keeping references from the first.
struct JoustTest : ::testing::Test, testing::FrameworkFixture {
  std::shared_ptr<GameRegistry> registry = std::make_shared<GameRegistry>();

  JoustTest() {
    RegisterJoustGame(engine, *registry);
    registry->RegisterScenes(engine);
    engine.SetService<GameRegistry>(registry);
    engine.PersistentScene().Create("Router").Add<MainGameController>();
    services->run.CurrenPremiumGameType = static_cast<PremiumGameType>(33);
    services->run.CurrentChallegeType = ChallengeType::SinglePlayer;
    // The ratio is about 2.16, and 9.6 / 2.16 is about 4.4, less than the minimum of 5. Tests that
    // leave this size alone therefore play with a half height of 5.
    engine.Input().screenSize = {844, 390};
  }
  // Mode and countdown are written before the scene loads, so they are in place when its
  // components start. Only one frame runs here: play itself has not begun when this returns.
  void Start(GameType mode = GameType::Endurance, int seconds = 0) {
    services->run.CurrentGameType = mode;
    services->run.CurrentGameInfo->CountDownTime = seconds;
    engine.LoadSceneNow("JoustScene");
    engine.Frame();
  }
  JoustController& Rider() { return *engine.FindComponent<JoustController>(true); }
  JoustEnemyController& Waves() { return *engine.FindComponent<JoustEnemyController>(true); }
  JoustColletableController& Nest() { return *engine.FindComponent<JoustColletableController>(true); }
  JoustPointerController& Pointer() { return *engine.FindComponent<JoustPointerController>(true); }
  MiniGameController& Run() { return *engine.FindComponent<MiniGameController>(); }
  JoustGameController& Scene() { return *engine.FindComponent<JoustGameController>(); }
  // Time is counted as 60 frames to the second and rounded to the nearest frame, so 0.15 is 9
  // frames even if the product lands just under 9. With a null player the input is left alone and
  // the last tilt goes on acting.
  void Play(ScriptedPlayer* player, double seconds) {
    const int frames = static_cast<int>(std::lround(seconds * 60));
    for (int i = 0; i < frames; ++i) {
      if (player) ApplyBoardMove(player->Play(engine), engine.Input());
      engine.Frame();
    }
  }
  // Level means gravity straight into the screen, with no x or y part. This replaces any tilt a
  // test had set and stays in force afterwards.
  void Still(double seconds) {
    engine.Input().acceleration = {0, 0, -1};
    Play(nullptr, seconds);
  }
  /// Starts play and stops the waves, so that a test places its own enemies.
  void StartQuiet() {
    // The 0.6 s wait outlasts the half second before play starts, yet ends before the first wave,
    // which comes about a second after that. Stopping the calls at this point leaves Made() at
    // zero. A failed ASSERT returns from this helper alone, which is why it is void.
    Start();
    Still(0.6);
    ASSERT_TRUE(Rider().isGameStart);
    Waves().StopEnemyCall();
  }
  int ActiveEnemies() {
    int n = 0;
    for (JoustEnemy* e : engine.FindComponents<JoustEnemy>()) n += e->GetObject().ActiveInHierarchy();
    return n;
  }
  // Counts the hearts still showing. Hits hide them from index 0 upwards, so a full row is 3 and
  // the third hit leaves 0.
  int Hearts() {
    int n = 0;
    for (Object* h : Scene().enemyHitObj) n += h->ActiveSelf();
    return n;
  }
  /// An enemy of a template placed at a point, already in play.
  Object& EnemyAt(int templateIndex, Vec3 at) {
    // The order matters: an even index is the left version and the next odd one the right, so
    // index / 2 gives the family. For example, 4 is JoustEnemyPushLeft and 5 its right twin.
    const char* names[] = {"JoustEnemyLeft",     "JoustEnemyRight",    "JoustEnemyAILeft",
                           "JoustEnemyAIRight",  "JoustEnemyPushLeft", "JoustEnemyPushRight",
                           "JoustEnemyWaveLeft", "JoustEnemyWaveRight"};
    // The enemy is instantiated directly instead of being drawn from a row, so Made() does not
    // count it. Its handle still goes on the waves' list.
    Object* enemy = engine.Instantiate(JoustGameController::ASSET_FOLDER_PATH, names[templateIndex],
                                       &Waves().GetObject());
    enemy->GetTransform().SetPosition(at);
    Waves().tempObjList.push_back(enemy->GetHandle());
    return *enemy;
  }
  // A shortcut past the ring: it hides the pointer and calls the completion directly, so no frames
  // pass. Tests that then need hits to count must wait out the half second of grace themselves.
  void Recover() {
    Pointer().GetObject().SetActive(false);
    Rider().TwistComplete();
  }
  // The same finger ends twice within a few frames. The touches are then cleared and 0.4 s pass,
  // so that the menu is open by the time the caller looks.
  void DoubleTap() {
    engine.Input().touches = {Touch{1, TouchPhase::Ended}};
    engine.Frame();
    engine.Frame();
    engine.Input().touches = {Touch{1, TouchPhase::Ended}};
    engine.Frame();
    engine.Input().touches.clear();
    Play(nullptr, 0.4);
  }
};

// The first run sets the baseline with a level board, the second plays the same 240 s. Running 241
// s leaves a second over, which covers the half second before play starts.
TEST_F(JoustTest, TheScriptedPlayerSeesEveryArenaAndOutscoresABoardLeftStill) {
  Start(GameType::CountDown, 240);
  Still(241);
  const int still = Run().GetGameScore();
  ASSERT_FALSE(services->scenes.empty());
  EXPECT_EQ(services->scenes.back().first, scenes::kGameOver);

  // Emptied so that the last entry read below can come only from the second run.
  services->scenes.clear();
  Start(GameType::CountDown, 240);
  JoustPlayer player;
  Play(&player, 241);
  ASSERT_FALSE(services->scenes.empty());
  // The cast throws if the scene was posted with another payload type, so this also checks what is
  // handed to the game over scene.
  const auto info = std::any_cast<GameOverInfo>(services->scenes.back().second);
  JoustController& rider = Rider();
  EXPECT_GT(info.Score, still);
  EXPECT_GE(rider.Defeats(), 4);
  EXPECT_GE(rider.EggsCollected(), 1);
  EXPECT_GE(rider.Recoveries(), 4);
  // An arena can come up more than once in the list; the set drops the repeats, so 3 means that
  // all of them were seen.
  const std::set<int> arenas(rider.ArenasSeen().begin(), rider.ArenasSeen().end());
  EXPECT_EQ(arenas.size(), 3u);
  // All three movers came: straight flyers, steady flyers and pushed or waving flyers.
  const auto& made = Waves().MadeByTemplate();
  // Left and right versions are added together, so either side is enough for a family. Family 2,
  // for instance, sums templates 4 and 5.
  for (int family = 0; family < 4; ++family)
    EXPECT_GT(made[static_cast<size_t>(family * 2)] + made[static_cast<size_t>(family * 2 + 1)], 0) << family;
  // The list starts with the arena the run began in, so the number of changes is one less than its
  // length.
  std::printf("still %d, played %d: %d defeats, %d eggs, %d recoveries, %zu arena changes\n", still,
              info.Score, rider.Defeats(), rider.EggsCollected(), rider.Recoveries(),
              rider.ArenasSeen().size() - 1);
}

TEST_F(JoustTest, PlayStartsHalfASecondAfterTheEnvironmentAndALevelBoardHovers) {
  Start();
  EXPECT_FALSE(Rider().isGameStart);
  EXPECT_FALSE(Run().IsActive);
  Still(0.6);
  EXPECT_TRUE(Rider().isGameStart);
  EXPECT_TRUE(Run().IsActive);
  // Read only once play has started; with no tilt the rider must then neither drift nor sink for
  // two seconds, which shows that nothing pulls it down by itself.
  const Vec3 before = Rider().GetObject().GetTransform().Position();
  Still(2);
  const Vec3 after = Rider().GetObject().GetTransform().Position();
  EXPECT_NEAR(after.x, before.x, 1e-3f);
  EXPECT_NEAR(after.y, before.y, 1e-3f);
  // The walls stand at the screen's edges; the floor two units above the bottom.
  EXPECT_NEAR(Rider().bottomWall->GetTransform().Position().y, 2 - Rider()._screenTopBoundary, 1e-4f);
  EXPECT_NEAR(Rider().leftWall->GetTransform().Position().x, Rider()._screenLeftBoundary + 0.3f, 1e-4f);
}

TEST_F(JoustTest, ANarrowScreenShowsMoreHeightSoTheLedgesClearTheRocks) {
  // The wide screen gives max(5, 4.44) = 5. The second has a ratio of 1.44 and gives 9.6 / 1.44,
  // about 6.67, which puts its floor at 2 - 6.67 = -4.67. The size is set before Start so that the
  // scene is laid out for it.
  for (Vec2 screen : {Vec2{844, 390}, Vec2{1180, 820}}) {
    engine.Input().screenSize = screen;
    Start();
    Still(0.1);
    // The arena's height fills the screen under the HUD's band: its top wall is the band's lower edge.
    const float halfHeight = std::max(5.0f, 9.6f / (screen.x / screen.y));
    EXPECT_NEAR(Rider()._screenTopBoundary, halfHeight, 1e-3f);
    EXPECT_NEAR(hud_band::PlayTop(engine), halfHeight, 1e-3f);
    EXPECT_NEAR(CorvaneHelper::GetWorldPosition(engine, 0, 0).y, -halfHeight, 1e-3f);
    const Vec3 ledge = engine.ActiveScene().Find("LeftLedge")->GetTransform().Position();
    const Vec3 cliff = engine.ActiveScene().Find("CliffWest")->GetTransform().Position();
    // With 1.4 allowed on the ledge's side and 1.5 on the cliff's, the two centres must be more
    // than 2.9 apart.
    EXPECT_LT(ledge.x + 1.4f, cliff.x - 1.5f) << screen.x;
    EXPECT_NEAR(Rider().bottomWall->GetTransform().Position().y, 2 - halfHeight, 1e-3f);
    // The ground is held 1.1 below the bottom wall, so it has to move with the screen: to -4.1 on
    // the wide one and about -5.77 on the narrow one.
    EXPECT_NEAR(
        engine.ActiveScene().Find("MoonCliffs")->FindChild("Ground")->GetTransform().Position().y + 1.1f,
        2 - halfHeight, 1e-3f);
  }
}

TEST_F(JoustTest, TheTuningPanelIsHiddenAndItsSliderSetsTheFlyingSpeed) {
  StartQuiet();
  auto& panel = *engine.FindComponent<JoustTestingPanel>();
  EXPECT_FALSE(panel.TestBtn->Visible());
  EXPECT_FALSE(panel.Panel->Visible());
  EXPECT_FLOAT_EQ(panel.testSlider->Value(), Rider().Xforce);
  // One slider drives both axes and the label, which shows one decimal. Setting it must take
  // effect at once, as no frame runs before the checks.
  panel.testSlider->SetValue(20);
  EXPECT_FLOAT_EQ(Rider().Xforce, 20);
  EXPECT_FLOAT_EQ(Rider().Yforce, 20);
  EXPECT_EQ(panel.testText->Value(), "20.0");
}

TEST_F(JoustTest, TiltFliesTheRiderAndItsFacingHoldsInsideTheDeadBand) {
  StartQuiet();
  JoustController& rider = Rider();
  // The cases depend on their order, since each starts with the facing the last one left. -0.2
  // turns the rider left and 0.1 is too weak to turn it back; 0.2 turns it right and -0.1 is again
  // too weak. The turning point therefore lies between 0.1 and 0.2.
  struct Case {
    float tiltX;
    bool facingRightAfter;
  } cases[] = {{-0.2f, false}, {0.1f, false}, {0.2f, true}, {-0.1f, true}, {0, true}};
  for (const Case& c : cases) {
    engine.Input().acceleration = {c.tiltX, 0, -1};
    Play(nullptr, 0.2);
    // Speed follows the tilt even where the facing does not change: the dead band applies to the
    // facing alone.
    EXPECT_NEAR(rider.GetObject().Get<Rigidbody2D>()->Velocity().x, rider.Xforce * c.tiltX, 1e-3f);
    EXPECT_EQ(rider.FacingRight(), c.facingRightAfter) << "tilt " << c.tiltX;
  }
}

TEST_F(JoustTest, TheRiderWalksOnARockStandsIdleWhenStillAndFliesOffIt) {
  StartQuiet();
  JoustController& rider = Rider();
  Object* rock = engine.ActiveScene().Find("CliffWest");
  ASSERT_NE(rock, nullptr);
  const Vec3 top = rock->GetTransform().Position();
  // Placed above its resting height and brought down by the backward tilt, because a level board
  // would leave it hovering there.
  rider.GetObject().GetTransform().SetPosition({top.x, top.y + 1.6f, 0});
  engine.Input().acceleration = {0, -0.2f, -1};
  Play(nullptr, 1.0);
  EXPECT_NEAR(rider.GetObject().GetTransform().Position().y - top.y, 0.97f, 0.05f) << "standing on the rock";
  // Along the rock it walks; held still it stands, once the last step is a second and a half old.
  engine.Input().acceleration = {0.08f, -0.2f, -1};
  Play(nullptr, 0.5);
  EXPECT_EQ(rider.playerAnim->CurrentState(), "walk");
  EXPECT_TRUE(rider.isWalk);
  // The two waits fall on either side of the limit: one second after the last step it is still
  // walking, two seconds after it is idle.
  Still(1.0);
  EXPECT_EQ(rider.playerAnim->CurrentState(), "walk");
  Still(1.0);
  EXPECT_EQ(rider.playerAnim->CurrentState(), "Idle");
  EXPECT_TRUE(rider.isIdle);
  engine.Input().acceleration = {0, 0.2f, -1};
  Play(nullptr, 0.6);
  EXPECT_EQ(rider.playerAnim->CurrentState(), "fly");
  EXPECT_FALSE(rider.isWalk);
}

// The limit lies between 0.19 and 0.21 below the enemy, so a rider slightly lower still wins. For
// -0.21 the enemy is put at 0.3 + 0.21 = 0.51 and the meeting costs a heart.
TEST_F(JoustTest, MeetingAnEnemyFromAboveOrLevelDefeatsItAndFromBelowCostsAHeart) {
  StartQuiet();
  struct Case {
    float riderAboveEnemy;
    bool defeats;
  } cases[] = {{0.5f, true}, {0, true}, {-0.19f, true}, {-0.21f, false}, {-0.6f, false}};
  for (const Case& c : cases) {
    JoustController& rider = Rider();
    rider.GetObject().GetTransform().SetPosition({0, 0.3f, 0});
    Still(0.1);
    const int score = Run().GetGameScore(), hearts = Hearts();
    Object& enemy = EnemyAt(0, {1.4f, 0.3f - c.riderAboveEnemy, 0});
    enemy.Get<JoustEnemyMovement>()->enemyType = -1;  // held still; the rider flies into it
    engine.Input().acceleration = {0.25f, 0, -1};
    Play(nullptr, 0.5);
    Still(0.2);
    if (c.defeats) {
      EXPECT_FALSE(enemy.ActiveSelf()) << c.riderAboveEnemy;
      EXPECT_EQ(Run().GetGameScore(), score + 30) << c.riderAboveEnemy;
      EXPECT_EQ(Hearts(), hearts) << c.riderAboveEnemy;
    } else {
      EXPECT_TRUE(enemy.ActiveSelf()) << c.riderAboveEnemy;
      EXPECT_EQ(Run().GetGameScore(), score) << c.riderAboveEnemy;
      EXPECT_EQ(Hearts(), hearts - 1) << c.riderAboveEnemy;
      EXPECT_TRUE(enemy.Get<JoustEnemy>()->isHit);
    }
    // In the losing cases the enemy is still in play and could hit again, so it goes before the
    // next case. Hit count and hearts are restored too, so that hits from separate cases cannot
    // add up to a recovery.
    enemy.Destroy();
    rider.obstacleHitCount = 0;
    for (Object* h : Scene().enemyHitObj) h->SetActive(true);
    Still(0.2);
  }
}

TEST_F(JoustTest, KnockingDownALanternPaysNothingAndHoldsOffDefeatsForASecond) {
  StartQuiet();
  JoustController& rider = Rider();
  Object* lantern = engine.ActiveScene().Find("Lantern");
  ASSERT_NE(lantern, nullptr);
  const Vec3 at = lantern->GetTransform().Position();
  rider.GetObject().GetTransform().SetPosition({at.x, at.y - 1.2f, 0});
  Still(0.1);
  const int score = Run().GetGameScore();
  engine.Input().acceleration = {0, 0.1f, -1};
  Play(nullptr, 0.6);
  // Either outcome counts as knocked down. The destroyed check comes first so that the hierarchy
  // is not asked about an object that is gone.
  EXPECT_TRUE(lantern->IsDestroyed() || !lantern->ActiveInHierarchy());
  EXPECT_EQ(Run().GetGameScore(), score);
  EXPECT_TRUE(rider.isHit);
  const Vec3 r = rider.GetObject().GetTransform().Position();
  // Put exactly level with the rider, which would normally be a defeat worth 30. Its survival can
  // then be put down to the lantern hit a moment before.
  Object& enemy = EnemyAt(0, {r.x, r.y, 0});
  Still(0.1);
  EXPECT_TRUE(enemy.ActiveSelf()) << "no defeat within a second of the lantern";
  EXPECT_EQ(Run().GetGameScore(), score);
}

TEST_F(JoustTest, ThreeHitsParkTheRiderForTheRecoveryAndTheFullPointerBringsItBack) {
  StartQuiet();
  JoustController& rider = Rider();
  rider.HitObstacleFn();
  EXPECT_FALSE(Scene().enemyHitObj[0]->ActiveSelf());
  EXPECT_TRUE(rider.playerSplashEffect->ActiveSelf());
  Still(0.5);
  rider.HitObstacleFn();
  EXPECT_FALSE(Scene().enemyHitObj[1]->ActiveSelf());
  // This is 1.3 s after the first hit but only 0.8 s after the second, so the effect is still on
  // only if the second hit restarted its second. The next check comes 1.1 s after the second hit.
  Still(0.8);
  EXPECT_TRUE(rider.playerSplashEffect->ActiveSelf()) << "on until a second after the latest hit";
  Still(0.3);
  EXPECT_FALSE(rider.playerSplashEffect->ActiveSelf());

  rider.HitObstacleFn();
  EXPECT_EQ(Hearts(), 0);
  EXPECT_TRUE(rider.isBlinkCall);
  EXPECT_FALSE(rider.isGameStart);
  EXPECT_TRUE(rider.pointerObj->ActiveSelf());
  EXPECT_EQ(rider.leveltype, 1) << "the first recovery keeps the arena";
  EXPECT_TRUE(rider.GetObject().Get<Rigidbody2D>()->IsKinematic());
  // While parked the rider is a child of its spawn point, so its parent tells which point was
  // chosen.
  Object* spawn = rider.GetObject().Parent();
  const auto& points = rider.SpawnPoints(1);
  EXPECT_NE(std::find(points.begin(), points.end(), spawn), points.end());
  EXPECT_EQ(Waves().IsInvoking("EnemyGeneration"), false);

  // Hits while parked change nothing.
  rider.HitObstacleFn();
  // The third hit had already set the count back to zero, and the extra one must not start a new
  // count.
  EXPECT_EQ(rider.obstacleHitCount, 0);

  // The ring, tilted onto the rider, fills in about a second.
  const Vec3 at = rider.GetObject().GetTransform().Position();
  engine.Input().acceleration = {at.x / 40, at.y / 40, -1};
  // Eight seconds is generous because the ring must first travel to the rider before it can fill.
  // The checks after it confirm that all the parking changed is undone: hearts, parent, physics
  // and waves.
  Play(nullptr, 8);
  EXPECT_FALSE(rider.pointerObj->ActiveSelf());
  EXPECT_TRUE(rider.isGameStart);
  EXPECT_EQ(Hearts(), 3);
  EXPECT_EQ(rider.GetObject().Parent(), rider.parentObj);
  EXPECT_FALSE(rider.GetObject().Get<Rigidbody2D>()->IsKinematic());
  EXPECT_TRUE(Waves().IsInvoking("EnemyGeneration"));
}

TEST_F(JoustTest, HitsAreIgnoredForHalfASecondAfterARecovery) {
  StartQuiet();
  JoustController& rider = Rider();
  // Three hits without a frame between them all count, so the grace period belongs to the recovery
  // and not to each hit.
  for (int i = 0; i < 3; ++i) rider.HitObstacleFn();
  Recover();
  rider.HitObstacleFn();
  EXPECT_EQ(Hearts(), 3);
  // 0.45 s is still inside the grace period; the 0.1 s added below brings it to 0.55 s, just past
  // it.
  Still(0.45);
  rider.HitObstacleFn();
  EXPECT_EQ(Hearts(), 3);
  Still(0.1);
  rider.HitObstacleFn();
  EXPECT_EQ(Hearts(), 2);
}

// Starting from arena 1, the third hit of each even recovery makes the change: 1, then 2, 2, then
// 0, 0, then back to 1.
TEST_F(JoustTest, EverySecondRecoveryChangesTheArenaInTheOrderOneTwoZero) {
  StartQuiet();
  JoustController& rider = Rider();
  std::vector<int> arenas;
  for (int recovery = 0; recovery < 6; ++recovery) {
    for (int i = 0; i < 3; ++i) rider.HitObstacleFn();
    arenas.push_back(rider.leveltype);
    int visible = 0;
    for (int a = 0; a < 3; ++a) {
      visible += rider.environmentList[static_cast<size_t>(a)]->ActiveSelf();
      if (rider.environmentList[static_cast<size_t>(a)]->ActiveSelf()) {
        EXPECT_EQ(a, rider.leveltype);
      }
    }
    EXPECT_EQ(visible, 1);
    // The rider waits on a spawn point of the arena in play.
    const auto& points = rider.SpawnPoints(rider.leveltype);
    EXPECT_NE(std::find(points.begin(), points.end(), rider.GetObject().Parent()), points.end());
    Recover();
    // Longer than the half second of grace; with a shorter wait the next round's hits would be
    // ignored and no recovery would start.
    Still(0.6);
  }
  EXPECT_EQ(arenas, (std::vector<int>{1, 2, 2, 0, 0, 1}));
}

TEST_F(JoustTest, SpawnPointsRefillFromTheArenaInPlay) {
  StartQuiet();
  JoustController& rider = Rider();
  // Into arena 2, then use up its spawn points and more.
  for (int recovery = 0; recovery < 2; ++recovery) {
    for (int i = 0; i < 3; ++i) rider.HitObstacleFn();
    Recover();
    Still(0.6);
  }
  ASSERT_EQ(rider.leveltype, 2);
  const auto& points = rider.SpawnPoints(2);
  for (size_t i = 0; i < points.size() + 2; ++i) {
    // Emptying the list before each call forces a refill every time, so points taken from another
    // arena would show up as a parent outside this one's points.
    rider.posList.clear();
    rider.EnablePlayer();
    EXPECT_NE(std::find(points.begin(), points.end(), rider.GetObject().Parent()), points.end());
  }
}

TEST_F(JoustTest, DefeatsLayEggsOnDifferentSpotsUpToTenAndAnArenaChangeClearsThem) {
  StartQuiet();
  JoustController& rider = Rider();
  JoustColletableController& nest = Nest();
  // Each enemy appears just below the rider and is defeated within nine frames. Twelve defeats
  // against ten eggs shows that the last two laid nothing.
  for (int i = 0; i < 12; ++i) {
    const Vec3 r = rider.GetObject().GetTransform().Position();
    EnemyAt(0, {r.x, r.y - 0.1f, 0});
    Still(0.15);
  }
  EXPECT_EQ(rider.Defeats(), 12);
  EXPECT_EQ(rider.eggCount, 10);
  std::set<Object*> spots;
  for (JoustEgg* egg : engine.FindComponents<JoustEgg>()) spots.insert(egg->GetObject().Parent());
  EXPECT_EQ(spots.size(), 10u);

  // A collected egg frees its spot, which comes back after the ten first ones.
  JoustEgg* egg = engine.FindComponents<JoustEgg>().front();
  // Noted before the egg is moved onto the rider, since collecting it is what gives the spot back.
  const int freed = egg->positionNo;
  egg->GetObject().GetTransform().SetPosition(rider.GetObject().GetTransform().Position());
  const int score = Run().GetGameScore();
  Still(0.1);
  EXPECT_EQ(Run().GetGameScore(), score + 30);
  EXPECT_EQ(rider.eggCount, 9);
  EXPECT_EQ(nest.possList.back(), freed);
  // Collecting an egg adds its spot to the end of the list but does not move the draw position
  // back, so spots not yet used come first.
  EXPECT_EQ(nest.possNo, 10);

  for (int recovery = 0; recovery < 2; ++recovery) {
    for (int i = 0; i < 3; ++i) rider.HitObstacleFn();
    // Only the first recovery is completed. The second one's third hit already changes the arena,
    // so the rider is left parked and no new enemy or egg can confuse the counts.
    if (recovery == 0) Recover(), Still(0.6);
  }
  engine.Frame();
  EXPECT_EQ(engine.FindComponents<JoustEgg>(true).size(), 0u);
  EXPECT_EQ(engine.FindComponents<JoustEnemy>(true).size(), 0u);
  EXPECT_EQ(rider.eggCount, 0);
  EXPECT_EQ(nest.possNo, 0);
  // Arena 2 takes its spots from the third list, and the sizes match because none has been used
  // yet.
  EXPECT_EQ(nest.eggPosList.size(), nest.thirdEggPos.size());
}

// The first wave comes a second after play starts and the next ones three seconds apart. The
// samples at about 0.55, 1.55 and 4.55 s after loading must therefore see 0, 1 and 2.
TEST_F(JoustTest, WavesComeEveryThreeSecondsAndUseEveryPositionBeforeAnyRepeats) {
  Start();
  Still(0.5 + 0.05);
  JoustEnemyController& waves = Waves();
  EXPECT_EQ(waves.Made(), 0);
  Still(1.0);
  EXPECT_EQ(waves.Made(), 1);
  Still(3.0);
  EXPECT_EQ(waves.Made(), 2);
  // One row's list, drawn until empty, gives every position once.
  waves.StopEnemyCall();
  const size_t n = waves.positions[1][0][0].size();
  std::set<int> used;
  for (size_t i = 0; i < n; ++i) {
    // This must be a copy: the draw changes the list, and comparing the two states is how the
    // drawn position is found.
    const auto before = waves.WorkingList(0, 0);
    ASSERT_TRUE(waves.EnableRow(0));
    // An index that was listed before and is missing now was drawn: {0, 1, 2} becoming {0, 2}
    // records 1. After n draws a set of size n means that none came twice.
    for (int index : before)
      if (std::find(waves.WorkingList(0, 0).begin(), waves.WorkingList(0, 0).end(), index) ==
          waves.WorkingList(0, 0).end())
        used.insert(index);
  }
  EXPECT_EQ(used.size(), n);
  EXPECT_TRUE(waves.WorkingList(0, 0).empty());
}

TEST_F(JoustTest, AfterThreeMinutesTheNextWaveComesEveryTwoAndAHalfSeconds) {
  StartQuiet();
  // The rider keeps out of the way: nothing here may start a recovery.
  Rider().GetObject().Get<PolygonCollider2D>()->SetEnabled(false);
  Waves().StartEnemyCall();
  Still(180);
  EXPECT_FLOAT_EQ(Waves().repeatRate, 2.5f);
  const int made = Waves().Made();
  // Six seconds hold two waves at the old three-second interval; the new rate is stored but waits
  // for the next StartEnemyCall.
  Still(6.0);
  EXPECT_EQ(Waves().Made(), made + 2) << "the running wave keeps its interval";
  Waves().StopEnemyCall();
  Waves().StartEnemyCall();
  // At 2.5 s the waves fall at 1.0 and 3.5 s, both inside 3.6 s. At the old rate the second would
  // come at 4.0 s and be missed.
  Still(3.6);
  EXPECT_EQ(Waves().Made(), made + 4) << "one after a second, the next 2.5 s later";
}

TEST_F(JoustTest, StraightFlyersTurnBackOnMeetingAndPushedFlyersFleeTheRider) {
  StartQuiet();
  // Far from the rider, two straight flyers meet and both turn back.
  const Vec3 r = Rider().GetObject().GetTransform().Position();
  const float y = r.y + 3.5f;
  Object& a = EnemyAt(0, {-8, y, 0});
  Object& b = EnemyAt(1, {8, y, 0});
  Object& wave = EnemyAt(6, {-1, y - 2, 0});
  Still(2.1);  // active now, and still apart
  EXPECT_EQ(a.Get<JoustEnemyMovement>()->enemyType, 0);
  Still(1.5);
  // The types swap on meeting: the left one goes from 0 to 1 and the right one ends at 0. The
  // position check below shows that the left one stayed on its own side of the middle.
  EXPECT_EQ(a.Get<JoustEnemyMovement>()->enemyType, 1);
  EXPECT_EQ(b.Get<JoustEnemyMovement>()->enemyType, 0);
  EXPECT_LT(a.GetTransform().Position().x, -0.6f);
  const float waveY0 = wave.GetTransform().Position().y;
  EXPECT_NE(wave.GetTransform().Position().x, -1);
  EXPECT_NEAR(waveY0, y - 2, 0.51f) << "a waver stays within half a unit of its line";

  // A pushed flyer that touches the rider turns and flies off at 5 units a second.
  Object& pushed = EnemyAt(4, {r.x - 1.2f, r.y + 3, 0});
  auto* mover = pushed.Get<JoustEnemyRandomMove>();
  // Called directly, so the test does not depend on steering the rider into the flyer.
  mover->PlayerHit();
  const float x0 = pushed.GetTransform().Position().x;
  Still(1);
  EXPECT_NEAR(pushed.GetTransform().Position().x, x0 - 5, 0.2f);
  EXPECT_TRUE(pushed.Get<Rigidbody2D>()->IsKinematic());
}

TEST_F(JoustTest, TheRingStopsInsideTheViewAndLeavingTheRiderEmptiesIt) {
  StartQuiet();
  JoustController& rider = Rider();
  for (int i = 0; i < 3; ++i) rider.HitObstacleFn();
  JoustPointerController& ring = Pointer();
  EXPECT_EQ(ring.fillamount, 0);
  // A tilt strong enough to carry the ring past the corner, so that both limits act at once; it
  // has to stop 0.6 short of each.
  engine.Input().acceleration = {0.9f, 0.9f, -1};
  Play(nullptr, 6);
  const Vec3 p = ring.GetObject().GetTransform().Position();
  EXPECT_NEAR(p.x, ring.maxX - 0.6f, 1e-3f);
  EXPECT_NEAR(p.y, ring.maxY - 0.6f, 1e-3f);
  // On the rider for a while, then off: the fill drops to nothing.
  const Vec3 at = rider.GetObject().GetTransform().Position();
  engine.Input().acceleration = {at.x / 40, at.y / 40, -1};
  while (ring.fillamount == 0) Play(nullptr, 1.0 / 60);
  // Counted from the first frame with any fill, so the travel time does not matter. At roughly a
  // second to fill up, 0.4 s must give more than 0.3.
  Play(nullptr, 0.4);
  EXPECT_GT(ring.fillamount, 0.3f);
  // The mirrored tilt takes the ring away to the opposite side of the middle. Losing the fill must
  // not end the recovery, so the ring stays active.
  engine.Input().acceleration = {-at.x / 40, -at.y / 40, -1};
  Play(nullptr, 1.5);
  EXPECT_EQ(ring.fillamount, 0);
  EXPECT_TRUE(ring.GetObject().ActiveSelf());
  // The next recovery's ring starts again from the middle, empty.
  engine.Input().acceleration = {at.x / 40, at.y / 40, -1};
  Play(nullptr, 8);
  ASSERT_TRUE(rider.isGameStart);
  // Waits out the grace period so that the next three hits count and bring the ring back.
  Still(0.6);
  for (int i = 0; i < 3; ++i) rider.HitObstacleFn();
  EXPECT_EQ(ring.fillamount, 0);
  EXPECT_EQ(ring.GetObject().GetTransform().Position().x, 0);
}

TEST_F(JoustTest, OnceTheMenuIsOpenNothingResumesOrScores) {
  StartQuiet();
  JoustController& rider = Rider();
  // The rider is parked before the menu opens, so that a resume is pending and the completion call
  // below has something to hold back.
  for (int i = 0; i < 3; ++i) rider.HitObstacleFn();
  DoubleTap();
  ASSERT_TRUE(Run().IsRestartMenuActive);
  EXPECT_TRUE(rider.isPauseGame);
  EXPECT_TRUE(Pointer().isPauseGame);
  const int score = Run().GetGameScore();
  rider.TwistComplete();
  EXPECT_FALSE(rider.isGameStart);
  EXPECT_FALSE(Waves().IsInvoking("EnemyGeneration"));
  const Vec3 r = rider.GetObject().GetTransform().Position();
  // Exactly on the rider, where a running game would score a defeat.
  EnemyAt(0, r);
  Still(1);
  EXPECT_EQ(Run().GetGameScore(), score);
  EXPECT_EQ(Waves().Made(), 0);
}

TEST_F(JoustTest, AnEnvironmentThatCannotBeHadIsReportedAndNothingIsPosted) {
  // A bundle whose environment has no rider in it.
  engine.RegisterTemplate(JoustGameController::ASSET_FOLDER_PATH, JoustGameController::environmentNames,
                          [](Object&) {});
  Start(GameType::CountDown, 60);
  ASSERT_EQ(services->messages.size(), 1u);
  EXPECT_NE(services->messages[0].find("ERROR"), std::string::npos);
  ASSERT_FALSE(services->scenes.empty());
  EXPECT_EQ(services->scenes.back().first, scenes::kMenu);
  // Well past the half second after which play would normally start, so a late start or a late
  // score post would be caught.
  Still(2);
  EXPECT_FALSE(Scene().Started());
  EXPECT_FALSE(Run().IsActive);
  EXPECT_TRUE(services->sent.empty());
}

}  // namespace
}  // namespace corvane
