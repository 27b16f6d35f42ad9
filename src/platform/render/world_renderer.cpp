#include "platform/render/world_renderer.h"

#include "engine/base/log.h"
#include "engine/effects/particles.h"
#include "engine/effects/trail.h"
#include "engine/render/components.h"
#include "engine/render/mesh.h"
#include "engine/scene/engine.h"
#include "platform/render/detail_level.h"
#include "platform/render/instance_table.h"
#include "platform/render/pose_history.h"
#include "platform/render/qt_owned.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlFile>
#include <QQuaternion>
#include <QQuick3DGeometry>
#include <QQuick3DObject>
#include <QQuick3DTextureData>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>
#include <QVector3D>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace corvane {
namespace {

using Entry = QQuick3DInstancing::InstanceTableEntry;

constexpr char kQmlFolder[] = "qrc:/corvane/platform/render/qml/";
/// How much nearer the camera a sprite's sorting order counts, per step, when see-through things are sorted.
constexpr float kOrderBias = 100000.0f;
/// Labels are drawn at this pixel size and scaled into the world.
constexpr int kTextPixels = 64;
constexpr float kTextOutlinePixels = 7;
/// A passing text fades out over this many pixels as its top comes up to the band kept clear of it.
constexpr float kPassingFadePixels = 32;
/// Batches and labels unused for this many pictures are let go.
constexpr int kIdleSyncs = 120;
constexpr int kLabelIdleSyncs = 30;
/// Pictures after a change of scene in which unused batches go at once.
constexpr int kSceneChangeSyncs = 10;

// The mirror between the engine's left-handed axes and Qt's right-handed ones: z changes sign.
const Mat4 kMirror = glm::scale(Mat4(1), Vec3(1, 1, -1));

QVector3D ToQt(Vec3 p) { return {p.x, p.y, -p.z}; }
QQuaternion ToQt(Quat q) { return {q.w, -q.x, -q.y, q.z}; }

// Colours go to the shaders as they are written: the stylised palettes are picked on screen, and lighting
// them as written keeps a flat colour the colour that was picked.
QVector4D ShaderColor(const Color& c) { return {c.r, c.g, c.b, c.a}; }
QColor ToQColor(const Color& c) { return QColor::fromRgbF(c.r, c.g, c.b, c.a); }

Entry MakeEntry(const Mat4& engineWorld, QVector4D color, QVector4D data) {
  Mat4 m = kMirror * engineWorld * kMirror;
  Entry e;
  e.row0 = {m[0][0], m[1][0], m[2][0], m[3][0]};
  e.row1 = {m[0][1], m[1][1], m[2][1], m[3][1]};
  e.row2 = {m[0][2], m[1][2], m[2][2], m[3][2]};
  e.color = color;
  e.instanceData = data;
  return e;
}

QByteArray Pack(const std::vector<Entry>& entries) {
  return {reinterpret_cast<const char*>(entries.data()),
          static_cast<qsizetype>(entries.size() * sizeof(Entry))};
}

/// Fills a geometry with a baked mesh: position, normal and colour per vertex, mirrored into Qt's axes,
/// with each triangle's winding turned so that its front stays its front.
void LoadMesh(QQuick3DGeometry& geometry, const MeshData& mesh) {
  struct Vertex {
    float position[3];
    float normal[3];
    float color[4];
  };
  std::vector<Vertex> vertices(mesh.positions.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    Vec3 p = mesh.positions[i];
    Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : Vec3(0, 1, 0);
    Color c = i < mesh.colors.size() ? mesh.colors[i] : Color{};
    vertices[i] = {{p.x, p.y, -p.z}, {n.x, n.y, -n.z}, {c.r, c.g, c.b, c.a}};
  }
  std::vector<std::uint32_t> indices = mesh.indices;
  for (size_t i = 0; i + 2 < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);

  geometry.clear();
  geometry.setStride(sizeof(Vertex));
  geometry.setPrimitiveType(QQuick3DGeometry::PrimitiveType::Triangles);
  geometry.addAttribute(QQuick3DGeometry::Attribute::PositionSemantic, 0,
                        QQuick3DGeometry::Attribute::F32Type);
  geometry.addAttribute(QQuick3DGeometry::Attribute::NormalSemantic, offsetof(Vertex, normal),
                        QQuick3DGeometry::Attribute::F32Type);
  geometry.addAttribute(QQuick3DGeometry::Attribute::ColorSemantic, offsetof(Vertex, color),
                        QQuick3DGeometry::Attribute::F32Type);
  geometry.addAttribute(QQuick3DGeometry::Attribute::IndexSemantic, 0, QQuick3DGeometry::Attribute::U32Type);
  geometry.setVertexData(QByteArray(reinterpret_cast<const char*>(vertices.data()),
                                    static_cast<qsizetype>(vertices.size() * sizeof(Vertex))));
  geometry.setIndexData(QByteArray(reinterpret_cast<const char*>(indices.data()),
                                   static_cast<qsizetype>(indices.size() * sizeof(std::uint32_t))));
  geometry.setBounds(ToQt(Vec3(mesh.boundsMin.x, mesh.boundsMin.y, mesh.boundsMax.z)),
                     ToQt(Vec3(mesh.boundsMax.x, mesh.boundsMax.y, mesh.boundsMin.z)));
  geometry.update();
}

/// A unit quad from (0, 0) to (1, 1) in the xy-plane with texture coordinates, for sprites.
void LoadQuad(QQuick3DGeometry& geometry) {
  const float vertices[] = {0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1, 1, 0, 1, 1, 0, 1, 0, 0, 1};
  const std::uint32_t indices[] = {0, 2, 1, 0, 3, 2};
  geometry.setStride(5 * sizeof(float));
  geometry.setPrimitiveType(QQuick3DGeometry::PrimitiveType::Triangles);
  geometry.addAttribute(QQuick3DGeometry::Attribute::PositionSemantic, 0,
                        QQuick3DGeometry::Attribute::F32Type);
  geometry.addAttribute(QQuick3DGeometry::Attribute::TexCoordSemantic, 3 * sizeof(float),
                        QQuick3DGeometry::Attribute::F32Type);
  geometry.addAttribute(QQuick3DGeometry::Attribute::IndexSemantic, 0, QQuick3DGeometry::Attribute::U32Type);
  geometry.setVertexData(QByteArray(reinterpret_cast<const char*>(vertices), sizeof(vertices)));
  geometry.setIndexData(QByteArray(reinterpret_cast<const char*>(indices), sizeof(indices)));
  geometry.setBounds({0, 0, 0}, {1, 1, 0});
  geometry.update();
}

/// Sets a QML property only when it changes: bindings and the scene graph then do no needless work.
template <class T>
void SetProperty(QObject& object, const char* name, const T& value) {
  QVariant v = QVariant::fromValue(value);
  if (object.property(name) != v) object.setProperty(name, v);
}

/// Shows a picture drawn into memory on a model. Quick 3D sends such a picture's pixels to the graphics
/// card only with its changes: one that has left the scene (the last model that showed it let go, or
/// went) and comes back would be drawn from a texture with no pixels, a black box. So a model that takes
/// a picture has its pixels sent again; a picture still shown elsewhere is only sent once more.
void ShowPicture(QObject& model, QQuick3DTextureData* data) {
  // Told even when it holds the same address: a new picture may sit where a removed one's did.
  model.setProperty("textureData", QVariant::fromValue<QQuick3DTextureData*>(nullptr));
  if (data) data->setTextureData(data->textureData());
  model.setProperty("textureData", QVariant::fromValue(data));
}

/// The size to decode a world picture at: in each direction as many texels as its sprites show it
/// pixels across (`texels`), and never more than the file holds. Drawn through its mipmaps, a picture
/// with a texel a pixel looks as the whole one does, and what no sprite shows need not be held: a
/// snowflake of ten pixels drawn from a picture of 256 x 256 takes 10 x 10. A picture held at `held`
/// that comes to show larger has shown that its size changes (a bounce, a zoom): it takes a quarter
/// more than it shows, so that it is not decoded again at every step of the change.
QSize DecodedSize(QSize stored, Vec2 texels, QSize held) {
  auto across = [](int stored, float texels, int held) {
    int wanted = static_cast<int>(std::ceil(std::min(texels, static_cast<float>(stored))));
    if (held > 0 && wanted > held) wanted += wanted / 4;
    return std::clamp(std::max(wanted, held), 1, std::max(stored, 1));
  };
  return {across(stored.width(), texels.x, held.width()), across(stored.height(), texels.y, held.height())};
}

/// Whether a picture held at `held` texels and laid on the screen by `laid` (the pixels that its width
/// and height cover, see Sight::Facing) shows some texel smaller than a pixel in some direction. Only then
/// do mipmaps take part in what is drawn: a sampler reads them where a pixel spans more than a texel, by
/// the longest way that it spans them, which is never longer than the map's least stretch allows.
bool ShowsSmaller(const glm::mat2& laid, QSize held) {
  const double ax = laid[0].x / held.width(), ay = laid[0].y / held.width();
  const double bx = laid[1].x / held.height(), by = laid[1].y / held.height();
  const double sum = ax * ax + ay * ay + bx * bx + by * by, det = ax * by - ay * bx;
  const double leastSquared = 0.5 * (sum - std::sqrt(std::max(sum * sum - 4 * det * det, 0.0)));
  constexpr double kLeast = 0.999;  // a texel a pixel, but for rounding
  return leastSquared < kLeast * kLeast;
}

/// A picture file decoded at `size`, rows from the bottom up, as the sprite shader reads it; empty when
/// it cannot be read. The sprite shader blends straight colours, so a drawing (SVG), which its reader
/// gives premultiplied by alpha, is straightened too: its see-through parts show the colour drawn.
QByteArray DecodePicture(const QString& path, QSize size) {
  QImageReader reader(path);
  if (reader.size() != size) reader.setScaledSize(size);
  QImage image = reader.read();
  if (image.isNull()) return {};
  image = image.convertToFormat(QImage::Format_RGBA8888).mirrored(false, true);
  return QByteArray(reinterpret_cast<const char*>(image.constBits()),
                    static_cast<qsizetype>(image.sizeInBytes()));
}

}  // namespace

