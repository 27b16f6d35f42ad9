#pragma once

#include "core/ids.h"
#include "engine/scene/object.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

struct AudioClip;

/// A game's effects by name, fetched from its sound bundle when the scene starts and played on the
/// app's effects channel. A sound that has not arrived (or a run with no audio) plays nothing.
class GameSounds : public Component {
 public:
  void Load(std::string bundle, const std::vector<std::string>& names);
  void Play(const std::string& name);
  /// Plays one of the scene's effects from any of its components, without searching the scene.
  static void Play(const Component& from, const std::string& name);
  /// The scene's sounds, from any of its components; none in a scene without them.
  static GameSounds* Of(const Component& from);
  /// The game's tune on the music channel, through the scene's audio player.
  static void PlayMusic(GameSoundEfect sound, CorvaneMusic music, const std::string& name);
  /// A tune from a bundle of its own (a scene outside the game catalogue).
  static void PlayTune(GameSoundEfect sound, const std::string& bundle, const std::string& name);
  int Loaded() const { return static_cast<int>(clips_.size()); }
  /// A loaded effect, for a source of the game's own (a loop on a moving body); none before it arrives.
  std::shared_ptr<const AudioClip> Clip(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
  }
  bool WantsSteps() const override { return false; }

 protected:
  void Awake() override;

 private:
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace corvane
