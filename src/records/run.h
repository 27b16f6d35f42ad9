#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

/// The kind of challenge a run belongs to.
enum class ChallengeType { None = 0, SinglePlayer = 1, MultiPlayer = 2, SinglePhone = 3, GameMixGame = 4 };

/// The clock mode of a run: endurance counts up, count-down and accumulated count down.
enum class GameType { None = 0, Endurance = 1, CountDown = 2, Accumulated = 3 };

/// "Endurance", "CountDown" or "Accumulated"; "" for any other value.
std::string_view GameTypeName(GameType type);

/// The run info of the run being chosen or played.
struct GameInfo {
  corvane::ChallengeType ChallengeType = corvane::ChallengeType::None;
  std::optional<std::string> ChallengeName;
  corvane::GameType GameType = corvane::GameType::None;
  int CountDownTime = 0;  // seconds
  std::optional<std::string> ChallengeCode;
};

/// The game picked for the next run, and whether the random pop-up picked it.
struct PremiumGameSelectionInfo {
  int GameType = 0;  // the game id
  bool IsRandomGame = false;
};

/// The context of the run being chosen or played. It lives in the app state and survives sign-out.
struct RunContext {
  int CurrenPremiumGameType = 0;  // the game id; 0 is the game mix
  std::optional<PremiumGameSelectionInfo> CurrenPremiumGameSelectionInfo;
  ChallengeType CurrentChallegeType = ChallengeType::SinglePlayer;
  GameType CurrentGameType = GameType::Endurance;
  GameInfo CurrentGameInfo;
  /// Set by the clock when a count-down reaches zero; the game-over screen posts only then.
  bool IsGameCompletedCountDownOver = false;
  /// Set in the seconds before a game-mix switch, when the restart menu cannot open.
  bool IsGameMixStarted = false;
  int BestScore = 0;
  int BestTime = 0;  // seconds
  // Accumulated challenges.
  int AccumulatedUserAchived = 0;
  int ChallengeTotalTime = 0;
  int AccumulatedTargetTime = 0;
  /// The accumulated bookkeeping has counted the current run; cleared when a clock starts.
  bool CurrentRunBooked = false;

  bool InGameMix() const { return CurrentChallegeType == ChallengeType::GameMixGame; }
};

/// The record of a finished run, handed from the game to the game-over scene.
struct GameOverInfo {
  int Score = 0;
  float Time = 0;  // seconds played
  int Rank = 0;
  std::string Level = "1";
  std::string ExerciseId;
};

/// Game ids written as text: each id in decimal followed by "|" ("3|7|11|").
std::string JoinGameIds(const std::vector<int>& ids);
/// The ids of such a text; pieces that are not numbers are skipped, so "" holds no games.
std::vector<int> SplitGameIds(std::string_view text);

/// A game mix: the setup the mix screen stores, and the running state carried from game to game.
struct GameMixInfo {
  std::string SelectedGames;
  int Time = 0;  // count-down: the total workout time, seconds
  corvane::GameType GameType = corvane::GameType::Endurance;
  int EnduranceEachGameTime = 0;
  int EachGameTime = 0;
  bool IsDivideEqualy = false;
  int playedCount = 0;
  int Score = 0;
  int TotalScore = 0;
};

}  // namespace corvane
