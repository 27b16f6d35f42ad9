#include "games/runners/toughrunner/tough_camera.h"

#include "engine/scene/engine.h"
#include "games/runners/follow/follow_camera.h"
#include "games/runners/toughrunner/tough_runner.h"

namespace corvane {

ToughRunnerCameraController* ToughCamera::Attach(Object* cameraObject, ToughPlayerController& runner) {
  Object* body = runner.ChildObj.Get();
  if (!cameraObject || !body) return nullptr;
  Object& root = runner.GetObject();
  auto& camera = cameraObject->Add<ToughRunnerCameraController>();
  // It stays behind her body wherever she steers across the course; running, it reads the speed of
  // her ride along the track, climbing the rise of her body.
  camera.rbType = {
      root.Get<Rigidbody>() ? root.Get<Rigidbody>()->GetHandle<Rigidbody>() : Handle<Rigidbody>{},
      body->Get<Rigidbody>() ? body->Get<Rigidbody>()->GetHandle<Rigidbody>() : Handle<Rigidbody>{}};
  camera.rotatorType = {body->GetHandle(), body->GetHandle()};
  camera.rotator = body->GetHandle();
  camera.rb = camera.rbType[0];
  camera.initialDist = 6;
  camera.initialHeight = 2.6f;
  camera.InitializeNew(root.GetHandle());
  return &camera;
}

void ToughCamera::SetEnabled(ToughRunnerCameraController* camera, bool enabled) {
  if (camera) camera->SetEnabled(enabled);
}

void ToughCamera::FollowTarget(ToughRunnerCameraController* camera, int type) {
  if (camera) camera->ResetRigidBody(type);
}

void ToughCamera::Lower(ToughRunnerCameraController* camera, bool lower) {
  if (!camera) return;
  camera->isdecreaseHeight = lower;
  if (!lower) camera->isIncreaseHeight = true;
}

}  // namespace corvane
