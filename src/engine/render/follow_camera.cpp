/*
 * Places its object from the main camera's position in the late step, after Update has run, and
 * searches by tag again only when the kept handle no longer fits.
 */
#include "engine/render/follow_camera.h"

#include "engine/render/components.h"
#include "engine/scene/engine.h"

namespace corvane {

void FollowMainCamera::LateUpdate() {
  Object* camera = camera_.Get();
  if (!camera || &camera->GetScene() != &GetScene() || camera->IsDestroyed() ||
      !camera->ActiveInHierarchy() || !camera->HasTag(Camera::kMainTag)) {
    camera = GetScene().FindWithTag(Camera::kMainTag);
    camera_ = camera ? camera->GetHandle() : Handle<Object>{};
  }
  if (camera) GetTransform().SetPosition(camera->GetTransform().Position() * follow + offset);
}

}  // namespace corvane
