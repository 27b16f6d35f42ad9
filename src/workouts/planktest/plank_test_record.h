#pragma once

#include "core/clock.h"
#include "records/stored_records.h"

#include <array>
#include <string>

namespace corvane::planktest {

/// The 30-day plank test of one user: which days are done, which were tried and the best share of each,
/// the target of the next day to complete, and the day the test began. It is the working copy of the
/// user's plank-test file, which it writes after every change.
class PlankTestRecord {
 public:
  static constexpr int kDays = 30;
  static constexpr int kFirstTargetSeconds = 30;
  static constexpr int kTimeIncrementor = 10;

  /// Opens the user's test as of `today` (any time of that day): begins one today when there is no
  /// readable record of a test.
  void Init(const LocalTime& today);

  /// Whether today is one of the test's 30 days.
  bool IsChallengePossible() const;
  /// Whole days from the start to today (0 on the start day).
  int FetchTimeSpan() const;
  /// Today's target in seconds; a repeat on a day already completed keeps that day's target.
  int FetchTodaysTime() const;
  int FetchTodaysCount() const { return todaysDateCount_; }
  bool IsTodaysChallengeCompleted() const { return isTodaysChallengeCompleted_; }
  bool IsChallengeCompleted() const;

  /// Marks today tried (its Play was pressed).
  void SetAttemptedData();
  /// Completes today with a share in percent; a day completes once, so the target grows once a day.
  void TodaysChallengeIsCompleted(int percentage);
  /// Keeps today's best share.
  void CheckAndUpdatePercentage(int percentage);
  /// Deletes the file and begins a test today.
  void startNewCalendarChallenge();
  void DeleteFile();

  /// The key of a date's month: month without leading zero, then the four-digit year (32026, 122026).
  static std::string getSaveKey(const LocalTime& date);

  const LocalTime& StartDate() const { return startDate_; }
  const LocalTime& TodaysDate() const { return todaysDate_; }
  const std::array<bool, kDays>& IsDayCompleted() const { return isDayCompleted_; }
  const std::array<bool, kDays>& IsDayAttempted() const { return isDayAttempted_; }
  const std::array<int, kDays>& PercentageCompleted() const { return percentageCompleted_; }
  int AccumulatedTime() const { return accumulatedTime_; }

 private:
  void Begin();
  bool Adopt(const PlankTestNewSaveDataContainer& container);
  void CopyInto(PlankTestNewSaveObject& object) const;
  void Save();
  int TodayIndex() const;
  PlankTestNewSaveObject& SaveObject();

  int todaysDateCount_ = 0;
  int accumulatedTime_ = kFirstTargetSeconds;
  LocalTime startDate_{}, todaysDate_{}, lastChallengeCompleted_{};
  bool isTodaysChallengeCompleted_ = false;
  PlankTestNewSaveDataContainer saveContainer_;
  std::array<bool, kDays> isDayCompleted_{}, isDayAttempted_{};
  std::array<int, kDays> percentageCompleted_{};
};

/// A local midnight as the record writes it: "yyyy-MM-ddTHH:mm:ss".
std::string RecordDate(const LocalTime& date);

}  // namespace corvane::planktest
