/*
 * Converts between world points and window pixels for a camera that fills its `viewport` part of
 * the window. `WorldToScreen` goes through the view and projection matrices, while `ScreenToWorld`
 * rebuilds the point from the transform's axes. Both measure depth along the camera's forward
 * axis, so the z of one can serve as the `distance` of the other.
 */
#include "engine/render/components.h"

#include <glm/gtc/matrix_transform.hpp>

namespace corvane {

float Camera::Aspect(Vec2 screenSize) const {
  Vec2 size = screenSize * Vec2(viewport.z, viewport.w);
  return size.y > 0 ? size.x / size.y : 1.0f;
}

Mat4 Camera::ViewMatrix() const {
  // Left-handed view: the camera looks along its +z.
  const Transform& t = GetTransform();
  Vec3 eye = t.Position();
  return glm::lookAtLH(eye, eye + t.Forward(), t.Up());
}

Mat4 Camera::ProjectionMatrix(Vec2 screenSize) const {
  float aspect = Aspect(screenSize);
  if (projection == Projection::Orthographic) {
    float h = orthographicSize, w = h * aspect;
    return glm::orthoLH_NO(-w, w, -h, h, nearClip, farClip);
  }
  return glm::perspectiveLH_NO(fieldOfView * math::kDegToRad, aspect, nearClip, farClip);
}

Vec3 Camera::WorldToScreen(Vec3 world, Vec2 screenSize) const {
  Vec4 clip = ProjectionMatrix(screenSize) * ViewMatrix() * Vec4(world, 1);
  Vec3 ndc = clip.w != 0 ? Vec3(clip) / clip.w : Vec3(clip);
  Vec2 size = screenSize * Vec2(viewport.z, viewport.w);
  Vec2 origin = screenSize * Vec2(viewport.x, viewport.y);
  // The depth comes from view space, since the perspective divide leaves `ndc.z` non-linear; it is
  // negative behind the camera.
  Vec3 local = Vec3(ViewMatrix() * Vec4(world, 1));
  return {origin.x + (ndc.x * 0.5f + 0.5f) * size.x, origin.y + (ndc.y * 0.5f + 0.5f) * size.y, local.z};
}

Vec3 Camera::ScreenToWorld(Vec2 pixel, float distance, Vec2 screenSize) const {
  Vec2 size = screenSize * Vec2(viewport.z, viewport.w);
  Vec2 origin = screenSize * Vec2(viewport.x, viewport.y);
  // Maps the viewport to -1..1: pixel 600 of a viewport 800 wide from 0 gives 0.5.
  Vec2 ndc = (pixel - origin) / size * 2.0f - 1.0f;
  const Transform& t = GetTransform();
  if (projection == Projection::Orthographic) {
    float h = orthographicSize, w = h * Aspect(screenSize);
    return t.Position() + t.Right() * (ndc.x * w) + t.Up() * (ndc.y * h) + t.Forward() * distance;
  }
  float tanHalf = std::tan(fieldOfView * 0.5f * math::kDegToRad);
  // Left unnormalized on purpose: its forward part stays 1, so `distance` is depth and not length
  // along the ray.
  Vec3 dir = t.Forward() + t.Right() * (ndc.x * tanHalf * Aspect(screenSize)) + t.Up() * (ndc.y * tanHalf);
  return t.Position() + dir * distance;
}

}  // namespace corvane
