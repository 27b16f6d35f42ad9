#pragma once

#include <string>

namespace corvane::planktest {

/// The two rings of a test run. The outer ring fills with the run's time over the target; the inner one
/// with the time the dot spends inside the circle over 90 % of the target, and a full inner ring achieves
/// the day. Once achieved the inner ring stays full, whatever the dot does for the rest of the run.
class PlankRing {
 public:
  /// Starts a run of `targetSeconds`, with the dot counted inside.
  void StartTimer(int targetSeconds);
  /// Empties both rings and clears the warning.
  void Reset();
  /// Stops the run; the rings keep their fill.
  void StopGame();
  /// The dot went out (inside progress pauses) or came back.
  void StartFailTimer() { isFailTimerStarted_ = true; }
  void StopFailTimer() { isFailTimerStarted_ = false; }

  /// One frame; true on the frame that achieves the day.
  bool Step(float dt);

  bool IsTimeAchieved() const { return isTimeAchieved_; }
  bool IsRunning() const { return isBaseTimerStarted_; }
  bool IsOutside() const { return isFailTimerStarted_; }
  /// The share of the inside target reached, in percent, to the nearest integer (a half to even).
  int GetFillerPercentage() const;
  float BaseFill() const { return baseFill_; }
  float FailFill() const { return failFill_; }
  /// The warning overlay's opacity: towards 1 while outside, towards 0 inside or once achieved.
  float WarningAlpha() const { return warningAlpha_; }
  const std::string& PercentageText() const { return percentageText_; }
  float BaseProgressTimeInterval() const { return baseInterval_; }
  float FailProgressTimeInterval() const { return failInterval_; }

 private:
  float baseInterval_ = 0, failInterval_ = 0;
  float baseTime_ = 0, failTime_ = 0;
  float fillerPercentage_ = 0;
  float baseFill_ = 0, failFill_ = 0, warningAlpha_ = 0;
  bool isBaseTimerStarted_ = false, isFailTimerStarted_ = false, isTimeAchieved_ = false;
  std::string percentageText_ = "0%";
};

/// Time spent outside the circle in a run, counted in whole seconds per stretch, and the run's result.
class OutsideCounter {
 public:
  void Start(int targetSeconds);
  /// The dot left the circle: a stretch begins unless one is running.
  void OutTriggered();
  /// The dot came back: a running stretch ends and its whole seconds count.
  void InTriggered();
  void Step(float dt);
  /// The run's result: the share of the target spent inside, in percent, a running stretch counted first.
  int CalculateThePercentage();

  int TotalOutSeconds() const { return totalOutTime_; }
  bool IsOutside() const { return isOutCounterRunning_; }

 private:
  int storeCountDownTime_ = 0;
  int totalOutTime_ = 0;
  float updateTimer_ = 0;
  bool isOutCounterRunning_ = false;
};

}  // namespace corvane::planktest
