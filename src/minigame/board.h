#pragma once

#include "engine/scene/input.h"
#include "engine/scene/object.h"
#include "minigame/twist_gauge.h"

#include <functional>

namespace corvane {

/// The double tap that opens the restart menu: a second tap within 0.3 s of the first. Written once
/// for every game, whether it rides the run controller or drives its own.
class DoubleTap {
 public:
  static constexpr double kWindowSeconds = 0.3;

  /// `owner` runs the timed check; `open` is called when a double tap is confirmed and the mix lets it.
  DoubleTap(Component& owner, std::function<bool()> mixSwitching, std::function<void()> open)
      : owner_(owner), mixSwitching_(std::move(mixSwitching)), open_(std::move(open)) {}

  /// Counts a tap when a touch ended this frame. Taps are ignored once two were seen.
  void Watch(const InputState& input);
  void Tap();
  int TapCount() const { return tapCount_; }
  void Reset() { tapCount_ = 0; }

 private:
  void Check();
  Component& owner_;
  std::function<bool()> mixSwitching_;
  std::function<void()> open_;
  int tapCount_ = 0;
};

/// Feeds the board's twist to a gauge while a prompt is open.
class TwistFeed {
 public:
  /// Takes the yaw now as the prompt's zero.
  void Begin(const InputState& input) { baseAngle_ = input.attitudeEuler.z; }
  /// The twist now, handed to the gauge's side.
  float Feed(const InputState& input, TwistGauge* gauge);
  float BaseAngle() const { return baseAngle_; }
  float TwistValue() const { return twistValue_; }

 private:
  float baseAngle_ = 0;
  float twistValue_ = 0;
};

}  // namespace corvane
