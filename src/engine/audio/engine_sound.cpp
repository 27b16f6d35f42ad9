#include "engine/audio/engine_sound.h"

#include "engine/audio/audio_source.h"
#include "engine/math/maths.h"
#include "engine/scene/engine.h"

#include <cmath>

namespace corvane {

AudioSource* EngineSound::Source() const { return GetObject().Get<AudioSource>(); }

void EngineSound::Update() {
  AudioSource* source = Source();
  if (!source || !source->Clip()) return;
  if (target_ <= 0) {
    heard_ = 0;
    if (source->IsPlaying()) source->Stop();
    return;
  }
  // Starts from idle, whatever it was set to, as a motor does.
  if (heard_ <= 0) heard_ = std::min(idleRpm, target_);
  float dt = Engine::kFrameSeconds;
  float k = response > 0 ? 1 - std::exp(-3 * dt / response) : 1;
  heard_ += (target_ - heard_) * k;

  float t = math::Clamp01(math::InverseLerp(idleRpm, topRpm, heard_));
  // Below idle (a stalling motor) the pitch falls on with the revolutions.
  float below = heard_ < idleRpm && idleRpm > 0 ? heard_ / idleRpm : 1;
  source->SetPitch(math::Lerp(idlePitch, topPitch, t) * below);
  source->SetVolume(math::Lerp(idleVolume, topVolume, t));
  if (!source->IsPlaying()) {
    source->SetLoop(true);
    source->Play();
  }
}

void EngineSound::OnDisable() {
  heard_ = 0;
  if (AudioSource* source = Source()) source->Stop();
}

}  // namespace corvane
