#pragma once

#include "core/ids.h"
#include "core/scene_controller_base.h"
#include "engine/base/event.h"
#include "engine/ui/panel.h"

#include <any>
#include <map>
#include <string>

namespace corvane {

/// Names of scene objects that screens live under.
struct UIConstants {
  static constexpr std::string_view UIRootComponentName = "UIRoot";
  static constexpr std::string_view UIRootOverlayComponentName = "UIRootOverlay";
};

struct ScreenDismissedEventArgs {
  std::any Arguments;  // none, or a dialog's answer
};

class ScreenControllerBase;
using ScreenDismissedEvent = Event<ScreenControllerBase&, const ScreenDismissedEventArgs&>;
using ScreenCallbacks = std::map<std::string, ScreenDismissedEvent::SubscriberList>;

/// The base of every screen: a panel with widgets that the navigator builds from its id and arguments,
/// destroys when covered and builds again when it returns to the top.
class ScreenControllerBase : public UiPanel {
 public:
  virtual GameScreen GetScreenType() const = 0;
  void Show() { Show(std::any{}); }
  virtual void Show(const std::any& arguments) { _arguments = arguments; }
  /// Closes the top of the stack (whoever is on it), then raises ScreenDismissed on this screen.
  virtual void Dismiss();
  virtual ScreenCallbacks GetCallbacks() const;
  virtual void SetCallbacks(const ScreenCallbacks& callbacks);

  const std::any& Arguments() const { return _arguments; }
  bool IsModal() const { return _isModal; }
  void SetIsModal(bool modal) { _isModal = modal; }

  ScreenDismissedEvent ScreenDismissed;

 protected:
  void OnScreenDismissed(const ScreenDismissedEventArgs& args);

  std::any _arguments;
  bool _isModal = false;
};

}  // namespace corvane
