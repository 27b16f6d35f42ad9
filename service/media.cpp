#include "media.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>

namespace corvane::service {
namespace {

constexpr int kWidth = 192, kHeight = 108;  // a 16:9 loop, small enough to stream at once

/// The frame of a clip: the intro plays behind the upright intro screen, so it stands upright too and
/// keeps its board in the top part, above the screen's words.
struct Shape {
  int width, height;
  float boardAt;  // the board's height, as a share of the frame from the top
};
Shape ShapeOf(std::string_view id) {
  return id == "intro" ? Shape{108, 234, 0.3f} : Shape{kWidth, kHeight, 0.5f};
}
constexpr int kFramesPerSecond = 12;
constexpr int kSamples = 4;  // per side of a pixel, for the board's edges
constexpr int kSeconds = 3;

void Append32(std::string& out, std::uint32_t v) {
  for (int shift : {24, 16, 8, 0}) out += static_cast<char>((v >> shift) & 0xFF);
}

void Chunk(std::string& png, std::string_view type, const std::string& data) {
  Append32(png, static_cast<std::uint32_t>(data.size()));
  std::string body = std::string(type) + data;
  png += body;
  Append32(png, static_cast<std::uint32_t>(
                    crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

/// A hue from the clip's id, so that each game's clip tells apart at a glance.
void IdColour(std::string_view id, float& r, float& g, float& b) {
  std::uint32_t hash = 2166136261u;
  for (char c : id) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
  float hue = static_cast<float>(hash % 360) / 60.0f;
  float x = 1 - std::fabs(std::fmod(hue, 2.0f) - 1);
  float rgb[6][3] = {{1, x, 0}, {x, 1, 0}, {0, 1, x}, {0, x, 1}, {x, 0, 1}, {1, 0, x}};
  int sector = static_cast<int>(hue) % 6;
  r = 0.35f + 0.55f * rgb[sector][0];
  g = 0.35f + 0.55f * rgb[sector][1];
  b = 0.35f + 0.55f * rgb[sector][2];
}

/// One frame: the menu's night blue fading into the clip's colour, a board that rocks on its pivot like a
/// plank held under a tilt, and a bar that fills over the loop.
Picture Frame(std::string_view id, int frame, int frames) {
  float cr, cg, cb;
  IdColour(id, cr, cg, cb);
  const Shape shape = ShapeOf(id);
  const int width = shape.width, height = shape.height;
  const float board = std::min(64.0f, width * 0.36f);
  float t = static_cast<float>(frame) / static_cast<float>(frames);
  float angle = 0.12f * std::sin(t * 2 * 3.14159265f);
  float cs = std::cos(angle), sn = std::sin(angle);
  Picture p{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 3))};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      float v = static_cast<float>(y) / height;
      float r = 0.055f + (cr - 0.055f) * v * 0.6f, g = 0.08f + (cg - 0.08f) * v * 0.6f,
            b = 0.125f + (cb - 0.125f) * v * 0.6f;
      // The board, turned about the centre, and its pivot: the share of the pixel that each covers, so
      // that their turned edges stay smooth when the clip is shown many times its size.
      float onBoard = 0, onPivot = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const float at = (static_cast<float>(sx) + 0.5f) / kSamples - 0.5f,
                      down = (static_cast<float>(sy) + 0.5f) / kSamples - 0.5f;
          float dx = static_cast<float>(x - width / 2) + at,
                dy = static_cast<float>(y) + down - static_cast<float>(height) * shape.boardAt - 6;
          float u = dx * cs + dy * sn, w = -dx * sn + dy * cs;
          if (std::fabs(u) < board && std::fabs(w) < 5) onBoard += 1.0f / (kSamples * kSamples);
          if (std::fabs(u) < 6 && w > 5 && w < 22) onPivot += 1.0f / (kSamples * kSamples);
        }
      const float rest = 1 - onBoard - onPivot;
      constexpr float kPivot = 0.58f;
      r = r * rest + cr * onBoard + kPivot * onPivot;
      g = g * rest + cg * onBoard + kPivot * onPivot;
      b = b * rest + cb * onBoard + kPivot * onPivot;
      // The loop's progress, in the accent green.
      if (y >= height - 5 && x < static_cast<int>(t * width)) r = 0.71f, g = 0.94f, b = 0.24f;
      std::uint8_t* px = &p.rgb[static_cast<std::size_t>((y * width + x) * 3)];
      px[0] = static_cast<std::uint8_t>(std::clamp(r, 0.0f, 1.0f) * 255);
      px[1] = static_cast<std::uint8_t>(std::clamp(g, 0.0f, 1.0f) * 255);
      px[2] = static_cast<std::uint8_t>(std::clamp(b, 0.0f, 1.0f) * 255);
    }
  return p;
}

/// YUV4MPEG2 with 4:2:0 chroma (BT.601, full range).
std::string Clip(std::string_view id) {
  int frames = kFramesPerSecond * kSeconds;
  const Shape shape = ShapeOf(id);
  std::string out = "YUV4MPEG2 W" + std::to_string(shape.width) + " H" + std::to_string(shape.height) + " F" +
                    std::to_string(kFramesPerSecond) + ":1 Ip A1:1 C420jpeg\n";
  for (int f = 0; f < frames; ++f) {
    Picture p = Frame(id, f, frames);
    auto at = [&](int x, int y, int c) {
      return static_cast<float>(p.rgb[static_cast<std::size_t>((y * shape.width + x) * 3 + c)]);
    };
    out += "FRAME\n";
    for (int y = 0; y < shape.height; ++y)
      for (int x = 0; x < shape.width; ++x)
        out += static_cast<char>(
            std::clamp(0.299f * at(x, y, 0) + 0.587f * at(x, y, 1) + 0.114f * at(x, y, 2), 0.0f, 255.0f));
    for (int plane = 0; plane < 2; ++plane)
      for (int y = 0; y < shape.height; y += 2)
        for (int x = 0; x < shape.width; x += 2) {
          float r = at(x, y, 0), g = at(x, y, 1), b = at(x, y, 2);
          float value = plane == 0 ? 128 - 0.168736f * r - 0.331264f * g + 0.5f * b
                                   : 128 + 0.5f * r - 0.418688f * g - 0.081312f * b;
          out += static_cast<char>(std::clamp(value, 0.0f, 255.0f));
        }
  }
  return out;
}

}  // namespace

