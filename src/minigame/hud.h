#pragma once

#include "engine/ui/panel.h"
#include "minigame/timer.h"

#include <any>
#include <functional>
#include <optional>
#include <string>

namespace corvane {

enum class AHMPlayerType { Player = 0, AI = 1 };

/// The final scores of a match against the computer.
struct AiGameScoreData {
  std::string LocalPlayerName, RemotePlayerName, LocalPlayerScore, RemotePlayerScore;
};

/// The HUD of the games that ride the run controller: score, the run clock, the twist-score animation,
/// level texts and an information pop-up. The layout ("minigame/GameHud" unless the game names its
/// own) draws its widgets; the HUD owns the run clock on the same object.
class MiniGameHudController : public UiPanel {
 public:
  static constexpr float kLevelTextSeconds = 2;
  static constexpr int kMatchPoints = 5;

  MiniGameHudController();

  virtual void Init(std::any data, std::function<void()> gameOver);
  virtual void ResetData(std::any data) { MiniGameData = std::move(data); }
  virtual void GamePaused();

  void ShowScore(int score);
  /// Two-score update of a match against the computer; `AI` raises the user's count and `Player` the
  /// computer's, as the callers pass them.
  void ShowScore(int score, AHMPlayerType playerType, std::function<void(const AiGameScoreData&)> scoreData);
  void StartTimmer();
  void StopTimmer();
  void ResumeTimmer();
  void ResetTimmer();
  float GetElapsedTime() const;
  /// The score of the run's record when the run ends from the restart menu, for a HUD that keeps the
  /// score of its own; none takes the run's score.
  virtual std::optional<int> RecordScore() const { return std::nullopt; }
  std::string GetLevel() const { return "1"; }
  void ActiveTwistScoreAnimation(int score);
  void ShowLevelUp();
  void ShowLevelCompleted(int levelCount);
  void PopUpInforomationText(std::string message, float delay);
  void DisableInformationobject();
  void DisableScorePanel() { ScorePanel->SetVisible(false); }
  void EnableScorePanel() { ScorePanel->SetVisible(true); }

  TimerController& Clock() const { return *timer_; }
  /// The level recorded with the run; "" when the game has none.
  std::string CurrentLevel;
  bool is_multiplayer = false;
  std::any MiniGameData;

  Text* ScoreValue = nullptr;
  Text* AiScoreValue = nullptr;
  Text* TwistScoreAnimated = nullptr;
  Text* LevelUpText = nullptr;
  Image* InformationObject = nullptr;
  Text* InformationText = nullptr;
  Image* ScorePanel = nullptr;

 protected:
  void Awake() override;

 private:
  void ClockEnded();
  TimerController* timer_ = nullptr;
  std::function<void()> onGameOver_;
  std::function<void(const AiGameScoreData&)> scoreData_;
  AiGameScoreData aiGameScoreData_;
};

}  // namespace corvane
