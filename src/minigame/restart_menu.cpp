/*
 * Shows a run's score and time with two buttons, and reports the button pressed to one handler.
 * Show with a GameOverInfo fills the texts and then posts the run, while any other argument only
 * fills them with an empty run. Either button calls the handler first and then closes the menu.
 */
#include "minigame/restart_menu.h"

#include "core/navigation.h"
#include "engine/scene/engine.h"
#include "minigame/exercise_post.h"
#include "minigame/game_mix.h"
#include "minigame/timer.h"

namespace corvane {

KRVRestartGameController::KRVRestartGameController() {
  SetLayout("minigame/RestartMenu");
  blocksInput = true;
  Restart = &Widgets().Add<Button>("Restart");
  Restart->SetText("RESTART");
  End = &Widgets().Add<Button>("End");
  End->SetText("END");
  Score = &Widgets().Add<Text>("Score");
  Time = &Widgets().Add<Text>("Time");
  Restart->Clicked.Subscribe([this] { RestartClicked(); });
  End->Clicked.Subscribe([this] { EndGameClicked(); });
}

void KRVRestartGameController::Show(const std::any& arguments) {
  ScreenControllerBase::Show(arguments);
  if (const auto* info = std::any_cast<GameOverInfo>(&arguments)) {
    Show(*info);
    return;
  }
  // ShowRun is called directly because Show(GameOverInfo) would also post this empty run.
  ShowRun(GameOverInfo{});
}

void KRVRestartGameController::ShowRun(const GameOverInfo& info) {
  info_ = info;
  Score->SetText(std::to_string(std::max(0, info.Score)));
  // The fraction is cut off, so 59.9 seconds shows as 59; a negative time shows as 0.
  Time->SetText(FormatClock(static_cast<int>(std::max(0.0f, info.Time))));
}

void KRVRestartGameController::Show(const GameOverInfo& info) {
  ShowRun(info);
  RunServices* services = GetEngine().GetService<RunServices>();
  if (!services) return;
  GameState& run = services->Run();
  run.IsGameCompletedCountDownOver = false;
  // Within a game mix a single game cannot be restarted from here, so End is the only button left.
  if (InGameMix(run)) Restart->SetVisible(false);
  if (ExercisePost* post = GetEngine().GetService<ExercisePost>()) post->FromRestartMenu(info);
}

void KRVRestartGameController::RestartClicked() {
  // The handler runs before Dismiss, which may destroy the object that holds it.
  if (selectedButton_) selectedButton_(ButtonType::Restart);
  Dismiss();
}

void KRVRestartGameController::EndGameClicked() {
  RunServices* services = GetEngine().GetService<RunServices>();
  if (services && InGameMix(services->Run())) {
    if (GameMixController* mix = GameMixController::Find(GetEngine())) {
      mix->DeactivateAnimation();
      mix->AllowActivation();
    }
  }
  if (selectedButton_) selectedButton_(ButtonType::EndButton);
  Dismiss();
}

void KRVRestartGameController::Dismiss() {
  // Both buttons go dead first, so a second press while the menu is closing cannot choose again.
  Restart->SetInteractive(false);
  End->SetInteractive(false);
  auto* navigator = ScreenNavigationController::Find();
  // Only a menu on top of the navigator's stack is closed through it; one created straight into
  // the scene destroys its own object.
  if (navigator && navigator->TopScreen() == this) {
    ScreenControllerBase::Dismiss();
    return;
  }
  GetObject().Destroy();
}

}  // namespace corvane
