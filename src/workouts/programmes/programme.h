#pragma once

#include "records/ordered_map.h"
#include "records/stored_records.h"

#include <any>
#include <functional>
#include <string>
#include <vector>

namespace corvane {

class Component;

/// One workout of the micro-workout programme: its plan (five lines) and its five exercise clips,
/// bundle path -> name of the exercise object in that bundle, in stored order.
struct MicroworkoutData {
  std::string Content;
  OrderedMap<std::string, std::string> VideoPathName;
};

/// The programme of 26 weekly workouts, built once.
struct MicroWorkoutDataController {
  static const std::vector<MicroworkoutData>& microworkoutDatas();
};

/// One health tip: its title (carried by its picture), the picture's name in "corvanecommon/hack", its
/// body and the body's height in lines.
struct HealthhackData {
  std::string Title;
  std::string ImageName;
  std::string Content;
  int NumberOfLines = 0;
};

/// The 18 weekly health tips, built once.
struct HealthhackDataController {
  static constexpr const char* kBundle = "corvanecommon/hack";
  static const std::vector<HealthhackData>& healthhackDatas();
};

/// An exercise clip's title: the object name split at each "_", each piece followed by one blank.
std::string ExerciseTitle(const std::string& objectName);

/// Which of the two weekly counters of `BootcampWorkoutData` a screen moves on.
enum class ProgrammePair { MicroWorkout, HealthHack };

/// The weekly step of a programme, run by its screen on opening: the pair starts afresh when it has no
/// date (or the zero date), moves on by one when a week or more has passed since its date, and the
/// shown entry is the count modulo the table. Every change is saved with the habit record and uploaded
/// with all four values when online.
class ProgrammeWeek {
 public:
  ProgrammeWeek(Component& owner, ProgrammePair pair) : owner_(owner), pair_(pair) {}

  /// Runs the opening steps on the record the preferences wrapper holds; returns the pair's count.
  int Open();
  /// The index of the entry for a count in a table of `size`.
  static int CheckDataArrayValue(int count, int size) {
    return size > 0 ? ((count % size) + size) % size : 0;
  }
  /// Whole days from a "yyyy-MM-dd" date to today; 0 for text that is not a date.
  int GetTimeSpan(const std::string& date) const;

 private:
  BootcampData* Record() const;
  std::string& Date(BootcampWorkoutData& w) const;
  int& Count(BootcampWorkoutData& w) const;
  std::string Today() const;
  void UpdateWorkoutData(BootcampData& record);
  void CheckCurrentData(BootcampData& record);
  void Save(const BootcampData& record);
  void SendData(const BootcampWorkoutData& w);

  Component& owner_;
  ProgrammePair pair_;
};

/// Where the programme screens meet the habit tracker, which sets these: the exercise time of a finished
/// micro-workout exercise goes to its store, Close clears the category screen's sub-screen flag, and
/// the category screen opened by the micro-workout's Close gets the argument made here (the Strength
/// item). Unset, the time is not recorded and the category screen opens with no argument.
struct ProgrammeHooks {
  std::function<void(int seconds)> saveWorkoutTime;
  std::function<void()> clearSubScreen;
  std::function<std::any()> strengthCategoryArguments;
  static ProgrammeHooks& Get() {
    static ProgrammeHooks hooks;
    return hooks;
  }
};

}  // namespace corvane
