#pragma once

namespace corvane {

class Object;
class ToughPlayerController;
class ToughRunnerCameraController;

/// What the runner asks of its follow camera; a runner without one asks nothing.
struct ToughCamera {
  /// Puts the follow camera on the scene's camera object, following the runner; none without one.
  static ToughRunnerCameraController* Attach(Object* cameraObject, ToughPlayerController& runner);
  /// On while the runner runs; off freezes the camera where it is.
  static void SetEnabled(ToughRunnerCameraController* camera, bool enabled);
  /// 0 follows the running body, 1 the climbing one.
  static void FollowTarget(ToughRunnerCameraController* camera, int type);
  /// Sinks toward the bridge (true) or rises back to its height (false).
  static void Lower(ToughRunnerCameraController* camera, bool lower);
};

}  // namespace corvane
