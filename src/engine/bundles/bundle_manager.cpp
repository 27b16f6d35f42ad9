#include "engine/bundles/bundle_manager.h"

#include "engine/base/log.h"

#include <fmt/format.h>

#include <algorithm>

namespace corvane {
namespace {

bool Alive(const std::optional<Lifetime>& owner) { return !owner || owner->Alive(); }

// Bundle paths hold no '~', so this flat name is unique for each path.
std::string FlatName(std::string_view path) {
  std::string out(path);
  for (char& c : out)
    if (c == '/') c = '~';
  return out;
}

}  // namespace

BundleManager::BundleManager(HttpPort& http, FilePort& files, BundleManagerConfig config)
    : http_(http), files_(files), config_(std::move(config)) {
  folder_ = config_.baseAddress;
  if (folder_.empty() || folder_.back() != '/') folder_ += '/';
  folder_ += config_.platformFolder + "/";
}

void BundleManager::UseServicesOf(const Engine& engine) {
  if (auto* mounts = engine.GetService<ResourceMountPort>()) mounts_ = mounts;
  if (auto* meshes = engine.GetService<MeshLibrary>()) meshes_ = meshes;
  if (auto* clips = engine.GetService<ClipLibrary>()) clips_ = clips;
}

BundleManager::~BundleManager() {
  if (mounts_)
    for (const auto& [path, bundle] : mounted_) mounts_->Unmount(*bundle);
}

void BundleManager::Later(std::function<void()> call, std::optional<Lifetime> owner) {
  (takingVerdict_ ? afterVerdict_ : due_).push_back(Due{std::move(call), std::move(owner), nullptr});
}

void BundleManager::Check(std::string_view bytes, std::shared_ptr<const void> keep,
                          std::function<void(const std::string& digest)> verdict) {
  auto job = worker_.Hash(bytes, std::move(keep));
  due_.push_back(Due{[job, verdict = std::move(verdict)] { verdict(job->Digest()); }, std::nullopt, job});
}

bool BundleManager::ChecksReady() const {
  return std::all_of(due_.begin(), due_.end(),
                     [](const Due& due) { return !due.check || due.check->Done(); });
}

void BundleManager::Pump() {
  // Callbacks may ask for more; those run at the next pump, so one pump never runs for ever.
  auto due = std::exchange(due_, {});
  for (Due& item : due) {
    if (!item.check) {
      if (Alive(item.owner)) item.call();
      continue;
    }
    // A verdict is taken where the check was asked for among the callbacks, and what it settles calls
    // back right after it: in the pump where a check made on this thread would have called back.
    worker_.Wait(*item.check);
    takingVerdict_ = true;
    item.call();
    takingVerdict_ = false;
    for (Due& settled : std::exchange(afterVerdict_, {}))
      if (Alive(settled.owner)) settled.call();
  }
}

std::optional<std::string> BundleManager::Busy() const {
  if (initializing_) return "manifest";
  if (!pending_.empty()) return pending_.begin()->first;
  if (!due_.empty()) return "callbacks";
  return std::nullopt;
}

// ---- Manifest ----

void BundleManager::Initialize(InitCallback done, std::optional<Lifetime> owner) {
  if (manifest_) {
    if (done) Later([done] { done(true); }, std::move(owner));
    return;
  }
  if (done) initWaiters_.emplace_back(std::move(done), std::move(owner));
  if (initializing_) return;
  initializing_ = true;
  FetchManifest();
}

void BundleManager::FetchManifest() {
  HttpRequest request;
  request.url = folder_ + config_.platformFolder;
  std::weak_ptr<int> alive = alive_;
  http_.Send(std::move(request), [this, alive](const HttpResponse& response) {
    if (alive.expired()) return;
    const std::string cacheFile = config_.cacheFolder + "/manifest";
    std::string why;
    if (response.Ok()) {
      if (auto manifest = BundleManifest::Read(response.body, config_.key, &why)) {
        manifest_ = std::move(manifest);
        if (!files_.Write(cacheFile, response.body)) LogWarning("Could not cache the bundle manifest");
        return FinishInitialize(true);
      }
      LogError("Refused the bundle manifest from {}: {}", folder_, why);
    } else {
      LogWarning("Could not fetch the bundle manifest ({}{})", response.status,
                 response.error.empty() ? "" : ", " + response.error);
    }
    if (auto cached = files_.Read(cacheFile)) {
      if (auto manifest = BundleManifest::Read(*cached, config_.key, &why)) {
        Log("Using the cached bundle manifest");
        manifest_ = std::move(manifest);
        return FinishInitialize(true);
      }
      LogError("Refused the cached bundle manifest: {}", why);
      files_.Remove(cacheFile);
    }
    FinishInitialize(false);
  });
}

void BundleManager::PruneCache() {
  // Copies of bundles that the manifest no longer lists, or no longer lists with that hash, are dead.
  const std::set<std::string> names = CacheNames();  // a copy: removing changes the set
  for (const std::string& name : names) {
    std::size_t dot = name.rfind('.');
    if (name == "manifest" || dot == std::string::npos) continue;
    std::string path = name.substr(0, dot), key = name.substr(dot + 1);
    for (char& c : path)
      if (c == '~') c = '/';
    const BundleEntry* entry = manifest_->Find(path);
    bool byHash = key.size() == 64;
    if (!entry || (byHash && key != entry->sha256)) RemoveCached(config_.cacheFolder + "/" + name);
  }
  // Videos written out of bundles that changed or went.
  const std::string videos = config_.cacheFolder + "/videos";
  for (const std::string& name : files_.List(videos)) {
    std::size_t at = name.find('@');
    std::string path = name.substr(0, at);
    for (char& c : path)
      if (c == '~') c = '/';
    const BundleEntry* entry = manifest_->Find(path);
    if (at == std::string::npos || !entry || name.compare(at + 1, 16, entry->sha256, 0, 16) != 0)
      files_.Remove(videos + "/" + name);
  }
}

void BundleManager::FinishInitialize(bool success) {
  initializing_ = false;
  if (success) PruneCache();
  for (auto& [done, owner] : std::exchange(initWaiters_, {}))
    Later([done = std::move(done), success] { done(success); }, std::move(owner));
  // Loads asked for while the manifest was on its way go on now (or fail, without one).
  resumingAfterFailure_ = !success;
  for (auto& resume : std::exchange(afterInit_, {})) resume();
  resumingAfterFailure_ = false;
}

// ---- Bundles ----

void BundleManager::LoadBundle(std::string_view pathView, std::uint32_t cacheVersion, BundleCallback done,
                               std::optional<Lifetime> owner) {
  std::string path(pathView);
  // Without a manifest a load first asks for one (again, after a failure), and goes on once it came.
  if (!manifest_ && !resumingAfterFailure_) {
    afterInit_.push_back(
        [this, path, cacheVersion, done = std::move(done), owner = std::move(owner)]() mutable {
          LoadBundle(path, cacheVersion, std::move(done), std::move(owner));
        });
    Initialize();
    return;
  }
  auto fail = [&](std::string why) {
    LogError("Bundle {}: {}", path, why);
    if (done) Later([done] { done(nullptr); }, owner);
  };
  if (!manifest_) return fail("the manifest has not been loaded");
  if (!IsValidBundlePath(path) || !manifest_->Find(path)) return fail("not in the manifest");
  if (HasCycle(path)) return fail("its dependencies form a cycle");

  if (auto it = loaded_.find(path); it != loaded_.end()) {
    if (done) Later([done, bundle = it->second] { done(bundle); }, std::move(owner));
    return;
  }
  auto [it, fresh] = pending_.try_emplace(path);
  if (done) it->second.waiters.emplace_back(std::move(done), std::move(owner));
  if (fresh) Start(path, cacheVersion);
}

bool BundleManager::HasCycle(const std::string& path) const {
  std::set<std::string, std::less<>> onPath, finished;
  std::function<bool(const std::string&)> visit = [&](const std::string& p) {
    if (onPath.count(p)) return true;
    if (finished.count(p)) return false;
    onPath.insert(p);
    if (const BundleEntry* entry = manifest_->Find(p))
      for (const std::string& dep : entry->dependencies)
        if (visit(dep)) return true;
    onPath.erase(p);
    finished.insert(p);
    return false;
  };
  return visit(path);
}

void BundleManager::Start(const std::string& path, std::uint32_t cacheVersion) {
  Pending& pending = pending_[path];
  pending.cacheVersion = cacheVersion;
  const BundleEntry& entry = *manifest_->Find(path);
  pending.dependenciesLeft = static_cast<int>(entry.dependencies.size());
  for (const std::string& dep : entry.dependencies)
    LoadBundle(dep, 0,
               [this, path, alive = std::weak_ptr<int>(alive_)](std::shared_ptr<const Bundle> bundle) {
                 if (!alive.expired()) DependencyDone(path, bundle != nullptr);
               });
  Fetch(path, cacheVersion);
}

std::string BundleManager::CacheFile(std::string_view path, std::uint32_t cacheVersion,
                                     const BundleEntry& entry) const {
  std::string key = cacheVersion > 0 ? fmt::format("v{}", cacheVersion) : entry.sha256;
  return fmt::format("{}/{}.{}", config_.cacheFolder, FlatName(path), key);
}

bool BundleManager::IsCached(std::string_view path, std::uint32_t cacheVersion) const {
  const BundleEntry* entry = manifest_ ? manifest_->Find(path) : nullptr;
  return entry && files_.Exists(CacheFile(path, cacheVersion, *entry));
}

void BundleManager::Fetch(const std::string& path, std::uint32_t cacheVersion) {
  const BundleEntry& entry = *manifest_->Find(path);
  // The copy under this cache key first, then one kept under another key (a download made with
  // another cache version): whatever matches the signed manifest is the same bundle.
  const std::string cacheFile = CacheFile(path, cacheVersion, entry);
  const std::string prefix = FlatName(path) + ".";
  std::vector<std::string> candidates{cacheFile};
  for (const std::string& name : CacheNames())
    if (name.rfind(prefix, 0) == 0 && config_.cacheFolder + "/" + name != cacheFile)
      candidates.push_back(config_.cacheFolder + "/" + name);
  FetchCached(path, std::move(candidates), 0);
}

void BundleManager::FetchCached(const std::string& path, std::vector<std::string> files, std::size_t next) {
  const BundleEntry& entry = *manifest_->Find(path);
  for (; next < files.size(); ++next) {
    const std::string& file = files[next];
    auto cached = files_.Map(file);
    if (!cached) continue;
    // A copy this manager has checked (or written from a checked download) is not hashed again: the
    // whole of a large bundle would be read and hashed in one frame each time a screen asks for it.
    // It must still open: one damaged since it was checked is checked again, and so fetched anew.
    const bool sized = cached->View().size() == entry.size;
    if (auto checked = checked_.find(file);
        sized && checked != checked_.end() && checked->second == entry.sha256) {
      std::string why;
      if (auto bundle = Bundle::Open(path, cached, &why))
        return void(OnBundleOpened(path, std::move(bundle)));
      LogWarning("Bundle {}: the cached copy no longer opens ({}); checking it again", path, why);
      checked_.erase(checked);
    }
    if (sized) {
      const std::string_view bytes = cached->View();
      return Check(bytes, cached,
                   [this, path, files = std::move(files), next, cached](const std::string& digest) mutable {
                     const std::string& file = files[next];
                     const BundleEntry& entry = *manifest_->Find(path);
                     if (digest == entry.sha256) {
                       checked_[file] = entry.sha256;
                       return void(OnBundleBytes(path, std::move(cached)));
                     }
                     LogWarning("Bundle {}: the cached copy does not match the manifest; fetching it again",
                                path);
                     RemoveCached(file);
                     FetchCached(path, std::move(files), next + 1);
                   });
    }
    LogWarning("Bundle {}: the cached copy does not match the manifest; fetching it again", path);
    RemoveCached(file);
  }
  Download(path);
}

void BundleManager::Download(const std::string& path) {
  ++downloads_;
  HttpRequest request;
  request.url = BundleAddress(path);
  // The body goes straight to a file beside the cache, so that a download never lies whole in memory.
  const std::string partial = PartialFile(path);
  request.bodyFile = files_.AbsolutePath(partial);
  std::weak_ptr<int> alive = alive_;
  http_.Send(std::move(request), [this, alive, path, partial](HttpResponse& response) {
    if (alive.expired()) return;
    if (!response.Ok()) {
      LogError("Bundle {}: download failed ({}{})", path, response.status,
               response.error.empty() ? "" : ", " + response.error);
      files_.Remove(partial);
      OnBundleBytes(path, nullptr);
      return;
    }
    if (response.body.empty()) {
      if (auto written = files_.Map(partial)) return OnDownload(path, std::move(written), partial);
    }
    files_.Remove(partial);
    OnDownload(path, FileBytes::Share(std::make_shared<const std::string>(std::move(response.body))), {});
  });
}

std::string BundleManager::PartialFile(std::string_view path) const {
  return fmt::format("{}/partial.{}", config_.cacheFolder, FlatName(path));
}

void BundleManager::OnDownload(const std::string& path, std::shared_ptr<const FileBytes> body,
                               const std::string& partial) {
  auto refuse = [&] {
    if (!partial.empty()) files_.Remove(partial);
    OnBundleBytes(path, nullptr);
  };
  if (!pending_.count(path)) {
    if (!partial.empty()) files_.Remove(partial);
    return;
  }
  const BundleEntry* entry = manifest_->Find(path);
  if (body->View().size() != entry->size) {
    LogError("Refused bundle {}: {} bytes where the manifest says {}", path, body->View().size(),
             entry->size);
    return refuse();
  }
  const std::string_view bytes = body->View();
  Check(bytes, body, [this, path, body, partial, refuse](const std::string& digest) {
    if (digest != manifest_->Find(path)->sha256) {
      LogError("Refused bundle {}: its hash does not match the manifest", path);
      return refuse();
    }
    KeepDownload(path, body, partial);
  });
}

void BundleManager::KeepDownload(const std::string& path, const std::shared_ptr<const FileBytes>& download,
                                 const std::string& partial) {
  auto it = pending_.find(path);
  if (it == pending_.end()) {
    if (!partial.empty()) files_.Remove(partial);
    return;
  }
  const BundleEntry* entry = manifest_->Find(path);
  // Keep one copy per path: older versions of it are of no further use.
  const std::string cacheFile = CacheFile(path, it->second.cacheVersion, *entry);
  const std::string prefix = config_.cacheFolder + "/" + FlatName(path) + ".";
  const std::set<std::string> names = CacheNames();  // a copy: removing changes the set
  for (const std::string& name : names) {
    std::string file = config_.cacheFolder + "/" + name;
    if (file.rfind(prefix, 0) == 0 && file != cacheFile) RemoveCached(file);
  }
  // The bundle stands on its cached copy, read in part as it is used: a download written to its file
  // as it came moves into place (its checked pages stay mapped), one held in memory is written and let
  // go. A copy in memory serves only when the cache cannot be written.
  std::shared_ptr<const FileBytes> bytes;
  bool cached = false;
  if (!partial.empty()) {
    cached = files_.Rename(partial, cacheFile);
    if (cached) bytes = download;
  } else if (files_.Write(cacheFile, download->View())) {
    cached = true;
    if (bytes = files_.Map(cacheFile); bytes && bytes->View() != download->View()) bytes = nullptr;
  }
  if (cached) {
    CacheNames();
    cacheNames_->insert(cacheFile.substr(config_.cacheFolder.size() + 1));
    if (bytes) checked_[cacheFile] = entry->sha256;
  } else {
    LogWarning("Bundle {}: could not be cached", path);
  }
  if (!bytes) bytes = download;
  // A bundle that cannot be opened is not kept: it is fetched again next time.
  if (!OnBundleBytes(path, std::move(bytes))) RemoveCached(cacheFile);
  if (!partial.empty() && !cached) files_.Remove(partial);
}

void BundleManager::RemoveCached(const std::string& file) {
  files_.Remove(file);
  checked_.erase(file);
  if (cacheNames_ && file.size() > config_.cacheFolder.size() + 1)
    cacheNames_->erase(file.substr(config_.cacheFolder.size() + 1));
}

const std::set<std::string>& BundleManager::CacheNames() {
  if (!cacheNames_) {
    const std::vector<std::string> names = files_.List(config_.cacheFolder);
    cacheNames_.emplace(names.begin(), names.end());
  }
  return *cacheNames_;
}

void BundleManager::ForgetCheck(std::string_view path) {
  const std::string prefix = config_.cacheFolder + "/" + FlatName(path) + ".";
  for (auto it = checked_.begin(); it != checked_.end();)
    it = it->first.rfind(prefix, 0) == 0 ? checked_.erase(it) : std::next(it);
}

bool BundleManager::OnBundleBytes(const std::string& path, std::shared_ptr<const FileBytes> bytes) {
  std::shared_ptr<const Bundle> bundle;
  if (bytes) {
    std::string why;
    bundle = Bundle::Open(path, std::move(bytes), &why);
    if (!bundle) LogError("Refused bundle {}: {}", path, why);
  }
  return OnBundleOpened(path, std::move(bundle));
}

bool BundleManager::OnBundleOpened(const std::string& path, std::shared_ptr<const Bundle> bundle) {
  auto it = pending_.find(path);
  if (it == pending_.end()) return false;
  Pending& pending = it->second;
  pending.self = std::move(bundle);
  const bool opened = pending.self != nullptr;
  pending.failed = pending.failed || !opened;
  pending.selfDone = true;
  Settle(path);
  return opened;
}

void BundleManager::DependencyDone(const std::string& path, bool ok) {
  auto it = pending_.find(path);
  if (it == pending_.end()) return;
  --it->second.dependenciesLeft;
  if (!ok) {
    LogError("Bundle {}: a dependency could not be loaded", path);
    it->second.failed = true;
  }
  Settle(path);
}

void BundleManager::Settle(const std::string& path) {
  auto it = pending_.find(path);
  if (it == pending_.end() || !it->second.selfDone || it->second.dependenciesLeft > 0) return;
  Pending pending = std::move(it->second);
  pending_.erase(it);
  std::shared_ptr<const Bundle> bundle = pending.failed ? nullptr : pending.self;
  if (bundle) {
    if (mounts_ && !mounts_->Mount(*bundle)) LogWarning("Bundle {}: could not be mounted", path);
    mounted_[path] = bundle;
    loaded_[path] = bundle;
    // Its meshes and clips are known by reference from now on, as its pictures and layouts are.
    for (const BundleObject& object : bundle->Objects())
      if (object.kind == AssetKind::Mesh || object.kind == AssetKind::AudioClip) MakeAsset(bundle, object);
    // Its objects are made: the parts of the file read for them (and for the hash) need not stay in
    // memory. Pictures and layouts read their own parts again when they load.
    bundle->Archive().Bytes()->ForgetRead();
  }
  for (auto& [done, owner] : pending.waiters)
    Later([done = std::move(done), bundle] { done(bundle); }, owner);
}

std::shared_ptr<const Bundle> BundleManager::Loaded(std::string_view path) const {
  auto it = loaded_.find(path);
  return it == loaded_.end() ? nullptr : it->second;
}

void BundleManager::Release(std::string_view path) {
  auto it = loaded_.find(path);
  if (it == loaded_.end()) return;
  // Its files stay mounted: a screen on show may still draw from them (a list builds its rows later).
  // The next load of the bundle mounts it afresh in their place.
  std::string prefix = std::string(path) + ":";
  for (auto m = models_.begin(); m != models_.end();)
    m = m->first.rfind(prefix, 0) == 0 ? models_.erase(m) : ++m;
  loaded_.erase(it);
}

void BundleManager::ReleaseAll() {
  while (!loaded_.empty()) Release(loaded_.begin()->first);
}

// ---- Objects ----

void BundleManager::LoadObject(std::string_view pathView, std::string_view nameView, AssetKind kind,
                               std::uint32_t cacheVersion, AssetCallback found,
                               std::optional<Lifetime> owner) {
  std::string path(pathView), name(nameView);
  LoadBundle(
      path, cacheVersion,
      [this, alive = std::weak_ptr<int>(alive_), path, name, kind,
       found = std::move(found)](std::shared_ptr<const Bundle> bundle) {
        if (alive.expired() || !bundle) return;
        const BundleObject* object = bundle->Find(name, kind);
        if (!object) {
          LogError("Bundle {} has no {} named \"{}\"", path, AssetKindName(kind), name);
          return;
        }
        if (auto asset = MakeAsset(bundle, *object)) found(*asset);
      },
      std::move(owner));
}

std::optional<LoadedAsset> BundleManager::FindLoaded(std::string_view path, std::string_view name,
                                                     AssetKind kind) {
  auto bundle = Loaded(path);
  const BundleObject* object = bundle ? bundle->Find(name, kind) : nullptr;
  if (!object) return std::nullopt;
  return MakeAsset(bundle, *object);
}

std::optional<LoadedAsset> BundleManager::MakeAsset(const std::shared_ptr<const Bundle>& bundle,
                                                    const BundleObject& object) {
  LoadedAsset asset{object.kind, bundle, object, nullptr, nullptr};
  const std::string reference = asset.Reference();
  if (object.kind == AssetKind::Mesh) {
    if (auto it = models_.find(reference); it != models_.end()) {
      asset.model = it->second;
    } else {
      std::string why;
      auto model = DecodeModel(asset.Bytes(), &why);
      if (!model) {
        LogError("Bundle {}: model \"{}\" is damaged: {}", bundle->Path(), object.name, why);
        ForgetCheck(bundle->Path());  // its cached copy is hashed again when it is next loaded
        return std::nullopt;
      }
      asset.model = std::make_shared<const Model>(std::move(*model));
      models_[reference] = asset.model;
      if (meshes_) AddToLibrary(*asset.model, reference, *meshes_);
    }
  } else if (object.kind == AssetKind::AudioClip) {
    if (auto clip = clips_ ? clips_->Find(reference) : nullptr) {
      asset.clip = clip;
    } else {
      // The clip reads its bytes where the bundle's file holds them rather than from a copy of its own.
      asset.clip = std::make_shared<const AudioClip>(AudioClip{
          reference, FileBytes::Part(bundle->Archive().Bytes(), asset.Bytes()), object.lengthSeconds});
      if (clips_) clips_->Add(asset.clip);
    }
  } else if (object.kind == AssetKind::VideoClip) {
    // Named after the bundle's hash, so a changed video gets a new file and an old one is never reused.
    const BundleEntry* entry = manifest_ ? manifest_->Find(bundle->Path()) : nullptr;
    std::string file = FlatName(object.file);
    std::string path = fmt::format("{}/videos/{}@{}@{}", config_.cacheFolder, FlatName(bundle->Path()),
                                   entry ? entry->sha256.substr(0, 16) : "local", file);
    if (files_.Exists(path) || files_.Write(path, asset.Bytes()))
      asset.videoFile = path;
    else
      LogError("Bundle {}: video \"{}\" could not be written out", bundle->Path(), object.name);
  }
  return asset;
}

std::string BundleManager::TextureUrl(std::string_view reference) const {
  std::size_t colon = reference.rfind(':');
  if (colon == std::string_view::npos) return {};
  auto bundle = Loaded(reference.substr(0, colon));
  const BundleObject* object =
      bundle ? bundle->Find(reference.substr(colon + 1), AssetKind::Texture) : nullptr;
  return object ? bundle->ResourceUrl(object->file) : std::string();
}

}  // namespace corvane