struct WorldRenderer::Impl {
  // Members are declared so that what refers to another goes first: a model before its instances and
  // geometry, a view's parts before the view.
  struct Batch {
    // Each batch has its own copy of its shape, whose bounds cover all of its instances: Quick 3D
    // culls and fits the sun's shadow map by a model's bounds, and ignores where instances stand.
    std::unique_ptr<QQuick3DGeometry> geometry;
    std::shared_ptr<const MeshData> mesh;  // the shape copied, or none for the sprite quad
    Vec3 shapeMin{0}, shapeMax{0};         // the shape's own bounds, in Qt's axes
    QVector3D shownMin, shownMax;          // the bounds the geometry reports now
    bool shaped = false;
    std::unique_ptr<InstanceTable> instances;
    QtOwned<QObject> model;
    std::vector<Entry> entries;
    bool used = false;
    int idleSyncs = 0;
    std::uint64_t labelSerial = 0;                 // the label whose picture a text's batch shows
    const QQuick3DTextureData* picture = nullptr;  // what a sprite batch shows, if anything

    Batch() = default;
    Batch(Batch&&) = default;
    Batch& operator=(Batch&&) = default;
    ~Batch() {
      // A picture drawn into memory outlives the batches that show it; it must hear that this one
      // goes, or it reports its changes to a texture that is gone.
      if (model && model->property("textureData").isValid())
        model->setProperty("textureData", QVariant::fromValue<QQuick3DTextureData*>(nullptr));
    }
  };
  /// A text drawn once into a texture, then shown as a sprite.
  struct Label {
    std::unique_ptr<QQuick3DTextureData> texture;
    Vec2 pixels{0};
    float capPixels = 1;
    float inkTop = 1;  // how high the ink reaches, as a share of the picture's height
    int idleSyncs = 0;
    std::uint64_t serial = 0;
  };
  /// A picture file that sprites and particles show, decoded no larger than they show it (see
  /// DecodedSize). It is decoded again, larger, when one of them comes to show it larger, and held
  /// while a batch may show it: a model that takes it again has its pixels sent again (ShowPicture).
  struct Picture {
    std::unique_ptr<QQuick3DTextureData> texture;
    QString path;
    QSize stored;    // as the file holds it
    QSize decoded;   // as it is held now; empty until its first picture
    Vec2 wanted{0};  // the most texels across that this picture's sprites show, since it was decoded
    /// How this sync's sprites lay the picture on the screen: for each, the pixels that the picture's
    /// width and height cover, as the columns of a map from the picture onto the screen (see
    /// Sight::Facing). `tilted` tells of a use laid across the view, which no such map describes.
    std::vector<glm::mat2> laid;
    bool tilted = false;
    /// Drawn through mipmaps: from the first sync in which a sprite shows it smaller than it is held
    /// (or laid across the view, where its far part does) until it goes.
    bool mipmapped = false;
  };
  using MeshKey = std::tuple<std::string, bool, bool>;  // mesh, casts shadows, receives shadows
  using SpriteKey = std::pair<int, std::string>;        // sorting order, texture

  /// The lines of one sorting order: ribbons in one geometry, drawn by one model.
  struct LineBatch {
    std::unique_ptr<QQuick3DGeometry> geometry;  // outlives the model that draws it
    QtOwned<QObject> model;
  };

  struct View {
    QtOwned<QQuickItem> item;
    QQuick3DObject* scene = nullptr;
    std::unique_ptr<QQuick3DTextureData> softDot;
    std::map<std::string, Picture, std::less<>> pictures;  // by address
    std::map<std::string, Label, std::less<>> labels;
    std::uint64_t labelSerials = 0;
    std::map<MeshKey, Batch> meshes;
    std::map<SpriteKey, Batch> sprites;
    std::vector<QtOwned<QObject>> lights;
    std::map<int, LineBatch> lines;  // by sorting order
    int batches = 0;
    /// Without shadows, and with no light but one sun, meshes are lit once a corner (see MeshBatch.qml).
    struct VertexLight {
      bool on = false;
      QVector3D toSun{0, 1, 0};  // in Qt's axes
      QColor color{Qt::white};
      double brightness = 1;
      QColor ambient{Qt::black};
    } vertexLight;
    /// The sky gradient as drawn behind the view (black without one): a mesh painted see-through lets
    /// it add to its own colour, as it did when the sky was a picture under a see-through view.
    QVector4D skyTop{0, 0, 0, 1}, skyHorizon{0, 0, 0, 1};
    Vec3 cameraForward{0, 0, 1};
    Vec3 eye{0};  // the camera's place this frame, in Qt's axes
    /// The round parts drawn in their lighter form last picture, and this one's (kept apart, so that
    /// parts that went are forgotten).
    std::unordered_map<const MeshRenderer*, bool> lighter, lighterNext;
  };

  Impl(Engine& e, QQmlEngine& q, QQuickItem& l) : engine(e), qml(q), layer(l) {
    history = &engine.AddSystem<PoseHistory>(engine);
  }

