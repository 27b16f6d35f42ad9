#pragma once

#include "core/ids.h"
#include "records/stored_records.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

class FilePort;

/// Whole records in files of the data folder, one record a file: CBOR with the record's type name, so
/// that a load can tell a record of another type. Writes are atomic (a failed write leaves the old file
/// whole); a file that cannot be read is set aside as ".bad" and treated as missing.
class SaveSystem {
 public:
  static constexpr std::string_view kFavourites = "CorvaneData4.krv";
  static constexpr std::string_view kHangman = "HangmanData.sav";
  static constexpr std::string_view kOfflineQueue = "LocalExerciseData.sav";

  static bool SaveProgressData(const ProgressData& data);
  /// Calls the handler with the stored record, or a fresh one dated today when none can be read.
  static void LoadProgressData(const std::function<void(const ProgressData&)>& handler);
  static bool SaveBootcampData(const BootcampData& data);
  static std::optional<BootcampData> LoadBootcampData();
  static bool SaveData(const std::vector<PremiumGameType>& favourites);
  static std::vector<PremiumGameType> LoadDataFavGame();
  static bool SavePlankTestNewData(const PlankTestNewSaveDataContainer& data,
                                   const std::function<void(const std::string&)>& completeTrigger);
  static PlankTestNewSaveDataContainer LoadPlankTestNewData();
  /// The stored plank test, or none when there is no file; a file that cannot be read or holds another
  /// kind of record is set aside as ".bad" and reads as none.
  static std::optional<PlankTestNewSaveDataContainer> ReadPlankTestNewData();
  /// Sets the user's plank-test file aside as ".bad" (it is kept for inspection, never read again).
  static void SetAsidePlankTestNewData();
  static bool IsPlankTestNewFilePresent();
  static void DeletePlankTestNewData();
  static bool SaveHangmanData(int playerLevel, const std::string& saveList);
  static void LoadHangmanData(const std::function<void(int, const std::string&)>& handler);
  static void DeleteHangmanData();
  static bool SaveDataOffilineData(const std::string& data);
  static std::string LoadDataOfflineData();

  /// The per-user file names; none when the user's id could leave the data folder.
  static std::optional<std::string> SetFileName();
  static std::optional<std::string> SetBootcampFileName();
  static std::optional<std::string> SetPlankTestFileName();
  /// Whether an id can name a file: no separators, no "..", no control characters.
  static bool IsSafeFileId(std::string_view id);

  /// A fresh progress record dated today.
  static ProgressData NewProgressData();
};

}  // namespace corvane
