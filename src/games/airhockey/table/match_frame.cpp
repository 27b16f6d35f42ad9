#include "games/airhockey/table/match_frame.h"

#include "engine/scene/engine.h"
#include "minigame/exercise.h"
#include "minigame/messages.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace corvane {

GameOverInfo MatchResult(float secondsPlayed) {
  GameOverInfo info;
  info.Score = static_cast<int>(std::lround(secondsPlayed * 8));
  info.Time = secondsPlayed;
  return info;
}

std::string BuildMatchExerciseBody(const GameOverInfo& info, std::string_view winStatus, const GameState& run,
                                   std::string_view accessToken, std::string_view createdDate) {
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  body["win_status"] = std::string(winStatus);
  body["score"] = std::to_string(info.Score);
  body["duration"] = fmt::format("{:.7g}", info.Time);
  body["access_token"] = std::string(accessToken);
  body["session"] = "0";
  body["application_id"] = std::to_string(GameId(run));
  body["game_type"] = std::string(GameTypeName(run.CurrentGameType));
  body["challenge_code"] = run.CurrentGameInfo->ChallengeCode.value_or("");
  body["created_date"] = std::string(createdDate);
  return body.dump();
}

void AHMGameOverController::CreateExcercise(const GameOverInfo& overInfo, std::string_view winStatus) {
  if (isScorePosted) return;
  RunServices* services = GetEngine().GetService<RunServices>();
  if (!services) return;
  BusyHold busy = services->HoldBusy();
  isScorePosted = true;
  const std::string body = BuildMatchExerciseBody(overInfo, winStatus, services->Run(),
                                                  services->AccessToken(), services->LocalDateTime());
  services->UpdateProgress(FormatDuration(overInfo.Time), std::to_string(overInfo.Score));
  services->SaveWorkoutTime(static_cast<int>(overInfo.Time));
  RunServices* ports = services;
  // Every reply takes the busy indicator down, so that the result pop-up's buttons stay in reach.
  services->PostExercise(body, [ports, busy](const ServiceReply& reply) mutable {
    busy.Release();
    ports->HideBusy();
    if (reply.status == 200 && reply.success) return;
    ports->ShowMessage(std::string(messages::kErrorTitle),
                       std::string(reply.status == 200 ? messages::kExcerciseCreationFailed : kNetworkError));
  });
}

}  // namespace corvane
