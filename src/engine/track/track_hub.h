#pragma once

#include "engine/track/track.h"

#include <unordered_map>

namespace corvane::detail {

/// The track's state of each loaded scene: its events, its generator and its player. A scene's entry
/// goes when the scene unloads, and any entry made again while its objects are destroyed goes at the
/// next frame, so that no subscriber of one scene hears the next.
class TrackHub : public System {
 public:
  struct Entry {
    TrackEvents events;
    Handle<TrackGenerator> generator;
    Handle<TrackRider> player;
  };

  explicit TrackHub(Engine& engine) : engine_(&engine) {}
  static TrackHub& Of(Engine& engine);
  Entry& For(Scene& scene);

  void Frame(float) override;
  void SceneUnloading(Scene& scene) override;

 private:
  Engine* engine_;
  std::unordered_map<const Scene*, std::unique_ptr<Entry>> entries_;
  // Entries of unloaded scenes, kept to the next frame: a scene may unload inside one of its events.
  std::vector<std::unique_ptr<Entry>> gone_;
  bool prune_ = false;
};

}  // namespace corvane::detail
