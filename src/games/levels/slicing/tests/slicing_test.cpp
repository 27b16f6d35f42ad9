/*
 * Plays whole runs of the slicing game on a test engine and checks what they leave behind: the
 * posted JSON bodies, the HUD score, the stored level and the state of the menus. A test opens the
 * level menu, presses Start and lets frames run, steered by a scripted player or by a board pose
 * held for some seconds. Posts collect in the test services until a test answers them, so they can
 * be counted before the reply arrives. Tests that need exact tosses stop the spawner, give it
 * level data of their own and start it again, in that order.
 */
#include "core/game_state.h"
#include "core/persistence_manager.h"
#include "engine/physics/colliders.h"
#include "games/levels/slicing/slicing_game.h"
#include "minigame/exercise.h"
#include "minigame/hud.h"
#include "minigame/restart_menu.h"
#include "minigame/router.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace corvane {
namespace {

using Json = nlohmann::ordered_json;

// The persistent state object is made in the constructor, before any scene starts, because the
// tests write the stored level before they open the menu. The accessors look their component up on
// each call instead of keeping it, since one test may open the scene many times.
struct SlicingTest : testing::GameFixture {
  SlicingTest() : GameFixture(RegisterVovedUvazoGame, 25) {
    engine.SetService<FilePort>(files);
    Object& state = engine.PersistentScene().Create("State");
    state.Add<PersistenceManager>();
    state.Add<GameState>();
    player = MakeVovedUvazoPlayer();
  }
  std::unique_ptr<ScriptedPlayer> player;

  // The result is dereferenced unchecked, so a scene must have been started before this accessor,
  // or one built on it, is used.
  VovedUvazoGameController& Game() { return *engine.FindComponent<VovedUvazoGameController>(true); }
  VovedUvazoFruitSpawner& Spawner() { return *Game().Spawner; }
  VovedUvazoMenuScreenController& Menu() {
    return *engine.FindComponent<VovedUvazoMenuScreenController>(true);
  }
  MiniGameController& Run() { return *Game().miniGameController; }
  // Reads the score from the label's text, as the player sees it, so points that are counted but
  // not displayed fail a test. std::stoi throws if the text does not start with a number.
  int HudScore() { return std::stoi(Run().MiniGameHudController->ScoreValue->Value()); }
  // This is the level to play next, not the last one won: winning level 1 stores 2, winning level
  // 20 stores 21, and 0 means that nothing has been stored yet.
  int Stored() { return PersistenceManager::Find()->GetDiraruZavizGameLevel(); }
  // Parses every body sent since the list was last cleared. Answering a post does not take it out,
  // which is why a second run in the same test is found at index 1.
  std::vector<Json> Posts() {
    std::vector<Json> out;
    for (const std::string& body : services->sent) out.push_back(Json::parse(body));
    return out;
  }

