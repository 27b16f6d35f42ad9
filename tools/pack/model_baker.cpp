/*
 * Bakes a JSON model into one triangle mesh per joint. Joints are read first, then each solid is
 * built as triangles in its own unit space, transformed, and appended to the mesh of the joint it
 * names; bounds are taken once all solids are in. Shape builders only have to supply outward
 * normals, because the common step turns each triangle to agree with them and drops those without
 * area. Errors go through the source's Fail with a JSON pointer to the field, and the code relies
 * on that call not returning.
 */
#include "model_baker.h"

#include "engine/math/maths.h"

#include <fmt/format.h>

#include <cmath>
#include <set>

namespace corvane::pack {
namespace {

using Json = nlohmann::ordered_json;

// Caps segments and rings alike: a sphere at both limits is 128 * 128 quads, or 32768 triangles
// before the empty ones at the poles are dropped.
constexpr int kMaxSegments = 128;

/// Triangles in a shape's own unit space, each vertex with the normal a smooth surface has there.
struct Triangles {
  struct Vertex {
    Vec3 p, n;
  };
  std::vector<Vertex> v;  // three per triangle
  // Keeps the list a multiple of three long, which the loop in Solid relies on.
  void Add(Vec3 a, Vec3 b, Vec3 c, Vec3 na, Vec3 nb, Vec3 nc) {
    v.push_back({a, na});
    v.push_back({b, nb});
    v.push_back({c, nc});
  }
  // The corners go around the edge in order; the quad is split along the diagonal from a to c.
  void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 na, Vec3 nb, Vec3 nc, Vec3 nd) {
    Add(a, b, c, na, nb, nc);
    Add(a, c, d, na, nc, nd);
  }
};

// Holds the state of one bake: the joints found so far and the meshes that grow inside them.
class Baker {
 public:
  explicit Baker(const SourceJson& source) : s_(source) {}

  // The joints must be read before the solids, because a solid looks up its joint by name and
  // subtracts that joint's pivot from its vertices.
  Model Bake() {
    const Json& root = s_.Root();
    if (!root.is_object()) s_.Fail("", "a model is an object with \"solids\"");
    Allow("", root, {"joints", "solids", "comment"});
    ReadJoints(root);
    if (!root.contains("solids") || !root["solids"].is_array() || root["solids"].empty())
      s_.Fail("/solids", "a model needs a list of solids");
    for (std::size_t i = 0; i < root["solids"].size(); ++i)
      Solid(fmt::format("/solids/{}", i), root["solids"][i]);

    Model model;
    for (auto& joint : joints_) {
      auto& mesh = *joint.mesh;
      // Besides telling the author of a useless joint, this keeps front() below from being called
      // on an empty list.
      if (mesh.positions.empty())
        s_.Fail(joint.pointer, fmt::format("joint \"{}\" has no solids", joint.name));
      mesh.pivot = joint.pivot;
      // The bounds start from a real vertex; starting from zero would stretch them to the pivot
      // even for a mesh that lies away from it. Positions are already relative to the pivot.
      mesh.boundsMin = mesh.boundsMax = mesh.positions.front();
      for (Vec3 p : mesh.positions) {
        mesh.boundsMin = glm::min(mesh.boundsMin, p);
        mesh.boundsMax = glm::max(mesh.boundsMax, p);
      }
      model.joints.push_back({joint.name, joint.parent, joint.pivot, joint.mesh});
    }
    return model;
  }

 private:
  // The JSON pointer is kept so that a joint left without solids can still be reported at its own
  // place after reading. Each joint starts with a fresh, empty mesh.
  struct Joint {
    std::string name, parent, pointer;
    Vec3 pivot{0};
    std::shared_ptr<MeshData> mesh = std::make_shared<MeshData>();
  };

  // Refuses unknown keys, so a misspelt field is an error and does not silently fall back to its
  // default.
  void Allow(const std::string& pointer, const Json& object, std::set<std::string> keys) {
    for (const auto& [key, value] : object.items())
      if (!keys.count(key)) s_.Fail(pointer + "/" + key, "unknown field");
  }

