#pragma once

#include "engine/animation/curve.h"
#include "engine/base/random.h"
#include "engine/scene/object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

/// A number drawn between two ends for each particle (one end when both are the same).
struct MinMax {
  float min = 0, max = 0;
  MinMax(float v = 0) : min(v), max(v) {}
  MinMax(float a, float b) : min(a), max(b) {}
};

enum class EmitterShape { Point, Cone, Sphere, Hemisphere, Box, Circle };
enum class SimulationSpace { Local, World };

/// A number of particles at a time after the start of each cycle.
struct Burst {
  float time = 0;
  int count = 10;
  int cycles = 1;
  float interval = 0.01f;
};

/// One particle, as the renderer reads it. Positions and velocities are in the emitter's simulation
/// space: world space, or the emitter object's space (see ParticleEmitter::WorldPosition).
struct Particle {
  Vec3 position{0};
  Vec3 velocity{0};
  float age = 0;
  float lifetime = 1;
  float startSize = 1;
  float size = 1;
  float rotation = 0;  // degrees about the view axis
  float angularVelocity = 0;
  Color startColor;
  Color color;
};

/// Emits and moves particles in the engine, so that a run is the same with a window or without one.
/// Shapes emit along the object's forward axis (+z): a cone opens around it, a circle lies across it.
///
/// Drawing: the renderer reads Particles() after each frame and draws each as a camera-facing quad of
/// `texture` ("" for a soft dot), or as an instance of `mesh` when set, at WorldPosition(p), with p.size,
/// p.rotation and p.color, in `sortingOrder`, added to what is behind it when `additive`.
class ParticleEmitter : public Copyable<ParticleEmitter> {
 public:
  // Main.
  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;
  float startDelay = 0;
  MinMax startLifetime{5};
  MinMax startSpeed{5};
  MinMax startSize{1};
  MinMax startRotation{0};
  MinMax angularVelocity{0};
  Color startColor;
  Color startColorB;  // when randomColor, each particle's colour lies between startColor and this
  bool randomColor = false;
  float gravityModifier = 0;
  float drag = 0;  // velocity lost per second, as a part of it
  SimulationSpace space = SimulationSpace::Local;
  int maxParticles = 1000;

  // Emission.
  float rateOverTime = 10;
  std::vector<Burst> bursts;

  // Shape.
  EmitterShape shape = EmitterShape::Cone;
  float angle = 25;  // degrees, for the cone
  float radius = 1;
  Vec3 boxSize{1, 1, 1};

  // Over the lifetime, from 0 at birth to 1 at death.
  Gradient colorOverLifetime;       // multiplies the start colour when set
  AnimationCurve sizeOverLifetime;  // multiplies the start size when set

  // Drawing.
  std::string texture;
  std::string mesh;
  int sortingOrder = 0;
  bool additive = false;

  /// The seed of this emitter's own random source; 0 derives one from the object, so that drawing
  /// more or fewer particles never changes the game's own random numbers.
  std::uint64_t seed = 0;

  void Play();
  /// Stops emitting; the particles live out their lives unless cleared.
  void Stop(bool clear = false);
  void Clear() { run_.particles.clear(); }
  void Emit(int count);
  bool IsPlaying() const { return run_.playing; }
  /// Playing, or with particles still alive.
  bool IsAlive() const { return run_.playing || !run_.particles.empty(); }
  int ParticleCount() const { return static_cast<int>(run_.particles.size()); }
  const std::vector<Particle>& Particles() const { return run_.particles; }
  Vec3 WorldPosition(const Particle& p) const;
  /// From the simulation space to the world, for placing many particles at once.
  Mat4 ToWorld() const;
  /// Advances the simulation; the engine calls it every frame.
  void Simulate(float seconds);

  /// Shown again, a playOnAwake emitter starts over; hidden, it stops and clears.
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Spawn();
  Random& Rng();
  float Draw(const MinMax& m) { return m.min == m.max ? m.min : Rng().Range(m.min, m.max); }

  /// What a copy does not take: it starts with no particles and a random source of its own.
  struct Run {
    std::vector<Particle> particles;
    Random random;
    bool seeded = false;
    bool playing = false;
    float time = 0;  // in the current cycle, after the delay
    float delayLeft = 0;
    float owed = 0;  // part of a particle due from the rate
    std::vector<int> burstsDone;
  };
  struct Fresh : Run {
    Fresh() = default;
    Fresh(const Fresh&) : Run() {}
    Fresh& operator=(const Fresh&) { return *this; }
  } run_;
};

/// A text that rises and fades, then goes: "+10" over a catch. It shows the WorldText of its object.
class FloatingText : public Copyable<FloatingText> {
 public:
  float riseSpeed = 3;    // world units a second, straight up
  float lifetime = 1.4f;  // seconds to fade out completely
  bool destroyWhenDone = true;

  /// Shows the text from the start: full colour, where it stood when it was first shown, so that one
  /// floating score can be shown again and again over the thing that it follows.
  void Show(std::string text);
  float Age() const { return age_; }

  void OnEnable() override;
  void Update() override;

 private:
  float age_ = 0;
  float startAlpha_ = 1;
  Vec3 home_{0};
  bool homed_ = false;
};

}  // namespace corvane
