#pragma once

#include "engine/math/maths.h"
#include "engine/scene/input.h"

namespace corvane {

/// Insets of the screen that system bars or a notch cover, in pixels.
struct SafeArea {
  float left = 0, top = 0, right = 0, bottom = 0;
};

/// The screen the app draws on: its orientation, drawing quality and whether it may dim.
class DisplayPort {
 public:
  /// Quality levels that the app offers: 0 is the fastest, 4 the best looking.
  static constexpr int kLowQuality = 0, kMediumQuality = 2, kHighQuality = 4;

  virtual ~DisplayPort() = default;
  /// Turns the window; the engine's input state reports the new orientation from the next frame.
  virtual void SetOrientation(ScreenOrientation orientation) = 0;
  virtual ScreenOrientation Orientation() const = 0;
  virtual void SetQualityLevel(int level) = 0;
  virtual int QualityLevel() const = 0;
  virtual void SetNeverSleep(bool never) = 0;
  virtual SafeArea SafeInsets() const = 0;
  /// Size of the drawing area in pixels.
  virtual Vec2 Size() const = 0;
};

}  // namespace corvane
