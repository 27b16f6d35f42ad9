#include "minigame/parts.h"

#include "engine/scene/engine.h"
#include "engine/track/track_place.h"

#include <cmath>

namespace corvane::parts {

void Spin::Update() { GetTransform().Rotate({0, degreesPerSecond * GetEngine().DeltaTime(), 0}); }

void Glow::Update() {
  MeshRenderer* m = mesh_.Get();
  if (!m && (m = GetObject().Get<MeshRenderer>())) mesh_ = m->GetHandle<MeshRenderer>();
  if (m)
    m->emission =
        low + (high - low) * (0.5f + 0.5f * std::sin(static_cast<float>(GetEngine().Time()) * speed + phase));
}

Camera& MainCamera(Scene& scene, Object* parent, Vec3 position, Vec3 euler, float fieldOfView, float farClip,
                   const Sky& sky) {
  Object& o = scene.Create("Main Camera", parent);
  o.SetTag(std::string(Camera::kMainTag));
  o.GetTransform().SetLocalPosition(position);
  o.GetTransform().SetLocalEuler(euler);
  auto& camera = o.Add<Camera>();
  camera.fieldOfView = fieldOfView;
  camera.farClip = farClip;
  camera.background = sky.horizon;
  camera.skyGradient = true;
  camera.skyTop = sky.top;
  camera.skyHorizon = sky.horizon;
  camera.fog = true;
  camera.fogColor = sky.fog;
  camera.fogStart = sky.fogStart;
  camera.fogEnd = sky.fogEnd;
  return camera;
}

Object& Part(Object& parent, const char* name, const char* mesh, Vec3 local, Vec3 scale, Color color,
             Vec3 euler, float emission, bool shadows) {
  Object& o = parent.GetScene().Create(name, &parent);
  o.GetTransform().SetLocalPosition(local);
  o.GetTransform().SetLocalScale(scale);
  o.GetTransform().SetLocalEuler(euler);
  auto& m = o.Add<MeshRenderer>();
  m.mesh = mesh;
  m.color = color;
  m.emission = emission;
  m.castShadows = shadows;
  return o;
}

Object& Flat(Object& parent, const char* name, const char* mesh, Vec3 local, Vec3 scale, Color color,
             Vec3 euler, float emission) {
  return Part(parent, name, mesh, local, scale, color, euler, emission, false);
}

Object& Empty(Object& parent, const char* name, Vec3 local, Vec3 euler) {
  Object& o = parent.GetScene().Create(name, &parent);
  o.GetTransform().SetLocalPosition(local);
  o.GetTransform().SetLocalEuler(euler);
  return o;
}

Object& Placed(Object& segment, const char* name, float along, float lateral, float height) {
  Object& o = segment.GetScene().Create(name, &segment);
  o.Add<TrackPlace>(along, lateral, height);
  return o;
}

}  // namespace corvane::parts
