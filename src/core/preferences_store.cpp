/*
 * Holds settings as one JSON object in memory. The constructor loads it through the file port,
 * getters answer from memory, and setters only mark it dirty until Flush writes the whole object;
 * DeleteAll flushes by itself. With a null port nothing is read or written, and the values last
 * only as long as the store.
 */
#include "core/preferences_store.h"

#include "engine/base/log.h"
#include "engine/ports/storage.h"

namespace corvane {

PreferencesStore::PreferencesStore(FilePort* files) : files_(files) {
  if (!files_) return;
  auto text = files_->Read(kFileName);
  if (!text) return;
  Json read = ParseJson(*text);
  if (read.is_object()) {
    values_ = std::move(read);
    return;
  }
  LogWarning("preferences file is damaged; it is kept as {}.bad and the app starts with defaults", kFileName);
  // Moved aside so that the next Flush, which writes to kFileName, does not overwrite the damaged
  // text.
  files_->Rename(kFileName, std::string(kFileName) + ".bad");
}

int PreferencesStore::GetInt(std::string_view key, int fallback) const {
  auto it = values_.find(std::string(key));
  // A value of another type counts as absent: a key set through SetFloat gives the fallback here,
  // while GetFloat also accepts one set through SetInt.
  return it != values_.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

float PreferencesStore::GetFloat(std::string_view key, float fallback) const {
  auto it = values_.find(std::string(key));
  return it != values_.end() && it->is_number() ? it->get<float>() : fallback;
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(std::string(key));
  return it != values_.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

bool PreferencesStore::HasKey(std::string_view key) const { return values_.contains(std::string(key)); }

void PreferencesStore::SetInt(std::string_view key, int value) {
  values_[std::string(key)] = value;
  dirty_ = true;
}

void PreferencesStore::SetFloat(std::string_view key, float value) {
  values_[std::string(key)] = value;
  dirty_ = true;
}

void PreferencesStore::SetString(std::string_view key, std::string_view value) {
  values_[std::string(key)] = std::string(value);
  dirty_ = true;
}

void PreferencesStore::DeleteKey(std::string_view key) {
  values_.erase(std::string(key));
  dirty_ = true;
}

void PreferencesStore::DeleteAll() {
  // An empty object rather than null, since the constructor accepts only an object when the file
  // is read again.
  values_ = Json::object();
  dirty_ = true;
  Flush();
}

void PreferencesStore::Flush() {
  if (!dirty_ || !files_) return;
  // A failed write leaves the store dirty, so that the next Flush tries again.
  if (files_->Write(kFileName, values_.dump()))
    dirty_ = false;
  else
    LogError("the preferences could not be written; they are kept in memory");
}

}  // namespace corvane
