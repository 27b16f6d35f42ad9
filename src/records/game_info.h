#pragma once

#include "records/json.h"

#include <optional>
#include <string>

namespace corvane {

/// The kind of a run: 0 until a flow sets one.
enum class ChallengeType { None = 0, SinglePlayer = 1, MultiPlayer = 2, SinglePhone = 3, GameMixGame = 4 };
/// How a run is timed: 0 until a flow sets one.
enum class GameType { None = 0, Endurance = 1, CountDown = 2, Accumulated = 3 };

/// The settings of the current run or challenge.
struct GameInfo {
  corvane::ChallengeType ChallengeType = corvane::ChallengeType::None;
  std::optional<std::string> ChallengeName;
  corvane::GameType GameType = corvane::GameType::None;
  int CountDownTime = 0;  // seconds
  std::optional<std::string> ChallengeCode;
};

/// A game mix's setup and its running state, stored as JSON.
struct GameMixInfo {
  std::string SelectedGames;  // "3|7|11|"
  int Time = 0;
  corvane::GameType GameType = corvane::GameType::Endurance;
  int EnduranceEachGameTime = 0;
  int EachGameTime = 0;
  bool IsDivideEqualy = false;
  int playedCount = 0;
  int Score = 0;
  int TotalScore = 0;
  friend bool operator==(const GameMixInfo&, const GameMixInfo&) = default;
};
CORVANE_JSON_RECORD(GameMixInfo, SelectedGames, Time, GameType, EnduranceEachGameTime, EachGameTime,
                    IsDivideEqualy, playedCount, Score, TotalScore)

}  // namespace corvane