  QtOwned<QObject> Create(const char* file, QObject* parent3d);
  QQmlComponent& Load(const char* file);
  void SyncView(View& view, Camera& camera, Vec2 size);
  std::shared_ptr<const MeshData> FindMesh(const std::string& name) const;
  static void Shape(Batch& batch, std::shared_ptr<const MeshData> mesh);
  static void ShapeQuad(Batch& batch);
  static void FitBounds(Batch& batch);
  static void NearestFirst(Batch& batch, Vec3 eye);
  void SyncLights(View& view, const std::vector<Light*>& lights);
  void ChooseVertexLight(View& view, const std::vector<Light*>& lights) const;
  static void LightBatch(const View& view, Batch& batch);
  /// `viewWidth` is the width the view shows: at a distance of one unit in perspective (it grows with the
  /// distance), in world units when orthographic.
  /// `passingShown` tells how much of a passing text's picture shows (0 to 1) from where its rectangle
  /// lies in the world and how high in it the ink reaches (a share of its height).
  void SyncTexts(View& view, const std::vector<WorldText*>& texts,
                 const std::function<Mat4(const Object&)>& place, Quat facing, float viewWidth,
                 bool perspective, const std::function<float(const Mat4&, float)>& passingShown);
  Label& LabelFor(View& view, const WorldText& text);
  Batch& SpriteBatch(View& view, int order, const std::string& key, QQuick3DTextureData* data,
                     bool additive = false);
  /// How many pixels across a sprite's or particle's picture shows, for pictures sized to what shows.
  struct Sight {
    float pixelsPerUnit = 0;
    Vec3 eye{0};
    float nearClip = 0;
    bool orthographic = false;
    Vec3 forward{0, 0, 1}, right{1, 0, 0}, up{0, 1, 0};  // the camera's axes as drawn
    /// The pixels across of a width `across` placed at `centre`, taken at its nearest edge's distance,
    /// since a picture laid along the view shows larger there.
    float Pixels(Vec3 centre, float across, float reach) const {
      if (orthographic) return across * pixelsPerUnit;
      return across * pixelsPerUnit / std::max(glm::length(centre - eye) - reach, std::max(nearClip, 1e-3f));
    }
    /// The pixels on the screen that the sides `u` and `v` of a flat picture placed at `centre` cover,
    /// as the columns of a map, where the picture's plane faces the camera: then every part of it
    /// lies at one depth, and shows at one scale. Nothing where the plane is laid across the view.
    std::optional<glm::mat2> Facing(Vec3 centre, Vec3 u, Vec3 v) const {
      const Vec3 normal = glm::cross(u, v);
      const float length = glm::length(normal);
      if (length <= 0 || std::abs(glm::dot(normal, forward)) < (1 - 1e-5f) * length) return std::nullopt;
      float scale = pixelsPerUnit;
      if (!orthographic) {
        const float depth = glm::dot(centre - eye, forward);
        if (depth <= std::max(nearClip, 1e-3f)) return std::nullopt;
        scale /= depth;
      }
      return glm::mat2(Vec2(glm::dot(u, right), glm::dot(u, up)) * scale,
                       Vec2(glm::dot(v, right), glm::dot(v, up)) * scale);
    }
  };
  void SyncParticles(View& view, const std::vector<ParticleEmitter*>& emitters, const Camera& camera,
                     const Sight& sight);
  QQuick3DTextureData& SoftDot(View& view);
  /// The picture at `url` for this view's sprites, which `texels` across of show; null if it cannot be read.
  /// `laid` is how a sprite lays it on the screen (Sight::Facing), none where it is laid across the view.
  QQuick3DTextureData* PictureFor(View& view, const std::string& url, Vec2 texels,
                                  std::optional<glm::mat2> laid);
  /// Decodes what the sprites came to show larger, and lets go of pictures that no batch may show.
  static void FitPictures(View& view);
  void SyncLines(View& view, const std::vector<LineRenderer*>& lines,
                 const std::vector<TrailRenderer*>& trails, const Camera& camera);
  Batch& UseBatch(View& view, Batch& batch, const char* file);
  std::string TextureAddress(const std::string& texture) const {
    if (texture.empty()) return {};
    // Addresses load as they are; bundle names go through the content's resolver.
    if (texture.starts_with("qrc:") || texture.starts_with("file:")) return texture;
    if (!resolveTexture) return {};
    // A picture whose bundle has not come yet is asked for again next time; one found is kept.
    auto known = resolvedTextures.find(texture);
    if (known != resolvedTextures.end()) return known->second;
    std::string url = resolveTexture(texture);
    if (!url.empty()) resolvedTextures.emplace(texture, url);
    return url;
  }
  void FinishBatches(View& view);

  /// What the scenes hold to draw, gathered once a picture for all the cameras.
  struct Drawables {
    std::vector<Light*> lights;
    std::vector<MeshRenderer*> meshes;
    std::vector<SpriteRenderer*> sprites;
    std::vector<WorldText*> texts;
    std::vector<ParticleEmitter*> emitters;
    std::vector<LineRenderer*> lines;
    std::vector<TrailRenderer*> trails;
  } drawables;
  void Gather();

  Engine& engine;
  QQmlEngine& qml;
  QQuickItem& layer;
  PoseHistory* history;
  std::map<std::string, std::unique_ptr<QQmlComponent>, std::less<>> components;
  std::vector<std::unique_ptr<View>> views;
  MeshLibrary builtIns;
  TextureResolver resolveTexture;
  mutable std::map<std::string, std::string, std::less<>> resolvedTextures;
  int quality = 4;
  bool interpolate = true;
  bool passingTexts = true;
  std::function<float()> passingBand;
  RenderStats stats;
  const Scene* lastActiveScene = nullptr;
  int syncsSinceSceneChange = 0;
};

QQmlComponent& WorldRenderer::Impl::Load(const char* file) {
  auto it = components.find(file);
  if (it == components.end()) {
    auto component = std::make_unique<QQmlComponent>(
        &qml, QUrl(QString::fromLatin1(kQmlFolder) + QString::fromLatin1(file)));
    if (component->isError()) LogError("renderer: {}", component->errorString().toStdString());
    it = components.emplace(file, std::move(component)).first;
  }
  return *it->second;
}

QtOwned<QObject> WorldRenderer::Impl::Create(const char* file, QObject* parent3d) {
  QObject* object = Load(file).create();
  if (!object) return {};
  if (auto* node = qobject_cast<QQuick3DObject*>(object)) {
    node->setParent(parent3d);
    node->setParentItem(qobject_cast<QQuick3DObject*>(parent3d));
  }
  return QtOwned<QObject>(object);
}

std::shared_ptr<const MeshData> WorldRenderer::Impl::FindMesh(const std::string& name) const {
  const MeshLibrary* library = engine.GetService<MeshLibrary>();
  std::shared_ptr<const MeshData> mesh = library ? library->Find(name) : nullptr;
  return mesh ? mesh : builtIns.Find(name);
}

void WorldRenderer::Impl::Shape(Batch& batch, std::shared_ptr<const MeshData> mesh) {
  if (batch.shaped && batch.mesh == mesh) return;
  if (!batch.geometry) batch.geometry = std::make_unique<QQuick3DGeometry>();
  LoadMesh(*batch.geometry, *mesh);
  Vec3 a = mesh->boundsMin, b = mesh->boundsMax;
  batch.shapeMin = {a.x, a.y, -b.z};
  batch.shapeMax = {b.x, b.y, -a.z};
  batch.shownMin = batch.geometry->boundsMin();
  batch.shownMax = batch.geometry->boundsMax();
  batch.mesh = std::move(mesh);
  batch.shaped = true;
  if (batch.model) SetProperty(*batch.model, "geometry", batch.geometry.get());
}

void WorldRenderer::Impl::ShapeQuad(Batch& batch) {
  if (batch.shaped) return;
  batch.geometry = std::make_unique<QQuick3DGeometry>();
  LoadQuad(*batch.geometry);
  batch.shapeMin = {0, 0, 0};
  batch.shapeMax = {1, 1, 0};
  batch.shownMin = {0, 0, 0};
  batch.shownMax = {1, 1, 0};
  batch.shaped = true;
  if (batch.model) SetProperty(*batch.model, "geometry", batch.geometry.get());
}

void WorldRenderer::Impl::NearestFirst(Batch& batch, Vec3 eye) {
  // Solid shapes are drawn from the nearest to the farthest, so that what stands behind something
  // already drawn fails the depth test before it is shaded: a forest, a field or a hill behind the
  // props in front of it costs a depth test a pixel, not its lighting again.
  auto distance = [eye](const Entry& e) {
    const Vec3 d = Vec3(e.row0.w(), e.row1.w(), e.row2.w()) - eye;
    return glm::dot(d, d);
  };
  std::vector<std::pair<float, std::uint32_t>> order(batch.entries.size());
  for (std::size_t i = 0; i < order.size(); ++i)
    order[i] = {distance(batch.entries[i]), static_cast<std::uint32_t>(i)};
  std::sort(order.begin(), order.end());
  std::vector<Entry> sorted;
  sorted.reserve(order.size());
  for (const auto& [d, i] : order) sorted.push_back(batch.entries[i]);
  batch.entries.swap(sorted);
}

void WorldRenderer::Impl::FitBounds(Batch& batch) {
  if (!batch.geometry || batch.entries.empty()) return;
  const Vec3 centre = (batch.shapeMin + batch.shapeMax) * 0.5f,
             half = (batch.shapeMax - batch.shapeMin) * 0.5f;
  Vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  for (const Entry& e : batch.entries) {
    const QVector4D rows[3] = {e.row0, e.row1, e.row2};
    for (int i = 0; i < 3; ++i) {
      const QVector4D& r = rows[i];
      float c = r.x() * centre.x + r.y() * centre.y + r.z() * centre.z + r.w();
      float h = std::fabs(r.x()) * half.x + std::fabs(r.y()) * half.y + std::fabs(r.z()) * half.z;
      low[i] = std::min(low[i], c - h);
      high[i] = std::max(high[i], c + h);
    }
  }
  auto volume = [](Vec3 a, Vec3 b) {
    Vec3 d = glm::max(b - a, Vec3(0.01f));
    return d.x * d.y * d.z;
  };
  Vec3 shownLow(batch.shownMin.x(), batch.shownMin.y(), batch.shownMin.z());
  Vec3 shownHigh(batch.shownMax.x(), batch.shownMax.y(), batch.shownMax.z());
  bool inside =
      glm::all(glm::greaterThanEqual(low, shownLow)) && glm::all(glm::lessThanEqual(high, shownHigh));
  // Bounds change rarely: they grow with a margin when instances leave them, and shrink only when far
  // too big, because changing them sends the shape to the graphics card again.
  if (inside && volume(shownLow, shownHigh) < 8 * volume(low, high) + 1) return;
  Vec3 margin = (high - low) * 0.1f + Vec3(0.5f);
  low -= margin;
  high += margin;
  batch.shownMin = {low.x, low.y, low.z};
  batch.shownMax = {high.x, high.y, high.z};
  batch.geometry->setBounds(batch.shownMin, batch.shownMax);
  batch.geometry->update();
}

