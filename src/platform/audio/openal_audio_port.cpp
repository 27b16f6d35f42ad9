#include "platform/audio/openal_audio_port.h"

#include "engine/base/log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace corvane {
namespace {

constexpr std::size_t kMaxSources = 64;
constexpr sf_count_t kMaxFrames = 44100 * 60 * 10;  // ten minutes: anything longer is not a clip

/// libsndfile reading from bytes in memory.
struct MemoryFile {
  std::string_view bytes;
  sf_count_t at = 0;

  static sf_count_t Length(void* self) {
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(self)->bytes.size());
  }
  static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
    auto* f = static_cast<MemoryFile*>(self);
    sf_count_t base = whence == SEEK_CUR ? f->at : whence == SEEK_END ? Length(self) : 0;
    f->at = std::clamp<sf_count_t>(base + offset, 0, Length(self));
    return f->at;
  }
  static sf_count_t Read(void* out, sf_count_t count, void* self) {
    auto* f = static_cast<MemoryFile*>(self);
    sf_count_t n = std::min(count, Length(self) - f->at);
    std::memcpy(out, f->bytes.data() + f->at, static_cast<std::size_t>(n));
    f->at += n;
    return n;
  }
  static sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
  static sf_count_t Tell(void* self) { return static_cast<MemoryFile*>(self)->at; }
};

/// Whether a desktop Linux has any sound at all, asked before OpenAL probes for it (the sound
/// libraries complain loudly on a server with none). Elsewhere there always is a sound system.
bool SoundSystemPresent() {
#if defined(__linux__) && !defined(__ANDROID__)
  if (std::getenv("ALSOFT_DRIVERS") || std::getenv("PULSE_SERVER")) return true;
  std::error_code ignored;
  if (std::filesystem::exists("/dev/snd", ignored)) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return runtime && (std::filesystem::exists(std::string(runtime) + "/pulse/native", ignored) ||
                     std::filesystem::exists(std::string(runtime) + "/pipewire-0", ignored));
#else
  return true;
#endif
}

SF_VIRTUAL_IO MemoryIo() {
  return {&MemoryFile::Length, &MemoryFile::Seek, &MemoryFile::Read, &MemoryFile::Write, &MemoryFile::Tell};
}

/// Whether the mixer takes what a decoder reads: mono or stereo, of a length that a clip may have.
bool Playable(const SF_INFO& info) {
  return (info.channels == 1 || info.channels == 2) && info.samplerate > 0 && info.frames > 0 &&
         info.frames <= kMaxFrames;
}

ALenum FormatOf(int channels) { return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

}  // namespace

std::optional<DecodedClip> DecodeClip(std::string_view encoded) {
  MemoryFile file{encoded};
  SF_VIRTUAL_IO io = MemoryIo();
  SF_INFO info{};
  SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &file);
  if (!sf) return std::nullopt;
  DecodedClip clip;
  clip.channels = info.channels;
  clip.sampleRate = info.samplerate;
  bool ok = Playable(info);
  if (ok) {
    clip.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
    sf_count_t read = sf_readf_short(sf, clip.samples.data(), info.frames);
    clip.samples.resize(static_cast<std::size_t>(std::max<sf_count_t>(read, 0) * info.channels));
    ok = read > 0;
  }
  sf_close(sf);
  if (!ok) return std::nullopt;
  return clip;
}

struct ClipStream::Decoder {
  std::shared_ptr<const FileBytes> bytes;
  MemoryFile file;
  SF_VIRTUAL_IO io = MemoryIo();
  SF_INFO info{};
  SNDFILE* sf = nullptr;

  ~Decoder() {
    if (sf) sf_close(sf);
    if (bytes) bytes->ForgetRead();
  }
};

std::unique_ptr<ClipStream> ClipStream::Open(std::shared_ptr<const FileBytes> encoded, double startSeconds,
                                             int pieceFrames) {
  if (!encoded || pieceFrames <= 0) return nullptr;
  auto stream = std::make_unique<ClipStream>(Key{});
  stream->decoder_ = std::make_unique<Decoder>();
  Decoder& d = *stream->decoder_;
  d.bytes = std::move(encoded);
  d.file.bytes = d.bytes->View();
  d.sf = sf_open_virtual(&d.io, SFM_READ, &d.info, &d.file);
  if (!d.sf || !Playable(d.info)) return nullptr;
  const auto at = static_cast<sf_count_t>(startSeconds * d.info.samplerate);
  if (at > 0 && sf_seek(d.sf, std::min(at, d.info.frames), SEEK_SET) < 0) return nullptr;
  stream->pieceFrames_ = pieceFrames;
  stream->piece_.reserve(static_cast<std::size_t>(pieceFrames) * d.info.channels);
  return stream;
}

