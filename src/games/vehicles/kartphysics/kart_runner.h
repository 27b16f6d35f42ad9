#pragma once

#include "engine/track/riders.h"

namespace corvane {

/// Rides the track level with the player's vehicle (a kart, a sled): each step its follow speed is the
/// vehicle's target speed plus how far the vehicle is ahead of it, so that it stays beside the vehicle
/// and its heading is always the track's heading there.
class KartRunner : public Copyable<KartRunner, TrackFollower> {
 public:
  Object* playerKart = nullptr;

  void Awake() override;
  void OnDestroy() override;
  void StartRunner() { follow = true; }
  void ResetRunner() { follow = true; }
  void StopRunner() { follow = false; }
  void UpdateSpeed(float speed);
  Vec3 GetPosition() const { return GetTransform().Position(); }
  Quat GetRotation() const { return GetTransform().Rotation(); }
  double GetPlayerPercent() const { return TrackPercent(); }
  /// The scene's runner, or none.
  static KartRunner* Find(Scene& scene);
  /// The scene's runner; throws when there is none.
  static KartRunner& GetSharedInstance(Scene& scene);
};

}  // namespace corvane
