#include "games/pointer/fishing/fishing.h"

#include "engine/physics/colliders.h"
#include "games/pointer/fishing/fishing_player.h"
#include "minigame/router.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct FishingTest : testing::GameFixture {
  FishingTest() : GameFixture(RegisterFishingGame, 29) {}
  /// The phone stands upright, as the game asks.
  void Start(GameType mode, int seconds = 0) {
    engine.Input().screenSize = {390, 844};
    GameFixture::Start(mode, seconds, 0.6);
  }
  FishPlayerController& Line() { return *engine.FindComponent<FishPlayerController>(); }
  FishCollisionController& Hook() { return *Line().fishCollisionScript; }
  MiniGameController& Run() { return *engine.FindComponent<MiniGameController>(); }
  int HudScore() { return std::stoi(Run().MiniGameHudController->ScoreValue->Value()); }
};

/// What a run showed, cast by cast.
struct Seen {
  int landedWithoutPrompt = 0, emptyTwists = 0, hazardTwists = 0, fastRises = 0, twists = 0;
  int deepestCast = 0;
  std::string bottomText;
};

TEST_F(FishingTest, TheScriptedPlayerShowsEveryMomentOfACastAndReachesTheEighthCast) {
  Start(GameType::CountDown, 240);
  Play(nullptr, 241);
  const int still = Run().GetGameScore();
  ASSERT_FALSE(services->scenes.empty());
  EXPECT_EQ(services->scenes.back().first, scenes::kGameOver);

  services->scenes.clear();
  services->sent.clear();
  Start(GameType::CountDown, 240);
  FishingPlayer player;
  Seen seen;
  bool wasTwisting = false, wasRising = false;
  size_t fishBefore = 0, hazardsBefore = 0;
  int promptScore = 0;
  for (int i = 0; i < 241 * 60 && services->scenes.empty(); ++i) {
    ApplyBoardMove(player.Play(engine), engine.Input());
    FishPlayerController& line = Line();
    const int castBefore = line.Casts();
    const bool risingBefore = line.isMoveUp;
    fishBefore = Hook().fishList.size();
    hazardsBefore = Hook().obstacleList.size();
    engine.Frame();
    if (line.upSpeedFactor >= 10 && line.isMoveUp) wasRising = true;
    if (risingBefore && !line.isMoveUp && line.Casts() == castBefore) {
      // The hook came up.
      if (Run().IsTwisteActive) {
        ++seen.twists;
        if (fishBefore == 0 && hazardsBefore == 0) ++seen.emptyTwists;
        if (hazardsBefore > 0) {
          ++seen.hazardTwists;
          if (wasRising) ++seen.fastRises;
        }
        promptScore = Run().GetGameScore();
      } else if (fishBefore > 0) {
        ++seen.landedWithoutPrompt;
      }
      wasRising = false;
    }
    if (wasTwisting && !Run().IsTwisteActive) {
      EXPECT_GE(Run().GetGameScore(), promptScore);
    }
    wasTwisting = Run().IsTwisteActive;
    if (line.castLengthObj->ActiveSelf() && line.levelNo == FishPlayerController::kMaxLevel && !line.isMoveDwon &&
        line.isMoveUp == false && seen.bottomText.empty() && line.Casts() >= 8)
      seen.bottomText = line.castLengthText->text;
    seen.deepestCast = std::max(seen.deepestCast, line.Casts());
  }
  ASSERT_FALSE(services->scenes.empty());
  const auto info = std::any_cast<GameOverInfo>(services->scenes.back().second);
  EXPECT_GE(seen.landedWithoutPrompt, 1);
  EXPECT_GE(seen.emptyTwists, 1);
  EXPECT_GE(seen.hazardTwists, 1);
  EXPECT_GE(seen.fastRises, 1);
  EXPECT_GE(seen.deepestCast, 8);
  EXPECT_EQ(seen.bottomText, "29M");
  EXPECT_GT(info.Score, still);
  EXPECT_EQ(info.Score, HudScore());
}

}  // namespace
}  // namespace corvane