  void ReadJoints(const Json& root) {
    if (!root.contains("joints")) {
      // A model without joints gets a single one at the origin, so there is always a first joint
      // for solids that name none.
      joints_.push_back({"root", "", "", Vec3(0)});
      return;
    }
    const Json& list = root["joints"];
    if (!list.is_array() || list.empty()) s_.Fail("/joints", "expected a list of joints");
    for (std::size_t i = 0; i < list.size(); ++i) {
      std::string p = fmt::format("/joints/{}", i);
      const Json& j = list[i];
      if (!j.is_object()) s_.Fail(p, "a joint is an object with a \"name\"");
      Allow(p, j, {"name", "parent", "pivot", "comment"});
      Joint joint{Text(p + "/name", j, "name", ""), Text(p + "/parent", j, "parent", ""), p,
                  Vector(p + "/pivot", j, "pivot", Vec3(0))};
      if (joint.name.empty()) s_.Fail(p + "/name", "a joint needs a name");
      if (Find(joint.name)) s_.Fail(p + "/name", fmt::format("joint \"{}\" is named twice", joint.name));
      // The joint is not in the list yet, so it cannot be its own parent. Parents always come
      // before their children, which also rules out cycles.
      if (!joint.parent.empty() && !Find(joint.parent))
        s_.Fail(p + "/parent", fmt::format("no joint \"{}\" is named before this one", joint.parent));
      joints_.push_back(std::move(joint));
    }
  }

  // The pointer goes into a vector and holds only until another joint is added; solids use it
  // after the list is complete.
  Joint* Find(const std::string& name) {
    for (auto& j : joints_)
      if (j.name == name) return &j;
    return nullptr;
  }

