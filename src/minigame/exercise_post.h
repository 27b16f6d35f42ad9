#pragma once

#include "engine/base/event.h"
#include "minigame/exercise.h"
#include "minigame/offline_queue.h"
#include "minigame/services.h"

namespace corvane {

/// Reports finished runs to the service, once each. The game-over screen posts a run only when its
/// count-down ran out; the restart menu posts the run so far whenever it opens (not in single-phone play).
/// Every post passes through the offline queue, so nothing is lost when it fails.
class ExercisePost {
 public:
  ExercisePost(RunServices& services, LocalExerciseDataController& queue)
      : services_(services), queue_(queue) {}

  /// The game-over screen's part: bookkeeping, habit tracker and analytics for every run that reaches it,
  /// and the post when the count-down ran out. Returns whether it posted (or queued) the run.
  bool FromGameOverScreen(const GameOverInfo& info);
  /// The restart menu's part, run when the menu opens. Returns whether it posted (or queued) the run.
  bool FromRestartMenu(const GameOverInfo& info);
  /// A run clock started: the next run has not been counted towards an accumulated challenge yet.
  void NewRun() { runBooked_ = false; }
  /// Raised once for each post sent, when its answer (or its failure) comes back.
  Event<const ServiceReply&> Answered;
  /// A post is on its way: figures asked for now might not hold it yet.
  bool Pending() const { return inFlight_ > 0; }

 private:
  void Book(GameState& run, const GameOverInfo& info);
  void Send(const std::string& body, const GameOverInfo& info, const std::string& scoreText, bool fromMenu);

  RunServices& services_;
  LocalExerciseDataController& queue_;
  bool runBooked_ = false;
  int inFlight_ = 0;
};

}  // namespace corvane
