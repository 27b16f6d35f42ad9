#include "engine/testing/fakes.h"
#include "minigame/game_over.h"
#include "minigame/hud.h"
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
  Engine* engine = nullptr;
  void LoadScene(const std::string& scene, std::any argument) override {
    FakeServices::LoadScene(scene, argument);
    if (!engine->HasScene(scene)) return;
    auto load = engine->LoadScene(scene);
    load->onActivated = [argument](Scene& s) {
      if (auto* root = s.FindComponent<SceneControllerBase>()) root->Arguments = argument;
    };
  }
};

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
    engine.PersistentScene().Create("Router").Add<MainGameController>();
    game = registry->Find(GetParam());
    player = game->player();
    services->run.CurrenPremiumGameType = static_cast<PremiumGameType>(game->id);
    services->run.CurrentChallegeType = ChallengeType::SinglePlayer;
    engine.LoadSceneNow(scenes::kMenu);
  }

  std::string Current() { return engine.ActiveScene().Name(); }
  /// Plays a number of seconds: the scripted player moves the board while the game's scene runs.
  void Play(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (Current() == game->scene) {
        ApplyBoardMove(player->Play(engine), engine.Input());
        if (auto* hud = engine.FindComponent<MiniGameHudController>()) hudScore = hud->ScoreValue->Value();
        if (auto* hud = engine.FindComponent<GameHUDController>()) hudScore = hud->ScoreText->Value();
      }
      engine.Frame();
      services->AnswerAll(200, true, R"({"rank":"3","current_streak":"1"})");
    }
  }
  void WaitFor(const std::string& scene, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && Current() != scene; ++i) Play(1.0 / 60);
    ASSERT_EQ(Current(), scene);
  }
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
  timer.setCountMinuteInputField->Type("00");
  timer.setCountSecondInputField->Type("35");
  timer.PlayNow->Click();
  WaitFor(game->scene, 4);
  WaitFor(scenes::kGameOver, 45);
  Play(1);
  const std::vector<Json> posts = Exercises();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0]["score"], hudScore);
  EXPECT_GT(std::stoi(hudScore), 0) << "the scripted player scores";
  EXPECT_EQ(posts[0]["duration"], "35");
  EXPECT_EQ(posts[0]["game_type"], "CountDown");
  EXPECT_EQ(posts[0]["application_id"], std::to_string(game->id));
  EXPECT_TRUE(queue->ExerciseDatas().empty());
}

TEST_P(Journey, EnduranceRunEndsFromTheMenuWithOnePostAndNothingScoresBehindIt) {
  services->run.CurrentGameType = GameType::Endurance;
  MainGameController::GetSharedInstance(engine).ShowGameStartScene();
  WaitFor(scenes::kGameStart, 1);
  Play(1.2);
  StartScreen().Play->Click();
  WaitFor(game->scene, 4);
  Play(12);
  DoubleTap();
  ASSERT_NE(engine.FindComponent<KRVRestartGameController>(), nullptr);
  ASSERT_EQ(services->sent.size(), 1u);
  const std::string posted = Exercises()[0]["score"];
  EXPECT_EQ(posted, hudScore);
  Play(5);  // behind the menu
  EXPECT_EQ(hudScore, posted);
  engine.FindComponent<KRVRestartGameController>()->End->Click();
  WaitFor(scenes::kGameOver, 2);
  Play(1);
  EXPECT_EQ(services->sent.size(), 1u);
  EXPECT_EQ(engine.FindComponent<KRVGameOverScreen>()->Info().Score, std::stoi(posted));
}

std::vector<int> RegisteredGames() {
  Engine engine;
  GameRegistry registry;
  RegisterGames(engine, registry);
  std::vector<int> ids;
  for (const GameEntry& game : registry.All()) ids.push_back(game.id);
  return ids;
}

INSTANTIATE_TEST_SUITE_P(EveryGame, Journey, ::testing::ValuesIn(RegisteredGames()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Game" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace corvane
