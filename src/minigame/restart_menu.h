#pragma once

#include "core/screen.h"
#include "minigame/services.h"

#include <functional>

namespace corvane {

enum class ButtonType { EndButton = 0, Restart = 1 };

/// The modal menu that a double tap opens over a paused run: Restart or End. Opening it ends the run
/// for the record: it posts the run so far (not in single-phone play), so the game-over screen does not
/// post it again. It has no way back into the run. Opened by the navigator with no run behind it, it
/// shows an empty run and posts nothing.
class KRVRestartGameController : public ScreenControllerBase {
 public:
  static constexpr const char* kObjectName = "KRVRestartMenu";

  KRVRestartGameController();

  GameScreen GetScreenType() const override { return GameScreen::KRVRestartMenu; }
  using ScreenControllerBase::Show;
  /// A GameOverInfo argument opens the menu over that run.
  void Show(const std::any& arguments) override;
  void Show(const GameOverInfo& info);
  /// Closes the menu; through the navigator when it opened it.
  void Dismiss() override;
  void ButtonSelected(std::function<void(ButtonType)> handler) { selectedButton_ = std::move(handler); }
  void RestartClicked();
  void EndGameClicked();
  const GameOverInfo& Info() const { return info_; }

  Button* Restart = nullptr;
  Button* End = nullptr;
  Text* Score = nullptr;
  Text* Time = nullptr;

 private:
  void ShowRun(const GameOverInfo& info);
  GameOverInfo info_;
  std::function<void(ButtonType)> selectedButton_;
};

}  // namespace corvane