WorldRenderer::Impl::Batch& WorldRenderer::Impl::UseBatch(View& view, Batch& batch, const char* file) {
  if (!batch.model) {
    batch.model = Create(file, view.scene);
    batch.instances = std::make_unique<InstanceTable>();
    if (batch.model)
      batch.model->setProperty("instancing", QVariant::fromValue<QQuick3DInstancing*>(batch.instances.get()));
  }
  if (!batch.used) batch.entries.clear();
  batch.used = true;
  return batch;
}

void WorldRenderer::Impl::FinishBatches(View& view) {
  auto finish = [&view](Batch& batch, bool solid) {
    if (!batch.model) return;
    batch.idleSyncs = batch.used ? 0 : batch.idleSyncs + 1;
    if (!batch.used) batch.entries.clear();
    if (solid) NearestFirst(batch, view.eye);
    FitBounds(batch);
    batch.instances->SetEntries(Pack(batch.entries), static_cast<int>(batch.entries.size()));
    bool visible = !batch.entries.empty();
    SetProperty(*batch.model, "visible", visible);
    if (visible) ++view.batches;
    batch.used = false;
  };
  for (auto& [key, batch] : view.meshes) {
    if (batch.model && batch.used) LightBatch(view, batch);
    finish(batch, true);
  }
  for (auto& [key, batch] : view.sprites) finish(batch, false);
  const int limit = syncsSinceSceneChange <= kSceneChangeSyncs ? 1 : kIdleSyncs;
  auto idle = [limit](const auto& kv) { return kv.second.idleSyncs > limit; };
  std::erase_if(view.meshes, idle);
  std::erase_if(view.sprites, idle);
}

void WorldRenderer::Impl::SyncLights(View& view, const std::vector<Light*>& lights) {
  while (view.lights.size() < lights.size()) view.lights.push_back(Create("LightNode.qml", view.scene));
  bool shadowTaken = false, ambientTaken = false;
  for (size_t i = 0; i < view.lights.size(); ++i) {
    QObject* node = view.lights[i].get();
    if (!node) continue;
    if (i >= lights.size()) {
      SetProperty(*node, "visible", false);
      continue;
    }
    const Light& light = *lights[i];
    const Transform& t = light.GetTransform();
    bool sun = light.kind == Light::Kind::Directional;
    bool shadows = sun && light.castShadows && !shadowTaken;
    shadowTaken = shadowTaken || shadows;
    // The scene's ambient light comes from its first sun, whether or not that one casts shadows.
    float ambient = sun && !ambientTaken ? light.ambient : 0.0f;
    ambientTaken = ambientTaken || sun;
    SetProperty(*node, "visible", true);
    SetProperty(*node, "kind", static_cast<int>(light.kind));
    SetProperty(*node, "position", ToQt(t.Position()));
    SetProperty(*node, "rotation", ToQt(t.Rotation()));
    SetProperty(*node, "color", ToQColor(light.color));
    SetProperty(*node, "brightness", static_cast<double>(light.intensity));
    SetProperty(*node, "range", static_cast<double>(light.range));
    SetProperty(*node, "spotAngle", static_cast<double>(light.spotAngle));
    SetProperty(*node, "shadows", shadows);
    SetProperty(*node, "quality", quality);
    SetProperty(*node, "ambient", ToQColor(Color(ambient, ambient, ambient)));
  }
}

void WorldRenderer::Impl::ChooseVertexLight(View& view, const std::vector<Light*>& lights) const {
  // Shadows are read from the shadow map pixel by pixel, and point and spot lights fall off within a
  // face: those keep the light worked out for each pixel.
  View::VertexLight& v = view.vertexLight;
  v.on = quality == 0 && lights.size() <= 1 && std::all_of(lights.begin(), lights.end(), [](const Light* l) {
           return l->kind == Light::Kind::Directional;
         });
  if (!v.on) return;
  if (lights.empty()) {
    v.color = Qt::black;
    v.ambient = Qt::black;
    return;
  }
  const Light& sun = *lights.front();
  // A sun shines along its forward; the faces it lights look back towards it.
  v.toSun = -ToQt(sun.GetTransform().Forward()).normalized();
  v.color = ToQColor(sun.color);
  v.brightness = static_cast<double>(sun.intensity);
  v.ambient = ToQColor(Color(sun.ambient, sun.ambient, sun.ambient));
}

void WorldRenderer::Impl::LightBatch(const View& view, Batch& batch) {
  const View::VertexLight& v = view.vertexLight;
  SetProperty(*batch.model, "skyTop", view.skyTop);
  SetProperty(*batch.model, "skyHorizon", view.skyHorizon);
  SetProperty(*batch.model, "vertexLit", v.on);
  if (!v.on) return;
  SetProperty(*batch.model, "sunDirection", v.toSun);
  SetProperty(*batch.model, "sunColor", v.color);
  SetProperty(*batch.model, "sunBrightness", v.brightness);
  SetProperty(*batch.model, "ambientColor", v.ambient);
}

