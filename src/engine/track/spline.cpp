#include "engine/track/spline.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

/// The direction that a circular arc from `from` along `direction` has when it reaches `to`: the start
/// direction mirrored about the chord.
Vec3 ArcEndDirection(Vec3 direction, Vec3 from, Vec3 to) {
  Vec3 chord = math::Normalized(to - from);
  return math::Normalized(2.0f * glm::dot(direction, chord) * chord - direction);
}

/// How long the tangents of a span with this chord and these end directions are, so that a span of a
/// circle stays on the circle: the chord divided by cos²(θ/4), θ being the turn across the span.
float TangentLength(float chord, Vec3 from, Vec3 to) {
  const float cosine = std::clamp(glm::dot(from, to), -1.0f, 1.0f);
  const float quarter = std::min(std::acos(cosine), 170.0f * math::kDegToRad) * 0.25f;
  const float c = std::cos(quarter);
  return chord / (c * c);
}

}  // namespace

void TrackSpline::Build(std::span<const Vec3> points, std::span<const Vec3> directions, Vec3 startDirection,
                        std::optional<Vec3> endDirection) {
  points_.clear();
  std::vector<Vec3> given;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!points_.empty() && glm::distance(points_.back(), points[i]) <= math::kEpsilon) continue;
    points_.push_back(points[i]);
    given.push_back(directions.size() == points.size() ? math::Normalized(directions[i]) : Vec3(0));
  }
  if (points_.empty()) points_.push_back(Vec3(0));
  spans_.clear();
  steps_.clear();
  blocks_.clear();
  length_ = 0;
  startDirection_ = math::Normalized(startDirection);
  if (glm::length(startDirection_) == 0) startDirection_ = math::kForward;
  const std::size_t n = points_.size();
  if (n < 2) {
    endDirection_ = startDirection_;
    return;
  }

  // Unit directions at every point: the start direction first, then the given ones or chord
  // bisectors, and at the end the given one or an arc's.
  std::vector<Vec3> tangents(n);
  tangents[0] = startDirection_;
  for (std::size_t i = 1; i + 1 < n; ++i) {
    if (glm::length(given[i]) > 0) {
      tangents[i] = given[i];
      continue;
    }
    Vec3 in = math::Normalized(points_[i] - points_[i - 1]);
    Vec3 out = math::Normalized(points_[i + 1] - points_[i]);
    Vec3 bisector = math::Normalized(in + out);
    tangents[i] = glm::length(bisector) > 0 ? bisector : out;
  }
  Vec3 end = endDirection ? math::Normalized(*endDirection) : given[n - 1];
  if (glm::length(end) == 0) end = ArcEndDirection(tangents[n - 2], points_[n - 2], points_[n - 1]);
  tangents[n - 1] = end;
  endDirection_ = end;

  spans_.reserve(n - 1);
  steps_.reserve((n - 1) * (kStepsPerSpan + 1));
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const Vec3 p0 = points_[i], p1 = points_[i + 1];
    const float size = TangentLength(glm::distance(p0, p1), tangents[i], tangents[i + 1]);
    const Vec3 m0 = tangents[i] * size, m1 = tangents[i + 1] * size;
    Span span;
    span.a = p0;
    span.b = m0;
    span.c = 3.0f * (p1 - p0) - 2.0f * m0 - m1;
    span.d = 2.0f * (p0 - p1) + m0 + m1;
    span.start = length_;
    spans_.push_back(span);

    // Arc length by three-point Gauss-Legendre over each step.
    static constexpr float kNodes[3] = {-0.7745966692f, 0.0f, 0.7745966692f};
    static constexpr float kWeights[3] = {5.0f / 9.0f, 8.0f / 9.0f, 5.0f / 9.0f};
    const float h = 1.0f / kStepsPerSpan;
    float along = 0;
    for (int k = 0; k <= kStepsPerSpan; ++k) {
      const float u = k * h;
      if (k > 0) {
        float sum = 0;
        for (int g = 0; g < 3; ++g)
          sum += kWeights[g] * glm::length(Tangent(span, u - h * 0.5f * (1 - kNodes[g])));
        along += sum * h * 0.5f;
      }
      steps_.push_back({along, glm::length(Tangent(span, u)), At(span, u)});
    }
    length_ += along;
  }

  // Each run's sphere about the middle of its box, a little larger than the points need so that the
  // rounding of a distance worked out later never puts one of them outside it.
  blocks_.reserve((steps_.size() + kBlockSteps - 1) / kBlockSteps);
  for (std::size_t first = 0; first < steps_.size(); first += kBlockSteps) {
    const std::size_t last = std::min(steps_.size(), first + kBlockSteps);
    Vec3 low = steps_[first].point, high = low;
    for (std::size_t i = first + 1; i < last; ++i) {
      low = glm::min(low, steps_[i].point);
      high = glm::max(high, steps_[i].point);
    }
    Block block;
    block.centre = 0.5f * (low + high);
    for (std::size_t i = first; i < last; ++i)
      block.radius = std::max(block.radius, glm::distance(block.centre, steps_[i].point));
    block.radius = block.radius * 1.001f + 1e-4f;
    blocks_.push_back(block);
  }
}

