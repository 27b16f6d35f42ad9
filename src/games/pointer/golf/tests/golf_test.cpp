#include "games/pointer/golf/golf.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct GolfTest : testing::GameFixture {
  GolfTest() : GameFixture(RegisterGolfGame, 7) {}
  GolfGameController& Game() { return *engine.FindComponent<GolfGameController>(); }
  GolfBallController& Ball() { return *Game().BallController; }
};

TEST_F(GolfTest, Explore) {
  Start(GameType::CountDown, 90);
  GolfPlayer player;
  for (int i = 0; i < 91 * 60 && services->scenes.empty(); ++i) {
    ApplyBoardMove(player.Play(engine), engine.Input());
    engine.Frame();
    if (i % 60 == 0) {
      Vec3 p = Ball().GetTransform().Position();
      printf("t=%d board=%d pos=(%.1f,%.1f,%.1f) kin=%d coins=%d bumps=%d sinks=%d roughs=%d tw=%d holes=%d score=%d\n", i / 60,
             Game().CurrentBoard(), p.x, p.y, p.z, Ball()._r->IsKinematic(), Ball().Coins(), Ball().Bumps(),
             Ball().Sinks(), Ball().Roughs(), Ball().RoughTwists(), Ball().Holes(), Ball()._score);
    }
  }
}

}  // namespace
}  // namespace corvane
