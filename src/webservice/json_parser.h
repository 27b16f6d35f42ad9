#pragma once

#include "records/sign_up_info.h"
#include "records/stored_records.h"
#include "webservice/reply_records.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

/// Turns the service's replies into records. No parser fails: empty text, JSON null, text that is not
/// JSON or JSON of another shape gives the empty result, a member of the wrong kind reads as absent and
/// an element of a list that is not an object is skipped. Numbers are read only from texts that hold
/// one; anything else leaves the default.
class JsonParser {
 public:
  // The user record, both ways.
  static std::string GetSignUpJson(const SignUpInfo* signUpInfo);
  static SignUpInfo GetUserInfo(std::string_view userJsonString);
  static std::optional<std::string> GetAccessTokenInfoJson(std::string_view accessTokenJson);

  // Statistics and exercises.
  static GlobalLeaderboardUserStatsInfo GetGlobalUserStatsInfo(std::string_view personalInfoJsonString);
  static PersonalInfo GetCoreStats(std::string_view personalInfoJsonString);
  static PersonalInfo GetPersonalInfo(std::string_view personalInfoJsonString);
  static std::vector<UserWorkOutInfo> GetUserWorkOutList(std::string_view userWorkOutJsonString);
  static ExerciseInfoJson GetExerciseInfoInfoJson(std::string_view exerciseInfoJson);
  static BestScoreInfoJson GetBestScoreInfoJson(std::string_view bestScoreInfoJson);
  static std::vector<RecentScoreInfo> GetGameOverRecentScore(std::string_view recentScore);
  static std::vector<RecentScoreInfo> GetBaseLineRecentScore(std::string_view recentScore);
  static GameOverScoreData GetGameOverInfoScoreList(std::string_view recentScore);

  // Challenges.
  static ChallengeInfo GetChallengeInfo(std::string_view challengeInfoJsonString);
  static std::vector<ChallengeInfo> GetChallengesList(std::string_view challengesJsonString);
  static std::string GetChallengeCode(std::string_view challengeCodeInfoJson);
  static std::vector<GroupChallengeMemberInfo> GetGroupChallengeMembersList(
      std::string_view groupChallengeMembersJsonString);
  static std::vector<PublicChallengeInfo> GetPublicChallengeList(std::string_view grouplist);
  static AccumulatedChallengeInfo GetAccumulated(std::string_view infodata);

  // Leaderboards.
  static std::vector<GlobalLeaderBoardInfo> GetGlobalLeaderBoardInfoList(std::string_view json);
  static GlobalLeaderBoardInfo GetBaselineUserStats(std::string_view json);
  static AHMLeaderboradInfo GetAHMUserStats(std::string_view json);
  static std::vector<AHMLeaderboradInfo> GetAHMLineBoardInfoList(std::string_view json);
  static std::vector<BaselineLeaderboradInfo> GetBaseLineBoardInfoList(std::string_view json);
  static std::vector<LeaderboardItemData> GetGameWiseLeaderboardData(std::string_view json);
  static LeaderboardItemData GetUserData(std::string_view json);
  static std::vector<GameWiseLBItem> GetGameOrderPlayed(std::string_view json,
                                                        LeaderboardType leaderboardType);

  // Workouts and outside services.
  static std::vector<int> GetPlankDaysList(std::string_view plankDaysJsonString);
  static BadWordinfoJson GetBadWord(std::string_view badword);
  static std::vector<VimeoInfo> GetVimeoFolderVideos(std::string_view videoLink);

  static std::string GetError(std::string_view str);
  /// No record for empty text.
  static std::optional<AssetBundleVersion> GetAssetBundleVersion(std::string_view response);
  static std::string setupTestJson(const TestClass* testclass);
};

}  // namespace corvane
