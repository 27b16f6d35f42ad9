/*
 * Plays game sound through one app-wide player and a front for each scene. The scene's front turns
 * sound ids into clips from its own list, or fetches a track from an asset bundle, and hands the
 * clip to the shared player. The player keeps separate sources for effects, music and a secondary
 * channel, so each can be stopped or muted without touching the others. Music arrives through a
 * callback, so a track starts some time after the call that asked for it. Awake must run on both
 * components before their play methods are used.
 */
#include "core/audio.h"

#include "core/asset_loader.h"
#include "core/asset_tables.h"
#include "core/game_state.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"

namespace corvane {

using S = GameSoundEfect;

// Creates the three sources that the other methods dereference unchecked, so nothing may be played
// before this has run. Music alone is set to loop here.
void AudioController::Awake() {
  Register(*this);
  _soundAudioSource = &GetObject().Add<AudioSource>();
  _musicAudioSource = &GetObject().Add<AudioSource>();
  _musicAudioSource->SetLoop(true);
  _secondaryAudioSource = &GetObject().Add<AudioSource>();
}

// Clip names do not always follow the ids: BaselineBGM is stored as "BaselineBg". An id without a
// row here cannot be played through InGameAudioController::PlayBackgroundAudio, which then returns
// without a sound.
const std::map<GameSoundEfect, std::string_view>& AudioController::AudioMapping() {
  static const std::map<GameSoundEfect, std::string_view> mapping = {
      {S::AirhockeyBGM, "AirhockeyBGM"},
      {S::ArcheryBGM, "ArcheryGameBGM"},
      {S::BikeRaceBGM, "ZudodOdovBGM"},
      {S::BaselineBGM, "BaselineBg"},
      {S::BeatBoxBGM1, "BeatBoxBGM1"},
      {S::BeatBoxBGM2, "BeatBoxBGM2"},
      {S::BeatBoxBGM3, "BeatBoxBGM3"},
      {S::ColorChaseBGM, "ColorChaseBGM"},
      {S::ColorStackBGM, "ColorStackBGM"},
      {S::CubeRunnerBGM, "CubeRunnerBGM"},
      {S::DoodleBGM, "DoodleBGM"},
      {S::FunRunnerBGM, "FunRunnerBGM"},
      {S::VedUvoBG, "VeduvoBGM"},
      {S::BackgroundMusic, "ZidevoDazeroruzBGM"},
      {S::MightyMazeBGM, "MightyMazeBGM"},
      {S::MTBRiding, "MountainBikeBGM"},
      {S::GolfBGM, "GolfBGM"},
      {S::GliderBGM, "GliderBGM"},
      {S::BubbleBalanceBGM, "BubbleBalanceBGM"},
      {S::RacquetBGM, "Raquetball"},
      {S::TreasureHuntBGM, "TreasureHuntBGM"},
      {S::VurovezUvirIRE, "VurovezuvirIRE"},
      {S::SpaceInvaderBGM, "SpaceInvaderBGM"},
      {S::PlankTimerCenterRingLeaving, "PlankBGM1"},
      {S::PlankTimerMiddleRingLeaving, "PlankBGM2"},
      {S::SpaceEscapeProBGM, "SpaceEscapeProBGM"},
      {S::CABGM, "CABGM"},
      {S::BrickBreakerBGM, "BrickBreakerBGM"},
      {S::HNLevel1, "HNLevel1"},
      {S::HNLevel2, "HNLevel2"},
      {S::HNLevel3, "HNLevel3"},
      {S::HNLevel4, "HNLevel4"},
      {S::HNLevel5, "HNLevel5"},
      {S::HNLevel6, "HNLevel6"},
      {S::HNLevel7, "HNLevel7"},
      {S::HNLevel8, "HNLevel8"},
      {S::HNLevel9, "HNLevel9"},
      {S::HNLevel10, "HNLevel10"},
      {S::PlankWalkerBGM, "PlankWalkerBGM"},
      {S::WakeboardBGM, "WakeboardBGM"},
      {S::SkeetShootingBGM, "SkeetShootingBGM"},
      {S::FishingBGM, "FishingBGM"},
      {S::BobsledBGM, "BobsledBGM"},
      {S::DotBGM, "DotBGM"},
      {S::SnakeBGM, "SnakeBGM"},
      {S::JoustBGM, "JoustBGM"},
      {S::BrunchBuilderBGM, "BrunchBuilderBGM"},
      {S::DevereBGM, "DevereBGM"},
      {S::ColorChaseProBGM, "ColorChaseProBGM"},
      {S::StackTowersBGM, "StackTowersBGM"},
      {S::ToughRunnerBGM, "ToughRunnerBGM"},
      {S::ColorChaseProSquatBGM, "ColorChaseProSquatBGM"},
      {S::SpaceEscapeSquatBGM, "SpaceEscapeSquatBGM"},
  };
  return mapping;
}

// Loudness per track, with 0.6 for ids not listed. It also covers ids that have no row in
// AudioMapping, such as BeatBoxBGM5, since PlayBundleMusic takes its clip name from the caller and
// uses the id just for the volume.
float AudioController::BackgroundVolume(GameSoundEfect sound) {
  switch (sound) {
    case S::FunRunnerBGM:
      return 0.4f;
    case S::MTBRiding:
    case S::MTBChain:
      return 0.05f;
    case S::GliderBGM:
    case S::BeatBoxBGM3:
    case S::BeatBoxBGM5:
      return 1.0f;
    default:
      return 0.6f;
  }
}

void AudioController::PlaySoundEffect(const ClipRef& clip) {
  if (clip) _soundAudioSource->PlayOneShot(clip);
}

// Sets the volume anew for each track, so a level set earlier through SetMusicVolume lasts until
// the next track starts.
void AudioController::PlayBackgroundAudio(GameSoundEfect sound, const ClipRef& clip) {
  _musicAudioSource->SetClip(clip);
  _musicAudioSource->SetVolume(BackgroundVolume(sound));
  _musicAudioSource->Play();
}

// For tunes that come without a sound id to look up; the volume is the same 0.6 that
// BackgroundVolume gives by default.
void AudioController::PlayBackgroundMusic(const ClipRef& clip) {
  _musicAudioSource->SetClip(clip);
  _musicAudioSource->SetVolume(0.6f);
  _musicAudioSource->Play();
}

void AudioController::PlaySecondaryAudio(const ClipRef& clip) {
  _secondaryAudioSource->SetClip(clip);
  _secondaryAudioSource->SetVolume(0.6f);
  // The pitch stays on the source after this clip. PlaySecondaryAudioWithSound does not set it, so
  // its one-shots play at whatever pitch was set last, here or by PlaySecondaryBaselineAudio.
  _secondaryAudioSource->SetPitch(2);
  _secondaryAudioSource->Play();
}

// The volume is set on the source itself, so it changes even when the clip is null and nothing
// plays.
void AudioController::PlaySecondaryAudioWithSound(const ClipRef& clip, float volume) {
  _secondaryAudioSource->SetVolume(volume);
  if (clip) _secondaryAudioSource->PlayOneShot(clip);
}

// ---- InGameAudioController ----

void InGameAudioController::Awake() {
  // The newest scene's player wins; the previous scene's goes.
  if (InGameAudioController* older = Find(); older && older != this) older->GetObject().Destroy();
  // Registration follows the lookup of the older controller, because Find would otherwise be able
  // to return this one and leave the old object in place.
  Register(*this, false);
  // Getsound searches this public copy, so clips added to SceneSounds later are found. The coin
  // sound is still read from data_.
  SceneSounds = data_.Sounds;
}

// The first entry with the id wins, so a duplicate further down is never reached. Null means no
// entry, or an entry without a clip; the callers here treat both as silence.
ClipRef InGameAudioController::Getsound(GameSoundEfect sound) const {
  for (const Sound& s : SceneSounds)
    if (s.SoundType == sound) return s.SoundClip;
  return nullptr;
}

void InGameAudioController::PlaySoundEffect(GameSoundEfect sound) {
  if (ClipRef clip = Getsound(sound)) AudioController::GetSharedInstance().PlaySoundEffect(clip);
}

// The clip is looked up when the delay ends, not when it is scheduled, so it comes from
// SceneSounds as it stands then.
void InGameAudioController::playDelayedSoundEffect(GameSoundEfect sound, float seconds) {
  Invoke("DelayedSound", seconds, [this, sound] { PlaySoundEffect(sound); });
}

void InGameAudioController::PlayCommonCoinSoundEffect() {
  if (data_.CommonCoinSound) AudioController::GetSharedInstance().PlaySoundEffect(data_.CommonCoinSound);
}

void InGameAudioController::PlaySecondaryAudio(GameSoundEfect sound) {
  if (ClipRef clip = Getsound(sound)) AudioController::GetSharedInstance().PlaySecondaryAudio(clip);
}

void InGameAudioController::PlaySecondaryAudioWithVolume(GameSoundEfect sound, float volume) {
  if (ClipRef clip = Getsound(sound))
    AudioController::GetSharedInstance().PlaySecondaryAudioWithSound(clip, volume);
}

void InGameAudioController::PlaySecondaryAudioWithPitch(float pitch) {
  AudioController::GetSharedInstance().PlaySecondaryBaselineAudio(pitch);
}

// Shared fetch behind the background music methods. The loaded asset is a reference whose source
// names a clip in the ClipLibrary service; without that service or a matching clip, `play` is not
// called and the current music goes on.
void InGameAudioController::LoadMusic(const std::string& bundle, const std::string& name,
                                      std::function<void(const ClipRef&)> play) {
  // The callback captures the engine instead of this component, so it touches no member of a
  // controller that may be gone when the load ends. The weak reference passed as the lifetime does
  // not keep the controller alive either.
  Engine& engine = GetEngine();
  AssetLoader::GetSharedInstance().LoadAsset(
      bundle, name, AssetKind::AudioClip,
      [&engine, play = std::move(play)](const AssetRef& ref) {
        auto* clips = engine.GetService<ClipLibrary>();
        if (ClipRef clip = clips ? clips->Find(ref.Source()) : nullptr) play(clip);
      },
      Lifetime(weak_from_this()));
}

// Fetches from the bundle in ASSET_FOLDER_PATH: "bgmusic" at first, and after PlayBundleMusic or a
// music-table call, the bundle that call stored.
void InGameAudioController::PlayBackgroundAudio(GameSoundEfect sound) {
  auto row = AudioController::AudioMapping().find(sound);
  if (row == AudioController::AudioMapping().end()) return;
  LoadMusic(ASSET_FOLDER_PATH, std::string(row->second), [sound](const ClipRef& clip) {
    AudioController::GetSharedInstance().PlayBackgroundAudio(sound, clip);
  });
}

void InGameAudioController::PlayBackgroundMusic(GameSoundEfect sound, CorvaneMusic music,
                                                const std::string& bgmname) {
  // A game without a music bundle leaves both the current track and ASSET_FOLDER_PATH as they
  // were.
  auto bundle = MusicBundle(music);
  if (!bundle) return;
  PlayBundleMusic(sound, std::string(*bundle), bgmname);
}

void InGameAudioController::PlayBundleMusic(GameSoundEfect sound, const std::string& bundle,
                                            const std::string& name) {
  // Stored in the member, not just passed on, so later PlayBackgroundAudio calls on this
  // controller read from this bundle too.
  ASSET_FOLDER_PATH = bundle;
  LoadMusic(ASSET_FOLDER_PATH, name, [sound](const ClipRef& clip) {
    AudioController::GetSharedInstance().PlayBackgroundAudio(sound, clip);
  });
}

// Like PlayBackgroundMusic, but with no sound id, so the track plays at the fixed 0.6 instead of a
// volume chosen per track.
void InGameAudioController::PlayBackgroundVovedUvazoMusic(CorvaneMusic music, const std::string& bgmname) {
  Log("bgmname :{}", bgmname);
  auto bundle = MusicBundle(music);
  if (!bundle) return;
  ASSET_FOLDER_PATH = std::string(*bundle);
  LoadMusic(ASSET_FOLDER_PATH, bgmname,
            [](const ClipRef& clip) { AudioController::GetSharedInstance().PlayBackgroundMusic(clip); });
}

// These four act on the shared player, so they reach whatever it is playing, even if another
// scene's controller started it.
void InGameAudioController::StopSoundEffect() { AudioController::GetSharedInstance().StopSound(); }
void InGameAudioController::StopBackgroundAudio() { AudioController::GetSharedInstance().StopMusic(); }
void InGameAudioController::PauseBackground() { AudioController::GetSharedInstance().PauseMusic(); }
void InGameAudioController::ResumeBackground() { AudioController::GetSharedInstance().UnpauseMusic(); }

// Static, so a caller needs no controller at hand; with none registered it does nothing.
void InGameAudioController::UnloadIngameAudioController() {
  if (InGameAudioController* current = Find()) current->GetObject().Destroy();
}

}  // namespace corvane

namespace corvane {

// Plays through its own source and not through AudioController, so muting there has no effect on
// it. That is why it reads EnableSound itself, afresh at each enable.
void CrowAudioController::OnEnable() {
  GameState* state = GameState::Find();
  if (!state || !state->Settings.EnableSound || !CrowAudioSource || !CrowAudioClip) return;
  CrowAudioSource->SetClip(CrowAudioClip);
  CrowAudioSource->Play();
}

}  // namespace corvane
