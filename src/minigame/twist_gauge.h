#pragma once

#include "engine/scene/object.h"

#include <functional>

namespace corvane {

/// The gauge of a twist prompt: it shows how far the board is twisted to each side and reports the
/// result (the points earned, or the seconds a timed twist took). The run controller feeds it the twist
/// every frame: to the left side below 0, to the right side otherwise.
class TwistGauge : public Component {
 public:
  virtual void ShowIndicator(std::function<void(int)> completeHandler) = 0;
  virtual void ShowIndicatorForTime(std::function<void(float)> completeHandler, float timeInterval) = 0;
  virtual void LeftIndicatorProgress(float degrees) = 0;
  virtual void RightIndicatorProgress(float degrees) = 0;
  virtual void HideIndicator() = 0;
  virtual bool IsShowing() const = 0;
  /// Shows the gauge with no result and no closing of its own: the game decides when the twist is done.
  virtual void ShowIndicatorOpen() { ShowIndicator({}); }
};

/// Twist in degrees from the yaw when the prompt opened to the yaw now, in -180..180, negative to the left.
float UpdateAngleValue(float currentYaw, float baseYaw);

}  // namespace corvane
