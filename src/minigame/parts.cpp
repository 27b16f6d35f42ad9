/*
 * Assembles scene objects from meshes, lights, cameras and particles, and moves scenery frame by
 * frame. The builders hand back a reference to what they made, so a caller can still change what
 * was set. Flat and Surround end in the Part overload that takes a scene; both particle builders
 * start from BurstOn and then add their own lifetime, radius and limit. The motion components work
 * from the engine's clock or the camera and keep little between frames: a cached turn, a starting
 * pose or a handle.
 */
#include "minigame/parts.h"

#include "engine/physics/colliders.h"
#include "engine/scene/engine.h"
#include "engine/track/track_place.h"

#include <cmath>
#include <utility>

namespace corvane::parts {

void Spin::Update() {
  const float step = degreesPerSecond * GetEngine().DeltaTime();
  // The cached step starts as NaN, which differs from every number, so the first update always
  // works out the turn. At 160 degrees a second and a frame of 0.02 s the step is 3.2 degrees.
  if (step != step_) {
    step_ = step;
    turn_ = math::FromEuler({0, step, 0});
  }
  // As Transform::Rotate turns about the object's own axes.
  Transform& t = GetTransform();
  t.SetLocalRotation(t.LocalRotation() * turn_);
}

void Sway::Update() {
  // The resting pose is read at the first update, not at construction, so a rotation set after the
  // component was added still counts as the base.
  if (!started_) {
    base_ = GetTransform().LocalEuler();
    started_ = true;
  }
  const float t = static_cast<float>(GetEngine().Time()) * speed + phase;
  // Most sway only side to side: without a nod the forward sine adds a zero, which leaves any base but a
  // negative zero as it is, so it is not worked out.
  const bool still = nod == 0 && !(base_.x == 0 && std::signbit(base_.x));
  // The nod runs at 0.7 of the sway's pace: with `degrees` 4, `nod` 0.5 and `speed` 1.2 it reaches
  // 2 degrees at 0.84 radians a second.
  const float nodded = still ? 0.0f : std::sin(t * 0.7f) * degrees * nod;
  // Set from the base rather than added to the last pose, so no error builds up; a rotation that
  // other code gives the object after the first update is overwritten here.
  GetTransform().SetLocalEuler(base_ + Vec3{nodded, 0, std::sin(t) * degrees});
}

void KeepRoundCamera::LateUpdate() {
  Camera* camera = camera_.Get();
  // An empty handle leads to a search; while the scene has no camera the object stays where it is
  // and the search is repeated next frame.
  if (!camera) {
    camera = GetScene().FindComponent<Camera>();
    if (!camera) return;
    camera_ = camera->GetHandle<Camera>();
  }
  const Vec3 p = camera->GetObject().GetTransform().Position();
  GetTransform().SetPosition({sideways ? p.x : 0, height, p.z});
}

void Glow::Update() {
  MeshRenderer* m = mesh_.Get();
  if (!m && (m = GetObject().Get<MeshRenderer>())) mesh_ = m->GetHandle<MeshRenderer>();
  // The sine is moved from -1..1 to 0..1 before it is scaled, so emission stays between the two
  // ends: with 0.25 and 0.8 a sine of 0 gives 0.525.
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

Light& Sun(Scene& scene, Vec3 euler, float intensity, float ambient, Color color) {
  Object& sun = scene.Create("Sun");
  sun.GetTransform().SetEuler(euler);
  auto& light = sun.Add<Light>();
  light.intensity = intensity;
  light.ambient = ambient;
  light.color = color;
  return light;
}

Object& Part(Object& parent, const char* name, const char* mesh, Vec3 local, Vec3 scale, Color color,
             Vec3 euler, float emission, bool shadows) {
  return Part(parent.GetScene(), &parent, name, mesh, local, scale, color, euler, emission, shadows);
}

Object& Part(Scene& scene, Object* parent, std::string name, const char* mesh, Vec3 local, Vec3 scale,
             Color color, Vec3 euler, float emission, bool shadows) {
  Object& o = scene.Create(std::move(name), parent);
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

void Surround(Object& parent, const char* name, float y, float thickness, float outer, Vec2 holeLow,
              Vec2 holeHigh, Color color, float emission) {
  // Left and right run the whole depth; ahead and behind fill between them.
  auto slab = [&](float x0, float x1, float z0, float z1) {
    // A hole that reaches the outer edge leaves a slab with no width or depth, which is dropped
    // here.
    if (x1 <= x0 || z1 <= z0) return;
    Flat(parent, name, "cube", {(x0 + x1) / 2, y, (z0 + z1) / 2}, {x1 - x0, thickness, z1 - z0}, color,
         {0, 0, 0}, emission);
  };
  // With `outer` 100 and a hole from (-10, -20) to (10, 80), the left slab is 90 wide and centred
  // at x -55, and the one ahead is 20 deep and centred at z 90.
  slab(-outer, holeLow.x, -outer, outer);
  slab(holeHigh.x, outer, -outer, outer);
  slab(holeLow.x, holeHigh.x, holeHigh.y, outer);
  slab(holeLow.x, holeHigh.x, -outer, holeLow.y);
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

BoxCollider& TriggerBox(Object& o, Vec3 size, Vec3 centre) {
  auto& box = o.Add<BoxCollider>();
  box.SetTrigger(true);
  box.size = size;
  box.SetCenter(centre);
  return box;
}

namespace {
/// What every burst of the kit shares: `count` particles at once, from a ball, left in the world.
ParticleEmitter& BurstOn(Object& o, int count, MinMax speed, MinMax size, Color color, float gravity,
                         bool additive) {
  auto& e = o.Add<ParticleEmitter>();
  e.looping = false;
  e.rateOverTime = 0;
  // With looping off and no steady rate, this burst at time 0 is all that one play gives out.
  e.bursts = {Burst{0, count}};
  e.duration = 0.3f;
  e.startSpeed = speed;
  e.startSize = size;
  e.startColor = color;
  e.gravityModifier = gravity;
  e.space = SimulationSpace::World;
  e.shape = EmitterShape::Sphere;
  e.additive = additive;
  return e;
}
}  // namespace

ParticleEmitter& OneShot(Object& parent, const char* name, Vec3 at, int count, MinMax speed, MinMax size,
                         Color color, float gravity, bool additive) {
  auto& e = BurstOn(Empty(parent, name, at), count, speed, size, color, gravity, additive);
  e.playOnAwake = false;
  e.startLifetime = {0.4f, 0.8f};
  e.drag = 2;
  e.radius = 0.4f;
  e.maxParticles = 32;
  return e;
}

ParticleEmitter& PickUpSparkle(Object& taken, int count, MinMax speed, MinMax size, Color color,
                               float gravity, float radius, int maxParticles) {
  Object& sparkle = taken.GetScene().Create("Sparkle", &taken);
  sparkle.GetTransform().SetPosition(taken.GetTransform().Position());
  auto& e = BurstOn(sparkle, count, speed, size, color, gravity, true);
  e.startLifetime = {0.3f, 0.6f};
  e.radius = radius;
  e.maxParticles = maxParticles;
  // Played last, when the radius and the particle limit are already in place.
  e.Play();
  return e;
}

TrackLevel Level(const char* bundle, const char* name, const std::vector<const char*>& pieces,
                 TrackOrder order, int length) {
  TrackLevel level;
  level.name = name;
  for (const char* piece : pieces) level.pieces.push_back({bundle, piece});
  level.order = order;
  level.length = length;
  return level;
}

}  // namespace corvane::parts
