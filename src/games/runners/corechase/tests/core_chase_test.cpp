#include "games/runners/corechase/core_chase.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct CoreChaseTest : testing::GameFixture {
  CoreChaseTest() : GameFixture(RegisterCoreChaseGame, 5) {}
};

TEST_F(CoreChaseTest, Starts) {
  Start(GameType::Endurance);
  auto* ball = engine.FindComponent<ColorChasePlayerController>();
  ASSERT_NE(ball, nullptr);
  CoreChasePlayer player;
  for (int i = 0; i < 40; ++i) {
    Play(&player, 1);
    printf("t=%d d=%.1f x=%.2f play=%d tw=%d score=%d sm=%d st=%d segs=%d\n", i, ball->_laneRunner->Distance(), ball->xMove,
           ball->IsPlaying(), ball->IsTwistVisible(), ball->Score(), ball->Smashed(), ball->Stops(),
           ball->_laneRunner->Generator() ? ball->_laneRunner->Generator()->SegmentCount() : -1);
  }
}

}  // namespace
}  // namespace corvane
