#pragma once

#include <optional>
#include <string_view>

namespace corvane {

class PersistenceManager;

/// The best score and time of a game that this phone last knew for a user, kept in the preferences so
/// that the start and game-over screens still show them without a connection. A game mix is game 0.
struct KnownBest {
  int score = 0;
  int seconds = 0;

  static std::optional<KnownBest> Read(PersistenceManager& store, std::string_view user, int game);
  static void Save(PersistenceManager& store, std::string_view user, int game, const KnownBest& best);
  /// Raises the stored best to a run's score and time where the run beat it.
  static void Raise(PersistenceManager& store, std::string_view user, int game, const KnownBest& run);
};

}  // namespace corvane
