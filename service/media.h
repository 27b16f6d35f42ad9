#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::service {

/// An RGB picture, row by row from the top.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
};

std::string EncodePng(const Picture& picture);

/// The clips and thumbnails that stand in for the instruction and intro videos when the video folder
/// has none: a short loop in the YUV4MPEG2 form that the player's decoder reads, and its first frame as
/// a PNG. Names are "<id>.mp4", "<id>.y4m" and "<id>.png" (or ".jpg"), the id being "intro" or digits;
/// anything else gives none.
struct Media {
  std::string bytes;
  std::string contentType;
};
std::optional<Media> MakeVideoFile(std::string_view name);

}  // namespace corvane::service
