/*
 * Drives the leaderboard shown after a game, the recent-score and own-stats rows, and the whole
 * game-over screen against a fake service. The fixtures store runs for rivals and the user, choose
 * the game through the shared GameState, and then let a test show the board. Requests are answered
 * while Settle runs, so checks placed before it see the waiting state and checks after it see the
 * finished one. Results are read back from widgets by name and from the log of sent requests,
 * which also proves what was not asked and in which order.
 */
#include "core/messages.h"
#include "leaderboards/after_game_board.h"
#include "leaderboards/tests/leaderboard_fixture.h"
#include "minigame/app_services.h"
#include "minigame/exercise_post.h"
#include "minigame/router.h"
#include "webservice/json_parser.h"

#include <gtest/gtest.h>

namespace corvane::testing {
namespace {

constexpr int kGame = 12;

/// The after-game board on its own object, for game 12, with three rivals and the user's own runs: one
/// this month and one in December, so that the month and all-time boards differ.
struct AfterGameBoard : LeaderboardFixture {
  // Points at a component that belongs to the scene object made in the constructor; the fixture
  // does not own it.
  GlobalLeaderBoardScreenGameOverController* board = nullptr;
  WidgetSet slot;

  AfterGameBoard() {
    Rival("Ana", {{kGame, 900}});
    Rival("Ben", {{kGame, 800}});
    Rival("Cy", {{kGame, 2000}}, "2025-12-20 08:00:00");  // best of all time, not of this month
    Run("2026-01-05 08:00:00", 75, 500, kGame);
    Run("2026-01-04 08:00:00", 30, 100, kGame);  // yesterday too: a streak of two days
    // The game and challenge type reach the board through the shared GameState, not as arguments,
    // so a test that wants others must set them before it calls ShowLeaderboradData.
    State().CurrenPremiumGameType = static_cast<PremiumGameType>(kGame);
    State().CurrentChallegeType = ChallengeType::SinglePlayer;
    board = &engine.ActiveScene().Create("Board").Add<GlobalLeaderBoardScreenGameOverController>();
    board->Attach(slot);
  }
  static GameState& State() { return GameState::GetSharedInstance(); }
  template <class W>
  W& Part(const std::string& name) {
    // A missing widget throws with its name, since a reference cannot be null; the test then fails
    // with a readable reason instead of crashing.
    W* w = slot.Find<W>(name);
    if (!w) throw std::runtime_error("no widget " + name);
    return *w;
  }
  std::string Own(const std::string& name) { return Part<Text>(name).Value(); }
  /// The requests to a path since the last call, with their bodies.
  std::vector<nlohmann::json> Asked(const std::string& path) {
    // The log is read from its start and not emptied, so counts add up over a test: after Month
    // and All have loaded, "/lbbygame" gives 2.
    std::vector<nlohmann::json> out;
    // Matching the end of the address keeps "/lbbygame" from also counting "/lbbygame_us". A body
    // that is not JSON becomes a discarded value rather than an exception.
    for (const HttpRequest& r : http->requests)
      if (r.url.ends_with("/krv_api" + path)) out.push_back(nlohmann::json::parse(r.body, nullptr, false));
    return out;
  }
  // Turns a list into comparable text, "1. Ana R" for a ranked row and "(filler)" for one whose
  // placeHolder is visible, so a single comparison checks order, ranks and the extra row at the
  // end.
  static std::vector<std::string> Names(List& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i)
      out.push_back(list.Row(i).Find<corvane::Widget>("placeHolder")->Visible()
                        ? "(filler)"
                        : list.Row(i).Find<Text>("positionText")->Value() + " " +
                              list.Row(i).Find<Text>("nameText")->Value());
    return out;
  }
};

// In January the user's better run, 500 points in 75 s, stands below 900 and 800, which gives rank
// 3 and "1m 15s". Cy's 2000 points are from December and must not appear here.
TEST_F(AfterGameBoard, TheMonthListTheOwnRowAndAllOnceWithItsOwnFigures) {
  board->ShowLeaderboradData({});
  Settle();
  EXPECT_EQ(Names(board->Content(board->Month)),
            (std::vector<std::string>{"1. Ana R", "2. Ben R", "3. Ada Lee", "(filler)"}));
  EXPECT_EQ(Own("PositionText"), "3");
  EXPECT_EQ(Own("ScoreText"), "500");
  EXPECT_EQ(Own("TimeText"), "1m 15s");
  EXPECT_EQ(Own("NameText"), "Ada Lee");
  EXPECT_EQ(Own("StreakText"), "2");
  EXPECT_EQ(Own("BadgeText"), "2");
  EXPECT_EQ(PersistenceManager::GetSharedInstance().GetStreakCount(), 2);
  EXPECT_FALSE(Part<corvane::Widget>("LoadingObject").Visible());
  EXPECT_FALSE(Part<corvane::Widget>("preloader").Visible());
  const auto lists = Asked("/lbbygame");
  ASSERT_EQ(lists.size(), 1u);
  // The whole body is compared, so an added field fails the test as well; the game id travels as
  // the string "12", not as a number.
  EXPECT_EQ(lists[0], (nlohmann::json{{"game_id", "12"}, {"filter_type", "monthly"}}));
  const auto own = Asked("/lbbygame_us");
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0]["game_id"], "12");
  EXPECT_EQ(own[0]["filter_type"], "monthly");

  // All is fetched the first time it is chosen, into its own list; coming back asks nothing again.
  Part<Toggle>("AllToggle").Click();
  Settle();
  EXPECT_FALSE(board->Content(board->Month).Visible());
  EXPECT_EQ(Names(board->Content(board->All)).front(), "1. Cy R");
  // Over all time Cy's 2000 comes first, then 900 and 800, so the same 500 points drop from third
  // to fourth.
  EXPECT_EQ(Own("PositionText"), "4");
  // Both lists are loaded by now. Going back and forth once more must leave the request counts at
  // 2, one for each tab.
  Part<Toggle>("MonthToggle").Click();
  Part<Toggle>("AllToggle").Click();
  Settle();
  EXPECT_EQ(Asked("/lbbygame").size(), 2u);
  EXPECT_EQ(Asked("/lbbygame").back()["filter_type"], "all");
  EXPECT_EQ(Asked("/lbbygame_us").size(), 2u);
}

