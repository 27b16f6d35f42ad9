#pragma once

#include "engine/audio/audio_source.h"
#include "engine/effects/particles.h"
#include "engine/render/components.h"
#include "games/vehicles/kartphysics/kart.h"

#include <functional>
#include <memory>
#include <vector>

namespace corvane {

/// A particle system (with the systems below it) that runs while its condition holds.
class ConditionalParticle {
 public:
  std::function<bool()> condition = [] { return false; };
  ParticleEmitter* particles = nullptr;

  ConditionalParticle() = default;
  explicit ConditionalParticle(ParticleEmitter* p) : particles(p) {}
  void Update();
};

/// Several particle systems that run while one condition holds.
class ConditionalParticles {
 public:
  std::function<bool()> condition = [] { return false; };
  std::vector<ParticleEmitter*> particles;

  ConditionalParticles() = default;
  explicit ConditionalParticles(std::vector<ParticleEmitter*> p) : particles(std::move(p)) {}
  void Update();
};

/// A looping sound that fades in while its condition holds and out when it does not.
class ConditionalSound {
 public:
  std::function<bool()> condition = [] { return false; };
  AudioSource* snd = nullptr;
  float volume = 0, maxVolume = 1, volumePower = 2, onRate = 1, offRate = 1;
  float pitch = 1, onPitch = 1, offPitch = 1, onPitchRate = 1, offPitchRate = 1;
  bool pitchInverted = false;

  ConditionalSound() = default;
  explicit ConditionalSound(AudioSource* source, float maxVol = 1, float on = 1, float off = 1)
      : snd(source), maxVolume(maxVol), onRate(on), offRate(off) {}
  void Update(float frameSeconds);
};

/// A chase camera: it follows the kart's rotator through a smoothing node, backs off with speed, can
/// orbit and look back, and pulls in in front of whatever stands between it and the kart.
class KartCamera : public Copyable<KartCamera> {
 public:
  Camera* cam = nullptr;
  Kart* targetKart = nullptr;
  Rigidbody* targetBody = nullptr;
  Vec3 targetPos{0};
  Quat targetRot{1, 0, 0, 0};
  float targetFov = 60;
  float distance = 2, initialDist = 6, height = 0, initialHeight = 2, maxVelDist = 1;
  Object* tempRot = nullptr;
  Object* smoothObj = nullptr;
  Vec3 localDir{0, 0, -1};
  Vec3 highPoint{0};
  std::uint32_t castMask = LayerBit(0);
  float castDist = 0;
  Vec3 smoothVel{0};
  float smoothRate = 10, inputDeadZone = 0.1f;

  void Initialize(Kart* kart);
  void Awake() override { cam = GetObject().Get<Camera>(); }
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  bool Line(Vec3 from, Vec3 to, RaycastHit& hit) const;
};

/// The kart's sounds: one-shots for its events, an engine loop, and boost and tyre loops.
class KartAudio : public Copyable<KartAudio> {
 public:
  Kart* theKart = nullptr;
  bool zeroDoppler = true;
  AudioSource* engineSnd = nullptr;
  float enginePitchChangeRate = 10, engineMinPitch = 0.5f, engineMaxPitch = 1.5f,
        boostReservePitchIncrease = 0.1f;
  float engineMinVolume = 0.5f, engineMaxVolume = 1, airPitchFactor = 1, minAirPitch = 0.5f,
        airPitchDecayRate = 0.1f;
  AudioSource* oneShotSource = nullptr;
  std::shared_ptr<const AudioClip> jumpSnd, landSnd, boostStartSnd, boostFailSnd, defaultTireSnd, itemUseSnd,
      itemHitSnd;
  std::vector<std::shared_ptr<const AudioClip>> collisionSnds;
  float collisionVelocityVolumeScale = 0.1f;
  ConditionalSound boostSnd, tireSnd;

  void Start() override;
  bool WantsSteps() const override { return false; }
  /// Starts the engine loop at a random point of its clip (the scene calls it again once a clip that
  /// came late is set).
  void StartEngineLoop();

  void PlayJumpSnd() { Play(jumpSnd); }
  void PlayLandSnd() { Play(landSnd); }
  void PlayBoostStartSnd() { Play(boostStartSnd); }
  void PlayBoostFailSnd() { Play(boostFailSnd); }
  void PlayItemUseSnd() { Play(itemUseSnd); }
  void PlayItemHitSnd() { Play(itemHitSnd); }
  void PlayCollisionSnd(Vec3, Vec3 velocity) { PlayCollisionSnd(glm::length(velocity)); }
  void PlayCollisionSnd(float speed);

 private:
  void Play(const std::shared_ptr<const AudioClip>& clip, float volume = 1);
};

/// The kart's particles, switched by its boost state: exhaust while the boost is not ready, another
/// exhaust while it is, flames while the reserve lasts, and one set of sparks per drift-boost level.
class KartEffects : public Copyable<KartEffects> {
 public:
  Kart* theKart = nullptr;
  ConditionalParticles exhaustParticles, exhaustBoostReadyParticles, boostParticles;
  ParticleEmitter* boostStartParticles = nullptr;
  std::vector<ConditionalParticle> driftBoostParticles;
  bool moveParticlesWithDrift = true;
  std::vector<Vec3> driftBoostStartPositions;
  std::vector<Quat> driftBoostStartRotations;
  ParticleEmitter* collisionParticles = nullptr;

  void Start() override;
  void Update() override;
  void PlayBoostStartParticles() {
    if (boostStartParticles) boostStartParticles->Play();
  }
};

}  // namespace corvane
