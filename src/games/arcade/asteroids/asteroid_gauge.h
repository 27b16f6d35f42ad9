#pragma once

#include "minigame/needle_gauge.h"

namespace corvane {

/// The asteroid game's twist gauge, a needle gauge: both sides pay 30 at once and the needle eases home;
/// when the gauge closes after 6 s, one side pays 15 and none 0.
class CATwistIndicator : public NeedleTwistGauge {
 public:
  static constexpr double kCloseSeconds = 6;
  static constexpr double kReverseDelay = 0.2;
  static constexpr int kBothSides = 30;
  static constexpr int kOneSide = 15;

  void ShowIndicator(std::function<void(int)> completeHandler) override;
  void ShowIndicatorForTime(std::function<void(float)> completeHandler, float timeInterval) override;

 protected:
  void Update() override;

 private:
  Task CloseTwist();
  Task CloseTwistForTime(float seconds);

  std::function<void(int)> completeHandler_;
  std::function<void(float)> completeHandlerForTime_;
  bool isTwistCompleted_ = false, reverseNeedle_ = false;
  int score_ = 0;
  TaskId close_;
};

}  // namespace corvane
