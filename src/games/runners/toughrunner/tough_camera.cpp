#include "games/runners/toughrunner/tough_camera.h"

#include "games/runners/toughrunner/tough_runner.h"

namespace corvane {

ToughRunnerCameraController* ToughCamera::Attach(Object*, ToughPlayerController&) { return nullptr; }
void ToughCamera::SetEnabled(ToughRunnerCameraController*, bool) {}
void ToughCamera::FollowTarget(ToughRunnerCameraController*, int) {}
void ToughCamera::Lower(ToughRunnerCameraController*, bool) {}

}  // namespace corvane