// Guards against storing a reply under whichever tab is selected when it arrives. Both lists are
// under way together, and the list and the own record must still land in the tab that sent the
// request.
TEST_F(AfterGameBoard, RepliesGoToTheTabThatAskedAndEachTabShowsItsOwnRank) {
  board->ShowLeaderboradData({});
  // All is chosen while the month's list is still on its way.
  Part<Toggle>("AllToggle").Click();
  Settle();
  EXPECT_EQ(Names(board->Content(board->Month)).front(), "1. Ana R");
  EXPECT_EQ(Names(board->Content(board->All)).front(), "1. Cy R");
  EXPECT_EQ(board->OwnRecord(board->Month)->rank, "3");
  EXPECT_EQ(board->OwnRecord(board->All)->rank, "4");
  EXPECT_EQ(Own("PositionText"), "4");  // All is on show, whichever own row came last
  // There is no Settle after this click: the rank comes from the record kept for Month, not from a
  // new request.
  Part<Toggle>("MonthToggle").Click();
  EXPECT_EQ(Own("PositionText"), "3");
}

TEST_F(AfterGameBoard, AFailedListStopsTheSpinnerShowsTheErrorAndIsAskedAgain) {
  http->forcedReplies["/krv_api/lbbygame"] = R"({"error":"The board is resting"})";
  board->ShowLeaderboradData({});
  // Nothing has been answered yet, so the spinner must already be up; the same widget is checked
  // again after Settle.
  EXPECT_TRUE(Part<corvane::Widget>("LoadingObject").Visible());
  Settle();
  EXPECT_FALSE(Part<corvane::Widget>("LoadingObject").Visible());
  EXPECT_EQ(DialogText(), "The board is resting");
  EXPECT_TRUE(Asked("/lbbygame_us").empty());  // no own row after a failed list
  Answer(MessageScreenResult::OK);
  // The forced error has to go before the tabs are clicked, or the repeated request would meet it
  // again.
  http->forcedReplies.clear();
  // A failed list must not count as loaded. Leaving for All and returning to Month asks once more,
  // and the 4 rows are three players and the filler.
  Part<Toggle>("AllToggle").Click();
  Part<Toggle>("MonthToggle").Click();
  Settle();
  EXPECT_EQ(Names(board->Content(board->Month)).size(), 4u);
}

