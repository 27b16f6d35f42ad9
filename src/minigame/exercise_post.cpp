/*
 * Turns a finished run into an exercise post, from the game-over screen or the restart menu. Both
 * paths book the run, build its body and pass it to Send, which only queues it when offline and
 * otherwise posts through the queue and answers the user from the reply. The shared run's
 * IsGameCompletedCountDownOver flag and runBooked_ keep the two paths from sending or counting one
 * run twice.
 */
#include "minigame/exercise_post.h"

#include "minigame/messages.h"

#include <fmt/format.h>
#include <charconv>

namespace corvane {
namespace {

// The whole text must be a number: "5" gives 5, while "5 days", an empty text or an overflow gives
// 0.
int ToInt(const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size() ? value : 0;
}

// The message comes once each time a streak reaches five days.
void ShowStreak(RunServices& services, const std::string& currentStreak) {
  // At 5 the message shows once and sets the flag; 6 and above change nothing; 4 or less clears
  // the flag, so a new streak can show it again. Text that is no number counts as 0 and clears it
  // too.
  const int streak = ToInt(currentStreak);
  if (streak == 5 && services.StreakMessageFlag() == 0) {
    services.ShowMessage(std::string(messages::kStreakTitle), std::string(messages::kFiveDayStreakCompleted));
    services.SetStreakMessageFlag(1);
  } else if (streak <= 4) {
    services.SetStreakMessageFlag(0);
  }
}

}  // namespace

// The menu and the game-over screen after it see the same run: it counts once.
void ExercisePost::Book(GameState& run, const GameOverInfo& info) {
  if (runBooked_ || run.CurrentGameType != GameType::Accumulated) return;
  runBooked_ = true;
  BookAccumulatedRun(run, info, services_.LocalDateTime());
}

bool ExercisePost::FromGameOverScreen(const GameOverInfo& info) {
  GameState& run = services_.Run();
  const int game = GameId(run);
  if (game == game_ids::kBaseLine || game == game_ids::kVovedUvazo) return false;
  if (run.CurrentChallegeType == ChallengeType::SinglePhone) return false;

  run.IsGameMixStarted = false;
  // Booking can add a date to the challenge code, so it comes before the body is built.
  Book(run, info);
  // In a mix the code is replaced on the run itself, before the body copies it.
  if (InGameMix(run)) run.CurrentGameInfo->ChallengeCode = "-";
  const std::string body = BuildExerciseBody(info, run, services_.AccessToken(), services_.LocalDateTime(),
                                             ExerciseWriter::GameOverScreen);
  services_.SaveWorkoutTime(static_cast<int>(info.Time));
  const std::string score = std::to_string(info.Score);
  services_.ReportGamePlay(game, FormatDuration(info.Time), score, info.Level);

  // The run is booked, its workout time saved and its play reported even when this flag stops the
  // post. Clearing the flag lets a run through once.
  if (!run.IsGameCompletedCountDownOver) return false;
  run.IsGameCompletedCountDownOver = false;
  Send(body, info, score, false);
  return true;
}

bool ExercisePost::FromRestartMenu(const GameOverInfo& info) {
  GameState& run = services_.Run();
  // Cleared before anything else, so a game-over screen that follows the menu finds it false and
  // does not post the run again.
  run.IsGameCompletedCountDownOver = false;
  if (run.CurrentChallegeType == ChallengeType::SinglePhone) return false;

  run.IsGameMixStarted = false;
  Book(run, info);
  const std::string body = BuildExerciseBody(info, run, services_.AccessToken(), services_.LocalDateTime(),
                                             ExerciseWriter::RestartMenu);
  const bool onlineMatch = GameId(run) == game_ids::kAirhockeyMultiplayer;
  // Worked out as in the menu's body, so the score reported matches the one posted: 62.5 s of an
  // online match gives "500".
  const std::string score = onlineMatch ? fmt::format("{:.7g}", info.Time * 8) : std::to_string(info.Score);
  services_.ReportGamePlay(GameId(run), FormatDuration(info.Time), score, info.Level);
  Send(body, info, score, true);
  return true;
}

void ExercisePost::Send(const std::string& body, const GameOverInfo& info, const std::string& scoreText,
                        bool fromMenu) {
  if (!services_.IsOnline()) {
    queue_.AddToExerciseDataList(body);
    services_.HideBusy();
    return;
  }
  BusyHold busy = services_.HoldBusy();
  const std::string duration = FormatDuration(info.Time);
  RunServices& services = services_;
  const bool ownWords = fromMenu && game_ids::PostsFromOwnPauseMenu(GameId(services_.Run()));
  // The queue holds the run until the service has taken it; the reply only decides what the user sees.
  ++inFlight_;
  queue_.PostNow(
      body, [this, &services, duration, scoreText, busy, ownWords](const ServiceReply& reply) mutable {
        --inFlight_;
        // Released before the reply is examined, so every outcome below, early returns included,
        // ends this post's busy hold.
        busy.Release();
        Answered(reply);
        if (reply.sessionEnded) return;  // the run stays queued for its owner; the sign-out says no more
        if (reply.status != 200) {
          services.ShowMessage(std::string(messages::kErrorTitle),
                               std::string(ownWords ? messages::kNetworkError : messages::kSaveInLocalDB));
          return;
        }
        if (!reply.success) {
          services.ShowMessage(std::string(messages::kErrorTitle),
                               std::string(messages::kExcerciseCreationFailed));
          return;
        }
        ExerciseReply parsed = ExerciseReply::Parse(reply.text);
        // Without a rank the exercise still counts as accepted, but neither the progress nor the
        // streak is touched.
        if (!parsed.rank) return;
        services.UpdateProgress(duration, scoreText);
        ShowStreak(services, parsed.currentStreak);
      });
}

}  // namespace corvane
