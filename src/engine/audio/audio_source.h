#pragma once

#include "engine/audio/audio_port.h"
#include "engine/scene/object.h"

#include <memory>
#include <vector>

namespace corvane {

/// A player of sounds on an object: one clip that plays, loops, pauses and stops, plus any number of
/// overlapping one-shots. Volume, pitch and mute act at once on everything it is playing; mute keeps
/// the sounds going silently. It plays through the engine's AudioPort service, and is silent without one.
class AudioSource : public Copyable<AudioSource> {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& other);
  AudioSource& operator=(const AudioSource&) = delete;

  void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
  const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }

  /// Plays the clip from its start, replacing what the source was playing (one-shots go on).
  void Play();
  /// Plays a clip once over whatever is playing, at the source's volume times `volumeScale`.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
  /// Stops the clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();
  /// The clip plays (or is paused); one-shots are not counted.
  bool IsPlaying() const;
  bool IsPaused() const { return paused_; }

  float Volume() const { return settings_.volume; }
  void SetVolume(float volume);
  float Pitch() const { return settings_.pitch; }
  void SetPitch(float pitch);
  bool Loop() const { return settings_.loop; }
  void SetLoop(bool loop);
  bool Mute() const { return settings_.muted; }
  void SetMute(bool muted);

  /// Plays the clip when the object becomes active.
  bool playOnAwake = false;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool WantsSteps() const override { return false; }

 private:
  struct OneShot {
    VoiceId voice;
    float scale;
  };
  AudioPort* Port() const;
  VoiceSettings OneShotSettings(float scale) const;
  void Apply();
  void Prune();

  std::shared_ptr<const AudioClip> clip_;
  VoiceSettings settings_;
  VoiceId voice_ = 0;
  bool paused_ = false;
  std::vector<OneShot> oneShots_;
};

}  // namespace corvane
