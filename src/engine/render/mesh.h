#pragma once

#include "engine/math/maths.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

/// A triangle mesh with a colour at each vertex, as the content pipeline bakes it: one mesh per joint.
struct MeshData {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Color> colors;
  std::vector<std::uint32_t> indices;
  Vec3 boundsMin{0}, boundsMax{0};
  /// Where the joint sits in its model, so that an object per joint can be placed and animated.
  Vec3 pivot{0};
};

/// Meshes by name ("bundle/path:model/joint"). Built-in shapes are always there: "cube", "sphere",
/// "cylinder", "cone", "plane" and "quad", each about one unit across, and the lighter forms of the
/// round ones for what stays a few pixels across (eyes, flowers, pebbles): "bead", a sphere of a
/// quarter of the faces, and "cylinder-light" and "cone-light" of half the sides. The software
/// renderer pays for every triangle of every instance, seen or not; the renderer also picks these
/// forms itself for the round shapes that show small.
class MeshLibrary {
 public:
  MeshLibrary();
  void Add(std::string name, std::shared_ptr<const MeshData> mesh);
  std::shared_ptr<const MeshData> Find(std::string_view name) const;
  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  /// Changes each time a mesh is added, so that a renderer knows to look again.
  std::uint64_t Revision() const { return revision_; }

 private:
  std::map<std::string, std::shared_ptr<const MeshData>, std::less<>> meshes_;
  std::uint64_t revision_ = 0;
};

}  // namespace corvane
