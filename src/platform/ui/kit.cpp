#include "platform/ui/kit.h"

#include "engine/base/log.h"
#include "platform/host/allocator.h"
#include "platform/ports/qt_video.h"
#include "platform/ui/picture_size.h"
#include "platform/ui/video_frames.h"

#include <QBrush>
#include <QColor>
#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QResource>
#include <QSvgRenderer>
#include <QTransform>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <utility>

namespace corvane {

namespace {

using ProgramBytes = std::pair<const uchar*, std::size_t>;

/// Where the packed icons lie in the program: from the first byte of the first to the end of the last.
ProgramBytes FindPackedIcons() {
  const uchar* first = nullptr;
  const uchar* end = nullptr;
  QDirIterator icons(":/corvane/icons", {"*.svg"}, QDir::Files);
  while (icons.hasNext()) {
    const QResource icon(icons.next());
    if (!icon.isValid() || !icon.data()) continue;
    if (!first || icon.data() < first) first = icon.data();
    if (!end || icon.data() + icon.size() > end) end = icon.data() + icon.size();
  }
  const ProgramBytes packed{first, first ? static_cast<std::size_t>(end - first) : 0};
  // Finding where an icon lies reads the length stored before it.
  ReleaseProgramPages(packed.first, packed.second);
  return packed;
}

/// The packed icons, once they have been found: a look-up of each of some thousands takes a few
/// milliseconds, which the first screens' icons do not wait for. The first call starts the search.
const ProgramBytes* PackedIcons() {
  static const std::shared_future<ProgramBytes> found =
      std::async(std::launch::async, FindPackedIcons).share();
  return found.wait_for(std::chrono::seconds(0)) == std::future_status::ready ? &found.get() : nullptr;
}

/// An icon by name, drawn in one colour: "house-fill?f4f7fb" (the part of "image://icon/..." after the
/// provider's name), at the size asked for or 48 x 48.
QImage IconImage(const QString& id, QSize* size, const QSize& requested) {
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
  // Each read maps a run of pages of the program around the icon, and a screen's icons lie far apart
  // among the thousands packed: let go of them all once the icon is read.
  if (const ProgramBytes* packed = PackedIcons()) ReleaseProgramPages(packed->first, packed->second);
  svg.replace("currentColor", (color.isValid() ? color : QColor(Qt::white)).name(QColor::HexRgb).toUtf8());
  QSvgRenderer renderer(svg);
  QPainter painter(&image);
  if (color.isValid()) painter.setOpacity(color.alphaF());
  renderer.render(&painter);
  return image;
}

/// A picture multiplied by a colour, for tinted Image widgets: "<rrggbbaa>/<address>" (the part of
/// "image://tint/..." after the provider's name). Only pictures of the program, the bundles and the data
/// folder are read; anything else gives a clear pixel.
QImage TintedImage(const QString& id, QSize* size, const QSize& requested) {
  const QString hex = id.section('/', 0, 0);
  const QString path = PicturePath(QUrl(QUrl::fromPercentEncoding(id.section('/', 1).toUtf8())));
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

/// Pictures multiplied by a colour: "image://tint/<rrggbbaa>/<address>".
class TintProvider : public QQuickImageProvider {
 public:
  TintProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

  QImage requestImage(const QString& id, QSize* size, const QSize& requested) override {
    return TintedImage(id, size, requested);
  }
};

/// The size Qt's own loader decodes a stored picture at when an Image asks for `requested`: a cropped
/// or fitted picture is scaled in proportion to cover it (the Image then fits or crops it), larger too;
/// otherwise a stored picture is only ever made smaller, and a drawing is drawn at the size asked for,
/// or at the display's ratio. Qt keeps this rule to its own loader (no public call gives it, and a
/// provider is handed only the size asked for), so the kit's picture provider, which must decode as an
/// Image would, follows it here, and only here; the renderer's tests hold it to Qt's own Image.
QSize LoadSize(QSize stored, QSize requested, bool scalable, PictureFill fill, qreal pixelRatio) {
  const bool none = requested.width() <= 0 && requested.height() <= 0;
  if ((none && !scalable) || stored.isEmpty()) return {};
  if (scalable && none) return stored * pixelRatio;
  const bool proportional = fill != PictureFill::Stretch;
  if (!proportional && scalable && !requested.isEmpty()) return requested;
  qreal ratio = 0;
  if (requested.width() > 0 && (proportional || scalable || requested.width() < stored.width()))
    ratio = qreal(requested.width()) / stored.width();
  if (requested.height() > 0 && (proportional || scalable || requested.height() < stored.height())) {
    const qreal down = qreal(requested.height()) / stored.height();
    if (ratio == 0 || (proportional ? down > ratio : down < ratio)) ratio = down;
  }
  if (ratio <= 0) return {};
  return {qRound(stored.width() * ratio), qRound(stored.height() * ratio)};
}

/// Whether any pixel of the picture lets what lies under it show through.
bool SeeThrough(const QImage& image) {
  if (!image.hasAlphaChannel()) return false;
  const QImage argb =
      image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_ARGB32_Premultiplied
          ? image
          : image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < argb.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x)
      if (qAlpha(row[x]) != 255) return true;
  }
  return false;
}

/// A decoded picture in the form the scene graph takes it, as Qt's own loader hands it over: one that
/// is opaque throughout is drawn as opaque (in the opaque pass), the rest premultiplied.
QImage ForTexture(QImage image) {
  if (image.hasAlphaChannel() && !SeeThrough(image))
    image = image.convertToFormat(image.format() == QImage::Format_RGBA8888 ||
                                          image.format() == QImage::Format_RGBA8888_Premultiplied
                                      ? QImage::Format_RGBX8888
                                      : QImage::Format_RGB32);
  if (image.format() != QImage::Format_ARGB32_Premultiplied && image.format() != QImage::Format_RGB32)
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  return image;
}

/// `picture` cropped about its middle to `box` and cut to the ellipse inside it: see-through outside,
/// with an edge softened over a pixel. A picture that does not cover the box is scaled up to cover it.
QImage RoundCut(QImage picture, QSize box) {
  if (picture.width() < box.width() || picture.height() < box.height())
    picture = picture.scaled(box, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
  QImage round(box, QImage::Format_ARGB32_Premultiplied);
  round.fill(Qt::transparent);
  QPainter painter(&round);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  // Whole pixels, so that the picture is not resampled again; the brush's texture would repeat past
  // the picture's edge, which covers the box.
  QBrush brush(picture);
  brush.setTransform(
      QTransform::fromTranslate((box.width() - picture.width()) / 2, (box.height() - picture.height()) / 2));
  painter.setBrush(brush);
  painter.drawEllipse(QRectF(QPointF(0, 0), QSizeF(box)));
  painter.end();
  return round;
}

/// A kit picture, decoded from "<fill>/<display ratio>/<address>" (see UnheldPicture) at the size an
/// Image asks for (in device pixels: Qt multiplies the size of a picture of a provider by the display's
/// ratio), exactly as Qt's own loader would decode the address itself. A round picture is asked for
/// at its box (its Image's `sourceSize` is the box in logical pixels), and is drawn at that size.
QImage DecodeKitPicture(const QString& id, QSize* stored, const QSize& requested) {
  const QString fillName = id.section('/', 0, 0);
  const PictureFill fill = fillName == "round"  ? PictureFill::Round
                           : fillName == "crop" ? PictureFill::Crop
                           : fillName == "fit"  ? PictureFill::Fit
                                                : PictureFill::Stretch;
  const qreal ratio = std::max(id.section('/', 1, 1).toDouble(), 1e-3);
  const QString address = QUrl::fromPercentEncoding(id.section('/', 2).toUtf8());
  static const QString tint = QStringLiteral("image://tint/");
  if (address.startsWith(tint)) {
    QImage image = TintedImage(address.mid(tint.size()), stored, requested);
    if (fill == PictureFill::Round && !requested.isEmpty()) return ForTexture(RoundCut(image, requested));
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }
  const QString path = PicturePath(QUrl(address));
  if (path.isEmpty()) return {};
  QImageReader reader(path);
  const bool scalable = reader.format() == "svg" || reader.format() == "svgz";
  if (fill == PictureFill::Round) {
    const QSize box = !requested.isEmpty()
                          ? requested
                          : QSize(1, 1) * std::min(reader.size().width(), reader.size().height());
    if (box.isEmpty()) return {};
    const QSize size = LoadSize(reader.size(), box, scalable, PictureFill::Crop, ratio);
    if (size.isValid()) reader.setScaledSize(size);
    QImage image;
    if (!reader.read(&image)) return {};
    if (stored) *stored = box;
    return ForTexture(RoundCut(std::move(image), box));
  }
  // A stored picture's size was asked for in device pixels, which Qt multiplied once more.
  const QSize asked = scalable || !requested.isValid()
                          ? requested
                          : QSize(qRound(requested.width() / ratio), qRound(requested.height() / ratio));
  const QSize size = LoadSize(reader.size(), asked, scalable, fill, ratio);
  if (stored) *stored = reader.size();
  if (size.isValid()) reader.setScaledSize(size);
  QImage image;
  if (!reader.read(&image)) return {};
  return ForTexture(std::move(image));
}

/// A kit picture as a texture that keeps no decoded copy once it is made: the scene graph holds the
/// texture for as long as an item shows the picture, and should it need the texture made again (a
/// window that lost its graphics), the picture is decoded again from where it lies.
class UnheldTexture : public QQuickTextureFactory {
 public:
  using Decode = std::function<QImage()>;
  UnheldTexture(Decode decode, QImage decoded)
      : decode_(std::move(decode)), size_(decoded.size()), decoded_(std::move(decoded)) {}

  QSGTexture* createTexture(QQuickWindow* window) const override {
    const QImage image = Take();
    if (image.isNull()) return nullptr;
    return window->createTextureFromImage(image, QQuickWindow::TextureCanUseAtlas);
  }
  QSize textureSize() const override { return size_; }
  int textureByteCount() const override { return size_.width() * size_.height() * 4; }
  QImage image() const override {
    std::lock_guard lock(mutex_);
    return decoded_.isNull() ? decode_() : decoded_;
  }

 private:
  QImage Take() const {
    std::lock_guard lock(mutex_);
    if (!decoded_.isNull()) return std::exchange(decoded_, QImage());
    return decode_();
  }

  const Decode decode_;
  const QSize size_;
  mutable std::mutex mutex_;
  mutable QImage decoded_;  // until the texture is made
};

/// Pictures drawn by `draw` (an id, the size it is drawn at, the size asked for), as unheld textures.
class UnheldProvider : public QQuickImageProvider {
 public:
  using Draw = QImage (*)(const QString& id, QSize* size, const QSize& requested);
  explicit UnheldProvider(Draw draw) : QQuickImageProvider(QQuickImageProvider::Texture), draw_(draw) {}

  QQuickTextureFactory* requestTexture(const QString& id, QSize* size, const QSize& requested) override {
    QImage image = draw_(id, size, requested);
    if (image.isNull()) return nullptr;
    return new UnheldTexture([draw = draw_, id, requested] { return draw(id, nullptr, requested); },
                             std::move(image));
  }

 private:
  const Draw draw_;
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
      // Registering a font reads all of its file to index it; drawing later reads only the glyphs
      // drawn, of the faces in use.
      if (id >= 0 && resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
        ReleaseProgramPages(resource.data(), static_cast<std::size_t>(resource.size()));
    }
    QFont base("Inter");
    base.setPixelSize(16);
    QGuiApplication::setFont(base);
  }
  PackedIcons();
  // The engine owns its image providers.
  if (!engine.imageProvider("icon"))
    engine.addImageProvider("icon", std::make_unique<UnheldProvider>(&IconImage).release());
  if (!engine.imageProvider("tint"))
    engine.addImageProvider("tint", std::make_unique<TintProvider>().release());
  // The kit's own pictures ("image://picture/...", see UnheldPicture).
  if (!engine.imageProvider("picture"))
    engine.addImageProvider("picture", std::make_unique<UnheldProvider>(&DecodeKitPicture).release());
}

}  // namespace corvane
