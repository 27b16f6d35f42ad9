#pragma once

#include "engine/scene/object.h"
#include "engine/ui/widgets.h"

#include <functional>
#include <vector>

namespace corvane {

/// The two-sided gauge of a twist prompt. Each side's fill empties as the board turns toward it; a side
/// completes on the first call after its fill has reached the threshold, and scores 10. Both sides give
/// 20 at once; otherwise the gauge closes after 4 seconds with what was reached.
class TwistIndicatorController : public Component {
 public:
  static constexpr float kCloseSeconds = 4;

  void Start() override;
  void Update() override;

  virtual void LeftIndicatorProgress(float value);
  virtual void RightIndicatorProgress(float value);
  virtual void ShowIndicator(std::function<void(int)> completeHandler);
  virtual void ShowIndicatorForTime(std::function<void(float)> completeHandler, float timeInterval);
  virtual void ShowIndicator();
  virtual void HideIndicator();
  void ShowGOText();

  bool LeftComplete() const { return _isLeftTwistCompleted; }
  bool RightComplete() const { return _isRightTwistCompleted; }
  int Score() const { return _score; }

  /// The fill of a side for a twist in degrees (negative to the left): 1 untouched, `_maxProgress` at
  /// `_maxTwist` toward the side, rising again past the point where the line crosses 0.
  float FillFor(float value, bool left) const;

  Image* LeftIndicator = nullptr;
  Image* RightIndicator = nullptr;
  Handle<Object> Indicator;
  Text* Gotext = nullptr;
  float _maxProgress = 0.27f;
  float _maxTwist = 8;

 protected:
  void SideProgress(Image* fill, bool& completed, float f);
  void SetVisible(bool visible);

  bool _isLeftTwistCompleted = false, _isRightTwistCompleted = false;
  std::function<void(int)> _completeHandler;
  std::function<void(float)> _completeHandlerForTime;
  TaskId _twistCourtine;
  int _score = 0;
  double _timeReq = 0;
  bool _isTimeReq = false;

 private:
  Task CloseTwist();
  Task CloseTwistForTime(float seconds);
  void StopCloseTask();
};

/// A coin along a gauge's fill, collected as the fill passes it and back 0.8 s later.
struct CoinAngleData {
  float Angle = 0.5f;
  corvane::Image* Image = nullptr;
  bool IsActive = false;
  float _timer = 0;
  static constexpr float _maxTime = 0.8f;
  void Enable();
  void Disable();
};

/// The gauge with coins along its fills and a count-down that grows by 2 s with each prompt, to 10 s.
class AdvancedTwistIndicatorController : public Component {
 public:
  void Update() override;

  void Init(std::function<void()> countDownExpired, std::function<void()> coinCollected);
  void ShowIndicator();
  void HideIndicator();
  void DisableTwist() { HideIndicator(); }
  void IncrementMaxCountDown();
  void LeftIndicatorProgress(float value) { Progress(LeftIndicator, LeftCoins, value, -_maxTwist); }
  void RightIndicatorProgress(float value) { Progress(RightIndicator, RightCoins, value, _maxTwist); }
  bool IsInDeltaRange(float value, float indicatorValue) const {
    return indicatorValue - delta < value && value < indicatorValue + delta;
  }
  bool Active() const { return _isActive; }
  int MaxCountDown() const { return _maxCountDown; }

  Image* LeftIndicator = nullptr;
  Image* RightIndicator = nullptr;
  Handle<Object> Indicator;
  Text* CountDownText = nullptr;
  Widget* TwistBlinkAnimator = nullptr;
  std::vector<CoinAngleData> LeftCoins, RightCoins;
  float _maxProgress = 0.27f;
  float _maxTwist = 10;
  float delta = 0.08f;
  float countDown = 0;
  /// Plays the coin sound; the game's audio wires it.
  std::function<void()> playCoinSound;

 private:
  void Progress(Image* fill, std::vector<CoinAngleData>& coins, float value, float twistToSide);
  bool _isActive = false;
  int _maxCountDown = 4;
  std::function<void()> _countDownExpired, _coinCollected;
};

}  // namespace corvane
