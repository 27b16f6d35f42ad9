/*
 * Keeps each started voice as a map entry under a rising id and moves its position by arithmetic,
 * with no sound made. Play creates the entry; Update, SetPaused and Stop change it by id; Advance
 * ends a voice that reaches the end of its clip. Pump passes time on to Advance only when nothing
 * is remembered, so with a history the caller decides when time passes.
 */
#include "engine/audio/recording_audio_port.h"

#include <cmath>

namespace corvane {

void RecordingAudioPort::Preload(const std::shared_ptr<const AudioClip>& clip) {
  if (clip && remember_) preloaded_.push_back(clip->name);
}

VoiceId RecordingAudioPort::Play(const std::shared_ptr<const AudioClip>& clip,
                                 const VoiceSettings& settings) {
  if (!clip) return 0;
  // The id is raised before use, so the first is 1 and 0 stays free to mean that nothing was
  // started.
  Voice voice{++next_,
              clip->name,
              settings,
              false,
              true,
              StartPosition(settings, clip->lengthSeconds),
              clip->lengthSeconds};
  // Without a history, ended voices are swept out here, so an ended id can still be found until
  // the next Play.
  if (!remember_) std::erase_if(voices_, [](const auto& item) { return !item.second.playing; });
  voices_[voice.id] = voice;
  if (remember_) played_.push_back(clip->name);
  return voice.id;
}

void RecordingAudioPort::Update(VoiceId voice, const VoiceSettings& settings) {
  if (auto it = voices_.find(voice); it != voices_.end() && it->second.playing)
    it->second.settings = settings;
}

void RecordingAudioPort::SetPaused(VoiceId voice, bool paused) {
  if (auto it = voices_.find(voice); it != voices_.end() && it->second.playing) it->second.paused = paused;
}

void RecordingAudioPort::Stop(VoiceId voice) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.playing = false;
}

bool RecordingAudioPort::IsPlaying(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && v->playing;
}

void RecordingAudioPort::Pump(double seconds) {
  if (!remember_) Advance(seconds);
}

void RecordingAudioPort::Advance(double seconds) {
  for (auto& [id, v] : voices_) {
    if (!v.playing || v.paused) continue;
    v.position += seconds * v.settings.pitch;
    // An unknown length (0) never ends a voice. A looping clip of 2 seconds at position 4.5 goes
    // on at 0.5: fmod also covers a step longer than the clip.
    if (v.length <= 0 || v.position < v.length) continue;
    if (v.settings.loop)
      v.position = std::fmod(v.position, v.length);
    else
      v.playing = false;
  }
}

std::vector<RecordingAudioPort::Voice> RecordingAudioPort::Playing() const {
  std::vector<Voice> out;
  // The map is sorted by id and ids rise with each Play, which gives the order of starting.
  for (const auto& [id, v] : voices_)
    if (v.playing) out.push_back(v);
  return out;
}

const RecordingAudioPort::Voice* RecordingAudioPort::Find(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

void RecordingAudioPort::Clear() {
  voices_.clear();
  played_.clear();
  preloaded_.clear();
}

}  // namespace corvane
