/*
 * Owns the signed-in user's habit record: it loads it, merges it with the service's summary, and
 * sends changes back. The record itself lives in the persistence manager and is reached through
 * GetBootcampData, so the methods here share one object and save it after changing it. A change is
 * stored locally first and then posted. What cannot be posted is kept as a ready JSON body by
 * date, and SendData later sends those bodies one after another. Replies arrive asynchronously, so
 * each handler first checks that the user who asked is still the one signed in.
 */
#include "workouts/habits/habit_store.h"

#include "core/clock.h"
#include "core/game_state.h"
#include "core/message_screen.h"
#include "core/messages.h"
#include "core/persistence_manager.h"
#include "core/save_system.h"
#include "engine/base/log.h"
#include "webservice/web_service_manager.h"
#include "workouts/habits/habit_rules.h"

#include <nlohmann/json.hpp>

namespace corvane {

namespace {

void NetworkErrorDialog() {
  MessageController::ShowMessage(std::string(Corvane2ReWriteMessages::NetworkError), MessageScreenType::OK,
                                 "ERROR");
}

/// The service answers a habit day or a weight it has stored with `true`; anything else that comes as a
/// success (a cut-off reply, bytes from a broken proxy) is no word that it was stored, and the body is
/// kept for the next upload.
bool Stored(const WebServiceResponseEventArgs& r) {
  if (!r.Usable()) return false;
  const nlohmann::json reply = nlohmann::json::parse(r.Text(), nullptr, false);
  // A JSON object counts as accepted too, whatever it holds. A plain false, a number or text that
  // does not parse does not.
  return reply.is_object() || (reply.is_boolean() && reply.get<bool>());
}

}  // namespace

void BootcampDataController::Awake() {
  Register(*this);
  // A stored account with a unique id asks for the habit record; the load runs once the sign-in that
  // stored it has finished filling the state.
  reloadSubscription_ = PersistenceManager::GetSharedInstance().BootcampReloadRequested.Subscribe(
      [this] { reloadPending_ = true; });
}

void BootcampDataController::OnDestroy() {
  // The persistence manager may already be gone at shutdown, hence the lookup that can give null.
  if (PersistenceManager* prefs = PersistenceManager::Find())
    prefs->BootcampReloadRequested.Unsubscribe(reloadSubscription_);
}

// The flag is cleared before the load, so a request raised during the load is kept for the next
// Update. Several requests between two Updates lead to one load.
void BootcampDataController::Update() {
  if (!reloadPending_) return;
  reloadPending_ = false;
  LoadBootcampData();
}

void BootcampDataController::Start() {
  GameState* state = GameState::Find();
  // Both a token and an id are needed: the token is what the summary is asked with, and the id is
  // what ties the record to its user.
  if (state && !state->AccessToken.empty() && !SignedInId().empty()) LoadBootcampData();
}

std::string BootcampDataController::SignedInId() const {
  GameState* state = GameState::Find();
  return state ? state->SignUpInfo.UniqueID.value_or("") : std::string();
}

bool BootcampDataController::Online() const {
  GameState* state = GameState::Find();
  if (!state || !state->IsInternetConnected || !WebServiceManager::Exists()) return false;
  // The connection check runs every few seconds; a phone that already knows it has no network keeps
  // the values at once instead of posting them into a failure and its error dialog.
  const auto& reachable = WebServiceManager::GetSharedInstance().Hooks().networkReachable;
  // Where no reachability check is installed, the connection flag tested above decides alone.
  return !reachable || reachable();
}

// An empty id matches nobody. Otherwise a record without an owner would count as belonging to a
// signed-out user, whose id is empty as well.
bool BootcampDataController::OwnsRecord(const BootcampData& record) const {
  return record.Id && !record.Id->empty() && *record.Id == SignedInId();
}

std::string BootcampDataController::Today() const { return FormatDate(CalendarClock(GetEngine()).Today()); }

std::string BootcampDataController::TodayHeading() const {
  return FormatLongDate(CalendarClock(GetEngine()).Today());
}

// A date that cannot be parsed is shown as it stands.
std::string BootcampDataController::Heading(const std::string& date) {
  LocalTime day;
  return ParseDateTime(date, day) ? FormatLongDate(day) : date;
}

// Past days are positive, today is 0 and later days are negative. An unreadable date gives
// nothing, and callers choose what that means for them.
std::optional<int> BootcampDataController::DaysAgo(const std::string& date) const {
  LocalTime day;
  if (!ParseDateTime(date, day)) return std::nullopt;
  return WholeDaysBetween(day, CalendarClock(GetEngine()).Today());
}

BootcampData& BootcampDataController::GetBootcampData() {
  // A record of another user never shows, is never saved under this user's file nor posted with
  // their token.
  return PersistenceManager::GetSharedInstance().SignedInBootcampData();
}

// The new record needs its Id before it comes here, because Save writes what GetBootcampData
// returns for the signed-in user.
void BootcampDataController::Publish(const BootcampData& record) {
  PersistenceManager::GetSharedInstance().BootcampData = record;
  Save();
}

void BootcampDataController::Save() { SaveSystem::SaveBootcampData(GetBootcampData()); }

// Moves into a fresh record what the service does not know yet. Only dates with an unsent body are
// copied over the service's values, together with their list and score, so that the screens agree
// with what will be uploaded. For all other days the service's values stand.
void BootcampDataController::CarryOver(const BootcampData& from, BootcampData& to) {
  auto& days = to.CategoryCalendarValue;
  if (from.JsonBootcampvalue && !from.JsonBootcampvalue->empty()) {
    if (!to.JsonBootcampvalue) to.JsonBootcampvalue.emplace();
    if (!days) days.emplace();
    for (const auto& [date, body] : *from.JsonBootcampvalue) {
      to.JsonBootcampvalue->Set(date, body);
      if (from.CategoryCalendarValue)
        if (const auto* list = from.CategoryCalendarValue->Find(date)) days->Set(date, *list);
      if (from.HabitScores)
        if (const int* score = from.HabitScores->Find(date)) {
          if (!to.HabitScores) to.HabitScores.emplace();
          to.HabitScores->Set(date, *score);
        }
    }
  }
  if (from.JsonBootcampWeight && !from.JsonBootcampWeight->empty()) {
    if (!to.JsonBootcampWeight) to.JsonBootcampWeight.emplace();
    if (!to.WeightValue) to.WeightValue.emplace();
    for (const auto& [date, body] : *from.JsonBootcampWeight) {
      to.JsonBootcampWeight->Set(date, body);
      if (from.WeightValue)
        if (const float* pounds = from.WeightValue->Find(date)) to.WeightValue->Set(date, *pounds);
    }
    // A carried weight means the user has entered one already, so the flag set for an empty weight
    // table is taken back.
    if (!to.WeightValue->empty()) to.BootcampWeightScreenShown = false;
  }
  // The service keeps no exercise seconds: they are the phone's alone.
  if (from.MicroworkoutTimeArray) {
    if (!to.MicroworkoutTimeArray) to.MicroworkoutTimeArray.emplace();
    for (const auto& [date, seconds] : *from.MicroworkoutTimeArray)
      if (!to.MicroworkoutTimeArray->Contains(date)) to.MicroworkoutTimeArray->Set(date, seconds);
  }
}

// Chooses between the saved file, the service and a blank record. Without a file the service is
// asked. A file of this user is taken when memory holds no owned record, and the service is then
// asked only when online and the file has no best-score date. A file that is not this user's leads
// to the service, or to a blank record when offline.
void BootcampDataController::LoadBootcampData() {
  const std::string id = SignedInId();
  if (id.empty()) return;
  BootcampData& held = GetBootcampData();
  // Drops what an earlier load left behind, so that it cannot be merged a second time.
  idlessFile_.reset();
  std::optional<BootcampData> saved = SaveSystem::LoadBootcampData();
  if (!saved) {
    LoadAllData();
    return;
  }
  const bool savedHasId = saved->Id && !saved->Id->empty();
  // A file without an owner is set aside, not shown; its unsent entries are merged once a record
  // for this user is made.
  if (!savedHasId) idlessFile_ = *saved;
  if (!held.Id) {
    if (savedHasId && *saved->Id == id) {
      Publish(*saved);
      if (!saved->BestHabitScoreDate.empty() || !Online())
        UpdateData();
      else
        LoadAllData();
    } else if (!Online()) {
      SetTestData();
    } else {
      LoadAllData();
    }
    return;
  }
  // The record in memory is this user's: it wins over the file.
}

void BootcampDataController::LoadAllData() {
  GameState* state = GameState::Find();
  if (!state || !WebServiceManager::Exists()) return;
  const std::string askedBy = SignedInId();
  // One summary per user at a time. A different user signing in meanwhile is not held up by the
  // earlier request.
  if (!summaryAskedBy_.empty() && summaryAskedBy_ == askedBy) return;
  summaryAskedBy_ = askedBy;
  ++summariesAsked_;
  WebServiceManager::GetSharedInstance().GetAllValues(
      state->AccessToken, Today(),
      WebHandler::For(*this, [this, askedBy](const WebServiceResponseEventArgs& r) {
        // Cleared only by the request that set it. A late reply for an earlier user must not lift
        // the guard of the present one.
        if (summaryAskedBy_ == askedBy) summaryAskedBy_.clear();
        if (askedBy != SignedInId()) return;  // asked for a user who has since signed out
        // Any other response code leaves the record as it is, and a later load can ask again.
        if (r.ResponseCode != 200) return;
        if (r.ResponseType == WebServiceResponseType::Success) {
          AdoptSummary(r.Text(), askedBy);
        } else if (!OwnsRecord(GetBootcampData())) {
          SetTestData();
        }
      }).OrIfDropped([this] { summaryAskedBy_.clear(); }));
}

// The service's record is the base, and local entries are laid over it. The record in memory is
// used when it is this user's, and the ownerless file only when it is not.
void BootcampDataController::AdoptSummary(const std::string& reply, const std::string& askedBy) {
  Log("Habit summary received");
  BootcampData record = habits::SummaryRecord(reply, Today());
  record.Id = askedBy;
  const BootcampData& held = GetBootcampData();
  if (OwnsRecord(held))
    CarryOver(held, record);
  else if (idlessFile_)
    CarryOver(*idlessFile_, record);
  idlessFile_.reset();
  record.BootcampTutorialShown = false;
  Publish(record);
  // Runs on the published record: it replaces the service's previous day with the nearest past day
  // found in the merged table.
  UpdateData();
}

// Despite its name this makes the working record for a user with nothing loaded: today with six
// zeros, empty tables, and whatever unsent entries memory or the ownerless file still hold.
void BootcampDataController::SetTestData() {
  const std::string today = Today();
  BootcampData record;
  record.Id = SignedInId();
  record.CategoryCalendarValue.emplace().Set(today, std::vector<int>(habits::kCategoryCount, 0));
  record.BestHabitScoreDate = record.PrevHabitScoreDate = record.CurrentScoreDate = today;
  record.WeightValue.emplace();
  record.JsonBootcampvalue.emplace();
  record.JsonBootcampWeight.emplace();
  const BootcampData& held = GetBootcampData();
  // A record with no Id at all is accepted besides the user's own, as it may hold entries made
  // before an owner was set.
  if (OwnsRecord(held) || !held.Id) CarryOver(held, record);
  if (idlessFile_) CarryOver(*idlessFile_, record);
  idlessFile_.reset();
  // Asked after both merges, since either may have brought weights along.
  if (record.WeightValue->empty()) record.BootcampWeightScreenShown = true;
  Publish(record);
  UpdateData();
}

// Once the date has changed, yesterday becomes the previous day; on the same day the call costs
// nothing but the comparison.
void BootcampDataController::UpdateForToday() {
  if (updatedFor_ != Today()) UpdateData();
}

// Finds the nearest day before today and makes it the previous day. With days 5, 2 and 0 days ago
// in the table, the one 2 days ago is chosen. With no past day, today itself is used, with its own
// score.
void BootcampDataController::UpdateData() {
  BootcampData& record = GetBootcampData();
  const std::string today = Today();
  updatedFor_ = today;
  std::string previous = today;
  int fewest = 0;
  for (const std::string& key : habits::DayKeys(record.CategoryCalendarValue)) {
    std::optional<int> ago = DaysAgo(key);
    if (!ago || *ago <= 0) continue;  // today and days after it are no previous day
    // Zero means that none has been found yet, which is unambiguous because days with 0 or less
    // were skipped above.
    if (fewest == 0 || *ago < fewest) {
      fewest = *ago;
      previous = key;
    }
  }
  record.PrevHabitScoreDate = previous;
  record.PrevHabitScore = GetScore(previous);
  Save();
}

int BootcampDataController::GetScore(const std::string& date) {
  const BootcampData& record = GetBootcampData();
  return habits::Score(record.CategoryCalendarValue ? record.CategoryCalendarValue->Find(date) : nullptr);
}

int BootcampDataController::GetLevelPoint(int level) { return habits::GetLevelPoint(level); }

// Returns the live list, so writing through it changes the record. Asking for an unknown date adds
// it with six zeros, and a short list is padded; callers can therefore index any category without
// a check.
std::vector<int>& BootcampDataController::DayList(const std::string& date) {
  BootcampData& record = GetBootcampData();
  if (!record.CategoryCalendarValue) record.CategoryCalendarValue.emplace();
  std::vector<int>* list = record.CategoryCalendarValue->Find(date);
  if (!list) list = &record.CategoryCalendarValue->Set(date, std::vector<int>(habits::kCategoryCount, 0));
  if (list->size() < habits::kCategoryCount) list->resize(habits::kCategoryCount, 0);
  return *list;
}

// Adds to the day's total instead of replacing it, so short sessions count together: 100 seconds
// give level 1, and another 150 bring the day to 250 and level 3.
void BootcampDataController::SaveWorkoutTime(int totalTime) {
  BootcampData& record = GetBootcampData();
  if (!OwnsRecord(record)) return;  // no habit record loaded in this process
  const std::string date = Today();
  if (!record.MicroworkoutTimeArray) record.MicroworkoutTimeArray.emplace();
  int& seconds = (*record.MicroworkoutTimeArray)[date];
  seconds += totalTime;
  SetMicroworkoutSliderValue(seconds, date);
}

// Takes the day's whole time, not an addition, and overwrites the strength level with what that
// time earns.
void BootcampDataController::SetMicroworkoutSliderValue(int totalTime, const std::string& date) {
  DayList(date)[static_cast<int>(CategoryList::Strength)] = habits::StrengthLevel(totalTime);
  Save();
}

void BootcampDataController::KeepHabitValues(const std::string& date) {
  BootcampData& record = GetBootcampData();
  const std::vector<int> list = DayList(date);
  if (!record.JsonBootcampvalue) record.JsonBootcampvalue.emplace();
  // One body is kept per date, built from the list as it is now. After a failed post it thus
  // includes edits made while the post was under way.
  record.JsonBootcampvalue->Set(date, habits::HabitValuesBody(date, list));
  Save();
}

void BootcampDataController::KeepWeight(const std::string& date, float pounds) {
  BootcampData& record = GetBootcampData();
  if (!record.JsonBootcampWeight) record.JsonBootcampWeight.emplace();
  record.JsonBootcampWeight->Set(date, habits::WeightBody(date, pounds));
  Save();
}

void BootcampDataController::PostDayValues(const std::string& date, int prevScore,
                                           const std::string& prevDate, int score) {
  const std::vector<int> list = DayList(date);
  // Saved before any network work, so the values survive if the app is closed before the reply.
  Save();
  GameState* state = GameState::Find();
  // Offline, or with a record that is not this user's, the body is kept quietly, without the error
  // dialog of a failed post.
  if (!Online() || !state || !OwnsRecord(GetBootcampData())) {
    KeepHabitValues(date);
    return;
  }
  const BootcampData& record = GetBootcampData();
  std::optional<std::string> older;
  // Remembers the body already waiting for this date. The reply compares against this copy to tell
  // an outdated body from one kept in the meantime.
  if (record.JsonBootcampvalue)
    if (const std::string* kept = record.JsonBootcampvalue->Find(date)) older = *kept;
  const std::string owner = SignedInId();
  WebServiceManager::GetSharedInstance().PostBootcampValues(
      state->AccessToken, {date, list}, prevScore, prevDate, score,
      WebHandler::For(*this, [this, date, older, owner](const WebServiceResponseEventArgs& r) {
        // The record now belongs to somebody else, so the reply must neither erase nor add
        // anything in it.
        if (owner != SignedInId()) return;
        BootcampData& held = GetBootcampData();
        if (Stored(r)) {
          Log("Post BootcampValues : accepted for {}", date);
          // The body kept before this post is outdated by it; one kept since stays.
          if (older && held.JsonBootcampvalue)
            if (const std::string* kept = held.JsonBootcampvalue->Find(date); kept && *kept == *older) {
              held.JsonBootcampvalue->Erase(date);
              Save();
            }
          return;
        }
        // Kept before the dialog appears, so the values are stored whatever the user does next.
        KeepHabitValues(date);
        NetworkErrorDialog();
      }));
}

void BootcampDataController::RecordWeight(const std::string& date, float pounds) {
  BootcampData& record = GetBootcampData();
  if (!record.WeightValue) record.WeightValue.emplace();
  record.WeightValue->Set(date, pounds);
  // A weight now exists, which takes back the flag set for an empty weight table.
  record.BootcampWeightScreenShown = false;
  Save();
  PostWeight(date, pounds);
}

// Follows the same path as PostDayValues: keep when it cannot be sent, otherwise post and erase
// only the body that was waiting before.
void BootcampDataController::PostWeight(const std::string& date, float pounds) {
  GameState* state = GameState::Find();
  if (!Online() || !state || !OwnsRecord(GetBootcampData())) {
    KeepWeight(date, pounds);
    return;
  }
  const BootcampData& record = GetBootcampData();
  std::optional<std::string> older;
  if (record.JsonBootcampWeight)
    if (const std::string* kept = record.JsonBootcampWeight->Find(date)) older = *kept;
  const std::string owner = SignedInId();
  WebServiceManager::GetSharedInstance().PostWeight(
      state->AccessToken, {date, static_cast<double>(pounds)},
      WebHandler::For(*this, [this, date, pounds, older, owner](const WebServiceResponseEventArgs& r) {
        if (owner != SignedInId()) return;
        BootcampData& held = GetBootcampData();
        if (Stored(r)) {
          Log("Post Weight : accepted for {}", date);
          if (older && held.JsonBootcampWeight)
            if (const std::string* kept = held.JsonBootcampWeight->Find(date); kept && *kept == *older) {
              held.JsonBootcampWeight->Erase(date);
              Save();
            }
          return;
        }
        KeepWeight(date, pounds);
        NetworkErrorDialog();
      }));
}

// The observer is told true as each body goes out and false at the end. A call during a running
// upload only swaps the observer and starts no second chain.
void BootcampDataController::SendData(std::function<void(bool)> observer) {
  uploadObserver_ = std::move(observer);
  if (uploading_) return;  // the running upload reports to the new observer
  uploading_ = true;
  SendNext();
}

// Reached when all is sent and also when the upload breaks off, so the observer's false means
// ended, not completed.
void BootcampDataController::EndUpload() {
  uploading_ = false;
  Log("Data uploaded/no data found");
  if (uploadObserver_) uploadObserver_(false);
}

// Sends one kept body, and its reply handler calls this method again, so there is one request at a
// time. Ownership and connection are checked anew before each body.
void BootcampDataController::SendNext() {
  BootcampData& record = GetBootcampData();
  GameState* state = GameState::Find();
  const bool habitsLeft = record.JsonBootcampvalue && !record.JsonBootcampvalue->empty();
  const bool weightsLeft = record.JsonBootcampWeight && !record.JsonBootcampWeight->empty();
  // Kept bodies go out only with their owner's token.
  if ((!habitsLeft && !weightsLeft) || !state || !OwnsRecord(record) || !Online()) {
    EndUpload();
    return;
  }
  // Weights wait until no habit body is left.
  const bool weight = !habitsLeft;
  const auto& [date, body] = *(weight ? record.JsonBootcampWeight : record.JsonBootcampvalue)->begin();
  Log("Data uploading");
  if (uploadObserver_) uploadObserver_(true);
  const std::string owner = SignedInId();
  auto done = WebHandler::For(
      *this, [this, weight, date = date, body = body, owner](const WebServiceResponseEventArgs& r) {
        if (owner != SignedInId()) {
          EndUpload();
          return;
        }
        // Ends without a dialog; the body stays in the table for the next upload. Only a 200 reply
        // that does not confirm the storing shows the error.
        if (r.ResponseCode != 200) {
          EndUpload();
          return;
        }
        if (!Stored(r)) {
          NetworkErrorDialog();
          EndUpload();
          return;
        }
        BootcampData& held = GetBootcampData();
        auto& table = weight ? held.JsonBootcampWeight : held.JsonBootcampvalue;
        // A body kept for that date while this one was on its way is newer: it stays.
        if (table)
          if (const std::string* kept = table->Find(date); kept && *kept == body) table->Erase(date);
        Save();
        // The table was reduced and saved first, so the next round does not pick the same body
        // again. If a newer one took its place, that one is sent in turn.
        SendNext();
      });
  // The token is added here and not when the body is kept, so an old body goes out with the token
  // valid now and no token is stored with it.
  const std::string wire = habits::WithToken(body, state->AccessToken, weight);
  WebServiceManager& web = WebServiceManager::GetSharedInstance();
  if (weight)
    web.PostLocalWeight(state->AccessToken, wire, std::move(done));
  else
    web.PostLocalBootcampValues(state->AccessToken, wire, std::move(done));
}

}  // namespace corvane
