#pragma once

#include "engine/ports/motion.h"
#include "platform/motion/touch_tracker.h"

namespace corvane {

/// The board as a body moves it, for desktops, tools and tests: tilt to the right and forward and a
/// twist to the left, in degrees, plus squats and jolts. Its accelerometer and attitude come from one
/// pose through the same mapping as a phone's sensors, so they always agree.
class SimulatedBoard : public MotionPort {
 public:
  static constexpr float kMaxTilt = 30;       // degrees, for the mouse and the arrow keys
  static constexpr float kKeyTiltRate = 60;   // degrees a second while an arrow key is held
  static constexpr float kKeyTwistRate = 90;  // degrees a second while Q or E is held
  static constexpr float kMaxTwist = 80;
  static constexpr float kRestTilt = 0.06f;       // a still board is never exactly level
  static constexpr float kScriptSeconds = 0.25f;  // how long a scripted move takes
  static constexpr float kSquatSeconds = 1.2f;
  static constexpr float kJoltSeconds = 0.15f;

  struct Pose {
    float right = 0;    // right edge down
    float forward = 0;  // far edge down
    float twist = 0;    // to the left
  };

  // Desktop controls.
  /// Mouse position as -1..1 across the window (x right, y towards the far edge). The board is level
  /// where the pointer rested when it was last levelled and leans most at the window's edges.
  void SetPointerTilt(Vec2 tilt) {
    if (pointerTiltEnabled_) pointer_ = glm::clamp(tilt, Vec2(-1), Vec2(1));
  }
  /// The pointer has left the window: the board goes back to level.
  void ReleasePointer() { pointer_ = pointerLevel_; }
  /// Levels the board where the pointer rests now (a run begins, or the user asks with L): from here
  /// on the mouse leans it from that place, and a held arrow key leans it again from level.
  void Level() override;
  /// Scripts steer the board themselves: their touches and drags must not lean it.
  void SetPointerTiltEnabled(bool enabled) {
    pointerTiltEnabled_ = enabled;
    if (!enabled) pointer_ = pointerLevel_ = {0, 0};
  }
  bool PointerTiltEnabled() const { return pointerTiltEnabled_; }
  /// How far the pointer leans the board, -1..1 on each axis.
  Vec2 PointerTilt() const;
  /// Arrow keys held: each -1, 0 or 1.
  void SetTiltKeys(int right, int forward) { tiltKeys_ = {right, forward}; }
  /// Q (1) or E (-1) held.
  void SetTwistKeys(int left) { twistKeys_ = left; }

  // Body movements, for the keyboard and for scripts.
  void Squat();
  void Jolt();
  /// Adds `g` to the accelerometer's z from the next reading on, until it is set again: a script that
  /// ramps it knocks the board as it likes.
  void SetLift(float g) { lift_ = g; }
  /// Tilts so that the accelerometer reads x and y (in g), over a few frames, and holds there.
  void TiltTo(Vec2 gravity);
  /// Turns to a twist of this many degrees to the left (negative to the right) and holds it.
  void TwistTo(float degrees);
  /// Whether a scripted move, squat or jolt is still under way.
  bool Moving() const;
  /// A board held steady in a rig reads an axis it is not leant along as exactly level, where a board
  /// resting on a body always leans a little: for scripts whose play needs both sides to be mirror images.
  void SetSteady(bool steady) { steady_ = steady; }

  TouchTracker& Touches() { return touches_; }
  const Pose& CurrentPose() const { return pose_; }

  void SetGyroEnabled(bool enabled) override { gyroEnabled_ = enabled; }
  /// Advances the board by one engine frame and writes the reading.
  void Sample(InputState& input) override;

 private:
  struct Ramp {
    float from = 0, to = 0, elapsed = 0;
    bool active = false;
    float Advance(float dt);
  };
  static float RampKey(float value, int direction, float rate, float limit, float dt);

  Pose pose_;
  bool steady_ = false;
  Vec2 pointer_{0};       // where the pointer is, -1..1 across the window
  Vec2 pointerLevel_{0};  // where it was when the board was levelled
  bool pointerTiltEnabled_ = true;
  glm::ivec2 tiltKeys_{0};
  int twistKeys_ = 0;
  Vec2 keyTilt_{0};
  float keyTwist_ = 0;
  Ramp scriptRight_, scriptForward_, scriptTwist_;
  float scriptedRight_ = 0, scriptedForward_ = 0, scriptedTwist_ = 0;
  float squatTime_ = -1, joltTime_ = -1;
  float lift_ = 0;
  int jolts_ = 0;
  double clock_ = 0;
  bool gyroEnabled_ = false;
  TouchTracker touches_;
};

}  // namespace corvane
