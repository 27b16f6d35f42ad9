#include "minigame/registry.h"

#include <algorithm>

namespace corvane {

void GameRegistry::Add(GameEntry entry) {
  std::erase_if(games_, [&](const GameEntry& g) { return g.id == entry.id; });
  games_.push_back(std::move(entry));
  std::sort(games_.begin(), games_.end(), [](const GameEntry& a, const GameEntry& b) { return a.id < b.id; });
}

const GameEntry* GameRegistry::Find(int id) const {
  auto it = std::find_if(games_.begin(), games_.end(), [id](const GameEntry& g) { return g.id == id; });
  return it == games_.end() ? nullptr : &*it;
}

const GameEntry* GameRegistry::FindByScene(std::string_view scene) const {
  auto it =
      std::find_if(games_.begin(), games_.end(), [scene](const GameEntry& g) { return g.scene == scene; });
  return it == games_.end() ? nullptr : &*it;
}

void GameRegistry::RegisterScenes(Engine& engine) const {
  for (const GameEntry& game : games_)
    if (game.build && !engine.HasScene(game.scene)) engine.RegisterScene(game.scene, game.build);
}

}  // namespace corvane
