/*
 * Drives the personal log screen through its widgets, from stored runs to the rows, totals and
 * photo a user sees, and checks how it is reached and left. Runs go in before a screen opens, so
 * that its opening request finds them. The navigation tests compare the depth of the screen stack
 * before and after taps, which shows a screen opened twice as well as one that did not open. The
 * log is opened in menu, portrait and landscape form, and the landscape form answers the
 * challenges button with a dialog instead of a list.
 */
#include "leaderboards/personal_log.h"
#include "core/base64.h"
#include "core/connectivity.h"
#include "core/corvane_helper.h"
#include "core/messages.h"
#include "leaderboards/game_board.h"
#include "leaderboards/tests/leaderboard_fixture.h"

#include <gtest/gtest.h>

namespace corvane::testing {
namespace {

struct PersonalLogTest : LeaderboardFixture {
  // Reads one named text from all rows, top to bottom, so a sort can be compared as a whole. The
  // result of Find is dereferenced unchecked, so the name must exist in the rows.
  std::vector<std::string> Column(List& rows, const char* name) {
    std::vector<std::string> out;
    for (int i = 0; i < rows.Count(); ++i) out.push_back(rows.Row(i).Find<Text>(name)->Value());
    return out;
  }
};

TEST_F(PersonalLogTest, TheLogShowsThePhotoTheStatsReplyCarries) {
  const std::string picture = CorvaneHelper::FileToText();
  Post("/user/upload_prof_img", {{"image_data", picture}});
  Run("2026-01-05 08:00:00", 60, 10);
  auto& log = Open<PersonalLogScreenController>(GameScreen::PersonalLogScreen);
  const std::string source = Widget<Image>(log, "profilePic").Source();
  // Stops here on a mismatch, since substr(5) below relies on the five characters of "file:" being
  // there and throws on a shorter text.
  ASSERT_TRUE(source.starts_with("file:leaderboard/own-")) << source;
  EXPECT_EQ(files->Read(source.substr(5)), Base64Decode(picture));
}

TEST_F(PersonalLogTest, TheMenuOpensTheLogWhoseTogglesReorderIt) {
  // The three runs rank differently by score, time, date and game, so no toggle can pass on the
  // order another one left. The 3729.8 s lose their fraction: 3729 = 1 h + 2 min + 9 s.
  Run("2026-01-03 08:00:00", 3729.8, 10, 9);
  Run("2026-01-04 08:00:00", 59, 30, 44);
  Run("2026-01-05 08:00:00", 120, 20, 10);
  auto& menu = Open<MyPerfomanceScreenController>(GameScreen::MyPerfomance);
  Tap(menu, "PersonalLogSelected");
  auto& log = Screen<PersonalLogScreenController>();
  List& rows = Widget<List>(log, "LogList");
  ASSERT_EQ(rows.Count(), 3);
  // 10 + 30 + 20 points.
  EXPECT_EQ(Widget<Text>(log, "totalPointsEarnedText").Value(), "60");
  EXPECT_EQ(Widget<Text>(log, "bestScoreTime").Value(), "01h 02m 09s");

  struct Case {
    const char* toggle;
    const char* column;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"scoreToggle", "scoreText", {"30", "20", "10"}},
      {"timeToggle", "timeText", {"1:02:09", "02:00", "00:59"}},
      {"dateToggle", "dateText", {"01/05/26", "01/04/26", "01/03/26"}},
      // Game ids compare as text: 9, 44, 10.
      {"gameToggle",
       "GameName",
       {WorkoutLog::GameName("9"), WorkoutLog::GameName("44"), WorkoutLog::GameName("10")}},
  };
  // The column is read straight after the click, with no frame in between, so the rows have to be
  // rebuilt within the click itself. The list object stays the same and only its rows change,
  // which keeps `rows` usable through the loop.
  for (const Case& c : cases) {
    Widget<Toggle>(log, c.toggle).Click();
    EXPECT_EQ(Column(rows, c.column), c.expected) << c.toggle;
  }
}

TEST_F(PersonalLogTest, TheMenuLeadsToTheLogAndTheBoardReportingEachTap) {
  engine.PersistentScene().Create("Analytics").Add<AnalyticsController>();
  engine.Frame();
  auto events = [&] {
    std::vector<std::string> out;
    for (const auto& e : phone->analytics) out.push_back(e.name);
    return out;
  };
  // Starts from 9 so that the 1 expected below can only come from opening the log.
  GameState::GetSharedInstance().CurrenPremiumGameType = static_cast<PremiumGameType>(9);
  auto& menu = Open<MyPerfomanceScreenController>(GameScreen::MyPerfomance);
  Tap(menu, "PersonalLogSelected");
  Screen<PersonalLogScreenController>();
  EXPECT_EQ(GameState::GetSharedInstance().CurrenPremiumGameType, static_cast<PremiumGameType>(1));
  EXPECT_EQ(events(), std::vector<std::string>{"PersonalLog"});

  // A second tap on the board before it has opened neither opens it twice nor reports twice.
  auto& again = Open<MyPerfomanceScreenController>(GameScreen::MyPerfomance);
  // Taken with the menu already on the stack, so depth + 1 means exactly one board above it.
  const size_t depth = ScreenNavigationController::GetSharedInstance().Stack().size();
  // Both clicks come before Settle, so the second one arrives while the first is still being
  // carried out.
  Widget<Button>(again, "GlobalLeaderBoardChallengeSelected").Click();
  Widget<Button>(again, "GlobalLeaderBoardChallengeSelected").Click();
  Settle();
  Screen<GameWiseLeaderbordScreenController>();
  EXPECT_EQ(ScreenNavigationController::GetSharedInstance().Stack().size(), depth + 1);
  EXPECT_EQ(events(), (std::vector<std::string>{"PersonalLog", "GlobalLeaderboard"}));

  // Back on the menu, the board opens again.
  ASSERT_TRUE(ScreenNavigationController::GetSharedInstance().DismissLatestScreen());
  Settle();
  Tap(Screen<MyPerfomanceScreenController>(), "GlobalLeaderBoardChallengeSelected");
  Screen<GameWiseLeaderbordScreenController>();
  // One report for the log and two for the board: the ignored double tap added none, the later tap
  // did.
  EXPECT_EQ(events().size(), 3u);
}

TEST_F(PersonalLogTest, TheChallengesButtonOpensTheListOnceAndSharesBacksGuard) {
  // A probe screen takes the place of the challenges list and counts how often it is shown.
  RegisterScreen(GameScreen::GroupChallengesListScreen,
                 [](Object& o) { o.Add<ProbeScreen>(GameScreen::GroupChallengesListScreen); });
  // The menu log as the my-performance menu opens it; the portrait log over the game-over screen.
  for (const bool modal : {false, true}) {
    SCOPED_TRACE(modal ? "portrait" : "menu");
    // The menu is opened anew in both passes, so it lies under the log and is what Back must
    // uncover at the end.
    Open<MyPerfomanceScreenController>(GameScreen::MyPerfomance);
    if (modal)
      Nav().NavigateModal(GameScreen::GameOverPortraitPersonalLogScreen);
    else
      Nav().Navigate(GameScreen::PersonalLogScreen);
    Settle();
    auto& log = Screen<PersonalLogScreenController>();
    // Counts the log itself, so depth + 1 below means the log is still there with one list on top.
    const size_t depth = Nav().Stack().size();

    // A double tap, then Back before the list is up: one list opens and the log stays under it.
    Widget<Button>(log, "ActiveChallengeButton").Click();
    Widget<Button>(log, "ActiveChallengeButton").Click();
    Widget<Button>(log, "BackButton").Click();
    Settle();
    EXPECT_EQ(Screen<ProbeScreen>().GetScreenType(), GameScreen::GroupChallengesListScreen);
    EXPECT_EQ(Screen<ProbeScreen>().shows, 1);
    EXPECT_EQ(Nav().Stack().size(), depth + 1);

    // Shown again, the log takes taps again: Back closes it.
    ASSERT_TRUE(Nav().DismissLatestScreen());
    Settle();
    Tap(Screen<PersonalLogScreenController>(), "BackButton");
    EXPECT_EQ(Top<PersonalLogScreenController>(), nullptr);
    Screen<MyPerfomanceScreenController>();
  }
}

TEST_F(PersonalLogTest, TheLandscapeLogSaysItHasNoChallengesAndStaysUsable) {
  Open<MyPerfomanceScreenController>(GameScreen::MyPerfomance);
  Nav().NavigateModal(GameScreen::GameOverLandscapePersonalLogScreen);
  Settle();
  // Taken with the log open. The same depth after the dialog is answered shows that no list was
  // pushed and the log was not closed.
  const size_t depth = Nav().Stack().size();
  Tap(Screen<PersonalLogScreenController>(), "ActiveChallengeButton");
  // An assertion that ends the test, because the lines below dereference the dialog.
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(DialogText(), Corvane2ReWriteMessages::NotCompletedMessage);
  EXPECT_EQ(Dialog()->Widgets().Find<Text>("TitleText")->Value(), "MESSAGE");
  Answer(MessageScreenResult::OK);

  // No guard was set: Back still closes the log.
  EXPECT_EQ(Nav().Stack().size(), depth);
  Tap(Screen<PersonalLogScreenController>(), "BackButton");
  EXPECT_EQ(Top<PersonalLogScreenController>(), nullptr);
  Screen<MyPerfomanceScreenController>();
}

}  // namespace
}  // namespace corvane::testing
