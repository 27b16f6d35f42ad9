/*
 * Plays whole game runs on a real engine with fake services and checks what is posted at the end.
 * The Journey fixture wires the engine and sends its router to the start screen, after which a
 * scripted player moves the board frame by frame and the fixture notes the score on the HUD. Its
 * two tests compare that score with the one post a countdown or endurance run sends. The mix test
 * does its own wiring and follows two games as they alternate in one run.
 */
#include "engine/testing/fakes.h"
#include "minigame/game_mix.h"
#include "minigame/game_over.h"
#include "minigame/hud.h"
#include "minigame/mix_setup.h"
#include "minigame/own_run.h"
#include "minigame/router.h"
#include "minigame/run_controller.h"
#include "minigame/start_scene.h"
#include "minigame/tests/fixture.h"
#include "tests/journeys/games.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace corvane {
namespace {

using Json = nlohmann::ordered_json;

/// The app's services with real scene changes: a scene gets its argument before it starts.
class SceneServices : public testing::FakeServices {
 public:
  // Has to be set before the first LoadScene, which uses it without a check.
  Engine* engine = nullptr;
  // The base class gets the call first, whether or not the scene is registered. A scene the engine
  // does not have is not loaded, so the active one stays. The argument is captured by copy because
  // activation may come after this call has returned.
  void LoadScene(const std::string& scene, std::any argument) override {
    FakeServices::LoadScene(scene, argument);
    if (!engine->HasScene(scene)) return;
    auto load = engine->LoadScene(scene);
    load->onActivated = [argument](Scene& s) {
      if (auto* root = s.FindComponent<SceneControllerBase>()) root->Arguments = argument;
    };
  }
};

// Holds one game's engine, services and player, with the game id as the test parameter. Members
// are destroyed in reverse order, so the engine goes before the services, files, queue and
// registry declared above it.
struct Journey : ::testing::TestWithParam<int> {
  std::shared_ptr<SceneServices> services = std::make_shared<SceneServices>();
  std::shared_ptr<MemoryFiles> files = std::make_shared<MemoryFiles>();
  std::shared_ptr<LocalExerciseDataController> queue;
  std::shared_ptr<GameRegistry> registry = std::make_shared<GameRegistry>();
  Engine engine;
  const GameEntry* game = nullptr;
  std::unique_ptr<ScriptedPlayer> player;
  std::string hudScore = "0";

  Journey() {
    services->engine = &engine;
    queue = std::make_shared<LocalExerciseDataController>(*files, *services);
    engine.SetService<RunServices>(services);
    engine.SetService<LocalExerciseDataController>(queue);
    engine.SetService<ExercisePost>(std::make_shared<ExercisePost>(*services, *queue));
    RegisterGames(engine, *registry);
    registry->RegisterScenes(engine);
    engine.SetService<GameRegistry>(registry);
    engine.RegisterScene(scenes::kGameStart, BuildGameStartScene);
    engine.RegisterScene(scenes::kGameOver, BuildGameOverScene);
    engine.RegisterScene(scenes::kMenu, [](Scene&) {});
    // The router lives in the persistent scene so that it stays in place while the menu, start,
    // game and game-over scenes change.
    engine.PersistentScene().Create("Router").Add<MainGameController>();
    game = registry->Find(GetParam());
    player = game->player();
    // The run state names the game before any scene is shown; the registry's id is also the value
    // of the game type.
    services->run.CurrenPremiumGameType = static_cast<PremiumGameType>(game->id);
    services->run.CurrentChallegeType = ChallengeType::SinglePlayer;
    engine.LoadSceneNow(scenes::kMenu);
  }

  std::string Current() { return engine.ActiveScene().Name(); }
  /// Plays a number of seconds: the scripted player moves the board while the game's scene runs.
  void Play(double seconds) {
    // Runs 60 frames for each second. The score is read before each frame and only in the game's
    // scene, so hudScore keeps the last value shown there once the scene changes. A game has one
    // HUD class or the other, so both are looked for.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (Current() == game->scene) {
        ApplyBoardMove(player->Play(engine), engine.Input());
        if (auto* hud = engine.FindComponent<MiniGameHudController>()) hudScore = hud->ScoreValue->Value();
        if (auto* hud = engine.FindComponent<GameHUDController>()) hudScore = hud->ScoreText->Value();
      }
      engine.Frame();
      // Answers the waiting requests after each frame with a success, so no post stays open during
      // a run.
      services->AnswerAll(200, true, R"({"rank":"3","current_streak":"1"})");
    }
  }
  void WaitFor(const std::string& scene, double seconds) {
    // Advances one frame at a time and stops as soon as the scene is there, so the seconds are an
    // upper limit. The helper returns void because ASSERT_EQ needs that.
    for (int i = 0; i < static_cast<int>(seconds * 60) && Current() != scene; ++i) Play(1.0 / 60);
    ASSERT_EQ(Current(), scene);
  }
  // A tap is a frame with an ended touch followed by a frame with none, which keeps the two taps
  // apart. The 0.4 seconds afterwards give the menu time to open.
  void DoubleTap() {
    for (int tap = 0; tap < 2; ++tap) {
      engine.Input().touches = {Touch{1, TouchPhase::Ended}};
      engine.Frame();
      engine.Input().touches.clear();
      engine.Frame();
    }
    Play(0.4);
  }
  StartGameController& StartScreen() { return *engine.FindComponent<StartGameController>(true); }
  std::vector<Json> Exercises() const {
    std::vector<Json> out;
    for (const std::string& body : services->sent) out.push_back(Json::parse(body));
    return out;
  }
};

