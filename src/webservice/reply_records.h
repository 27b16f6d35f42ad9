#pragma once

// The records that the service's replies are read into: what the screens show of challenges,
// leaderboards, recent scores and versions.

#include "records/game_info.h"
#include "records/sign_up_info.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

/// A user's own row on a leaderboard; "-" stands for a rank, score or time the user does not have.
struct GlobalLeaderboardUserStatsInfo {
  OptText rank, score, time, best_consecutive_days, current_consecutive_days, total_work_count;
  template <class Self, class Visit>
  static void Members(Self& s, Visit&& m) {
    m("rank", s.rank);
    m("score", s.score);
    m("time", s.time);
    m("best_consecutive_days", s.best_consecutive_days);
    m("current_consecutive_days", s.current_consecutive_days);
    m("total_work_count", s.total_work_count);
  }
};

struct ExerciseInfoJson {
  OptText rank;
  template <class Self, class Visit>
  static void Members(Self& s, Visit&& m) {
    m("rank", s.rank);
  }
};

struct BestScoreInfoJson {
  OptText best_time, best_score, best_score_game_id, best_time_game_id, countdown_best_score;
  template <class Self, class Visit>
  static void Members(Self& s, Visit&& m) {
    m("best_time", s.best_time);
    m("best_score", s.best_score);
    m("best_score_game_id", s.best_score_game_id);
    m("best_time_game_id", s.best_time_game_id);
    m("countdown_best_score", s.countdown_best_score);
  }
};

/// A challenge as the challenge screens and the run-kind choice use it.
struct ChallengeInfo {
  OptText GroupName, StartDate, EndDate, Code;
  int LeaderBoardType = 0;
  corvane::GameType GameType = corvane::GameType::None;
  corvane::ChallengeType ChallengeType = corvane::ChallengeType::None;
  int SetTime = 0, SetUpTime = 0;  // seconds
  OptText LastUpdatedDate;
  int TodayplayedTime = 0, YesterdayPlayedTime = 0, UserJoinedDate = 0;
  OptText OwnerUserId;
  std::vector<int> PremiumGameIDs;
};

struct GroupChallengeMemberInfo {
  OptText FirstName, LastName, CountryCode, Photo, UserUniqueId;
  Gender GenderType = Gender::NotChosen;
  int Score = 0, Time = 0, Age = 0;
};

struct RecentScoreInfo {
  OptText Created, Score, Duration, baseline_level, baseline_level_status;
  template <class Self, class Visit>
  static void Members(Self& s, Visit&& m) {
    m("created", s.Created);
    m("score", s.Score);
    m("duration", s.Duration);
    m("baseline_level", s.baseline_level);
    m("baseline_level_status", s.baseline_level_status);
  }
};

/// What the game-over screen shows of a posted run.
struct GameOverScoreData {
  std::vector<RecentScoreInfo> RecentScores;
  OptText Rank, HighScore, Level, CurrentStreak;
};

struct GlobalLeaderBoardInfo {
  OptText FirstName, LastName, CountryCode, Photo, Badges, Streaks, UserId, UserUniqueId;
  Gender GenderType = Gender::NotChosen;
  int Score = 0, Time = 0, Age = 0;
  OptText Created, Days;
  corvane::GameType GameType = corvane::GameType::None;
  OptText Level;
};

/// The figures of the own-stats row; it has no reply of its own.
struct UserStatsInfo {
  OptText FirstName, LastName;
  int Age = 0, Time = 0;  // years; seconds
  Gender GenderType = Gender::NotChosen;
  int Score = 0;
  OptText Photo, CountryCode, Created, Days;
  corvane::GameType GameType = corvane::GameType::None;
  OptText Streaks, Badges;
};

/// A row of the match board: wins and losses.
struct AHMLeaderboradInfo {
  OptText FirstName, LastName, CountryCode, Photo, UserId, Level, UserUniqueId, LossCount, WinCount;
  Gender GenderType = Gender::NotChosen;
  int Age = 0;
  OptText Created;
  corvane::GameType GameType = corvane::GameType::None;
};

/// A row of a level game's board.
struct BaselineLeaderboradInfo {
  OptText FirstName, LastName, CountryCode, Photo, UserId, Level, UserUniqueId;
  Gender GenderType = Gender::NotChosen;
  int Age = 0;
  OptText Created;
  corvane::GameType GameType = corvane::GameType::None;
};

struct PublicChallengeInfo {
  OptText ChallengeName, DaysRemaining, GameType, Difficulty, Users, GameIds, ChallengeID, StartDate, EndDate,
      IsJoined, GameName;
};

struct AccumulatedChallengeInfo {
  int ChallengeTime = 0, UserAchivedTime = 0, IsCompleted = 0;
};

/// A row of the game-wise board.
struct LeaderboardItemData {
  int gameID = 0;
  OptText UserName, Rank;
  int Score = 0;
  OptText Time, UserId, UpdateTime, UID;
};

enum class LeaderboardType { Squat = 0, Corvane = 1 };

/// A game the user played, for the order of the game-wise board's cards.
struct GameWiseLBItem {
  int gameID = 0;
  OptText updated_time;
};

struct VimeoInfo {
  OptText name, uri;
  template <class Self, class Visit>
  static void Members(Self& s, Visit&& m) {
    m("name", s.name);
    m("uri", s.uri);
  }
};

/// The outside bad-word filter's reply.
struct BadWordinfoJson {
  OptText isbad, badwordstotal;
  template <class Self, class Visit>
  static void Members(Self& s, Visit&& m) {
    m("isbad", s.isbad);
    m("badwordstotal", s.badwordstotal);
  }
};

/// The versions the service announces at start-up.
struct AssetBundleVersion {
  int ui_assetbundle_version = 0;
  int game_assetbundle_version = 0;
  OptText app_version;
  template <class Self, class Visit>
  static void Members(Self& s, Visit&& m) {
    m("ui_assetbundle_version", s.ui_assetbundle_version);
    m("game_assetbundle_version", s.game_assetbundle_version);
    m("app_version", s.app_version);
  }
};

/// Test data of the plank-test calendar.
struct TestClass {
  int number = 0;
  std::string name;
};

}  // namespace corvane