std::string EncodePng(const Picture& picture) {
  std::string raw;
  raw.reserve(static_cast<std::size_t>((picture.width * 3 + 1) * picture.height));
  for (int y = 0; y < picture.height; ++y) {
    raw += '\0';  // no filter
    raw.append(reinterpret_cast<const char*>(&picture.rgb[static_cast<std::size_t>(y * picture.width * 3)]),
               static_cast<std::size_t>(picture.width * 3));
  }
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(size, '\0');
  compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
           static_cast<uLong>(raw.size()));
  packed.resize(size);
  std::string header;
  Append32(header, static_cast<std::uint32_t>(picture.width));
  Append32(header, static_cast<std::uint32_t>(picture.height));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB
  std::string png = "\x89PNG\r\n\x1a\n";
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", packed);
  Chunk(png, "IEND", "");
  return png;
}

std::optional<Media> MakeVideoFile(std::string_view name) {
  std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  std::string_view id = name.substr(0, dot), extension = name.substr(dot + 1);
  bool digits =
      id.size() <= 12 && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (id != "intro" && !digits) return std::nullopt;
  if (extension == "mp4" || extension == "y4m") return Media{Clip(id), "video/x-yuv4mpeg"};
  if (extension == "png" || extension == "jpg") return Media{EncodePng(Frame(id, 0, 1)), "image/png"};
  return std::nullopt;
}

}  // namespace corvane::service
