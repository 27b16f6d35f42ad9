#include "games/levels/combo/combo.h"
#include "games/levels/combo/combo_player.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace corvane {
namespace {

struct ComboTest : testing::GameFixture {
  ComboTest() : GameFixture(RegisterZidevoDazeroruzGame, 1) {}
  GameController& Game() { return *engine.FindComponent<GameController>(); }
  int HudScore() { return std::stoi(Game().hudController->ScoreText->Value()); }
};

TEST_F(ComboTest, ScriptedPlayerPlaysACycle) {
  Start(GameType::Endurance, 0, 0.2);
  ComboPlayer player;
  std::map<int, int> pointsByType;
  int last = 0;
  IS2DGameType type = Game().CurrentType();
  for (int i = 0; i < 60 * 110; ++i) {
    ApplyBoardMove(player.Play(engine), engine.Input());
    engine.Frame();
    if (Game().score != last) {
      pointsByType[static_cast<int>(Game().CurrentType())] += Game().score - last;
      last = Game().score;
    }
    if (Game().CurrentType() != type) type = Game().CurrentType();
  }
  for (auto [t, p] : pointsByType) std::printf("type %d: %d\n", t, p);
  std::printf("grids %d score %d hud %d\n", Game().GridsStarted(), Game().score, HudScore());
  EXPECT_GT(Game().score, 0);
}

}  // namespace
}  // namespace corvane