// An empty list must not hold back the own-row request, which is still sent once. Without a rank,
// position and time show "-".
TEST_F(AfterGameBoard, AnEmptyBoardHasNoFillerButStillTheOwnRow) {
  State().CurrenPremiumGameType = static_cast<PremiumGameType>(33);  // nobody has played it
  board->ShowLeaderboradData({});
  Settle();
  EXPECT_EQ(board->Content(board->Month).Count(), 0);
  EXPECT_TRUE(Part<corvane::Widget>("NoRows").Visible());
  ASSERT_EQ(Asked("/lbbygame_us").size(), 1u);
  EXPECT_EQ(Own("PositionText"), "-");
  EXPECT_EQ(Own("TimeText"), "-");
  EXPECT_EQ(Own("StreakText"), "2");  // the streak and badges are shown without a rank
}

// In a mix the two requests differ on purpose: the list is for the game just played, 12, while the
// own row is asked with game id 0.
TEST_F(AfterGameBoard, AGameMixListsTheGameButAsksTheOwnRowOfGameZero) {
  State().CurrentChallegeType = ChallengeType::GameMixGame;
  board->ShowLeaderboradData({});
  Settle();
  EXPECT_EQ(Asked("/lbbygame").at(0)["game_id"], "12");
  EXPECT_EQ(Asked("/lbbygame_us").at(0)["game_id"], "0");
}

// Together with the empty-board test this fixes the rule for NoRows: an empty list shows the
// notice when the user has no rank, but not when the own row carries one, here 3.
TEST_F(AfterGameBoard, AMixEndingOnAnUnplayedGameShowsTheOwnPlaceWithoutCallingTheBoardEmpty) {
  State().CurrentChallegeType = ChallengeType::GameMixGame;
  State().CurrenPremiumGameType = static_cast<PremiumGameType>(33);  // nobody has played it alone
  board->ShowLeaderboradData({});
  Settle();
  EXPECT_EQ(board->Content(board->Month).Count(), 0);
  EXPECT_EQ(Own("PositionText"), "3");  // the user's place among all games
  EXPECT_FALSE(Part<corvane::Widget>("NoRows").Visible());
}

TEST_F(AfterGameBoard, OfflineNothingIsAskedAndTheTabsRest) {
  State().IsInternetConnected = false;
  // Earlier requests may already be in the log, so the test compares against this count instead of
  // expecting zero.
  const size_t before = http->requests.size();
  board->ShowLeaderboradData({});
  Part<Toggle>("AllToggle").Click();
  Settle();
  EXPECT_EQ(http->requests.size(), before);
  EXPECT_TRUE(Part<corvane::Widget>("Offline").Visible());
  EXPECT_FALSE(Part<corvane::Widget>("LoadingObject").Visible());
  EXPECT_EQ(Own("NameText"), "Ada Lee");
  // The flag lives in the shared GameState, so it is put back for whatever runs next.
  State().IsInternetConnected = true;
}

