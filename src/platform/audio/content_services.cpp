/*
 * Fills in the services and the audio system that an engine doesn't have yet, leaving those
 * already registered in place, so a caller can register its own first and a repeated call replaces
 * nothing.
 */
#include "platform/audio/content_services.h"

#include "engine/audio/audio_system.h"
#include "engine/audio/clip.h"
#include "engine/audio/recording_audio_port.h"
#include "engine/render/mesh.h"
#include "engine/scene/engine.h"
#include "platform/audio/openal_audio_port.h"
#include "platform/bundles/resource_mounts.h"

namespace corvane {

void ProvideContentServices(Engine& engine, const ContentServiceOptions& options) {
  if (!engine.GetService<MeshLibrary>()) engine.SetService<MeshLibrary>(std::make_shared<MeshLibrary>());
  if (!engine.GetService<ClipLibrary>()) engine.SetService<ClipLibrary>(std::make_shared<ClipLibrary>());
  if (!engine.GetService<ResourceMountPort>())
    engine.SetService<ResourceMountPort>(std::make_shared<QtResourceMounts>());
  // `options.sound` counts only when no port is registered yet.
  if (!engine.GetService<AudioPort>()) {
    std::shared_ptr<AudioPort> port;
    if (options.sound)
      port = std::make_shared<OpenAlAudioPort>();
    else
      port = std::make_shared<RecordingAudioPort>(false);
    engine.SetService<AudioPort>(std::move(port));
  }
  // Added last, when an AudioPort is sure to have been registered.
  if (!engine.GetSystem<AudioSystem>()) engine.AddSystem<AudioSystem>(engine);
}

}  // namespace corvane
