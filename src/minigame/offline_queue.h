#pragma once

#include "minigame/exercise.h"
#include "minigame/services.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace corvane {

class FilePort;

/// The queue of exercises that have not reached the service yet, kept in "LocalExerciseData.sav".
///
/// Every run goes through it: a run is written to the file before it is posted and leaves the file only
/// when the service has taken it, so a refused post, a dropped connection, a stopped service or an app
/// killed mid-post all leave it queued. Each record keeps the user who played it and is sent only with
/// that user's token. The file is replaced whole at each change, in one step; a file damaged all the
/// same gives back every record that is still whole.
class LocalExerciseDataController {
 public:
  static constexpr std::string_view kFileName = "LocalExerciseData.sav";

  LocalExerciseDataController(FilePort& files, RunServices& services);
  ~LocalExerciseDataController();
  LocalExerciseDataController(const LocalExerciseDataController&) = delete;
  LocalExerciseDataController& operator=(const LocalExerciseDataController&) = delete;

  /// Appends a body whose post failed or was not tried, for the signed-in user.
  /// False when the body is no exercise record and nothing was queued.
  bool AddToExerciseDataList(std::string_view body);

  /// Posts a fresh run: it is queued first and leaves the queue when the service accepts it. The reply
  /// goes to `done`, which is not called when the controller is gone.
  void PostNow(std::string body, std::function<void(const ServiceReply&)> done);

  /// Sends the signed-in user's queued records, oldest first, one after the other. A second call while
  /// a flush runs does nothing. `observer` hears true before each record and false when sending stops.
  void SendNextExerciseData(std::function<void(bool)> observer);
  void SendDataToDB();
  bool IsUploading() const { return isUploading_; }

  /// The user signed out: a running flush stops, so the next user's flush can start.
  void OnSignedOut();

  const std::vector<ExerciseData>& ExerciseDatas() const;

 private:
  struct Entry;
  void LoadData();
  void Load(const nlohmann::ordered_json& item);
  void SaveData();
  void Continue(int generation);
  void Tell(bool sending);
  Entry* NextToSend();
  void Remove(int id);

  FilePort& files_;
  RunServices& services_;
  std::vector<std::unique_ptr<Entry>> entries_;
  mutable std::vector<ExerciseData> view_;
  int lastId_ = 0;
  bool isUploading_ = false;
  bool refusalShown_ = false;
  int generation_ = 0;
  std::string flushUser_;
  std::function<void(bool)> observer_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace corvane
