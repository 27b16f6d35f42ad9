#include "platform/ports/qt_image.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

namespace corvane {

namespace {
/// A cut larger than this is made at this size: a profile photo needs no more, and the service takes
/// pictures only up to a few hundred kilobytes.
constexpr int kLargestSide = 1024;

QImage Decode(const std::string& encoded) {
  QByteArray bytes = QByteArray::fromRawData(encoded.data(), static_cast<qsizetype>(encoded.size()));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAutoTransform(true);  // a phone photo's orientation tag turns it upright
  return reader.read();
}
}  // namespace

std::optional<PictureSize> QtImage::Measure(const std::string& encoded) const {
  if (encoded.empty()) return std::nullopt;
  QImage image = Decode(encoded);
  if (image.isNull()) return std::nullopt;
  return PictureSize{image.width(), image.height()};
}

std::string QtImage::CropOval(const std::string& encoded, const CropSquare& square) const {
  if (encoded.empty() || square.side <= 0) return {};
  QImage source = Decode(encoded);
  if (source.isNull()) return {};
  QRect cut(square.x, square.y, square.side, square.side);
  if (!source.rect().contains(cut)) return {};
  const int side = std::min(square.side, kLargestSide);
  QImage out(side, side, QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  {
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath oval;
    oval.addEllipse(QRectF(0, 0, side, side));
    painter.setClipPath(oval);
    painter.drawImage(QRectF(0, 0, side, side), source, QRectF(cut));
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!out.save(&buffer, "PNG")) return {};
  return png.toStdString();
}

}  // namespace corvane
