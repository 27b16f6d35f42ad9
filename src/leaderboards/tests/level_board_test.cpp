/*
 * Checks the level board at two depths. The first tests call the static text helpers of its rows
 * with plain values and need no fixture; the others post level results, open the board and read
 * its three parts: the ranked rows, the own row and the history. Forced replies stand in where the
 * service would not produce the wanted rows or errors. The board is opened through
 * OpenLevelLeaderboard, whose result tells whether it opened at all.
 */
#include "leaderboards/level_board.h"
#include "accounts/profile_photo.h"
#include "core/messages.h"
#include "leaderboards/filter_screen.h"
#include "leaderboards/tests/leaderboard_fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace corvane::testing {
namespace {

TEST(LevelRows, HistoryRowsShowTheResultAgainstTheLevelsTarget) {
  struct Case {
    int game;
    const char *level, *duration, *status, *expected;
  };
  // A won level reads "Achieved" whatever its duration, even an unreadable one. A lost one reads
  // time over target, and the game decides both the target and the look: 95 seconds on level 11
  // give "01:35/03:15" for game 17 but "1:35/03:10" for game 25. For the dropped hour, 3725
  // seconds are 1 h 2 min 5 s, which leaves "02:05".
  for (const Case& c : std::initializer_list<Case>{
           {17, "3", "12", "1", "Achieved"},
           {25, "40", "x", "1", "Achieved"},
           {17, "11", "95", "0", "01:35/03:15"},
           {17, "12", "95", "0", "01:35/03:30"},
           {25, "11", "95", "0", "1:35/03:10"},
           {17, "7", "200", "0", "03:20/03:00"},
           {17, "21", "200", "0", "03:20/03:00"},  // a level past the table: the default target
           {25, "21", "200", "0", ""},             // the slicing game has none there
           {17, "1", "3725", "0", "02:05/00:30"},  // the hour is dropped
           {17, "2", "95.8", "0", "01:35/00:45"},  // the whole part of a decimal duration
           {17, "2", "abc", "0", ""},              // an unreadable duration leaves the result blank
           {17, "2", "", "0", ""},
           {17, "2", "-5", "0", ""},
       }) {
    SCOPED_TRACE(std::string(c.level) + " " + c.duration);
    // Mind the order: the record takes the status before level and duration, while Case lists it
    // after them.
    EXPECT_EQ(BaslineRecentScore::StatusText({"", c.status, c.level, c.duration}, c.game), c.expected);
  }
  // Month, day and two-digit year, without the time. Text that is no date gives an empty string.
  EXPECT_EQ(BaslineRecentScore::DateText("2024-03-07 18:20:00"), "03/07/24");
  EXPECT_EQ(BaslineRecentScore::DateText("yesterday"), "");
}

TEST(LevelRows, AgeTextNamesTheGenderAndHidesAgesAboveAHundred) {
  EXPECT_EQ(BaselineLeaderboardItem::AgeText(Gender::Female, 34), "Female  34 yrs");
  // 100 is the last age shown. Gender and age fall back to "-" separately, so one can be missing
  // while the other is still given.
  EXPECT_EQ(BaselineLeaderboardItem::AgeText(Gender::Male, 100), "Male  100 yrs");
  EXPECT_EQ(BaselineLeaderboardItem::AgeText(Gender::None, 101), "-  -");
  EXPECT_EQ(BaselineLeaderboardItem::AgeText(Gender::NotChosen, 20), "-  20 yrs");
}

struct LevelBoardTest : LeaderboardFixture {
  // The base constructor has run by now, so the user is already signed in when the game is set.
  LevelBoardTest() { GameState::GetSharedInstance().CurrenPremiumGameType = PremiumGameType::BaseLine; }
  // The score is the same for every post, so differences between rows can come only from level,
  // result and time.
  void Level(const std::string& created, int level, bool won, double seconds) {
    Post("/exercises", {{"score", "100"},
                        {"duration", fmt::format("{}", seconds)},
                        {"application_id", "17"},
                        {"game_type", "Endurance"},
                        {"challenge_code", "Gmsbrak3884"},
                        {"created_date", created},
                        {"baseline_level", std::to_string(level)},
                        {"baseline_level_status", won ? "1" : "0"}});
  }
  LevelLeaderboardScreenController& OpenBoard() {
    // An EXPECT, since an ASSERT returns without a value and cannot be used in a function that
    // returns a reference.
    EXPECT_TRUE(OpenLevelLeaderboard(GameScreen::BaselineLeaderboardScreen));
    Settle();
    return Screen<LevelLeaderboardScreenController>();
  }
  static std::string Cell(const WidgetSet& row, const char* name) { return row.Find<Text>(name)->Value(); }
  bool Busy() { return LoadingController::Find()->IsShown(); }
};

TEST_F(LevelBoardTest, TheBoardTheOwnRowAndTheHistoryComeFromTheLevelPosts) {
  Level("2026-01-05 08:00:00", 1, true, 30);
  Level("2026-01-05 08:05:00", 2, false, 47);
  Level("2026-01-05 08:10:00", 2, true, 45);
  // A lost try at a higher level must not lift the user: the best level won stays 2, although
  // level 3 was played last.
  Level("2026-01-05 08:20:00", 3, false, 95.5);
  // Bo must not get a row, so the count of two below is the user's row and the filler.
  Rival("Bo", {{17, 50}});  // has won no level yet

  auto& board = OpenBoard();
  EXPECT_FALSE(Busy());
  // One row per user with the highest level won, then the filler.
  ASSERT_EQ(board.Board().Count(), 2);
  EXPECT_EQ(Cell(board.Board().Row(0), "levelText"), "2");
  EXPECT_EQ(Cell(board.Board().Row(0), "nameText"), "Ada Lee");
  EXPECT_FALSE(board.Board().Row(0).Find<corvane::Widget>("placeHolder")->Visible());
  EXPECT_TRUE(board.Board().Row(1).Find<corvane::Widget>("placeHolder")->Visible());
  EXPECT_EQ(Cell(board.OwnRow(), "levelText"), "2");
  EXPECT_EQ(Cell(board.OwnRow(), "nameText"), "Ada Lee");

  // Newest first: a loss shows its time against the level's target.
  ASSERT_EQ(board.History().Count(), 4);
  // 95.5 seconds lose their fraction and read "01:35", against the one minute that level 3 asks
  // for.
  EXPECT_EQ(Cell(board.History().Row(0), "Status"), "01:35/01:00");
  EXPECT_EQ(Cell(board.History().Row(0), "Level"), "3");
  // The win on level 2 at 08:10, the second newest of the four posts.
  EXPECT_EQ(Cell(board.History().Row(1), "Status"), "Achieved");
  EXPECT_EQ(Cell(board.History().Row(1), "Datetxt"), "01/05/26");
}

TEST_F(LevelBoardTest, ASavedFilterReloadsTheBoardWithItsChoice) {
  Level("2026-01-05 08:00:00", 4, true, 75);
  auto& board = OpenBoard();
  ASSERT_EQ(board.Board().Count(), 2);
  Tap(board, "FilterButton");
  auto& filter = Screen<GlobalLeaderBoardSettingsScreenController>();
  Widget<Toggle>(filter, "femaleToggle").Click();
  Tap(filter, "SaveButton");
  ASSERT_EQ(Top<LevelLeaderboardScreenController>(), &board);
  EXPECT_EQ(board.Filter().Gender, "f");
  // The reload after saving must be the newest request. The reference points into the log, so
  // nothing that sends another request may come before its last use.
  const HttpRequest& last = http->requests.back();
  EXPECT_TRUE(last.url.ends_with("/get_lbbylevel"));
  EXPECT_EQ(nlohmann::json::parse(last.body).value("gender", ""), "f");
  // The signed-in user gave no gender, so nobody matches: no rows and no filler; the own row stays.
  EXPECT_EQ(board.Board().Count(), 0);
  EXPECT_EQ(Cell(board.OwnRow(), "levelText"), "4");
}

// The layout draws the own row's widgets from the moment the screen opens: each reply fills those in
// place. Widgets made anew under the same names would leave it drawing freed ones.
TEST_F(LevelBoardTest, TheOwnRowIsFilledInPlace) {
  Level("2026-01-05 08:00:00", 1, true, 30);
  auto& board = OpenBoard();
  // Taken after the first reply has been shown, to be compared with the names after a second one.
  // Equal sizes of set and list mean that no name occurs twice.
  const std::vector<std::string> names = board.OwnRow().Names();
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  const Text* shown = board.OwnRow().Find<Text>("nameText");
  // Shows the board once more. The address of nameText has to stay the same, since equal text
  // alone would not reveal a widget that was replaced.
  board.Show({});
  Settle();
  EXPECT_EQ(board.OwnRow().Find<Text>("nameText"), shown);
  EXPECT_EQ(board.OwnRow().Names(), names);
  EXPECT_EQ(Cell(board.OwnRow(), "nameText"), "Ada Lee");
}

TEST_F(LevelBoardTest, OnlyTheOwnRowFallsBackToTheOwnPhoto) {
  // The own photo must exist first; without it no row could borrow it and the test would prove
  // nothing.
  ASSERT_TRUE(profile_photo::Save(engine, "png"));
  const std::string own = profile_photo::LocalSource(engine);
  const std::string me = GameState::GetSharedInstance().SignUpInfo.UniqueID.value_or("");
  // Four rows that differ in their id: none at all, only blanks, the user's own, and another
  // user's. The first two must not be taken for the user.
  http->forcedReplies["/krv_api/get_lbbylevel"] =
      nlohmann::json::array({{{"firstname", "No"}, {"lastname", "Id"}, {"baseline_level", "5"}},
                             {{"firstname", "Blank"}, {"user_uniqueid", "  "}, {"baseline_level", "4"}},
                             {{"firstname", "Me"}, {"user_uniqueid", me}, {"baseline_level", "3"}},
                             {{"firstname", "Other"}, {"user_uniqueid", "abc 1"}, {"country", "ZZ"}}})
          .dump();
  auto& board = OpenBoard();
  // The four forced rows and the filler.
  ASSERT_EQ(board.Board().Count(), 5);
  auto photo = [&](int row) { return board.Board().Row(row).Find<Image>("photoImage")->Source(); };
  EXPECT_EQ(photo(0), "");
  EXPECT_EQ(photo(1), "");
  EXPECT_EQ(photo(2), own);
  EXPECT_EQ(board.OwnRow().Find<Image>("photoImage")->Source(), own);
  // "ZZ" has no flag to show, so the image is hidden, not left empty in view.
  EXPECT_FALSE(board.Board().Row(3).Find<Image>("flagImage")->Visible());
  // Another user's id is one path segment of the photo's address.
  EXPECT_TRUE(std::any_of(http->requests.begin(), http->requests.end(),
                          [](const HttpRequest& r) { return r.url.ends_with("/abc%201.png"); }));
}

TEST_F(LevelBoardTest, FailuresSayWhatWentWrongAndTakeTheIndicatorDown) {
  http->forcedReplies["/krv_api/user/get_recent_exercises"] = R"({"error":"nope"})";
  ASSERT_TRUE(OpenLevelLeaderboard(GameScreen::BaselineLeaderboardScreen));
  Settle();
  // Looked up in the engine and not as the top screen, because the failure is expected to raise a
  // dialog.
  auto& board = *engine.FindComponent<LevelLeaderboardScreenController>();
  EXPECT_EQ(DialogText(), std::string(Corvane2ReWriteMessages::ExcerciseCreationFailed));
  EXPECT_FALSE(Busy());
  EXPECT_EQ(board.History().Count(), 0);

  // The second failure is of another kind, no connection instead of an error reply, and must give
  // its own message. The load is called directly on the board that is already open.
  http->online = false;
  board.LoadLeaderboardData("", "", "", 17);
  Settle();
  EXPECT_FALSE(Busy());
  EXPECT_EQ(DialogText(), std::string(Corvane2ReWriteMessages::NetworkError));
}

TEST_F(LevelBoardTest, OfflineTheBoardDoesNotOpen) {
  // This is the app's own flag, not the http->online used above: with it off, the opening is
  // refused and no board comes up.
  GameState::GetSharedInstance().IsInternetConnected = false;
  EXPECT_FALSE(OpenLevelLeaderboard(GameScreen::BaselineLeaderboardScreen));
  Settle();
  EXPECT_EQ(Top<LevelLeaderboardScreenController>(), nullptr);
}

}  // namespace
}  // namespace corvane::testing
