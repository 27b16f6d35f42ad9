/*
 * Registers a runner in its scene's slot from Awake to OnDestroy, so other code can look it up by
 * scene, and passes speed changes to the track follower.
 */
#include "games/vehicles/kartphysics/kart_runner.h"

#include "engine/scene/scene_slot.h"

#include <stdexcept>

namespace corvane {

void KartRunner::Awake() {
  TrackFollower::Awake();
  SceneSlot<KartRunner>::Claim(*this);
}

void KartRunner::OnDestroy() { SceneSlot<KartRunner>::Release(*this); }

KartRunner* KartRunner::Find(Scene& scene) { return SceneSlot<KartRunner>::Find(scene); }

// Throws when no runner is registered, so callers that can do without one should use Find.
KartRunner& KartRunner::GetSharedInstance(Scene& scene) {
  if (KartRunner* runner = Find(scene)) return *runner;
  throw std::runtime_error("KartRunner not initialized. Please check if it is available within the scene.");
}

void KartRunner::UpdateSpeed(float speed) {
  // Without a player kart there is no position to keep level with, so the speed is just stored.
  if (playerKart)
    KeepLevelWith(playerKart->GetTransform().Position(), speed);
  else
    followSpeed = speed;
}

}  // namespace corvane
