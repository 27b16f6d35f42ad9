#pragma once

#include "engine/scene/object.h"
#include "engine/ui/widgets.h"

#include <string>

namespace corvane {

/// A piece of user interface in a scene: a layout that draws the panel's named widgets. Screens,
/// dialogs and in-game HUDs are panels. Panels are drawn in the order of their objects under the
/// scene's "UIRoot" and then "UIRootOverlay"; a hidden object hides its panel.
class UiPanel : public Component {
 public:
  /// The layout's name, "folder/File" for the QML file File.qml of that feature's folder.
  const std::string& Layout() const { return layout_; }
  void SetLayout(std::string layout) { layout_ = std::move(layout); }
  WidgetSet& Widgets() { return widgets_; }
  const WidgetSet& Widgets() const { return widgets_; }
  /// Asks the layout to block touches to panels below it (modal dialogs, the busy indicator).
  bool blocksInput = false;

 private:
  std::string layout_;
  WidgetSet widgets_;
};

}  // namespace corvane
