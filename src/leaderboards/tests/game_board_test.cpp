/*
 * Tests the board that shows one card of leaders per game, from its delayed loading to its failure
 * states. A test stores runs, opens the screen, and uses Loaded to pass the delay and have the
 * requests answered before it reads the cards. Shorter waits are used where a load should be
 * interrupted. The last test calls the ranking and parsing rules without a screen.
 */
#include "leaderboards/game_board.h"
#include "core/corvane_helper.h"
#include "leaderboards/leaderboard_row.h"
#include "leaderboards/tests/leaderboard_fixture.h"

#include <gtest/gtest.h>

namespace corvane::testing {
namespace {

constexpr const char* kNow = "2026-01-05 08:00:00";

struct GameBoardTest : LeaderboardFixture {
  GameBoardTest() {
    // Retry leads to this other screen, so a probe is registered for it; finding the probe on top
    // proves the navigation.
    RegisterScreen(GameScreen::GlobalLeaderbordOld,
                   [](Object& o) { o.Add<ProbeScreen>(GameScreen::GlobalLeaderbordOld); });
  }
  void Seed() {
    Rival("Ana", {{5, 900}, {12, 300}, {38, 100}});
    Rival("Ben", {{5, 800}, {20, 50}});
    Rival("Cy", {{5, 700}, {43, 90}});
    Run(kNow, 40, 100, 5);  // the user's own, below the three best of game 5
  }
  GameWiseLeaderbordScreenController& OpenBoard() {
    auto& board = Open<GameWiseLeaderbordScreenController>(GameScreen::GameWiseLeaderboard);
    Loaded();
    return board;
  }
  void Loaded() {
    // The requests go out only after the delay, so Settle alone would have nothing to answer yet.
    Frames(70);  // the one-second delay
    Settle(10);
  }
  static std::vector<std::string> Games(List& cards) {
    std::vector<std::string> out;
    for (int i = 0; i < cards.Count(); ++i) out.push_back(cards.Row(i).Find<Text>("GameName")->Value());
    return out;
  }
  static std::string Title(int game) {
    return std::string(CorvaneHelper::PremiumGameTypeWithName(static_cast<PremiumGameType>(game)));
  }
};

TEST_F(GameBoardTest, ThePlayedGameComesFirstWithTheOwnRankBelowItsLeaders) {
  Seed();
  auto& board = OpenBoard();
  List& day = board.Cards(GameWiseLeaderbordScreenController::Today);
  // Game 5 leads because the user played it; the others follow by falling id, 20 before 12. Games
  // 38 and 43 belong to the squat tab and are absent.
  EXPECT_EQ(Games(day), (std::vector<std::string>{Title(5), Title(20), Title(12)}));
  List& first = *day.Row(0).Find<List>("group");
  // Three leaders plus the user's own row: 100 points stand below 900, 800 and 700, so that row
  // carries rank 4.
  ASSERT_EQ(first.Count(), 4);
  EXPECT_EQ(first.Row(0).Find<Text>("userName")->Value(), "Ana R");
  EXPECT_EQ(first.Row(0).Find<Text>("userRank")->Value(), "1");
  EXPECT_EQ(first.Row(0).Find<Text>("userTime")->Value(), "1m 01s");
  EXPECT_EQ(first.Row(3).Find<Text>("userRank")->Value(), "4");
  EXPECT_TRUE(first.Row(3).Find<corvane::Widget>("isMe")->Visible());

  // The squat tab holds only the squat games, by falling id.
  Widget<Toggle>(board, "Squat").Click();
  Loaded();
  EXPECT_EQ(Games(day), (std::vector<std::string>{Title(43), Title(38)}));
  EXPECT_FALSE(Widget<Text>(board, "InfoMessage").Visible());
}

TEST_F(GameBoardTest, ATabWhoseGamesNobodyPlayedSaysSoThoughTheOtherTabHasRuns) {
  Rival("Ana", {{5, 900}});
  auto& board = OpenBoard();
  EXPECT_EQ(Games(board.Cards(GameWiseLeaderbordScreenController::Today)),
            std::vector<std::string>{Title(5)});
  EXPECT_FALSE(Widget<Text>(board, "InfoMessage").Visible());
  Widget<Toggle>(board, "Squat").Click();
  Loaded();
  EXPECT_EQ(board.Cards(GameWiseLeaderbordScreenController::Today).Count(), 0);
  EXPECT_TRUE(Widget<Text>(board, "InfoMessage").Visible());
}

TEST_F(GameBoardTest, ReplacedLoadsAndStaleNoticesAreDropped) {
  Seed();
  auto& board = Open<GameWiseLeaderbordScreenController>(GameScreen::GameWiseLeaderboard);
  // Two quick tab changes within the delay: one load, for the tab that stayed.
  Widget<Toggle>(board, "Squat").Click();
  // 20 frames fall short of the delay, so the first change is replaced before it has sent
  // anything.
  Frames(20);
  Widget<Toggle>(board, "Corvane").Click();
  Loaded();
  List& day = board.Cards(GameWiseLeaderbordScreenController::Today);
  EXPECT_EQ(Games(day), (std::vector<std::string>{Title(5), Title(20), Title(12)}));
  // "/newlb" at the end of the address leaves out "/newlb_ugames", so this counts just the
  // requests for leaders.
  const auto lists = std::count_if(http->requests.begin(), http->requests.end(),
                                   [](const HttpRequest& r) { return r.url.ends_with("/newlb"); });
  EXPECT_EQ(lists, 1);

  // A period without results shows the notice; going back to one with cards hides it.
  clock->Advance(40 * 86400);  // into February: this month is empty, all time is not
  Widget<Toggle>(board, "MonthToggle").Click();
  Loaded();
  EXPECT_TRUE(Widget<Text>(board, "InfoMessage").Visible());
  // No wait follows: the cards loaded earlier are still there, and the notice must go with the
  // click itself.
  Widget<Toggle>(board, "DayToggle").Click();
  EXPECT_FALSE(Widget<Text>(board, "InfoMessage").Visible());
}

TEST_F(GameBoardTest, AStoreFailureOffersRetryToTheOverallBoard) {
  http->forcedReplies["/krv_api/newlb_ugames"] = R"({"error":"REDIS-SERVER-ERROR"})";
  auto& board = OpenBoard();
  EXPECT_TRUE(Widget<Button>(board, "RetryButton").Visible());
  EXPECT_EQ(board.Cards(GameWiseLeaderbordScreenController::Today).Count(), 0);
  Tap(board, "RetryButton");
  EXPECT_TRUE(Top<ProbeScreen>());
}

TEST_F(GameBoardTest, ARequestThatFailsOutrightShowsTheFailureRatherThanABlankBoard) {
  Seed();
  // The order of the games, then the leaders themselves: either failing leaves nothing to show.
  for (const char* path : {"/krv_api/newlb_ugames", "/krv_api/newlb"}) {
    SCOPED_TRACE(path);
    // The body is an empty object without an error text, so only the status 500 can reveal the
    // failure. Assigning both maps anew also clears the path of the previous pass, so in the
    // second pass the order of games arrives and the leaders fail.
    http->forcedReplies = {{path, "{}"}};
    http->forcedStatuses = {{path, 500}};
    auto& board = OpenBoard();
    EXPECT_TRUE(Widget<Button>(board, "RetryButton").Visible());
    EXPECT_FALSE(Widget<Text>(board, "InfoMessage").Visible());
    EXPECT_EQ(board.Cards(GameWiseLeaderbordScreenController::Today).Count(), 0);
    EXPECT_FALSE(LoadingController::Find()->IsShown());
  }
}

TEST_F(GameBoardTest, LeavingBeforeTheBoardLoadsTakesTheBusyIndicatorAlong) {
  Seed();
  auto busy = [] { return LoadingController::Find()->IsShown(); };
  // Left while it waits out its delay, and left with its first request out.
  for (int frames : {10, 70}) {
    // 10 frames end inside the delay, 70 just after it. Both ways out must hide the indicator, and
    // Loaded then gives a late reply the chance to bring it back.
    Open<GameWiseLeaderbordScreenController>(GameScreen::GameWiseLeaderboard);
    Frames(frames);
    EXPECT_TRUE(busy()) << frames;
    Open<ProbeScreen>(GameScreen::GlobalLeaderbordOld);
    Loaded();
    EXPECT_FALSE(busy()) << frames;
  }
}

TEST(GameBoardRules, RankingAndFailureReading) {
  using C = GameWiseLeaderbordScreenController;
  std::vector<LeaderboardItemData> users(4);
  const int scores[] = {5, 9, 5, 7};
  for (int i = 0; i < 4; ++i) {
    users[static_cast<size_t>(i)].Score = scores[i];
    users[static_cast<size_t>(i)].UserName = std::to_string(i);
  }
  std::vector<std::string> names;
  for (const auto& u : C::Ranked(users)) names.push_back(*u.UserName);
  // Scores 9 and 7 put users 1 and 3 first; users 0 and 2 tie at 5, and the later one in the
  // reply, 2, comes before 0.
  EXPECT_EQ(names, (std::vector<std::string>{"1", "3", "2", "0"}));  // ties in reverse reply order

  // The error name is matched without regard to case, and other errors or text that is not JSON do
  // not count as a server failure.
  EXPECT_TRUE(C::IsServerFailure(R"({"error":"mongodb-server-error"})"));
  EXPECT_FALSE(C::IsServerFailure(R"({"error":"Invalid token"})"));
  EXPECT_FALSE(C::IsServerFailure("[]"));
  EXPECT_FALSE(C::IsServerFailure("not json at all"));
  // Fractions are cut off, except just below the next second: 59.6 stays 59 while 59.9996 becomes
  // 60. Text that is not a number gives 0.
  EXPECT_EQ(WholeSeconds("59.6"), 59);
  EXPECT_EQ(WholeSeconds("59.9996"), 60);
  EXPECT_EQ(WholeSeconds("x"), 0);
}

}  // namespace
}  // namespace corvane::testing
