#pragma once

#include "engine/audio/audio_port.h"
#include "engine/audio/recording_audio_port.h"

#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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
std::optional<DecodedClip> DecodeClip(std::string_view encoded);

/// The phone's mixer on OpenAL, with clips decoded by libsndfile. Short clips are decoded at once; long
/// ones (music) on another thread, and a voice of such a clip starts in the Pump after it is ready, so
/// that starting a tune never stalls a frame. Without an audio device it stays silent but keeps every
/// voice's state and time, so that the app behaves the same with no sound card. OpenAL has one current
/// context, so a process has one of these at a time.
class OpenAlAudioPort : public AudioPort {
 public:
  /// Clips up to this many encoded bytes are decoded at once (a fraction of a millisecond).
  static constexpr std::size_t kDecodeInlineBytes = 64 * 1024;

  /// Opens the named device, or the system's default for "".
  explicit OpenAlAudioPort(const std::string& deviceName = {},
                           std::size_t decodeInlineBytes = kDecodeInlineBytes);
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
  void Pump(double seconds) override;

  /// For tests: the gain and pitch that OpenAL holds for a voice.
  std::optional<std::pair<float, float>> GainAndPitch(VoiceId voice) const;
  /// For tests: whether a voice waits for its clip to be decoded.
  bool IsWaiting(VoiceId voice) const;

 private:
  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    unsigned id = 0;  // 0 while decoding
    std::future<std::optional<DecodedClip>> decoding;
    bool failed = false;
  };
  struct Voice {
    unsigned source = 0;  // 0 while its clip is decoded
    const AudioClip* clip = nullptr;
    VoiceSettings settings;
    bool paused = false;
  };

  Buffer* BufferFor(const std::shared_ptr<const AudioClip>& clip);
  bool Upload(const AudioClip& clip, Buffer& buffer, const DecodedClip& decoded);
  bool Start(Voice& voice, const Buffer& buffer);
  void Apply(unsigned source, const VoiceSettings& settings);
  void Release(Voice& voice);
  void Sweep();
  void DropDeadBuffers();

  std::size_t decodeInlineBytes_;
  void* device_ = nullptr;
  void* context_ = nullptr;
  std::map<const AudioClip*, Buffer> buffers_;
  std::map<VoiceId, Voice> voices_;
  std::vector<unsigned> idleSources_;
  unsigned sourceCount_ = 0;
  VoiceId next_ = 0;

  // Silent form: voices kept with their clip lengths, played on the time that Pump is given.
  RecordingAudioPort silent_{false};
};

}  // namespace corvane
