#pragma once

#include "core/ids.h"
#include "core/screen.h"
#include "core/services.h"
#include "engine/base/handle.h"
#include "engine/scene/object.h"

#include <algorithm>
#include <any>
#include <functional>
#include <vector>

namespace corvane {

/// One entry of the screen stack.
struct ScreenInfo {
  GameScreen Screen;
  std::any Arguments;           // handed again to Show whenever the screen is built again
  Handle<Object> ScreenObject;  // none while covered or being built again
  ScreenCallbacks Callbacks;
  bool IsModal = false;
  bool building = false;  // being built again: navigation waits for it
};

enum class PlankTimerMode { Static = 0, Dynamic = 1, Freestyle = 2 };

/// The screen stack and scene loads. A covered screen is destroyed and built again from its id and
/// arguments when it returns to the top; a modal screen lies over a live one.
class ScreenNavigationController : public Component, public SharedInstance<ScreenNavigationController> {
 public:
  static constexpr std::string_view kClassName = "ScreenNavigationController";
  using ScreenLoaded = std::function<void(Object&)>;

  void Awake() override;
  void Start() override;

  /// Covers the screen on show and builds the target in a later frame; `loaded` runs right after the
  /// target's Show.
  void Navigate(GameScreen target, std::any arguments = {}, ScreenLoaded loaded = {});
  void Navigate(GameScreen target, ScreenLoaded loaded) { Navigate(target, std::any{}, std::move(loaded)); }
  /// Lays the target over the screen on show, which stays alive; the target blocks touches to it. The
  /// target gets Show first, then `loaded`, both in a later frame than the call.
  void NavigateModal(GameScreen target, std::any arguments = {}, ScreenLoaded loaded = {});
  void NavigateModal(GameScreen target, ScreenLoaded loaded) {
    NavigateModal(target, std::any{}, std::move(loaded));
  }
  void Navigate(GameScene target, std::any sceneArguments = {});

  /// Closes the top entry. False when nothing was closed (an empty stack, or the top still building).
  bool DismissLatestScreen();

  const std::vector<ScreenInfo>& Stack() const { return _screenStack; }
  /// Whether a screen of the stack, on top or under it, is being built again.
  bool AnyBuilding() const {
    return std::any_of(_screenStack.begin(), _screenStack.end(),
                       [](const ScreenInfo& e) { return e.building; });
  }
  /// Whether what stands on show is about to change: a scene is loading, or a screen asked for is still
  /// being built. A dialog that opens meanwhile would stand over the wrong screen, or under the new one.
  bool Changing() const { return sceneLoading_ || screensLoading_ > 0 || AnyBuilding(); }
  /// Which modal screens `ModalOpen` counts: every entry of the stack, or only those whose screen is
  /// still alive (one whose object went without being closed then counts no longer).
  enum class Modals { Listed, Alive };
  /// Whether a modal screen lies over the screens of the stack: what a prompt that must come alone asks
  /// before it opens.
  bool ModalOpen(Modals which) const {
    return std::any_of(_screenStack.begin(), _screenStack.end(), [which](const ScreenInfo& e) {
      return e.IsModal && (which == Modals::Listed || e.ScreenObject.Get());
    });
  }
  /// The screen on top, when it is alive.
  ScreenControllerBase* TopScreen() const;
  /// Drops the arguments kept for a screen on the stack, so that building it again shows it without them
  /// (a code that it has handed on once).
  void ForgetArguments(const ScreenControllerBase& screen);

  PlankTimerMode PlankTimerGameMode = PlankTimerMode::Static;

  /// What the user sees when a tile leads to a screen or scene that this build does not have.
  static constexpr std::string_view kNotAvailableTitle = "COMING SOON";
  static constexpr std::string_view kNotAvailableMessage = "This part of the app is not available yet.";

 private:
  bool TopIsBuilding() const { return !_screenStack.empty() && _screenStack.back().building; }
  void Rebuild(size_t index);
  void ShowNotAvailable();

  std::vector<ScreenInfo> _screenStack;
  bool sceneLoading_ = false;
  int screensLoading_ = 0;
  int loadGeneration_ = 0;  // a scene load forgets the screens of the scene it replaces
};

}  // namespace corvane
