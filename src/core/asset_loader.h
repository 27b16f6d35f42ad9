#pragma once

#include "core/asset_tables.h"
#include "core/services.h"
#include "engine/base/handle.h"
#include "engine/bundles/bundle.h"
#include "engine/scene/object.h"

#include <any>
#include <cstdint>
#include <functional>
#include <string>

namespace corvane {

/// Where bundles come from: the app's bundle manager, or everything at hand in tests and the desktop
/// build. Every callback comes on the main thread; a bundle that cannot be had answers false.
class BundleSource {
 public:
  virtual ~BundleSource() = default;
  /// Loads the manifest; false when it can be had neither from the network nor from the cache.
  virtual void Initialize(std::function<void(bool)> done) = 0;
  /// Brings a bundle and its dependencies into memory, from the cache or the network.
  virtual void Fetch(const std::string& bundle, std::uint32_t cacheVersion,
                     std::function<void(bool)> done) = 0;
  /// Whether a fetched bundle holds an object of that name and kind.
  virtual bool Contains(const std::string& bundle, const std::string& name, AssetKind kind) const = 0;
  /// The file that the video player opens for a video of a fetched bundle, "" when there is none.
  virtual std::string VideoFile(const std::string& /*bundle*/, const std::string& /*name*/) const {
    return {};
  }
  /// The text of a fetched bundle's text object, "" when there is none.
  virtual std::string Text(const std::string& /*bundle*/, const std::string& /*name*/) const { return {}; }
  /// Drops a bundle from memory; it stays in the cache.
  virtual void Release(const std::string& /*bundle*/) {}
  virtual void ReleaseAll() {}
  /// The device cache is ready for downloads.
  virtual bool CacheReady() const { return true; }
};

class BundleManager;

/// The app's bundle manager as a bundle source.
class ManagerBundleSource : public BundleSource {
 public:
  explicit ManagerBundleSource(BundleManager& manager) : manager_(manager) {}
  void Initialize(std::function<void(bool)> done) override;
  void Fetch(const std::string& bundle, std::uint32_t cacheVersion, std::function<void(bool)> done) override;
  bool Contains(const std::string& bundle, const std::string& name, AssetKind kind) const override;
  std::string VideoFile(const std::string& bundle, const std::string& name) const override;
  std::string Text(const std::string& bundle, const std::string& name) const override;
  void Release(const std::string& bundle) override;
  void ReleaseAll() override;

 private:
  BundleManager& manager_;
};

/// One object of a bundle: a template to build, a picture source, a text or a clip by name.
struct AssetRef {
  std::string bundle;
  std::string name;
  /// "bundle:name", the form the drawing side resolves.
  std::string Source() const { return bundle + ":" + name; }
};

/// Builds screens for the navigator and hands single assets to screens, games and audio. Bundles come
/// from the engine's BundleSource service; when none is set, bundles are the templates compiled in.
class AssetLoader : public Component, public SharedInstance<AssetLoader> {
 public:
  static constexpr std::string_view kClassName = "AssetLoader";
  using ScreenLoaded = std::function<void(Object&)>;

  void Awake() override;

  /// Whether the id has a bundle row, a template name and a registered template.
  bool CanLoadScreen(GameScreen screen) const;
  /// Builds the screen under the UI root, shows it with the arguments and hands it to `loaded`. False at
  /// once when the id cannot be built; `failed` runs when the bundle cannot be had later.
  bool LoadScreen(GameScreen screen, std::any arguments, ScreenLoaded loaded,
                  std::function<void()> failed = {});
  /// Fetches the bundle and hands over the named object when it exists; a miss never calls back.
  void LoadAsset(std::string bundle, std::string name, AssetKind kind,
                 std::function<void(const AssetRef&)> loaded, Lifetime owner = {});
  void UnloadScreen(Object& screen) { screen.Destroy(); }
  void UnloadAsset(Object& object) { object.Destroy(); }

  void InitUIRoot();
  void ClearUIRoot() { _uiRoot.Reset(); }
  Object* UIRoot() const { return _uiRoot.Get(); }

  /// Sets the bundle source; the first load initialises it.
  void SetBundleSource(BundleSource* source) { source_ = source; }
  BundleSource* Source() const { return source_; }

 private:
  Task Fetch(std::string bundle, std::function<void(bool)> done);
  void EnsureInitialized();

  BundleSource* source_ = nullptr;
  bool _isAssetBundleManagerInitialized = false;
  bool initializing_ = false;
  static constexpr double kInitializeRetrySeconds = 1;
  double nextInitialize_ = 0;
  Handle<Object> _uiRoot;
};

}  // namespace corvane