ClipStream::ClipStream(Key) {}
ClipStream::~ClipStream() = default;

int ClipStream::Channels() const { return decoder_->info.channels; }
int ClipStream::SampleRate() const { return decoder_->info.samplerate; }

const std::vector<short>& ClipStream::Next(bool loop) {
  Decoder& d = *decoder_;
  const sf_count_t channels = d.info.channels;
  piece_.resize(static_cast<std::size_t>(pieceFrames_ * channels));
  sf_count_t filled = 0;
  bool wrapped = false;
  while (!ended_ && filled < pieceFrames_) {
    const sf_count_t read = sf_readf_short(d.sf, piece_.data() + filled * channels, pieceFrames_ - filled);
    filled += std::max<sf_count_t>(read, 0);
    if (filled == pieceFrames_) break;
    // The end of the clip. A loop goes on from its start, once a piece, so that a clip that cannot
    // be read again ends rather than spinning.
    if (!loop || wrapped || sf_seek(d.sf, 0, SEEK_SET) != 0) {
      ended_ = true;
      break;
    }
    wrapped = true;
    d.bytes->ForgetRead();  // what was read of it is read again from here on
  }
  piece_.resize(static_cast<std::size_t>(filled * channels));
  return piece_;
}

/// A streamed voice: its decoder and the buffers queued on its source, which are OpenAL's and
/// deleted by the port, which holds the context.
struct OpenAlAudioPort::Stream {
  std::unique_ptr<ClipStream> clip;
  unsigned buffers[kStreamBuffers] = {};
  int primed = 0;  // buffers queued for the first time so far

  /// Decodes the next piece into `buffer`; false when nothing is left to play.
  bool Fill(unsigned buffer, bool loop) {
    const std::vector<short>& piece = clip->Next(loop);
    if (piece.empty()) return false;
    alBufferData(buffer, FormatOf(clip->Channels()), piece.data(),
                 static_cast<ALsizei>(piece.size() * sizeof(short)), clip->SampleRate());
    return true;
  }
};

OpenAlAudioPort::Voice::Voice() = default;
OpenAlAudioPort::Voice::Voice(Voice&&) noexcept = default;
OpenAlAudioPort::Voice& OpenAlAudioPort::Voice::operator=(Voice&&) noexcept = default;
OpenAlAudioPort::Voice::~Voice() = default;

OpenAlAudioPort::OpenAlAudioPort(const std::string& deviceName, std::size_t decodeWholeBytes)
    : decodeWholeBytes_(decodeWholeBytes) {
  // A machine without sound is normal, not an error worth OpenAL's own complaint.
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  if (deviceName.empty() && !SoundSystemPresent()) {
    Log("No audio device: sound stays silent");
    return;
  }
  ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
  if (!device) {
    Log("No audio device: sound stays silent");
    return;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    Log("The audio device cannot be used: sound stays silent");
    return;
  }
  device_ = device;
  context_ = context;
}

OpenAlAudioPort::~OpenAlAudioPort() {
  if (!context_) return;
  for (auto& [id, voice] : voices_) Release(voice);
  for (unsigned source : idleSources_) alDeleteSources(1, &source);
  for (auto& [key, buffer] : buffers_)
    if (buffer.id) alDeleteBuffers(1, &buffer.id);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context_));
  alcCloseDevice(static_cast<ALCdevice*>(device_));
}

bool OpenAlAudioPort::Upload(const AudioClip& clip, Buffer& buffer, const DecodedClip& decoded) {
  alGetError();
  alGenBuffers(1, &buffer.id);
  const std::size_t bytes = decoded.samples.size() * sizeof(short);
  alBufferData(buffer.id, FormatOf(decoded.channels), decoded.samples.data(), static_cast<ALsizei>(bytes),
               decoded.sampleRate);
  if (alGetError() == AL_NO_ERROR) {
    buffer.bytes = bytes;
    return true;
  }
  alDeleteBuffers(1, &buffer.id);
  buffer.id = 0;
  buffer.failed = true;
  LogError("Audio clip {} cannot be loaded into the mixer", clip.name);
  return false;
}

