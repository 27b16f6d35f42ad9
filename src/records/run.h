#pragma once

#include "records/game_info.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

/// "Endurance", "CountDown" or "Accumulated"; "" for any other value.
std::string_view GameTypeName(GameType type);

/// One of the user's best results of a game, as the game-over screen keeps it.
struct BestFiveScore {
  int Score = 0;
  float Time = 0;    // seconds
  std::string Date;  // date and time
};

/// The record of a finished run, handed from the game to the game-over scene.
struct GameOverInfo {
  int Score = 0;
  float Time = 0;  // seconds played
  int Rank = 0;
  std::string Level = "1";
  std::string ExerciseId;
  /// Carried for the screens that show a best-five list; the game-over screen does not read them.
  std::optional<BestFiveScore> BestFiveData;
  std::vector<BestFiveScore> BestScoreList;
};

/// Game ids written as text: each id in decimal followed by "|" ("3|7|11|").
std::string JoinGameIds(const std::vector<int>& ids);
/// The ids of such a text; pieces that are not numbers are skipped, so "" holds no games.
std::vector<int> SplitGameIds(std::string_view text);

}  // namespace corvane
