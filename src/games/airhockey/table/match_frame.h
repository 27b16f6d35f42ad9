#pragma once

#include "engine/scene/object.h"
#include "minigame/services.h"
#include "records/run.h"

#include <string>
#include <string_view>

namespace corvane {

/// The outcome of a two-sided match as it is posted: "1" won, "0" lost, "2" a draw.
namespace win_status {
inline constexpr std::string_view kWon = "1";
inline constexpr std::string_view kLost = "0";
inline constexpr std::string_view kDraw = "2";
}  // namespace win_status

/// The result of a match: eight points a second played, whatever the goals.
GameOverInfo MatchResult(float secondsPlayed);

/// The exercise body of a match: the win status first, then the run's keys, every value a string.
std::string BuildMatchExerciseBody(const GameOverInfo& info, std::string_view winStatus, const GameState& run,
                                   std::string_view accessToken, std::string_view createdDate);

/// Posts a match's result once per match scene, whoever asks: a double tap that posts "0" and a later
/// end send one record only. A failed post is reported, not kept for later: the offline queue would
/// drop the win status and count the day's progress twice.
class AHMGameOverController : public Component {
 public:
  static constexpr std::string_view kNetworkError =
      "Unable to connect to the server as a network error has occurred. Please try again later.";

  bool isScorePosted = false;

  void CreateExcercise(const GameOverInfo& overInfo, std::string_view winStatus);
  bool WantsSteps() const override { return false; }
};

}  // namespace corvane
