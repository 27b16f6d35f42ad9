#include "platform/ui/picture_size.h"

#include <QHash>
#include <QImageReader>
#include <QString>

#include <algorithm>
#include <cmath>

namespace corvane {

QString PicturePath(const QUrl& source) {
  if (source.scheme() == "image" && source.host() == "tint") {
    // "image://tint/<rrggbbaa>/<address>": the tinted picture's own address.
    const QString id = source.toString().mid(QStringLiteral("image://tint/").size());
    // Everything after the colour counts, further slashes included; the inner address is then
    // resolved in turn, so "qrc:/a.png" ends as ":/a.png".
    return PicturePath(QUrl(QUrl::fromPercentEncoding(id.section('/', 1).toUtf8())));
  }
  if (source.scheme() == "qrc") return ":" + source.path();
  if (source.isLocalFile()) return source.toLocalFile();
  return {};
}

QSize StoredPictureSize(const QUrl& source) {
  // Layouts ask again whenever a box changes size; a bundle's pictures do not change once mounted.
  static QHash<QString, QSize> known;
  const QString path = PicturePath(source);
  if (path.isEmpty()) return {};
  const auto found = known.constFind(path);
  if (found != known.constEnd()) return *found;
  QImageReader reader(path);
  const QSize size = reader.size();
  // A failed read is kept as an empty size too, so that file is not opened again.
  known.insert(path, size.isValid() && !size.isEmpty() ? size : QSize());
  return known.value(path);
}

bool ScalablePicture(const QUrl& source) {
  const QString path = PicturePath(source);
  return path.endsWith(".svg", Qt::CaseInsensitive) || path.endsWith(".svgz", Qt::CaseInsensitive);
}

QSize DecodeSize(QSize stored, bool scalable, QSizeF shown, double pixelRatio, bool cover) {
  if (!stored.isValid() || stored.isEmpty() || shown.width() <= 0 || shown.height() <= 0) return {};
  // Qt itself multiplies a drawing's size by the display's ratio, and a stored picture's not.
  const double ratio = scalable || pixelRatio <= 0 ? 1 : pixelRatio;
  // Stored 400x200, shown 100x100 at ratio 2: across is 0.5 and down is 1. Fitting takes 0.5 and
  // gives 200x100; covering takes 1, which is the stored size, so the result is invalid.
  const double across = shown.width() * ratio / stored.width();
  const double down = shown.height() * ratio / stored.height();
  double scale = cover ? std::max(across, down) : std::min(across, down);
  // Only drawings may grow. The 1e-6 below keeps a tiny floating-point excess from adding a pixel.
  if (!scalable) scale = std::min(scale, 1.0);
  // Whole pixels, rounded up, so that the picture never shows magnified; and at least one.
  const QSize decoded(std::max(1, static_cast<int>(std::ceil(stored.width() * scale - 1e-6))),
                      std::max(1, static_cast<int>(std::ceil(stored.height() * scale - 1e-6))));
  return !scalable && decoded == stored ? QSize() : decoded;
}

QUrl UnheldPicture(const QUrl& source, PictureFill fill, double pixelRatio) {
  if (PicturePath(source).isEmpty()) return source;
  const char* fillName = fill == PictureFill::Round  ? "round"
                         : fill == PictureFill::Crop ? "crop"
                         : fill == PictureFill::Fit  ? "fit"
                                                     : "stretch";
  // Encoding the source keeps its own slashes from being read as parts of the outer address.
  return QUrl(QStringLiteral("image://picture/%1/%2/%3")
                  .arg(QLatin1String(fillName), QString::number(pixelRatio > 0 ? pixelRatio : 1),
                       QString::fromUtf8(QUrl::toPercentEncoding(source.toString()))));
}

QSize PictureSizes::decodeSize(const QUrl& source, double width, double height, double pixelRatio,
                               bool cover) const {
  return DecodeSize(StoredPictureSize(source), ScalablePicture(source), QSizeF(width, height), pixelRatio,
                    cover);
}

QUrl PictureSizes::unheld(const QUrl& source, int fillMode, double pixelRatio) const {
  // Image.PreserveAspectFit and Image.PreserveAspectCrop.
  constexpr int kFit = 1, kCrop = 2;
  // Every other fill mode, tiling included, becomes Stretch.
  return UnheldPicture(source,
                       fillMode == kCrop  ? PictureFill::Crop
                       : fillMode == kFit ? PictureFill::Fit
                                          : PictureFill::Stretch,
                       pixelRatio);
}

QUrl PictureSizes::round(const QUrl& source, double pixelRatio) const {
  return UnheldPicture(source, PictureFill::Round, pixelRatio);
}

}  // namespace corvane
