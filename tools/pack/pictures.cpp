/*
 * Checks SVG pictures before they are copied or turned into PNGs, and draws models into PNGs
 * without a graphics card. CheckPicture reads the XML itself first, so that its errors can name a
 * line and column, and then hands the same bytes to Qt's renderer. DrawPreview is a small software
 * rasteriser: it turns the model, fits it to the image, fills triangles against a depth buffer and
 * shrinks the result. The two share no state.
 */
#include "pictures.h"

#include "source_json.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <limits>

namespace corvane::pack {
namespace {

// Limits each side; a full 4096 x 4096 image at four bytes a pixel already takes 64 MiB.
constexpr int kMaxPictureSide = 4096;

}  // namespace

void CheckPicture(const std::string& svgFile, const std::string& outFile, const std::string& pngSize) {
  QFile file(QString::fromStdString(svgFile));
  if (!file.open(QIODevice::ReadOnly)) throw SourceError(svgFile + ": cannot be read");
  const QByteArray bytes = file.readAll();

  QXmlStreamReader xml(bytes);
  bool root = true, sized = false;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    // Evaluated only when an error is built, so it gives the position the reader has reached at
    // that moment.
    auto place = [&] { return fmt::format("{}:{}:{}", svgFile, xml.lineNumber(), xml.columnNumber()); };
    const QString name = xml.name().toString();
    if (root) {
      if (name != "svg") throw SourceError(place() + ": the picture's root must be <svg>");
      const auto attributes = xml.attributes();
      sized = attributes.hasAttribute("viewBox") ||
              (attributes.hasAttribute("width") && attributes.hasAttribute("height"));
      if (!sized) throw SourceError(place() + ": <svg> needs a viewBox or a width and height");
      root = false;
    }
    if (name == "script" || name == "foreignObject")
      throw SourceError(fmt::format("{}: <{}> is not allowed in a picture", place(), name.toStdString()));
    for (const auto& attribute : xml.attributes()) {
      const QString value = attribute.value().toString().trimmed();
      // name() leaves out the namespace prefix, so "href" and "xlink:href" are both caught.
      // "#shade" and "data:" values pass, while "other.svg" throws.
      bool link = attribute.name() == QLatin1String("href");
      if (link && !value.startsWith('#') && !value.startsWith("data:"))
        throw SourceError(fmt::format("{}: {} reaches outside the picture ({})", place(),
                                      attribute.qualifiedName().toString().toStdString(),
                                      value.toStdString()));
    }
  }
  // The loop also ends on malformed XML, so this is tested before the missing root, and the
  // parser's own message wins.
  if (xml.hasError())
    throw SourceError(fmt::format("{}:{}:{}: {}", svgFile, xml.lineNumber(), xml.columnNumber(),
                                  xml.errorString().toStdString()));
  if (root) throw SourceError(svgFile + ":1: the file holds no <svg>");

  // Done even when the file is only copied, so a picture Qt cannot load stops here in both cases.
  QSvgRenderer renderer(bytes);
  if (!renderer.isValid()) throw SourceError(svgFile + ":1: the picture cannot be drawn");

  if (pngSize.empty()) {
    std::filesystem::copy_file(svgFile, outFile, std::filesystem::copy_options::overwrite_existing);
    return;
  }
  int width = 0, height = 0;
  // "64x32" yields two numbers; "64" yields one and is refused.
  if (std::sscanf(pngSize.c_str(), "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0 ||
      width > kMaxPictureSide || height > kMaxPictureSide)
    throw SourceError(fmt::format("{}: bad picture size \"{}\" (expected WxH)", svgFile, pngSize));
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised pixels, and the picture may not cover them all: a square one
  // in 200x100 fills only 100x100.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.setAspectRatioMode(Qt::KeepAspectRatio);
  renderer.render(&painter);
  painter.end();
  if (!image.save(QString::fromStdString(outFile), "PNG")) throw SourceError(outFile + ": cannot be written");
}

void DrawPreview(const Model& model, const std::string& pngFile, int size, float yawDegrees,
                 float pitchDegrees) {
  // Drawn at twice the size and scaled down, for smooth edges.
  const int n = size * 2;
  const float yaw = yawDegrees * math::kDegToRad, pitch = pitchDegrees * math::kDegToRad;
  // The view turns the model by the yaw about y, then tips it towards the viewer by the pitch; the
  // viewer looks along +z, with x to the right and y up, as the engine's cameras do.
  auto view = [&](Vec3 p) {
    Vec3 a{p.x * std::cos(yaw) - p.z * std::sin(yaw), p.y, p.x * std::sin(yaw) + p.z * std::cos(yaw)};
    return Vec3{a.x, a.y * std::cos(pitch) - a.z * std::sin(pitch),
                a.y * std::sin(pitch) + a.z * std::cos(pitch)};
  };

  // Measured after the turn, so the fit suits the outline as seen, not the model's own box.
  Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const ModelJoint& joint : model.joints)
    for (Vec3 p : joint.mesh->positions) {
      Vec3 v = view(p + joint.pivot);
      lo = glm::min(lo, v);
      hi = glm::max(hi, v);
    }
  const Vec3 centre = (lo + hi) * 0.5f;
  // The longer side plus 15 percent fills the image; the tiny addend avoids dividing by zero. With
  // n = 200 and a model 2 wide and 1 high, the extent is 2.3, the scale about 87, and the model
  // covers 174 pixels.
  const float extent = std::max(hi.x - lo.x, hi.y - lo.y) * 1.15f + 1e-6f;
  const float scale = n / extent;
  // y is flipped because image rows count downwards. z stays in model units, as it is only
  // compared.
  auto toScreen = [&](Vec3 v) {
    return Vec3{(v.x - centre.x) * scale + n / 2.0f, n / 2.0f - (v.y - centre.y) * scale, v.z};
  };

