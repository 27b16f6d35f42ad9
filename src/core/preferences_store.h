#pragma once

#include "records/json.h"

#include <string>
#include <string_view>

namespace corvane {

class FilePort;

/// The key-value preferences of the app: ints, floats and texts by key, kept in one JSON file of the
/// data folder. A write is seen by the next read at once; `Flush` puts the file on disk (atomically). A
/// file that cannot be read is set aside and the store starts empty.
class PreferencesStore {
 public:
  static constexpr std::string_view kFileName = "preferences.json";

  explicit PreferencesStore(FilePort* files);

  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  bool HasKey(std::string_view key) const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  void Flush();

 private:
  FilePort* files_;
  Json values_ = Json::object();
  bool dirty_ = false;
};

}  // namespace corvane
