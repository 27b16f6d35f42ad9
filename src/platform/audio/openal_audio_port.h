#pragma once

#include "engine/audio/audio_port.h"
#include "engine/audio/recording_audio_port.h"

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

/// Decodes a clip's Ogg bytes to 16-bit samples; none when they cannot be read.
struct DecodedClip {
  int channels = 0;
  int sampleRate = 0;
  std::vector<short> samples;  // interleaved
  double Seconds() const {
    return channels > 0 && sampleRate > 0 ? static_cast<double>(samples.size()) / channels / sampleRate : 0;
  }
};
std::optional<DecodedClip> DecodeClip(const std::string& encoded);

/// The phone's mixer on OpenAL, with clips decoded by libsndfile. Without an audio device it stays
/// silent but keeps every voice's state and time, so that the app behaves the same with no sound card.
class OpenAlAudioPort : public AudioPort {
 public:
  /// Opens the named device, or the system's default for "".
  explicit OpenAlAudioPort(const std::string& deviceName = {});
  ~OpenAlAudioPort() override;
  OpenAlAudioPort(const OpenAlAudioPort&) = delete;
  OpenAlAudioPort& operator=(const OpenAlAudioPort&) = delete;

  /// Whether a device was opened: false means silent.
  bool HasDevice() const { return context_ != nullptr; }

  void Preload(const std::shared_ptr<const AudioClip>& clip) override;
  VoiceId Play(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) override;
  void Update(VoiceId voice, const VoiceSettings& settings) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;

  /// For tests: the gain and pitch that OpenAL holds for a voice.
  std::optional<std::pair<float, float>> GainAndPitch(VoiceId voice) const;

 private:
  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    unsigned id = 0;
    double seconds = 0;
  };
  struct Voice {
    unsigned source = 0;
  };

  const Buffer* BufferFor(const std::shared_ptr<const AudioClip>& clip);
  void Apply(unsigned source, const VoiceSettings& settings);
  void Sweep();
  void AdvanceSilent() const;

  void* device_ = nullptr;
  void* context_ = nullptr;
  std::map<const AudioClip*, Buffer> buffers_;
  std::map<VoiceId, Voice> voices_;
  std::vector<unsigned> idleSources_;
  VoiceId next_ = 0;

  // Silent form: voices kept with their clip lengths on the wall clock.
  mutable RecordingAudioPort silent_{false};
  mutable std::chrono::steady_clock::time_point lastAdvance_ = std::chrono::steady_clock::now();
};

}  // namespace corvane
