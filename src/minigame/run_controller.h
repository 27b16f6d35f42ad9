#pragma once

#include "engine/base/event.h"
#include "minigame/board.h"
#include "minigame/hud.h"
#include "minigame/restart_menu.h"
#include "minigame/twist_gauge.h"

#include <any>
#include <functional>
#include <optional>

namespace corvane {

/// Base of game controllers that can be started, paused and resumed.
class MiniGameControllerBase : public Component {
 public:
  virtual void StartGame() = 0;
  virtual void PauseGame() = 0;
  virtual void ResumeGame() = 0;
};

/// Opens the restart menu over the current scene, for any game: the menu posts the run so far, the
/// game is told to pause, and the menu's choice goes to `selected`.
KRVRestartGameController& OpenRestartMenu(Scene& scene, const GameOverInfo& info);

/// The run controller of a game scene: the game starts the clock, adds score, asks for twists and ends
/// the run through it, and hears from it when to pause and resume. It also watches for the double tap
/// that opens the restart menu and carries the routes out of that menu.
class MiniGameController : public Component {
 public:
  static constexpr double kDelayedTwistSeconds = 0.7;

  MiniGameController();

  TwistGauge* TwistIndicatorController = nullptr;
  corvane::MiniGameHudController* MiniGameHudController = nullptr;

  bool IsRestartMenuActive = false;
  bool IsTwisteActive = false;
  bool IsActive = false;
  bool IsTwistSuccess = false;
  int GameScore = 0;
  /// Off for a scene that shows its own result when the clock ends: the end then only raises
  /// CountDownTimmerComplete, and the scene ends the run itself.
  bool gameOverAtClockEnd = true;
  /// Off for a scene that is no game of the catalogue: its restart menu posts nothing, and both of its
  /// buttons leave for the menu (End) or open the scene again (Restart) without a game's screens.
  bool postsRun = true;

  Event<> OnReStartMenuInvoked;
  Event<> OnTwistIndicatorHide;
  Event<> CountDownTimmerComplete;

  void Init(std::any data = {});
  void ResetData(std::any data);
  void StartMiniGame();
  void StartMiniGameWithoutTimer() { IsActive = true; }
  void StopMiniGame();
  void ResumeMiniGame();
  void ReSetMiniGame();
  void AddScore(int score);
  void AddScore(int score, AHMPlayerType playerType, std::function<void(const AiGameScoreData&)> scoreData);
  void ReSetScore(int score);
  int GetGameScore() const { return GameScore; }
  int GetElapsedTime() const;

  void ShowTwistIndicator();
  void ShowTwistIndicatorWithDelayOff();
  void ShowTwistIndicatorWithTime(std::function<void(float)> completedHandler, float timeInterval,
                                  std::optional<int> score = std::nullopt);
  void ShowTwistIndicatorForDDR(bool isBonusAvailable, int mainScore);

  void GameOver();
  void NavigateToStartScreen();
  /// The run's record now: score, time played and level.
  GameOverInfo BuildGameOverInfo() const;

  int TapCount() const { return doubleTap_.TapCount(); }
  float BaseAngle() const { return twist_.BaseAngle(); }
  float TwistValue() const { return twist_.TwistValue(); }

 protected:
  void Update() override;

 private:
  void OnClockEnded();
  void OpenMenu();
  void MenuChoice(ButtonType button);
  void BeginTwist(bool activate = true);
  void ShowHudScore();
  RunServices* Services() const;

  DoubleTap doubleTap_;
  TwistFeed twist_;
  bool isTwistDelayHideTriggerd_ = false;
};

}  // namespace corvane
