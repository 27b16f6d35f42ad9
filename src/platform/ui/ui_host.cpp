#include "platform/ui/ui_host.h"

#include "engine/base/log.h"
#include "engine/ports/display.h"
#include "engine/scene/engine.h"
#include "platform/ports/qt_video.h"
#include "platform/ui/kit.h"

#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTouchEvent>

namespace corvane {

namespace {

/// Ends the edit of a focused text field as soon as a press lands anywhere outside it, before the
/// press reaches what it lands on: a button's handler then finds the field's edit already ended (and
/// its EditEnded handlers run), as on a phone, where a tap elsewhere closes the keyboard first.
class EndEditOnPressElsewhere : public QObject {
 public:
  static constexpr const char* kName = "endEditOnPressElsewhere";

  explicit EndEditOnPressElsewhere(QQuickWindow& window) : QObject(&window), window_(window) {
    // Found again by name: the class has no meta-object of its own for a typed look-up to tell it apart.
    setObjectName(kName);
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    QPointF at;
    if (event->type() == QEvent::MouseButtonPress) {
      at = static_cast<QMouseEvent*>(event)->scenePosition();
    } else if (event->type() == QEvent::TouchBegin) {
      const auto& points = static_cast<QTouchEvent*>(event)->points();
      if (points.isEmpty()) return false;
      at = points.front().scenePosition();
    } else {
      return false;
    }
    QQuickItem* focused = window_.activeFocusItem();
    if (!focused || !focused->inherits("QQuickTextInput")) return false;
    if (focused->contains(focused->mapFromScene(at))) return false;
    focused->setFocus(false);
    if (focused->hasActiveFocus()) window_.contentItem()->forceActiveFocus();
    return false;  // the press goes on to what it landed on
  }

 private:
  QQuickWindow& window_;
};

void WatchPresses(QQuickWindow* window) {
  if (window && !window->findChild<QObject*>(EndEditOnPressElsewhere::kName, Qt::FindDirectChildrenOnly))
    new EndEditOnPressElsewhere(*window);  // owned by the window
}

}  // namespace

UiHost::UiHost(QQmlEngine& qml, QQuickItem& panelLayer, QtVideo* video) {
  InstallKit(qml);
  QQmlComponent component(&qml);
  component.setData("import Corvane\nPanelHost { anchors.fill: parent }", QUrl("qrc:/corvane/UiHost.qml"));
  host_.reset(qobject_cast<QQuickItem*>(component.create()));
  QQuickItem* panels = nullptr;
  if (host_) {
    QQmlEngine::setObjectOwnership(host_.get(), QQmlEngine::CppOwnership);
    host_->setParentItem(&panelLayer);
    if (video) host_->setProperty("video", QVariant::fromValue<QObject*>(video));
    panels = host_->findChild<QQuickItem*>("panels");
    WatchPresses(host_->window());
    QObject::connect(host_.get(), &QQuickItem::windowChanged, host_.get(), WatchPresses);
  } else {
    LogError("ui: the panel host failed: {}", component.errorString().toStdString());
  }
  adapter_ = std::make_unique<UiAdapter>(qml, panels ? panels : &panelLayer);

  QQmlComponent setter(&qml);
  setter.setData(
      "import QtQml\nimport Corvane\nQtObject {\n"
      "  function setInsets(top, bottom, left, right) {\n"
      "    Theme.safeTop = top; Theme.safeBottom = bottom; Theme.safeLeft = left; Theme.safeRight = right\n"
      "  }\n}",
      QUrl("qrc:/corvane/SafeArea.qml"));
  theme_.reset(setter.create());
  if (theme_) QQmlEngine::setObjectOwnership(theme_.get(), QQmlEngine::CppOwnership);
}

void UiHost::Sync(Engine& engine) {
  adapter_->Sync(engine);
  auto* display = engine.GetService<DisplayPort>();
  if (!display || !theme_) return;
  const SafeArea area = display->SafeInsets();
  const float insets[4] = {area.top, area.bottom, area.left, area.right};
  if (std::equal(std::begin(insets), std::end(insets), std::begin(insets_))) return;
  std::copy(std::begin(insets), std::end(insets), std::begin(insets_));
  QMetaObject::invokeMethod(theme_.get(), "setInsets", Q_ARG(QVariant, area.top),
                            Q_ARG(QVariant, area.bottom), Q_ARG(QVariant, area.left),
                            Q_ARG(QVariant, area.right));
}

UiHost::~UiHost() {
  adapter_.reset();
  host_.reset();
}

}  // namespace corvane
