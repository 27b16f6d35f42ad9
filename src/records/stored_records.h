#pragma once

#include "records/json.h"
#include "records/sign_up_info.h"

#include <map>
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

struct BootcampWorkoutData {
  std::string MicroWorkoutDate;
  int MicroWorkoutCount = 0;
  std::string HealthHackdate;
  int HealthHackCount = 0;
  friend bool operator==(const BootcampWorkoutData&, const BootcampWorkoutData&) = default;
};
CORVANE_JSON_RECORD(BootcampWorkoutData, MicroWorkoutDate, MicroWorkoutCount, HealthHackdate, HealthHackCount)

/// The habit tracker's local record.
struct BootcampData {
  std::string Id;
  std::map<std::string, float> WeightValue;
  std::map<std::string, std::vector<int>> CategoryCalendarValue;
  std::map<std::string, int> MicroworkoutTimeArray;
  std::map<std::string, int> HabitScores;
  std::map<std::string, std::string> JsonBootcampvalue;
  std::map<std::string, std::string> JsonBootcampWeight;
  std::string BestHabitScoreDate, CurrentScoreDate, PrevHabitScoreDate;
  int BestHabitScore = 0, CurrentScore = 0, PrevHabitScore = 0;
  BootcampWorkoutData WorkoutData;
  bool BootcampTutorialShown = false;
  bool BootcampWeightScreenShown = false;
  friend bool operator==(const BootcampData&, const BootcampData&) = default;
};
CORVANE_JSON_RECORD(BootcampData, Id, WeightValue, CategoryCalendarValue, MicroworkoutTimeArray, HabitScores,
                    JsonBootcampvalue, JsonBootcampWeight, BestHabitScoreDate, CurrentScoreDate,
                    PrevHabitScoreDate, BestHabitScore, CurrentScore, PrevHabitScore, WorkoutData,
                    BootcampTutorialShown, BootcampWeightScreenShown)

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
