#include "platform/audio/openal_audio_port.h"

#include "engine/base/log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <sndfile.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace corvane {
namespace {

constexpr std::size_t kMaxSources = 64;
constexpr sf_count_t kMaxFrames = 44100 * 60 * 10;  // ten minutes: anything longer is not a clip

/// libsndfile reading from bytes in memory.
struct MemoryFile {
  const std::string& bytes;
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

}  // namespace

std::optional<DecodedClip> DecodeClip(const std::string& encoded) {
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

OpenAlAudioPort::OpenAlAudioPort(const std::string& deviceName) {
  // A machine without sound is normal, not an error worth OpenAL's own complaint.
  setenv("ALSOFT_LOGLEVEL", "0", 0);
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
  for (auto& [id, voice] : voices_) {
    alSourceStop(voice.source);
    idleSources_.push_back(voice.source);
  }
  for (unsigned source : idleSources_) alDeleteSources(1, &source);
  for (auto& [key, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context_));
  alcCloseDevice(static_cast<ALCdevice*>(device_));
}

const OpenAlAudioPort::Buffer* OpenAlAudioPort::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
  if (auto it = buffers_.find(clip.get()); it != buffers_.end()) {
    if (!it->second.clip.expired()) return &it->second;
    alDeleteBuffers(1, &it->second.id);  // a clip that died and whose address came back
    buffers_.erase(it);
  }
  auto decoded = clip->encoded ? DecodeClip(*clip->encoded) : std::nullopt;
  if (!decoded) {
    LogError("Audio clip {} cannot be decoded", clip->name);
    return nullptr;
  }
  Buffer buffer{clip, 0, decoded->Seconds()};
  alGetError();
  alGenBuffers(1, &buffer.id);
  alBufferData(buffer.id, decoded->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
               decoded->samples.data(), static_cast<ALsizei>(decoded->samples.size() * sizeof(short)),
               decoded->sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer.id);
    LogError("Audio clip {} cannot be loaded into the mixer", clip->name);
    return nullptr;
  }
  // Drop the buffers of clips that nothing holds any more, unless a voice still plays them.
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (!it->second.clip.expired()) {
      ++it;
      continue;
    }
    bool inUse = false;
    for (const auto& [id, voice] : voices_) {
      ALint bound = 0;
      alGetSourcei(voice.source, AL_BUFFER, &bound);
      inUse = inUse || static_cast<unsigned>(bound) == it->second.id;
    }
    if (inUse) {
      ++it;
      continue;
    }
    alDeleteBuffers(1, &it->second.id);
    it = buffers_.erase(it);
  }
  return &(buffers_[clip.get()] = buffer);
}

void OpenAlAudioPort::Preload(const std::shared_ptr<const AudioClip>& clip) {
  if (context_ && clip) BufferFor(clip);
}

void OpenAlAudioPort::Apply(unsigned source, const VoiceSettings& s) {
  alSourcef(source, AL_GAIN, s.muted ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f));
  alSourcef(source, AL_PITCH, std::clamp(s.pitch, 0.01f, 4.0f));
  alSourcei(source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
}

void OpenAlAudioPort::Sweep() {
  for (auto it = voices_.begin(); it != voices_.end();) {
    ALint state = AL_STOPPED;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING || state == AL_PAUSED) {
      ++it;
      continue;
    }
    alSourcei(it->second.source, AL_BUFFER, 0);
    idleSources_.push_back(it->second.source);
    it = voices_.erase(it);
  }
}

VoiceId OpenAlAudioPort::Play(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) {
  if (!clip) return 0;
  if (!context_) {
    AdvanceSilent();
    return silent_.Play(clip, settings);
  }
  const Buffer* buffer = BufferFor(clip);
  if (!buffer) return 0;
  Sweep();
  unsigned source = 0;
  if (!idleSources_.empty()) {
    source = idleSources_.back();
    idleSources_.pop_back();
  } else if (voices_.size() < kMaxSources) {
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
  } else {
    return 0;  // every voice is busy: a sound more is dropped rather than cutting one off
  }
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer->id));
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);  // not placed in the world: heard as it is
  alSource3f(source, AL_POSITION, 0, 0, 0);
  Apply(source, settings);
  alSourcePlay(source);
  VoiceId id = ++next_;
  voices_[id] = {source};
  return id;
}

void OpenAlAudioPort::Update(VoiceId voice, const VoiceSettings& settings) {
  if (!context_) return AdvanceSilent(), silent_.Update(voice, settings);
  if (auto it = voices_.find(voice); it != voices_.end()) Apply(it->second.source, settings);
}

void OpenAlAudioPort::SetPaused(VoiceId voice, bool paused) {
  if (!context_) return AdvanceSilent(), silent_.SetPaused(voice, paused);
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  ALint state = AL_STOPPED;
  alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
  if (paused && state == AL_PLAYING) alSourcePause(it->second.source);
  if (!paused && state == AL_PAUSED) alSourcePlay(it->second.source);
}

void OpenAlAudioPort::Stop(VoiceId voice) {
  if (!context_) return silent_.Stop(voice);
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  alSourceStop(it->second.source);
  alSourcei(it->second.source, AL_BUFFER, 0);
  idleSources_.push_back(it->second.source);
  voices_.erase(it);
}

bool OpenAlAudioPort::IsPlaying(VoiceId voice) const {
  if (!context_) {
    AdvanceSilent();
    return silent_.IsPlaying(voice);
  }
  auto it = voices_.find(voice);
  if (it == voices_.end()) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING || state == AL_PAUSED;
}

std::optional<std::pair<float, float>> OpenAlAudioPort::GainAndPitch(VoiceId voice) const {
  if (!context_) {
    const auto* v = silent_.Find(voice);
    if (!v) return std::nullopt;
    return std::pair{v->settings.muted ? 0.0f : v->settings.volume, v->settings.pitch};
  }
  auto it = voices_.find(voice);
  if (it == voices_.end()) return std::nullopt;
  float gain = 0, pitch = 0;
  alGetSourcef(it->second.source, AL_GAIN, &gain);
  alGetSourcef(it->second.source, AL_PITCH, &pitch);
  return std::pair{gain, pitch};
}

void OpenAlAudioPort::AdvanceSilent() const {
  auto now = std::chrono::steady_clock::now();
  silent_.Advance(std::chrono::duration<double>(now - lastAdvance_).count());
  lastAdvance_ = now;
}

}  // namespace corvane
