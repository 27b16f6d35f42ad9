/*
 * Turns video frames into packets that carry their own length, and back again. FilmPacket writes a
 * fixed header and then the raw planes; FilmReader gathers bytes in a buffer, and Newest walks it
 * header by header to rebuild the last whole picture. Both ends apply the same header check, so
 * the writer sends no header the reader would reject. The header travels as raw memory, so both
 * processes must share its layout and byte order.
 */
#include "platform/ports/film_stream.h"

#include <QVideoFrameFormat>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace corvane {

namespace {

constexpr std::uint32_t kMagic = 0x31465643;  // "CVF1"
constexpr int kMaxPlanes = 4;
constexpr int kMaxSide = 8192;

struct Header {
  std::uint32_t magic = kMagic;
  std::int32_t width = 0, height = 0;
  std::int32_t pixelFormat = 0, colorSpace = 0, colorRange = 0;
  std::int32_t planes = 0;
  std::int32_t bytesPerLine[kMaxPlanes] = {};
  std::int32_t bytes[kMaxPlanes] = {};

  // Call this only after Sound has passed, which keeps planes within the array. Planes of 2073600
  // and 1036800 bytes, as in a 1920x1080 picture, give 3110400.
  qsizetype Body() const {
    qsizetype total = 0;
    for (int i = 0; i < planes; ++i) total += bytes[i];
    return total;
  }
  bool Sound() const {
    // The sides are bounded before they are multiplied below: at 8192 or less, 2 * height and 16 *
    // width stay far inside an int.
    if (magic != kMagic || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    if (pixelFormat <= QVideoFrameFormat::Format_Invalid || pixelFormat >= QVideoFrameFormat::NPixelFormats)
      return false;
    if (planes < 1 || planes > kMaxPlanes) return false;
    for (int i = 0; i < planes; ++i) {
      // A plane is a whole number of rows, and no larger than four bytes a sample at twice the size.
      if (bytesPerLine[i] <= 0 || bytes[i] <= 0 || bytes[i] % bytesPerLine[i] != 0) return false;
      if (bytes[i] / bytesPerLine[i] > 2 * height || bytesPerLine[i] > 16 * width) return false;
    }
    return true;
  }
};

}  // namespace

QByteArray FilmPacket(const QVideoFrame& source) {
  QVideoFrame frame = source;
  if (!frame.isValid() || !frame.map(QVideoFrame::ReadOnly)) return {};
  Header header;
  header.width = frame.width();
  header.height = frame.height();
  header.pixelFormat = frame.pixelFormat();
  header.colorSpace = frame.surfaceFormat().colorSpace();
  header.colorRange = frame.surfaceFormat().colorRange();
  header.planes = std::min(frame.planeCount(), kMaxPlanes);
  for (int i = 0; i < header.planes; ++i) {
    header.bytesPerLine[i] = frame.bytesPerLine(i);
    header.bytes[i] = frame.mappedBytes(i);
  }
  QByteArray packet;
  if (header.Sound()) {
    packet.reserve(sizeof header + header.Body());
    packet.append(reinterpret_cast<const char*>(&header), sizeof header);
    for (int i = 0; i < header.planes; ++i)
      packet.append(reinterpret_cast<const char*>(frame.bits(i)), header.bytes[i]);
  }
  frame.unmap();
  return packet;
}

void FilmReader::Append(const QByteArray& bytes) {
  if (!broken_) buffer_.append(bytes);
}

std::optional<QVideoFrame> FilmReader::Newest() {
  if (broken_) return std::nullopt;
  // The last whole packet in the buffer; those before it are passed over.
  qsizetype at = 0, newest = -1;
  Header header, found;
  while (buffer_.size() - at >= static_cast<qsizetype>(sizeof header)) {
    std::memcpy(&header, buffer_.constData() + at, sizeof header);
    if (!header.Sound()) {
      // Without a sound length the next packet cannot be found, so the reader stops for good, and
      // even whole pictures passed earlier in this call are dropped.
      broken_ = true;
      buffer_.clear();
      return std::nullopt;
    }
    const qsizetype length = static_cast<qsizetype>(sizeof header) + header.Body();
    // An unfinished packet waits for the next call. With two whole packets of 100 bytes and 80
    // bytes of a third, at stops on 200 and newest on 100.
    if (buffer_.size() - at < length) break;
    newest = at;
    found = header;
    at += length;
  }
  if (newest < 0) return std::nullopt;

  QVideoFrameFormat format(QSize(found.width, found.height),
                           static_cast<QVideoFrameFormat::PixelFormat>(found.pixelFormat));
  format.setColorSpace(static_cast<QVideoFrameFormat::ColorSpace>(found.colorSpace));
  format.setColorRange(static_cast<QVideoFrameFormat::ColorRange>(found.colorRange));
  QVideoFrame frame(format);
  std::optional<QVideoFrame> result;
  if (frame.map(QVideoFrame::WriteOnly) && frame.planeCount() == found.planes) {
    const char* from = buffer_.constData() + newest + sizeof found;
    for (int i = 0; i < found.planes; ++i) {
      // The new frame may pad its rows differently from the sender's, so they are copied one by
      // one, and the smaller sizes keep both buffers in bounds.
      const int rows =
          std::min(found.bytes[i] / found.bytesPerLine[i], frame.mappedBytes(i) / frame.bytesPerLine(i));
      const int width = std::min(found.bytesPerLine[i], frame.bytesPerLine(i));
      for (int row = 0; row < rows; ++row)
        std::memcpy(frame.bits(i) + static_cast<qsizetype>(row) * frame.bytesPerLine(i),
                    from + static_cast<qsizetype>(row) * found.bytesPerLine[i], width);
      from += found.bytes[i];
    }
    frame.unmap();
    result = frame;
  }
  // Whole packets go even when the frame could not be mapped; an unfinished tail moves to the
  // front.
  buffer_.remove(0, at);
  return result;
}

}  // namespace corvane
