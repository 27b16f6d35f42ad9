#include "platform/ui/kit.h"

#include "engine/base/log.h"

#include <QColor>
#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <memory>

namespace corvane {

namespace {

/// Icons by name, drawn in one colour: "image://icon/house-fill?f4f7fb".
class IconProvider : public QQuickImageProvider {
 public:
  IconProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

  QImage requestImage(const QString& id, QSize* size, const QSize& requested) override {
    const QString name = id.section('?', 0, 0);
    const QColor color(QStringLiteral("#") + id.section('?', 1));
    static const QRegularExpression valid("^[a-z0-9-]+$");
    const QSize target(requested.width() > 0 ? requested.width() : 48,
                       requested.height() > 0 ? requested.height() : 48);
    if (size) *size = target;
    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (!valid.match(name).hasMatch()) return image;
    QFile file(":/corvane/icons/" + name + ".svg");
    if (!file.open(QIODevice::ReadOnly)) {
      LogWarning("ui: no icon named \"{}\"", name.toStdString());
      return image;
    }
    QByteArray svg = file.readAll();
    svg.replace("currentColor", (color.isValid() ? color : QColor(Qt::white)).name(QColor::HexRgb).toUtf8());
    QSvgRenderer renderer(svg);
    QPainter painter(&image);
    if (color.isValid()) painter.setOpacity(color.alphaF());
    renderer.render(&painter);
    return image;
  }
};

}  // namespace

void InstallKit(QQmlEngine& engine) {
  engine.addImportPath(kKitImportPath);
  static bool fontsLoaded = false;
  if (!fontsLoaded) {
    fontsLoaded = true;
    QDirIterator fonts(":/corvane/fonts", {"*.otf"}, QDir::Files);
    while (fonts.hasNext()) {
      const QString path = fonts.next();
      if (QFontDatabase::addApplicationFont(path) < 0) LogWarning("ui: font {} failed", path.toStdString());
    }
    QFont base("Inter");
    base.setPixelSize(16);
    QGuiApplication::setFont(base);
  }
  // The engine owns its image providers.
  if (!engine.imageProvider("icon"))
    engine.addImageProvider("icon", std::make_unique<IconProvider>().release());
}

}  // namespace corvane