TEST_F(AfterGameBoard, TheUsersRowAmongTheLeadersIsMarkedThereAndTheFillerFitsTheirPlace) {
  // The filler is the last row, after the ranked ones. The list must not be empty, as the index
  // would then be -1.
  auto fillerText = [](List& list) { return list.Row(list.Count() - 1).Find<Text>("fillerText")->Value(); };
  board->ShowLeaderboradData({});
  Settle();
  List& month = board->Content(board->Month);
  EXPECT_FALSE(month.Row(0).Find<corvane::Widget>("you")->Visible());
  // Row indexes start at 0 and ranks at 1, so rank 3 is row 2 here and rank 4 in All is row 3.
  EXPECT_TRUE(month.Row(2).Find<corvane::Widget>("you")->Visible());  // "3. Ada Lee"
  EXPECT_TRUE(Part<corvane::Widget>("OwnListed").Visible());
  EXPECT_EQ(fillerText(month), "Play again to climb the board.");
  // A tab still on its way holds no row of theirs yet: the own row stands on its own until it comes.
  Part<Toggle>("AllToggle").Click();
  // Checked before Settle on purpose: OwnListed has to follow the tab on show, not keep the value
  // that was right for Month.
  EXPECT_FALSE(Part<corvane::Widget>("OwnListed").Visible());
  Settle();
  EXPECT_TRUE(board->Content(board->All).Row(3).Find<corvane::Widget>("you")->Visible());
  EXPECT_TRUE(Part<corvane::Widget>("OwnListed").Visible());

  // Once the user leads, the line under the board says so rather than asking them to climb.
  Run("2026-01-05 08:30:00", 200, 5000, kGame);
  // The first board keeps the lists it has loaded and would not see the new run. A second
  // component with its own widgets starts empty and asks again, and 5000 points now beat Ana's
  // 900.
  WidgetSet second;
  auto& again = engine.ActiveScene().Create("Again").Add<GlobalLeaderBoardScreenGameOverController>();
  again.Attach(second);
  again.ShowLeaderboradData({});
  Settle();
  EXPECT_EQ(Names(again.Content(again.Month)).front(), "1. Ada Lee");
  EXPECT_EQ(fillerText(again.Content(again.Month)), "You lead this board. Play again to stay on top.");
}

// Game 12 shows its score and a clock; games 17 and 25 show the level in place of the score, and
// the time played against a target for that level.
TEST(RecentScoreRows, ScoresTimesDatesAndLevels) {
  struct Case {
    int game;
    RecentScoreInfo score;
    std::string shownScore, time, date;
  };
  // 93784 s is one day plus 7384 s, hence "1.02:03:04", and 63.5 s loses its fraction. Level 21
  // has a target of 03:00 in game 17 but none in game 25, where the time stays blank. Status "1"
  // gives "Achieved" whatever the duration. Unreadable input gives a zero clock or an empty date,
  // not an error.
  const std::vector<Case> cases = {
      {12, {"2023-04-05 18:20:11", "140", "83", "0", "0"}, "140", "00:01:23", "04-05-2023"},
      {12, {"2023-04-05 18:20:11", "9", "93784", "0", "0"}, "9", "1.02:03:04", "04-05-2023"},
      {12, {"2023-04-05 18:20:11", "9", "63.5", "0", "0"}, "9", "00:01:03", "04-05-2023"},
      {17, {"2023-04-05 18:20:11", "", "150", "7", "0"}, "7", "2:30/03:00", "04-05-2023"},
      {17, {"2023-04-05", "", "65", "5", "0"}, "5", "1:05/01:30", "04-05-2023"},
      {17, {"2023-04-05", "", "65", "21", "0"}, "21", "1:05/03:00", "04-05-2023"},
      {25, {"2023-04-05", "", "65", "21", "0"}, "21", "", "04-05-2023"},
      {25, {"2023-04-05", "", "65", "3", "1"}, "3", "Achieved", "04-05-2023"},
      {25, {"2023-04-05", "", "130", "12", "0"}, "12", "2:10/03:20", "04-05-2023"},
      {12, {"not a date", "1", "x", "", ""}, "1", "00:00:00", ""},
  };
  for (const Case& c : cases) {
    WidgetSet row;
    RecenetScores::Init(row, c.score, c.game);
    // The game and duration are added to the message because the cases share one loop and the line
    // alone would not tell which one failed.
    EXPECT_EQ(row.Find<Text>("score")->Value(), c.shownScore) << c.game << " " << *c.score.Duration;
    EXPECT_EQ(row.Find<Text>("Time")->Value(), c.time) << c.game << " " << *c.score.Duration;
    EXPECT_EQ(row.Find<Text>("Date")->Value(), c.date) << *c.score.Created;
  }
}

