#include "minigame/game_over.h"

#include "core/corvane_helper.h"
#include "core/persistence_manager.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane {
namespace {

/// The game-over scene of a run, with the share card's hook noting each time the card opens ("+") or
/// closes ("-").
struct GameOverShareCard : ::testing::Test, testing::FrameworkFixture {
  std::string card;
  bool cardOpen = false;

  GameOverShareCard() {
    KRVGameOverScreen::shareCard = [this](KRVGameOverScreen&, bool open) {
      card += open ? "+" : "-";
      cardOpen = open;
    };
    KRVGameOverScreen::shareCardOpen = [this](const KRVGameOverScreen&) { return cardOpen; };
    services->run.CurrenPremiumGameType = static_cast<PremiumGameType>(12);
    services->run.CurrentChallegeType = ChallengeType::SinglePlayer;
    services->run.BestScore = 100;
    engine.RegisterScene(scenes::kGameOver, BuildGameOverScene);
  }
  ~GameOverShareCard() override {
    KRVGameOverScreen::shareCard = nullptr;
    KRVGameOverScreen::shareCardOpen = nullptr;
  }

  KRVGameOverScreen& Over(int score) {
    Scene& scene = engine.LoadSceneNow(scenes::kGameOver);
    GameOverInfo info;
    info.Score = score;
    info.Time = 60;
    scene.FindComponent<GameOverSceneController>()->Arguments = info;
    engine.Frame();
    return *engine.FindComponent<KRVGameOverScreen>();
  }
};

TEST_F(GameOverShareCard, OpensOverTheResultAndComesBackAfterTheCelebration) {
  struct Case {
    const char* what;
    bool online;
    ChallengeType play;
    int score;
    const char* atOnce;   // what the card did when the screen showed
    const char* atGreat;  // and once the celebration's pop-up is closed
  };
  for (const Case& c : {Case{"no new best", true, ChallengeType::SinglePlayer, 80, "+", "+"},
                        Case{"a new best", true, ChallengeType::SinglePlayer, 300, "+-", "+-+"},
                        Case{"offline", false, ChallengeType::SinglePlayer, 300, "", ""},
                        Case{"single-phone play", true, ChallengeType::SinglePhone, 300, "", ""}}) {
    SCOPED_TRACE(c.what);
    card.clear();
    services->online = c.online;
    services->run.CurrentChallegeType = c.play;
    services->run.BestScore = 100;
    KRVGameOverScreen& over = Over(c.score);
    EXPECT_EQ(card, c.atOnce);
    EXPECT_EQ(over.ShareButton->Visible(), !std::string(c.atOnce).empty());
    engine.RunSeconds(KRVGameOverScreen::kCongratsDelaySeconds + 0.1);
    if (over.CongratsPop->Visible()) over.CongratsPopClose->Click();
    EXPECT_EQ(card, c.atGreat);
    services->AnswerAll();
  }
}

// One pop-up at a time: the end-of-run tip waits for the celebration and then for the share card.
TEST_F(GameOverShareCard, TheTipWaitsUntilTheShareCardIsClosed) {
  engine.PersistentScene().Create("Prefs").Add<PersistenceManager>();  // where the tip notes it was shown
  services->online = true;
  KRVGameOverScreen& over = Over(300);
  engine.RunSeconds(KRVGameOverScreen::kCongratsDelaySeconds + 0.1);
  ASSERT_TRUE(over.CongratsPop->Visible());
  EXPECT_FALSE(over.TipScreenPanel->Visible());
  over.CongratsPopClose->Click();
  engine.Frame();
  EXPECT_TRUE(cardOpen);
  EXPECT_FALSE(over.TipScreenPanel->Visible());
  EXPECT_TRUE(over.PopUpShowing());
  engine.RunSeconds(2);
  EXPECT_FALSE(over.TipScreenPanel->Visible()) << "nothing but the card's closing brings it";
  cardOpen = false;  // the user closes the card
  over.ShareCardClosed();
  EXPECT_TRUE(over.TipScreenPanel->Visible());
}

// The title and the way back name what was played: a mix is titled as the mix, whichever of its games
// ended it, also a level game, and has no Play Again.
TEST_F(GameOverShareCard, TheTitleAndTheWayBackNameWhatWasPlayed) {
  struct Case {
    ChallengeType play;
    int game;
    const char* title;  // "" for the game's own title
    const char* caption;
    bool playAgain;
  };
  for (const Case& c : {Case{ChallengeType::SinglePlayer, 12, "", "GAME MENU", true},
                        Case{ChallengeType::MultiPlayer, 12, "", "CHALLENGES", true},
                        Case{ChallengeType::GameMixGame, 12, "GAMEMIX", "GAMEMIX", false},
                        Case{ChallengeType::GameMixGame, 17, "GAMEMIX", "GAMEMIX", false}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.play)) + " " + std::to_string(c.game));
    services->run.CurrentChallegeType = c.play;
    services->run.CurrenPremiumGameType = static_cast<PremiumGameType>(c.game);
    KRVGameOverScreen& over = Over(50);
    const std::string own(CorvaneHelper::PremiumGameTypeWithName(services->run.CurrenPremiumGameType));
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(over.gameName->Value(), *c.title ? std::string(c.title) : own);
    EXPECT_EQ(over.ButtonTxt->Label(), c.caption);
    EXPECT_EQ(over.PlayAgainButton->Visible(), c.playAgain);
    services->AnswerAll();
  }
}

}  // namespace
}  // namespace corvane
