#pragma once

#include "engine/math/maths.h"

#include <vector>

namespace corvane {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{0};  // pixels, (0, 0) at the bottom left
  int tapCount = 1;
};

enum class ScreenOrientation { Portrait, LandscapeLeft };

/// What the phone reports this frame, in the engine's axes for the current orientation.
struct InputState {
  /// Acceleration in g: x > 0 is the right edge down, y > 0 the far edge down, z about -1 at rest.
  Vec3 acceleration{0, 0, -1};
  /// Attitude as a rotation and as Euler degrees in [0, 360); z rises on a twist to the left, x falls
  /// on a forward tilt.
  Quat attitude{1, 0, 0, 0};
  Vec3 attitudeEuler{0};
  Vec3 rotationRate{0};  // degrees a second
  bool gyroEnabled = false;
  std::vector<Touch> touches;
  Vec2 screenSize{844, 390};  // pixels
  float dpi = 160;
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;

  /// The first touch that ended this frame, if any: a tap.
  const Touch* TouchEndedThisFrame() const {
    for (const Touch& t : touches)
      if (t.phase == TouchPhase::Ended) return &t;
    return nullptr;
  }
};

}  // namespace corvane
