/*
 * Checks the board of wins and losses for the two-player game, above all how the user's own row
 * gets into it. Matches are posted to the service for the user or for others, then the board is
 * opened and its rows are read. If the list reply already holds the user, that row is marked; if
 * not, a second request for the user's status supplies it, and a spacer row ends the list in both
 * cases. Counting these status requests shows which of the two ways was taken.
 */
#include "leaderboards/match_board.h"
#include "leaderboards/filter_screen.h"
#include "leaderboards/tests/leaderboard_fixture.h"

#include <gtest/gtest.h>

namespace corvane::testing {
namespace {

struct MatchBoardTest : LeaderboardFixture {
  MatchBoardTest() {
    GameState::GetSharedInstance().CurrenPremiumGameType = PremiumGameType::AirhockeyMultiplayer;
  }
  /// A match posted as the match frame posts it.
  int matches = 0;
  // The parameter hides the fixture's token of the same name, so a match is posted for whichever
  // user is passed in. The counter gives 08:01 for the first match, 08:02 for the second, and
  // would leave the valid minutes after 59.
  void Match(const std::string& token, const std::string& status) {
    ++matches;  // each at its own minute, or the service takes it for the same record sent twice
    service->Dispatch("POST", "/krv_api/exercises", {{"Authorization", "krv4p2x9"}},
                      nlohmann::json{{"win_status", status},
                                     {"score", "600"},
                                     {"duration", "75"},
                                     {"access_token", token},
                                     {"application_id", "42"},
                                     {"game_type", "CountDown"},
                                     {"created_date", fmt::format("2026-01-05 08:{:02}:00", matches)}}
                          .dump());
  }
  /// Another user at the service; answers their token.
  std::string Other(const std::string& name) {
    const std::string email = name + "@example.com";
    auto post = [this](const std::string& path, const nlohmann::json& body) {
      return service->Dispatch("POST", "/krv_api" + path, {{"Authorization", "krv4p2x9"}}, body.dump()).body;
    };
    // The code has to be requested before it can be read from the mail, and verified before the
    // account is made. No match is posted, so the new user starts without any.
    post("/send_email_otp", {{"email", email}});
    post("/verify_email_otp", {{"email", email}, {"otp", CodeMailedTo(email)}});
    return nlohmann::json::parse(post("/users", {{"email", email},
                                                 {"password", "pass word 1"},
                                                 {"firstname", name},
                                                 {"lastname", "R"},
                                                 {"timezone_id", "1"},
                                                 {"account_type", "0"}}))
        .value("access_token", "");
  }
  static std::string Cell(List& rows, int i, const char* name) {
    return rows.Row(i).Find<Text>(name)->Value();
  }
  // The list request has almost the same address but lacks the "_us" at its end, so it does not
  // count here.
  int StatusRequests() const {
    return static_cast<int>(
        std::count_if(http->requests.begin(), http->requests.end(),
                      [](const HttpRequest& r) { return r.url.ends_with("/get_multiplayer_lb_us"); }));
  }
};

TEST_F(MatchBoardTest, CountsComeFromTheServiceAndTheOwnRowIsMarkedOnceWithASpacer) {
  Match(token, "1");
  Match(token, "1");
  Match(token, "0");
  // Has an account but no match, and so must not appear among the rows.
  Other("bo");
  auto& board = Open<AHMLeaderboard>(GameScreen::AHMLeaderboard);
  List& rows = board.Rows();
  ASSERT_EQ(rows.Count(), 2);  // the own row and a spacer
  EXPECT_EQ(Cell(rows, 0, "nameText"), "Ada Lee");
  EXPECT_EQ(Cell(rows, 0, "winText"), "2");
  EXPECT_EQ(Cell(rows, 0, "lossText"), "1");
  EXPECT_TRUE(rows.Row(0).Find<corvane::Widget>("isMe")->Visible());
  EXPECT_TRUE(AHMLeaderboard::IsSpacer(rows.Row(1)));
  // The user was in the list, so the status was never asked for.
  EXPECT_EQ(StatusRequests(), 0);
}

TEST_F(MatchBoardTest, AListWithoutTheUserGetsTheOwnRowFromTheStatusReplyAfterTheList) {
  // The rival plays; the user has never played, so the board lists only the rival.
  const std::string rival = Other("rival");
  ASSERT_FALSE(rival.empty());
  Match(rival, "1");
  Match(rival, "0");
  Match(rival, "1");
  auto& board = Open<AHMLeaderboard>(GameScreen::AHMLeaderboard);
  List& rows = board.Rows();
  // The rival, then the user's row added from the status reply, then the spacer. The added row
  // comes after the listed ones.
  ASSERT_EQ(rows.Count(), 3);
  EXPECT_EQ(Cell(rows, 0, "nameText"), "rival R");
  EXPECT_EQ(Cell(rows, 0, "winText"), "2");
  EXPECT_EQ(Cell(rows, 0, "lossText"), "1");
  EXPECT_FALSE(rows.Row(0).Find<corvane::Widget>("isMe")->Visible());
  // Another user's row never borrows the user's own photo.
  EXPECT_EQ(rows.Row(0).Find<Image>("photoImage")->Source().find("profile/"), std::string::npos);
  EXPECT_EQ(Cell(rows, 1, "nameText"), "Ada Lee");
  EXPECT_EQ(Cell(rows, 1, "winText"), "0");
  EXPECT_TRUE(rows.Row(1).Find<corvane::Widget>("isMe")->Visible());
  EXPECT_TRUE(AHMLeaderboard::IsSpacer(rows.Row(2)));
  EXPECT_EQ(StatusRequests(), 1);
}

TEST_F(MatchBoardTest, ASavedFilterReloadsTheBoardForThatFilter) {
  Match(token, "1");
  auto& board = Open<AHMLeaderboard>(GameScreen::AHMLeaderboard);
  // The user has won a match and is listed here, so this first opening asks for no status. The
  // total of one further down therefore belongs to the reload alone.
  ASSERT_EQ(board.Rows().Count(), 2);
  Tap(board, "FilterButton");
  auto& filter = Screen<GlobalLeaderBoardSettingsScreenController>();
  Widget<Toggle>(filter, "maleToggle").Click();
  Tap(filter, "SaveButton");
  Settle();
  ASSERT_EQ(Top<AHMLeaderboard>(), &board);
  // The user is no man, so the filtered list lacks the own row, which the unfiltered status adds.
  ASSERT_EQ(board.Rows().Count(), 2);
  EXPECT_TRUE(board.Rows().Row(0).Find<corvane::Widget>("isMe")->Visible());
  EXPECT_EQ(StatusRequests(), 1);
  // Searches from the newest request backwards, because the first opening asked for a list too and
  // the status request can come after the one wanted. The end of the address keeps that status
  // request out.
  const auto last = std::find_if(http->requests.rbegin(), http->requests.rend(),
                                 [](const HttpRequest& r) { return r.url.ends_with("/get_multiplayer_lb"); });
  // Guards the iterator, which is dereferenced on the next line.
  ASSERT_NE(last, http->requests.rend());
  EXPECT_NE(last->body.find("\"gender\":\"m\""), std::string::npos) << last->body;
}

TEST(MatchBoardRowTest, AgeTexts) {
  // Gender and age are replaced by "-" independently. An age of 0 counts as not given and one
  // above 100 is hidden, so 101 without a gender leaves "-  -".
  struct Case {
    Gender gender;
    int age;
    const char* text;
  } cases[] = {{Gender::Female, 34, "Female  34 yrs"},
               {Gender::NotChosen, 20, "-  20 yrs"},
               {Gender::None, 101, "-  -"},
               {Gender::Male, 0, "Male  -"}};  // no date of birth given
  for (const Case& c : cases) EXPECT_EQ(AHMLeaderboardItem::AgeText(c.gender, c.age), c.text);
}

}  // namespace
}  // namespace corvane::testing
