#pragma once

#include "minigame/services.h"
#include "records/run.h"

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

/// Game ids with rules of their own in the exercise record.
namespace game_ids {
inline constexpr int kGameMix = 0;
inline constexpr int kSkyvault = 4;
inline constexpr int kBaseLine = 17;
inline constexpr int kPlankTimer = 20;
inline constexpr int kVovedUvazo = 25;
inline constexpr int kAirhockeyMultiplayer = 42;
/// The level games and the online match: their level and result travel with the record.
inline bool KeepsLevel(int game) {
  return game == kBaseLine || game == kVovedUvazo || game == kAirhockeyMultiplayer;
}
/// The glider's menu posts a body of its own: no level pair, and its failures in its own words.
inline bool PostsFromOwnPauseMenu(int game) { return game == kSkyvault; }
}  // namespace game_ids

/// Who writes an exercise body: each has its own variants.
enum class ExerciseWriter { GameOverScreen, RestartMenu };

/// "45.5", "180": the absolute seconds with up to seven significant digits.
std::string FormatDuration(float seconds);

/// The exercise body (POST /exercises): all values strings, keys in their fixed order.
std::string BuildExerciseBody(const GameOverInfo& info, const GameState& run, std::string_view accessToken,
                              std::string_view createdDate, ExerciseWriter writer);

/// The exercise body of one finished level of a level game, keys in their fixed order: a level is always
/// an endurance run under the levels' own challenge code, posted with its number and whether it was won.
std::string BuildLevelExerciseBody(int game, int level, int score, int duration, bool won,
                                   std::string_view accessToken, std::string_view createdDate);

/// Counts a finished run towards an accumulated challenge: sets the next set time, and the code's date
/// suffix when the target is passed. A run must be counted once (see ExercisePost).
void BookAccumulatedRun(GameState& run, const GameOverInfo& info, std::string_view localDateTime);

/// One exercise as the offline queue keeps it: the body's keys as texts, and whose run it was.
struct ExerciseData {
  std::string score, duration, access_token, session, application_id, game_type, challenge_code, created_date;
  /// The UniqueID of the user who played it; "" for records queued before owners were kept.
  std::string owner;
  // Kept for the level games and the online match only.
  std::optional<std::string> baseline_level, baseline_level_status, win_status;

  /// Reads an exercise body; none when it is not a JSON object.
  static std::optional<ExerciseData> FromBody(std::string_view body);
  /// The body sent again from the queue, with the current token and "is_offline" "1".
  std::string ResendBody(std::string_view accessToken) const;
  int GameId() const;
};

/// The parts of a successful exercise reply that the app uses.
struct ExerciseReply {
  std::optional<std::string> rank;
  std::string currentStreak;
  static ExerciseReply Parse(std::string_view text);
};

}  // namespace corvane
