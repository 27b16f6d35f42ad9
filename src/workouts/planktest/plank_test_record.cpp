/*
 * Keeps the day-by-day state of a plank challenge and mirrors it into a save container that is
 * written out after each change. Init comes first: it adopts the stored record, or begins a new
 * test if there is none or it can't be used. After that, the day arrays are indexed by calendar
 * days since the start date, and the target time grows with each completed day.
 */
#include "workouts/planktest/plank_test_record.h"

#include "core/save_system.h"
#include "engine/base/log.h"

#include <fmt/format.h>

namespace corvane::planktest {

namespace {

// Dates are cut to midnight so that two times on the same day compare equal.
LocalTime Midnight(LocalTime t) {
  t.hour = t.minute = t.second = 0;
  return t;
}

template <class T, std::size_t N>
std::vector<T> ToVector(const std::array<T, N>& a) {
  return std::vector<T>(a.begin(), a.end());
}

// The length must match exactly; on a mismatch the array is left untouched.
template <class T, std::size_t N>
bool FromVector(const std::vector<T>& v, std::array<T, N>& a) {
  if (v.size() != N) return false;
  std::copy(v.begin(), v.end(), a.begin());
  return true;
}

}  // namespace

std::string RecordDate(const LocalTime& date) {
  std::string text = FormatDateTime(date);
  // The date takes indexes 0 to 9, so index 10 is the separator before the time.
  text[10] = 'T';
  return text;
}

// The month is unpadded and the year has four digits: March 2024 gives "32024", December 2024
// "122024". The last four digits are the year, so keys can't collide. Stored entries are found by
// this text, so changing it would orphan them.
std::string PlankTestRecord::getSaveKey(const LocalTime& date) {
  return fmt::format("{}{:04}", date.month, date.year);
}

void PlankTestRecord::Init(const LocalTime& today) {
  todaysDate_ = Midnight(today);
  isDayCompleted_.fill(false);
  isDayAttempted_.fill(false);
  percentageCompleted_.fill(0);
  todaysDateCount_ = 0;
  accumulatedTime_ = kFirstTargetSeconds;
  std::optional<PlankTestNewSaveDataContainer> stored = SaveSystem::ReadPlankTestNewData();
  if (!stored) {
    Begin();
  } else if (!Adopt(*stored)) {
    // A record without the days of its start month cannot say where the test stands: it is kept aside
    // and a test begins today, as for a first opening.
    LogWarning("The plank test's record has no days under its start; a new test begins");
    // Must come before Begin, which saves the new test.
    SaveSystem::SetAsidePlankTestNewData();
    isDayCompleted_.fill(false);
    isDayAttempted_.fill(false);
    percentageCompleted_.fill(0);
    todaysDateCount_ = 0;
    accumulatedTime_ = kFirstTargetSeconds;
    Begin();
  }
  // After Begin the last completion is yesterday, so this is false; an adopted record gives true
  // if today was already completed.
  isTodaysChallengeCompleted_ = lastChallengeCompleted_ == todaysDate_;
}

// Everything is parsed and checked in locals before a member is assigned, so returning false
// leaves the record as it was.
bool PlankTestRecord::Adopt(const PlankTestNewSaveDataContainer& container) {
  LocalTime start, last;
  if (!ParseDateTime(container.StartChallengeDate, start)) return false;
  start = Midnight(start);
  auto entry = container.SaveDictionary.find(getSaveKey(start));
  if (entry == container.SaveDictionary.end()) return false;
  const PlankTestNewSaveObject& object = entry->second;
  if (!ParseDateTime(object.LastChallengeDate, last)) return false;
  std::array<bool, kDays> completed{}, attempted{};
  std::array<int, kDays> percentages{};
  if (!FromVector(object.CalendarData, completed) || !FromVector(object.HaveAttempted, attempted) ||
      !FromVector(object.PercentageCompleted, percentages))
    return false;
  saveContainer_ = container;
  startDate_ = start;
  lastChallengeCompleted_ = Midnight(last);
  todaysDateCount_ = object.TotalChallengeCount;
  accumulatedTime_ = object.AccumulatedTime;
  isDayCompleted_ = completed;
  isDayAttempted_ = attempted;
  percentageCompleted_ = percentages;
  return true;
}

// The caller clears the day arrays first, because CopyInto saves them as they stand.
void PlankTestRecord::Begin() {
  saveContainer_ = PlankTestNewSaveDataContainer{};
  saveContainer_.StartChallengeDate = RecordDate(todaysDate_);
  startDate_ = todaysDate_;
  // Yesterday, so that today's challenge counts as still open.
  lastChallengeCompleted_ = AddDays(todaysDate_, -1);
  accumulatedTime_ = kFirstTargetSeconds;
  todaysDateCount_ = 0;
  PlankTestNewSaveObject object;
  object.chance = 0;
  object.AccumulatedTime = kFirstTargetSeconds;
  object.TotalChallengeCount = 0;
  object.LastChallengeDate = RecordDate(lastChallengeCompleted_);
  CopyInto(object);
  saveContainer_.SaveDictionary[getSaveKey(todaysDate_)] = object;
  saveContainer_.DateList.push_back(RecordDate(todaysDate_));
  Save();
}

void PlankTestRecord::CopyInto(PlankTestNewSaveObject& object) const {
  object.CalendarData = ToVector(isDayCompleted_);
  object.HaveAttempted = ToVector(isDayAttempted_);
  object.PercentageCompleted = ToVector(percentageCompleted_);
}

// The key is the start month's, even once the test runs into the next month. Begin and Adopt make
// sure the entry exists; otherwise the lookup would insert an empty one.
PlankTestNewSaveObject& PlankTestRecord::SaveObject() {
  return saveContainer_.SaveDictionary[getSaveKey(startDate_)];
}

void PlankTestRecord::Save() {
  // Nothing is uploaded: the completion handler has nothing to do.
  SaveSystem::SavePlankTestNewData(saveContainer_, {});
}

// Zero on the start day, and negative if today's date lies before the start, so callers check the
// range before indexing.
int PlankTestRecord::FetchTimeSpan() const { return CalendarDaysBetween(startDate_, todaysDate_); }

int PlankTestRecord::TodayIndex() const { return FetchTimeSpan(); }

bool PlankTestRecord::IsChallengePossible() const {
  int d = FetchTimeSpan();
  return d >= 0 && d < kDays;
}

// Completing the day already raises the stored time to the next target, so the step is taken off
// again. With a target of 60 and a step of 5, say, completion stores 65 and this still returns 60.
int PlankTestRecord::FetchTodaysTime() const {
  return isTodaysChallengeCompleted_ ? accumulatedTime_ - kTimeIncrementor : accumulatedTime_;
}

bool PlankTestRecord::IsChallengeCompleted() const {
  return std::all_of(isDayCompleted_.begin(), isDayCompleted_.end(), [](bool b) { return b; });
}

void PlankTestRecord::SetAttemptedData() {
  int d = TodayIndex();
  if (d >= 0 && d < kDays) isDayAttempted_[d] = true;
  SaveObject().HaveAttempted = ToVector(isDayAttempted_);
  Save();
}

void PlankTestRecord::TodaysChallengeIsCompleted(int percentage) {
  // Later successes on the same day must not raise the count or the target again.
  if (isTodaysChallengeCompleted_) return;
  isTodaysChallengeCompleted_ = true;
  ++todaysDateCount_;
  accumulatedTime_ += kTimeIncrementor;
  lastChallengeCompleted_ = todaysDate_;
  PlankTestNewSaveObject& object = SaveObject();
  object.AccumulatedTime = accumulatedTime_;
  object.LastChallengeDate = RecordDate(todaysDate_);
  object.TotalChallengeCount = todaysDateCount_;
  int d = TodayIndex();
  if (d >= 0 && d < kDays) {
    isDayCompleted_[d] = true;
    percentageCompleted_[d] = percentage;
  }
  object.CalendarData = ToVector(isDayCompleted_);
  object.PercentageCompleted = ToVector(percentageCompleted_);
  Save();
}

// Keeps the day's best result: with 40 stored, 35 or 40 changes nothing, while 55 is stored and
// saved.
void PlankTestRecord::CheckAndUpdatePercentage(int percentage) {
  int d = TodayIndex();
  if (d < 0 || d >= kDays || percentage <= percentageCompleted_[d]) return;
  percentageCompleted_[d] = percentage;
  SaveObject().PercentageCompleted = ToVector(percentageCompleted_);
  Save();
}

void PlankTestRecord::startNewCalendarChallenge() {
  DeleteFile();
  isDayCompleted_.fill(false);
  isDayAttempted_.fill(false);
  percentageCompleted_.fill(0);
  Begin();
  // If this stayed set, FetchTodaysTime would take a step off the first target and the new test's
  // first completion would be ignored.
  isTodaysChallengeCompleted_ = false;
}

void PlankTestRecord::DeleteFile() { SaveSystem::DeletePlankTestNewData(); }

}  // namespace corvane::planktest