WorldRenderer::Impl::Label& WorldRenderer::Impl::LabelFor(View& view, const WorldText& text) {
  auto hex = [](const Color& c) { return ToQColor(c).name(QColor::HexArgb).toStdString(); };
  // Each text object has pictures of its own: a picture shared with a text that has gone can come
  // back empty.
  std::string key = fmt::format("{}\x1f{}\x1f{}\x1f{}\x1f{}", text.text, text.bold, hex(text.color),
                                hex(text.outline), reinterpret_cast<std::uintptr_t>(&text));
  Label& label = view.labels[key];
  label.idleSyncs = 0;
  if (label.texture) return label;

  QFont font(QStringLiteral("Inter"));
  font.setPixelSize(kTextPixels);
  font.setWeight(text.bold ? QFont::Black : QFont::Medium);
  QFontMetricsF metrics(font);
  const QString string = QString::fromStdString(text.text);
  const float pad = kTextOutlinePixels;
  const int width = static_cast<int>(std::ceil(metrics.horizontalAdvance(string) + 2 * pad));
  const int height = static_cast<int>(std::ceil(metrics.ascent() + metrics.descent() + 2 * pad));
  QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGBA8888);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addText(pad, pad + metrics.ascent(), font, string);
    if (text.outline.a > 0)
      painter.strokePath(
          path, QPen(ToQColor(text.outline), kTextOutlinePixels, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(path, ToQColor(text.color));
  }
  // Texture rows run from the bottom up; the sprite shader blends straight alpha.
  image = image.mirrored(false, true).convertToFormat(QImage::Format_RGBA8888);
  label.texture = std::make_unique<QQuick3DTextureData>();
  label.texture->setSize(image.size());
  label.texture->setFormat(QQuick3DTextureData::RGBA8);
  label.texture->setHasTransparency(true);
  label.texture->setTextureData(
      QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
  label.pixels = {static_cast<float>(image.width()), static_cast<float>(image.height())};
  label.capPixels = static_cast<float>(std::max(1.0, metrics.capHeight()));
  // A stroke's width over the capitals' tops takes in the outline, round letters and ascenders.
  const float aboveCaps =
      pad + static_cast<float>(metrics.ascent() - metrics.capHeight()) - kTextOutlinePixels;
  label.inkTop = 1 - std::max(0.0f, aboveCaps) / label.pixels.y;
  label.serial = ++view.labelSerials;
  return label;
}

void WorldRenderer::Impl::SyncTexts(View& view, const std::vector<WorldText*>& texts,
                                    const std::function<Mat4(const Object&)>& place, Quat facing,
                                    float viewWidth, bool perspective,
                                    const std::function<float(const Mat4&, float)>& passingShown) {
  for (auto& [key, label] : view.labels) ++label.idleSyncs;
  for (const WorldText* text : texts) {
    Label& label = LabelFor(view, *text);
    Vec2 size = label.pixels / label.capPixels * text->size;
    // One batch for each text object: a counter that changes every frame swaps its picture, not its model.
    Batch& batch =
        SpriteBatch(view, text->sortingOrder,
                    "text:" + std::to_string(reinterpret_cast<std::uintptr_t>(text)), label.texture.get());
    if (!batch.model) continue;
    if (batch.labelSerial != label.serial) {
      ShowPicture(*batch.model, label.texture.get());
      batch.labelSerial = label.serial;
    }
    Mat4 at = place(text->GetObject());
    if (text->faceCamera) {
      // Upright toward the camera, keeping the object's place and size.
      Vec3 scale(glm::length(Vec3(at[0])), glm::length(Vec3(at[1])), glm::length(Vec3(at[2])));
      at = glm::translate(Mat4(1), Vec3(at[3])) * glm::mat4_cast(facing) * glm::scale(Mat4(1), scale);
    }
    if (text->maxViewWidth > 0) {
      // Words that would run past their share of the view are set smaller, whatever the view's shape.
      // The eye is kept in the drawn (mirrored) axes, the words' place in the engine's.
      const Vec3 eye(kMirror * Vec4(view.eye, 1));
      const float shown = viewWidth * (perspective ? glm::length(Vec3(at[3]) - eye) : 1.0f);
      const float wide = size.x * glm::length(Vec3(at[0]));
      if (wide > text->maxViewWidth * shown && wide > 0) size *= text->maxViewWidth * shown / wide;
    }
    Mat4 local = at * glm::scale(glm::translate(Mat4(1), Vec3(-text->pivot * size, 0)), Vec3(size, 1));
    // The fade is the instance's colour, so that a text on its way out draws no new pictures for it.
    const float shown = text->passing ? passingShown(local, label.inkTop) : 1.0f;
    if (shown <= 0) continue;
    batch.entries.push_back(MakeEntry(local, {1, 1, 1, shown}, {0, 0, 1, 1}));
  }
  // A text object shows one picture at a time, so the ones that a new picture replaced in this sync go
  // at once: a fading score draws a new one every frame, and a running counter one per value. The
  // pictures of texts no longer shown go soon after.
  auto owner = [](const std::string& key) { return std::string_view(key).substr(key.rfind('\x1f') + 1); };
  std::set<std::string_view, std::less<>> drawn;
  for (const auto& [key, label] : view.labels)
    if (label.idleSyncs == 0) drawn.insert(owner(key));
  std::erase_if(view.labels, [&](const auto& kv) {
    return kv.second.idleSyncs > kLabelIdleSyncs || (kv.second.idleSyncs > 0 && drawn.count(owner(kv.first)));
  });
}

WorldRenderer::Impl::Batch& WorldRenderer::Impl::SpriteBatch(View& view, int order, const std::string& key,
                                                             QQuick3DTextureData* data, bool additive) {
  Batch& batch = UseBatch(view, view.sprites[{order, key}], "SpriteBatch.qml");
  if (batch.model && batch.entries.empty()) {
    ShapeQuad(batch);
    SetProperty(*batch.model, "additive", additive);
    SetProperty(*batch.model, "textured", data != nullptr);
    if (data && batch.model->property("textureData").value<QQuick3DTextureData*>() != data)
      ShowPicture(*batch.model, data);
    batch.picture = data;
    batch.instances->setHasTransparency(true);
    batch.instances->setDepthSortingEnabled(true);
    // See-through batches are drawn far to near; a bias per sorting order puts a higher order in
    // front whatever the distances, and leaves the distance to decide within an order.
    SetProperty(*batch.model, "depthBias", static_cast<double>(-kOrderBias * static_cast<float>(order)));
  }
  return batch;
}

QQuick3DTextureData* WorldRenderer::Impl::PictureFor(View& view, const std::string& url, Vec2 texels,
                                                     std::optional<glm::mat2> laid) {
  auto it = view.pictures.find(url);
  if (it == view.pictures.end()) {
    Picture picture;
    picture.path = QQmlFile::urlToLocalFileOrQrc(QUrl(QString::fromStdString(url)));
    picture.stored = QImageReader(picture.path).size();
    if (picture.stored.isEmpty()) LogError("renderer: cannot read the picture {}", url);
    it = view.pictures.emplace(url, std::move(picture)).first;
  }
  Picture& picture = it->second;
  // A picture that cannot be read is asked for once; its sprites show their tint.
  if (picture.stored.isEmpty()) return nullptr;
  if (!picture.texture) {
    picture.texture = std::make_unique<QQuick3DTextureData>();
    picture.texture->setFormat(QQuick3DTextureData::RGBA8);
    picture.texture->setHasTransparency(true);
  }
  picture.wanted = glm::max(picture.wanted, texels);
  if (texels == Vec2(0)) return picture.texture.get();  // shown by none of its sprites now
  if (laid)
    picture.laid.push_back(*laid);
  else
    picture.tilted = true;
  return picture.texture.get();
}

void WorldRenderer::Impl::FitPictures(View& view) {
  // A view has a few pictures and a few sprite batches: looked up in place, they need nothing built
  // each sync.
  auto shown = [&view](const QQuick3DTextureData* texture) {
    return std::any_of(view.sprites.begin(), view.sprites.end(),
                       [texture](const auto& kv) { return kv.second.picture == texture; });
  };
  std::erase_if(view.pictures,
                [&](const auto& kv) { return kv.second.texture && !shown(kv.second.texture.get()); });
  for (auto& [url, picture] : view.pictures) {
    if (!picture.texture) continue;
    // Only ever larger while it is held: a sprite that comes and goes in size decodes it once.
    const QSize size = DecodedSize(picture.stored, picture.wanted, picture.decoded);
    if (size == picture.decoded) continue;
    QByteArray pixels = DecodePicture(picture.path, size);
    picture.decoded = size;
    if (pixels.isEmpty()) {
      // Shown as nothing, and not tried again while its batches last.
      LogError("renderer: cannot decode the picture {}", url);
      picture.texture->setSize({1, 1});
      picture.texture->setTextureData(QByteArray(4, '\0'));
      continue;
    }
    picture.texture->setSize(size);
    picture.texture->setTextureData(pixels);
    picture.wanted = Vec2(0);
  }
  for (auto& [url, picture] : view.pictures) {
    if (!picture.texture) continue;
    if (!picture.mipmapped && !picture.decoded.isEmpty() &&
        (picture.tilted || std::any_of(picture.laid.begin(), picture.laid.end(), [&](const glm::mat2& laid) {
           return ShowsSmaller(laid, picture.decoded);
         }))) {
      // Quick 3D makes the texture again, with mipmaps, once its batches ask for them.
      picture.mipmapped = true;
    }
    picture.laid.clear();
    picture.tilted = false;
    for (auto& [key, batch] : view.sprites)
      if (batch.picture == picture.texture.get() && batch.model)
        SetProperty(*batch.model, "mipmapped", picture.mipmapped);
  }
}

QQuick3DTextureData& WorldRenderer::Impl::SoftDot(View& view) {
  if (!view.softDot) {
    // A round dot that fades to its edge, for particles without a picture.
    constexpr int kSize = 64;
    QByteArray pixels(kSize * kSize * 4, Qt::Uninitialized);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1,
              dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
        float a = math::Clamp01(1 - std::sqrt(dx * dx + dy * dy));
        char* p = pixels.data() + (y * kSize + x) * 4;
        p[0] = p[1] = p[2] = static_cast<char>(255);
        p[3] = static_cast<char>(static_cast<int>(std::lround(255 * math::SmoothStep(0, 1, a))));
      }
    view.softDot = std::make_unique<QQuick3DTextureData>();
    view.softDot->setSize({kSize, kSize});
    view.softDot->setFormat(QQuick3DTextureData::RGBA8);
    view.softDot->setHasTransparency(true);
    view.softDot->setTextureData(pixels);
  }
  return *view.softDot;
}

