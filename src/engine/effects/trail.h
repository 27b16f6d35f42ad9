#pragma once

#include "engine/base/handle.h"
#include "engine/render/components.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace corvane {

/// A ribbon left behind a moving object: the places it passed in the last `time` seconds, thinning and
/// fading from the object to the tail. The renderer draws it facing the camera, in its sorting order
/// among the sprites and lines.
class TrailRenderer : public Copyable<TrailRenderer> {
 public:
  float time = 0.4f;               // seconds a place stays in the trail
  float minVertexDistance = 0.1f;  // a new place is kept once the object has moved this far
  float startWidth = 0.4f, endWidth = 0;
  Color startColor{1, 1, 1, 0.8f}, endColor{1, 1, 1, 0};
  int sortingOrder = 50;
  bool emitting = true;  // off: the trail shrinks away where it is

  struct Point {
    Vec3 position{0};
    float age = 0;
  };
  /// Oldest first; the last one is where the object is now.
  const std::vector<Point>& Points() const { return run_.points; }
  float WidthAt(float age) const;
  Color ColorAt(float age) const;
  /// Forgets the trail: after a jump, so that no streak crosses the world.
  void Clear() { run_.points.clear(); }

  void OnEnable() override { Clear(); }
  void LateUpdate() override;
  bool Drawn() const override { return true; }

 private:
  struct Fresh {  // a copy starts with no trail
    std::vector<Point> points;
    Fresh() = default;
    Fresh(const Fresh&) {}
    Fresh& operator=(const Fresh&) { return *this; }
  } run_;
};

/// A soft dark patch on the ground under its object, smaller and fainter the higher the object is: the
/// cheap shadow of a ball or a runner whose real one would be lost on a busy track. It looks straight
/// down for the nearest solid collider below, skipping the object's own, and lies on it.
class BlobShadow : public Copyable<BlobShadow> {
 public:
  float size = 1;       // across, with the object on the ground
  float maxHeight = 6;  // at this height and above it has gone
  Color color{0, 0, 0, 0.45f};
  std::uint32_t groundMask = ~0u;
  float lift = 0.02f;  // above the ground, so that the ground never covers it
  int sortingOrder = 0;

  /// The patch's own object, made when the shadow starts; hidden while nothing lies below.
  Object* Patch() const { return patch_.Get(); }

  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Remap(const CloneMap&) override {  // a copy lays a patch of its own and looks for its own ground
    patch_.Reset();
    cast_ = false;
  }

 private:
  /// The ground found last, from where and at which physics step: between steps the world it was cast
  /// against has not moved, so a shadow whose object stands where it stood finds the same ground.
  struct Ground {
    Vec3 point{0}, normal{0};
    float distance = 0;
  };
  Handle<Object> patch_;
  bool cast_ = false;
  Vec3 castFrom_{0};
  double castAt_ = 0;
  float castHeight_ = 0;
  std::uint32_t castMask_ = 0;
  std::optional<Ground> ground_;
};

/// Keeps a two-point line on its object between two objects: a tow line, a tether, a laser.
class LineBetween : public Copyable<LineBetween> {
 public:
  Handle<Object> from, to;
  void Remap(const CloneMap& map) override {
    from = map(from);
    to = map(to);
  }
  void LateUpdate() override;
};

}  // namespace corvane
