/*
 * Keeps the bests of all users in one JSON text under a single preferences key, so a save parses
 * the whole object, changes one entry and writes everything back. Raise reads the old best, merges
 * the run into it and saves only if something grew. A text or entry of the wrong shape reads as
 * absent.
 */
#include "core/known_best.h"

#include "core/persistence_manager.h"

#include <algorithm>
#include <string>

namespace corvane {
namespace {

constexpr std::string_view kKey = "KnownBest";

// One object a user, keyed by game id, each entry [score, seconds].
Json ReadAll(PersistenceManager& store) {
  Json all = ParseJson(store.Store().GetString(kKey));
  return all.is_object() ? all : Json::object();
}

}  // namespace

std::optional<KnownBest> KnownBest::Read(PersistenceManager& store, std::string_view user, int game) {
  const Json all = ReadAll(store);
  const auto mine = all.find(std::string(user));
  if (mine == all.end() || !mine->is_object()) return std::nullopt;
  const auto best = mine->find(std::to_string(game));
  // An entry counts only as exactly two integers: [120, 45] is score 120 in 45 seconds, while
  // [120] or [120, 4.5] reads as no best.
  if (best == mine->end() || !best->is_array() || best->size() != 2 || !(*best)[0].is_number_integer() ||
      !(*best)[1].is_number_integer())
    return std::nullopt;
  return KnownBest{(*best)[0].get<int>(), (*best)[1].get<int>()};
}

void KnownBest::Save(PersistenceManager& store, std::string_view user, int game, const KnownBest& best) {
  Json all = ReadAll(store);
  // For a new user operator[] inserts a null, which the next line turns into an object.
  Json& mine = all[std::string(user)];
  if (!mine.is_object()) mine = Json::object();
  mine[std::to_string(game)] = Json::array({best.score, best.seconds});
  store.Store().SetString(kKey, all.dump());
}

void KnownBest::Raise(PersistenceManager& store, std::string_view user, int game, const KnownBest& run) {
  KnownBest best = Read(store, user, game).value_or(KnownBest{});
  // Score and time rise separately: a stored 100/30 and a run of 80/40 give 100/40, a pair that no
  // single run reached.
  if (run.score <= best.score && run.seconds <= best.seconds) return;
  best.score = std::max(best.score, run.score);
  best.seconds = std::max(best.seconds, run.seconds);
  Save(store, user, game, best);
}

}  // namespace corvane
