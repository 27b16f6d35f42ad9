/*
 * Keeps a stack of screens in step with objects that are built in later frames. Covering a screen
 * saves its subscribers and destroys its object, but keeps its entry; coming back builds a new
 * object from the kept id and arguments and restores the subscribers. A modal is pushed over a
 * screen that stays alive. Load callbacks may come after the stack has changed, so they work with
 * handles and indices they check. A scene load empties the stack.
 */
#include "core/navigation.h"

#include "core/asset_loader.h"
#include "core/message_screen.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"

namespace corvane {

// ---- Screens ----

void ScreenControllerBase::Dismiss() {
  auto* nav = ScreenNavigationController::Find();
  // With no navigator or an empty stack there is nothing to close, and the event is still raised.
  // If the navigator refuses because the top is being built, the screen stays and its subscribers
  // hear nothing.
  if (nav && !nav->Stack().empty() && !nav->DismissLatestScreen()) return;
  OnScreenDismissed({});
}

ScreenCallbacks ScreenControllerBase::GetCallbacks() const {
  return {{"ScreenDismissed", ScreenDismissed.Subscribers()}};
}

void ScreenControllerBase::SetCallbacks(const ScreenCallbacks& callbacks) {
  // A missing name leaves the present subscribers alone, as for an entry whose object had no
  // controller to take them from.
  if (auto it = callbacks.find("ScreenDismissed"); it != callbacks.end())
    ScreenDismissed.SetSubscribers(it->second);
}

void ScreenControllerBase::OnScreenDismissed(const ScreenDismissedEventArgs& args) {
  if (ScreenDismissed.HasSubscribers()) ScreenDismissed(*this, args);
}

// ---- Navigator ----

void ScreenNavigationController::Awake() { Register(*this); }

void ScreenNavigationController::Start() {
  Register(*this);
  if (auto* loader = AssetLoader::Find()) loader->InitUIRoot();
}

ScreenControllerBase* ScreenNavigationController::TopScreen() const {
  if (_screenStack.empty()) return nullptr;
  Object* o = _screenStack.back().ScreenObject.Get();
  // A handle can still lead to an object that is already marked as destroyed, so both are tested.
  return o && !o->IsDestroyed() ? o->Get<ScreenControllerBase>() : nullptr;
}

void ScreenNavigationController::ForgetArguments(const ScreenControllerBase& screen) {
  // Entries are matched by object and not by screen id, because the same id may stand on the stack
  // more than once.
  for (ScreenInfo& entry : _screenStack)
    if (entry.ScreenObject.Get() == &screen.GetObject()) entry.Arguments = std::any{};
}

void ScreenNavigationController::ShowNotAvailable() {
  // The message dialog is itself opened through NavigateModal. This test, and the exception for
  // MessageScreen there, keep a dialog that cannot be built from asking for itself without end.
  if (AssetLoader::GetSharedInstance().CanLoadScreen(GameScreen::MessageScreen))
    MessageController::ShowMessage(std::string(kNotAvailableMessage), MessageScreenType::OK,
                                   std::string(kNotAvailableTitle));
}

void ScreenNavigationController::Navigate(GameScreen target, std::any arguments, ScreenLoaded loaded) {
  if (TopIsBuilding()) {
    LogWarning("navigation to {} dropped: the screen below is still being built", GameScreenName(target));
    return;
  }
  AssetLoader& loader = AssetLoader::GetSharedInstance();
  if (!loader.CanLoadScreen(target)) {
    // Nothing is covered: the screen on show stays, and navigation goes on working.
    LogError("screen {} cannot be built", GameScreenName(target));
    ShowNotAvailable();
    return;
  }
  bool covered = false;
  if (!_screenStack.empty()) {
    ScreenInfo& top = _screenStack.back();
    // The subscribers live in the screen, so they must be taken before the object is destroyed.
    if (ScreenControllerBase* screen = TopScreen()) top.Callbacks = screen->GetCallbacks();
    if (Object* o = top.ScreenObject.Get()) o->Destroy();
    top.ScreenObject.Reset();
    top.building = true;  // nothing on show until the new screen is pushed
    covered = true;
  }
  Handle<ScreenNavigationController> self = GetHandle<ScreenNavigationController>();
  // The covered entry is remembered by index, as a reference would not survive growth of the
  // vector. With three entries it is 2 and the new screen goes to 3; with an empty stack both are
  // 0.
  size_t coveredIndex = _screenStack.size() - (covered ? 1 : 0);
  ++screensLoading_;
  // A scene load sets the count to zero and raises the generation. A load from before it then no
  // longer matches, and cannot lower the count of loads begun since.
  auto landed = [self, generation = loadGeneration_] {
    if (self && generation == self->loadGeneration_)
      self->screensLoading_ = std::max(0, self->screensLoading_ - 1);
  };
  auto onLoaded = [self, target, arguments, loaded = std::move(loaded), covered, coveredIndex,
                   landed](Object& object) {
    landed();
    if (!self) return;
    if (covered && coveredIndex < self->_screenStack.size())
      self->_screenStack[coveredIndex].building = false;
    auto* screen = object.Get<ScreenControllerBase>();
    // A modal screen that opened while this one was being built is drawn over it: it stays above it
    // on the stack too, so that closing the modal closes the modal and not the screen under it.
    auto& stack = self->_screenStack;
    const size_t place = covered ? coveredIndex + 1 : coveredIndex;
    // Example: B is being built over A when modal M opens, so the stack is [A, M] and `place` is
    // 1. `at` moves from 2 to 1, and the insert gives [A, B, M].
    size_t at = stack.size();
    while (at > place && stack[at - 1].IsModal) --at;
    stack.insert(stack.begin() + static_cast<long>(at),
                 {target, arguments, object.GetHandle(), screen ? screen->GetCallbacks() : ScreenCallbacks{},
                  false, false});
    if (loaded) loaded(object);
  };
  auto onFailed = [self, target, covered, coveredIndex, landed] {
    landed();
    if (!self) return;
    LogError("screen {} could not be built; the screen below comes back", GameScreenName(target));
    if (covered && coveredIndex < self->_screenStack.size()) self->Rebuild(coveredIndex);
  };
  // A refused load is undone at once. Otherwise Changing() would stay true and the covered entry,
  // still marked as building, would block navigation.
  if (!loader.LoadScreen(target, arguments, onLoaded, onFailed)) {
    landed();
    if (covered) Rebuild(coveredIndex);
  }
}

void ScreenNavigationController::NavigateModal(GameScreen target, std::any arguments, ScreenLoaded loaded) {
  AssetLoader& loader = AssetLoader::GetSharedInstance();
  if (!loader.CanLoadScreen(target)) {
    LogError("screen {} cannot be built", GameScreenName(target));
    if (target != GameScreen::MessageScreen) ShowNotAvailable();
    return;
  }
  // The entry is pushed only once its object exists, so a modal never stands on the stack as
  // building after this call. It is not counted in screensLoading_ either, so Changing() does not
  // tell of a modal on its way.
  Handle<ScreenNavigationController> self = GetHandle<ScreenNavigationController>();
  loader.LoadScreen(target, arguments, [self, target, arguments, loaded = std::move(loaded)](Object& object) {
    if (!self) return;
    // Over everything of its own scene: a game's HUD and restart menu included, whether or not the
    // scene was built with an overlay of its own.
    Scene& scene = object.GetScene();
    Object* overlay = scene.Find(UIConstants::UIRootOverlayComponentName);
    if (!overlay) overlay = &scene.Create(std::string(UIConstants::UIRootOverlayComponentName));
    object.SetParent(overlay, false);
    auto* screen = object.Get<ScreenControllerBase>();
    self->_screenStack.push_back({target, arguments, object.GetHandle(),
                                  screen ? screen->GetCallbacks() : ScreenCallbacks{}, true, false});
    if (screen) {
      screen->SetIsModal(true);
      // The screens below stay alive: whatever the layout draws, a touch must not reach them.
      screen->blocksInput = true;
    }
    // The screen has had Show; the opener's own set-up follows (the loader builds no screen in the
    // frame that asked for it, so the opener's call has long returned).
    if (loaded) loaded(object);
  });
}

bool ScreenNavigationController::DismissLatestScreen() {
  // A top that is being built has a load under way that will fill the entry at its index, so it
  // cannot be closed until that load ends.
  if (_screenStack.empty() || TopIsBuilding()) return false;
  ScreenInfo top = std::move(_screenStack.back());
  _screenStack.pop_back();
  if (Object* o = top.ScreenObject.Get()) o->Destroy();
  // A modal left the screen below it alive, so closing it is enough. Any other screen had the one
  // below destroyed, which must now be built again.
  if (top.IsModal || _screenStack.empty()) return true;
  Rebuild(_screenStack.size() - 1);
  return true;
}

void ScreenNavigationController::Rebuild(size_t index) {
  ScreenInfo& entry = _screenStack[index];
  entry.building = true;
  entry.ScreenObject.Reset();
  Handle<ScreenNavigationController> self = GetHandle<ScreenNavigationController>();
  // The callbacks look the entry up again by index, because the stack may have moved in memory or
  // become shorter by then. An object whose entry is gone is destroyed, as nothing on the stack
  // would ever close it.
  auto onLoaded = [self, index](Object& object) {
    if (!self || index >= self->_screenStack.size()) {
      object.Destroy();
      return;
    }
    ScreenInfo& e = self->_screenStack[index];
    e.building = false;
    e.ScreenObject = object.GetHandle();
    if (auto* screen = object.Get<ScreenControllerBase>()) {
      screen->SetCallbacks(e.Callbacks);
      screen->SetIsModal(e.IsModal);
      if (e.IsModal) screen->blocksInput = true;
    }
  };
  auto onFailed = [self, index] {
    if (!self || index >= self->_screenStack.size()) return;
    // A screen that cannot come back leaves the stack, so that the app never sticks on an empty top.
    LogError("screen {} could not be built again; it is closed",
             GameScreenName(self->_screenStack[index].Screen));
    self->_screenStack.erase(self->_screenStack.begin() + static_cast<long>(index));
    // If C fails in [A, B, C], it is removed and B is built next. Each failure shortens the stack,
    // so the chain ends at the latest when it is empty.
    if (!self->_screenStack.empty()) self->Rebuild(self->_screenStack.size() - 1);
  };
  if (!AssetLoader::GetSharedInstance().LoadScreen(entry.Screen, entry.Arguments, onLoaded, onFailed))
    onFailed();
}

void ScreenNavigationController::Navigate(GameScene target, std::any sceneArguments) {
  std::string name(GameSceneName(target));
  Engine& engine = GetEngine();
  if (!engine.HasScene(name)) {
    LogError("scene {} is not in this build", name);
    ShowNotAvailable();
    return;
  }
  _screenStack.clear();
  screensLoading_ = 0;
  ++loadGeneration_;
  sceneLoading_ = true;
  AssetLoader& loader = AssetLoader::GetSharedInstance();
  loader.ClearUIRoot();
  auto load = engine.LoadScene(name);
  Handle<AssetLoader> loaderHandle = loader.GetHandle<AssetLoader>();
  Handle<ScreenNavigationController> self = GetHandle<ScreenNavigationController>();
  // The new scene's UI root can be looked up only now that the scene is active. The handles are
  // tested because the navigator or loader may have gone during the load.
  load->onActivated = [self, loaderHandle, sceneArguments = std::move(sceneArguments)](Scene& scene) {
    if (self) self->sceneLoading_ = false;
    if (loaderHandle) loaderHandle->InitUIRoot();
    auto controllers = scene.FindComponents<SceneControllerBase>(true);
    // Only the first controller found gets the arguments; when none were passed, it keeps the
    // value it has.
    if (!controllers.empty() && sceneArguments.has_value()) controllers.front()->Arguments = sceneArguments;
  };
}

}  // namespace corvane
