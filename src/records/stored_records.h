#pragma once

#include "records/json.h"
#include "records/json_serialization_helper.h"
#include "records/ordered_map.h"
#include "records/sign_up_info.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

/// The user's sound, music and reminder settings.
struct GameSettings {
  bool EnableSound = true;
  bool EnableMusic = true;
  bool EnableNotification = true;
  bool EnableGeneralNotification = true;
  int EnableReminderType = 0;  // 0 daily, 1 every other day, 2 twice a week, 3 weekly, 4 monthly
  friend bool operator==(const GameSettings&, const GameSettings&) = default;
};
CORVANE_JSON_RECORD(GameSettings, EnableSound, EnableMusic, EnableNotification, EnableGeneralNotification,
                    EnableReminderType)

struct WeekSummary {
  std::string week_day;
  std::string total_time;
};
CORVANE_JSON_RECORD(WeekSummary, week_day, total_time)

struct UserWorkOutInfo {
  std::string ExerciseID;
  std::string Date;  // date and time as the service wrote it
  int Score = 0;
  double Time = 0;
  std::string ApplicationID;
};
CORVANE_JSON_RECORD(UserWorkOutInfo, ExerciseID, Date, Score, Time, ApplicationID)

/// A user's statistics, kept on the phone.
struct PersonalInfo {
  std::string UserName, BestScore, TotalScoree;
  int BestTime = 0, TotalTime = 0;
  std::string BestScoreGame;
  int BestTimeGame = 0;
  std::string BestStreak, CurrentStreak;
  int Day = 0, Week = 0, Month = 0;
  std::vector<WeekSummary> WeekSummaryList;
  int Age = 0, Rank = 0, MaximumDuration = 0, TotalPointsEarned = 0, TotalWorkOutTime = 0;
  std::vector<UserWorkOutInfo> UserWorkOutInfoList;
  std::string CountryCode, Photo;
  int GenderType = 0;
  std::string CurrentConsecutiveDays, BestConsecutiveDays, TotalWorkOutCount, TotalDays;
};
CORVANE_JSON_RECORD(PersonalInfo, UserName, BestScore, TotalScoree, BestTime, TotalTime, BestScoreGame,
                    BestTimeGame, BestStreak, CurrentStreak, Day, Week, Month, WeekSummaryList, Age, Rank,
                    MaximumDuration, TotalPointsEarned, TotalWorkOutTime, UserWorkOutInfoList, CountryCode,
                    Photo, GenderType, CurrentConsecutiveDays, BestConsecutiveDays, TotalWorkOutCount,
                    TotalDays)

/// The global leaderboard's filter.
struct GlobalLeaderBoardSettingsInfo {
  std::string Country, Age, Gender, Order, GameType;
  friend bool operator==(const GlobalLeaderBoardSettingsInfo&,
                         const GlobalLeaderBoardSettingsInfo&) = default;
};
CORVANE_JSON_RECORD(GlobalLeaderBoardSettingsInfo, Country, Age, Gender, Order, GameType)

/// The day's exercise totals, kept in the user's progress file.
struct ProgressData {
  int DailProgress = 0;
  int TodayTime = 0;         // seconds on the record's day
  int PreviousBestTime = 0;  // the best day's seconds; 0 makes the progress screen ask the service
  int WorkOutCount = 0;
  int TodayScore = 0;
  std::string TodayDate;  // "yyyy-MM-dd 00:00:00", the record's day
  friend bool operator==(const ProgressData&, const ProgressData&) = default;
};
CORVANE_JSON_RECORD(ProgressData, DailProgress, TodayTime, PreviousBestTime, WorkOutCount, TodayScore,
                    TodayDate)

/// One player of single-phone play.
struct SinglePhoneModePlayerInfo {
  int PlayerId = 0;  // 1-based position in the list of its game type
  std::string Name;
  float Time = 0;
  int Score = 0;
  std::optional<std::string> email;
  std::optional<std::string> UserId;
  int Age = 0;
  int GenderType = 0;
  std::optional<std::string> Photo;
  std::optional<std::string> CountryCode;
  std::string ApplicationId;
  friend bool operator==(const SinglePhoneModePlayerInfo&, const SinglePhoneModePlayerInfo&) = default;
};
void to_json(Json& j, const SinglePhoneModePlayerInfo& p);
void from_json(const Json& j, SinglePhoneModePlayerInfo& p);

/// The settings of the current single-phone play.
struct SinglePlayerSettingsInfo {
  int GameType = 0, LeaderBordType = 0, GameID = 0, Duration = 0;
  friend bool operator==(const SinglePlayerSettingsInfo&, const SinglePlayerSettingsInfo&) = default;
};
CORVANE_JSON_RECORD(SinglePlayerSettingsInfo, GameType, LeaderBordType, GameID, Duration)

