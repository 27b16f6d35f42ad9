/*
 * Fills in the end of a run: the time and score are shown, and a run that qualifies is sent to the
 * server or put in the offline queue. Show stores the result, posts it and rewinds the timer,
 * after which Update counts the score up frame by frame. The reply to the post comes back later
 * and touches only the rank or the queue, so the count-up never waits for it. The restart menu
 * here just passes on a choice and removes itself.
 */
#include "games/runners/funrunner/fun_runner_screens.h"

#include "core/corvane_helper.h"
#include "core/game_state.h"
#include "core/messages.h"
#include "engine/scene/engine.h"
#include "minigame/exercise.h"
#include "minigame/offline_queue.h"
#include "minigame/services.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace corvane::funrunner {

std::optional<std::string> FunRunnerGameOverScreenController::ExerciseBody(const GameOverInfo& info,
                                                                           const GameState& run,
                                                                           const std::string& accessToken,
                                                                           const std::string& createdDate) {
  // A run of exactly the minimum time still counts; a score of 0 gives no body however long the
  // run was.
  if (info.Time < CorvaneHelper::MinimumGamePlayTime || info.Score == 0) return std::nullopt;
  return BuildExerciseBody(info, run, accessToken, createdDate, ExerciseWriter::GameOverScreen);
}

std::string FunRunnerGameOverScreenController::TimeText(float seconds) {
  const int whole = static_cast<int>(std::max(0.0f, seconds));
  // Fractions are cut and minutes wrap at 60: 3725.9 s becomes 3725, then 62 % 60 = 2 and 5, so
  // "02 : 05".
  return fmt::format("{:02} : {:02}", (whole / 60) % 60, whole % 60);
}

void FunRunnerGameOverScreenController::Show(GameOverInfo info) {
  if (info.Time <= 0) info.Time = 0;
  info_ = std::move(info);
  if (timeValueText) timeValueText->SetText(TimeText(info_.Time));
  Post();
  score_ = 0;
  timer_ = 0;
}

void FunRunnerGameOverScreenController::Post() {
  RunServices* services = GetEngine().GetService<RunServices>();
  if (!services) return;
  std::optional<std::string> body =
      ExerciseBody(info_, services->Run(), services->AccessToken(), services->LocalDateTime());
  if (!body) return;
  auto* queue = GetEngine().GetService<LocalExerciseDataController>();
  if (!services->IsOnline()) {
    if (queue) queue->AddToExerciseDataList(*body);
    return;
  }
  // The reply may come after the screen is gone, so the callback resolves a handle before use, and
  // it owns a copy of the body because the local one ends with this call.
  services->PostExercise(*body, [self = GetHandle<FunRunnerGameOverScreenController>(),
                                 body = *body](const ServiceReply& reply) {
    FunRunnerGameOverScreenController* screen = self.Get();
    if (!screen) return;
    Engine& engine = screen->GetEngine();
    if (reply.Ok()) {
      if (const ExerciseReply answer = ExerciseReply::Parse(reply.text); answer.rank && !answer.rank->empty())
        screen->info_.Rank = std::atoi(answer.rank->c_str());
      return;
    }
    if (RunServices* run = engine.GetService<RunServices>())
      run->ShowMessage("ERROR",
                       std::string(reply.status == 200 ? Corvane2ReWriteMessages::ExcerciseCreationFailed
                                                       : Corvane2ReWriteMessages::NetworkError));
    if (auto* queue = engine.GetService<LocalExerciseDataController>()) queue->AddToExerciseDataList(body);
  });
}

void FunRunnerGameOverScreenController::Update() {
  // A negative timer means idle, before Show and after the count-up ends.
  if (timer_ < 0) return;
  timer_ += GetEngine().DeltaTime();
  if (timer_ < duration) {
    score_ = static_cast<int>(static_cast<float>(info_.Score) * (timer_ / duration));
  } else {
    // Sets the exact score, since the last frame rarely lands on the full duration.
    score_ = info_.Score;
    timer_ = -1;
  }
  if (scoreValueText) scoreValueText->SetText(std::to_string(score_));
}

void RunnerGameRestartMenuController::Choose(ButtonType button) {
  if (_selectedButton) _selectedButton(button);
  GetObject().Destroy();
}

}  // namespace corvane::funrunner
