#pragma once

namespace corvane {

class Engine;

struct ContentServiceOptions {
  /// Play through the sound device; off (headless runs, tests) keeps a silent mixer with the same state.
  bool sound = true;
};

/// Gives the engine what bundles and sound need on this platform: the mesh and clip libraries that
/// loaded bundles fill, the mounting of verified bundles into Qt's resources, and the audio port.
/// A BundleManager picks the first three up with UseServicesOf.
void ProvideContentServices(Engine& engine, const ContentServiceOptions& options = {});

}  // namespace corvane
