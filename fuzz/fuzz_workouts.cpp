// The habit tracker's and the plank test's files as anything may leave them, read by the store and the
// test themselves rather than by the file layer alone: what parses as a record must still make sense to
// them (dates that are no dates, lists of the wrong length, a start month with no days). Each may start
// afresh or set the file aside; neither may crash or hang.

#include "core/clock.h"
#include "core/save_system.h"
#include "fuzz_world.h"
#include "workouts/habits/habit_store.h"
#include "workouts/planktest/plank_test_calendar.h"
#include "workouts/planktest/plank_test_record.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace {

using namespace corvane;

struct World : fuzzing::SavesWorld {
  BootcampDataController* habits = nullptr;
  std::string habitFile, plankFile;

  World() : SavesWorld("144504746") {  // the user of the seed files
    // Offline, with no service: every path that would ask the service keeps to the phone.
    state->IsInternetConnected = false;
    habits = &engine.PersistentScene().Create("Habits").Add<BootcampDataController>();
    habitFile = SaveSystem::SetBootcampFileName().value_or("");
    plankFile = SaveSystem::SetPlankTestFileName().value_or("");
  }

  void Habits(std::string_view bytes) {
    files->Clear();
    files->Write(habitFile, bytes);
    PersistenceManager::GetSharedInstance().BootcampData = BootcampData{};
    habits->LoadBootcampData();
    const std::string today = habits->Today();
    habits->GetScore(today);
    habits->DayList(today);
    habits->SaveWorkoutTime(95);
    habits->UpdateData();
  }

  void PlankTest(std::string_view bytes) {
    files->Clear();
    files->Write(plankFile, bytes);
    const LocalTime today = LocalNow(engine);
    planktest::PlankTestRecord record;
    record.Init(today);
    record.IsChallengePossible();
    record.FetchTimeSpan();
    planktest::FormatTarget(record.FetchTodaysTime());
    planktest::DrawMonth(record, today.year, today.month);
    planktest::DrawMonth(record, record.StartDate().year, record.StartDate().month);
    record.IsChallengeCompleted();
    record.SetAttemptedData();
    record.CheckAndUpdatePercentage(60);
    record.TodaysChallengeIsCompleted(100);
    // The file just written reads back as the same test.
    planktest::PlankTestRecord again;
    again.Init(today);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  world.Habits(bytes);
  world.PlankTest(bytes);
  return 0;
}
