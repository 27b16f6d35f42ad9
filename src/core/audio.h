#pragma once

#include "core/ids.h"
#include "core/services.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip.h"
#include "engine/scene/object.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace corvane {

using ClipRef = std::shared_ptr<const AudioClip>;

/// The app-wide player: effects (overlapping one-shots), looping music and a secondary channel. Mute
/// keeps a source playing silently.
class AudioController : public Component, public SharedInstance<AudioController> {
 public:
  static constexpr std::string_view kClassName = "AudioController";
  static constexpr std::string_view kMusicBundle = "bgmusic";

  void Awake() override;

  void PlaySoundEffect(const ClipRef& clip);
  void PlayBackgroundAudio(GameSoundEfect sound, const ClipRef& clip);
  void PlayBackgroundMusic(const ClipRef& clip);
  void PlaySecondaryAudio(const ClipRef& clip);
  void PlaySecondaryAudioWithSound(const ClipRef& clip, float volume);
  void PlaySecondaryBaselineAudio(float pitch) { _secondaryAudioSource->SetPitch(pitch); }
  void SetMusicVolume(float v) { _musicAudioSource->SetVolume(v); }
  void UpdateMusicVolume(float v) { _musicAudioSource->SetVolume(v); }
  void UpdateSoundEffectVolume(float v) { _soundAudioSource->SetVolume(v); }
  void MuteSound() { _soundAudioSource->SetMute(true); }
  void UnMuteSound() { _soundAudioSource->SetMute(false); }
  void MuteMusic() { _musicAudioSource->SetMute(true); }
  void UnMuteMusic() { _musicAudioSource->SetMute(false); }
  void MuteSecondarySound() { _secondaryAudioSource->SetMute(true); }
  void UnMuteSecondarySound() { _secondaryAudioSource->SetMute(false); }
  void StopSound() { _soundAudioSource->Stop(); }
  void StopMusic() { _musicAudioSource->Stop(); }
  void StopSecondarySound() { _secondaryAudioSource->Stop(); }
  void PauseMusic() { _musicAudioSource->Pause(); }
  void UnpauseMusic() { _musicAudioSource->UnPause(); }

  /// The music template name of each background track in "bgmusic".
  static const std::map<GameSoundEfect, std::string_view>& AudioMapping();
  static float BackgroundVolume(GameSoundEfect sound);

  AudioSource& Sound() { return *_soundAudioSource; }
  AudioSource& Music() { return *_musicAudioSource; }

 private:
  AudioSource* _soundAudioSource = nullptr;
  AudioSource* _musicAudioSource = nullptr;
  AudioSource* _secondaryAudioSource = nullptr;
};

struct Sound {
  GameSoundEfect SoundType;
  ClipRef SoundClip;
  std::string SoundNames;
};

/// The clips of one scene.
struct AudioData {
  ClipRef CommonCoinSound;
  std::vector<Sound> Sounds;
};

/// A scene's front to the app-wide player: sound ids to clips, and music fetched from bundles.
class InGameAudioController : public Component, public SharedInstance<InGameAudioController> {
 public:
  static constexpr std::string_view kClassName = "InGameAudioController";

  explicit InGameAudioController(AudioData data = {}) : data_(std::move(data)) {}
  void Awake() override;

  ClipRef Getsound(GameSoundEfect sound) const;
  void PlaySoundEffect(GameSoundEfect sound);
  void playDelayedSoundEffect(GameSoundEfect sound, float seconds);
  void PlayCommonCoinSoundEffect();
  void PlaySecondaryAudio(GameSoundEfect sound);
  void PlaySecondaryAudioWithVolume(GameSoundEfect sound, float volume);
  void PlaySecondaryAudioWithPitch(float pitch);
  void PlayBackgroundAudio(GameSoundEfect sound);
  void PlayBackgroundMusic(GameSoundEfect sound, CorvaneMusic music, const std::string& bgmname);
  /// A tune from a bundle of its own, for a scene that has no row in the music table.
  void PlayBundleMusic(GameSoundEfect sound, const std::string& bundle, const std::string& name);
  void PlayBackgroundVovedUvazoMusic(CorvaneMusic music, const std::string& bgmname);
  void StopSoundEffect();
  void StopBackgroundAudio();
  void PauseBackground();
  void ResumeBackground();
  static void UnloadIngameAudioController();

  std::vector<Sound> SceneSounds;
  std::string ASSET_FOLDER_PATH = std::string(AudioController::kMusicBundle);

 private:
  void LoadMusic(const std::string& bundle, const std::string& name,
                 std::function<void(const ClipRef&)> play);
  AudioData data_;
};

/// A bird call that plays whenever its object shows, while sound effects are on.
class CrowAudioController : public Component {
 public:
  void OnEnable() override;
  ClipRef CrowAudioClip;
  AudioSource* CrowAudioSource = nullptr;
};

}  // namespace corvane
