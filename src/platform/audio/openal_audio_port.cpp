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

}  // namespace

std::optional<DecodedClip> DecodeClip(std::string_view encoded) {
  MemoryFile file{encoded};
  SF_VIRTUAL_IO io{&MemoryFile::Length, &MemoryFile::Seek, &MemoryFile::Read, &MemoryFile::Write,
                   &MemoryFile::Tell};
  SF_INFO info{};
  SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &file);
  if (!sf) return std::nullopt;
  DecodedClip clip;
  clip.channels = info.channels;
  clip.sampleRate = info.samplerate;
  bool ok = (info.channels == 1 || info.channels == 2) && info.samplerate > 0 && info.frames > 0 &&
            info.frames <= kMaxFrames;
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

OpenAlAudioPort::OpenAlAudioPort(const std::string& deviceName, std::size_t decodeInlineBytes)
    : decodeInlineBytes_(decodeInlineBytes) {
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
  for (auto& [key, buffer] : buffers_)
    if (buffer.decoding.valid()) buffer.decoding.wait();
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
  alBufferData(buffer.id, decoded.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
               decoded.samples.data(), static_cast<ALsizei>(decoded.samples.size() * sizeof(short)),
               decoded.sampleRate);
  if (alGetError() == AL_NO_ERROR) return true;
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
    if (it->second.decoding.valid()) it->second.decoding.wait();
    if (it->second.id) alDeleteBuffers(1, &it->second.id);
    buffers_.erase(it);
  }
  DropDeadBuffers();
  Buffer& buffer = buffers_[clip.get()];
  buffer.clip = clip;
  std::shared_ptr<const FileBytes> bytes = clip->encoded;
  // Once decoded, the clip's bytes are read again only if it is decoded again.
  auto decode = [](const FileBytes& encoded) {
    auto decoded = DecodeClip(encoded.View());
    encoded.ForgetRead();
    return decoded;
  };
  if (!bytes) {
    buffer.failed = true;
  } else if (bytes->View().size() <= decodeInlineBytes_) {
    auto decoded = decode(*bytes);
    if (decoded) Upload(*clip, buffer, *decoded);
    buffer.failed = !decoded || buffer.failed;
  } else {
    buffer.decoding = std::async(std::launch::async, [bytes, decode] { return decode(*bytes); });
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
    bool inUse = !it->second.clip.expired() || it->second.decoding.valid();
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

void OpenAlAudioPort::Apply(unsigned source, const VoiceSettings& s) {
  alSourcef(source, AL_GAIN, s.muted ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f));
  alSourcef(source, AL_PITCH, std::clamp(s.pitch, 0.01f, 4.0f));
  alSourcei(source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
  // Heard from one unit away, on the listener's left or right as the pan says; a mono clip only.
  float pan = std::clamp(s.pan, -1.0f, 1.0f);
  alSource3f(source, AL_POSITION, pan, 0, -std::sqrt(1 - pan * pan));
}

void OpenAlAudioPort::Release(Voice& voice) {
  if (!voice.source) return;
  alSourceStop(voice.source);
  alSourcei(voice.source, AL_BUFFER, 0);
  idleSources_.push_back(voice.source);
  voice.source = 0;
}

void OpenAlAudioPort::Sweep() {
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (!it->second.source) {
      ++it;
      continue;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING || state == AL_PAUSED) {
      ++it;
      continue;
    }
    Release(it->second);
    it = voices_.erase(it);
  }
}

bool OpenAlAudioPort::Start(Voice& voice, const Buffer& buffer) {
  unsigned source = 0;
  if (!idleSources_.empty()) {
    source = idleSources_.back();
    idleSources_.pop_back();
  } else if (sourceCount_ < kMaxSources) {
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return false;
    ++sourceCount_;
  } else {
    return false;  // every source is busy: a sound more is dropped rather than cutting one off
  }
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer.id));
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);  // not placed in the world: heard as it is
  Apply(source, voice.settings);
  if (double at = StartPosition(voice.settings, voice.clip ? voice.clip->lengthSeconds : 0); at > 0)
    alSourcef(source, AL_SEC_OFFSET, static_cast<float>(at));
  alSourcePlay(source);
  if (voice.paused) alSourcePause(source);
  voice.source = source;
  return true;
}

VoiceId OpenAlAudioPort::Play(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) {
  if (!clip) return 0;
  if (!context_) return silent_.Play(clip, settings);
  Sweep();
  Buffer* buffer = BufferFor(clip);
  if (!buffer) return 0;
  Voice voice{0, clip.get(), settings, false};
  if (buffer->id && !Start(voice, *buffer)) return 0;
  VoiceId id = ++next_;
  voices_[id] = voice;
  return id;
}

void OpenAlAudioPort::Pump(double seconds) {
  if (!context_) return silent_.Pump(seconds);
  for (auto& [key, buffer] : buffers_) {
    if (!buffer.decoding.valid() ||
        buffer.decoding.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
      continue;
    auto decoded = buffer.decoding.get();
    auto clip = buffer.clip.lock();
    if (!decoded) {
      buffer.failed = true;
      LogError("Audio clip {} cannot be decoded", clip ? clip->name : "?");
    } else if (clip) {
      Upload(*clip, buffer, *decoded);
    } else {
      buffer.failed = true;  // nothing wants it any more
    }
    // The voices that waited for it start now, as they were last set; they start late, not short.
    for (auto it = voices_.begin(); it != voices_.end();) {
      Voice& voice = it->second;
      bool waiting = voice.clip == key && !voice.source;
      if (waiting && (buffer.failed || !Start(voice, buffer))) {
        it = voices_.erase(it);
        continue;
      }
      ++it;
    }
  }
}

void OpenAlAudioPort::Update(VoiceId voice, const VoiceSettings& settings) {
  if (!context_) return silent_.Update(voice, settings);
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.settings = settings;
  if (it->second.source) Apply(it->second.source, settings);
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
  if (it == voices_.end()) return false;
  if (!it->second.source) return true;  // waiting for its clip
  ALint state = AL_STOPPED;
  alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING || state == AL_PAUSED;
}

bool OpenAlAudioPort::IsWaiting(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && !it->second.source;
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
