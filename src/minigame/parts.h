#pragma once

#include "engine/effects/particles.h"
#include "engine/render/components.h"
#include "engine/scene/scene.h"
#include "engine/track/track.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

/// The building blocks of the worlds that games assemble from meshes in code: a coloured part, a part
/// that casts no shadow, an empty holder, a holder that takes its place along a track segment, and a
/// fixed little number sequence that scatters scenery the same way every time; and the scenery's common
/// motions, its sun, its bursts of particles and the levels of a track.
namespace corvane {
class BoxCollider;
}

namespace corvane::parts {

/// A tiny fixed sequence for laying out scenery, so that a piece always looks the same and the rules'
/// random source is left alone. The salt tells apart the sequences of two worlds fed the same seeds.
struct Scatter {
  std::uint32_t state;
  explicit Scatter(std::uint32_t seed, std::uint32_t salt = 1) : state(seed * 2654435761u + salt) {}
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }
};

/// Turns its object about its own up axis: coins and crystals at rest.
class Spin : public Copyable<Spin> {
 public:
  float degreesPerSecond = 160;
  void Update() override;

 private:
  // The turn of one frame, kept while the frame time and the speed stay the same.
  float step_ = std::numeric_limits<float>::quiet_NaN();
  Quat turn_{1, 0, 0, 0};
};

/// A glow that breathes: its mesh's emission swings between `low` and `high`, `speed` radians a
/// second, from `phase`.
class Glow : public Copyable<Glow> {
 public:
  float low = 0.25f, high = 0.8f, speed = 3, phase = 0;
  void Update() override;
  void Remap(const CloneMap&) override { mesh_.Reset(); }  // a copy finds its own mesh

 private:
  Handle<MeshRenderer> mesh_;  // found at the first step, and again once it has gone
};

/// Sways its object about its local z, `degrees` either way at `speed` radians a second from `phase`, and
/// `nod` times as far about x a little slower, from the pose it starts in: crowns, flags and grass in the
/// breeze.
class Sway : public Copyable<Sway> {
 public:
  float degrees = 4, speed = 1.2f, phase = 0, nod = 0;
  void Update() override;

 private:
  Vec3 base_{0};
  bool started_ = false;
};

/// Keeps its object round the main camera at a fixed `height`: far mountains, a sea's horizon, a low
/// sun. With `sideways` off it stays on the centre line and follows the camera only along the track.
class KeepRoundCamera : public Copyable<KeepRoundCamera> {
 public:
  float height = 0;
  bool sideways = true;
  void LateUpdate() override;

 private:
  Handle<Camera> camera_;  // looked up once: a search of the scene each frame costs more than the rules
};

/// What a world is seen through: a sky shading from `top` down to `horizon` (also the clear colour), and
/// haze of `fog` from `fogStart` to `fogEnd`.
struct Sky {
  Color top, horizon, fog;
  float fogStart, fogEnd;
};

/// The scene's main camera, tagged as such, at a pose in `parent`'s space (the scene's when null),
/// looking through `sky`.
Camera& MainCamera(Scene& scene, Object* parent, Vec3 position, Vec3 euler, float fieldOfView, float farClip,
                   const Sky& sky);

/// The scene's sun: a light turned to `euler`, lighting what faces it with `intensity` and everything
/// with `ambient`.
Light& Sun(Scene& scene, Vec3 euler, float intensity, float ambient, Color color);

/// A child drawn as one mesh, placed, sized and turned in its parent's space.
Object& Part(Object& parent, const char* name, const char* mesh, Vec3 local, Vec3 scale, Color color,
             Vec3 euler = {0, 0, 0}, float emission = 0, bool shadows = true);
/// The same under `parent` in `scene`, or at the top of the scene (placed in the world) when it is null.
Object& Part(Scene& scene, Object* parent, std::string name, const char* mesh, Vec3 local, Vec3 scale,
             Color color, Vec3 euler = {0, 0, 0}, float emission = 0, bool shadows = true);
/// A part that casts no shadow: roads and scenery, which only take the shadows of what stands on them
/// (a shadow pass over a whole track is the dearest part of a drawn frame).
Object& Flat(Object& parent, const char* name, const char* mesh, Vec3 local, Vec3 scale, Color color,
             Vec3 euler = {0, 0, 0}, float emission = 0);
/// A wide flat surface (a sea, a plain) laid as four slabs round a hole, in `parent`'s space: out to
/// `outer` on every side of the parent's origin, with nothing from `holeLow` to `holeHigh` (x and z),
/// where the course covers it anyway. One slab under the whole course would be shaded under every pixel
/// of the course first and then drawn over, since its centre stands nearest the camera.
void Surround(Object& parent, const char* name, float y, float thickness, float outer, Vec2 holeLow,
              Vec2 holeHigh, Color color, float emission = 0);
/// An empty child that holds others.
Object& Empty(Object& parent, const char* name, Vec3 local, Vec3 euler = {0, 0, 0});
/// An empty child of a track segment that takes its place along the track when the segment is laid: a
/// distance from the entrance, a sideways offset and a height.
Object& Placed(Object& segment, const char* name, float along, float lateral, float height);

/// A box on `o` that meets without stopping (a gate, a pickup, a stretch of road that pays), `size`
/// across and centred at `centre` in the object's space.
BoxCollider& TriggerBox(Object& o, Vec3 size, Vec3 centre = Vec3{0});

/// A child that fires `count` particles at once when played (not on waking) and leaves them in the
/// world: dust, sparks, splinters.
ParticleEmitter& OneShot(Object& parent, const char* name, Vec3 at, int count, MinMax speed, MinMax size,
                         Color color, float gravity, bool additive);

/// A burst of `count` sparkles on a new child of `taken`, played at once where it stands: made only when
/// a pick-up is taken, so that one waiting on the track costs nothing. They live 0.3 to 0.6 s, start
/// within `radius`, fall by `gravity` and add their light.
ParticleEmitter& PickUpSparkle(Object& taken, int count, MinMax speed, MinMax size, Color color,
                               float gravity, float radius, int maxParticles);

/// A level of a track generator: the named pieces of `bundle` laid in `order`, `length` segments long (0
/// stays in it).
TrackLevel Level(const char* bundle, const char* name, const std::vector<const char*>& pieces,
                 TrackOrder order, int length);

}  // namespace corvane::parts
