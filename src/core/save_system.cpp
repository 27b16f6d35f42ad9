/*
 * Keeps records as CBOR envelopes of a type name and a value, written and read through the
 * engine's `FilePort`. The saves end in `Write` and the loads in `Read`; both find the port anew
 * on each call through the running `GameState`, so nothing is cached here, and without a
 * `GameState` a save returns false. Per-user names are built from the signed-up user's id at the
 * time of the call, so a change of user leads the next call to another file. The type name given
 * to a save and to its load must match, or the record reads as one of another type.
 */
#include "core/save_system.h"

#include "core/clock.h"
#include "core/game_state.h"
#include "engine/base/log.h"
#include "engine/ports/storage.h"
#include "engine/scene/engine.h"

namespace corvane {

namespace {

FilePort* Files() {
  GameState* state = GameState::Find();
  return state ? state->GetEngine().GetService<FilePort>() : nullptr;
}

// Empty both when no `GameState` runs and when the id is unset, so one test for empty covers the
// two.
std::string UniqueId() {
  GameState* state = GameState::Find();
  return state ? state->SignUpInfo.UniqueID.value_or("") : std::string();
}

template <class T>
bool Write(std::string_view file, std::string_view type, const T& record) {
  FilePort* files = Files();
  if (!files) return false;
  // A list of pairs that each begin with a string becomes a JSON object here, not an array of
  // arrays.
  Json envelope = {{"$type", std::string(type)}, {"value", record}};
  std::vector<std::uint8_t> bytes = Json::to_cbor(envelope);
  // The view borrows the bytes without a copy, so `bytes` has to outlive the call.
  if (files->Write(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
    return true;
  LogError("{} could not be written", file);
  return false;
}

// Missing also covers an absent port. After Damaged the file has already been renamed, while
// OtherType leaves it in place under its own name.
enum class ReadResult { Missing, Damaged, OtherType, Ok };

// `out` is assigned only on Ok, since a failed conversion throws before the assignment. Callers
// rely on this: they fill `out` with defaults first and may ignore the result.
template <class T>
ReadResult Read(std::string_view file, std::string_view type, T& out) {
  FilePort* files = Files();
  if (!files) return ReadResult::Missing;
  auto bytes = files->Read(file);
  if (!bytes) return ReadResult::Missing;
  Json envelope;
  try {
    // Strict reading: bytes left over after the first value count as damage too. Malformed input
    // comes back as a discarded value, which then fails the `is_object` test below.
    envelope = Json::from_cbor(*bytes, true, false);
    // CBOR text need not be UTF-8, but a record holding such text could never be written out as
    // JSON again (the plank test hands its record on as JSON after each save).
    (void)envelope.dump();
  } catch (const Json::exception&) {
    // A length beyond any memory is thrown even when errors are asked to come back as a value.
    envelope = Json();
  }
  if (!envelope.is_object() || !envelope.contains("$type") || !envelope.contains("value")) {
    // Kept aside for inspection, and never read again.
    LogWarning("SetFileName() : {} is damaged; it is kept as {}.bad", file, file);
    files->Rename(file, std::string(file) + ".bad");
    return ReadResult::Damaged;
  }
  if (envelope["$type"] != type) return ReadResult::OtherType;
  // The envelope can be sound and its value still not fit `T`, for instance a text where a list of
  // ids is expected; `get` then throws.
  try {
    out = envelope["value"].get<T>();
  } catch (const Json::exception& e) {
    LogWarning("SetFileName() : {} does not hold a whole {}: {}", file, type, e.what());
    files->Rename(file, std::string(file) + ".bad");
    return ReadResult::Damaged;
  }
  return ReadResult::Ok;
}

}  // namespace

bool SaveSystem::IsSafeFileId(std::string_view id) {
  if (id.find("..") != std::string_view::npos) return false;
  // The cast keeps bytes above 0x7F, as in UTF-8 names, from turning negative where char is signed
  // and being refused as control characters. An empty id passes, so callers that need a user test
  // for that themselves.
  for (char c : id)
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

// Id "42" gives "42_Progress.krv"; an empty id gives "_Progress.krv".
std::optional<std::string> SaveSystem::SetFileName() {
  std::string id = UniqueId();
  if (!IsSafeFileId(id)) return std::nullopt;
  return id + "_Progress.krv";
}

std::optional<std::string> SaveSystem::SetBootcampFileName() {
  std::string id = UniqueId();
  if (!IsSafeFileId(id)) return std::nullopt;
  return id + "_bootcampDatafile.krv";
}

std::optional<std::string> SaveSystem::SetPlankTestFileName() {
  std::string id = UniqueId();
  // Without a user the plank test still has a file, "FBplankTestNew.krv". No underscore joins id
  // and suffix: "42" gives "42plankTestNew.krv".
  if (id.empty()) id = "FB";
  if (!IsSafeFileId(id)) return std::nullopt;
  return id + "plankTestNew.krv";
}

ProgressData SaveSystem::NewProgressData() {
  ProgressData data;
  LocalTime today{};
  if (GameState* state = GameState::Find()) today = LocalNow(state->GetEngine());
  // Only the date counts, so the text ends in "00:00:00" whatever the hour of the call.
  today.hour = today.minute = today.second = 0;
  data.TodayDate = FormatDateTime(today);
  return data;
}

bool SaveSystem::SaveProgressData(const ProgressData& data) {
  auto file = SetFileName();
  return file && Write(*file, "ProgressData", data);
}

// Calls the handler once, before returning; the record it is given lives only for that call.
void SaveSystem::LoadProgressData(const std::function<void(const ProgressData&)>& handler) {
  auto file = SetFileName();
  ProgressData data = NewProgressData();
  if (file) Read(*file, "ProgressData", data);
  // Missing, damaged or of another type: the run is still counted, on a fresh record.
  handler(data);
}

// With user "42", a record whose `Id` is "7" is refused, while one with no `Id` or an empty one is
// written as it stands.
bool SaveSystem::SaveBootcampData(const BootcampData& data) {
  const std::string id = UniqueId();
  if (id.empty()) return false;
  // Another user's record never lands in this user's file.
  if (data.Id && !data.Id->empty() && *data.Id != id) return false;
  auto file = SetBootcampFileName();
  return file && Write(*file, "BootcampData", data);
}

std::optional<BootcampData> SaveSystem::LoadBootcampData() {
  if (UniqueId().empty()) return std::nullopt;
  auto file = SetBootcampFileName();
  BootcampData data;
  if (!file || Read(*file, "BootcampData", data) != ReadResult::Ok) return std::nullopt;
  return data;
}

bool SaveSystem::SaveData(const std::vector<PremiumGameType>& favourites) {
  std::vector<int> ids;
  // Games are stored by number, so renumbering `PremiumGameType` would change what older files
  // mean.
  for (PremiumGameType g : favourites) ids.push_back(static_cast<int>(g));
  return Write(kFavourites, "FavouriteGames", ids);
}

std::vector<PremiumGameType> SaveSystem::LoadDataFavGame() {
  std::vector<int> ids;
  std::vector<PremiumGameType> out;
  if (Read(kFavourites, "FavouriteGames", ids) == ReadResult::Ok)
    for (int id : ids) out.push_back(static_cast<PremiumGameType>(id));
  return out;
}

bool SaveSystem::SavePlankTestNewData(const PlankTestNewSaveDataContainer& data,
                                      const std::function<void(const std::string&)>& completeTrigger) {
  // The text is made before the file is touched: a record that cannot be dumped as JSON throws
  // here and leaves the old file whole. The trigger gets the text only after a successful write.
  std::string json = Json(data).dump();
  auto file = SetPlankTestFileName();
  if (!file || !Write(*file, "PlankTestNewSaveDataContainer", data)) return false;
  if (completeTrigger) completeTrigger(json);
  return true;
}

// Gives a default record on every failure, so a caller cannot tell a missing test from an empty
// one; `ReadPlankTestNewData` can.
PlankTestNewSaveDataContainer SaveSystem::LoadPlankTestNewData() {
  PlankTestNewSaveDataContainer data;
  if (auto file = SetPlankTestFileName()) Read(*file, "PlankTestNewSaveDataContainer", data);
  return data;
}

std::optional<PlankTestNewSaveDataContainer> SaveSystem::ReadPlankTestNewData() {
  auto file = SetPlankTestFileName();
  if (!file) return std::nullopt;
  PlankTestNewSaveDataContainer data;
  switch (Read(*file, "PlankTestNewSaveDataContainer", data)) {
    case ReadResult::Ok:
      return data;
    case ReadResult::OtherType:
      // `Read` has already renamed a damaged file but leaves one of another type, so only this
      // case has to move it.
      SetAsidePlankTestNewData();
      return std::nullopt;
    case ReadResult::Missing:
    case ReadResult::Damaged:
      return std::nullopt;
  }
  return std::nullopt;
}

void SaveSystem::SetAsidePlankTestNewData() {
  auto file = SetPlankTestFileName();
  FilePort* files = Files();
  // Checked before the warning, so that nothing is logged when there is no file to move.
  if (!file || !files || !files->Exists(*file)) return;
  LogWarning("{} cannot be used as a plank test; it is kept as {}.bad", *file, *file);
  files->Rename(*file, *file + ".bad");
}

bool SaveSystem::IsPlankTestNewFilePresent() {
  auto file = SetPlankTestFileName();
  FilePort* files = Files();
  return file && files && files->Exists(*file);
}

void SaveSystem::DeletePlankTestNewData() {
  auto file = SetPlankTestFileName();
  if (FilePort* files = Files(); file && files) files->Remove(*file);
}

bool SaveSystem::SaveHangmanData(int playerLevel, const std::string& saveList) {
  return Write(kHangman, "GameData", GameData{playerLevel, saveList});
}

void SaveSystem::LoadHangmanData(const std::function<void(int, const std::string&)>& handler) {
  GameData data;
  Read(kHangman, "GameData", data);
  // A damaged file starts the letter game afresh rather than never starting it.
  handler(data.PlayerLevel, data.SaveList);
}

void SaveSystem::DeleteHangmanData() {
  if (FilePort* files = Files()) files->Remove(kHangman);
}

// The queue is kept as one opaque text. On loading, an empty text means either an empty queue or
// no readable file.
bool SaveSystem::SaveDataOffilineData(const std::string& data) {
  return Write(kOfflineQueue, "OfflineQueue", data);
}

std::string SaveSystem::LoadDataOfflineData() {
  std::string data;
  Read(kOfflineQueue, "OfflineQueue", data);
  return data;
}

}  // namespace corvane
