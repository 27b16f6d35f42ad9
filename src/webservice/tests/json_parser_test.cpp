/*
 * Pins down how JsonParser reads replies, down to details that differ between parsers fed the same
 * members. The first test crosses a table of parsers with a table of broken texts; the others hand
 * small literal replies to a few parsers and compare single fields. Each test builds its own input
 * and there is no fixture, so the tests can run in any order.
 */
#include "webservice/json_parser.h"

#include "core/corvane_helper.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace corvane {
namespace {

using P = JsonParser;

// A lambda without an expectation checks only that the call returns; an exception out of it would
// fail the test. A new parser is covered here only once it has a row in the table.
TEST(JsonParser, EveryParserSurvivesEmptyTruncatedAndMistypedReplies) {
  // The texts go from nothing, through JSON cut off midway and bare values, to lists and objects
  // whose members have the wrong kind. The last one is a well-formed row whose gameID is an
  // object, so the game-wise parsers must drop it.
  const std::vector<std::string> replies = {
      "",
      "null",
      "{",
      R"({"rank":)",
      "[1,",
      "true",
      "42",
      R"("text")",
      R"([1,"x",null,[]])",
      R"({"rank":{},"score":[1],"recent_exercises":5,"last_week_summary":{"a":1},"data":"x"})",
      R"([{"gameID":{},"score":"abc","premium_game_ids":7,"day":"x"}])",
  };
  // An expectation in this table has to hold for all eleven texts, so it can only state what is
  // empty in each case. The token parser's check is narrower: it fails only if empty text yields a
  // value.
  const std::vector<std::pair<const char*, std::function<void(std::string_view)>>> parsers = {
      {"GetAccessTokenInfoJson",
       [](auto t) { EXPECT_FALSE(P::GetAccessTokenInfoJson(t).has_value() && t.empty()); }},
      {"GetGlobalUserStatsInfo", [](auto t) { P::GetGlobalUserStatsInfo(t); }},
      {"GetCoreStats", [](auto t) { EXPECT_TRUE(P::GetCoreStats(t).WeekSummaryList.empty()); }},
      {"GetPersonalInfo", [](auto t) { P::GetPersonalInfo(t); }},
      {"GetUserWorkOutList", [](auto t) { P::GetUserWorkOutList(t); }},
      {"GetExerciseInfoInfoJson", [](auto t) { P::GetExerciseInfoInfoJson(t); }},
      {"GetBestScoreInfoJson", [](auto t) { P::GetBestScoreInfoJson(t); }},
      {"GetGameOverRecentScore", [](auto t) { P::GetGameOverRecentScore(t); }},
      {"GetBaseLineRecentScore", [](auto t) { P::GetBaseLineRecentScore(t); }},
      {"GetGameOverInfoScoreList",
       [](auto t) { EXPECT_TRUE(P::GetGameOverInfoScoreList(t).RecentScores.empty()); }},
      {"GetChallengeInfo", [](auto t) { P::GetChallengeInfo(t); }},
      {"GetChallengesList", [](auto t) { P::GetChallengesList(t); }},
      {"GetChallengeCode", [](auto t) { EXPECT_EQ(P::GetChallengeCode(t), ""); }},
      {"GetGroupChallengeMembersList", [](auto t) { P::GetGroupChallengeMembersList(t); }},
      {"GetPublicChallengeList", [](auto t) { P::GetPublicChallengeList(t); }},
      {"GetAccumulated", [](auto t) { EXPECT_EQ(P::GetAccumulated(t).ChallengeTime, 0); }},
      {"GetGlobalLeaderBoardInfoList", [](auto t) { P::GetGlobalLeaderBoardInfoList(t); }},
      {"GetBaselineUserStats", [](auto t) { P::GetBaselineUserStats(t); }},
      {"GetAHMUserStats", [](auto t) { P::GetAHMUserStats(t); }},
      {"GetAHMLineBoardInfoList", [](auto t) { P::GetAHMLineBoardInfoList(t); }},
      {"GetBaseLineBoardInfoList", [](auto t) { P::GetBaseLineBoardInfoList(t); }},
      {"GetGameWiseLeaderboardData", [](auto t) { EXPECT_TRUE(P::GetGameWiseLeaderboardData(t).empty()); }},
      {"GetUserData", [](auto t) { P::GetUserData(t); }},
      {"GetGameOrderPlayed",
       [](auto t) { EXPECT_TRUE(P::GetGameOrderPlayed(t, LeaderboardType::Corvane).empty()); }},
      {"GetPlankDaysList", [](auto t) { P::GetPlankDaysList(t); }},
      {"GetBadWord", [](auto t) { P::GetBadWord(t); }},
      {"GetVimeoFolderVideos", [](auto t) { EXPECT_TRUE(P::GetVimeoFolderVideos(t).empty()); }},
      {"GetError", [](auto t) { EXPECT_EQ(P::GetError(t), ""); }},
      {"GetAssetBundleVersion", [](auto t) { EXPECT_FALSE(P::GetAssetBundleVersion(t)); }},
  };
  for (const auto& [name, parse] : parsers)
    for (const std::string& reply : replies) {
      // The same lambda runs on every text, so the line of a failed expectation would not tell
      // which reply caused it. The trace adds the parser and the text, and ends with each pass of
      // the loop.
      SCOPED_TRACE(std::string(name) + " of " + reply);
      parse(reply);
    }
}

TEST(JsonParser, OwnRowsShowADashForWhatIsMissing) {
  // An empty rank and a missing time both become "-", while the JSON number 12 is read as the text
  // "12".
  auto row = P::GetGlobalUserStatsInfo(R"({"rank":"","score":12,"best_consecutive_days":"9"})");
  EXPECT_EQ(row.rank, "-");
  EXPECT_EQ(row.score, "12");
  EXPECT_EQ(row.time, "-");
  // The reply does hold "9" here, but this parser leaves the streak field unset.
  EXPECT_FALSE(row.best_consecutive_days);
  EXPECT_FALSE(row.current_consecutive_days);
}

TEST(JsonParser, ChallengesSplitTheirGameIds) {
  auto c = P::GetChallengeInfo(
      R"({"code":"AB12CD34","name":"","start":"","end":"","game_type":"2","challenge_type":"1","set_time":"150","stepup_time":"","premium_game_ids":"3|7|","lastupdatedon":"2026-03-05"})");
  // The ids are split at the bar, and the empty piece after the last bar adds no id.
  EXPECT_EQ(c.PremiumGameIDs, (std::vector<int>{3, 7}));
  EXPECT_EQ(c.Code, "AB12CD34");
  // Empty text is not treated alike across members: name and start become absent, while end stays
  // as an empty text.
  EXPECT_FALSE(c.GroupName);
  EXPECT_FALSE(c.StartDate);
  EXPECT_EQ(c.EndDate, "");
  EXPECT_EQ(c.GameType, GameType::CountDown);
  EXPECT_EQ(c.SetTime, 150);
  EXPECT_EQ(c.SetUpTime, 0);
  EXPECT_EQ(c.LastUpdatedDate, "2026-03-05");
  // Unlike the trailing bar above, a wholly empty id text gives one id, 0, and not an empty list.
  EXPECT_EQ(P::GetChallengeInfo(R"({"premium_game_ids":""})").PremiumGameIDs, (std::vector<int>{0}));
  // The list parser differs from the single one: it keeps an empty start and leaves
  // LastUpdatedDate unset even when it is sent. The element 5 is no object and is skipped.
  auto list = P::GetChallengesList(R"([{"start":"","lastupdatedon":"x"},5])");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].StartDate, "");
  EXPECT_FALSE(list[0].LastUpdatedDate);
  EXPECT_EQ(P::GetChallengeCode(R"({"code":"XYZ"})"), "XYZ");
}

