#pragma once

#include "minigame/registry.h"

namespace corvane::journeys {

/// Every game that is built, registered as the app registers them.
inline void RegisterGames(Engine& engine, GameRegistry& registry);

}  // namespace corvane::journeys

#include "games/arcade/snake/snake_game.h"

namespace corvane::journeys {

inline void RegisterGames(Engine& engine, GameRegistry& registry) {
  // One line per game.
  RegisterSnakeGame(engine, registry);
}

}  // namespace corvane::journeys
