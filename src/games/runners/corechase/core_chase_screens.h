#pragma once

#include "engine/scene/object.h"
#include "engine/ui/widgets.h"
#include "records/run.h"

#include <functional>
#include <optional>
#include <string>

namespace corvane {

class GameState;

/// The colour chase's own game-over screen, kept beside the shared one: it shows the run's time and
/// counts its score up over a second, and posts the run when it lasted long enough and scored. A pro
/// or squat form uses the same screen; it posts the id of the game being played.
class ColorChaseGameOverController : public Component {
 public:
  static constexpr float duration = 1;

  Text* timeValueText = nullptr;
  Text* scoreValueText = nullptr;

  /// The exercise body, or none when the run is shorter than the minimum play time or scored nothing.
  static std::optional<std::string> ExerciseBody(const GameOverInfo& info, const GameState& run,
                                                 const std::string& accessToken);
  /// "MM : SS" of the whole seconds.
  static std::string TimeText(float seconds);

  /// Shows the result and posts it.
  void Show(GameOverInfo info);
  const GameOverInfo& Info() const { return info_; }
  int ShownScore() const { return score_; }

 protected:
  void Update() override;

 private:
  void Post();
  GameOverInfo info_;
  int score_ = 0, from_ = 0;
  float timer_ = -1;
};

}  // namespace corvane
