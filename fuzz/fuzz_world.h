#pragma once

// The app's services as the save readers need them, over files in memory and with the log silenced:
// the ground of the fuzz targets that read saved files.

#include "core/game_state.h"
#include "core/persistence_manager.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/testing/fakes.h"

#include <memory>
#include <string>
#include <string_view>

namespace corvane::fuzzing {

struct SavesWorld {
  Engine engine;
  std::shared_ptr<MemoryFiles> files = std::make_shared<MemoryFiles>();
  GameState* state = nullptr;

  /// Signed in as `userId`, whose files the readers look for.
  explicit SavesWorld(std::string_view userId) {
    SetLogSink([](LogLevel, std::string_view) {});
    engine.SetService<FilePort>(files);
    engine.SetService<SecretPort>(std::make_shared<MemorySecrets>());
    engine.SetService<WallClockPort>(std::make_shared<FakeWallClock>());
    Object& services = engine.PersistentScene().Create("Services");
    services.Add<PersistenceManager>();
    state = &services.Add<GameState>();
    state->SignUpInfo.UniqueID = std::string(userId);
  }
};

}  // namespace corvane::fuzzing
