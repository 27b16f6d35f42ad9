/*
 * Plays air hockey matches against the computer on the game fixture's engine and checks the HUD
 * counts, the result pop-up, the posted JSON and the scene asked for next. Goals are mostly forced
 * by placing the puck behind a goal line and running simulated time until the pause has passed, so
 * the expectations depend on how many seconds each step runs. The fixture's services record posts
 * in `sent` and scene changes in `scenes`, which is how a test proves that something happened
 * once. Two plain tests need no match: one drives the pop-ups on a bare engine, the other checks
 * how a photo address is built.
 */
#include "games/airhockey/table/airhockey_table.h"
#include "games/airhockey/table/match_frame.h"
#include "games/airhockey/table/table_layout.h"
#include "minigame/restart_menu.h"
#include "minigame/router.h"
#include "minigame/tests/fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace corvane {
namespace {

namespace L = ah_layout;
using Kind = AirhockeyMultiplayerPopUpController::Kind;

/// The match against "Corvane Team" as the online join screen opens it.
struct FallbackMatchTest : testing::GameFixture {
  // The game type and the sign-up name are set before the scene loads, so code that runs during
  // the load already finds them. The extra frame gives the new scene one update before a test
  // looks into it.
  FallbackMatchTest() : GameFixture(RegisterAirHockeyGame, 22) {
    services->run.CurrenPremiumGameType = PremiumGameType::AirhockeyMultiplayer;
    services->run.SignUpInfo.FirstName = "Ada";
    services->run.SignUpInfo.LastName = "Lee";
    engine.LoadSceneNow(scenes::kAirHockeyAI);
    engine.Frame();
  }
  // These helpers search the engine on each call and keep no pointer. That matters once a test
  // reloads the scene, because a stored reference would still point into the old one.
  AirHockeyGameManager& Game() { return *engine.FindComponent<AirHockeyGameManager>(); }
  MiniGameHudController& Hud() { return *engine.FindComponent<MiniGameHudController>(true); }
  AirhockeyMultiplayerPopUpController& Pops() {
    return *engine.FindComponent<AirhockeyMultiplayerPopUpController>(true);
  }
  AirHockeyPuck& Puck() { return *Game().PuckController; }
  // The user's count comes first, the computer's second. Both are read from the HUD's text, so a
  // goal that is counted but not displayed fails the test.
  std::pair<std::string, std::string> Counts() {
    return {Hud().ScoreValue->Value(), Hud().AiScoreValue->Value()};
  }
  /// Puts the puck into a goal mouth's trigger (`user`: the computer's goal), then waits out the pause.
  void Score(bool user, double after = 2.2) {
    // The puck lands 1.5 units beyond the end line and keeps moving outwards, so it is inside the
    // trigger whatever it was doing before. The default 2.2 seconds outlast the scorer's longer
    // wait, so goals can be forced back to back.
    Puck().GetTransform().SetPosition({user ? L::kEndX + 1.5f : L::kStartX - 1.5f, 0, 0});
    Puck().Body()->SetVelocity({user ? 10.0f : -10.0f, 0, 0});
    engine.RunSeconds(after);
  }
  // `at` and `parse` both throw, so assert the size of `sent` before calling this.
  nlohmann::json Posted(size_t i) { return nlohmann::json::parse(services->sent.at(i)); }
};

TEST_F(FallbackMatchTest, TheRegistrationPassScoresNothingAndTheScorerServesFromItsOwnHalf) {
  engine.RunSeconds(2.5);
  EXPECT_EQ(Counts(), std::make_pair(std::string("0"), std::string("0")));
  EXPECT_TRUE(Hud().AiScoreValue->Visible());
  EXPECT_EQ(services->run.CurrentGameType, GameType::CountDown);
  auto& players = *engine.FindComponent<AHMHudController>(true);
  EXPECT_EQ(players.LocalPlayerName->Value(), "Ada Lee");
  EXPECT_EQ(players.RemotePlayerName->Value(), "Corvane Team");

  // Stopping at 1.5 seconds looks into the middle of the pause, when the computer may move again
  // and the scorer may not. The 0.7 seconds further down bring the total to 2.2, past the scorer's
  // extra second.
  Score(true, 1.5);
  EXPECT_EQ(Counts(), std::make_pair(std::string("1"), std::string("0")));
  EXPECT_LT(Puck().GetTransform().Position().x, L::kMidX)
      << "the user scored, so the puck is on the user's side";
  EXPECT_FALSE(Game().PlayerController->_isPlaying) << "the scorer waits a second longer";
  EXPECT_TRUE(Game().EnemyController->_isPlaying);
  engine.RunSeconds(0.7);
  EXPECT_TRUE(Game().PlayerController->_isPlaying);

  Score(false, 1.5);
  EXPECT_EQ(Counts(), std::make_pair(std::string("1"), std::string("1")));
  EXPECT_GT(Puck().GetTransform().Position().x, L::kMidX);
  EXPECT_FALSE(Game().EnemyController->_isPlaying);
  EXPECT_TRUE(services->sent.empty());
}

TEST_F(FallbackMatchTest, TheFifthGoalDecidesOncePostsOnceAndStopsTheClockAndTheTable) {
  engine.RunSeconds(2);
  // Three goals, one against and one more make it 4 to 1, so the next one is the user's fifth and
  // decides the match.
  for (int goal = 0; goal < 3; ++goal) Score(true);
  Score(false);
  Score(true);
  Score(true, 1.2);  // the fifth: the match ends as its pause does
  EXPECT_EQ(Counts(), std::make_pair(std::string("5"), std::string("1")));
  ASSERT_EQ(Pops().Shown(), Kind::Win);
  EXPECT_EQ(Pops().Player1Panel.NumberOfGoals->Value(), "5");
  EXPECT_EQ(Pops().Player2Panel.PlayerName->Value(), "Corvane Team");
  ASSERT_EQ(services->sent.size(), 1u);
  const auto body = Posted(0);
  EXPECT_EQ(body["win_status"], "1");
  EXPECT_EQ(body["application_id"], "42");
  const float played = Hud().GetElapsedTime();
  // Eight points a second, rounded to the nearest whole: 12.3 seconds played give 98.4, posted as
  // "98".
  EXPECT_EQ(body["score"], std::to_string(static_cast<int>(std::lround(played * 8))));

  // The clock stopped with the decision: no warnings, no second end at 180 s, no second post.
  engine.RunSeconds(200);
  EXPECT_FLOAT_EQ(Hud().GetElapsedTime(), played);
  EXPECT_EQ(services->sent.size(), 1u);
  EXPECT_EQ(Pops().Shown(), Kind::Win);
  EXPECT_LT(glm::length(Puck().Body()->Velocity()), 0.01f) << "the table stays stopped";
  EXPECT_FALSE(Game().PlayerController->_isPlaying);
  EXPECT_FALSE(Game().EnemyController->_isPlaying);
  DoubleTap();
  EXPECT_EQ(services->sent.size(), 1u) << "after the end a double tap opens no restart menu";

  Pops().Retry->Click();
  ASSERT_FALSE(services->scenes.empty());
  EXPECT_EQ(services->scenes.back().first, scenes::kAirhockeyMultiplayer);
  EXPECT_EQ(Pops().Shown(), Kind::None);
  Pops().Retry->Click();
  EXPECT_EQ(services->scenes.size(), 1u) << "a click acts once";
}

TEST_F(FallbackMatchTest, TheClockEndsTheMatchAndAGoalPendingAtTheEndLeavesTheTableStopped) {
  engine.RunSeconds(2);
  Score(true);
  Score(false);
  // A goal in the last half second: its routine is still waiting when the clock ends.
  while (Hud().GetElapsedTime() < 179) engine.Frame();
  engine.RunSeconds(0.5);
  const auto before = Counts();
  Score(true, 3);
  EXPECT_EQ(Counts(), before) << "the goal after the end is not counted";
  // The puck stays in play while the loop runs up to 179 seconds, so more goals may fall and the
  // final count is not fixed. The expected outcome is therefore worked out from the counts: 1 to 1
  // means a draw and "2", 1 to 3 a loss and "0".
  const int mine = std::stoi(before.first), theirs = std::stoi(before.second);
  const Kind outcome = mine == theirs ? Kind::Draw : mine > theirs ? Kind::Win : Kind::Lose;
  ASSERT_EQ(Pops().Shown(), outcome);
  ASSERT_EQ(services->sent.size(), 1u);
  const auto body = Posted(0);
  EXPECT_EQ(body["win_status"], mine == theirs ? "2" : mine > theirs ? "1" : "0");
  // The full 180 seconds at eight points each.
  EXPECT_EQ(body["score"], "1440");
  EXPECT_EQ(body["duration"], "180");
  EXPECT_FALSE(services->run.IsGameCompletedCountDownOver) << "the post clears the clock's flag";
  engine.RunSeconds(3);
  EXPECT_LT(glm::length(Puck().Body()->Velocity()), 0.01f);
  EXPECT_FALSE(Game().PlayerController->_isPlaying);

  Pops().Home->Click();
  EXPECT_EQ(services->scenes.back().first, scenes::kMenu);
}

TEST(FallbackMatchPopUps, ADrawOfNothingShowsBothCardsAndALeaverGivesTheNoticeThenOneWin) {
  Engine engine;
  auto& pops = engine.ActiveScene().Create("PopUps").Add<AirhockeyMultiplayerPopUpController>();
  int homes = 0, retries = 0;
  pops.DrawActivate(
      "Ada Lee", "0", "Corvane Team", "0", [&] { ++homes; }, [&] { ++retries; });
  EXPECT_EQ(pops.Shown(), Kind::Draw);
  EXPECT_TRUE(pops.ScoreCards->Visible());
  EXPECT_EQ(pops.Player1Panel.NumberOfGoals->Value(), "0");
  EXPECT_EQ(pops.Player2Panel.NumberOfGoals->Value(), "0");
  pops.Home->Click();
  EXPECT_EQ(homes, 1);
  EXPECT_EQ(pops.Shown(), Kind::None);

  // Twice, as the online match can: one notice, then one win pop-up whose buttons act once each.
  pops.ActivateOpponentLeftScreen(
      "Bo R", [&] { ++homes; }, [&] { ++retries; });
  engine.RunSeconds(1);
  pops.ActivateOpponentLeftScreen(
      "Bo R", [&] { ++homes; }, [&] { ++retries; });
  EXPECT_TRUE(pops.NoticeShown());
  EXPECT_EQ(pops.OpponentLeftMessage->Value(), "Bo R has left the game");
  // The first notice would end two seconds after its start, but by now 2.5 seconds have passed
  // since then and 1.5 since the second call. A notice that is still up proves that the second
  // call restarted the wait. Another 0.6 seconds make 2.1, and the win pop-up takes over.
  engine.RunSeconds(1.5);
  EXPECT_TRUE(pops.NoticeShown()) << "the second notice runs its own two seconds";
  engine.RunSeconds(0.6);
  EXPECT_FALSE(pops.NoticeShown());
  EXPECT_EQ(pops.Shown(), Kind::OpponentLeft);
  EXPECT_FALSE(pops.ScoreCards->Visible());
  pops.Retry->Click();
  pops.Retry->Click();
  pops.Home->Click();
  // The one home was counted by the draw above. The click on Home after Retry must add nothing,
  // because the first button pressed uses up the pop-up.
  EXPECT_EQ(retries, 1);
  EXPECT_EQ(homes, 1);
}

TEST(MatchPhotoAddress, TheOtherPhonesIdIsOnePathSegment) {
  // A slash, question mark, equals sign or hash in the id must be percent-encoded, or it would
  // change the path or start a query or fragment. Dots stay as they are, and an empty id gives an
  // empty address.
  const struct {
    const char* id;
    const char* address;
  } cases[] = {{"4821", "http://store/photos/4821.png"},
               {"../admin", "http://store/photos/..%2Fadmin.png"},
               {"7?x=1#y", "http://store/photos/7%3Fx%3D1%23y.png"},
               {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(PlayerPhotoAddress("http://store/photos", c.id), c.address) << c.id;
}

TEST_F(FallbackMatchTest, TheComputerSpeedsUpWithoutABannerAndALostMatchPostsZero) {
  const float speed = Game().EnemyController->MaxMovementSpeed;
  engine.RunSeconds(31);
  EXPECT_GT(Game().EnemyController->MaxMovementSpeed, speed);
  EXPECT_FALSE(Hud().LevelUpText->Visible());
  // Goals the computer made during the first 31 seconds merely bring the decision forward. Forced
  // goals that come after it must not post a second result.
  for (int goal = 0; goal < 5; ++goal) Score(false);
  ASSERT_EQ(Pops().Shown(), Kind::Lose);
  ASSERT_EQ(services->sent.size(), 1u);
  EXPECT_EQ(Posted(0)["win_status"], "0");
}

// The pause card shows the match's record, the time played at eight points a second, as its result
// would post it; the goals stay on the HUD's two counts.
TEST_F(FallbackMatchTest, ThePauseCardAfterAGoalShowsTheMatchsRecordNotAnEmptyScore) {
  AirHockeyPlayer player;
  // Playing one second at a time stops the scripted player soon after its first goal, so the count
  // is still 1 when the card opens. The limit of 120 keeps a board that does not score from
  // looping forever.
  for (int second = 0; second < 120 && Game().Goals(true) == 0; ++second) Play(&player, 1);
  ASSERT_EQ(Game().Goals(true), 1) << "the board scores";
  Play(nullptr, 1.5);
  const float before = Hud().GetElapsedTime();
  DoubleTap();
  auto* card = engine.FindComponent<KRVRestartGameController>(true);
  ASSERT_NE(card, nullptr);
  const float played = card->Info().Time;
  // The clock may run a little while the double tap opens the card, so the card's time is allowed
  // up to half a second more than the reading before it.
  EXPECT_GE(played, before);
  EXPECT_LT(played, before + 0.5f);
  EXPECT_EQ(card->Info().Score, MatchResult(played).Score);
  EXPECT_EQ(card->Score->Value(), std::to_string(std::lround(played * 8)));
  EXPECT_NE(card->Score->Value(), "0");
  EXPECT_EQ(Counts(), std::make_pair(std::string("1"), std::string("0")));
}

TEST_F(FallbackMatchTest, TheScriptedPlayerScoresWhereAStillBoardDoesNot) {
  AirHockeyPlayer player;
  Play(&player, 120);
  EXPECT_GE(Game().Goals(true), 1) << "computer " << Game().Goals(false);
  // A board left still: a fresh match.
  engine.LoadSceneNow(scenes::kAirHockeyAI);
  engine.Frame();
  Play(nullptr, 120);
  EXPECT_EQ(Game().Goals(true), 0);
}

}  // namespace
}  // namespace corvane
