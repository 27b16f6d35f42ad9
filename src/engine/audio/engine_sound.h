#pragma once

#include "engine/scene/object.h"

namespace corvane {

class AudioSource;

/// The running sound of a motor: the looping clip of the AudioSource on the same object, its pitch and
/// volume following the engine's revolutions a minute. 0 is a motor that is off and silent; from idle
/// to the red line the pitch rises from `idlePitch` to `topPitch` and the volume from `idleVolume` to
/// `topVolume`. The heard revolutions follow the set ones within `response` seconds, so a gear change
/// sweeps rather than clicks. Pausing the source (a paused game) pauses it; it goes on at UnPause.
class EngineSound : public Copyable<EngineSound> {
 public:
  float idleRpm = 700;
  float topRpm = 7000;
  float idlePitch = 0.6f;
  float topPitch = 2.0f;
  float idleVolume = 0.35f;
  float topVolume = 1.0f;
  float response = 0.12f;  // seconds to cover most of a change

  void SetRpm(float rpm) { target_ = rpm > 0 ? rpm : 0; }
  float Rpm() const { return target_; }
  /// The revolutions the sound is at now.
  float HeardRpm() const { return heard_; }

  void Update() override;
  void OnDisable() override;

 private:
  AudioSource* Source() const;

  float target_ = 0;
  float heard_ = 0;
};

}  // namespace corvane
