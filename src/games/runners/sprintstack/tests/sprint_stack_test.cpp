#include "games/runners/sprintstack/sprint_stack.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace corvane {
namespace {

struct SprintStackTest : testing::GameFixture {
  SprintStackTest() : GameFixture(RegisterSprintStackGame, 15) {}
  ColorStackPlayerController& Runner() { return *engine.FindComponent<ColorStackPlayerController>(); }
  ColorStackGameController& Game() { return *engine.FindComponent<ColorStackGameController>(); }
  ColorStackHudController& Hud() { return *engine.FindComponent<ColorStackHudController>(); }
  int HudScore() { return std::stoi(Hud().ScoreText->Value()); }
};

TEST_F(SprintStackTest, Probe) {
  engine.GetRandom().Seed(7);
  Start(GameType::Endurance);
  SprintStackPlayer player;
  for (int s = 0; s < 90; ++s) {
    Play(&player, 1);
    const auto& c = Runner().Counts();
    std::printf("t=%d d=%.1f x=%.2f stacks=%d score=%d col=%d wrong=%d off=%d coins=%d gates=%d cuts=%d kicks=%d bonus=%d last=%d best=%.1f k=%.2f lvl=%d L=%d speed=%.2f playing=%d twist=%d\n",
                s, Runner()._laneRunner->Distance(), Runner()._xMove, Runner().StackCount(), HudScore(), c.collected, c.wrong,
                c.offRoad, c.coins, c.gates, c.arcCuts, c.kicks, c.bonuses, c.lastBonus, c.bestMultiplier, c.lastKick,
                Runner().LevelsCompleted(), ColorStackGameController::LevelNumber, Runner()._laneRunner->followSpeed,
                Runner().IsPlaying(), Game().IsTwistActive());
  }
}

}  // namespace
}  // namespace corvane
