#include "minigame/offline_queue.h"

#include "engine/base/log.h"
#include "engine/ports/storage.h"
#include "minigame/messages.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace corvane {
namespace {

using Json = nlohmann::ordered_json;
constexpr const char* kRecordType = "Corvane.ExerciseData";
constexpr const char* kListType = "System.Collections.Generic.List`1[[Corvane.ExerciseData]]";

void PutIfSet(Json& object, const char* key, const std::string& value) {
  if (!value.empty()) object[key] = value;
}

std::string Read(const Json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<std::string> ReadOptional(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

/// The records of a damaged queue file that are still whole, in their order. A record is a flat object
/// of texts: each "{...}" with no brace inside that reads as an object naming its game.
std::vector<Json> WholeRecords(std::string_view text) {
  std::vector<Json> records;
  for (std::size_t open = text.find('{'); open != std::string_view::npos;) {
    const std::size_t close = text.find('}', open);
    if (close == std::string_view::npos) break;
    open = text.rfind('{', close);  // the innermost brace before it
    Json record = Json::parse(text.substr(open, close - open + 1), nullptr, false);
    if (record.is_object() && record.contains("application_id")) records.push_back(std::move(record));
    open = text.find('{', close);
  }
  return records;
}

}  // namespace

struct LocalExerciseDataController::Entry {
  int id = 0;
  ExerciseData data;
  bool inFlight = false;        // a post of it is waiting for its reply
  bool refusedInFlush = false;  // the service refused it in the running flush; it stays queued
};

LocalExerciseDataController::LocalExerciseDataController(FilePort& files, RunServices& services)
    : files_(files), services_(services) {
  LoadData();
}

LocalExerciseDataController::~LocalExerciseDataController() = default;

void LocalExerciseDataController::LoadData() {
  std::optional<std::string> text = files_.Read(kFileName);
  if (!text || text->empty()) return;
  Json json = Json::parse(*text, nullptr, false);
  const Json* list = &json;
  if (json.is_object() && json.contains("$values")) list = &json["$values"];
  if (list->is_array()) {
    for (const Json& item : *list) Load(item);
    return;
  }
  // A damaged queue must not stop the app, and the runs in it have no other copy: every record that is
  // still whole is kept, the file as it was is kept aside, and the queue is written whole again.
  for (const Json& item : WholeRecords(*text)) Load(item);
  LogWarning("the offline exercise queue is damaged; {} whole runs are kept, the file as it was is {}.bad",
             entries_.size(), kFileName);
  const std::string aside = std::string(kFileName) + ".bad";
  if (!files_.Write(aside, *text)) files_.Rename(kFileName, aside);
  SaveData();
}

void LocalExerciseDataController::Load(const Json& item) {
  if (!item.is_object()) return;
  auto entry = std::make_unique<Entry>();
  entry->id = ++lastId_;
  ExerciseData& d = entry->data;
  d.score = Read(item, "score");
  d.duration = Read(item, "duration");
  d.session = Read(item, "session");
  d.application_id = Read(item, "application_id");
  d.game_type = Read(item, "game_type");
  d.challenge_code = Read(item, "challenge_code");
  d.created_date = Read(item, "created_date");
  d.owner = Read(item, "owner");
  d.baseline_level = ReadOptional(item, "baseline_level");
  d.baseline_level_status = ReadOptional(item, "baseline_level_status");
  d.win_status = ReadOptional(item, "win_status");
  entries_.push_back(std::move(entry));
}

void LocalExerciseDataController::SaveData() {
  Json values = Json::array();
  for (const auto& entry : entries_) {
    const ExerciseData& d = entry->data;
    Json item = Json::object();
    item["$type"] = kRecordType;
    PutIfSet(item, "score", d.score);
    PutIfSet(item, "duration", d.duration);
    PutIfSet(item, "session", d.session);
    PutIfSet(item, "application_id", d.application_id);
    PutIfSet(item, "game_type", d.game_type);
    PutIfSet(item, "challenge_code", d.challenge_code);
    PutIfSet(item, "created_date", d.created_date);
    PutIfSet(item, "owner", d.owner);
    if (d.baseline_level) item["baseline_level"] = *d.baseline_level;
    if (d.baseline_level_status) item["baseline_level_status"] = *d.baseline_level_status;
    if (d.win_status) item["win_status"] = *d.win_status;
    values.push_back(std::move(item));
  }
  Json file = Json::object();
  file["$type"] = kListType;
  file["$values"] = std::move(values);
  // The file is replaced in one step: a write cut short leaves the queue as it was before.
  if (!files_.Write(kFileName, file.dump())) LogError("the offline exercise queue could not be written");
}

bool LocalExerciseDataController::AddToExerciseDataList(std::string_view body) {
  std::optional<ExerciseData> data = ExerciseData::FromBody(body);
  if (!data) {
    LogError("an exercise body that is not a JSON object was not queued");
    return false;
  }
  auto entry = std::make_unique<Entry>();
  entry->id = ++lastId_;
  entry->data = std::move(*data);
  entry->data.access_token.clear();  // a re-sent record carries the token of its owner at that time
  entry->data.owner = services_.UserId();
  entries_.push_back(std::move(entry));
  SaveData();
  return true;
}

void LocalExerciseDataController::PostNow(std::string body, std::function<void(const ServiceReply&)> done) {
  // A body that could not be queued is not sent either, and the entry before it is left alone.
  if (!AddToExerciseDataList(body)) {
    if (done) done(ServiceReply{});
    return;
  }
  Entry& entry = *entries_.back();
  entry.inFlight = true;
  const int id = entry.id;
  std::weak_ptr<int> alive = alive_;
  services_.PostExercise(
      std::move(body), [this, alive, id, done = std::move(done)](const ServiceReply& reply) {
        if (alive.expired()) return;
        auto it = std::find_if(entries_.begin(), entries_.end(), [id](const auto& e) { return e->id == id; });
        if (it != entries_.end()) {
          (*it)->inFlight = false;
          if (reply.Ok()) Remove(id);
        }
        if (done) done(reply);
      });
}

void LocalExerciseDataController::SendNextExerciseData(std::function<void(bool)> observer) {
  observer_ = std::move(observer);
  SendDataToDB();
}

void LocalExerciseDataController::SendDataToDB() {
  // A flush of a user who has gone (a forced sign-out calls nobody) must not hold back the next one.
  if (isUploading_ && services_.UserId() != flushUser_) OnSignedOut();
  if (isUploading_) return;
  flushUser_ = services_.UserId();
  refusalShown_ = false;
  for (auto& entry : entries_) entry->refusedInFlush = false;
  Continue(generation_);
}

void LocalExerciseDataController::OnSignedOut() {
  ++generation_;
  isUploading_ = false;
}

void LocalExerciseDataController::Tell(bool sending) {
  if (observer_) observer_(sending);
}

LocalExerciseDataController::Entry* LocalExerciseDataController::NextToSend() {
  const std::string user = services_.UserId();
  for (auto& entry : entries_) {
    const bool mine = entry->data.owner.empty() || entry->data.owner == user;
    if (mine && !entry->inFlight && !entry->refusedInFlush) return entry.get();
  }
  return nullptr;
}

void LocalExerciseDataController::Continue(int generation) {
  if (generation != generation_) return;
  Entry* next = services_.UserId().empty() ? nullptr : NextToSend();
  if (!next) {
    isUploading_ = false;
    Tell(false);
    return;
  }
  isUploading_ = true;
  Tell(true);
  next->inFlight = true;
  const int id = next->id;
  const ExerciseData& data = next->data;
  services_.ReportGamePlay(data.GameId(), data.duration, data.score, "-");
  std::weak_ptr<int> alive = alive_;
  services_.PostExercise(
      data.ResendBody(services_.AccessToken()), [this, alive, id, generation](const ServiceReply& reply) {
        if (alive.expired()) return;
        auto it = std::find_if(entries_.begin(), entries_.end(), [id](const auto& e) { return e->id == id; });
        if (it == entries_.end()) return;
        Entry& entry = **it;
        entry.inFlight = false;
        if (!reply.Ok() && (generation != generation_ || services_.UserId() != flushUser_)) {
          // The flush is over, or its user signed out meanwhile: the record stays queued for its owner,
          // and a refusal of a token that is gone says nothing to whoever uses the app now.
          if (generation == generation_) OnSignedOut();
          return;
        }
        if (reply.status != 200) {
          // The service cannot be reached (or the session ended): stop, and try again at the next flush.
          isUploading_ = false;
          Tell(false);
          return;
        }
        if (!reply.success) {
          // Refused: it stays queued, and the records behind it go on.
          entry.refusedInFlush = true;
          if (!refusalShown_) {
            refusalShown_ = true;
            services_.ShowMessage(std::string(messages::kErrorTitle),
                                  std::string(messages::kExcerciseCreationFailed));
          }
          Continue(generation);
          return;
        }
        const std::string duration = entry.data.duration, score = entry.data.score;
        Remove(id);
        Continue(generation);
        services_.UpdateProgress(duration, score);
        if (entries_.size() == 1 && generation == generation_) Tell(false);
      });
}

void LocalExerciseDataController::Remove(int id) {
  std::erase_if(entries_, [id](const auto& e) { return e->id == id; });
  SaveData();
}

const std::vector<ExerciseData>& LocalExerciseDataController::ExerciseDatas() const {
  view_.clear();
  for (const auto& entry : entries_) view_.push_back(entry->data);
  return view_;
}

}  // namespace corvane
