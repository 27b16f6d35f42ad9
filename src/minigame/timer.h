#pragma once

#include "engine/scene/object.h"
#include "engine/ui/widgets.h"
#include "minigame/services.h"

#include <functional>
#include <string>

namespace corvane {

class GameMixController;

/// "02:59", or "01:00:00" from one hour on; the plank timer joins minutes and seconds with four spaces.
std::string FormatClock(int seconds, bool plankTimer = false);

/// The run clock of every HUD. By the run's clock mode it counts down from the set time (count-down
/// and accumulated runs) or up from zero (endurance), once a second. It warns at 30, 20, 10 and 5
/// seconds left, hints when the score nears the best score or the time the best time, drives the
/// switches of a game mix, and at zero marks the run as completed and calls the end step.
class TimerController : public Component {
 public:
  static constexpr float kWarningFadeSeconds = 1;
  static constexpr float kWarningHoldSeconds = 3;
  static constexpr float kBlinkFadeSeconds = 0.4f;
  static constexpr int kHintRatioPercent = 90;
  static constexpr int kBestTimeLeadSeconds = 15;
  static constexpr int kMixIndicatorSeconds = 5;
  static constexpr int kMixPreloadSeconds = 3;
  /// No game-mix switch in the last seconds of a count-down mix.
  static constexpr int kMixQuietSeconds = 10;

  /// Adds the clock's widgets to the HUD's set; `scoreText` is the HUD's score, read for the hints and
  /// the mix score. In a game mix the clock takes over the time and score carried from the game before.
  void Bind(WidgetSet& widgets, Text& scoreText);

  void StartTimer(std::function<void()> gameOver);
  void StopTimer();
  void ResumeTimer();
  void ResetTime();
  void ResetCourtine();

  float ElapsedTime() const { return elapsedTime_; }
  int UserSetCountDownTime() const { return userSetCountDownTime_; }
  bool IsPlaying() const { return isGamePlaying_; }

  // The widgets, named as the layouts ask for them.
  Text* TimerText = nullptr;
  Text* TimerTextHour = nullptr;
  Text* WarningText = nullptr;
  Image* WarningBox = nullptr;  // the box and its background
  Image* BestScoreObject = nullptr;
  Text* BestScore = nullptr;
  Image* ScoreHighlight = nullptr;
  Image* BestTimeObject = nullptr;
  Text* BestTime = nullptr;
  Image* TimeHighlight = nullptr;
  Text* ScoreTextTextMes = nullptr;

 protected:
  void Awake() override;
  void Start() override;
  void TakeOverMix();

 private:
  GameState& Run() const;
  GameType Mode() const;
  void ShowTime(float seconds);
  void Tick();
  Task CountDownRoutine();
  Task CountUpRoutine();
  void WarnOrEnd(int wholeSecondsLeft);
  void CountDownMixSteps();
  void CountUpMixSteps();
  void BestScoreHint();
  void BestTimeHint();
  Task WarningFade(std::string text);
  Task Blink(Image* highlight);
  Task Fade(std::function<void(float)> apply, float from, float to, float seconds);
  int ReadScore() const;

  RunServices* services_ = nullptr;
  GameMixController* mix_ = nullptr;
  std::function<void()> gameOver_;
  TaskId routine_;
  TaskId warning_;
  float countUpTime_ = 0;
  float playerUsedTime_ = 0;  // count-down modes: the seconds left
  float pausedTime_ = 0;
  float elapsedTime_ = 0;
  int userSetCountDownTime_ = 0;
  int countTime_ = 0;
  int sheduleCount_ = 6;
  bool isGamePlaying_ = false;
  bool isBestScoreEnabled_ = false;
  bool isBestTimeEnabled_ = false;
  bool isPlankTimerScene_ = false;
};

}  // namespace corvane
