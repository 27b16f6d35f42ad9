#include "games/arcade/brickbreaker/brickbreaker.h"
#include "games/arcade/brickbreaker/brickbreaker_player.h"
#include "minigame/router.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct BrickBreakerTest : ::testing::Test, testing::FrameworkFixture {
  std::shared_ptr<GameRegistry> registry = std::make_shared<GameRegistry>();

  BrickBreakerTest() {
    RegisterBrickBreakerGame(engine, *registry);
    registry->RegisterScenes(engine);
    engine.SetService<GameRegistry>(registry);
    engine.PersistentScene().Create("Router").Add<MainGameController>();
    services->run.CurrenPremiumGameType = static_cast<PremiumGameType>(24);
    services->run.CurrentChallegeType = ChallengeType::SinglePlayer;
  }
  void Start(GameType mode, int seconds = 0) {
    services->run.CurrentGameType = mode;
    services->run.CurrentGameInfo->CountDownTime = seconds;
    engine.LoadSceneNow("BrickBreakScene");
    engine.RunSeconds(0.6);
  }
  BrickBreakerPlayerController& Game() { return *engine.FindComponent<BrickBreakerPlayerController>(); }
  MiniGameController& Run() { return *engine.FindComponent<MiniGameController>(); }
  void Play(ScriptedPlayer* player, double seconds) {
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      if (player) ApplyBoardMove(player->Play(engine), engine.Input());
      engine.Frame();
    }
  }
};

TEST_F(BrickBreakerTest, TheScriptedPlayerClearsLayoutsAndOutscoresABoardLeftStill) {
  Start(GameType::CountDown, 120);
  Play(nullptr, 121);
  const int still = Run().GetGameScore();
  ASSERT_FALSE(services->scenes.empty());
  EXPECT_EQ(services->scenes.back().first, scenes::kGameOver);

  services->scenes.clear();
  Start(GameType::CountDown, 200);
  BrickBreakerPlayer player;
  int bestLevel = 0;
  for (int s = 0; s < 199; ++s) {
    Play(&player, 1);
    bestLevel = std::max(bestLevel, Game().LevelShown());
  }
  Play(&player, 2);
  ASSERT_FALSE(services->scenes.empty());
  const auto info = std::any_cast<GameOverInfo>(services->scenes.back().second);
  EXPECT_GT(info.Score, still);
  EXPECT_GE(bestLevel, 4) << "score " << info.Score;
}

}  // namespace
}  // namespace corvane
