#pragma once

#include "engine/audio/audio_port.h"
#include "engine/audio/recording_audio_port.h"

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

/// Decodes a clip's Ogg bytes a piece at a time as it plays, reading them as it goes. At the end of a
/// clip that loops it goes on from the start within the same piece, so that the loop has no gap.
class ClipStream {
 public:
  /// Opens the clip `startSeconds` in, for pieces of `pieceFrames` frames; null when it cannot be read.
  static std::unique_ptr<ClipStream> Open(std::shared_ptr<const FileBytes> encoded, double startSeconds,
                                          int pieceFrames);

 private:
  struct Key {};

 public:
  explicit ClipStream(Key);
  ~ClipStream();
  ClipStream(const ClipStream&) = delete;
  ClipStream& operator=(const ClipStream&) = delete;

  /// The next piece, interleaved; empty once nothing is left to play.
  const std::vector<short>& Next(bool loop);
  int Channels() const;
  int SampleRate() const;
  /// Decoded to the end of a clip that did not loop.
  bool Ended() const { return ended_; }
  /// The samples it holds, in bytes.
  std::size_t HeldBytes() const { return piece_.capacity() * sizeof(short); }

 private:
  struct Decoder;
  std::unique_ptr<Decoder> decoder_;
  std::vector<short> piece_;
  int pieceFrames_ = 0;
  bool ended_ = false;
};

/// The phone's mixer on OpenAL, with clips decoded by libsndfile. Short clips (effects) are decoded
/// whole once and kept in one OpenAL buffer that all their voices share. Long ones (music) are
/// streamed: each voice decodes its clip a piece at a time into a few buffers queued on its source,
/// refilled in the Pump as they are played, and a loop goes on from the start in the same piece, so
/// that it has no gap; a tune holds a fraction of a second of samples rather than all of them.
/// Without an audio device it stays silent but keeps every voice's state and time, so that the app
/// behaves the same with no sound card. OpenAL has one current context, so a process has one of
/// these at a time.
class OpenAlAudioPort : public AudioPort {
 public:
  /// Clips up to this many encoded bytes are decoded whole (a fraction of a millisecond); longer
  /// ones are streamed.
  static constexpr std::size_t kDecodeWholeBytes = 64 * 1024;
  /// A streamed voice's buffers, and the frames that each holds: about 1.5 s in all at 44.1 kHz, so
  /// that a frame that takes long (a scene's load) does not run the queue dry.
  static constexpr int kStreamBuffers = 4;
  static constexpr int kStreamFrames = 16384;

  /// Opens the named device, or the system's default for "".
  explicit OpenAlAudioPort(const std::string& deviceName = {},
                           std::size_t decodeWholeBytes = kDecodeWholeBytes);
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
  /// For tests: whether a voice is streamed, and the samples that the port holds for its voices
  /// (streamed voices' pieces and short clips' buffers), in bytes.
  bool IsStreamed(VoiceId voice) const;
  std::size_t HeldSampleBytes() const;

 private:
  struct Stream;
  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    unsigned id = 0;  // 0 for a streamed clip
    std::size_t bytes = 0;
    bool streamed = false;
    bool failed = false;
  };
  struct Voice {
    Voice();
    Voice(Voice&&) noexcept;
    Voice& operator=(Voice&&) noexcept;
    ~Voice();
    unsigned source = 0;
    const AudioClip* clip = nullptr;
    VoiceSettings settings;
    bool paused = false;
    std::unique_ptr<Stream> stream;  // a streamed clip's decoder and buffers
  };

  Buffer* BufferFor(const std::shared_ptr<const AudioClip>& clip);
  bool Upload(const AudioClip& clip, Buffer& buffer, const DecodedClip& decoded);
  bool Start(Voice& voice, const Buffer& buffer);
  void Refill(Voice& voice);
  bool Ended(const Voice& voice) const;
  void Apply(const Voice& voice);
  void Release(Voice& voice);
  void Sweep();
  void DropDeadBuffers();

  std::size_t decodeWholeBytes_;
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
