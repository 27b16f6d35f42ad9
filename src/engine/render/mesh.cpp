/*
 * Builds the built-in shapes when the library is constructed and hands out shared, read-only
 * meshes by name. The shape functions append vertices and indices, mainly through AddQuad, and end
 * with Finish, which derives the bounds and fills the colours from the positions and so has to run
 * last. Flat faces do not share corners, because each needs its own normal there.
 */
#include "engine/render/mesh.h"

#include <cmath>

namespace corvane {
namespace {

// Without positions there is no front() to start from, so an empty mesh keeps its zero bounds.
void Finish(MeshData& m) {
  if (m.positions.empty()) return;
  m.boundsMin = m.boundsMax = m.positions.front();
  for (Vec3 p : m.positions) {
    m.boundsMin = glm::min(m.boundsMin, p);
    m.boundsMax = glm::max(m.boundsMax, p);
  }
  m.colors.assign(m.positions.size(), Color{1, 1, 1});
}

// The corners go round the face in order, split into a, b, c and a, c, d. With 4 vertices already
// in the mesh, base is 4 and the indices added are 4, 5, 6, 4, 6, 7.
void AddQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
  auto base = static_cast<std::uint32_t>(m.positions.size());
  for (Vec3 p : {a, b, c, d}) {
    m.positions.push_back(p);
    m.normals.push_back(n);
  }
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

std::shared_ptr<MeshData> Cube() {
  auto m = std::make_shared<MeshData>();
  const float h = 0.5f;
  // Each face wound clockwise seen from outside, the front-face rule of a left-handed system.
  AddQuad(*m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
  AddQuad(*m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});
  AddQuad(*m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
  AddQuad(*m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
  AddQuad(*m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
  AddQuad(*m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
  Finish(*m);
  return m;
}

// Rows run from the top pole down, and each repeats its first vertex at its end: by default 13 *
// 21 = 273 vertices and 12 * 20 * 2 = 480 triangles.
std::shared_ptr<MeshData> Sphere(int rings = 12, int segments = 20) {
  auto m = std::make_shared<MeshData>();
  for (int r = 0; r <= rings; ++r) {
    float v = static_cast<float>(r) / rings, phi = v * math::kPi;
    for (int s = 0; s <= segments; ++s) {
      float u = static_cast<float>(s) / segments, theta = u * 2 * math::kPi;
      Vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
      m->positions.push_back(n * 0.5f);
      m->normals.push_back(n);
    }
  }
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // b lies one row below a. With 20 segments, r = 1 and s = 2 give a = 23 and b = 44.
      auto a = static_cast<std::uint32_t>(r * (segments + 1) + s),
           b = a + static_cast<std::uint32_t>(segments + 1);
      for (std::uint32_t i : {a, a + 1, b, a + 1, b + 1, b}) m->indices.push_back(i);
    }
  Finish(*m);
  return m;
}

// A solid of revolution about y from the radius at the bottom (y = -0.5) to the top (y = 0.5).
std::shared_ptr<MeshData> Frustum(float bottom, float top, int segments = 24) {
  auto m = std::make_shared<MeshData>();
  // Tilts the side normals: 0 for a cylinder, 0.5 for the cone, whose radius shrinks by 0.5 over a
  // height of 1.
  float slope = bottom - top;
  for (int s = 0; s < segments; ++s) {
    float a0 = 2 * math::kPi * s / segments, a1 = 2 * math::kPi * (s + 1) / segments;
    Vec3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
    Vec3 n = math::Normalized((d0 + d1) * 0.5f + Vec3(0, slope, 0));
    AddQuad(*m, d0 * bottom + Vec3(0, -0.5f, 0), d0 * top + Vec3(0, 0.5f, 0), d1 * top + Vec3(0, 0.5f, 0),
            d1 * bottom + Vec3(0, -0.5f, 0), n);
    // With a top radius of 0 the cap's three corners would coincide, so a cone gets none.
    if (top > 0) {
      auto c = static_cast<std::uint32_t>(m->positions.size());
      for (Vec3 p : {Vec3(0, 0.5f, 0), d1 * top + Vec3(0, 0.5f, 0), d0 * top + Vec3(0, 0.5f, 0)}) {
        m->positions.push_back(p);
        m->normals.push_back({0, 1, 0});
      }
      for (std::uint32_t i : {c, c + 1, c + 2}) m->indices.push_back(i);
    }
    auto c = static_cast<std::uint32_t>(m->positions.size());
    for (Vec3 p : {Vec3(0, -0.5f, 0), d0 * bottom + Vec3(0, -0.5f, 0), d1 * bottom + Vec3(0, -0.5f, 0)}) {
      m->positions.push_back(p);
      m->normals.push_back({0, -1, 0});
    }
    for (std::uint32_t i : {c, c + 1, c + 2}) m->indices.push_back(i);
  }
  Finish(*m);
  return m;
}

std::shared_ptr<MeshData> Plane() {
  auto m = std::make_shared<MeshData>();
  AddQuad(*m, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 1, 0});
  Finish(*m);
  return m;
}

std::shared_ptr<MeshData> Quad() {
  auto m = std::make_shared<MeshData>();
  AddQuad(*m, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0, -1});
  Finish(*m);
  return m;
}

}  // namespace

MeshLibrary::MeshLibrary() {
  Add("cube", Cube());
  Add("sphere", Sphere());
  Add("bead", Sphere(6, 10));
  Add("cylinder", Frustum(0.5f, 0.5f));
  Add("cone", Frustum(0.5f, 0.0f));
  Add("cylinder-light", Frustum(0.5f, 0.5f, 12));
  Add("cone-light", Frustum(0.5f, 0.0f, 12));
  Add("plane", Plane());
  Add("quad", Quad());
}

// A name already taken gets the new mesh, while whoever holds the old pointer keeps the old mesh
// alive.
void MeshLibrary::Add(std::string name, std::shared_ptr<const MeshData> mesh) {
  meshes_[std::move(name)] = std::move(mesh);
  ++revision_;
}

std::shared_ptr<const MeshData> MeshLibrary::Find(std::string_view name) const {
  auto it = meshes_.find(name);
  return it == meshes_.end() ? nullptr : it->second;
}

}  // namespace corvane
