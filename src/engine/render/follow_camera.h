#pragma once

#include "engine/base/handle.h"
#include "engine/scene/object.h"

namespace corvane {

/// Keeps its object level with the scene's main camera: a horizon, peaks or a sky that the view never
/// reaches. Its world position is the camera's times `follow`, axis by axis, plus `offset`. The camera
/// found is kept while it is still the scene's live main camera, so the scene is not searched every frame.
class FollowMainCamera : public Copyable<FollowMainCamera> {
 public:
  Vec3 follow{1, 0, 1};  // 1 on an axis it goes along with the camera, 0 where it stays
  Vec3 offset{0};
  void LateUpdate() override;

 private:
  Handle<Object> camera_;
};

}  // namespace corvane
