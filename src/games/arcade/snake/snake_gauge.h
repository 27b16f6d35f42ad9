#pragma once

#include "minigame/needle_gauge.h"

namespace corvane {

/// The snake's twist gauge, a needle gauge: both sides pay 30 at once; when the gauge closes after 4 s,
/// one side pays 15 and none 0.
class SnakeTwistIndicator : public NeedleTwistGauge {
 public:
  static constexpr double kCloseSeconds = 4;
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
  bool isTimeReq_ = false;
  double timeReq_ = 0;
  int score_ = 0;
  TaskId close_;
};

}  // namespace corvane
