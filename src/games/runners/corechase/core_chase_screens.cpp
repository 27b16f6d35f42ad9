#include "games/runners/corechase/core_chase_screens.h"

#include "core/corvane_helper.h"
#include "core/game_state.h"
#include "core/messages.h"
#include "engine/scene/engine.h"
#include "minigame/offline_queue.h"
#include "minigame/services.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace corvane {

std::optional<std::string> ColorChaseGameOverController::ExerciseBody(const GameOverInfo& info,
                                                                      const GameState& run,
                                                                      const std::string& accessToken) {
  if (info.Time < CorvaneHelper::MinimumGamePlayTime || info.Score == 0) return std::nullopt;
  nlohmann::ordered_json body;
  body["score"] = std::to_string(info.Score);
  body["duration"] = fmt::format("{:.7g}", info.Time);
  body["access_token"] = accessToken;
  body["session"] = "0";
  body["application_id"] = std::to_string(GameId(run));
  body["game_type"] = std::string(GameTypeName(run.CurrentGameType));
  body["challenge_code"] = run.CurrentGameInfo->ChallengeCode.value_or("");
  return body.dump();
}

std::string ColorChaseGameOverController::TimeText(float seconds) {
  const int whole = static_cast<int>(std::max(0.0f, seconds));
  return fmt::format("{:02} : {:02}", whole / 60, whole % 60);
}

void ColorChaseGameOverController::Show(GameOverInfo info) {
  if (info.Time <= 0) info.Time = 0;
  info_ = std::move(info);
  if (timeValueText) timeValueText->SetText(TimeText(info_.Time));
  Post();
  from_ = score_;
  timer_ = 0;
}

void ColorChaseGameOverController::Post() {
  RunServices* services = GetEngine().GetService<RunServices>();
  if (!services) return;
  std::optional<std::string> body = ExerciseBody(info_, services->Run(), services->AccessToken());
  if (!body) return;
  auto* queue = GetEngine().GetService<LocalExerciseDataController>();
  if (!services->IsOnline()) {
    if (queue) queue->AddToExerciseDataList(*body);
    return;
  }
  services->PostExercise(
      *body, [self = GetHandle<ColorChaseGameOverController>(), body = *body](const ServiceReply& reply) {
        ColorChaseGameOverController* screen = self.Get();
        if (!screen) return;
        Engine& engine = screen->GetEngine();
        RunServices* services = engine.GetService<RunServices>();
        if (reply.Ok()) {
          const auto parsed = nlohmann::json::parse(reply.text, nullptr, false);
          if (parsed.is_object() && parsed.contains("rank") && parsed["rank"].is_number_integer())
            screen->info_.Rank = parsed["rank"].get<int>();
          return;
        }
        if (services)
          services->ShowMessage(
              "ERROR", std::string(reply.status == 200 ? Corvane2ReWriteMessages::ExcerciseCreationFailed
                                                       : Corvane2ReWriteMessages::NetworkError));
        if (auto* queue = engine.GetService<LocalExerciseDataController>())
          queue->AddToExerciseDataList(body);
      });
}

void ColorChaseGameOverController::Update() {
  if (timer_ < 0) return;
  timer_ += GetEngine().DeltaTime();
  if (timer_ < duration) {
    score_ = static_cast<int>(std::lround(from_ + (info_.Score - from_) * (timer_ / duration)));
  } else {
    score_ = info_.Score;
    timer_ = -1;
  }
  if (scoreValueText) scoreValueText->SetText(std::to_string(score_));
}

}  // namespace corvane
