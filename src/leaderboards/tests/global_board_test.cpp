/*
 * Drives the global board and its filter screen through the widgets a user would touch, while the
 * fixture's local service answers the requests. Most cases post runs first, open the board, let it
 * settle, then read rows, own-row texts and visibility. Service and app share one clock, which
 * stands on 5 January 2026, so the creation date of a run decides which tabs list it. The saved
 * filter lives in the shared PersistenceManager, so a choice made on one screen is still there
 * when a screen is opened again in the same test.
 */
#include "leaderboards/global_board.h"
#include "core/messages.h"
#include "leaderboards/filter_screen.h"
#include "leaderboards/tests/leaderboard_fixture.h"

#include <gtest/gtest.h>

namespace corvane::testing {
namespace {

struct GlobalBoardTest : LeaderboardFixture {
  // Matches on the end of the address, so the own-rank requests, which end in "/lb/gua", are not
  // counted. The log is never reset here: tests compare running totals, not the requests since the
  // last step.
  int BoardRequests() const {
    return static_cast<int>(std::count_if(http->requests.begin(), http->requests.end(),
                                          [](const HttpRequest& r) { return r.url.ends_with("/lb/ga"); }));
  }
  GlobalLeaderBoardScreenController& OpenBoard() {
    return Open<GlobalLeaderBoardScreenController>(GameScreen::GlobalLeaderbordOld);
  }
  std::string TextOf(UiPanel& p, const std::string& name) { return Widget<Text>(p, name).Value(); }
};

TEST_F(GlobalBoardTest, EachTabLoadsOnceAndTheOwnRowFollowsTheTab) {
  // Made on the day the clock shows, so it counts in the day tab as well as in the all-time one.
  Run("2026-01-05 08:00:00", 65, 120);
  Run("2025-12-20 08:00:00", 30, 40);  // last year: only the all-time board holds it
  auto& board = OpenBoard();
  // An ASSERT, because Row(0) is read right after it and needs a row to exist.
  ASSERT_EQ(board.TabList(0).Count(), 1);
  EXPECT_EQ(board.TabList(0).Row(0).Find<Text>("positionText")->Value(), "1.");
  EXPECT_EQ(board.TabList(0).Row(0).Find<Text>("nameText")->Value(), "Ada Lee");
  EXPECT_EQ(TextOf(board, "PositionText"), "1");
  // The 65 seconds posted above read as one minute and five seconds.
  EXPECT_EQ(TextOf(board, "TimeText"), "01:05");
  EXPECT_EQ(TextOf(board, "ScoreText"), "120");

  // Starts at 1 because opening the board has already loaded tab 0. One request at opening and
  // four here make the five expected below.
  for (int tab = 1; tab < 5; ++tab) {
    Widget<Toggle>(board, GlobalLeaderBoardScreenController::kTabs[static_cast<size_t>(tab)].toggle).Click();
    Settle();
  }
  EXPECT_EQ(BoardRequests(), 5);
  // The all-time figure adds both runs: 120 + 40 = 160.
  EXPECT_EQ(TextOf(board, "ScoreText"), "160");  // all time
  Widget<Toggle>(board, "DayToggle").Click();
  Settle();
  EXPECT_EQ(BoardRequests(), 5);  // kept from the first visit
  EXPECT_EQ(TextOf(board, "ScoreText"), "120");
  // The tabs have a list each, and the one left behind must be hidden or two lists would be drawn
  // together.
  EXPECT_TRUE(Widget<List>(board, "day").Visible());
  EXPECT_FALSE(Widget<List>(board, "all").Visible());
}

TEST_F(GlobalBoardTest, ARowsBadgeAndStreakButtonsExplainTheirFigure) {
  Run("2026-01-05 08:00:00", 65, 120);
  auto& board = OpenBoard();
  ASSERT_EQ(board.TabList(0).Count(), 1);
  // Both buttons lead to the same kind of screen, so only the text tells which figure is being
  // explained.
  for (auto [button, text] : {std::pair{"badgeButton", Corvane2ReWriteMessages::BadgeInfo},
                              std::pair{"streakButton", Corvane2ReWriteMessages::StreakInfo}}) {
    board.TabList(0).Row(0).Find<Button>(button)->Click();
    Settle();
    auto* info = Top<ProbeScreen>();
    ASSERT_TRUE(info) << button;
    EXPECT_EQ(info->GetScreenType(), GameScreen::InfoScreen);
    EXPECT_EQ(info->text, text);
    // The info screen has to go before the next pass, which clicks a button on the board beneath
    // it. Comparing addresses afterwards shows that the same board came back, not a newly made
    // one.
    info->Dismiss();
    Settle();
    EXPECT_EQ(Top<GlobalLeaderBoardScreenController>(), &board);
  }
}

TEST_F(GlobalBoardTest, RepliesLandInTheTabTheyWereAskedFor) {
  Run("2025-12-20 08:00:00", 30, 40);  // nothing today, something all time
  auto& board = Open<GlobalLeaderBoardScreenController>(GameScreen::GlobalLeaderbordOld);
  // There is no Settle between the two clicks, so the all-time reply comes in while the week tab
  // is selected. Filing replies under the selected tab would put the December run into list 1
  // instead of list 4.
  Widget<Toggle>(board, "AllToggle").Click();
  Widget<Toggle>(board, "WeekToggle").Click();  // before the all-time answer arrives
  Settle();
  EXPECT_EQ(board.TabList(4).Count(), 1);
  EXPECT_EQ(board.TabList(1).Count(), 0);
  // The week is empty, so its notice shows and its own row reads "-" rather than the all-time rank.
  EXPECT_TRUE(Widget<Text>(board, "info").Visible());
  EXPECT_EQ(TextOf(board, "PositionText"), "-");
  // Two requests overlapped, so this also checks that the indicator does not stay up once both are
  // answered.
  EXPECT_FALSE(Widget<corvane::Widget>(board, "loadingObj").Visible());
}

TEST_F(GlobalBoardTest, AFailedOwnRankStopsItsSpinnerAndSaysSo) {
  // Only the own-rank request is made to fail; the list request still reaches the service. The
  // reply must be in place before navigating, because opening the board already asks for the rank.
  http->forcedReplies["/krv_api/lb/gua"] = R"({"error":"redis-server-error"})";
  ScreenNavigationController::GetSharedInstance().Navigate(GameScreen::GlobalLeaderbordOld);
  GlobalLeaderBoardScreenController* board = nullptr;
  // Steps single frames, ten at most, to get hold of the board as soon as it is on top, before
  // Settle lets the failure play out.
  for (int i = 0; i < 10 && !board; ++i) {
    engine.Frame();
    board = Top<GlobalLeaderBoardScreenController>();
  }
  ASSERT_TRUE(board);
  // The handle is checked after Settle and before the raw pointer is used again, so a board
  // destroyed by the failure ends the test instead of being read after its life.
  Handle<GlobalLeaderBoardScreenController> alive = board->GetHandle<GlobalLeaderBoardScreenController>();
  Settle();
  ASSERT_TRUE(alive);
  EXPECT_FALSE(Widget<corvane::Widget>(*board, "loadingObj").Visible());
  EXPECT_EQ(DialogText(), "redis-server-error");
}

TEST_F(GlobalBoardTest, ASavedFilterNarrowsTheBoardAndIsPreselectedNextTime) {
  Run("2026-01-05 08:00:00", 65, 120);
  auto& board = OpenBoard();
  Tap(board, "SettingsButton");
  auto& filter = Screen<GlobalLeaderBoardSettingsScreenController>();
  EXPECT_TRUE(Widget<Toggle>(filter, "bothToggle").IsOn());  // nothing stored: every gender
  EXPECT_EQ(Widget<Text>(filter, "dropDownListText").Value(), "");
  // The signed-in user gave no gender, so "f" alone is enough to leave the list empty; the age
  // group is there to check that both choices are stored.
  Widget<Toggle>(filter, "femaleToggle").Click();
  Widget<Toggle>(filter, "thirtyOneToFourtyToggle").Click();
  Tap(filter, "SaveButton");

  // Nobody matches: the filtered list is empty, the notice shows and the own rank is gone.
  ASSERT_EQ(Top<GlobalLeaderBoardScreenController>(), &board);
  EXPECT_TRUE(Widget<List>(board, "filterd").Visible());
  EXPECT_FALSE(Widget<List>(board, "day").Visible());
  EXPECT_EQ(Widget<List>(board, "filterd").Count(), 0);
  EXPECT_TRUE(Widget<Text>(board, "info").Visible());
  EXPECT_EQ(TextOf(board, "PositionText"), "-");
  const auto stored = PersistenceManager::GetSharedInstance().GetGlobalLeaderBoardSettingInfo();
  ASSERT_TRUE(stored);
  // The store holds short codes, not toggle names: "f" for femaleToggle and "31-40" for
  // thirtyOneToFourtyToggle.
  EXPECT_EQ(stored->Gender, "f");
  EXPECT_EQ(stored->Age, "31-40");

  // A period tab brings its own list back.
  Widget<Toggle>(board, "WeekToggle").Click();
  Settle();
  EXPECT_FALSE(Widget<List>(board, "filterd").Visible());
  // The rank returns although the filter is still stored: it narrows its own list, not the period
  // tabs.
  EXPECT_EQ(TextOf(board, "PositionText"), "1");

  // Opened again, the filter shows what was saved.
  Tap(board, "SettingsButton");
  auto& again = Screen<GlobalLeaderBoardSettingsScreenController>();
  EXPECT_TRUE(Widget<Toggle>(again, "femaleToggle").IsOn());
  EXPECT_TRUE(Widget<Toggle>(again, "thirtyOneToFourtyToggle").IsOn());
  // No country was picked, so the choice that covers every country must come back on.
  EXPECT_TRUE(Widget<Toggle>(again, "allCountryToggle").IsOn());
}

TEST(AgeGroupTest, AgesFallIntoTheFilterGroups) {
  // Tries both ends of several groups, because each end belongs to its group: 10 is still "5-10"
  // and 11 starts "11-20". Below five there is no group, and the last one takes everything tried
  // from 81 up.
  const std::pair<int, const char*> cases[] = {{4, ""},       {5, "5-10"},    {10, "5-10"},   {11, "11-20"},
                                               {20, "11-20"}, {21, "21-30"},  {36, "31-40"},  {71, "71-80"},
                                               {80, "71-80"}, {81, "81-200"}, {150, "81-200"}};
  for (auto [age, group] : cases) EXPECT_EQ(AgeGroupFor(age), group) << age;
}

TEST_F(GlobalBoardTest, TheFirstOpeningStoresTheUsersOwnGroupOrderedByScore) {
  PersistenceManager& prefs = PersistenceManager::GetSharedInstance();
  // The test is about a first opening, so a filter left in the store would make everything after
  // this meaningless.
  ASSERT_FALSE(prefs.GetGlobalLeaderBoardSettingInfo());
  // The clock stands on 5 January 2026: born on 6 January 2015, the user is ten for one more day.
  GameState::GetSharedInstance().SignUpInfo.DateOfBirth = {2015, 1, 6};
  auto& board = OpenBoard();
  // Opening the board is enough to create the record. The empty first and third fields set no
  // limit on country and gender, which the filter screen shows below as allCountryToggle and
  // bothToggle.
  const GlobalLeaderBoardSettingsInfo made{"", "5-10", "", "score", "endurance"};
  EXPECT_EQ(prefs.GetGlobalLeaderBoardSettingInfo(), made);

  // The filter opens on it, and reading again never overwrites it, not even a day later.
  Tap(board, "SettingsButton");
  auto& filter = Screen<GlobalLeaderBoardSettingsScreenController>();
  EXPECT_TRUE(Widget<Toggle>(filter, "fiveToTenToggle").IsOn());
  EXPECT_TRUE(Widget<Toggle>(filter, "scoreToggle").IsOn());
  EXPECT_TRUE(Widget<Toggle>(filter, "bothToggle").IsOn());
  EXPECT_TRUE(Widget<Toggle>(filter, "allCountryToggle").IsOn());
  Tap(filter, "CloseButton");
  // 86400 seconds are one day, so the user is now eleven. A filter worked out afresh would say
  // "11-20", while the stored one must still say "5-10".
  clock->Advance(86400);
  board.Dismiss();
  Settle();
  OpenBoard();
  EXPECT_EQ(prefs.GetGlobalLeaderBoardSettingInfo(), made);

  // Signing out clears the store: the next reading makes a new one, now on the eleventh birthday.
  prefs.Store().DeleteKey(PersistenceManager::kGlobalLeaderBoardSettings);
  // Called without any screen: reading the filter is itself what creates and stores it when none
  // is there.
  EXPECT_EQ(StoredLeaderboardFilter(engine).Age, "11-20");
  // Needed a second time, because the read just above has stored a new record that would otherwise
  // be returned unchanged.
  prefs.Store().DeleteKey(PersistenceManager::kGlobalLeaderBoardSettings);
  GameState::GetSharedInstance().SignUpInfo.DateOfBirth = {};  // never told: every age
  EXPECT_EQ(StoredLeaderboardFilter(engine),
            (GlobalLeaderBoardSettingsInfo{"", "", "", "score", "endurance"}));
}

TEST_F(GlobalBoardTest, AFilterOpenedWithoutARecordOnlyMovesItsToggles) {
  // The stored filter has a value for several groups of toggles, so if the screen read the store
  // by itself, some of the toggles checked below would be on.
  PersistenceManager::GetSharedInstance().SaveGlobalLeaderBoardSettingsInfo({"US", "21-30", "m", "time", ""});
  // Navigates straight to the screen instead of tapping the board's SettingsButton, which is how
  // it comes up with no record.
  ScreenNavigationController::GetSharedInstance().NavigateModal(GameScreen::GlobalLeaderBoardSettingsScreen);
  Settle();
  auto& filter = Screen<GlobalLeaderBoardSettingsScreenController>();
  EXPECT_FALSE(filter.Record());
  for (const char* name : {"bothToggle", "maleToggle", "allCountryToggle", "countryDropDownToggle",
                           "allAgeToggle", "twentyOneToThirtyToggle", "scoreToggle", "timeToggle"})
    EXPECT_FALSE(Widget<Toggle>(filter, name).IsOn()) << name;
  Widget<Toggle>(filter, "femaleToggle").Click();
  Tap(filter, "SaveButton");
  // Without a record, saving neither closes the screen nor touches the store: the gender stays "m"
  // although femaleToggle was clicked. Closing must still work.
  EXPECT_EQ(Top<GlobalLeaderBoardSettingsScreenController>(), &filter);
  EXPECT_EQ(PersistenceManager::GetSharedInstance().GetGlobalLeaderBoardSettingInfo()->Gender, "m");
  Tap(filter, "CloseButton");
  EXPECT_FALSE(Top<GlobalLeaderBoardSettingsScreenController>());
}

TEST_F(GlobalBoardTest, TheFilterShowsTheCurrentGamesPictureAndTheLevelGameItsOwnLogoPlace) {
  // Each game names the image place that must show its logo and the one that must stay hidden.
  // BaseLine uses LogoImage and RacquetBall uses NinjaImage.
  for (auto [game, logo, other] : {std::tuple{PremiumGameType::RacquetBall, "NinjaImage", "LogoImage"},
                                   std::tuple{PremiumGameType::BaseLine, "LogoImage", "NinjaImage"}}) {
    GameState::GetSharedInstance().CurrenPremiumGameType = game;
    auto& board = OpenBoard();
    Tap(board, "SettingsButton");
    auto& filter = Screen<GlobalLeaderBoardSettingsScreenController>();
    const std::string name(PremiumGameTypeName(game));
    EXPECT_NE(Widget<Image>(filter, "BgImage").Source().find(name), std::string::npos) << name;
    EXPECT_NE(Widget<Image>(filter, logo).Source().find(name), std::string::npos) << name;
    EXPECT_TRUE(Widget<Image>(filter, logo).Visible()) << name;
    EXPECT_FALSE(Widget<Image>(filter, other).Visible()) << name;
    // Filter and board are both taken down so that the next pass opens them anew under the other
    // game.
    Tap(filter, "CloseButton");
    board.Dismiss();
    Settle();
  }
}

TEST_F(GlobalBoardTest, TheFilterOpenedBeforeAnyGameIsChosenAsksForNoGamesPicture) {
  // GameMix plays the part of no chosen game here. All three sources must stay empty instead of
  // being built from its name.
  GameState::GetSharedInstance().CurrenPremiumGameType = PremiumGameType::GameMix;
  ScreenNavigationController::GetSharedInstance().NavigateModal(GameScreen::GlobalLeaderBoardSettingsScreen);
  Settle();
  auto& filter = Screen<GlobalLeaderBoardSettingsScreenController>();
  for (const char* place : {"BgImage", "LogoImage", "NinjaImage"})
    EXPECT_EQ(Widget<Image>(filter, place).Source(), "") << place;
}

}  // namespace
}  // namespace corvane::testing