TEST_F(AfterGameBoard, LevelGameRowsFromStoredResults) {
  // The first digit of the level doubles as the minute, so "21" is stored at 08:02. The posting
  // order 7, 3, 21 is therefore already newest first.
  for (auto [level, status, seconds] : {std::tuple{"7", "0", "150"}, {"3", "1", "60"}, {"21", "0", "40"}})
    Post("/exercises", {{"score", "0"},
                        {"duration", seconds},
                        {"application_id", "25"},
                        {"game_type", "Endurance"},
                        {"baseline_level", level},
                        {"baseline_level_status", status},
                        {"created_date", std::string("2026-01-05 08:0") + level[0] + ":00"}});
  State().CurrenPremiumGameType = static_cast<PremiumGameType>(25);
  std::vector<RecentScoreInfo> recent;
  // The callback writes into a local by reference and runs during Settle, so that call has to come
  // before the vector is read or goes out of scope.
  web->GetRecentExercises(token, 25, [&](const WebServiceResponseEventArgs& r) {
    recent = JsonParser::GetGameOverRecentScore(r.Text());
  });
  Settle();
  ASSERT_EQ(recent.size(), 3u);
  std::vector<std::pair<std::string, std::string>> shown;
  for (const RecentScoreInfo& score : recent) {
    WidgetSet row;
    board->InitRecentScore(row, score);
    shown.emplace_back(row.Find<Text>("score")->Value(), row.Find<Text>("Time")->Value());
  }
  // Newest first: level 7 at 08:07, level 3 at 08:03, level 21 at 08:02.
  EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{
                       {"7", "2:30/02:00"}, {"3", "Achieved"}, {"21", ""}}));
}

using OwnStatsRow = CoreFixture;

// 3725 s is 1 h, 2 min and 5 s and reads "1:2:05": the minutes are not padded after the hour, the
// seconds are. Below an hour that part is left out, so 65 s is "1:05".
TEST_F(OwnStatsRow, PositionAndClockOfItsOwn) {
  WidgetSet set;
  UserStats row(set);
  UserStatsInfo info;
  info.FirstName = "Ada";
  info.LastName = "Lee";
  info.Time = 3725;
  info.Age = 34;
  info.GenderType = Gender::Female;
  info.Badges = "1500";
  row.Init(engine, info, 0);
  EXPECT_EQ(set.Find<Text>("positionText")->Value(), "0.");
  EXPECT_EQ(set.Find<Text>("timeText")->Value(), "1:2:05");
  EXPECT_EQ(set.Find<Text>("ageText")->Value(), "Female  34 yrs");
  EXPECT_EQ(set.Find<Text>("badgeText")->Value(), "1.5k");
  EXPECT_EQ(UserStats::ClockText(65), "1:05");
  EXPECT_EQ(UserStats::ClockText(0), "0:00");
  // Its badge and streak buttons explain the figures in the message dialog.
  for (auto [button, text] : {std::pair{"badgeButton", Corvane2ReWriteMessages::BadgeInfo},
                              std::pair{"streakButton", Corvane2ReWriteMessages::StreakInfo}}) {
    set.Find<Button>(button)->Click();
    Frames();
    auto* dialog = Top<MessageScreenController>();
    ASSERT_TRUE(dialog) << button;
    EXPECT_EQ(dialog->Widgets().Find<Text>("messageText")->Value(), text);
    // The dialog is closed and frames are run before the next button is clicked, so that Top finds
    // the new dialog and not the previous one.
    dialog->Dismiss();
    Frames();
  }
}

/// The whole game-over screen of a count-down run that ran out: the post goes first, then the board and
/// the recent runs, so both hold the run just played.
struct GameOverScreenTest : AfterGameBoard {
  GameOverScreenTest() {
    InstallMiniGameServices(engine);
    engine.RegisterScene(scenes::kGameOver, BuildGameOverScene);
    // Adds six runs on 1 to 4 January, with i = 4 and 5 falling on the 1st and 2nd again. Their
    // scores, 10 to 60, stay below the 500 already stored, so the user's best does not change.
    for (int i = 0; i < 6; ++i)
      Run(fmt::format("2026-01-0{} 07:00:00", 1 + i % 4), 20 + i, 10 * (i + 1), kGame);
    State().CurrentGameType = GameType::CountDown;
    State().CurrentGameInfo->CountDownTime = 60;
  }
  // Plays the end of a run: marks the countdown as over, hands score and time to the scene inside
  // a std::any, and settles long enough for the post and the requests that follow it. The result
  // is dereferenced unchecked, so the scene must have opened.
  KRVGameOverScreen& Over(float seconds, int score) {
    State().IsGameCompletedCountDownOver = true;
    GameOverInfo info;
    info.Score = score;
    info.Time = seconds;
    Nav().Navigate(GameScene::GameOverScene, std::any(info));
    Settle(12);
    return *engine.FindComponent<KRVGameOverScreen>();
  }
};

