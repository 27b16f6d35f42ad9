#pragma once

#include <QByteArray>
#include <QVideoFrame>

#include <optional>

namespace corvane {

/// One decoded picture as it goes down a pipe from the film decoder's process: a small header (size,
/// pixel format, colour space and range, and each plane's row length and size) and the planes as the
/// decoder wrote them, so that no conversion happens on the way. Empty when the frame cannot be read.
QByteArray FilmPacket(const QVideoFrame& frame);

/// Reads pictures out of a stream of film packets that arrives in pieces of any size.
class FilmReader {
 public:
  /// Takes the next piece of the stream.
  void Append(const QByteArray& bytes);
  /// The newest whole picture that came since the last call, if any; older ones are skipped without
  /// being copied. Nothing comes once the stream broke its format.
  std::optional<QVideoFrame> Newest();
  /// True once the stream held something that is not a packet.
  bool Broken() const { return broken_; }

 private:
  QByteArray buffer_;
  bool broken_ = false;
};

}  // namespace corvane
