#pragma once

#include "engine/audio/audio_port.h"

#include <map>
#include <string>
#include <vector>

namespace corvane {

/// An audio port that plays nothing and remembers everything: the form of the port for tests, and the
/// silent mixer of a machine without sound. Voices of clips with a known length end when that much
/// time, scaled by pitch, has been advanced; others play until stopped. The silent mixer (`remember`
/// false) advances by the time that each Pump is given; the form for tests only when told.
class RecordingAudioPort : public AudioPort {
 public:
  struct Voice {
    VoiceId id = 0;
    std::string clip;
    VoiceSettings settings;
    bool paused = false;
    bool playing = true;
    double position = 0;  // seconds into the clip
    double length = 0;
  };

  /// With `remember` false, ended voices and the history are dropped as they go (for long runs).
  explicit RecordingAudioPort(bool remember = true) : remember_(remember) {}

  void Preload(const std::shared_ptr<const AudioClip>& clip) override;
  VoiceId Play(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) override;
  void Update(VoiceId voice, const VoiceSettings& settings) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void Pump(double seconds) override;

  /// Lets time pass for every unpaused voice.
  void Advance(double seconds);

  /// Every Play in order, as the clip names.
  const std::vector<std::string>& Played() const { return played_; }
  /// The voices that still play, in the order they started.
  std::vector<Voice> Playing() const;
  /// A voice, playing or not; none for an unknown id.
  const Voice* Find(VoiceId voice) const;
  const std::vector<std::string>& Preloaded() const { return preloaded_; }
  void Clear();

 private:
  std::map<VoiceId, Voice> voices_;
  std::vector<std::string> played_;
  std::vector<std::string> preloaded_;
  VoiceId next_ = 0;
  bool remember_;
};

}  // namespace corvane