  /// Opens the scene on its level menu, presses Start and waits out the 3-2-1.
  void StartLevel(int stored = 0) {
    // Zero leaves the store untouched, so a level that the test has set itself beforehand stays in
    // force.
    if (stored) PersistenceManager::Find()->SetDiraruZavizGameLevel(stored);
    Start(GameType::Endurance);
    Menu().StartBtn->Click();
    engine.RunSeconds(3.2);
    // In a helper, a failed ASSERT returns only from the helper; the calling test goes on.
    ASSERT_TRUE(Game()._isGamePlaying);
  }
  /// Plays with the scripted player until the level ends or the time is up; answers each post.
  void PlayLevel(double seconds) {
    // The limit is counted in frames at 60 a second: 30 seconds allow 1800 rounds. It keeps a
    // level that never ends from hanging the test.
    for (int i = 0; i < static_cast<int>(seconds * 60) && Game()._isGamePlaying; ++i) {
      // The move has to reach the input before the frame runs, or the game would act on the pose
      // of the frame before.
      ApplyBoardMove(player->Play(engine), engine.Input());
      engine.Frame();
    }
    // The top_score of 140 in this reply is what the first test expects to find again as the run's
    // HighScore.
    services->AnswerAll(200, true, R"({"rank":"2","top_score":"140"})");
  }
  /// Puts an object of the pools in the blade's way, moving through it.
  void Throw(VovedUvazoTossed& item, Vec3 at) {
    item.GetTransform().SetPosition(at);
    item.Toss();
    // Cleared last, so that no speed given by Toss carries the item away before the blade arrives.
    item.body->SetVelocity({0, 0, 0});
  }
};

TEST_F(SlicingTest, LevelOneIsWonByMovingTheBladeIntoRealFruitAndPostedOnceAsAWin) {
  StartLevel();
  // Taken from the level table, so a change to the level's target does not break the test.
  const int target = VovedUvazoLevels()[0].TargetFruits;
  EXPECT_EQ(Game().AdditionalUIController->RemainingCount->Value(), std::to_string(target));
  PlayLevel(30);
  ASSERT_FALSE(Game()._isGamePlaying);
  // An ASSERT, because the next line indexes the list and must not run on an empty one.
  ASSERT_EQ(Posts().size(), 1u);
  const Json post = Posts()[0];
  EXPECT_EQ(post["baseline_level"], "1");
  EXPECT_EQ(post["baseline_level_status"], "1");
  EXPECT_EQ(post["game_type"], "Endurance");
  EXPECT_EQ(post["challenge_code"], "Gmsbrak3884");
  EXPECT_EQ(post["duration"], "30") << "a win posts the level's time, not the time played";
  EXPECT_EQ(post["score"], std::to_string(HudScore()));
  // A lower bound, not an exact sum, as the score depends on how the scripted player happens to
  // cut.
  EXPECT_GE(HudScore(), target * 20);
  EXPECT_EQ(Game().AdditionalUIController->RemainingCount->Value(), "0");
  EXPECT_EQ(Stored(), 2);
  EXPECT_TRUE(Game().LevelWinController->GetObject().ActiveSelf());
  EXPECT_EQ(Game().LevelWinController->LevelText->Value(), "Level 1");
  // A win drops the blade so that the next level can bring its own; after a loss it is kept for
  // the restart.
  EXPECT_EQ(Game().Blade, nullptr);
  EXPECT_EQ(services->run.HighScore, 140);
  EXPECT_FALSE(services->busy);
  // The post was answered with success, so nothing may remain queued for sending later.
  EXPECT_TRUE(queue->ExerciseDatas().empty());

  // Next level plays level 2 with a new blade of that level.
  Game().LevelWinController->NextLevel->Click();
  engine.RunSeconds(3.2);
  EXPECT_TRUE(Game()._isGamePlaying);
  EXPECT_EQ(Game().CurrentSelectedLevel, 2);
  ASSERT_NE(Game().Blade, nullptr);
  EXPECT_EQ(Game().Blade->GetObject().Name(), "Blade2");
  EXPECT_EQ(HudScore(), 0);
}

TEST_F(SlicingTest, AStillBladeCutsNothingSoTheLevelIsLostOnTheClockAndCanBeRestartedAndWon) {
  StartLevel();
  // One second more than the level's 30, so that the clock surely runs out within the hold.
  Hold({}, 31);
  EXPECT_GT(Spawner().SpawnCount(), 10) << "fruit was tossed through the still blade";
  EXPECT_EQ(Spawner().SlicedCount(), 0);
  ASSERT_EQ(Posts().size(), 1u);
  EXPECT_EQ(Posts()[0]["baseline_level_status"], "0");
  EXPECT_EQ(Posts()[0]["duration"], "30");
  EXPECT_EQ(Posts()[0]["score"], "0");
  EXPECT_FALSE(services->run.IsGameCompletedCountDownOver)
      << "the level's end does not leak into the next run";
  EXPECT_TRUE(Game().LevelFailController->GetObject().ActiveSelf());
  EXPECT_EQ(Stored(), 0);
  services->AnswerAll();

  // Only the address is kept, to tell the same blade from a newly made one after the restart.
  auto* bladeBefore = Game().Blade;
  Game().LevelFailController->RestartLevel->Click();
  engine.RunSeconds(3.2);
  EXPECT_EQ(Game().Blade, bladeBefore) << "a restart keeps the blade";
  PlayLevel(30);
  // The lost run's post is still in the list, so the won run is the second entry.
  ASSERT_EQ(Posts().size(), 2u);
  EXPECT_EQ(Posts()[1]["baseline_level_status"], "1");
  EXPECT_EQ(Stored(), 2);
}

TEST_F(SlicingTest, TheScriptedPlayerReachesTheTargetOfEveryLevel) {
  // Big fruits interrupt every other level from level 3 on; level 20 is the longest and busiest.
  for (int level = 1; level <= 20; ++level) {
    // Without this the posts of earlier levels would still be in the list, and the check for
    // exactly one post would fail from level 2 on.
    services->sent.clear();
    PersistenceManager::Find()->SetDiraruZavizGameLevel(level);
    StartLevel();
    ASSERT_EQ(Game().CurrentSelectedLevel, level);
    // The extra second lets a missed target show up as a lost level with its own post instead of
    // as no post at all. Level 1 gets 31 seconds, or 1860 frames.
    PlayLevel(VovedUvazoLevels()[static_cast<size_t>(level - 1)].Time + 1);
    ASSERT_EQ(Posts().size(), 1u) << "level " << level;
    EXPECT_EQ(Posts()[0]["baseline_level_status"], "1") << "level " << level;
  }
  // One past the last level, which marks the whole set as won.
  EXPECT_EQ(Stored(), 21);
  EXPECT_FALSE(Game().LevelWinController->NextLevel->Interactive());
  // Texts are indexed from zero, so index 19 belongs to level 20.
  EXPECT_EQ(Game().LevelWinController->GiftInfo->Value(), Game().LevelWinController->WinTexts[19]);
}

TEST_F(SlicingTest, ADoubleTapInPlayPostsTheRunSoFarOnceAndEndLeavesForTheGameOverScene) {
  MainGameController::GetSharedInstance(engine).ShowGameStartScene();
  ASSERT_FALSE(services->scenes.empty());
  EXPECT_EQ(services->scenes.back().first, "VovedUvazoScene") << "the game opens on its own menu";
  StartLevel();
  // Far shorter than the 30 seconds of level 1, and the next check makes sure that the target was
  // not reached in that time either.
  PlayLevel(8);
  ASSERT_TRUE(Game()._isGamePlaying);
  const int score = HudScore();
  ASSERT_GT(score, 0);
  DoubleTap();
  auto* menu = engine.FindComponent<KRVRestartGameController>();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(Posts().size(), 1u);
  EXPECT_EQ(Posts()[0]["score"], std::to_string(score));
  // A run broken off by the menu is posted as CountDown, although the scene was opened as
  // Endurance, and with status 0 because the level was not won.
  EXPECT_EQ(Posts()[0]["game_type"], "CountDown");
  EXPECT_EQ(Posts()[0]["baseline_level"], "1");
  EXPECT_EQ(Posts()[0]["baseline_level_status"], "0");
  Hold({{0.15f, 0.1f}, 0}, 5);  // behind the menu nothing is tossed, cut or scored
  EXPECT_EQ(HudScore(), score);
  EXPECT_FALSE(Spawner().IsSpawning);
  menu->End->Click();
  engine.Frame();
  EXPECT_EQ(services->scenes.back().first, scenes::kGameOver);
  // std::any_cast throws if the scene was given a payload of another type, so this checks the type
  // as well as the score.
  EXPECT_EQ(std::any_cast<GameOverInfo>(services->scenes.back().second).Score, score);
  // The double tap has already sent this run, so leaving must not send it again.
  EXPECT_EQ(Posts().size(), 1u);
}

TEST_F(SlicingTest, TossesFollowTheLevelsBombRateAndSpawnPointAngles) {
  StartLevel();
  VovedUvazoFruitSpawner& spawner = Spawner();
  spawner.StopSpawning();
  // A toss every 0.2 seconds gives about 30 in the six seconds below, and a target of 500 keeps
  // the level from ending before then.
  spawner.SetLevelData(0.2f, 10, 0, 1, 60, 500, false, {}, 10);
  spawner.StartSpawningNewLevel();
  Hold({}, 6);
  // With a bomb rate of 10 the first ten tosses are fruit, then a bomb comes at index 10 and again
  // at index 20, each followed by nine fruits: 30 entries in all, true standing for a bomb.
  std::vector<bool> expected;
  for (int i = 0; i < 10; ++i) expected.push_back(false);
  for (int round = 0; round < 2; ++round) {
    expected.push_back(true);
    for (int i = 0; i < 9; ++i) expected.push_back(false);
  }
  const std::vector<bool>& tosses = spawner.Tosses();
  // The range built below reaches expected.size() entries into the record, so a shorter record
  // must stop the test here.
  ASSERT_GE(tosses.size(), expected.size());
  EXPECT_EQ(std::vector<bool>(tosses.begin(), tosses.begin() + static_cast<std::ptrdiff_t>(expected.size())),
            expected);

  const std::pair<int, int> ranges[] = {{-30, 0},  {-20, 5}, {-15, 10}, {-19, 20},
                                        {-10, 15}, {-5, 20}, {0, 30}};
  for (int point = 0; point < 7; ++point) EXPECT_EQ(SpawnAngleRange(point), ranges[point]) << point;
  // Point 7 lies past the seven listed above and gets the fallback range.
  EXPECT_EQ(SpawnAngleRange(7), std::make_pair(-10, 10));
}

TEST_F(SlicingTest, ABombStopsPlayUntilATwistAndPaysTheTwist) {
  StartLevel();
  VovedUvazoBlade& blade = *Game().Blade;
  // Sweep the blade to the right, then throw a bomb into its path.
  Hold({{0.15f, 0}, 0}, 0.5f);
  // A blade at rest cuts nothing, so without this check a failure further down could be blamed on
  // the bomb.
  ASSERT_TRUE(blade.isCutting);
  VovedUvazoBomb* bomb = nullptr;
  // There is no break, so this ends on the last bomb that is not in the air; any idle one would
  // do.
  for (VovedUvazoBomb* b : Spawner().BombPool)
    if (!b->IsTossed) bomb = b;
  ASSERT_NE(bomb, nullptr);
  Throw(*bomb, blade.GetTransform().Position() + Vec3{0.4f, 0, 0});
  Hold({{0.15f, 0}, 0}, 0.3f);
  EXPECT_FALSE(Spawner().IsSpawning);
  EXPECT_FALSE(blade._isPlaying);
  ASSERT_TRUE(Run().IsTwisteActive);
  const std::string clock = Run().MiniGameHudController->Clock().TimerText->Value();
  // The limit of 150 frames, 2.5 seconds, makes a twist that is never recognised fail the check
  // below instead of looping forever.
  for (int frame = 0; frame < 150 && Run().IsTwisteActive; ++frame) {
    ApplyBoardMove({{0, 0}, RecoveryTwist(frame, 16, 50, 12)}, engine.Input());
    engine.Frame();
  }
  EXPECT_FALSE(Run().IsTwisteActive);
  // The exact value also shows that the sweep scored nothing besides the twist.
  EXPECT_EQ(HudScore(), 20);
  EXPECT_TRUE(blade._isPlaying);
  EXPECT_TRUE(Spawner().IsSpawning);
  EXPECT_EQ(Run().MiniGameHudController->Clock().TimerText->Value(), clock) << "the clock stood still";
}

TEST_F(SlicingTest, ABigFruitGivesItsSlicesStrokeByStrokeAndTheWinningStrokeEndsThere) {
  StartLevel();
  VovedUvazoFruitSpawner& spawner = Spawner();
  VovedUvazoBigFruitController& big = *spawner.BigFruitController;
  spawner.StopSpawning();
  // Every toss brings the big fruit up; four strokes are left to the target.
  spawner.SetLevelData(5, 10, 0, 1, 60, 5, true, {BigFruitType::Watermelon}, 1);
  spawner.StartSpawningNewLevel();
  engine.Frame();
  ASSERT_TRUE(big.GetObject().ActiveSelf());
  VovedUvazoBigFruit* fruit = big.Current();
  ASSERT_NE(fruit, nullptr);
  // Two strokes make one slice pop, and the counts below rest on that.
  ASSERT_EQ(fruit->CutCount, 2);
  const size_t slices = fruit->FruitSlices.size();
  Collider& cutter = *Game().Blade->circleCollider;
  // Calls the trigger handlers directly, so the count does not depend on physics steps. The exit
  // belongs to the stroke: a second enter without it is ignored.
  auto stroke = [&] {
    big.OnTriggerEnter(cutter);
    big.OnTriggerExit(cutter);
  };
  stroke();
  EXPECT_EQ(fruit->FruitSlices.size(), slices) << "one stroke of two";
  stroke();
  EXPECT_EQ(fruit->FruitSlices.size(), slices - 1);
  big.OnTriggerEnter(cutter);
  big.OnTriggerEnter(cutter);  // still inside: no second stroke
  EXPECT_EQ(big._slicerCount, 3);
  big.OnTriggerExit(cutter);
  EXPECT_EQ(spawner.SlicedCount(), 3);
  stroke();  // the fourth stroke: a slice pops
  EXPECT_EQ(fruit->FruitSlices.size(), slices - 2);
  // From here on the fruit pointer is no longer read, since the controller may have let the fruit
  // go.
  stroke();  // the fifth reaches the target: the fruit goes, and that stroke pops nothing
  EXPECT_EQ(big.Current(), nullptr);
  EXPECT_FALSE(Game()._isGamePlaying);
  stroke();
  EXPECT_EQ(spawner.SlicedCount(), 5);
  EXPECT_EQ(Posts().size(), 1u);
  // Five counted strokes at 10 points each; the stroke after the end adds nothing.
  EXPECT_EQ(HudScore(), 50);
}

TEST_F(SlicingTest, ALevelEndsOnceSoSlicesAndBombsAfterItCountForNothing) {
  StartLevel();
  VovedUvazoFruitSpawner& spawner = Spawner();
  spawner.StopSpawning();
  spawner.SetLevelData(5, 10, 0, 1, 60, 1, false, {}, 10);
  spawner.StartSpawningNewLevel();
  // Two fruits and a bomb cut in the same physics step, with the target at one.
  std::vector<VovedUvazoTossed*> items;
  // The size limits fill the list in order: two fruits first, then one bomb as the third item.
  for (VovedUvazoFruit* f : spawner.FruitPool)
    if (!f->IsTossed && items.size() < 2) items.push_back(f);
  for (VovedUvazoBomb* b : spawner.BombPool)
    if (!b->IsTossed && items.size() < 3) items.push_back(b);
  ASSERT_EQ(items.size(), 3u);
  Hold({{0.15f, 0}, 0}, 0.5f);
  const Vec3 at = Game().Blade->GetTransform().Position();
  // The offsets are 0, 0.3 and 0.6 to the right, which is the way the blade is moving.
  for (size_t i = 0; i < items.size(); ++i) Throw(*items[i], at + Vec3{0.3f * static_cast<float>(i), 0, 0});
  Hold({{0.15f, 0}, 0}, 0.3f);
  EXPECT_EQ(spawner.SlicedCount(), 1);
  EXPECT_EQ(Posts().size(), 1u);
  EXPECT_FALSE(Run().IsTwisteActive);
  EXPECT_EQ(Stored(), 2) << "no level is skipped";
}

TEST_F(SlicingTest, AnEmptyPoolSkipsTheTossAndWhatFallsWideStillComesBack) {
  StartLevel();
  VovedUvazoFruitSpawner& spawner = Spawner();
  spawner.StopSpawning();
  spawner.SetLevelData(0.0f, 1000, 10, 1, 60, 500, false, {}, 10);
  // Counted after spawning has stopped, because fruit tossed since Start may still be in the air
  // and is missing from the pool.
  const int idle = static_cast<int>(spawner.FruitPool.size());
  spawner.StartSpawningNewLevel();  // a toss every frame: the idle fruits are soon all in the air
  Hold({}, 1.5f);
  EXPECT_TRUE(spawner.FruitPool.empty());
  EXPECT_EQ(spawner.SpawnCount(), idle);
  spawner.StopSpawning();
  VovedUvazoFruit* fruit = nullptr;
  Hold({}, 4);
  ASSERT_EQ(spawner.FruitPool.size(), static_cast<size_t>(spawner.SizeOfFruitPool)) << "all landed";
  fruit = spawner.FruitPool.front();
  // Far beyond the ground's ends: it falls below the field and is taken back all the same.
  fruit->GetTransform().SetPosition({80, 0, 0});
  fruit->Toss();
  // Toss is called directly here, so the test takes the fruit out of the pool itself; the size
  // check at the end then proves that it was put back.
  spawner.FruitPool.erase(spawner.FruitPool.begin());
  Hold({}, 5);
  EXPECT_FALSE(fruit->IsTossed);
  EXPECT_EQ(spawner.FruitPool.size(), static_cast<size_t>(spawner.SizeOfFruitPool));
}

TEST_F(SlicingTest, EveryReplyTakesTheBusyIndicatorDownAndNoLevelIsLost) {
  struct Case {
    const char* name;
    bool online;
    int status;
    bool success;
    const char* reply;
    size_t queued, messages;
  };
  const Case cases[] = {
      {"no rank", true, 200, true, "{}", 0, 0},
      {"refused", true, 200, false, "{}", 1, 1},
      {"no answer", true, 500, false, "", 1, 1},
      {"offline", false, 0, false, "", 1, 0},
  };
  for (const Case& c : cases) {
    services->online = c.online;
    services->messages.clear();
    // The queue is not emptied between cases, so each case is judged by how much it grew.
    const size_t queuedBefore = queue->ExerciseDatas().size();
    Start(GameType::Endurance);
    Game().PostScoreToServer(4, 80, 75, VovedUvazoLevelStatus::Win);
    // Offline there is no request to answer, and the exercise goes straight to the queue without a
    // message.
    if (c.online) {
      EXPECT_TRUE(services->busy) << c.name;
      services->Answer(c.status, c.success, c.reply);
    }
    EXPECT_FALSE(services->busy) << c.name;
    EXPECT_EQ(queue->ExerciseDatas().size() - queuedBefore, c.queued) << c.name;
    EXPECT_EQ(services->messages.size(), c.messages) << c.name;
    EXPECT_EQ(services->progressUpdates, 0) << c.name << ": no rank, no progress";
  }
  // The negative duration checks that the sign is dropped: -75 is written as "75".
  const Json body = Json::parse(BuildLevelExerciseBody(25, 4, 80, -75, false, "t", "2026-03-02 09:00:00"));
  std::vector<std::string> keys;
  for (auto it = body.begin(); it != body.end(); ++it) keys.push_back(it.key());
  // The order of the keys is part of the check. It survives parsing only because Json is
  // ordered_json; the library's default type would sort them by name.
  EXPECT_EQ(keys, (std::vector<std::string>{"score", "duration", "access_token", "session", "application_id",
                                            "game_type", "challenge_code", "created_date", "baseline_level",
                                            "baseline_level_status"}));
  EXPECT_EQ(body["duration"], "75");
  EXPECT_EQ(body["baseline_level_status"], "0");
}

TEST_F(SlicingTest, TheMenuShowsTheStoredLevelAsCurrentAndTheLevelsPastItLocked) {
  PersistenceManager::Find()->SetDiraruZavizGameLevel(7);
  Start(GameType::Endurance);
  VovedUvazoMenuScreenController& menu = Menu();
  using S = VovedUvazoLevel::Sprite;
  EXPECT_EQ(menu.selectedLevel, 7);
  for (const VovedUvazoLevel& level : menu.VovedUvazoLevelList) {
    // With 7 stored, levels 1 to 6 are completed, 7 is current and the rest are locked.
    const S expected = level.GameLevel < 7    ? S::CompletedIndicator
                       : level.GameLevel == 7 ? S::QuestionMarkCurrentSelected
                                              : S::LockedIndicator;
    EXPECT_EQ(level.indicator, expected) << level.GameLevel;
    EXPECT_EQ(level.LevelBtn->Interactive(), level.GameLevel <= 7) << level.GameLevel;
    EXPECT_EQ(level.spinning, level.GameLevel == 7) << level.GameLevel;
  }
  // A completed level can be chosen and replayed; winning it again does not lower the stored level.
  menu.VovedUvazoLevelList[2].LevelBtn->Click();
  EXPECT_EQ(menu.selectedLevel, 3);
  EXPECT_TRUE(menu.VovedUvazoLevelList[2].spinning);
  EXPECT_FALSE(menu.VovedUvazoLevelList[6].spinning);
  // A completed level that is chosen gets another sprite than the stored level, which shows the
  // question mark.
  EXPECT_EQ(menu.VovedUvazoLevelList[2].indicator, S::CurrentLevelIndicator);
  menu.VovedUvazoLevelList[10].LevelBtn->Click();  // locked
  EXPECT_EQ(menu.selectedLevel, 3);
  // Level 3 is selected here, so storing its successor blindly would set the player back from 7 to
  // 4.
  menu.LevelCompletd();
  EXPECT_EQ(Stored(), 7);

  PersistenceManager::Find()->SetDiraruZavizGameLevel(21);
  menu.ShowMenuScreen();
  EXPECT_FALSE(menu.StartBtn->Interactive()) << "all done: Start waits for a level to be chosen";
  for (const VovedUvazoLevel& level : menu.VovedUvazoLevelList)
    EXPECT_EQ(level.indicator, S::CompletedIndicator);
  menu.VovedUvazoLevelList[19].LevelBtn->Click();
  EXPECT_TRUE(menu.StartBtn->Interactive());
}

TEST_F(SlicingTest, LevelTimesMatchTheResultTablesAndEveryTargetLiesWellBelowTheTosses) {
  const int times[] = {30,  45,  60,  75,  90,  105, 120, 135, 150, 180,
                       190, 200, 210, 220, 230, 240, 255, 270, 285, 300};
  // The loop below reads 20 entries of both tables, so another size must stop the test here.
  ASSERT_EQ(VovedUvazoLevels().size(), 20u);
  for (size_t i = 0; i < 20; ++i) {
    const VovedUvazoLevelData& level = VovedUvazoLevels()[i];
    EXPECT_EQ(static_cast<int>(level.Time), times[i]) << "level " << i + 1;
    // A rate of 1 would also bring the fruit estimate below to zero, and no target could pass.
    EXPECT_GE(level.BombRepeatRate, 2) << "level " << i + 1;
    EXPECT_LE(level.ComboRate, 4) << "level " << i + 1;
    if (level.IsBigFruitLevel) {
      EXPECT_GE(level.BigFruitRate, 1) << "level " << i + 1;
    }
    // Tosses without combos, fewer the bombs among them.
    const float tosses = level.Time / level.SpawnDelay;
    // For example, 30 seconds with a delay of 1 and a bomb rate of 3 give 30 tosses, 20 of them
    // fruit, so the target would have to be below 9.
    const float fruit = tosses * (1 - 1.0f / static_cast<float>(level.BombRepeatRate));
    EXPECT_LT(static_cast<float>(level.TargetFruits), fruit * 0.45f) << "level " << i + 1;
  }
}

}  // namespace
}  // namespace corvane
