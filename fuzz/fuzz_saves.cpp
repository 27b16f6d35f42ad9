// The saved files and the preferences as anything may leave them: every reader takes the same bytes.
// A reader may refuse them, set the file aside or start afresh; it must not crash or hang.

#include "core/preferences_store.h"
#include "core/save_system.h"
#include "fixture.h"  // the run services of the framework's tests
#include "fuzz_world.h"
#include "minigame/offline_queue.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace {

using namespace corvane;

struct World : fuzzing::SavesWorld {
  corvane::testing::FakeServices services;
  std::vector<std::string> names;

  World() : SavesWorld("4711") {
    for (auto name :
         {SaveSystem::SetFileName(), SaveSystem::SetBootcampFileName(), SaveSystem::SetPlankTestFileName()})
      if (name) names.push_back(*name);
    for (std::string_view name : {SaveSystem::kFavourites, SaveSystem::kHangman, SaveSystem::kOfflineQueue,
                                  PreferencesStore::kFileName})
      names.emplace_back(name);
  }

  void ReadEverything() {
    SaveSystem::LoadProgressData([](const ProgressData&) {});
    SaveSystem::LoadBootcampData();
    SaveSystem::LoadDataFavGame();
    SaveSystem::LoadPlankTestNewData();
    SaveSystem::LoadHangmanData([](int, const std::string&) {});
    SaveSystem::LoadDataOfflineData();
    PreferencesStore preferences(files.get());
    preferences.GetInt("PlayerLevel");
    preferences.GetString("SignUp");
    LocalExerciseDataController queue(*files, services);
    queue.ExerciseDatas();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The same bytes in each file in turn, and then in all of them at once.
  for (const std::string& name : world.names) {
    world.files->Clear();
    world.files->Write(name, bytes);
    world.ReadEverything();
  }
  world.files->Clear();
  for (const std::string& name : world.names) world.files->Write(name, bytes);
  world.ReadEverything();
  return 0;
}