/// The weekly counters of the micro-workout and health-hack programmes.
struct BootcampWorkoutData {
  std::string MicroWorkoutDate;
  int MicroWorkoutCount = 0;
  std::string HealthHackdate;
  int HealthHackCount = 0;
  friend bool operator==(const BootcampWorkoutData&, const BootcampWorkoutData&) = default;
  template <class Self, class Visit>
  static void Members(Self& self, Visit&& member) {
    member("MicroWorkoutDate", self.MicroWorkoutDate);
    member("MicroWorkoutCount", self.MicroWorkoutCount);
    member("HealthHackdate", self.HealthHackdate);
    member("HealthHackCount", self.HealthHackCount);
  }
};

/// The habit tracker's record of one user: every per-day table is keyed by the local date
/// "yyyy-MM-dd" and keeps its entries in the order they were added. A table, the id and the weekly
/// counters may be absent, which is not the same as empty.
struct BootcampData {
  template <class V>
  using Table = std::optional<OrderedMap<std::string, V>>;

  std::optional<std::string> Id;
  Table<float> WeightValue;
  Table<std::vector<int>> CategoryCalendarValue;
  Table<int> MicroworkoutTimeArray;
  Table<int> HabitScores;
  /// Bodies of habit values and of weights that the service has not yet accepted, by date. They are
  /// kept without the access token, which is put in when they are sent.
  Table<std::string> JsonBootcampvalue;
  Table<std::string> JsonBootcampWeight;
  std::string BestHabitScoreDate, CurrentScoreDate, PrevHabitScoreDate;
  int BestHabitScore = 0, CurrentScore = 0, PrevHabitScore = 0;
  std::optional<BootcampWorkoutData> WorkoutData;
  bool BootcampTutorialShown = false;
  bool BootcampWeightScreenShown = false;
  friend bool operator==(const BootcampData&, const BootcampData&) = default;

  template <class Self, class Visit>
  static void Members(Self& self, Visit&& member) {
    member("Id", self.Id);
    member("WeightValue", self.WeightValue);
    member("CategoryCalendarValue", self.CategoryCalendarValue);
    member("MicroworkoutTimeArray", self.MicroworkoutTimeArray);
    member("HabitScores", self.HabitScores);
    member("JsonBootcampvalue", self.JsonBootcampvalue);
    member("JsonBootcampWeight", self.JsonBootcampWeight);
    member("BestHabitScoreDate", self.BestHabitScoreDate);
    member("CurrentScoreDate", self.CurrentScoreDate);
    member("PrevHabitScoreDate", self.PrevHabitScoreDate);
    member("BestHabitScore", self.BestHabitScore);
    member("CurrentScore", self.CurrentScore);
    member("PrevHabitScore", self.PrevHabitScore);
    member("WorkoutData", self.WorkoutData);
    member("BootcampTutorialShown", self.BootcampTutorialShown);
    member("BootcampWeightScreenShown", self.BootcampWeightScreenShown);
  }
};
inline void to_json(Json& j, const BootcampData& d) { j = JsonSerializationHelper::ToJson(d); }
inline void from_json(const Json& j, BootcampData& d) {
  d = JsonSerializationHelper::FromJson<BootcampData>(j);
}

struct PlankTestNewSaveObject {
  int chance = 0, TotalChallengeCount = 0, AccumulatedTime = 0;
  std::vector<bool> CalendarData, HaveAttempted;
  std::vector<int> PercentageCompleted;
  int SaveObjectCount = 0;
  std::string LastChallengeDate;
  friend bool operator==(const PlankTestNewSaveObject&, const PlankTestNewSaveObject&) = default;
};
CORVANE_JSON_RECORD(PlankTestNewSaveObject, chance, TotalChallengeCount, AccumulatedTime, CalendarData,
                    HaveAttempted, PercentageCompleted, SaveObjectCount, LastChallengeDate)

/// The 30-day plank test.
struct PlankTestNewSaveDataContainer {
  std::string StartChallengeDate = "0001-01-01T00:00:00";
  std::vector<std::string> DateList;
  std::map<std::string, PlankTestNewSaveObject> SaveDictionary;
  friend bool operator==(const PlankTestNewSaveDataContainer&,
                         const PlankTestNewSaveDataContainer&) = default;
};
CORVANE_JSON_RECORD(PlankTestNewSaveDataContainer, StartChallengeDate, DateList, SaveDictionary)

/// The letter game's level and its list of words already used.
struct GameData {
  int PlayerLevel = 1;
  std::string SaveList;
  friend bool operator==(const GameData&, const GameData&) = default;
};
CORVANE_JSON_RECORD(GameData, PlayerLevel, SaveList)

}  // namespace corvane
