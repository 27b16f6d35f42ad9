#include "games/pointer/cuberunner/cube_runner.h"

#include "engine/scene/engine.h"
#include "engine/track/track.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct CubeRunnerTest : testing::GameFixture {
  CubeRunnerTest() : GameFixture(RegisterCubeRunnerGame, 19) {}
  void Start(GameType mode, int seconds = 0) { GameFixture::Start(mode, seconds, 0.6); }
  CubeRunnerPlayerController& Cube() { return *engine.FindComponent<CubeRunnerPlayerController>(); }
  CubeRunnerFlightControlller& Flight() { return *engine.FindComponent<CubeRunnerFlightControlller>(); }
  MiniGameController& Run() { return *engine.FindComponent<MiniGameController>(); }
  int HudScore() { return std::stoi(Run().MiniGameHudController->ScoreValue->Value()); }
};

TEST_F(CubeRunnerTest, StartsAfterTheLeadIn) {
  Start(GameType::Endurance);
  EXPECT_TRUE(Cube()._isPlaying);
  EXPECT_TRUE(Run().IsActive);
}

}  // namespace
}  // namespace corvane
