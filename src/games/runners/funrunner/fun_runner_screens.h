#pragma once

#include "engine/scene/object.h"
#include "engine/ui/widgets.h"
#include "minigame/restart_menu.h"
#include "records/run.h"

#include <functional>
#include <optional>
#include <string>

namespace corvane {
class GameState;
}

namespace corvane::funrunner {

/// The fun runner's own game-over screen, kept beside the shared one that the run ends in: it shows the
/// run's time in minutes and seconds, counts its score up over a second, and posts the run itself when
/// it lasted long enough and scored (queued when the phone is offline or the post fails).
class FunRunnerGameOverScreenController : public Component {
 public:
  static constexpr float duration = 1;

  Text* timeValueText = nullptr;
  Text* scoreValueText = nullptr;

  /// The exercise body, or none for a run shorter than the minimum play time or without a score.
  static std::optional<std::string> ExerciseBody(const GameOverInfo& info, const GameState& run,
                                                 const std::string& accessToken,
                                                 const std::string& createdDate);
  /// "MM : SS" of the whole seconds; hours are not shown.
  static std::string TimeText(float seconds);

  void Show(GameOverInfo info);
  const GameOverInfo& Info() const { return info_; }
  int ShownScore() const { return score_; }

 protected:
  void Update() override;

 private:
  void Post();
  GameOverInfo info_;
  int score_ = 0;
  float timer_ = -1;
};

/// The runner's own restart menu: each button hands its choice to the caller, then closes the menu.
class RunnerGameRestartMenuController : public Component {
 public:
  void ButtonSelected(std::function<void(ButtonType)> selected) { _selectedButton = std::move(selected); }
  void RestartClicked() { Choose(ButtonType::Restart); }
  void EndGameClicked() { Choose(ButtonType::EndButton); }
  bool WantsSteps() const override { return false; }

 private:
  void Choose(ButtonType button);
  std::function<void(ButtonType)> _selectedButton;
};

}  // namespace corvane::funrunner
