#pragma once

#include "platform/ui/widget_models.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <string>
#include <vector>

class QQmlEngine;
class QQmlComponent;
class QQuickItem;

namespace corvane {

class Engine;
class UiPanel;

/// Draws the engine's panels with their QML layouts. Once a frame, Sync() walks the panels under every
/// scene's "UIRoot" and then "UIRootOverlay" in sibling order, makes a layout item for each panel that
/// shows, drops those of destroyed panels and of panels hidden for a while (made again when they show
/// again), stacks them in that order, shows and hides them with their objects, and refreshes the
/// widget models whose revision moved on.
///
/// A layout's root is a kit type with a `view` property (Screen, Panel, Hud): the adapter sets it to
/// the panel's widgets by name. A name that the layout refers to and the panel lacks, a layout that
/// is not found or fails to load, and every QML warning are logged as errors.
class UiAdapter : public QObject {
  Q_OBJECT
 public:
  /// Panels become children of `layer`, sized to it (the "panelLayer" item of Corvane/PanelHost.qml).
  UiAdapter(QQmlEngine& qml, QQuickItem* layer);
  ~UiAdapter() override;

  void Sync(Engine& engine);

  /// Maps picture sources to addresses (bundle textures, data-folder files). The default maps
  /// "file:NAME" into `dataFolder` and "bundle/path:name" to the picture of that mounted bundle,
  /// ":/bundles/bundle/path/name.png" or ".svg".
  void SetImageResolver(ImageResolver resolver) { resolver_ = std::move(resolver); }
  static ImageResolver DefaultImageResolver(std::string dataFolder);

  /// The layout item of a panel, for tools that look at what is drawn; null while it has none (a
  /// panel that has not shown yet, or has been hidden for a while).
  QQuickItem* ItemOf(const UiPanel& panel) const;
  int PanelCount() const { return static_cast<int>(entries_.size()); }
  /// Errors logged since the start: layouts that asked for missing names, failed to load or warned.
  int ErrorCount() const { return errors_; }
  /// Syncs that took a screen or a dialog off the screen (hid or dropped a panel on show whose layout
  /// covers the screen: `coversScreen`) without making a new panel in its place, counted from the
  /// start: a game's own menu when play begins, a dialog closing over what stays. What the window keeps
  /// for its pictures (shader programs, buffers) is then kept for nothing. A screen that replaces
  /// another draws mostly with the same kit, and a part of a HUD or an overlay that comes and goes in
  /// play (a gauge, a banner) would have its programs made anew each time it shows: neither counts.
  int ClosedWithoutReplacement() const { return closedWithoutReplacement_; }

 private:
  struct Entry;
  Entry* FindEntry(const UiPanel& panel);
  std::unique_ptr<Entry> Create(UiPanel& panel);
  void MakeLayout(const UiPanel& panel, Entry& entry);
  QQmlComponent* ComponentFor(const std::string& layout);
  void Error(const std::string& line);

  QQmlEngine& qml_;
  QPointer<QQuickItem> layer_;
  ImageResolver resolver_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<std::pair<std::string, std::unique_ptr<QQmlComponent>>> components_;
  std::unique_ptr<QQmlComponent> frame_;
  int errors_ = 0;
  int closedWithoutReplacement_ = 0;
  int layoutGeneration_ = -1;
};

}  // namespace corvane
