/*
 * Runs particle emitters and rising, fading labels, both advanced by the engine's frame time.
 * Simulate ages and moves the living particles, removes the expired ones, then adds those due from
 * the rate and the bursts. New ones pass through Emit, which applies the cap, and Spawn, which
 * draws their start values. An emitter's running state sits in run_, which Play resets except for
 * living particles and the random source.
 */
#include "engine/effects/particles.h"

#include "engine/render/components.h"
#include "engine/scene/engine.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {
constexpr float kGravity = 9.81f;
}

Random& ParticleEmitter::Rng() {
  // Seeding waits for the first draw, so a seed set before then still counts and a later change
  // does nothing.
  if (!run_.seeded) {
    run_.seeded = true;
    run_.random.Seed(seed ? seed : 0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(GetObject().Id()));
  }
  return run_.random;
}

void ParticleEmitter::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleEmitter::OnDisable() { Stop(true); }

void ParticleEmitter::Play() {
  run_.playing = true;
  run_.time = 0;
  run_.owed = 0;
  run_.delayLeft = startDelay;
  run_.burstsDone.assign(bursts.size(), 0);
}

void ParticleEmitter::Stop(bool clear) {
  run_.playing = false;
  if (clear) run_.particles.clear();
}

void ParticleEmitter::Emit(int count) {
  // Particles over the cap are dropped, not postponed: with 990 alive and a cap of 1000, Emit(50)
  // adds 10.
  for (int i = 0; i < count && static_cast<int>(run_.particles.size()) < maxParticles; ++i) Spawn();
}

Mat4 ParticleEmitter::ToWorld() const {
  return space == SimulationSpace::World ? Mat4(1) : GetTransform().WorldMatrix();
}

Vec3 ParticleEmitter::WorldPosition(const Particle& p) const {
  return space == SimulationSpace::World ? p.position : GetTransform().TransformPoint(p.position);
}

void ParticleEmitter::Spawn() {
  Random& r = Rng();
  Vec3 position{0}, direction = math::kForward;
  auto unitSphere = [&] {
    // Equal steps in z cut equal areas from a sphere, so drawing z and the angle evenly favours no
    // direction.
    float z = r.Range(-1.0f, 1.0f), a = r.Range(0.0f, 2 * math::kPi);
    float s = std::sqrt(std::max(0.0f, 1 - z * z));
    return Vec3(s * std::cos(a), s * std::sin(a), z);
  };
  switch (shape) {
    case EmitterShape::Point:
      break;
    case EmitterShape::Cone: {
      float spread = math::Clamp(angle, 0, 90) * math::kDegToRad;
      // Position and direction share this angle, so a particle leans outwards from where it
      // starts.
      float around = r.Range(0.0f, 2 * math::kPi), tilt = r.Range(0.0f, spread);
      // The square root spreads starts evenly over the disc: a draw of 0.25 gives half the radius,
      // which holds a quarter of the area.
      float dist = radius * std::sqrt(r.Value());
      position = Vec3(std::cos(around), std::sin(around), 0) * dist;
      direction = Vec3(std::sin(tilt) * std::cos(around), std::sin(tilt) * std::sin(around), std::cos(tilt));
      break;
    }
    case EmitterShape::Sphere:
    case EmitterShape::Hemisphere: {
      direction = unitSphere();
      if (shape == EmitterShape::Hemisphere) direction.z = std::fabs(direction.z);
      // In a ball the cube root does this: a draw of 0.125 gives half the radius, which holds an
      // eighth of the volume.
      position = direction * radius * std::cbrt(r.Value());
      break;
    }
    case EmitterShape::Box:
      position = Vec3(r.Range(-0.5f, 0.5f), r.Range(-0.5f, 0.5f), r.Range(-0.5f, 0.5f)) * boxSize;
      break;
    case EmitterShape::Circle: {
      float a = r.Range(0.0f, 2 * math::kPi);
      direction = Vec3(std::cos(a), std::sin(a), 0);
      position = direction * radius * std::sqrt(r.Value());
      break;
    }
  }
  Particle p;
  // The floor keeps the division by lifetime in Simulate away from zero.
  p.lifetime = std::max(1e-3f, Draw(startLifetime));
  Vec3 velocity = direction * Draw(startSpeed);
  p.startSize = p.size = Draw(startSize);
  p.rotation = Draw(startRotation);
  p.angularVelocity = Draw(angularVelocity);
  p.startColor = p.color = randomColor ? Lerp(startColor, startColorB, r.Value()) : startColor;
  if (space == SimulationSpace::World) {
    const Transform& t = GetTransform();
    // Fixed in world space at birth, so the particle does not follow later moves of the object.
    // The velocity is rotated but not scaled.
    p.position = t.TransformPoint(position);
    p.velocity = t.Rotation() * velocity;
  } else {
    p.position = position;
    p.velocity = velocity;
  }
  run_.particles.push_back(p);
}

