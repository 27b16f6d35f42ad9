#pragma once

#include "engine/math/maths.h"

#include <optional>
#include <span>
#include <vector>

namespace corvane {

/// A smooth curve through control points, measured along its length. Each span between two points is a
/// cubic Hermite curve. The direction at a point is the one given for it or, without one, the bisector
/// of the two chords that meet there; each span's tangents are sized so that evenly spaced points on a
/// circle give that circle. The curve leaves its first point along the start direction and, unless told
/// otherwise, reaches its last point as a circular arc would, so that curves joined end to start with
/// matching directions have no kink.
///
/// Positions are looked up by arc length through a table of 32 steps a span, each step modelled as a
/// quadratic in the curve parameter: a point that advances evenly in length moves evenly in space.
class TrackSpline {
 public:
  static constexpr int kStepsPerSpan = 32;

  /// Fewer than two distinct points give a curve of length 0 at the first point. `directions` is empty
  /// or holds one direction for each point (a zero one is worked out); the start direction always wins
  /// at the first point, and `endDirection`, when given, at the last.
  void Build(std::span<const Vec3> points, std::span<const Vec3> directions, Vec3 startDirection,
             std::optional<Vec3> endDirection = {});

  float Length() const { return length_; }
  const std::vector<Vec3>& Points() const { return points_; }
  Vec3 StartDirection() const { return startDirection_; }
  Vec3 EndDirection() const { return endDirection_; }

  /// The point and unit direction at this arc length (clamped to the curve).
  void Evaluate(float distance, Vec3& point, Vec3& direction) const;
  Vec3 PointAt(float distance) const;
  /// The arc length of the curve's point nearest to `point`, and its squared distance.
  float Nearest(Vec3 point, float* squaredDistance = nullptr) const;

 private:
  struct Span {
    Vec3 a, b, c, d;  // p(u) = a + b u + c u² + d u³
    float start = 0;  // arc length at u = 0
  };
  struct Step {
    float length = 0;  // arc length from the span's start to this step
    float speed = 0;   // |dp/du| here
    Vec3 point{0};
  };

  // Inline: the search for a nearest point evaluates a span a few dozen times.
  static Vec3 At(const Span& s, float u) { return s.a + u * (s.b + u * (s.c + u * s.d)); }
  static Vec3 Tangent(const Span& s, float u) { return s.b + u * (2.0f * s.c + 3.0f * u * s.d); }
  /// The span and curve parameter at an arc length.
  void Locate(float distance, int& span, float& u) const;
  /// The arc length at a parameter of a span, from the step model.
  float LengthAt(int span, float u) const;

  std::vector<Vec3> points_;
  std::vector<Span> spans_;
  std::vector<Step> steps_;  // kStepsPerSpan + 1 for each span
  /// The table's points in runs of kBlockSteps, each with a sphere that holds them all: a search for the
  /// nearest table point passes over a run whose sphere lies further than a point already found.
  static constexpr int kBlockSteps = 8;
  struct Block {
    Vec3 centre{0};
    float radius = 0;
  };
  std::vector<Block> blocks_;
  Vec3 startDirection_{0, 0, 1};
  Vec3 endDirection_{0, 0, 1};
  float length_ = 0;
};

}  // namespace corvane
