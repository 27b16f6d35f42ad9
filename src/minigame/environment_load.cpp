/*
 * Fetches a scene's environment and hands the built object to `take`. With a loader, its answer
 * and a timeout compete, and each asks `wanted` before acting. `wanted` must therefore turn false
 * once `take` has run, or the timeout would act as well.
 */
#include "minigame/environment_load.h"

#include "core/asset_loader.h"
#include "engine/scene/engine.h"

#include <utility>

namespace corvane {

void LoadEnvironment(Component& scene, const std::string& bundle, const std::string& name,
                     double timeoutSeconds, std::function<bool()> wanted, std::function<void(Object*)> take,
                     std::function<void()> timedOut) {
  AssetLoader* loader = AssetLoader::Find();
  if (!loader) {
    take(scene.GetEngine().Instantiate(bundle, name));
    return;
  }
  const Handle<Component> self = scene.GetHandle<Component>();
  // This callback copies `wanted` and `take`, because the timeout below needs them too and moves
  // them only after this call.
  loader->LoadAsset(
      bundle, name, AssetKind::Template,
      [self, wanted, take](const AssetRef& ref) {
        if (Component* owner = self.Get(); owner && wanted())
          take(owner->GetEngine().Instantiate(ref.bundle, ref.name));
      },
      Lifetime(self.Weak()));
  scene.Invoke("environment timeout", timeoutSeconds,
               [&scene, bundle, name, wanted = std::move(wanted), take = std::move(take),
                timedOut = std::move(timedOut)] {
                 if (!wanted()) return;
                 if (timedOut)
                   timedOut();
                 else
                   take(scene.GetEngine().Instantiate(bundle, name));
               });
}

}  // namespace corvane