void ParticleEmitter::Simulate(float dt) {
  if (dt <= 0) return;
  // Age and move the living first, so that a particle born this frame starts where it was made.
  Vec3 gravity(0, -kGravity * gravityModifier, 0);
  // Local velocities use the object's axes, so world-down is turned into them; otherwise a tilted
  // emitter's particles would fall along its own -y.
  if (space == SimulationSpace::Local) gravity = glm::inverse(GetTransform().Rotation()) * gravity;
  // This factor stays between 0 and 1 for any step, so a long frame cannot reverse the motion.
  // Drag 2 over 0.5 s gives 1 / (1 + 1) = 0.5.
  float keep = drag > 0 ? 1 / (1 + drag * dt) : 1;
  for (Particle& p : run_.particles) {
    p.age += dt;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    float life = math::Clamp01(p.age / p.lifetime);
    p.color = p.startColor;
    if (!colorOverLifetime.Empty()) {
      Color k = colorOverLifetime.Evaluate(life);
      p.color = {p.startColor.r * k.r, p.startColor.g * k.g, p.startColor.b * k.b, p.startColor.a * k.a};
    }
    p.size = sizeOverLifetime.Empty() ? p.startSize : p.startSize * sizeOverLifetime.Evaluate(life);
  }
  // Removing the dead before emitting frees their places under the cap in the same frame.
  std::erase_if(run_.particles, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!run_.playing) return;
  if (run_.delayLeft > 0) {
    run_.delayLeft -= dt;
    if (run_.delayLeft > 0) return;
    // Only the time past the delay counts: 0.01 s left and a step of 0.03 s leave 0.02 s to emit
    // in.
    dt = -run_.delayLeft;
  }
  run_.time += dt;
  run_.owed += rateOverTime * dt;
  // The fraction is carried over: 10 a second at 0.016 s adds 0.16 a frame, so the first particle
  // comes on the seventh frame.
  int due = static_cast<int>(run_.owed);
  run_.owed -= static_cast<float>(due);
  Emit(due);
  // Bursts set after the emitter started playing (on awake) count from the cycle they join.
  if (run_.burstsDone.size() != bursts.size()) run_.burstsDone.resize(bursts.size(), 0);
  for (std::size_t i = 0; i < bursts.size(); ++i) {
    const Burst& b = bursts[i];
    // Time 1, interval 0.5 and 3 cycles fall due at 1, 1.5 and 2. The loop lets one long frame
    // catch up on several.
    while (run_.burstsDone[i] < b.cycles &&
           b.time + b.interval * static_cast<float>(run_.burstsDone[i]) <= run_.time) {
      ++run_.burstsDone[i];
      Emit(b.count);
    }
  }
  if (run_.time >= duration) {
    if (looping) {
      // Keeps the overshoot so that cycles do not drift: 5.02 with a duration of 5 goes on from
      // 0.02.
      run_.time = std::fmod(run_.time, std::max(duration, 1e-3f));
      run_.burstsDone.assign(bursts.size(), 0);
      // Bursts at the start of the new cycle are due at once.
      for (std::size_t i = 0; i < bursts.size(); ++i)
        while (run_.burstsDone[i] < bursts[i].cycles &&
               bursts[i].time + bursts[i].interval * static_cast<float>(run_.burstsDone[i]) <= run_.time) {
          ++run_.burstsDone[i];
          Emit(bursts[i].count);
        }
    } else {
      run_.playing = false;
    }
  }
}

void ParticleEmitter::Update() { Simulate(GetEngine().DeltaTime()); }

// ---- Floating text ----

void FloatingText::Show(std::string text) {
  WorldText* label = GetObject().Get<WorldText>();
  if (!label) label = &GetObject().Add<WorldText>();
  label->text = std::move(text);
  label->passing = true;
  // Restored before SetActive below, because OnEnable takes startAlpha_ from the label's current
  // alpha and could otherwise pick up a faded one.
  label->color.a = startAlpha_;
  age_ = 0;
  // Shown again, it rises once more from where it was first shown.
  if (!homed_) home_ = GetTransform().LocalPosition();
  homed_ = true;
  GetTransform().SetLocalPosition(home_);
  GetObject().SetActive(true);
}

void FloatingText::OnEnable() {
  age_ = 0;
  if (auto* label = GetObject().Get<WorldText>()) {
    // A finished fade leaves alpha 0, which counts as 1 here so that the label can be seen again.
    startAlpha_ = label->color.a > 0 ? label->color.a : 1;
    label->passing = true;
  }
}

void FloatingText::Update() {
  float dt = GetEngine().DeltaTime();
  age_ += dt;
  GetTransform().Translate({0, riseSpeed * dt, 0}, false);
  // Fades in a straight line: from 0.8 over 1.4 s, the alpha at 0.7 s is 0.4. A lifetime of 0
  // skips the division and ends in this same update.
  float alpha = lifetime > 0 ? startAlpha_ * (1 - math::Clamp01(age_ / lifetime)) : 0.0f;
  if (auto* label = GetObject().Get<WorldText>()) label->color.a = alpha;
  if (age_ < lifetime) return;
  if (destroyWhenDone)
    GetObject().Destroy();
  else
    GetObject().SetActive(false);
}

}  // namespace corvane
