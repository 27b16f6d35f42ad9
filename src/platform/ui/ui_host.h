#pragma once

#include "platform/ui/ui_adapter.h"
#include "platform/ui/ui_probe.h"

#include <memory>

class QQmlEngine;
class QQuickItem;

namespace corvane {

class Engine;
class QtVideo;

/// The user interface over the world: installs the kit, puts the panel host (background video, the
/// panels, the full-screen player) into the window's panel layer and keeps the panels in step with
/// the engine. The window calls Sync() after each engine frame, before drawing.
class UiHost {
 public:
  /// `video` may be null (no video on this run).
  UiHost(QQmlEngine& qml, QQuickItem& panelLayer, QtVideo* video = nullptr);
  ~UiHost();
  UiHost(const UiHost&) = delete;
  UiHost& operator=(const UiHost&) = delete;

  /// Follows the engine's panels and the display's safe area.
  void Sync(Engine& engine);
  UiAdapter& Adapter() { return *adapter_; }
  QQuickItem& HostItem() { return *host_; }
  /// Finds what the panels show and touches it, for tools and journey tests.
  UiProbe Probe() { return UiProbe(*host_); }

 private:
  std::unique_ptr<QQuickItem> host_;
  std::unique_ptr<UiAdapter> adapter_;
  std::unique_ptr<QObject> theme_;  // sets the theme's safe-area insets
  float insets_[4] = {-1, -1, -1, -1};
};

}  // namespace corvane