void WorldRenderer::Impl::SyncParticles(View& view, const std::vector<ParticleEmitter*>& emitters,
                                        const Camera& camera, const Sight& sight) {
  const Quat facing = camera.GetTransform().Rotation();
  for (const ParticleEmitter* emitter : emitters) {
    if (emitter->Particles().empty()) continue;
    if (!emitter->mesh.empty()) {
      std::shared_ptr<const MeshData> mesh = FindMesh(emitter->mesh);
      if (!mesh) continue;
      Batch& batch = UseBatch(view, view.meshes[{emitter->mesh, false, true}], "MeshBatch.qml");
      if (!batch.model) continue;
      if (batch.entries.empty()) {
        Shape(batch, std::move(mesh));
        SetProperty(*batch.model, "castsShadows", false);
        SetProperty(*batch.model, "receivesShadows", quality > 0);
      }
      for (const Particle& p : emitter->Particles()) {
        Mat4 m = glm::translate(Mat4(1), emitter->WorldPosition(p)) *
                 glm::mat4_cast(math::AngleAxis(p.rotation, math::kForward)) *
                 glm::scale(Mat4(1), Vec3(p.size));
        batch.entries.push_back(MakeEntry(m, ShaderColor(p.color), {0, 0, 0, 0}));
      }
      continue;
    }
    std::string url = TextureAddress(emitter->texture);
    QQuick3DTextureData* picture = &SoftDot(view);
    if (!url.empty()) {
      float texels = 0;
      // The particle that shows the picture smallest, which alone can show it smaller than it is held.
      std::optional<glm::mat2> least;
      bool tilted = false;
      for (const Particle& p : emitter->Particles()) {
        const Vec3 at = emitter->WorldPosition(p);
        texels = std::max(texels, sight.Pixels(at, p.size, 0.7f * p.size));
        const Quat turn = facing * math::AngleAxis(p.rotation, math::kForward);
        std::optional<glm::mat2> laid =
            sight.Facing(at, turn * math::kRight * p.size, turn * math::kUp * p.size);
        if (!laid)
          tilted = true;
        else if (!least || std::abs(glm::determinant(*laid)) < std::abs(glm::determinant(*least)))
          least = laid;
      }
      picture = PictureFor(view, url, Vec2(texels), tilted ? std::nullopt : least);
    }
    std::string key = (url.empty() ? std::string("particle:dot") : url) + (emitter->additive ? ":add" : "");
    Batch& batch = SpriteBatch(view, emitter->sortingOrder, key, picture, emitter->additive);
    if (!batch.model) continue;
    for (const Particle& p : emitter->Particles()) {
      // Particles face the camera and turn about its view axis.
      Mat4 m = glm::translate(Mat4(1), emitter->WorldPosition(p)) *
               glm::mat4_cast(facing * math::AngleAxis(p.rotation, math::kForward)) *
               glm::scale(Mat4(1), Vec3(p.size, p.size, 1)) * glm::translate(Mat4(1), Vec3(-0.5f, -0.5f, 0));
      batch.entries.push_back(MakeEntry(m, ShaderColor(p.color), {0, 0, 1, 1}));
    }
  }
}

void WorldRenderer::Impl::SyncLines(View& view, const std::vector<LineRenderer*>& lines,
                                    const std::vector<TrailRenderer*>& trails, const Camera& camera) {
  struct Vertex {
    float position[3];
    float color[4];
  };
  struct Ribbons {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    Vec3 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
  };
  // Lines keep their sorting order among the sprites: one ribbon model an order.
  std::map<int, Ribbons> orders;
  Vec3 eye = camera.GetTransform().Position();
  Vec3 forward = camera.GetTransform().Forward();
  bool orthographic = camera.projection == Projection::Orthographic;
  // One quad a segment, facing the camera, with the width and colour of each end.
  auto segment = [&](Ribbons& r, Vec3 a, Vec3 b, float widthA, float widthB, const Color& colorA,
                     const Color& colorB) {
    Vec3 toEye = orthographic ? -forward : eye - a;
    Vec3 side = math::Normalized(glm::cross(b - a, toEye));
    auto base = static_cast<std::uint32_t>(r.vertices.size());
    const Vec3 corners[] = {a - side * (widthA * 0.5f), a + side * (widthA * 0.5f),
                            b + side * (widthB * 0.5f), b - side * (widthB * 0.5f)};
    for (int k = 0; k < 4; ++k) {
      const Vec3 p = corners[k];
      const Color& c = k < 2 ? colorA : colorB;
      r.vertices.push_back({{p.x, p.y, -p.z}, {c.r, c.g, c.b, c.a}});
      r.low = glm::min(r.low, Vec3(p.x, p.y, -p.z));
      r.high = glm::max(r.high, Vec3(p.x, p.y, -p.z));
    }
    for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) r.indices.push_back(base + k);
  };
  for (const LineRenderer* line : lines) {
    const auto& points = line->points;
    if (points.size() < 2) continue;
    Ribbons& r = orders[line->sortingOrder];
    Mat4 world = line->worldSpace ? Mat4(1) : line->GetTransform().WorldMatrix();
    size_t segments = line->loop ? points.size() : points.size() - 1;
    for (size_t i = 0; i < segments; ++i) {
      Vec3 a = Vec3(world * Vec4(points[i], 1)), b = Vec3(world * Vec4(points[(i + 1) % points.size()], 1));
      segment(r, a, b, line->width, line->width, line->color, line->color);
    }
  }
  for (const TrailRenderer* trail : trails) {
    const auto& points = trail->Points();
    if (points.size() < 2) continue;
    Ribbons& r = orders[trail->sortingOrder];
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      const auto& a = points[i];
      const auto& b = points[i + 1];
      if (a.position == b.position) continue;
      segment(r, a.position, b.position, trail->WidthAt(a.age), trail->WidthAt(b.age), trail->ColorAt(a.age),
              trail->ColorAt(b.age));
    }
  }
  // A trail whose places all coincide (its object stands still) leaves its order without a ribbon: an
  // empty batch would be drawn with a geometry that was never given its layout.
  std::erase_if(orders, [](const auto& entry) { return entry.second.vertices.empty(); });
  for (auto& [order, batch] : view.lines)
    if (batch.model && !orders.contains(order)) SetProperty(*batch.model, "visible", false);
  for (auto& [order, r] : orders) {
    LineBatch& batch = view.lines[order];
    if (!batch.model) {
      batch.geometry = std::make_unique<QQuick3DGeometry>();
      batch.model = Create("LineBatch.qml", view.scene);
      if (!batch.model) continue;
      batch.model->setProperty("geometry", QVariant::fromValue(batch.geometry.get()));
      // The same bias as the sprites of the order, so that a higher order is drawn in front.
      SetProperty(*batch.model, "depthBias", static_cast<double>(-kOrderBias * static_cast<float>(order)));
    }
    QQuick3DGeometry& g = *batch.geometry;
    SetProperty(*batch.model, "visible", true);
    ++view.batches;
    QByteArray vertices(reinterpret_cast<const char*>(r.vertices.data()),
                        static_cast<qsizetype>(r.vertices.size() * sizeof(Vertex)));
    QByteArray indices(reinterpret_cast<const char*>(r.indices.data()),
                       static_cast<qsizetype>(r.indices.size() * sizeof(std::uint32_t)));
    // Lines that stand still are not sent again, so that a still picture is not drawn again.
    if (g.vertexData() == vertices && g.indexData() == indices) continue;
    g.clear();
    g.setStride(sizeof(Vertex));
    g.setPrimitiveType(QQuick3DGeometry::PrimitiveType::Triangles);
    g.addAttribute(QQuick3DGeometry::Attribute::PositionSemantic, 0, QQuick3DGeometry::Attribute::F32Type);
    g.addAttribute(QQuick3DGeometry::Attribute::ColorSemantic, offsetof(Vertex, color),
                   QQuick3DGeometry::Attribute::F32Type);
    g.addAttribute(QQuick3DGeometry::Attribute::IndexSemantic, 0, QQuick3DGeometry::Attribute::U32Type);
    g.setVertexData(vertices);
    g.setIndexData(indices);
    g.setBounds({r.low.x, r.low.y, r.low.z}, {r.high.x, r.high.y, r.high.z});
    g.update();
  }
}

