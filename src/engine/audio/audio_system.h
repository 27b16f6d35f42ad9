#pragma once

#include "engine/audio/audio_port.h"
#include "engine/scene/engine.h"

namespace corvane {

/// Lets the engine's audio port finish its background work once a frame. Sound goes on at its own
/// speed when the game's time is scaled or stopped, so the port is given the real frame time.
class AudioSystem : public System {
 public:
  explicit AudioSystem(Engine& engine) : engine_(engine) {}
  void Frame(float) override {
    if (AudioPort* port = engine_.GetService<AudioPort>()) port->Pump(Engine::kFrameSeconds);
  }

 private:
  Engine& engine_;
};

}  // namespace corvane
