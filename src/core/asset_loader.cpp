#include "core/asset_loader.h"

#include "core/screen.h"
#include "engine/base/log.h"
#include "engine/bundles/bundle_manager.h"
#include "engine/scene/engine.h"

#include <memory>

namespace corvane {

void AssetLoader::Awake() {
  Register(*this);
  // A scene can take over without the navigator (a game activating after the start screen's count-down):
  // the root follows every activation, so that a dialog asked for in the new scene is built there.
  GetEngine().SceneActivated().Subscribe(shared_from_this(), [this](Scene&) { InitUIRoot(); });
}

void AssetLoader::InitUIRoot() {
  Object* root = nullptr;
  for (Scene* scene : GetEngine().Scenes())
    if ((root = scene->Find(UIConstants::UIRootComponentName))) break;
  _uiRoot = root ? root->GetHandle() : Handle<Object>();
}

bool AssetLoader::CanLoadScreen(GameScreen screen) const {
  auto row = FindScreenRow(screen);
  return row && !row->screenTemplate.empty() && GetEngine().HasTemplate(row->bundle, row->screenTemplate);
}

void AssetLoader::EnsureInitialized() {
  if (_isAssetBundleManagerInitialized || initializing_ || !source_) return;
  // A failed manifest is asked for again by the next load, but not more than once a second.
  if (GetEngine().RealTime() < nextInitialize_) return;
  nextInitialize_ = GetEngine().RealTime() + kInitializeRetrySeconds;
  initializing_ = true;
  Handle<AssetLoader> self = GetHandle<AssetLoader>();
  source_->Initialize([self](bool ok) {
    if (!self) return;
    self->initializing_ = false;
    if (ok)
      self->_isAssetBundleManagerInitialized = true;
    else
      LogError("Error initializing ABM.");
  });
}

Task AssetLoader::Fetch(std::string bundle, std::function<void(bool)> done) {
  if (!source_) {
    co_await NextFrame();
    done(true);
    co_return;
  }
  const std::int64_t askedIn = GetEngine().FrameCount();
  while (!_isAssetBundleManagerInitialized) {
    EnsureInitialized();
    co_await NextFrame();
  }
  auto result = std::make_shared<int>(-1);
  source_->Fetch(bundle, BundleCacheVersion(bundle), [result](bool ok) { *result = ok ? 1 : 0; });
  // The predicate holds a plain pointer: GCC 12 may destroy a co_await operand's temporaries twice.
  const int* answer = result.get();
  co_await Until([answer] { return *answer >= 0; });
  // A bundle at hand answers at once; what it builds still comes in a later frame than the request,
  // so that whoever asked (a screen opening a dialog) finishes first, as on a real load.
  if (GetEngine().FrameCount() == askedIn) co_await NextFrame();
  done(*result == 1);
}

bool AssetLoader::LoadScreen(GameScreen screen, std::any arguments, ScreenLoaded loaded,
                             std::function<void()> failed) {
  auto row = FindScreenRow(screen);
  if (!row || row->screenTemplate.empty()) {
    LogError("screen {} has no bundle or no template", GameScreenName(screen));
    return false;
  }
  std::string bundle(row->bundle), name(row->screenTemplate);
  if (!GetEngine().HasTemplate(bundle, name)) {
    LogError("screen {} is not built into this app (template \"{}\" of \"{}\")", GameScreenName(screen), name,
             bundle);
    return false;
  }
  Log("{} - {}", bundle, name);
  StartTask(Fetch(bundle, [this, bundle, name, arguments = std::move(arguments), loaded = std::move(loaded),
                           failed = std::move(failed)](bool ok) {
    if (!ok) {
      LogError("the bundle \"{}\" of screen \"{}\" could not be had", bundle, name);
      if (failed) failed();
      return;
    }
    if (!source_ || source_->Contains(bundle, name, AssetKind::Template)) {
      Object* root = _uiRoot.Get();
      if (!root) return;  // the scene is changing: the screen is dropped
      Object* object = GetEngine().Instantiate(bundle, name, root);
      if (!object) {
        if (failed) failed();
        return;
      }
      if (auto* controller = object->Get<ScreenControllerBase>()) controller->Show(arguments);
      if (loaded) loaded(*object);
      return;
    }
    LogError("the bundle \"{}\" holds no template \"{}\"", bundle, name);
    if (failed) failed();
  }));
  return true;
}

void AssetLoader::LoadAsset(std::string bundle, std::string name, AssetKind kind,
                            std::function<void(const AssetRef&)> loaded, Lifetime owner) {
  Log("{} - {}", bundle, name);
  bool guarded = owner.Alive();
  StartTask(Fetch(bundle, [this, bundle, name, kind, loaded = std::move(loaded), owner, guarded](bool ok) {
    if (!ok || (guarded && !owner.Alive())) return;
    // A miss is not answered, but it is told: the caller waits on its own timeout.
    if ((kind == AssetKind::Template && !GetEngine().HasTemplate(bundle, name)) ||
        (source_ && !source_->Contains(bundle, name, kind))) {
      LogError("the bundle \"{}\" holds no {} \"{}\"", bundle, AssetKindName(kind), name);
      return;
    }
    loaded(AssetRef{bundle, name});
  }));
}

}  // namespace corvane

namespace corvane {

void ManagerBundleSource::Initialize(std::function<void(bool)> done) { manager_.Initialize(std::move(done)); }

void ManagerBundleSource::Fetch(const std::string& bundle, std::uint32_t cacheVersion,
                                std::function<void(bool)> done) {
  manager_.LoadBundle(bundle, cacheVersion,
                      [done = std::move(done)](std::shared_ptr<const Bundle> b) { done(b != nullptr); });
}

bool ManagerBundleSource::Contains(const std::string& bundle, const std::string& name, AssetKind kind) const {
  return manager_.FindLoaded(bundle, name, kind).has_value();
}

std::string ManagerBundleSource::VideoFile(const std::string& bundle, const std::string& name) const {
  auto asset = manager_.FindLoaded(bundle, name, AssetKind::VideoClip);
  return asset ? asset->videoFile : std::string();
}

std::string ManagerBundleSource::Text(const std::string& bundle, const std::string& name) const {
  auto asset = manager_.FindLoaded(bundle, name, AssetKind::Text);
  return asset ? asset->Text() : std::string();
}

void ManagerBundleSource::Release(const std::string& bundle) { manager_.Release(bundle); }
void ManagerBundleSource::ReleaseAll() { manager_.ReleaseAll(); }

}  // namespace corvane
