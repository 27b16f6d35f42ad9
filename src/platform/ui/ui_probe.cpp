/*
 * Walks the visible item tree below the probe's root to find items or read their texts, and
 * injects left-button mouse events into an item's window. Searching and reading share one walk,
 * which lists items back to front, and one visibility test. Tapping and dragging need no root,
 * only an item that is in a window. Nothing is cached, so each call sees the tree as it stands.
 */
#include "platform/ui/ui_probe.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <functional>

namespace corvane {

namespace {

bool Shown(const QQuickItem& item) {
  if (!item.isVisible() || item.opacity() <= 0.01 || item.width() <= 0 || item.height() <= 0) return false;
  // Opacity is not inherited as a property in Qt Quick, so a faded ancestor hides the item only if
  // the whole parent chain is checked; isVisible() already accounts for hidden ancestors.
  for (const QQuickItem* p = &item; p; p = p->parentItem())
    if (p->opacity() <= 0.01) return false;
  return true;
}

QString ShownText(QQuickItem& item) {
  const int index = item.metaObject()->indexOfProperty("text");
  // Only items that draw text themselves (Text, TextInput), not controls that merely carry one.
  if (index < 0 || (!item.inherits("QQuickText") && !item.inherits("QQuickTextInput"))) return {};
  // Echo mode 0 is plain text; a field that masks its input, such as a password, yields no text
  // here.
  if (item.inherits("QQuickTextInput") && item.property("echoMode").toInt() != 0) return {};
  return item.property("text").toString();
}

QString AccessibleName(QQuickItem& item) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&item);
  return accessible ? accessible->text(QAccessible::Name) : QString();
}

/// Items below root in drawing order, each with a topmost-first index.
void Collect(QQuickItem& item, std::vector<QQuickItem*>& out) {
  // Leaving here prunes the whole subtree.
  if (!item.isVisible()) return;
  out.push_back(&item);
  QList<QQuickItem*> children = item.childItems();
  // The stable sort keeps sibling order among equal z values.
  std::stable_sort(children.begin(), children.end(),
                   [](QQuickItem* a, QQuickItem* b) { return a->z() < b->z(); });
  for (QQuickItem* child : children) Collect(*child, out);
}

bool Send(QQuickWindow& window, QEvent::Type type, QPointF scene, Qt::MouseButtons buttons) {
  // The event can live on the stack because sendEvent() delivers it before returning.
  QMouseEvent event(type, scene, scene, window.mapToGlobal(scene), Qt::LeftButton, buttons, Qt::NoModifier);
  return QCoreApplication::sendEvent(&window, &event);
}

}  // namespace

QQuickItem* UiProbe::Find(std::string_view label) const {
  const QString wanted = QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
  std::vector<QQuickItem*> items;
  Collect(*root_, items);
  std::reverse(items.begin(), items.end());  // topmost first
  QQuickItem* partial = nullptr;
  for (QQuickItem* item : items) {
    if (!Shown(*item)) continue;
    const QString text = ShownText(*item);
    const QString name = AccessibleName(*item);
    if (text == wanted || name == wanted) return item;
    // Keeps the first, thus topmost, partial match while the search goes on: for "Play", an upper
    // "Play again" is held back and a lower "Play" still wins. Only this match ignores case.
    if (!partial &&
        (text.contains(wanted, Qt::CaseInsensitive) || name.contains(wanted, Qt::CaseInsensitive)))
      partial = item;
  }
  return partial;
}

std::vector<std::string> UiProbe::VisibleTexts() const {
  std::vector<QQuickItem*> items;
  Collect(*root_, items);
  struct Shown_ {
    QPointF at;
    std::string text;
  };
  std::vector<Shown_> shown;
  const QRectF screen(QPointF(0, 0), root_->size());
  for (QQuickItem* item : items) {
    if (!Shown(*item)) continue;
    const QString text = ShownText(*item);
    if (text.isEmpty()) continue;
    const QRectF box = item->mapRectToItem(root_, QRectF(0, 0, item->width(), item->height()));
    // Texts wholly outside the root's rectangle, such as rows scrolled away, are dropped; partly
    // overlapping ones stay.
    if (!screen.intersects(box)) continue;
    shown.push_back({box.topLeft(), text.toStdString()});
  }
  std::stable_sort(shown.begin(), shown.end(), [](const Shown_& a, const Shown_& b) {
    if (std::abs(a.at.y() - b.at.y()) > 4) return a.at.y() < b.at.y();
    return a.at.x() < b.at.x();
  });
  std::vector<std::string> out;
  for (auto& s : shown) out.push_back(std::move(s.text));
  return out;
}

// True means that the events were sent, not that this item took them: the window delivers them to
// whatever lies at that point.
bool UiProbe::Tap(QQuickItem& item) {
  QQuickWindow* window = item.window();
  if (!window) return false;
  const QPointF centre = item.mapToScene(QPointF(item.width() / 2, item.height() / 2));
  Send(*window, QEvent::MouseButtonPress, centre, Qt::LeftButton);
  Send(*window, QEvent::MouseButtonRelease, centre, Qt::NoButton);
  return true;
}

bool UiProbe::Drag(QQuickItem& item, double dx, double dy) {
  QQuickWindow* window = item.window();
  if (!window) return false;
  const QPointF start = item.mapToScene(QPointF(item.width() / 2, item.height() / 2));
  constexpr int kSteps = 8;
  Send(*window, QEvent::MouseButtonPress, start, Qt::LeftButton);
  // With dx = 80 the moves land 10, 20, up to 80 pixels from the start, so the release comes where
  // the last move ended.
  for (int i = 1; i <= kSteps; ++i)
    Send(*window, QEvent::MouseMove, start + QPointF(dx, dy) * (double(i) / kSteps), Qt::LeftButton);
  Send(*window, QEvent::MouseButtonRelease, start + QPointF(dx, dy), Qt::NoButton);
  return true;
}

}  // namespace corvane