void TrackSpline::Locate(float distance, int& span, float& u) const {
  distance = std::clamp(distance, 0.0f, length_);
  // The last span that starts at or before the distance.
  auto it = std::upper_bound(spans_.begin(), spans_.end(), distance,
                             [](float d, const Span& s) { return d < s.start; });
  span = static_cast<int>(std::max<std::ptrdiff_t>(0, it - spans_.begin() - 1));
  const float local = distance - spans_[static_cast<std::size_t>(span)].start;
  const Step* first = steps_.data() + static_cast<std::size_t>(span) * (kStepsPerSpan + 1);
  const Step* last = first + kStepsPerSpan;
  const Step* next =
      std::upper_bound(first + 1, last, local, [](float d, const Step& s) { return d < s.length; });
  const Step* step = next - 1;
  // Within a step the speed changes nearly linearly, so the length is nearly a quadratic in t; scaled
  // to the step's measured length it meets the next step exactly:
  // s(t) = L (v0 t + (v1 - v0) t² / 2) / ((v0 + v1) / 2). Solve it for t.
  const float h = 1.0f / kStepsPerSpan;
  const float v0 = step->speed, v1 = next->speed;
  const float mean = 0.5f * (v0 + v1);
  const float stepLength = next->length - step->length;
  const float want = stepLength > 0 ? (local - step->length) / stepLength * mean : 0;
  // The root in the form that loses no digits when the speed hardly changes.
  const float disc = std::max(0.0f, v0 * v0 + 2.0f * (v1 - v0) * want);
  const float below = v0 + std::sqrt(disc);
  const float t = below > 0 ? 2.0f * want / below : 0;
  u = (static_cast<float>(step - first) + std::clamp(t, 0.0f, 1.0f)) * h;
}

float TrackSpline::LengthAt(int span, float u) const {
  const float h = 1.0f / kStepsPerSpan;
  const int k = std::clamp(static_cast<int>(u / h), 0, kStepsPerSpan - 1);
  const Step& step =
      steps_[static_cast<std::size_t>(span) * (kStepsPerSpan + 1) + static_cast<std::size_t>(k)];
  const Step& next = (&step)[1];
  const float t = std::clamp(u / h - static_cast<float>(k), 0.0f, 1.0f);
  const float mean = 0.5f * (step.speed + next.speed);
  const float part = mean > 0 ? (step.speed * t + 0.5f * (next.speed - step.speed) * t * t) / mean : t;
  return spans_[static_cast<std::size_t>(span)].start + step.length + part * (next.length - step.length);
}

void TrackSpline::Evaluate(float distance, Vec3& point, Vec3& direction) const {
  if (spans_.empty()) {
    point = points_.front();
    direction = startDirection_;
    return;
  }
  int span;
  float u;
  Locate(distance, span, u);
  const Span& s = spans_[static_cast<std::size_t>(span)];
  point = At(s, u);
  Vec3 tangent = Tangent(s, u);
  const float size = glm::length(tangent);
  direction = size > 0 ? tangent / size : startDirection_;
}