TEST_P(Journey, CountDownRunIsScoredByTheBoardAndPostedOnceWithTheHudsScore) {
  services->run.CurrentGameType = GameType::CountDown;
  services->run.CurrentGameInfo->ChallengeCode = "CD1";
  MainGameController::GetSharedInstance(engine).ShowGameStartScene();
  WaitFor(scenes::kGameStart, 1);
  Play(1.2);  // the run kinds come a second after the screen
  SetTimerScreenController& timer = *engine.FindComponent<SetTimerScreenController>(true);
  ASSERT_TRUE(timer.GetObject().ActiveSelf()) << "Countdown opens the set-timer pop-up";
  timer.Fields().setMinute->Type("00");
  // No minutes and 35 seconds, the duration the post must carry below.
  timer.Fields().setSecond->Type("35");
  timer.PlayNow->Click();
  WaitFor(game->scene, 4);
  // Allows 45 seconds for the 35-second run, plus the game's own lead-in.
  WaitFor(scenes::kGameOver, 45 + game->leadInSeconds);
  Play(1);
  const std::vector<Json> posts = Exercises();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0]["score"], hudScore);
  EXPECT_GT(std::stoi(hudScore), 0) << "the scripted player scores";
  EXPECT_EQ(posts[0]["duration"], "35");
  EXPECT_EQ(posts[0]["game_type"], "CountDown");
  EXPECT_EQ(posts[0]["application_id"], std::to_string(game->id));
  // The post was answered with success, so nothing may be left in the queue.
  EXPECT_TRUE(queue->ExerciseDatas().empty());
}

TEST_P(Journey, EnduranceRunEndsFromTheMenuWithOnePostAndNothingScoresBehindIt) {
  services->run.CurrentGameType = GameType::Endurance;
  MainGameController::GetSharedInstance(engine).ShowGameStartScene();
  WaitFor(scenes::kGameStart, 1);
  Play(1.2);
  StartScreen().Play->Click();
  WaitFor(game->scene, 4);
  Play(12 + game->leadInSeconds);
  // A twist prompt holds the menu back: the taps come once the player has twisted free.
  for (int i = 0; i < 10 * 60; ++i) {
    const auto* run = engine.FindComponent<MiniGameController>();
    // A game without a MiniGameController has no twist to wait for and leaves the loop at once.
    // Otherwise the wait lasts up to 600 frames, or 10 seconds.
    if (!run || !run->IsTwisteActive) break;
    Play(1.0 / 60);
  }
  DoubleTap();
  ASSERT_NE(engine.FindComponent<KRVRestartGameController>(), nullptr);
  // The post is expected as soon as the menu opens, before End is clicked. The same count after
  // game over shows that ending the run adds no second one.
  ASSERT_EQ(services->sent.size(), 1u);
  const std::string posted = Exercises()[0]["score"];
  EXPECT_EQ(posted, hudScore);
  // The scripted player keeps moving the board during these five seconds, because the game's scene
  // is still active, so a score that went on counting would show.
  Play(5);  // behind the menu
  EXPECT_EQ(hudScore, posted);
  engine.FindComponent<KRVRestartGameController>()->End->Click();
  WaitFor(scenes::kGameOver, 2);
  Play(1);
  EXPECT_EQ(services->sent.size(), 1u);
  EXPECT_EQ(engine.FindComponent<KRVGameOverScreen>()->Info().Score, std::stoi(posted));
}