  QImage image(n, n, QImage::Format_RGB32);
  for (int y = 0; y < n; ++y) {
    Color c = Lerp(Color::Hex(0x1A2333), Color::Hex(0x0E1420), static_cast<float>(y) / n);
    QRgb rgb = qRgb(int(c.r * 255), int(c.g * 255), int(c.b * 255));
    for (int x = 0; x < n; ++x) image.setPixel(x, y, rgb);
  }
  // Starts at the farthest value, so the first triangle on a pixel is drawn. The cast makes the
  // product std::size_t instead of int.
  std::vector<float> depth(static_cast<std::size_t>(n) * n, std::numeric_limits<float>::max());
  // Compared with normals already in view space, so the light stays with the viewer when the yaw
  // changes.
  const Vec3 light = glm::normalize(Vec3(-0.45f, 0.75f, -0.5f));  // from the upper left, in front

  for (const ModelJoint& joint : model.joints) {
    const MeshData& m = *joint.mesh;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      Vec3 s[3], normal(0);
      Color colour{0, 0, 0, 0};
      for (int k = 0; k < 3; ++k) {
        std::uint32_t index = m.indices[i + k];
        s[k] = toScreen(view(m.positions[index] + joint.pivot));
        // A normal is a direction, so it is turned like a point but without the pivot.
        normal += view(m.normals[index]);
        colour.r += m.colors[index].r / 3;
        colour.g += m.colors[index].g / 3;
        colour.b += m.colors[index].b / 3;
      }
      normal = math::Normalized(normal);
      // Visible faces have a negative z here; the small allowance keeps those nearly edge-on,
      // whose averaged normals may tip slightly away.
      if (normal.z > 0.05f) continue;  // facing away from the viewer
      // Runs from 0.38 in shadow to 1 facing the light; a dot product of 0.5 gives 0.69.
      const float shade = 0.38f + 0.62f * std::max(0.0f, glm::dot(normal, light));
      const QRgb rgb =
          qRgb(std::min(255, int(colour.r * shade * 255)), std::min(255, int(colour.g * shade * 255)),
               std::min(255, int(colour.b * shade * 255)));
      // Clamping to the image keeps the pixel and depth indices below in range.
      const int x0 = std::max(0, int(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
      const int x1 = std::min(n - 1, int(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
      const int y0 = std::max(0, int(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
      const int y1 = std::min(n - 1, int(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
      // Twice the signed area. The weights are divided by it, so the sign cancels and either
      // winding order works; near zero the triangle is skipped.
      const float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
      if (std::fabs(area) < 1e-8f) continue;
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          const float px = x + 0.5f, py = y + 0.5f;
          // Each weight is the share of the area opposite its corner, and a negative one means the
          // pixel's centre lies outside. For corners (0,0), (4,0), (0,4) and pixel (0,0), the
          // centre (0.5,0.5) gives 0.75, 0.125 and 0.125.
          float w0 = ((s[1].x - px) * (s[2].y - py) - (s[2].x - px) * (s[1].y - py)) / area;
          float w1 = ((s[2].x - px) * (s[0].y - py) - (s[0].x - px) * (s[2].y - py)) / area;
          float w2 = 1 - w0 - w1;
          if (w0 < 0 || w1 < 0 || w2 < 0) continue;
          // Plain interpolation is exact because the projection is parallel, without perspective.
          const float z = w0 * s[0].z + w1 * s[1].z + w2 * s[2].z;
          float& stored = depth[static_cast<std::size_t>(y) * n + x];
          // Smaller z is nearer; at equal depth the triangle drawn first stays.
          if (z >= stored) continue;
          stored = z;
          image.setPixel(x, y, rgb);
        }
    }
  }
  QImage out = image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  if (!out.save(QString::fromStdString(pngFile), "PNG")) throw SourceError(pngFile + ": cannot be written");
}

}  // namespace corvane::pack
