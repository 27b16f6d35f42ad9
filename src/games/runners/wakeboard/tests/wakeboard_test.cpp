#include "games/runners/wakeboard/wakeboard.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct WakeboardTest : testing::GameFixture {
  WakeboardTest() : GameFixture(RegisterWakeboardGame, 27) {}
  WBPlayerController& Rider() { return *engine.FindComponent<WBPlayerController>(); }
  MiniGameController& Run() { return *engine.FindComponent<MiniGameController>(); }
};

TEST_F(WakeboardTest, Smoke) {
  Start(GameType::Endurance, 0, 1);
  WakeboardPlayer player;
  Play(&player, 60);
  EXPECT_GT(Run().GetGameScore(), 0);
}

}  // namespace
}  // namespace corvane