  // The field readers share one pattern: an absent key gives the fallback, a present one of the
  // wrong kind fails at pointer p.
  std::string Text(const std::string& p, const Json& o, const char* key, std::string fallback) {
    if (!o.contains(key)) return fallback;
    if (!o[key].is_string()) s_.Fail(p, "expected a text");
    return o[key].get<std::string>();
  }
  float Number(const std::string& p, const Json& o, const char* key, float fallback, float lo, float hi) {
    if (!o.contains(key)) return fallback;
    if (!o[key].is_number()) s_.Fail(p, "expected a number");
    float v = o[key].get<float>();
    // Written as a negated "inside the range", so that NaN would fail too.
    if (!(v >= lo && v <= hi)) s_.Fail(p, fmt::format("must be between {} and {}", lo, hi));
    return v;
  }
  int Count(const std::string& p, const Json& o, const char* key, int fallback, int lo) {
    if (!o.contains(key)) return fallback;
    if (!o[key].is_number_integer()) s_.Fail(p, "expected a whole number");
    int v = o[key].get<int>();
    if (v < lo || v > kMaxSegments) s_.Fail(p, fmt::format("must be between {} and {}", lo, kMaxSegments));
    return v;
  }
  // With numberAllowed a single number fills all three axes, so a scale of 2 means [2, 2, 2].
  Vec3 Vector(const std::string& p, const Json& o, const char* key, Vec3 fallback,
              bool numberAllowed = false) {
    if (!o.contains(key)) return fallback;
    const Json& v = o[key];
    if (numberAllowed && v.is_number()) return Vec3(v.get<float>());
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
      s_.Fail(p, numberAllowed ? "expected a number or [x, y, z]" : "expected [x, y, z]");
    Vec3 out{v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    // JSON can hold numbers too large for a float, such as 1e39, which turn into infinity in the
    // conversion.
    if (!std::isfinite(out.x) || !std::isfinite(out.y) || !std::isfinite(out.z)) s_.Fail(p, "must be finite");
    return out;
  }
  // Unlike the other readers this has no fallback, since a lathe or an extrusion is nothing
  // without its points.
  std::vector<Vec2> Points(const std::string& p, const Json& o, const char* key, std::size_t minimum) {
    if (!o.contains(key)) s_.Fail(p, fmt::format("this shape needs \"{}\"", key));
    const Json& list = o[key];
    if (!list.is_array() || list.size() < minimum)
      s_.Fail(p, fmt::format("expected at least {} points", minimum));
    std::vector<Vec2> out;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Json& pt = list[i];
      if (!pt.is_array() || pt.size() != 2 || !pt[0].is_number() || !pt[1].is_number())
        s_.Fail(fmt::format("{}/{}", p, i), "expected [a, b]");
      out.push_back({pt[0].get<float>(), pt[1].get<float>()});
    }
    return out;
  }
  // Takes either spelling of the key, with "colour" winning when both are present, and gives light
  // grey when neither is.
  Color Colour(const std::string& p, const Json& o) {
    const char* key = o.contains("colour") ? "colour" : "color";
    if (!o.contains(key)) return Color{0.8f, 0.8f, 0.8f};
    const Json& c = o[key];
    std::string at = p + "/" + key;
    if (c.is_string()) {
      std::string hex = c.get<std::string>();
      // The digits are checked from index 1 because std::stoul alone would stop quietly at the
      // first bad character.
      bool ok = (hex.size() == 7 || hex.size() == 9) && hex[0] == '#' &&
                hex.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
      if (!ok) s_.Fail(at, "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
      auto value = static_cast<std::uint32_t>(std::stoul(hex.substr(1, 6), nullptr, 16));
      // For "#FF800080" the colour is 0xFF8000 and the alpha 0x80 / 255, about 0.5; without the
      // last two digits the solid is opaque.
      float alpha = hex.size() == 9 ? std::stoul(hex.substr(7, 2), nullptr, 16) / 255.0f : 1.0f;
      return Color::Hex(value, alpha);
    }
    if (c.is_array() && (c.size() == 3 || c.size() == 4)) {
      // A list of three channels leaves the fourth at 1, fully opaque.
      float ch[4] = {1, 1, 1, 1};
      for (std::size_t i = 0; i < c.size(); ++i) {
        if (!c[i].is_number() || c[i].get<float>() < 0 || c[i].get<float>() > 1)
          s_.Fail(at, "channels are numbers from 0 to 1");
        ch[i] = c[i].get<float>();
      }
      return {ch[0], ch[1], ch[2], ch[3]};
    }
    s_.Fail(at, "expected \"#RRGGBB\" or [r, g, b]");
  }

  // Builds the shape, then places it: each triangle is transformed, turned to face outwards and
  // added to the joint's mesh.
  void Solid(const std::string& p, const Json& o) {
    if (!o.is_object()) s_.Fail(p, "a solid is an object with a \"shape\"");
    std::string shape = Text(p + "/shape", o, "shape", "");
    // Each shape adds its own fields to this common set, and the check waits until the shape is
    // known. "rings" on a box is therefore refused.
    std::set<std::string> allowed = {"shape",  "joint", "position", "rotation", "scale",
                                     "colour", "color", "smooth",   "comment"};
    Triangles t;
    if (shape == "box") {
      Box(t);
    } else if (shape == "sphere") {
      allowed.insert({"segments", "rings"});
      Sphere(t, Count(p + "/segments", o, "segments", 16, 3), Count(p + "/rings", o, "rings", 10, 2));
    } else if (shape == "cylinder" || shape == "cone") {
      allowed.insert({"segments", "top", "bottom"});
      float bottom = Number(p + "/bottom", o, "bottom", 0.5f, 0, 100);
      float top = Number(p + "/top", o, "top", shape == "cone" ? 0.0f : 0.5f, 0, 100);
      if (top == 0 && bottom == 0) s_.Fail(p, "a cylinder needs a radius above 0");
      // Cylinders and cones are lathes with a two-point profile of height 1 centred on the origin;
      // a cone differs only in its default top radius of 0.
      Lathe(t, {{bottom, -0.5f}, {top, 0.5f}}, Count(p + "/segments", o, "segments", 16, 3), p);
    } else if (shape == "lathe") {
      allowed.insert({"segments", "profile"});
      auto profile = Points(p + "/profile", o, "profile", 2);
      for (std::size_t i = 0; i < profile.size(); ++i)
        if (profile[i].x < 0) s_.Fail(fmt::format("{}/profile/{}", p, i), "a radius cannot be below 0");
      Lathe(t, profile, Count(p + "/segments", o, "segments", 16, 3), p + "/profile");
    } else if (shape == "extrusion") {
      allowed.insert({"outline", "depth"});
      Extrusion(t, Points(p + "/outline", o, "outline", 3),
                Number(p + "/depth", o, "depth", 1, 0.0001f, 1000), p + "/outline");
    } else {
      s_.Fail(p + "/shape", shape.empty() ? "a solid needs a shape"
                                          : fmt::format("unknown shape \"{}\" (box, sphere, cylinder, cone, "
                                                        "lathe, extrusion)",
                                                        shape));
    }
    Allow(p, o, allowed);

    std::string jointName = Text(p + "/joint", o, "joint", joints_.front().name);
    Joint* joint = Find(jointName);
    if (!joint) s_.Fail(p + "/joint", fmt::format("no joint is named \"{}\"", jointName));
    Vec3 position = Vector(p + "/position", o, "position", Vec3(0));
    Vec3 scale = Vector(p + "/scale", o, "scale", Vec3(1), true);
    // A zero would also be divided by when the normals are transformed below.
    if (scale.x == 0 || scale.y == 0 || scale.z == 0)
      s_.Fail(p + "/scale", "a scale of 0 leaves nothing to see");
    Quat rotation = math::FromEuler(Vector(p + "/rotation", o, "rotation", Vec3(0)));
    Color colour = Colour(p, o);
    bool smooth = o.contains("smooth") && o["smooth"].is_boolean() && o["smooth"].get<bool>();
    if (o.contains("smooth") && !o["smooth"].is_boolean()) s_.Fail(p + "/smooth", "expected true or false");

    MeshData& mesh = *joint->mesh;
    for (std::size_t i = 0; i + 2 < t.v.size(); i += 3) {
      Vec3 world[3], normal[3];
      for (int k = 0; k < 3; ++k) {
        // Scale comes first, then rotation, then position, and the pivot is taken off last so that
        // the mesh turns about its joint. Without rotation, x = 0.5 with scale 2, position 3 and
        // pivot 1 ends at 0.5 * 2 + 3 - 1 = 3.
        world[k] = position + rotation * (t.v[i + k].p * scale) - joint->pivot;
        // Normals are divided by the scale to stay perpendicular to a stretched surface: with
        // scale [2, 1, 1] the direction (1, 1, 0) becomes (0.5, 1, 0) before it is normalised.
        normal[k] = math::Normalized(rotation * (t.v[i + k].n / scale));
      }
      Vec3 face = glm::cross(world[1] - world[0], world[2] - world[0]);
      if (glm::length(face) < 1e-9f) continue;  // the point of a cone or a pole of a sphere
      face = glm::normalize(face);
      // Front faces are the ones whose edges turn so that the cross product points outwards.
      Vec3 intended = normal[0] + normal[1] + normal[2];
      // This lets the shape builders ignore winding, and it repairs mirrored solids, because a
      // negative scale on one axis reverses the order of the corners. Positions and normals must
      // be swapped together.
      if (glm::dot(face, intended) < 0) {
        std::swap(world[1], world[2]);
        std::swap(normal[1], normal[2]);
        face = -face;
      }
      // Vertices are not shared between triangles, since a flat-shaded corner needs a different
      // normal for each face. The indices simply count up.
      auto base = static_cast<std::uint32_t>(mesh.positions.size());
      for (int k = 0; k < 3; ++k) {
        mesh.positions.push_back(world[k]);
        mesh.normals.push_back(smooth ? normal[k] : face);
        mesh.colors.push_back(colour);
        mesh.indices.push_back(base + static_cast<std::uint32_t>(k));
      }
    }
  }

  // Makes two faces for each axis at distance 0.5, spanned by the other two axes; for x these are
  // y and z.
  static void Box(Triangles& t) {
    const float h = 0.5f;
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a)
      for (float side : {-1.0f, 1.0f}) {
        Vec3 n = axes[a] * side, u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
        Vec3 c = n * h;
        t.Quad(c - u * h - v * h, c + u * h - v * h, c + u * h + v * h, c - u * h + v * h, n, n, n, n);
      }
  }

