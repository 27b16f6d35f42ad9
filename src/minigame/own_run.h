#pragma once

#include "engine/base/event.h"
#include "engine/ui/panel.h"
#include "minigame/board.h"
#include "minigame/restart_menu.h"
#include "minigame/timer.h"

#include <functional>
#include <optional>

namespace corvane {

/// The older HUD, for games that drive their own run: a score text (which in a game mix includes the
/// carried score, and which the clock reads back), the run clock and an information box.
class GameHUDController : public UiPanel {
 public:
  GameHUDController();

  /// Shows the HUD and starts the clock; `gameOver` runs when a count-down ends.
  void Init(std::function<void()> gameOver);
  void UpdateScore(int score);
  void UpdatehudText(std::string text);
  void HideInfoText();
  GameOverInfo GetGameOverInfo() const;
  float GetElapsedTime() const { return timer_->ElapsedTime(); }
  void StopTime() { timer_->StopTimer(); }
  void ResumeTime() { timer_->ResumeTimer(); }
  void ResetTime() { timer_->ResetTime(); }
  void GamePaused() { timer_->StopTimer(); }
  TimerController& Clock() const { return *timer_; }

  Text* ScoreText = nullptr;
  Image* InfoTextBox = nullptr;
  Text* InformText = nullptr;

 protected:
  void Awake() override;

 private:
  TimerController* timer_ = nullptr;
};

/// What every game with its own run controller repeats: the double tap that opens the restart menu,
/// the twist feed while a prompt is open, and the routes out of the menu. Once the menu is open nothing
/// twists, scores or resumes.
class OwnRunController : public Component {
 public:
  OwnRunController();

  GameHUDController* hud = nullptr;
  TwistGauge* gauge = nullptr;
  /// The run watches the screen; the game clears it while it is paused.
  bool playing = false;

  /// The restart menu has opened and the clock stopped: stop everything.
  Event<> OnReStartMenuInvoked;
  /// When set, the menu's End runs it in place of opening the game-over scene: a game that records
  /// the run itself before it ends.
  std::function<void()> endRun;

  /// Opens the twist prompt; `done` gets the gauge's result, unless the menu opened meanwhile.
  void ShowTwist(std::function<void(int)> done);
  /// Opens a threshold twist: the board must pass -degrees and +degrees once each, in either order;
  /// `timeoutSeconds` after opening it counts as done anyway. `firstSide` is told each frame that one
  /// side is done and the other is not (true: the left is done), for the game's own prompt; `done` runs
  /// once, the frame after both sides are done, unless the menu opened meanwhile.
  void ShowThresholdTwist(float degrees, double timeoutSeconds, std::function<void(bool leftDone)> firstSide,
                          std::function<void()> done);
  bool IsTwisteActive() const { return twisting_; }
  bool IsRestartMenuActive() const { return menuOpen_; }
  float BaseAngle() const { return twist_.BaseAngle(); }
  int TapCount() const { return doubleTap_.TapCount(); }

 protected:
  void Update() override;

 private:
  void OpenMenu();
  void FeedThreshold(const InputState& input);
  struct Threshold {
    float degrees = 0;
    bool left = false, right = false;
    std::function<void(bool)> firstSide;
    std::function<void()> done;
  };
  std::optional<Threshold> threshold_;
  DoubleTap doubleTap_;
  TwistFeed twist_;
  bool twisting_ = false;
  bool menuOpen_ = false;
};

}  // namespace corvane
