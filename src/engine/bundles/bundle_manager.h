#pragma once

#include "engine/audio/clip.h"
#include "engine/base/handle.h"
#include "engine/bundles/bundle.h"
#include "engine/bundles/hash_worker.h"
#include "engine/bundles/manifest.h"
#include "engine/bundles/mount_port.h"
#include "engine/ports/http.h"
#include "engine/ports/storage.h"
#include "engine/render/mesh.h"
#include "engine/scene/engine.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

struct BundleManagerConfig {
  /// The asset server's folder of this app version: "<server>/AssetBundles/<app version>".
  std::string baseAddress;
  /// "Android" or "iOS": the folder below the base address, and the name of its manifest.
  std::string platformFolder = "Android";
  /// The key that must have signed the manifest.
  PublicKey key = BuiltInBundleKey();
  /// The folder of the disk cache in the app's data.
  std::string cacheFolder = "bundlecache";
};

/// Fetches, checks, caches and opens bundles, and hands out named objects from them.
///
/// Nothing is opened that the signed manifest does not vouch for: the manifest's signature, and each
/// bundle's size and SHA-256, are checked before a byte of it is read, whether it came from the server
/// or from the disk cache. A cache entry that no longer matches is removed and fetched again. The
/// manifest is cached too, and used when the server cannot be reached.
///
/// Every callback runs later, in Pump (a frame, when the manager is an engine system), never inside the
/// call that asks. A callback with an owner is dropped once its owner is gone.
///
/// Bundles are hashed on a worker thread, never in a frame. The verdict on a check asked for between two
/// pumps is taken at the next pump (which waits for it if it is not in yet), so that bundles become
/// ready, and call back, at the same pump whatever the machine's speed.
class BundleManager : public System {
 public:
  using InitCallback = std::function<void(bool success)>;
  using BundleCallback = std::function<void(std::shared_ptr<const Bundle>)>;  // null on failure
  using AssetCallback = std::function<void(const LoadedAsset&)>;

  BundleManager(HttpPort& http, FilePort& files, BundleManagerConfig config);
  ~BundleManager() override;
  BundleManager(const BundleManager&) = delete;
  BundleManager& operator=(const BundleManager&) = delete;

  /// Where opened bundles are mounted for the platform, and where meshes and clips are published.
  void SetMounts(ResourceMountPort* mounts) { mounts_ = mounts; }
  void SetMeshLibrary(MeshLibrary* meshes) { meshes_ = meshes; }
  void SetClipLibrary(ClipLibrary* clips) { clips_ = clips; }
  /// Takes the three from the engine's services (ResourceMountPort, MeshLibrary, ClipLibrary) where set.
  void UseServicesOf(const Engine& engine);

  /// The base address with the platform folder and a closing "/".
  const std::string& FolderAddress() const { return folder_; }
  std::string BundleAddress(std::string_view path) const { return folder_ + std::string(path); }

  /// Fetches and checks the manifest (or takes the cached one when the fetch fails). Calls made while
  /// a fetch is under way share it; once initialised, it calls back with true at once. A load asked
  /// for without a manifest asks for one itself, so after a failure the next load tries again.
  void Initialize(InitCallback done = {}, std::optional<Lifetime> owner = {});
  bool IsInitialized() const { return manifest_.has_value(); }
  const BundleManifest* Manifest() const { return manifest_ ? &*manifest_ : nullptr; }

  /// Fetches a bundle and its dependencies. Once loaded, its meshes are in the mesh library
  /// ("bundle/path:model/joint"), its clips in the clip library ("bundle/path:name"), and its pictures
  /// resolve through TextureUrl, so that a game that loaded its bundle can name any of them.
  /// With a cache version above 0 the disk cache keeps it under
  /// that number; with 0 it is keyed by its hash. A cached copy under any key serves when it matches the
  /// manifest, so a download made with one cache version is used by a load with another. A bundle in
  /// memory or being fetched is not fetched again. Calls back with null when the bundle cannot be had;
  /// waits for a manifest being fetched.
  void LoadBundle(std::string_view path, std::uint32_t cacheVersion, BundleCallback done,
                  std::optional<Lifetime> owner = {});
  /// Fetches a bundle and hands out one named object of the kind asked for. A miss (no such bundle,
  /// object or kind) is logged and never calls back.
  void LoadObject(std::string_view path, std::string_view name, AssetKind kind, std::uint32_t cacheVersion,
                  AssetCallback found, std::optional<Lifetime> owner = {});

  /// An object of a bundle already in memory, at once; none when not loaded or not there.
  std::optional<LoadedAsset> FindLoaded(std::string_view path, std::string_view name, AssetKind kind);
  /// A bundle in memory, or null.
  std::shared_ptr<const Bundle> Loaded(std::string_view path) const;
  /// Resolves "bundle/path:name" of a loaded texture to its resource address ("" when not loaded).
  std::string TextureUrl(std::string_view reference) const;
  bool IsCached(std::string_view path, std::uint32_t cacheVersion) const;

  /// Drops a bundle from the manager (it stays in the disk cache); its objects handed out stay valid,
  /// and its files stay mounted for the screens that show them until the bundle is loaded again.
  void Release(std::string_view path);
  void ReleaseAll();

