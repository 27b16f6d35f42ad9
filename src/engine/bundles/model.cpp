/*
 * Converts models to and from a binary form and adds their meshes to a library by name.
 * EncodeModel writes through Writer and DecodeModel reads through Reader, field by field in the
 * same order, so the two must change together. Reader's ok flag never returns to true once a read
 * has failed, which lets the decoder make several reads and test the result once.
 */
#include "engine/bundles/model.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace corvane {
namespace {

constexpr std::uint32_t kVersion = 1;
// Limits a count to 16,777,216, so the byte total worked out in DecodeModel, at most 2^24 * 32 =
// 2^29, fits even a 32-bit size.
constexpr std::uint32_t kMaxCount = 1u << 24;

struct Writer {
  std::string out;
  void U32(std::uint32_t v) {
    // Lowest byte first whatever the host's own order: 0x01020304 goes out as 04 03 02 01.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  }
  void F32(float f) {
    std::uint32_t v;
    std::memcpy(&v, &f, 4);
    U32(v);
  }
  void V3(Vec3 v) {
    F32(v.x);
    F32(v.y);
    F32(v.z);
  }
  void Text(std::string_view s) {
    U32(static_cast<std::uint32_t>(s.size()));
    out.append(s);
  }
};

struct Reader {
  std::string_view in;
  std::size_t at = 0;
  bool ok = true;
  bool Need(std::size_t n) {
    // Compares with what is left instead of adding n to at, because the sum could wrap round for a
    // huge n.
    if (!ok || in.size() - at < n) ok = false;
    return ok;
  }
  std::uint32_t U32() {
    if (!Need(4)) return 0;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
      v |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    at += 4;
    return v;
  }
  float F32() {
    std::uint32_t v = U32();
    float f;
    std::memcpy(&f, &v, 4);
    // NaN and infinity count as damage, so they cannot reach positions, normals, pivots or bounds.
    if (!std::isfinite(f)) ok = false;
    return f;
  }
  Vec3 V3() {
    float x = F32(), y = F32(), z = F32();
    return {x, y, z};
  }
  std::string Text() {
    std::uint32_t n = U32();
    if (n > 4096 || !Need(n)) return {};
    std::string s(in.substr(at, n));
    at += n;
    return s;
  }
  std::uint32_t Count() {
    std::uint32_t n = U32();
    if (n > kMaxCount) ok = false;
    return n;
  }
};

std::uint8_t ToByte(float channel) {
  // Clamps, then rounds to nearest: 0.5 gives 127.5 and so 128, and 1.7 gives 255. NaN becomes 0,
  // because fmax returns its other argument.
  return static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(channel, 0.0f), 1.0f) * 255.0f));
}

}  // namespace

std::string EncodeModel(const Model& model) {
  Writer w;
  w.out = "CVMD";
  w.U32(kVersion);
  w.U32(static_cast<std::uint32_t>(model.joints.size()));
  for (const ModelJoint& joint : model.joints) {
    // The mesh pointer is followed untested, so callers must give each joint a mesh.
    const MeshData& m = *joint.mesh;
    w.Text(joint.name);
    w.Text(joint.parent);
    w.V3(joint.pivot);
    w.V3(m.boundsMin);
    w.V3(m.boundsMax);
    w.U32(static_cast<std::uint32_t>(m.positions.size()));
    w.U32(static_cast<std::uint32_t>(m.indices.size()));
    for (Vec3 p : m.positions) w.V3(p);
    // The number of positions also sets how many normals and colours are written; missing ones get
    // an up normal and the default colour, which keeps each vertex at 28 bytes.
    for (std::size_t i = 0; i < m.positions.size(); ++i)
      w.V3(i < m.normals.size() ? m.normals[i] : Vec3(0, 1, 0));
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
      Color c = i < m.colors.size() ? m.colors[i] : Color{};
      for (float channel : {c.r, c.g, c.b, c.a}) w.out.push_back(static_cast<char>(ToByte(channel)));
    }
    for (std::uint32_t index : m.indices) w.U32(index);
  }
  return std::move(w.out);
}

std::optional<Model> DecodeModel(std::string_view bytes, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<Model> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (bytes.substr(0, 4) != "CVMD") return fail("not a baked model");
  Reader r{bytes, 4};
  if (std::uint32_t version = r.U32(); version != kVersion)
    return fail(fmt::format("model version {}", version));
  std::uint32_t joints = r.Count();
  Model model;
  for (std::uint32_t j = 0; j < joints && r.ok; ++j) {
    auto mesh = std::make_shared<MeshData>();
    ModelJoint joint;
    joint.name = r.Text();
    joint.parent = r.Text();
    joint.pivot = r.V3();
    mesh->pivot = joint.pivot;
    mesh->boundsMin = r.V3();
    mesh->boundsMax = r.V3();
    std::uint32_t vertices = r.Count(), indices = r.Count();
    // A vertex takes 12 bytes of position, 12 of normal and 4 of colour, and an index takes 4, so
    // 3 vertices and 3 indices need 96. Testing the total first stops a false count from causing a
    // huge allocation, and the colour loop below reads without checks of its own.
    if (!r.Need(static_cast<std::size_t>(vertices) * 28 + static_cast<std::size_t>(indices) * 4)) break;
    mesh->positions.resize(vertices);
    mesh->normals.resize(vertices);
    mesh->colors.resize(vertices);
    for (Vec3& p : mesh->positions) p = r.V3();
    for (Vec3& n : mesh->normals) n = r.V3();
    for (Color& c : mesh->colors) {
      auto channel = [&] { return static_cast<unsigned char>(bytes[r.at++]) / 255.0f; };
      c.r = channel();
      c.g = channel();
      c.b = channel();
      c.a = channel();
    }
    mesh->indices.resize(indices);
    for (std::uint32_t& index : mesh->indices) {
      index = r.U32();
      if (index >= vertices) return fail(fmt::format("joint {} has an index past its vertices", joint.name));
    }
    joint.mesh = std::move(mesh);
    model.joints.push_back(std::move(joint));
  }
  // The break above and the loop's own condition both leave ok false, so one test covers both.
  if (!r.ok) return fail("model is cut short or damaged");
  if (r.at != bytes.size()) return fail("model has bytes past its end");
  return model;
}

void AddToLibrary(const Model& model, std::string_view prefix, MeshLibrary& library) {
  for (const ModelJoint& joint : model.joints)
    library.Add(fmt::format("{}/{}", prefix, joint.name), joint.mesh);
}

}  // namespace corvane