TEST_F(GameOverScreenTest, TheRunIsPostedBeforeItsBoardAndRecentRunsAreAsked) {
  KRVGameOverScreen& over = Over(60, 1200);
  std::vector<std::string> order;
  for (const HttpRequest& r : http->requests)
    for (const char* path : {"/exercises", "/lbbygame", "/lbbygame_us", "/user/get_recent_exercises"})
      if (r.url.ends_with(std::string("/krv_api") + path)) order.push_back(path);
  // The exact order matters: if the board or the recent runs were asked before the post was
  // answered, they could lack the run just played.
  EXPECT_EQ(order, (std::vector<std::string>{"/exercises", "/user/get_recent_exercises", "/lbbygame",
                                             "/lbbygame_us"}));
  ASSERT_NE(over.Panel(), nullptr);
  ASSERT_EQ(over.LeaderboardPanel->Count(), 1);
  List& month = *over.LeaderboardPanel->Row(0).Find<List>("MonthContent");
  EXPECT_EQ(month.Row(0).Find<Text>("nameText")->Value(), "Ada Lee");  // 1200 heads the month
  EXPECT_EQ(over.LeaderboardPanel->Row(0).Find<Text>("PositionText")->Value(), "1");
  // Eight runs stored: the newest (this one) is on show above, the five before it are listed.
  ASSERT_EQ(over.ScoreGroup->Count(), KRVGameOverScreen::kRecentRows);
  // The listing starts with the run before this one, 500 points in 75 s on 5 January; the 1200
  // points just played must not be repeated here.
  EXPECT_EQ(over.ScoreGroup->Row(0).Find<Text>("score")->Value(), "500");
  EXPECT_EQ(over.ScoreGroup->Row(0).Find<Text>("Time")->Value(), "00:01:15");
  EXPECT_EQ(over.ScoreGroup->Row(0).Find<Text>("Date")->Value(), "01-05-2026");
}

// Here the menu has already sent the post before the screen opens. The screen has to wait for that
// answer and must not post the run again, which the single "/exercises" request confirms.
TEST_F(GameOverScreenTest, ARunEndedFromTheRestartMenuIsAnsweredBeforeTheBoardIsAsked) {
  GameOverInfo info;
  info.Score = 1200;
  info.Time = 30;
  engine.GetService<ExercisePost>()->FromRestartMenu(info);  // End: the menu posts the run so far
  Nav().Navigate(GameScene::GameOverScene, std::any(info));
  Frames(10);  // the screen is up, the post still unanswered
  ASSERT_NE(engine.FindComponent<KRVGameOverScreen>(), nullptr);
  EXPECT_TRUE(Asked("/lbbygame").empty());
  EXPECT_TRUE(Asked("/user/get_recent_exercises").empty());
  Settle(12);
  EXPECT_EQ(Asked("/exercises").size(), 1u);
  ASSERT_EQ(Asked("/lbbygame").size(), 1u);
  List& month =
      *engine.FindComponent<KRVGameOverScreen>()->LeaderboardPanel->Row(0).Find<List>("MonthContent");
  EXPECT_EQ(month.Row(0).Find<Text>("scoreText")->Value(), "1200");
}

TEST_F(GameOverScreenTest, OfflineTheRunIsQueuedAndNothingIsAsked) {
  // The game's flag, the HTTP port and the phone's reachability are separate switches, and the
  // test turns off all three to make the state consistent.
  State().IsInternetConnected = false;
  http->online = false;
  phone->reachable = false;
  const size_t before = http->requests.size();
  KRVGameOverScreen& over = Over(60, 1200);
  EXPECT_EQ(http->requests.size(), before);
  EXPECT_EQ(over.ScoreGroup->Count(), 0);
  EXPECT_TRUE(over.LeaderboardPanel->Row(0).Find<corvane::Widget>("Offline")->Visible());
  // The run is not lost: it waits as one entry in the local exercise store, while the request
  // count has not moved.
  EXPECT_EQ(engine.GetService<LocalExerciseDataController>()->ExerciseDatas().size(), 1u);
  State().IsInternetConnected = true;
}

}  // namespace
}  // namespace corvane::testing
