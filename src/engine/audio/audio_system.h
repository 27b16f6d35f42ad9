#pragma once

#include "engine/audio/audio_port.h"
#include "engine/scene/engine.h"

#include <vector>

namespace corvane {

class AudioSource;
class AudioListener;

/// Lets the engine's audio port finish its background work once a frame, and places the sources that
/// are heard in the world (see AudioSource) relative to the scene's listener. Sound goes on at its own
/// speed when the game's time is scaled or stopped, so the port is given the real frame time.
class AudioSystem : public System {
 public:
  static constexpr float kSpeedOfSound = 343;  // metres a second

  explicit AudioSystem(Engine& engine) : engine_(engine) {}
  void Frame(float) override;

  void Enlist(AudioSource& source);
  void Discharge(AudioSource& source);
  void Enlist(AudioListener& listener);
  void Discharge(AudioListener& listener);
  /// Places a source that starts to sound before the next frame does it, as if both stood still.
  void PlaceNow(AudioSource& source);

 private:
  Engine& engine_;
  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;
  Vec3 listenerLast_{};
  const AudioListener* heardFrom_ = nullptr;
};

}  // namespace corvane
