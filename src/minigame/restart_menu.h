#pragma once

#include "engine/ui/panel.h"
#include "minigame/services.h"

#include <functional>

namespace corvane {

enum class ButtonType { EndButton = 0, Restart = 1 };

/// The modal menu that a double tap opens over a paused run: Restart or End. Opening it ends the run
/// for the record: it posts the run so far (not in single-phone play), so the game-over screen does not
/// post it again. It has no way back into the run.
class KRVRestartGameController : public UiPanel {
 public:
  static constexpr const char* kObjectName = "KRVRestartMenu";

  KRVRestartGameController();

  void Show(const GameOverInfo& info);
  void ButtonSelected(std::function<void(ButtonType)> handler) { selectedButton_ = std::move(handler); }
  void RestartClicked();
  void EndGameClicked();
  const GameOverInfo& Info() const { return info_; }

  Button* Restart = nullptr;
  Button* End = nullptr;
  Text* Score = nullptr;
  Text* Time = nullptr;

 private:
  void Dismiss();
  GameOverInfo info_;
  std::function<void(ButtonType)> selectedButton_;
};

}  // namespace corvane
