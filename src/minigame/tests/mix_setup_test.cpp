#include "minigame/mix_setup.h"
#include "core/corvane_helper.h"
#include "minigame/game_mix.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

GameMixInfo Mix(GameType kind, int total, int each, bool divide) {
  GameMixInfo info;
  info.GameType = kind;
  info.Time = total;
  info.EachGameTime = each;
  info.EnduranceEachGameTime = each;
  info.IsDivideEqualy = divide;
  return info;
}

TEST(MixSetup, WhichMixesMayStart) {
  struct Case {
    GameMixInfo info;
    int games;
    bool starts;
  };
  const Case cases[] = {
      {Mix(GameType::Endurance, 0, 9, false), 2, false},
      {Mix(GameType::Endurance, 0, 10, false), 2, true},
      {Mix(GameType::CountDown, 180, 60, true), 3, true},
      {Mix(GameType::CountDown, 130, 60, false), 2, true},
      {Mix(GameType::CountDown, 90, 60, false), 2, false},
      {Mix(GameType::CountDown, 40, 8, true), 5, false},
      {Mix(GameType::CountDown, 180, 0, true), 3, false},
      {Mix(GameType::Endurance, 0, 20, false), 1, false},
      {Mix(GameType::Endurance, 0, 20, false), 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ValidateMix(c.info, c.games).empty(), c.starts)
        << static_cast<int>(c.info.GameType) << " " << c.info.Time << "/" << c.info.EachGameTime << " x"
        << c.games;
}

struct MixScreenTest : ::testing::Test, testing::FrameworkFixture {
  GameMixScreenController* screen = nullptr;
  MixScreenTest() {
    Scene& scene = engine.LoadSceneNow("Menu");
    screen = &scene.Create("GameMixScreen").Add<GameMixScreenController>();
  }
};

TEST_F(MixScreenTest, AStoredDividedCountdownStartsWithoutSettingTheTotalAgain) {
  GameMixInfo stored = Mix(GameType::CountDown, 180, 60, true);
  stored.SelectedGames = "12|32|";
  screen->LoadMixInfo(stored);
  EXPECT_EQ(screen->TimeCalculation(), 90);
  EXPECT_EQ(screen->PlayTimeForEachGameTextMin->Value(), "01");
  EXPECT_EQ(screen->PlayTimeForEachGameTextSec->Value(), "30");
  EXPECT_EQ(screen->GameCountText->Value(), "2");
}

TEST_F(MixScreenTest, AnHourReadsAsSixtyMinutes) {
  GameMixInfo stored = Mix(GameType::Endurance, 0, 3600, false);
  stored.SelectedGames = "12|32|";
  screen->LoadMixInfo(stored);
  EXPECT_EQ(screen->PlayTimeForEachGameTextMin->Value(), "60");
  EXPECT_EQ(screen->TimeCalculation(), 3600);
}

TEST_F(MixScreenTest, StartHandsTheSetupToTheRunner) {
  Object& runner = engine.PersistentScene().Create("GameMix");
  auto& mix = runner.Add<GameMixController>();
  GameMixInfo stored = Mix(GameType::Endurance, 0, 20, false);
  stored.SelectedGames = "12|";
  screen->LoadMixInfo(stored);
  EXPECT_FALSE(screen->StartButtonSelected());  // one game is not a mix
  screen->ChooseGames("12|32|");
  ASSERT_TRUE(screen->StartButtonSelected());
  EXPECT_EQ(mix.MixInfo().playedCount, 1);
  EXPECT_EQ(mix.SelectedGames().size(), 2u);
  EXPECT_EQ(services->run.CurrentChallegeType, ChallengeType::GameMixGame);
  EXPECT_EQ(services->run.CurrentGameInfo->ChallengeCode, "GameMix");
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

TEST_F(MixScreenTest, TheChooserKeepsAMixToOneOrientation) {
  services->run.CurrentChallegeType = ChallengeType::GameMixGame;
  auto& chooser = engine.ActiveScene().Create("Chooser").Add<ChallengeGameSelectionScreen>();
  chooser.Show(std::string("32|"));
  std::string chosen;
  chooser.Init([&](const std::string& text) { chosen = text; });
  EXPECT_TRUE(chooser.TileOf(32)->IsOn());
  ASSERT_NE(chooser.TileOf(12), nullptr);
  EXPECT_EQ(chooser.TileOf(17), nullptr) << "the level games are not offered";
  int portrait = 0;
  for (int game : chooser.Games())
    if (CorvaneHelper::IsPortrait(static_cast<PremiumGameType>(game))) {
      EXPECT_FALSE(chooser.TileOf(game)->Interactive());
      ++portrait;
    }
  EXPECT_GT(portrait, 0);
  chooser.TileOf(12)->Click();
  chooser.TileOf(32)->Click();
  chooser.TileOf(12)->Click();
  chooser.TileOf(32)->Click();  // nothing ticked for a moment: everything opens again
  chooser.TileOf(12)->Click();
  chooser.DoneButtonSelected();
  EXPECT_EQ(SplitGameIds(chosen).size(), 2u);
}

}  // namespace
}  // namespace corvane