void WorldRenderer::Impl::SyncView(View& view, Camera& camera, Vec2 size) {
  QQuickItem& item = *view.item;
  const Vec4 vp = camera.viewport;
  item.setX(vp.x * size.x);
  item.setY((1 - vp.y - vp.w) * size.y);
  item.setWidth(vp.z * size.x);
  item.setHeight(vp.w * size.y);

  const Transform& ct = camera.GetTransform();
  SetProperty(item, "orthographic", camera.projection == Projection::Orthographic);
  SetProperty(item, "fieldOfView", static_cast<double>(camera.fieldOfView));
  SetProperty(item, "orthographicSize", static_cast<double>(camera.orthographicSize));
  SetProperty(item, "clipNear", static_cast<double>(camera.nearClip));
  SetProperty(item, "clipFar", static_cast<double>(camera.farClip));
  const PoseHistory::Pose eye = interpolate
                                    ? history->DrawPose(camera.GetObject(), engine.FixedInterpolation())
                                    : PoseHistory::Pose{ct.Position(), ct.Rotation()};
  SetProperty(item, "cameraPosition", ToQt(eye.position));
  view.eye = Vec3(kMirror * Vec4(eye.position, 1));
  SetProperty(item, "cameraRotation", ToQt(eye.rotation));
  SetProperty(item, "clearColor", camera.clearColor);
  SetProperty(item, "background", ToQColor(camera.background));
  SetProperty(item, "skyGradient", camera.skyGradient);
  SetProperty(item, "skyTop", ToQColor(camera.skyTop));
  SetProperty(item, "skyHorizon", ToQColor(camera.skyHorizon));
  SetProperty(item, "quality", quality);

  auto seen = [&camera](const Component& c) {
    return c.Enabled() && (camera.cullingMask & (1 << (c.GetObject().Layer() & 31))) != 0;
  };
  const float alpha = interpolate ? engine.FixedInterpolation() : 1.0f;
  auto drawMatrix = [&](const Object& o) {
    return interpolate ? history->DrawMatrix(o, alpha) : o.GetTransform().WorldMatrix();
  };
  view.batches = 0;

  std::vector<Light*> lights;
  // Lights shine into every camera's view: a camera's layers choose what it shows, not what is lit.
  for (Light* l : drawables.lights)
    if (l->Enabled()) lights.push_back(l);
  // The first sun lights and shades; it goes first so that it is the one casting shadows.
  std::stable_partition(lights.begin(), lights.end(),
                        [](const Light* l) { return l->kind == Light::Kind::Directional; });
  SyncLights(view, lights);
  ChooseVertexLight(view, lights);

  const QVector4D fogOn(camera.fog ? 1.0f : 0.0f, 0, 0, 0);
  const QVector4D noSky(0, 0, 0, 1);
  view.skyTop = camera.skyGradient ? ShaderColor(camera.skyTop) : noSky;
  view.skyHorizon = camera.skyGradient ? ShaderColor(camera.skyHorizon) : noSky;
  // A round part that shows small takes the lighter form of its mesh: its radius on screen, in the
  // view's own pixels, against the thresholds of detail_level.h.
  const QQuickWindow* window = layer.window();
  const float viewPixelsHigh =
      static_cast<float>(item.height() * (window ? window->devicePixelRatio() : 1.0));
  const bool orthographic = camera.projection == Projection::Orthographic;
  const float pixelsPerUnit = orthographic ? viewPixelsHigh * 0.5f / std::max(camera.orthographicSize, 1e-6f)
                                           : detail_level::PixelsPerUnit(viewPixelsHigh, camera.fieldOfView);
  // What lies wholly outside the view, or shows too small to cover a pixel, is left out, unless it may
  // throw a shadow into the view.
  const float aspect = (camera.viewport.z * size.x) / std::max(1e-3f, camera.viewport.w * size.y);
  const detail_level::ViewVolume volume =
      orthographic
          ? detail_level::ViewVolume::Orthographic(eye.position, eye.rotation, camera.orthographicSize,
                                                   aspect, camera.nearClip, camera.farClip)
          : detail_level::ViewVolume::Perspective(eye.position, eye.rotation, camera.fieldOfView, aspect,
                                                  camera.nearClip, camera.farClip);
  view.lighterNext.clear();
  for (MeshRenderer* m : drawables.meshes) {
    if (!seen(*m)) continue;
    std::shared_ptr<const MeshData> mesh = FindMesh(m->mesh);
    if (!mesh) continue;
    const Mat4 world = drawMatrix(m->GetObject());
    const Vec3 centre = Vec3(world * Vec4((mesh->boundsMin + mesh->boundsMax) * 0.5f, 1));
    const bool keptForShadows = m->castShadows && quality > 0;
    const bool tiny =
        !orthographic && detail_level::PlacedRadius(world, mesh->boundsMin, mesh->boundsMax) * pixelsPerUnit <
                             detail_level::kLeftOutBelow * glm::length(centre - eye.position);
    if (!keptForShadows && (tiny || !volume.MaySee(centre, detail_level::EnclosingRadius(
                                                               world, mesh->boundsMin, mesh->boundsMax)))) {
      // Its batch is kept, so that a shape that is out of view for a while (a course's bends, the sun
      // behind the camera) does not have its model made again when it comes back.
      UseBatch(view, view.meshes[{m->mesh, m->castShadows, m->receiveShadows}], "MeshBatch.qml");
      continue;
    }
    const std::string* name = &m->mesh;
    std::string lighterName;
    if (std::string_view form = detail_level::LighterForm(m->mesh); !form.empty()) {
      const float pixels = detail_level::RoundPixels(m->mesh, world, mesh->boundsMin, mesh->boundsMax,
                                                     eye.position, pixelsPerUnit, orthographic);
      auto had = view.lighter.find(m);
      const bool takes = detail_level::TakesLighter(pixels, had != view.lighter.end() && had->second);
      view.lighterNext.emplace(m, takes);
      if (takes) {
        if (std::shared_ptr<const MeshData> light = FindMesh(std::string(form))) {
          lighterName = form;
          name = &lighterName;
          mesh = std::move(light);
        }
      }
    }
    Batch& batch = UseBatch(view, view.meshes[{*name, m->castShadows, m->receiveShadows}], "MeshBatch.qml");
    if (!batch.model) continue;
    if (batch.entries.empty()) {
      Shape(batch, std::move(mesh));
      SetProperty(*batch.model, "castsShadows", m->castShadows && quality > 0);
      SetProperty(*batch.model, "receivesShadows", m->receiveShadows && quality > 0);
      SetProperty(*batch.model, "fogAmount", static_cast<double>(fogOn.x()));
      SetProperty(*batch.model, "fogColor", ToQColor(camera.fogColor));
      SetProperty(*batch.model, "fogStart", static_cast<double>(camera.fogStart));
      SetProperty(*batch.model, "fogEnd", static_cast<double>(camera.fogEnd));
    }
    batch.entries.push_back(
        MakeEntry(world, ShaderColor(m->color),
                  {m->emission, m->emissionColor.r, m->emissionColor.g, m->emissionColor.b}));
  }
  view.lighter.swap(view.lighterNext);

  view.cameraForward = ct.Forward();
  const Sight sight{pixelsPerUnit,
                    eye.position,
                    camera.nearClip,
                    orthographic,
                    eye.rotation * math::kForward,
                    eye.rotation * math::kRight,
                    eye.rotation * math::kUp};
  for (SpriteRenderer* s : drawables.sprites) {
    if (!seen(*s)) continue;
    const bool dot = s->texture == kSoftDotTexture;
    std::string url = dot ? std::string() : TextureAddress(s->texture);
    // A partial fill keeps its left (or bottom) edge and shows only that part of the picture.
    const float fill = math::Clamp01(s->fillAmount);
    const Vec2 part = s->fillVertically ? Vec2(1, fill) : Vec2(fill, 1);
    Mat4 local = drawMatrix(s->GetObject()) *
                 glm::scale(glm::translate(Mat4(1), Vec3(-s->pivot * s->size, 0)), Vec3(s->size * part, 1));
    QQuick3DTextureData* picture = nullptr;
    if (dot) {
      picture = &SoftDot(view);
    } else if (!url.empty()) {
      // The texels across it shows: its pixels over the share of the picture that it spans.
      const Vec2 across(glm::length(Vec3(local[0])), glm::length(Vec3(local[1])));
      const Vec3 centre = Vec3(local * Vec4(0.5f, 0.5f, 0, 1));
      const float reach = 0.5f * glm::length(across);
      const Vec2 span = glm::max(glm::abs(s->uvScale * part), Vec2(1e-3f));
      const Vec2 texels =
          Vec2(sight.Pixels(centre, across.x, reach), sight.Pixels(centre, across.y, reach)) / span;
      picture = PictureFor(view, url, fill > 0 ? texels : Vec2(0),
                           sight.Facing(centre, Vec3(local[0]) / span.x, Vec3(local[1]) / span.y));
    }
    Batch& batch = SpriteBatch(view, s->sortingOrder, dot ? std::string("sprite:dot") : url, picture);
    if (!batch.model) continue;
    if (fill <= 0) continue;
    QVector4D data;
    if (!picture) {
      Vec2 corner =
          s->cornerRadius > 0 ? Vec2(s->cornerRadius) / glm::max(s->size * part, Vec2(1e-4f)) : Vec2(0);
      data = {corner.x, corner.y, 1, 1};
    } else {
      Vec2 scale = s->uvScale * part * Vec2(s->flipX ? -1 : 1, s->flipY ? -1 : 1);
      Vec2 offset = s->uvOffset + Vec2(s->flipX ? s->uvScale.x : 0, s->flipY ? s->uvScale.y : 0);
      data = {offset.x, offset.y, scale.x, scale.y};
    }
    batch.entries.push_back(MakeEntry(local, ShaderColor(s->tint), data));
  }
  std::vector<WorldText*> texts;
  for (WorldText* t : drawables.texts)
    if (seen(*t) && !t->text.empty() && (passingTexts || !t->passing)) texts.push_back(t);
  const bool perspective = camera.projection == Projection::Perspective;
  const float viewWidth = perspective ? 2 * std::tan(glm::radians(camera.fieldOfView) / 2) * aspect
                                      : 2 * camera.orthographicSize * aspect;
  // Passing texts keep out of the band along the window's top where the HUD stands: one fades out as the
  // top of its ink comes up to the band's lower edge, and is not drawn once it reaches into it,
  // wherever it rises or the camera turns. The edge is counted in the view's own pixels from its top.
  const float bandEdge = (passingBand ? passingBand() : 0) - (1 - vp.y - vp.w) * size.y;
  const float viewHigh = vp.w * size.y;
  const Quat toEye = glm::conjugate(eye.rotation);
  const float tanHalf = std::tan(glm::radians(camera.fieldOfView) / 2);
  auto passingShown = [&](const Mat4& quad, float inkTop) {
    if (bandEdge <= 0) return 1.0f;
    float top = viewHigh;
    for (const Vec2 corner : {Vec2(0, 0), Vec2(1, 0), Vec2(0, inkTop), Vec2(1, inkTop)}) {
      const Vec3 p = toEye * (Vec3(quad * Vec4(corner, 0, 1)) - eye.position);
      if (perspective && p.z <= 1e-4f) continue;  // behind the eye
      const float up = perspective ? p.y / (p.z * tanHalf) : p.y / std::max(camera.orthographicSize, 1e-6f);
      top = std::min(top, (1 - up) / 2 * viewHigh);
    }
    return math::Clamp01((top - bandEdge) / kPassingFadePixels);
  };
  SyncTexts(view, texts, drawMatrix, ct.Rotation(), viewWidth, perspective, passingShown);
  std::vector<ParticleEmitter*> emitters;
  for (ParticleEmitter* e : drawables.emitters)
    if (seen(*e)) emitters.push_back(e);
  SyncParticles(view, emitters, camera, sight);
  FinishBatches(view);
  FitPictures(view);

  std::vector<LineRenderer*> lines;
  for (LineRenderer* l : drawables.lines)
    if (seen(*l)) lines.push_back(l);
  std::vector<TrailRenderer*> trails;
  for (TrailRenderer* t : drawables.trails)
    if (seen(*t)) trails.push_back(t);
  SyncLines(view, lines, trails, camera);
}

