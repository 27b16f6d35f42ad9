#include "games/vehicles/kartphysics/kart_runner.h"

#include "engine/scene/engine.h"

#include <stdexcept>

namespace corvane {

namespace {
KartRunner*& SharedRunner() {
  static KartRunner* runner = nullptr;
  return runner;
}
}  // namespace

void KartRunner::Awake() {
  TrackFollower::Awake();
  SharedRunner() = this;
}

void KartRunner::OnDestroy() {
  if (SharedRunner() == this) SharedRunner() = nullptr;
}

KartRunner& KartRunner::GetSharedInstance(Scene& scene) {
  KartRunner* r = SharedRunner();
  if (!r || r->IsDestroyed() || &r->GetScene() != &scene)
    if (!(r = scene.FindComponent<KartRunner>(true)))
      throw std::runtime_error("KartRunner is not initialised");
  return *r;
}

void KartRunner::UpdateSpeed(float speed) {
  if (playerKart)
    KeepLevelWith(playerKart->GetTransform().Position(), speed);
  else
    followSpeed = speed;
}

}  // namespace corvane