TEST(JsonParser, GameWiseRowsSkipGamesShownElsewhere) {
  // Taking the upper bound from the name table keeps the two boundary rows, games and games + 1,
  // right when that table grows.
  int games = static_cast<int>(CorvaneHelper::PremiumGameTypeWithNameOrder().size());
  std::string rows = "[";
  for (const std::string& id : std::vector<std::string>{"1", "17", "25", "42", std::to_string(games),
                                                        std::to_string(games + 1), "x", "43"})
    rows += R"({"gameID":")" + id + R"(","firstname":"A","lastname":"B","score":"9","updated_time":"t"},)";
  // Each row was appended with a comma, so the last character is a comma and can be overwritten to
  // close the list.
  rows.back() = ']';
  std::vector<int> kept;
  for (const auto& d : P::GetGameWiseLeaderboardData(rows)) kept.push_back(d.gameID);
  // Ids 17, 25 and 42 are dropped, as are the id just past the table and the one that is no
  // number; 43 is kept.
  EXPECT_EQ(kept, (std::vector<int>{1, games, 43}));
  EXPECT_EQ(P::GetGameWiseLeaderboardData(rows)[0].UserName, "A B");

  // The rows kept above are shared out between the two boards: 43 goes to Squat, the others to
  // Corvane.
  std::vector<int> squat, plank;
  for (const auto& i : P::GetGameOrderPlayed(rows, LeaderboardType::Squat)) squat.push_back(i.gameID);
  for (const auto& i : P::GetGameOrderPlayed(rows, LeaderboardType::Corvane)) plank.push_back(i.gameID);
  EXPECT_EQ(squat, (std::vector<int>{43}));
  EXPECT_EQ(plank, (std::vector<int>{1, games}));
  // A board value outside the enum gives an empty list.
  EXPECT_TRUE(P::GetGameOrderPlayed(rows, static_cast<LeaderboardType>(7)).empty());
}

