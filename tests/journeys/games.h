#pragma once

#include "app/game_registry.h"
#include "engine/scene/engine.h"
#include "minigame/registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {

/// The ids of every game the app registers, for journeys that run once a game.
inline std::vector<int> RegisteredGameIds() {
  Engine engine;
  GameRegistry registry;
  RegisterGames(engine, registry);
  std::vector<int> ids;
  // The online match opens a join screen rather than a count-down; its journeys are its own.
  constexpr int kOnlineMatch = 42;
  for (const GameEntry& game : registry.All())
    if (game.id != kOnlineMatch) ids.push_back(game.id);
  return ids;
}

/// The registered games that start from the start scene and score as they play: all but the level games,
/// which open their own scene on a level menu and post each level themselves (their own tests play them).
inline std::vector<int> StartSceneGameIds() {
  std::vector<int> ids = RegisteredGameIds();
  std::erase_if(ids, [](int id) { return id == 17 || id == 25; });
  return ids;
}

/// "Game<id>", the name of a journey's case for one game.
inline std::string GameCaseName(const ::testing::TestParamInfo<int>& info) {
  return "Game" + std::to_string(info.param);
}

}  // namespace corvane
