#include "platform/ui/kit.h"

#include "engine/base/log.h"
#include "platform/ports/qt_video.h"
#include "platform/ui/picture_size.h"
#include "platform/ui/video_frames.h"

#include <QColor>
#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QRegularExpression>
#include <QResource>
#include <QSvgRenderer>

#include <algorithm>
#include <memory>

namespace corvane {

namespace {

/// Icons by name, drawn in one colour: "image://icon/house-fill?f4f7fb".
class IconProvider : public QQuickImageProvider {
 public:
  IconProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

  QImage requestImage(const QString& id, QSize* size, const QSize& requested) override {
    const QString name = id.section('?', 0, 0);
    const QColor color(QStringLiteral("#") + id.section('?', 1).remove('#'));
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

/// Pictures multiplied by a colour, for tinted Image widgets: "image://tint/<rrggbbaa>/<address>". Only
/// pictures of the program, the bundles and the data folder are read.
class TintProvider : public QQuickImageProvider {
 public:
  TintProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

  QImage requestImage(const QString& id, QSize* size, const QSize& requested) override {
    const QString hex = id.section('/', 0, 0);
    const QUrl source(QUrl::fromPercentEncoding(id.section('/', 1).toUtf8()));
    QString path;
    if (source.scheme() == "qrc") path = ":" + source.path();
    if (source.isLocalFile()) path = source.toLocalFile();
    QImage image;
    if (!path.isEmpty()) {
      // Decoded straight at the size asked for, without the whole picture first.
      QImageReader reader(path);
      QSize stored = reader.size();
      if (requested.isValid() && !requested.isEmpty() && stored.isValid() && !stored.isEmpty()) {
        stored.scale(requested, Qt::KeepAspectRatio);
        reader.setScaledSize(stored);
      }
      image = reader.read();
    }
    if (image.isNull()) {
      if (size) *size = QSize(1, 1);
      QImage none(1, 1, QImage::Format_ARGB32_Premultiplied);
      none.fill(Qt::transparent);
      return none;
    }
    if (requested.isValid() && !requested.isEmpty())
      image = image.scaled(requested, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage original = image;
    const QColor tint = QColor::fromRgba(hex.toUInt(nullptr, 16));
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    painter.fillRect(image.rect(), tint);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(0, 0, original);
    painter.end();
    if (tint.alpha() < 255) {
      QImage faded(image.size(), QImage::Format_ARGB32_Premultiplied);
      faded.fill(Qt::transparent);
      QPainter fade(&faded);
      fade.setOpacity(tint.alphaF());
      fade.drawImage(0, 0, image);
      fade.end();
      image = faded;
    }
    if (size) *size = image.size();
    return image;
  }
};

}  // namespace

QUrl TintedPicture(const QUrl& source, float r, float g, float b, float a) {
  auto channel = [](float v) { return static_cast<unsigned>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  if (channel(r) == 255 && channel(g) == 255 && channel(b) == 255 && channel(a) == 255) return source;
  if (source.scheme() != "qrc" && !source.isLocalFile()) return source;
  const unsigned argb = (channel(a) << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
  return QUrl("image://tint/" + QString::number(argb, 16).rightJustified(8, '0') + "/" +
              QString::fromUtf8(QUrl::toPercentEncoding(source.toString())));
}

void InstallKit(QQmlEngine& engine) {
  // The kit's video surfaces start Qt Multimedia.
  PreferFfmpegMedia();
  static bool typesRegistered = false;
  if (!typesRegistered) {
    typesRegistered = true;
    qmlRegisterType<VideoFrames>("Corvane", 1, 0, "VideoFrames");
    qmlRegisterSingletonType<PictureSizes>(
        "Corvane", 1, 0, "PictureSizes",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new PictureSizes; });
  }
  engine.addImportPath(kKitImportPath);
  static bool fontsLoaded = false;
  if (!fontsLoaded) {
    fontsLoaded = true;
    QDirIterator fonts(":/corvane/fonts", {"*.otf"}, QDir::Files);
    while (fonts.hasNext()) {
      const QString path = fonts.next();
      // The fonts are built into the program uncompressed: the font system reads them where they lie,
      // instead of a copy of each (reading the file would make one).
      const QResource resource(path);
      const int id = resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression
                         ? QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
                               reinterpret_cast<const char*>(resource.data()), resource.size()))
                         : QFontDatabase::addApplicationFont(path);
      if (id < 0) LogWarning("ui: font {} failed", path.toStdString());
    }
    QFont base("Inter");
    base.setPixelSize(16);
    QGuiApplication::setFont(base);
  }
  // The engine owns its image providers.
  if (!engine.imageProvider("icon"))
    engine.addImageProvider("icon", std::make_unique<IconProvider>().release());
  if (!engine.imageProvider("tint"))
    engine.addImageProvider("tint", std::make_unique<TintProvider>().release());
}

}  // namespace corvane
