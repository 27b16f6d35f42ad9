#pragma once

#include "core/screen.h"
#include "engine/base/event.h"
#include "engine/scene/object.h"
#include "engine/ui/widgets.h"
#include "minigame/restart_menu.h"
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

/// The colour chase's own start screen, kept beside the shared start scene: the best score of the game,
/// Play, Home and the instructions. One form loads the game at once; the counting form shows 3, 2 and 1
/// a second apart first. A form of the game uses the same screen.
class ColorChaseStartScreenController : public Component {
 public:
  static constexpr int kCountDownFrom = 3;

  /// Counts 3, 2, 1 before the game loads (and then turns the gyroscope on, in portrait).
  bool countsDown = false;
  /// The title that Home hands the menu; empty: the title of the game being started.
  std::string homeTitle;

  Text countDownText{"countDownText"};
  Text TopScore{"TopScore"};
  Image InstructonScreen{"InstructonScreen"};

  /// Fills the best score of game `gameid`.
  void Init(int gameid);
  void StartExerciseSelected();
  void HomeSelected();
  void InstructionSelected();
  void InstructionClosed();
  /// The count-down animation plays.
  bool IsPlay() const { return isPlay_; }
  bool Busy() const { return _isActive; }

 private:
  Task CountDown();
  bool _isActive = false, isPlay_ = false;
  int _countDownValue = kCountDownFrom;
};

/// The 3-second count-down screen: Play loads the game at once and counts 3, 2, 1 over it.
class ColorChaseCountDownController : public Component {
 public:
  Text countDownText{"countDownText"};
  void Show();
  void StartExerciseSelected();
  void HomeSelected();
  bool IsPlay() const { return isPlay_; }

 private:
  Task CountDown();
  bool _isActive = false, isPlay_ = false;
};

/// The small game-over panel: the score, and a restart button that raises RestartSelected.
class ColorChaseGameOverScreenController : public Component {
 public:
  Handle<Object> GameOverPanelGo;
  Text ScoreText{"ScoreText"};
  Event<> RestartSelected;
  void Show(int score);
  void Hide();
  void RestartButtonSelected() { RestartSelected(); }
};

/// The colour chase's own restart menu (screen 60): Restart or End, handed to the callback, then closed.
class ColorChaseRestartMenu : public ScreenControllerBase {
 public:
  ColorChaseRestartMenu();
  GameScreen GetScreenType() const override { return GameScreen::ColorChaseGameRestartMenu; }
  void ButtonSelected(std::function<void(ButtonType)> callback) { _selectedButton = std::move(callback); }

  Button* Restart = nullptr;
  Button* End = nullptr;

 private:
  void Chosen(ButtonType button);
  std::function<void(ButtonType)> _selectedButton;
};

/// Registers the restart menu's screen template.
[[gnu::cold]] void RegisterColorChaseScreens(Engine& engine);

}  // namespace corvane