OpenAlAudioPort::Buffer* OpenAlAudioPort::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
  if (auto it = buffers_.find(clip.get()); it != buffers_.end()) {
    if (!it->second.clip.expired()) return it->second.failed ? nullptr : &it->second;
    // A clip that died and whose address came back.
    if (it->second.id) alDeleteBuffers(1, &it->second.id);
    buffers_.erase(it);
  }
  DropDeadBuffers();
  Buffer& buffer = buffers_[clip.get()];
  buffer.clip = clip;
  const std::shared_ptr<const FileBytes>& bytes = clip->encoded;
  if (!bytes) {
    buffer.failed = true;
  } else if (bytes->View().size() > decodeWholeBytes_) {
    // Each voice decodes it as it plays; its head is read now, so that a clip that cannot be
    // decoded is known at once.
    buffer.streamed = true;
    buffer.failed = !ClipStream::Open(bytes, 0, 1);
  } else {
    auto decoded = DecodeClip(bytes->View());
    // Once decoded, the clip's bytes are read again only if it is decoded again.
    bytes->ForgetRead();
    if (decoded) Upload(*clip, buffer, *decoded);
    buffer.failed = !decoded || buffer.failed;
  }
  if (buffer.failed) {
    LogError("Audio clip {} cannot be decoded", clip->name);
    return nullptr;
  }
  return &buffer;
}

void OpenAlAudioPort::DropDeadBuffers() {
  // The buffers of clips that nothing holds any more go, unless a voice still plays them.
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    bool inUse = !it->second.clip.expired();
    for (const auto& [id, voice] : voices_) inUse = inUse || voice.clip == it->first;
    if (inUse) {
      ++it;
      continue;
    }
    if (it->second.id) alDeleteBuffers(1, &it->second.id);
    it = buffers_.erase(it);
  }
}

void OpenAlAudioPort::Preload(const std::shared_ptr<const AudioClip>& clip) {
  if (context_ && clip) BufferFor(clip);
}

void OpenAlAudioPort::Apply(const Voice& voice) {
  const VoiceSettings& s = voice.settings;
  alSourcef(voice.source, AL_GAIN, s.muted ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f));
  alSourcef(voice.source, AL_PITCH, std::clamp(s.pitch, 0.01f, 4.0f));
  // A streamed voice loops in its decoder; its source plays the queue through once.
  alSourcei(voice.source, AL_LOOPING, s.loop && !voice.stream ? AL_TRUE : AL_FALSE);
  // Heard from one unit away, on the listener's left or right as the pan says; a mono clip only.
  float pan = std::clamp(s.pan, -1.0f, 1.0f);
  alSource3f(voice.source, AL_POSITION, pan, 0, -std::sqrt(1 - pan * pan));
}

void OpenAlAudioPort::Release(Voice& voice) {
  if (voice.source) {
    alSourceStop(voice.source);
    // Also takes a stopped source's queue off it, so that its buffers can go.
    alSourcei(voice.source, AL_BUFFER, 0);
    idleSources_.push_back(voice.source);
    voice.source = 0;
  }
  if (voice.stream) {
    alDeleteBuffers(kStreamBuffers, voice.stream->buffers);
    voice.stream.reset();
  }
}

bool OpenAlAudioPort::Ended(const Voice& voice) const {
  ALint state = AL_STOPPED;
  alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING || state == AL_PAUSED) return false;
  // A stream that ran dry between two pumps plays on at the next.
  return !voice.stream || voice.stream->clip->Ended();
}

void OpenAlAudioPort::Sweep() {
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (!Ended(it->second)) {
      ++it;
      continue;
    }
    Release(it->second);
    it = voices_.erase(it);
  }
}

bool OpenAlAudioPort::Start(Voice& voice, const Buffer& buffer) {
  const double at = StartPosition(voice.settings, voice.clip ? voice.clip->lengthSeconds : 0);
  if (buffer.streamed) {
    auto decoder = ClipStream::Open(voice.clip->encoded, at, kStreamFrames);
    if (decoder) {
      voice.stream = std::make_unique<Stream>();
      voice.stream->clip = std::move(decoder);
    } else {
      LogError("Audio clip {} cannot be decoded", voice.clip->name);
      return false;
    }
  }
  unsigned source = 0;
  if (!idleSources_.empty()) {
    source = idleSources_.back();
    idleSources_.pop_back();
  } else if (sourceCount_ < kMaxSources) {
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
      voice.stream.reset();
      return false;
    }
    ++sourceCount_;
  } else {
    voice.stream.reset();
    return false;  // every source is busy: a sound more is dropped rather than cutting one off
  }
  voice.source = source;
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);  // not placed in the world: heard as it is
  Apply(voice);
  if (voice.stream) {
    alSourcei(source, AL_BUFFER, 0);
    alGetError();
    alGenBuffers(kStreamBuffers, voice.stream->buffers);
    if (alGetError() != AL_NO_ERROR) {
      std::fill(std::begin(voice.stream->buffers), std::end(voice.stream->buffers), 0u);
      Release(voice);
      return false;
    }
    // One piece to start with; the pumps of the next frames add the others, a piece a frame.
    Stream& stream = *voice.stream;
    if (stream.Fill(stream.buffers[0], voice.settings.loop)) alSourceQueueBuffers(source, 1, stream.buffers);
    stream.primed = 1;
  } else {
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer.id));
    if (at > 0) alSourcef(source, AL_SEC_OFFSET, static_cast<float>(at));
  }
  alSourcePlay(source);
  if (voice.paused) alSourcePause(source);
  return true;
}