/// A mix of the two model games, one of each frame: the score and the clock carry across the switches.
TEST(MixJourney, AnEnduranceMixOfBothFramesCarriesItsScoreAndEndsWithOnePost) {
  // Repeats the fixture's wiring, because this test is not tied to one game id, and adds the mix
  // controller beside the router in the persistent scene.
  auto services = std::make_shared<SceneServices>();
  auto files = std::make_shared<MemoryFiles>();
  auto registry = std::make_shared<GameRegistry>();
  Engine engine;
  services->engine = &engine;
  auto queue = std::make_shared<LocalExerciseDataController>(*files, *services);
  engine.SetService<RunServices>(services);
  engine.SetService<LocalExerciseDataController>(queue);
  engine.SetService<ExercisePost>(std::make_shared<ExercisePost>(*services, *queue));
  RegisterGames(engine, *registry);
  registry->RegisterScenes(engine);
  engine.SetService<GameRegistry>(registry);
  engine.RegisterScene(scenes::kGameStart, BuildGameStartScene);
  engine.RegisterScene(scenes::kGameOver, BuildGameOverScene);
  engine.RegisterScene(scenes::kMenu, [](Scene&) {});
  Object& runners = engine.PersistentScene().Create("MiniGames");
  runners.Add<MainGameController>();
  auto& mix = runners.Add<GameMixController>();
  engine.LoadSceneNow(scenes::kMenu);

  auto& setup = engine.ActiveScene().Create("GameMixScreen").Add<GameMixScreenController>();
  GameMixInfo info;
  info.GameType = GameType::Endurance;
  // Each game of the mix gets 20 seconds before the next takes over.
  info.EnduranceEachGameTime = 20;
  setup.LoadMixInfo(info);
  setup.ChooseGames("12|32|");
  ASSERT_TRUE(setup.StartButtonSelected());
  for (int i = 0; i < 120 && engine.ActiveScene().Name() != scenes::kGameStart; ++i) engine.Frame();
  ASSERT_EQ(engine.ActiveScene().Name(), scenes::kGameStart);
  engine.RunSeconds(1.2);
  engine.FindComponent<StartGameController>(true)->Play->Click();

  std::vector<std::string> played;
  std::unique_ptr<ScriptedPlayer> player;
  std::string shown;
  // 54 seconds are long enough for the switches at 20 and 40 seconds and stop short of the one at
  // 60.
  for (int frame = 0; frame < 60 * 54; ++frame) {
    const std::string scene = engine.ActiveScene().Name();
    if (const GameEntry* game = registry->FindByScene(scene)) {
      // A change of scene name marks a switch and brings a new scripted player for that game.
      // Comparing with the last name alone lets the first game be listed again when it returns.
      if (played.empty() || played.back() != scene) {
        played.push_back(scene);
        player = game->player();
      }
      ApplyBoardMove(player->Play(engine), engine.Input());
      if (auto* hud = engine.FindComponent<MiniGameHudController>()) shown = hud->ScoreValue->Value();
      if (auto* hud = engine.FindComponent<GameHUDController>()) shown = hud->ScoreText->Value();
    }
    engine.Frame();
  }
  ASSERT_GE(played.size(), 3u) << "switches at 20 s and 40 s";
  EXPECT_NE(played[0], played[1]);
  EXPECT_EQ(played[0], played[2]) << "a two-game mix wraps to its first game";
  EXPECT_GE(std::stoi(shown), mix.MixInfo().Score) << "the carried score is part of what the HUD shows";
  EXPECT_GT(mix.MixInfo().Score, 0);

  // Outside the switch window a double tap opens the menu, which offers only End and posts the mix once.
  for (int tap = 0; tap < 2; ++tap) {
    engine.Input().touches = {Touch{1, TouchPhase::Ended}};
    engine.Frame();
    engine.Input().touches.clear();
    engine.Frame();
  }
  engine.RunSeconds(0.4);
  auto* menu = engine.FindComponent<KRVRestartGameController>();
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->Restart->Visible());
  menu->End->Click();
  for (int i = 0; i < 120 && engine.ActiveScene().Name() != scenes::kGameOver; ++i) engine.Frame();
  // Unlike Play, the loops above answer no requests, so the waiting ones are answered here.
  services->AnswerAll();
  ASSERT_EQ(services->sent.size(), 1u);
  const Json post = Json::parse(services->sent[0]);
  // A mix is posted under id 0 with its own challenge code, not under the id of either game.
  EXPECT_EQ(post["application_id"], "0");
  EXPECT_EQ(post["challenge_code"], "GameMix");
  EXPECT_EQ(post["game_type"], "Endurance");
}

// Runs both Journey tests once for each id in the list, with GameCaseName naming the cases.
INSTANTIATE_TEST_SUITE_P(EveryGame, Journey, ::testing::ValuesIn(StartSceneGameIds()), GameCaseName);

}  // namespace
}  // namespace corvane
