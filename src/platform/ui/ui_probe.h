#pragma once

#include <string>
#include <string_view>
#include <vector>

class QQuickItem;

namespace corvane {

/// Looks at the drawn panels as a person does and touches them, for the development tools and the
/// journey tests: items are found by the text they show or by their accessible name.
class UiProbe {
 public:
  /// Searches the items below `root` (the panel host), topmost first.
  explicit UiProbe(QQuickItem& root) : root_(&root) {}

  /// The topmost visible item that shows `label` or is named so for assistive technology: an exact
  /// match first, else one that contains it. Null when there is none.
  QQuickItem* Find(std::string_view label) const;
  /// Every text shown, top to bottom and left to right.
  std::vector<std::string> VisibleTexts() const;
  /// A press and release at the item's centre, through the window as the touch screen sends them.
  static bool Tap(QQuickItem& item);
  /// A press, a move by (dx, dy) pixels in steps, and a release.
  static bool Drag(QQuickItem& item, double dx, double dy);

 private:
  QQuickItem* root_;
};

}  // namespace corvane
