#pragma once

#include "core/services.h"
#include "engine/scene/object.h"
#include "records/stored_records.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

/// The habit tracker's store: it loads the signed-in user's record, reconciles it with the service's
/// summary, keeps the previous recorded day current, turns exercise time into the day's strength level,
/// and owns the posts of habit values and weights, whose replies may come after their screen has gone.
///
/// The one record in memory is the preferences wrapper's; the store takes it from there every time, so
/// it never works on a copy that another screen has replaced.
class BootcampDataController : public Component, public SharedInstance<BootcampDataController> {
 public:
  static constexpr std::string_view kClassName = "BootcampDataController";

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// The held record, dropped first when it belongs to someone other than the signed-in user.
  BootcampData& GetBootcampData();
  /// Puts a record back as the one in memory and writes it whole.
  void Publish(const BootcampData& record);
  void Save();

  void LoadBootcampData();
  void LoadAllData();
  void UpdateData();
  /// Works the previous day out again once the date has changed since it was last worked out: the app
  /// may stay open past midnight.
  void UpdateForToday();
  void SetTestData();
  void SaveWorkoutTime(int totalTime);
  void SetMicroworkoutSliderValue(int totalTime, const std::string& date);
  int GetScore(const std::string& date);
  static int GetLevelPoint(int level);

  /// Today's date key, "yyyy-MM-dd", and today's heading, "MMMM dd, yyyy".
  std::string Today() const;
  std::string TodayHeading() const;
  /// A date key as its heading, "MMMM dd, yyyy"; the key itself when it is no date.
  static std::string Heading(const std::string& date);
  /// Whole days from a date key to today; none for text that is not a date.
  std::optional<int> DaysAgo(const std::string& date) const;

  /// The list of a day, added to the record (six zeros) when it has none.
  std::vector<int>& DayList(const std::string& date);

  /// Posts a day's six values, or keeps them for the next upload when offline or refused (a refusal
  /// also shows the network-error dialog). An accepted post drops a body of that date kept before it.
  void PostDayValues(const std::string& date, int prevScore, const std::string& prevDate, int score);
  /// Records a weight for a date (replacing that date's entry), saves, then posts it.
  void RecordWeight(const std::string& date, float pounds);
  /// Posts a weight entry, or keeps it likewise.
  void PostWeight(const std::string& date, float pounds);
  void KeepHabitValues(const std::string& date);
  void KeepWeight(const std::string& date, float pounds);

  /// Sends the kept bodies, habit values first, oldest first, one at a time. `observer` hears true
  /// before each send and false whenever the upload ends, however it ends.
  void SendData(std::function<void(bool)> observer);
  bool IsUploading() const { return uploading_; }

  /// The service's answers since start, for tests: summary, day posts, weights, uploads.
  int SummariesAsked() const { return summariesAsked_; }

 private:
  std::string SignedInId() const;
  bool Online() const;
  bool OwnsRecord(const BootcampData& record) const;
  /// A new record for the signed-in user carries the kept bodies and the local data of their dates
  /// from `from`, so that replacing a record never loses what the service has not yet accepted.
  static void CarryOver(const BootcampData& from, BootcampData& to);
  void AdoptSummary(const std::string& reply, const std::string& askedBy);
  void SendNext();
  void EndUpload();

  std::optional<BootcampData> idlessFile_;
  std::string updatedFor_;  // the day that UpdateData last worked the previous day out on
  int reloadSubscription_ = 0;
  bool reloadPending_ = false;
  /// The user whose summary is on its way, so that a second load does not ask again.
  std::string summaryAskedBy_;
  std::function<void(bool)> uploadObserver_;
  bool uploading_ = false;
  int summariesAsked_ = 0;
};

}  // namespace corvane
