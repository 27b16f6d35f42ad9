#pragma once

#include "engine/audio/audio_port.h"
#include "engine/scene/object.h"

#include <memory>
#include <vector>

namespace corvane {

/// A player of sounds on an object: one clip that plays, loops, pauses and stops, plus any number of
/// overlapping one-shots. Volume, pitch and mute act at once on everything it is playing; mute keeps
/// the sounds going silently. It plays through the engine's AudioPort service, and is silent without one.
///
/// A source with a `spatialBlend` above 0 is placed in the world: once a frame the AudioSystem fades it
/// with its distance from the scene's AudioListener (full up to `minDistance`, then as min / distance,
/// no further fade past `maxDistance`), pans it to the listener's side, and raises or lowers its pitch
/// as the two close in or draw apart (`dopplerLevel` 0 turns that off). Both speeds are read from how
/// far the objects moved since the last frame, so a body moved by physics, a follower or by hand sounds
/// alike. Blend 0 is heard as it is, 1 fully placed.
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

  /// Where in the clip the next Play starts, in seconds (a loop wraps it); one-shots start at 0.
  void SetStartOffset(double seconds) { settings_.startSeconds = seconds > 0 ? seconds : 0; }
  double StartOffset() const { return settings_.startSeconds; }

  /// Plays the clip when the object becomes active.
  bool playOnAwake = false;
  float spatialBlend = 0;   // 0 heard as it is .. 1 placed in the world
  float minDistance = 1;    // metres heard at full volume
  float maxDistance = 500;  // metres past which it fades no more
  float dopplerLevel = 1;   // 0 no pitch shift from movement

  /// What the placement makes of the source this frame: gain, pitch factor and pan (1, 1, 0 unplaced).
  struct Placement {
    float gain = 1;
    float pitch = 1;
    float pan = 0;
    friend bool operator==(const Placement&, const Placement&) = default;
  };
  const Placement& Placed() const { return placed_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool WantsSteps() const override { return false; }

 private:
  friend class AudioSystem;
  void Place(const Placement& placement);
  void PlaceNow();
  bool Sounding() const { return voice_ != 0 || !oneShots_.empty(); }

  struct OneShot {
    VoiceId voice;
    float scale;
  };
  AudioPort* Port() const;
  VoiceSettings OneShotSettings(float scale) const;
  VoiceSettings Effective(VoiceSettings s) const;
  void Apply();
  void Prune();

  std::shared_ptr<const AudioClip> clip_;
  VoiceSettings settings_;
  VoiceId voice_ = 0;
  bool paused_ = false;
  std::vector<OneShot> oneShots_;
  Placement placed_;
  Vec3 lastPosition_{};  // where the AudioSystem last heard it, for its speed
  bool heard_ = false;
};

/// The ears of the scene: placed sources are heard from this object's position, its right (+x) to the
/// right. The first active one counts; with none, placed sources are heard as they are.
class AudioListener : public Copyable<AudioListener> {
 public:
  bool WantsSteps() const override { return false; }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }
};

}  // namespace corvane