  // Walks from the top pole (r = 0, y = 1) down to the bottom one. At the poles one edge of each
  // quad shrinks to a point, and the empty triangle is dropped in Solid.
  static void Sphere(Triangles& t, int segments, int rings) {
    auto at = [&](int r, int s) {
      float phi = math::kPi * r / rings, theta = 2 * math::kPi * s / segments;
      return Vec3{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
    };
    for (int r = 0; r < rings; ++r)
      for (int s = 0; s < segments; ++s) {
        Vec3 a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), d = at(r + 1, s);
        // On a unit sphere the point is its own normal; halving the position gives a diameter of
        // 1, matching the box.
        t.Quad(a * 0.5f, b * 0.5f, c * 0.5f, d * 0.5f, a, b, c, d);
      }
  }

  // Turns a profile of (radius, y) points around the y axis, one band of quads for each edge, and
  // then closes the open ends with discs.
  void Lathe(Triangles& t, const std::vector<Vec2>& profile, int segments, const std::string& p) {
    // An edge of length zero has no direction, and normalising it would give NaN normals.
    for (std::size_t i = 0; i + 1 < profile.size(); ++i)
      if (profile[i] == profile[i + 1]) s_.Fail(p, "two points of the profile are the same");
    // The surface faces away from the axis where the profile rises: the normal of an edge in the
    // (radius, y) plane is (dy, -dr).
    auto edgeNormal = [&](std::size_t i) {
      // A vertical wall going up, d = (0, 1), gives (1, 0), which points away from the axis. A
      // profile listed from top to bottom therefore gets its normals towards the axis.
      Vec2 d = profile[i + 1] - profile[i];
      return glm::normalize(Vec2(d.y, -d.x));
    };
    auto around = [&](Vec2 rz, int s) {
      float a = 2 * math::kPi * s / segments;
      return Vec3{rz.x * std::cos(a), rz.y, rz.x * std::sin(a)};
    };
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
      Vec2 n0 = edgeNormal(i), n1 = n0;
      // At an inner profile point the normals of the two edges are averaged, so neighbouring bands
      // agree there when the solid is smooth; the two end points keep the normal of their only
      // edge.
      if (i > 0) n0 = glm::normalize(n0 + edgeNormal(i - 1));
      if (i + 2 < profile.size()) n1 = glm::normalize(n1 + edgeNormal(i + 1));
      for (int s = 0; s < segments; ++s) {
        t.Quad(around(profile[i], s), around(profile[i], s + 1), around(profile[i + 1], s + 1),
               around(profile[i + 1], s), around(n0, s), around(n0, s + 1), around(n1, s + 1), around(n1, s));
      }
    }
    // Close the ends that do not meet the axis, unless the profile closes on itself (a ring).
    if (profile.size() > 2 && profile.front() == profile.back()) return;
    for (bool top : {false, true}) {
      Vec2 end = top ? profile.back() : profile.front();
      // A radius of 0 already meets the axis, as at the tip of a cone, so there is no hole to
      // cover.
      if (end.x <= 0) continue;
      Vec3 n{0, top ? 1.0f : -1.0f, 0};
      // The disc is a fan of triangles from its centre on the axis.
      for (int s = 0; s < segments; ++s) t.Add({0, end.y, 0}, around(end, s), around(end, s + 1), n, n, n);
    }
  }