void OpenAlAudioPort::Refill(Voice& voice) {
  Stream& stream = *voice.stream;
  ALint processed = 0;
  alGetSourcei(voice.source, AL_BUFFERS_PROCESSED, &processed);
  bool queued = false;
  for (; processed > 0; --processed) {
    unsigned id = 0;
    alSourceUnqueueBuffers(voice.source, 1, &id);
    if (!stream.Fill(id, voice.settings.loop)) break;
    alSourceQueueBuffers(voice.source, 1, &id);
    queued = true;
  }
  if (stream.primed < kStreamBuffers && stream.Fill(stream.buffers[stream.primed], voice.settings.loop)) {
    alSourceQueueBuffers(voice.source, 1, &stream.buffers[stream.primed++]);
    queued = true;
  }
  // A queue that ran dry while nobody pumped (a long frame) stopped its source: it goes on.
  ALint state = AL_STOPPED;
  alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
  if (queued && state == AL_STOPPED && !voice.paused) alSourcePlay(voice.source);
}

VoiceId OpenAlAudioPort::Play(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) {
  if (!clip) return 0;
  if (!context_) return silent_.Play(clip, settings);
  Sweep();
  Buffer* buffer = BufferFor(clip);
  if (!buffer) return 0;
  Voice voice;
  voice.clip = clip.get();
  voice.settings = settings;
  if (!Start(voice, *buffer)) return 0;
  VoiceId id = ++next_;
  voices_[id] = std::move(voice);
  return id;
}

void OpenAlAudioPort::Pump(double seconds) {
  if (!context_) return silent_.Pump(seconds);
  for (auto& [id, voice] : voices_)
    if (voice.stream && voice.source) Refill(voice);
  // A stream that has played to its end gives back its pieces and source now.
  Sweep();
}

void OpenAlAudioPort::Update(VoiceId voice, const VoiceSettings& settings) {
  if (!context_) return silent_.Update(voice, settings);
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.settings = settings;
  if (it->second.source) Apply(it->second);
}

void OpenAlAudioPort::SetPaused(VoiceId voice, bool paused) {
  if (!context_) return silent_.SetPaused(voice, paused);
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.paused = paused;
  if (!it->second.source) return;
  ALint state = AL_STOPPED;
  alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
  if (paused && state == AL_PLAYING) alSourcePause(it->second.source);
  if (!paused && state == AL_PAUSED) alSourcePlay(it->second.source);
}

void OpenAlAudioPort::Stop(VoiceId voice) {
  if (!context_) return silent_.Stop(voice);
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  Release(it->second);
  voices_.erase(it);
}

bool OpenAlAudioPort::IsPlaying(VoiceId voice) const {
  if (!context_) return silent_.IsPlaying(voice);
  auto it = voices_.find(voice);
  return it != voices_.end() && it->second.source && !Ended(it->second);
}

bool OpenAlAudioPort::IsStreamed(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && it->second.stream;
}

std::size_t OpenAlAudioPort::HeldSampleBytes() const {
  std::size_t bytes = 0;
  for (const auto& [key, buffer] : buffers_) bytes += buffer.bytes;
  for (const auto& [id, voice] : voices_)
    if (voice.stream) bytes += (kStreamBuffers + 1) * voice.stream->clip->HeldBytes();
  return bytes;
}

std::optional<std::pair<float, float>> OpenAlAudioPort::GainAndPitch(VoiceId voice) const {
  if (!context_) {
    const auto* v = silent_.Find(voice);
    if (!v) return std::nullopt;
    return std::pair{v->settings.muted ? 0.0f : v->settings.volume, v->settings.pitch};
  }
  auto it = voices_.find(voice);
  if (it == voices_.end() || !it->second.source) return std::nullopt;
  float gain = 0, pitch = 0;
  alGetSourcef(it->second.source, AL_GAIN, &gain);
  alGetSourcef(it->second.source, AL_PITCH, &pitch);
  return std::pair{gain, pitch};
}

}  // namespace corvane
