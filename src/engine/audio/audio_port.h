#pragma once

#include "engine/audio/clip.h"

#include <cstdint>
#include <memory>

namespace corvane {

/// How one playing voice sounds. A muted voice goes on playing at zero gain.
struct VoiceSettings {
  float volume = 1;  // 0..1
  float pitch = 1;   // playback speed; 2 is an octave up
  bool loop = false;
  bool muted = false;
  float pan = 0;            // -1 all left .. 1 all right; a stereo clip keeps its own balance
  double startSeconds = 0;  // where in the clip a voice starts (wrapped for a loop); read by Play only
  friend bool operator==(const VoiceSettings&, const VoiceSettings&) = default;
};

using VoiceId = std::uint32_t;  // 0 is no voice

/// Where a voice of a clip `length` seconds long (0 when not known) starts: a loop wraps an offset
/// past its end, anything else starts at its end and so ends at once. Never before the start.
inline double StartPosition(const VoiceSettings& settings, double length) {
  double at = settings.startSeconds > 0 ? settings.startSeconds : 0;
  if (length <= 0) return at;
  if (settings.loop) return at - length * static_cast<double>(static_cast<long long>(at / length));
  return at < length ? at : length;
}

/// The mixer of the phone: any number of voices, each a clip playing with its own settings. Every call
/// returns at once; the port decodes a clip the first time it is played, or ahead of time on Preload.
class AudioPort {
 public:
  virtual ~AudioPort() = default;
  /// Decodes a clip ahead of its first use, so that playing it later does not wait.
  virtual void Preload(const std::shared_ptr<const AudioClip>& /*clip*/) {}
  /// Starts a voice; 0 when the clip cannot be played.
  virtual VoiceId Play(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) = 0;
  /// Changes a playing voice at once (volume, pitch, loop, mute, pan).
  virtual void Update(VoiceId voice, const VoiceSettings& settings) = 0;
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  virtual void Stop(VoiceId voice) = 0;
  /// Whether the voice still sounds (or would, unmuted); a paused voice still counts, and so does one
  /// waiting for its clip to be decoded.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  /// Finishes work that the port does in the background (clips decoded on another thread start
  /// playing here); the engine's AudioSystem calls it once a frame with the real time since the last
  /// frame, which a port without a device plays its voices on.
  virtual void Pump(double /*seconds*/) {}
};

}  // namespace corvane
