/*
 * Keeps a game's sound effects by name and plays them through the app's audio controllers. Awake
 * publishes the component in a slot held by the engine, through which the static calls reach it
 * from any component. Load fills the clip map as assets arrive, and Play looks names up there, so
 * an effect asked for too early is silent.
 */
#include "minigame/game_sounds.h"

#include "core/asset_loader.h"
#include "core/audio.h"
#include "engine/audio/clip.h"
#include "engine/scene/engine.h"

namespace corvane {
namespace {

/// The newest scene's sounds, so that a game plays an effect without searching its objects.
struct SoundsSlot {
  Handle<GameSounds> sounds;
};

}  // namespace

void GameSounds::Awake() {
  Engine& engine = GetEngine();
  if (!engine.GetService<SoundsSlot>()) engine.SetService(std::make_shared<SoundsSlot>());
  // The slot outlives scenes: the latest GameSounds to wake replaces the one before it, and Of
  // returns null once that one is gone.
  engine.GetService<SoundsSlot>()->sounds = GetHandle<GameSounds>();
}

void GameSounds::Play(const Component& from, const std::string& name) {
  if (GameSounds* sounds = Of(from)) sounds->Play(name);
}

GameSounds* GameSounds::Of(const Component& from) {
  const auto* slot = from.GetEngine().GetService<SoundsSlot>();
  return slot ? slot->sounds.Get() : nullptr;
}

void GameSounds::Load(std::string bundle, const std::vector<std::string>& names) {
  AssetLoader* loader = AssetLoader::Find();
  if (!loader) return;
  auto self = GetHandle<GameSounds>();
  for (const std::string& name : names)
    loader->LoadAsset(
        bundle, name, AssetKind::AudioClip,
        [self, name](const AssetRef& ref) {
          // The reply may come after the scene has closed, so the component is reached through its
          // handle.
          GameSounds* sounds = self.Get();
          if (!sounds) return;
          auto* library = sounds->GetEngine().GetService<ClipLibrary>();
          // A clip the library lacks leaves no entry, so Play finds nothing and Clip returns null.
          if (auto clip = library ? library->Find(ref.Source()) : nullptr) sounds->clips_[name] = clip;
        },
        Lifetime(self.Weak()));
}

void GameSounds::Play(const std::string& name) {
  auto it = clips_.find(name);
  if (it == clips_.end()) return;
  if (AudioController* audio = AudioController::Find()) audio->PlaySoundEffect(it->second);
}

void GameSounds::PlayMusic(GameSoundEfect sound, CorvaneMusic music, const std::string& name) {
  // Music comes from a bundle: without the loader (tests, tools) the game plays in silence.
  InGameAudioController* player = InGameAudioController::Find();
  if (player && AssetLoader::Find()) player->PlayBackgroundMusic(sound, music, name);
}

void GameSounds::PlayTune(GameSoundEfect sound, const std::string& bundle, const std::string& name) {
  InGameAudioController* player = InGameAudioController::Find();
  if (player && AssetLoader::Find()) player->PlayBundleMusic(sound, bundle, name);
}

}  // namespace corvane
