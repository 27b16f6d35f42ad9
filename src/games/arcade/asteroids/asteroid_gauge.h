#pragma once

#include "minigame/twist_gauge.h"

namespace corvane {

/// The asteroid game's twist gauge: a needle that swings five degrees for each degree of twist, against
/// its sign, with an arrow that lights for each side done (18 degrees). Both sides pay 30 at once and
/// the needle eases home; when the gauge closes after 6 s, one side pays 15 and none 0.
class CATwistIndicator : public TwistGauge {
 public:
  static constexpr float kNeedleScale = -5;
  static constexpr float kNeedleLimit = 90;
  static constexpr double kCloseSeconds = 6;
  static constexpr double kReverseDelay = 0.2;
  static constexpr int kBothSides = 30;
  static constexpr int kOneSide = 15;

  Object* Indicator = nullptr;
  Object* needle = nullptr;
  Object* LeftActiveArrow = nullptr;
  Object* RightActiveArrow = nullptr;
  float TempValue = 0;

  void ShowIndicator(std::function<void(int)> completeHandler) override;
  void ShowIndicatorForTime(std::function<void(float)> completeHandler, float timeInterval) override;
  void LeftIndicatorProgress(float degrees) override;
  void RightIndicatorProgress(float degrees) override;
  void HideIndicator() override;
  bool IsShowing() const override { return Indicator && Indicator->ActiveSelf(); }

  bool LeftDone() const { return left_; }
  bool RightDone() const { return right_; }
  float NeedleAngle() const;

 protected:
  void Update() override;

 private:
  void SetNeedle(float degrees);
  Task CloseTwist();
  Task CloseTwistForTime(float seconds);

  std::function<void(int)> completeHandler_;
  std::function<void(float)> completeHandlerForTime_;
  bool left_ = false, right_ = false;
  bool isTwistCompleted_ = false, reverseNeedle_ = false;
  int score_ = 0;
  TaskId close_;
};

}  // namespace corvane
