#include "games/runners/toughrunner/tough_camera.h"

#include "engine/scene/engine.h"
#include "games/runners/toughrunner/tough_runner.h"

namespace corvane {
namespace {

/// Stands behind and above the runner, looking down the course.
class InterimFollow : public Component {
 public:
  Handle<Object> target;
  void LateUpdate() override {
    if (Object* t = target.Get()) {
      const Vec3 p = t->GetTransform().Position();
      GetTransform().SetPosition(p + Vec3{0, 2.6f, -6});
      GetTransform().SetEuler({12, 0, 0});
    }
  }
};

}  // namespace

ToughRunnerCameraController* ToughCamera::Attach(Object* cameraObject, ToughPlayerController& runner) {
  if (cameraObject && runner.ChildObj.Get()) cameraObject->Add<InterimFollow>().target = runner.ChildObj;
  return nullptr;
}
void ToughCamera::SetEnabled(ToughRunnerCameraController*, bool) {}
void ToughCamera::FollowTarget(ToughRunnerCameraController*, int) {}
void ToughCamera::Lower(ToughRunnerCameraController*, bool) {}

}  // namespace corvane
