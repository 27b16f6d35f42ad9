/*
 * Registers every scene before loading the first, letting command-line options override the
 * service address and opening scene.
 */
#include "app/app_runtime.h"
#include "app/registry.h"

#include "engine/scene/engine.h"
#include "platform/render/showcase_scene.h"

namespace corvane {

void StartApp(AppRuntime& app) {
  Engine& engine = app.GetEngine();
  RegisterShowcaseScene(engine);
  AppAddresses addresses = AppAddresses::FromEnvironment();
  if (std::string service = app.Options().service; !service.empty()) {
    // The address must be the root, so the 8-character API suffix goes.
    if (service.ends_with("/krv_api")) service.resize(service.size() - 8);
    addresses.service = service;
  }
  RegisterApp(engine, addresses);
  // Either branch yields a temporary, which the reference keeps alive.
  const std::string& first = app.Options().scene.empty() ? std::string(kFirstScene) : app.Options().scene;
  engine.LoadSceneNow(first);
}

}  // namespace corvane