Vec3 TrackSpline::PointAt(float distance) const {
  Vec3 point, direction;
  Evaluate(distance, point, direction);
  return point;
}

float TrackSpline::Nearest(Vec3 point, float* squaredDistance) const {
  if (spans_.empty()) {
    if (squaredDistance) *squaredDistance = glm::dot(points_.front() - point, points_.front() - point);
    return 0;
  }
  // The nearest table point (the first of equals), then a golden-section search over the steps on
  // either side of it. A run of the table whose sphere lies further from the point than some table
  // point cannot hold the nearest, so it is passed over; the run whose middle is nearest is measured
  // first to know how far that is. (The margin of 1e-4 keeps rounding from passing over a run that
  // holds a point as near as the one found.)
  auto squared = [&](Vec3 at) { return glm::dot(at - point, at - point); };
  std::size_t nearBlock = 0;
  float nearSq = 3.4e38f;
  for (std::size_t b = 0; b < blocks_.size(); ++b)
    if (const float sq = squared(blocks_[b].centre); sq < nearSq) {
      nearSq = sq;
      nearBlock = b;
    }
  auto measure = [&](std::size_t b, std::size_t& best, float& bestSq) {
    const std::size_t last = std::min(steps_.size(), (b + 1) * kBlockSteps);
    for (std::size_t i = b * kBlockSteps; i < last; ++i)
      if (const float sq = squared(steps_[i].point); sq < bestSq) {
        bestSq = sq;
        best = i;
      }
  };
  std::size_t best = 0;
  float bound = 3.4e38f;
  measure(nearBlock, best, bound);
  const float reach = std::sqrt(bound);
  float bestSq = 3.4e38f;
  for (std::size_t b = 0; b < blocks_.size(); ++b) {
    const float beyond = blocks_[b].radius + reach;
    if (squared(blocks_[b].centre) > beyond * beyond * 1.0001f) continue;
    measure(b, best, bestSq);
  }
  const int span = static_cast<int>(best / (kStepsPerSpan + 1));
  const int k = static_cast<int>(best % (kStepsPerSpan + 1));
  const float h = 1.0f / kStepsPerSpan;
  // The neighbouring steps may lie in the spans before or after; search each side in its own span.
  auto search = [&](int s, float lo, float hi) {
    const Span& sp = spans_[static_cast<std::size_t>(s)];
    auto sq = [&](float u) { return squared(At(sp, u)); };
    constexpr float kGolden = 0.618034f;
    float x1 = hi - kGolden * (hi - lo), x2 = lo + kGolden * (hi - lo);
    float f1 = sq(x1), f2 = sq(x2);
    for (int i = 0; i < 18; ++i) {
      if (f1 < f2) {
        hi = x2;
        x2 = x1;
        f2 = f1;
        x1 = hi - kGolden * (hi - lo);
        f1 = sq(x1);
      } else {
        lo = x1;
        x1 = x2;
        f1 = f2;
        x2 = lo + kGolden * (hi - lo);
        f2 = sq(x2);
      }
    }
    const float u = 0.5f * (lo + hi);
    return std::pair<float, float>(u, sq(u));
  };
  float bestU = static_cast<float>(k) * h;
  int bestSpan = span;
  float bestFound = bestSq;
  auto consider = [&](int s, float lo, float hi) {
    if (s < 0 || s >= static_cast<int>(spans_.size())) return;
    auto [u, sq] = search(s, std::clamp(lo, 0.0f, 1.0f), std::clamp(hi, 0.0f, 1.0f));
    if (sq < bestFound) {
      bestFound = sq;
      bestU = u;
      bestSpan = s;
    }
  };
  consider(span, (k - 1) * h, (k + 1) * h);
  if (k == 0) consider(span - 1, 1 - h, 1);
  if (k == kStepsPerSpan) consider(span + 1, 0, h);
  if (squaredDistance) *squaredDistance = bestFound;
  return std::clamp(LengthAt(bestSpan, bestU), 0.0f, length_);
}

}  // namespace corvane
