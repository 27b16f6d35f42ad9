/*
 * Drives a main voice and a set of one-shots on the AudioPort from one group of settings. The
 * settings keep what the caller asked for; Effective combines them with the current placement
 * whenever a voice starts or changes. Setters and Place go through Apply, which pushes the result
 * to the voices. Enabling enlists the source with the AudioSystem, which then updates its
 * placement, and disabling stops its sounds and takes it off that list.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/scene/engine.h"

#include <algorithm>

namespace corvane {

// A copy plays nothing yet: voices belong to the source that started them.
AudioSource::AudioSource(const AudioSource& other)
    : Copyable<AudioSource>(other),
      playOnAwake(other.playOnAwake),
      spatialBlend(other.spatialBlend),
      minDistance(other.minDistance),
      maxDistance(other.maxDistance),
      dopplerLevel(other.dopplerLevel),
      clip_(other.clip_),
      settings_(other.settings_) {}

AudioPort* AudioSource::Port() const { return GetEngine().GetService<AudioPort>(); }

void AudioSource::Play() {
  AudioPort* port = Port();
  if (port && voice_) port->Stop(voice_);
  // Cleared before PlaceNow, which skips a source that still holds a voice.
  voice_ = 0;
  paused_ = false;
  PlaceNow();
  if (port && clip_) voice_ = port->Play(clip_, Effective(settings_));
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  AudioPort* port = Port();
  if (!port || !clip) return;
  // Drops ended one-shots first, so they do not make the source count as sounding and keep
  // PlaceNow from refreshing an old placement.
  Prune();
  PlaceNow();
  // The scale is stored with the voice so that later volume changes can be worked out again for
  // it; a voice of 0 is not kept.
  if (VoiceId voice = port->Play(clip, OneShotSettings(volumeScale)))
    oneShots_.push_back({voice, volumeScale});
}

void AudioSource::Stop() {
  if (AudioPort* port = Port()) {
    if (voice_) port->Stop(voice_);
    for (const OneShot& shot : oneShots_) port->Stop(shot.voice);
  }
  voice_ = 0;
  paused_ = false;
  oneShots_.clear();
}

// Acts on the main clip only; one-shots play on.
void AudioSource::Pause() {
  AudioPort* port = Port();
  if (!port || !voice_ || paused_) return;
  port->SetPaused(voice_, true);
  paused_ = true;
}

void AudioSource::UnPause() {
  AudioPort* port = Port();
  if (!port || !voice_ || !paused_) return;
  port->SetPaused(voice_, false);
  paused_ = false;
}

bool AudioSource::IsPlaying() const {
  AudioPort* port = Port();
  // The id stays set after a clip ends by itself, so the port has to be asked.
  return port && voice_ && port->IsPlaying(voice_);
}

void AudioSource::SetVolume(float volume) {
  settings_.volume = std::clamp(volume, 0.0f, 1.0f);
  Apply();
}

void AudioSource::SetPitch(float pitch) {
  settings_.pitch = std::clamp(pitch, 0.01f, 4.0f);
  Apply();
}

void AudioSource::SetLoop(bool loop) {
  settings_.loop = loop;
  Apply();
}

void AudioSource::SetMute(bool muted) {
  settings_.muted = muted;
  Apply();
}

VoiceSettings AudioSource::OneShotSettings(float scale) const {
  VoiceSettings s = settings_;
  // Clamped before placement: volume 0.5 at scale 3 becomes 1, and a gain of 0.5 then makes it
  // 0.5.
  s.volume = std::clamp(settings_.volume * scale, 0.0f, 1.0f);
  s.loop = false;
  s.startSeconds = 0;
  return Effective(s);
}

// Works on a copy, so placement never builds up in settings_: volume 0.8 with gain 0.5 plays at
// 0.4 each time it is applied.
VoiceSettings AudioSource::Effective(VoiceSettings s) const {
  s.volume = std::clamp(s.volume * placed_.gain, 0.0f, 1.0f);
  s.pitch = std::clamp(s.pitch * placed_.pitch, 0.01f, 4.0f);
  s.pan = placed_.pan;
  return s;
}

// Gives a silent source its placement before the voice starts; otherwise the sound would open with
// an old gain and pan until the next frame.
void AudioSource::PlaceNow() {
  if (spatialBlend <= 0 || Sounding()) return;  // a sounding source is placed by the frame
  if (auto* audio = GetEngine().GetSystem<AudioSystem>()) audio->PlaceNow(*this);
}

void AudioSource::Place(const Placement& placement) {
  // A source whose placement has not changed sends nothing to the port.
  if (placement == placed_) return;
  placed_ = placement;
  Apply();
}

void AudioSource::Apply() {
  AudioPort* port = Port();
  if (!port) return;
  if (voice_) port->Update(voice_, Effective(settings_));
  Prune();
  for (const OneShot& shot : oneShots_) port->Update(shot.voice, OneShotSettings(shot.scale));
}

void AudioSource::Prune() {
  AudioPort* port = Port();
  if (!port) return;
  std::erase_if(oneShots_, [port](const OneShot& shot) { return !port->IsPlaying(shot.voice); });
}

void AudioSource::OnEnable() {
  if (auto* audio = GetEngine().GetSystem<AudioSystem>()) audio->Enlist(*this);
  // Happens at each enabling, not just the first.
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (auto* audio = GetEngine().GetSystem<AudioSystem>()) audio->Discharge(*this);
}

// Repeating this after a disable does nothing more. It matters because the AudioSystem holds plain
// pointers to its sources.
void AudioSource::OnDestroy() { OnDisable(); }

void AudioListener::OnEnable() {
  if (auto* audio = GetEngine().GetSystem<AudioSystem>()) audio->Enlist(*this);
}

void AudioListener::OnDisable() {
  if (auto* audio = GetEngine().GetSystem<AudioSystem>()) audio->Discharge(*this);
}

}  // namespace corvane
