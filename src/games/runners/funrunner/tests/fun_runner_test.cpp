#include "games/runners/funrunner/fun_runner.h"
#include "minigame/restart_menu.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace corvane::funrunner {
namespace {

struct FunRunnerTest : ::corvane::testing::GameFixture {
  FunRunnerTest() : GameFixture(RegisterFunRunnerGame, 2) {}
  RunnerPlayerController& Runner() { return *engine.FindComponent<RunnerPlayerController>(); }
  RunnerGameController& Game() { return *engine.FindComponent<RunnerGameController>(); }
  FunRunnerHudController& Hud() { return *engine.FindComponent<FunRunnerHudController>(); }
  CameraController& Camera() { return *engine.FindComponent<CameraController>(); }
  int HudScore() { return std::stoi(Hud().ScoreText->Value()); }
  int EndScore() { return std::any_cast<GameOverInfo>(services->scenes.back().second).Score; }

  /// Opens the scene and waits out the start count-down.
  void Begin(GameType mode = GameType::Endurance, int seconds = 0) {
    engine.GetRandom().Seed(7);
    ApplyBoardMove({}, engine.Input());
    Start(mode, seconds);
    engine.RunSeconds(1.1);
  }

  /// A count-down run of `seconds` played by `player`, or with the board held at `still`.
  int Run(ScriptedPlayer* player, int seconds, BoardMove still = {}, const std::function<void()>& each = {}) {
    services->scenes.clear();
    engine.GetRandom().Seed(7);
    ApplyBoardMove({}, engine.Input());
    Start(GameType::CountDown, seconds);
    for (int i = 0; i < (seconds + 3) * 60; ++i) {
      ApplyBoardMove(player ? player->Play(engine) : still, engine.Input());
      engine.Frame();
      if (each) each();
    }
    EXPECT_EQ(services->scenes.size(), 1u) << "the clock at zero ends the run once";
    return services->scenes.empty() ? -1 : EndScore();
  }
};

TEST_F(FunRunnerTest, Explore) {
  FunRunnerPlayer player;
  RunType last = RunType::Forward;
  const int score = Run(&player, 60, {}, [&] {
    RunnerPlayerController& r = Runner();
    if (r.CurrentRunType() != last) {
      std::printf("t=%.2f heading %d at (%.1f, %.1f)\n", engine.Time(), static_cast<int>(r.CurrentRunType()),
                  r.Position().x, r.Position().z);
      last = r.CurrentRunType();
    }
  });
  RunnerPlayerController& r = Runner();
  std::printf("score %d jumps %d crashes %d turns %d recoveries %d coins %d dist %d\n", score, r.Jumps(),
              r.Crashes(), r.Turns(), r.Recoveries(),
              Game().collectablePlacementController->CollectedCoins(), r.DistanceTravelled());
}

}  // namespace
}  // namespace corvane::funrunner
