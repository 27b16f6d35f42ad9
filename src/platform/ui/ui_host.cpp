#include "platform/ui/ui_host.h"

#include "engine/base/log.h"
#include "platform/ports/qt_video.h"
#include "platform/ui/kit.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace corvane {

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
  } else {
    LogError("ui: the panel host failed: {}", component.errorString().toStdString());
  }
  adapter_ = std::make_unique<UiAdapter>(qml, panels ? panels : &panelLayer);
}

UiHost::~UiHost() {
  adapter_.reset();
  host_.reset();
}

}  // namespace corvane