TEST(JsonParser, BoardRowsReadGenderRunKindAndWholeNumbers) {
  auto rows = P::GetGlobalLeaderBoardInfoList(
      R"([{"firstname":"A","gender":"F","score":"120","time":"61.5","age":"33","game":"CountDown","total_work_count":"4"},
          {"gender":"x","game":"2"},{"gender":"","game":"Nope"}])");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].GenderType, Gender::Female);
  EXPECT_EQ(rows[0].Score, 120);
  EXPECT_EQ(rows[0].Time, 0);  // a time with a fraction is no whole number
  EXPECT_EQ(rows[0].Age, 33);
  EXPECT_EQ(rows[0].GameType, GameType::CountDown);
  // Badges is filled from total_work_count.
  EXPECT_EQ(rows[0].Badges, "4");
  // An unknown gender text gives None, but an empty one gives NotChosen.
  EXPECT_EQ(rows[1].GenderType, Gender::None);
  // The run kind can come as a name or as a number: "2" and "CountDown" give the same value.
  EXPECT_EQ(rows[1].GameType, GameType::CountDown);
  EXPECT_EQ(rows[2].GenderType, Gender::NotChosen);
  EXPECT_EQ(rows[2].GameType, GameType::None);
}

TEST(JsonParser, StatisticsForTheLogAndTheProgressScreen) {
  const char* reply =
      R"({"rank":"3","firstname":"Ann","lastname":"Lee","max_score":"50","max_duration":"90","total_score":"400",
          "total_duration":"900","best_time_game_id":"","total_time_of_week":"120",
          "last_week_summary":[{"week_day":"Mon","total_time":"30"},7]})";
  PersonalInfo log = P::GetPersonalInfo(reply);
  EXPECT_EQ(log.UserName, "Ann Lee");
  // With an empty best_time_game_id and no id for the best score, both fields fall back to -1, one
  // as text and one as a number.
  EXPECT_EQ(log.BestScoreGame, "-1");
  EXPECT_EQ(log.BestTimeGame, -1);
  EXPECT_EQ(log.TotalPointsEarned, 400);
  EXPECT_EQ(log.MaximumDuration, 90);
  EXPECT_EQ(log.Rank, 3);
  PersonalInfo core = P::GetCoreStats(reply);
  // From the same reply this parser takes the first name only, where the log joins both names.
  EXPECT_EQ(core.UserName, "Ann");
  EXPECT_EQ(core.TotalTime, 900);
  EXPECT_EQ(core.Week, 120);
  ASSERT_EQ(core.WeekSummaryList.size(), 1u);
  EXPECT_EQ(core.WeekSummaryList[0].total_time, "30");
}

TEST(JsonParser, TheExerciseReplyAndRecentScores) {
  const char* reply =
      R"({"recent_exercises":[{"created":"2026-03-05 12:30:00","score":"240","duration":"63","baseline_level":"2"}],
          "rank":"1","top_score":"240","current_streak":"5"})";
  EXPECT_EQ(P::GetExerciseInfoInfoJson(reply).rank, "1");
  GameOverScoreData data = P::GetGameOverInfoScoreList(reply);
  ASSERT_EQ(data.RecentScores.size(), 1u);
  EXPECT_EQ(data.RecentScores[0].Score, "240");
  // The row does carry baseline_level "2", but the game-over parser leaves it unset; the baseline
  // parser below does the reverse and drops the score.
  EXPECT_FALSE(data.RecentScores[0].baseline_level);
  EXPECT_EQ(data.CurrentStreak, "5");
  // Member names match whatever their case, as CREATED and Score show.
  auto recent = P::GetGameOverRecentScore(R"([{"CREATED":"d","Score":7,"baseline_level_status":"1"}])");
  ASSERT_EQ(recent.size(), 1u);
  EXPECT_EQ(recent[0].Created, "d");
  EXPECT_EQ(recent[0].Score, "7");
  auto baseline = P::GetBaseLineRecentScore(R"([{"score":"7","baseline_level":"3"}])");
  EXPECT_FALSE(baseline[0].Score);
  EXPECT_EQ(baseline[0].baseline_level, "3");
}

TEST(JsonParser, VersionsErrorsAndSmallReplies) {
  auto v = P::GetAssetBundleVersion(
      R"({"ui_assetbundle_version":3,"game_assetbundle_version":"2","app_version":"2.5"})");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->ui_assetbundle_version, 3);
  EXPECT_EQ(v->game_assetbundle_version, 2);
  EXPECT_EQ(v->app_version, "2.5");
  EXPECT_EQ(P::GetError(R"({"error":"Challenge expired"})"), "Challenge expired");
  // A day that is no number keeps its place in the list as 0 and is not skipped.
  EXPECT_EQ(P::GetPlankDaysList(R"([{"day":"3"},{"day":12},{"day":"x"}])"), (std::vector<int>{3, 12, 0}));
  EXPECT_EQ(P::GetAccessTokenInfoJson(R"({"access_token":"t"})"), "t");
  auto acc = P::GetAccumulated(
      R"({"is_target_completed":"1","challenge_target_time":"600","user_total_time":"450"})");
  EXPECT_EQ(acc.IsCompleted, 1);
  EXPECT_EQ(acc.UserAchivedTime, 450);
  TestClass t{5, "a\"b"};
  // The number is written as quoted text, and the quote inside the name is escaped.
  EXPECT_EQ(P::setupTestJson(&t), R"({"number":"5","name":"a\"b"})");
  EXPECT_EQ(P::setupTestJson(nullptr), "");
  EXPECT_EQ(P::GetSignUpJson(nullptr), "");
}

}  // namespace
}  // namespace corvane