  // Makes one wall for each outline edge and covers both ends with the same triangulation. The
  // outline is taken by value because it may have to be reversed.
  void Extrusion(Triangles& t, std::vector<Vec2> outline, float depth, const std::string& p) {
    float area = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
      Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
      // The shoelace sum gives twice the area, positive for a counter-clockwise outline: the unit
      // square from (0, 0) over (1, 0) gives 2.
      area += a.x * b.y - b.x * a.y;
    }
    if (std::fabs(area) < 1e-8f) s_.Fail(p, "the outline encloses no area");
    if (Crosses(outline)) s_.Fail(p, "the outline crosses itself");
    if (area < 0) std::reverse(outline.begin(), outline.end());  // counter-clockwise from here on
    const float h = depth / 2;
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
      Vec2 a = outline[i], b = outline[(i + 1) % n];
      Vec2 d = b - a;
      // For a counter-clockwise outline the outside is to the right of each edge: the bottom edge
      // of a square, d = (1, 0), gives (0, -1). This is why the outline is turned round first.
      Vec3 normal = math::Normalized(Vec3(d.y, -d.x, 0));
      t.Quad({a.x, a.y, -h}, {b.x, b.y, -h}, {b.x, b.y, h}, {a.x, a.y, h}, normal, normal, normal, normal);
    }
    for (auto [i0, i1, i2] : EarClip(outline, p)) {
      Vec2 a = outline[i0], b = outline[i1], c = outline[i2];
      // Both caps list their corners in the same order although they face opposite ways; the
      // normals given here let Solid turn the one that needs it.
      t.Add({a.x, a.y, -h}, {b.x, b.y, -h}, {c.x, c.y, -h}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1});
      t.Add({a.x, a.y, h}, {b.x, b.y, h}, {c.x, c.y, h}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1});
    }
  }

  // Compares each pair of edges that share no corner, so the work grows with the square of the
  // number of points.
  static bool Crosses(const std::vector<Vec2>& poly) {
    auto side = [](Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = i + 2; j < n; ++j) {
        if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
        Vec2 a = poly[i], b = poly[(i + 1) % n], c = poly[j], d = poly[(j + 1) % n];
        // Two edges cross when the ends of each lie strictly on opposite sides of the other. An
        // end that only touches the other edge gives a product of 0 and does not count.
        if (side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0) return true;
      }
    return false;
  }

  /// Triangulates a counter-clockwise simple polygon.
  std::vector<std::array<std::size_t, 3>> EarClip(const std::vector<Vec2>& poly, const std::string& p) {
    // Holds the indices of the corners not yet cut off, still in outline order, so the triangles
    // refer to the caller's points.
    std::vector<std::size_t> left(poly.size());
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = i;
    auto cross = [](Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    std::vector<std::array<std::size_t, 3>> out;
    while (left.size() > 3) {
      bool clipped = false;
      for (std::size_t i = 0; i < left.size(); ++i) {
        std::size_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i],
                    ic = left[(i + 1) % left.size()];
        Vec2 a = poly[ia], b = poly[ib], c = poly[ic];
        if (cross(a, b, c) <= 0) continue;  // a reflex corner is no ear
        bool inside = false;
        for (std::size_t j : left) {
          if (j == ia || j == ib || j == ic) continue;
          Vec2 q = poly[j];
          // A corner on the border of the triangle also blocks the ear, hence the comparison with
          // >=.
          if (cross(a, b, q) >= 0 && cross(b, c, q) >= 0 && cross(c, a, q) >= 0) {
            inside = true;
            break;
          }
        }
        if (inside) continue;
        out.push_back({ia, ib, ic});
        // Removing the tip shifts the positions behind it, so the search starts again from the
        // front. Each cut yields one triangle, so n corners end as n - 2 triangles.
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
        clipped = true;
        break;
      }
      // With no ear to be found the loop would never end. This also catches outlines that Crosses
      // lets through, such as ones that touch themselves.
      if (!clipped) s_.Fail(p, "the outline crosses itself");
    }
    out.push_back({left[0], left[1], left[2]});
    return out;
  }

  // Only a reference is kept, so the source has to outlive the baker.
  const SourceJson& s_;
  std::vector<Joint> joints_;
};

}  // namespace

// Each call uses a new Baker, so no joints carry over from one model to the next.
Model BakeModel(const SourceJson& source) { return Baker(source).Bake(); }

}  // namespace corvane::pack