void WorldRenderer::Impl::Gather() {
  drawables = {};
  std::vector<Scene*> scenes = engine.Scenes();
  scenes.insert(scenes.begin(), &engine.PersistentScene());
  for (Scene* scene : scenes)
    for (const auto& object : scene->Objects()) {
      if (object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
      for (const auto& c : object->Components()) {
        Component* component = c.get();
        if (auto* m = dynamic_cast<MeshRenderer*>(component)) {
          drawables.meshes.push_back(m);
        } else if (auto* s = dynamic_cast<SpriteRenderer*>(component)) {
          drawables.sprites.push_back(s);
        } else if (auto* t = dynamic_cast<WorldText*>(component)) {
          drawables.texts.push_back(t);
        } else if (auto* e = dynamic_cast<ParticleEmitter*>(component)) {
          drawables.emitters.push_back(e);
        } else if (auto* l = dynamic_cast<LineRenderer*>(component)) {
          drawables.lines.push_back(l);
        } else if (auto* trail = dynamic_cast<TrailRenderer*>(component)) {
          drawables.trails.push_back(trail);
        } else if (auto* light = dynamic_cast<Light*>(component)) {
          drawables.lights.push_back(light);
        }
      }
    }
}

WorldRenderer::WorldRenderer(Engine& engine, QQmlEngine& qml, QQuickItem& layer)
    : impl_(std::make_unique<Impl>(engine, qml, layer)) {}

WorldRenderer::~WorldRenderer() = default;

void WorldRenderer::SetQualityLevel(int level) { impl_->quality = std::clamp(level, 0, 4); }
int WorldRenderer::QualityLevel() const { return impl_->quality; }
void WorldRenderer::SetTextureResolver(TextureResolver resolver) {
  impl_->resolveTexture = std::move(resolver);
}
void WorldRenderer::SetInterpolation(bool on) { impl_->interpolate = on; }
void WorldRenderer::SetPassingTexts(bool shown) { impl_->passingTexts = shown; }
void WorldRenderer::SetPassingTextsBand(std::function<float()> pixels) {
  impl_->passingBand = std::move(pixels);
}
RenderStats WorldRenderer::Stats() const { return impl_->stats; }

void WorldRenderer::Sync() {
  Impl& d = *impl_;
  std::vector<Camera*> cameras;
  for (Camera* c : d.engine.FindComponents<Camera>())
    if (c->Enabled()) cameras.push_back(c);
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

  while (d.views.size() < cameras.size()) {
    auto view = std::make_unique<Impl::View>();
    QObject* object = d.Load("CameraView.qml").create();
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
      if (object) object->deleteLater();
      break;
    }
    item->setParent(&d.layer);
    item->setParentItem(&d.layer);
    view->item = QtOwned<QQuickItem>(item);
    view->scene = item->property("scene").value<QQuick3DObject*>();
    d.views.push_back(std::move(view));
  }
  // Views of cameras that went away are kept for the next ones, hidden and emptied: a view is costly
  // to make, and what it held belonged to the scene that had that camera.
  for (size_t i = cameras.size(); i < d.views.size(); ++i) {
    Impl::View& spare = *d.views[i];
    if (spare.item && spare.item->isVisible()) {
      spare.item->setVisible(false);
      spare.meshes.clear();
      spare.sprites.clear();
      spare.pictures.clear();
      spare.labels.clear();
      spare.lights.clear();
      spare.lines.clear();
      spare.lighter.clear();
    }
  }
  // A new scene leaves the last one's batches unused: they go at once rather than after a while.
  const Scene* active = d.engine.Scenes().empty() ? nullptr : &d.engine.ActiveScene();
  if (active != d.lastActiveScene) {
    d.lastActiveScene = active;
    d.syncsSinceSceneChange = 0;
  }
  d.syncsSinceSceneChange = std::min(d.syncsSinceSceneChange + 1, kIdleSyncs);

  const Vec2 size(static_cast<float>(d.layer.width()), static_cast<float>(d.layer.height()));
  d.stats = {};
  const size_t shown = std::min(d.views.size(), cameras.size());
  if (shown > 0) d.Gather();
  for (size_t i = 0; i < shown; ++i) {
    Impl::View& view = *d.views[i];
    if (!view.scene) continue;
    view.item->setVisible(true);
    view.item->setZ(static_cast<double>(i));
    // Only the lowest view may draw straight into the window, and only where it is all of the window
    // (CameraView.qml draws it so without MSAA).
    SetProperty(*view.item, "intoWindow", i == 0 && cameras[i]->viewport == Vec4(0, 0, 1, 1));
    d.SyncView(view, *cameras[i], size);
    d.stats.views++;
    d.stats.batches += view.batches;
    for (auto& [key, batch] : view.meshes) d.stats.instances += batch.instances->Count();
    for (auto& [key, batch] : view.sprites) d.stats.instances += batch.instances->Count();
    d.stats.labels += static_cast<int>(view.labels.size());
    for (const auto& [url, picture] : view.pictures)
      if (!picture.decoded.isEmpty()) {
        const std::int64_t bytes =
            4 * static_cast<std::int64_t>(picture.decoded.width()) * picture.decoded.height();
        d.stats.pictureBytes += bytes;
        if (picture.mipmapped) d.stats.mipmappedPictureBytes += bytes;
      }
  }
}

}  // namespace corvane
