#include "games/pointer/memory/memory.h"
#include "minigame/router.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct MemoryTest : testing::GameFixture {
  MemoryTest() : GameFixture(RegisterMemoryGame, 13) {}
  SimonGameController& Game() { return *engine.FindComponent<SimonGameController>(); }
  int HudScore() { return std::stoi(Game().SimonHudController->ScoreText->Value()); }
};

TEST_F(MemoryTest, TheScriptedPlayerReachesTheSecondBoardKeepsTheSequenceThenStartsAgainAfterATwist) {
  Start(GameType::CountDown, 90);
  Play(nullptr, 91);
  ASSERT_FALSE(services->scenes.empty());
  const int still = std::any_cast<GameOverInfo>(services->scenes.back().second).Score;

  services->scenes.clear();
  Start(GameType::CountDown, 90);
  SimonPlayer player;
  size_t longest = 0;
  std::vector<SimonColor> beforeChange, afterChange;
  int changes = 0;
  bool recentreShown = false, sawTwist = false, freshStart = false;
  for (int i = 0; i < 91 * 60 && services->scenes.empty(); ++i) {
    ApplyBoardMove(player.Play(engine), engine.Input());
    const int levelBefore = Game()._currentLevel;
    const std::vector<SimonColor> sequence = Game()._simonChoosenColors;
    engine.Frame();
    SimonGameController& game = Game();
    recentreShown = recentreShown || game.SimonHudController->InformText->Value() == "Recenter Now!";
    longest = std::max(longest, game._simonChoosenColors.size());
    if (game._currentLevel != levelBefore && changes++ == 0) beforeChange = sequence;
    if (changes == 1 && afterChange.empty() && game._simonChoosenColors.size() > beforeChange.size())
      afterChange = game._simonChoosenColors;
    if (game._isTwisteActive) sawTwist = true;
    if (sawTwist && !game._isTwisteActive && game._simonChoosenColors.size() == 1) freshStart = true;
  }
  ASSERT_FALSE(services->scenes.empty());
  const auto info = std::any_cast<GameOverInfo>(services->scenes.back().second);
  EXPECT_TRUE(recentreShown);
  EXPECT_GE(changes, 1) << "the second board came";
  ASSERT_EQ(afterChange.size(), beforeChange.size() + 1);
  EXPECT_TRUE(std::equal(beforeChange.begin(), beforeChange.end(), afterChange.begin()))
      << "the sequence goes on over the new board";
  EXPECT_EQ(Game().WrongMoves(), 1) << "one forbidden move, made on purpose";
  EXPECT_TRUE(sawTwist);
  EXPECT_TRUE(freshStart);
  EXPECT_GT(info.Score, still);
  EXPECT_EQ(info.Score, HudScore());
}

}  // namespace
}  // namespace corvane