  /// Runs the callbacks that are due. As an engine system this happens once a frame.
  void Pump();
  void Frame(float) override { Pump(); }

  /// What is being loaded: the path of a bundle on its way, "manifest" while the manifest is, or a
  /// callback not yet run; none when nothing is.
  std::optional<std::string> Busy() const;

  /// True once every check that the next pump takes the verdict of is done: one who steps frames at
  /// its own pace waits for this before the next frame, so that the frame does not wait for the worker.
  bool ChecksReady() const;

  /// Bundle downloads started (not cache reads), for tests and the download screens.
  int DownloadCount() const { return downloads_; }

 private:
  struct Pending {
    std::uint32_t cacheVersion = 0;
    std::vector<std::pair<BundleCallback, std::optional<Lifetime>>> waiters;
    std::shared_ptr<const Bundle> self;
    bool selfDone = false;
    int dependenciesLeft = 0;
    bool failed = false;
  };

  struct Due {
    std::function<void()> call;
    std::optional<Lifetime> owner;
    std::shared_ptr<const HashWorker::Job> check;  // a check whose verdict `call` takes
  };

  void FetchManifest();
  void FinishInitialize(bool success);
  void PruneCache();
  void Start(const std::string& path, std::uint32_t cacheVersion);
  void Fetch(const std::string& path, std::uint32_t cacheVersion);
  /// Opens the first of the cached files from `next` on that matches the manifest, and downloads the
  /// bundle when none does.
  void FetchCached(const std::string& path, std::vector<std::string> files, std::size_t next);
  void Download(const std::string& path);
  /// Checks a download against the manifest and keeps it in the disk cache.
  /// `partial` names the file the body was written to as it came ("" when it came in memory).
  void OnDownload(const std::string& path, std::shared_ptr<const FileBytes> body, const std::string& partial);
  void KeepDownload(const std::string& path, const std::shared_ptr<const FileBytes>& body,
                    const std::string& partial);
  /// The file a download of the bundle is written to as it arrives, beside the cache.
  std::string PartialFile(std::string_view path) const;
  /// Hashes the bytes (which `keep` holds) on the worker and hands their digest to `verdict` at the
  /// next pump.
  void Check(std::string_view bytes, std::shared_ptr<const void> keep,
             std::function<void(const std::string& digest)> verdict);
  /// Opens checked bytes (none: the bundle could not be had); false when it cannot be opened.
  bool OnBundleBytes(const std::string& path, std::shared_ptr<const FileBytes> bytes);
  void DependencyDone(const std::string& path, bool ok);
  void Settle(const std::string& path);
  bool HasCycle(const std::string& path) const;
  /// Removes a bundle's file from the disk cache, and what was checked of it.
  void RemoveCached(const std::string& file);
  /// Forgets that the cached copies of a bundle were checked: the next load hashes them again.
  void ForgetCheck(std::string_view path);
  /// Hands a pending bundle the result of opening its bytes (none when they could not be had or opened).
  bool OnBundleOpened(const std::string& path, std::shared_ptr<const Bundle> bundle);
  /// The names in the cache folder, listed once and then kept by this manager as it writes and removes
  /// copies: listing a folder of many bundles each time one is fetched cost a frame of its own.
  const std::set<std::string>& CacheNames();
  std::string CacheFile(std::string_view path, std::uint32_t cacheVersion, const BundleEntry& entry) const;
  std::optional<LoadedAsset> MakeAsset(const std::shared_ptr<const Bundle>& bundle,
                                       const BundleObject& object);
  void Later(std::function<void()> call, std::optional<Lifetime> owner);

  HttpPort& http_;
  FilePort& files_;
  BundleManagerConfig config_;
  std::string folder_;
  ResourceMountPort* mounts_ = nullptr;
  MeshLibrary* meshes_ = nullptr;
  ClipLibrary* clips_ = nullptr;

  std::optional<BundleManifest> manifest_;
  bool initializing_ = false;
  bool resumingAfterFailure_ = false;
  std::vector<std::pair<InitCallback, std::optional<Lifetime>>> initWaiters_;
  std::vector<std::function<void()>> afterInit_;

  std::map<std::string, std::shared_ptr<const Bundle>, std::less<>> loaded_;
  std::map<std::string, std::shared_ptr<const Bundle>, std::less<>>
      mounted_;  // the last mounted of each path
  std::map<std::string, Pending, std::less<>> pending_;
  std::map<std::string, std::shared_ptr<const Model>, std::less<>> models_;  // "path:name"
  /// The cached files found to match the manifest, or written from a checked download, by this
  /// manager, with the hash they matched.
  std::map<std::string, std::string, std::less<>> checked_;
  std::optional<std::set<std::string>> cacheNames_;
  std::vector<Due> due_;
  /// While a verdict is taken: what it calls back runs at once after it, in the same pump.
  bool takingVerdict_ = false;
  std::vector<Due> afterVerdict_;
  int downloads_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // guards HTTP replies against our destruction
  HashWorker worker_;  // last: it stops (and drops its jobs) before anything they were asked for goes
};

}  // namespace corvane
