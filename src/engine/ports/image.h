#pragma once

#include <optional>
#include <string>

namespace corvane {

/// The size of a picture in pixels.
struct PictureSize {
  int width = 0, height = 0;
  bool operator==(const PictureSize&) const = default;
};

/// A square cut out of a picture: its top left corner and side, in the picture's pixels.
struct CropSquare {
  int x = 0, y = 0, side = 0;
  bool operator==(const CropSquare&) const = default;
};

/// Reading and cutting encoded pictures (PNG, JPEG) for the profile photo.
class ImagePort {
 public:
  virtual ~ImagePort() = default;
  /// The size of encoded picture bytes; none when they are no picture this port can read.
  virtual std::optional<PictureSize> Measure(const std::string& encoded) const = 0;
  /// The round photo inside a square of the picture: the oval that fills the square is kept, the
  /// corners outside it are transparent. PNG bytes at the square's own size; "" when the bytes are no
  /// picture or the square leaves it.
  virtual std::string CropOval(const std::string& encoded, const CropSquare& square) const = 0;
};

}  // namespace corvane
