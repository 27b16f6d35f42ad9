// Every reply parser on the same bytes: none may crash, hang or read out of bounds, whatever comes.

#include "webservice/json_parser.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Hands one fuzzer input, unchanged, to each listed JsonParser reply parser in turn and discards
// what they return. An input therefore passes only if every call comes back, and bytes found for
// one parser are also tried on the others.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using corvane::JsonParser;
  // The view carries its own length, because the input has no terminating zero and may hold zero
  // bytes inside; size may also be 0.
  std::string_view text(reinterpret_cast<const char*>(data), size);
  JsonParser::GetUserInfo(text);
  JsonParser::GetAccessTokenInfoJson(text);
  JsonParser::GetGlobalUserStatsInfo(text);
  JsonParser::GetCoreStats(text);
  JsonParser::GetPersonalInfo(text);
  JsonParser::GetUserWorkOutList(text);
  JsonParser::GetExerciseInfoInfoJson(text);
  JsonParser::GetBestScoreInfoJson(text);
  JsonParser::GetGameOverRecentScore(text);
  JsonParser::GetBaseLineRecentScore(text);
  JsonParser::GetGameOverInfoScoreList(text);
  JsonParser::GetChallengeInfo(text);
  JsonParser::GetChallengesList(text);
  JsonParser::GetChallengeCode(text);
  JsonParser::GetGroupChallengeMembersList(text);
  JsonParser::GetPublicChallengeList(text);
  JsonParser::GetAccumulated(text);
  JsonParser::GetGlobalLeaderBoardInfoList(text);
  JsonParser::GetBaselineUserStats(text);
  JsonParser::GetAHMUserStats(text);
  JsonParser::GetAHMLineBoardInfoList(text);
  JsonParser::GetBaseLineBoardInfoList(text);
  JsonParser::GetGameWiseLeaderboardData(text);
  JsonParser::GetUserData(text);
  // This parser also takes a leaderboard type, so the same bytes go through it once for each of
  // two types.
  JsonParser::GetGameOrderPlayed(text, corvane::LeaderboardType::Squat);
  JsonParser::GetGameOrderPlayed(text, corvane::LeaderboardType::Corvane);
  JsonParser::GetPlankDaysList(text);
  JsonParser::GetBadWord(text);
  JsonParser::GetVimeoFolderVideos(text);
  JsonParser::GetError(text);
  JsonParser::GetAssetBundleVersion(text);
  return 0;
}
