/*
 * Turns a time or factor into an eased number, a keyed value or a blended colour. The free
 * Evaluate shapes a 0..1 factor and is stateless, while AnimationCurve and Gradient search keys
 * that they keep in ascending order. Add and the Gradient constructor establish that order, and
 * both lookups rely on it without checking it again.
 */
#include "engine/animation/curve.h"

#include <algorithm>
#include <cmath>

namespace corvane {

float Evaluate(Ease ease, float t) {
  using math::kPi;
  t = math::Clamp01(t);
  // The ends return exact values because a formula may miss them: OutElastic at 1 would give about
  // 1.0005. Between the ends a result may leave 0..1; InBack at 0.5 is about -0.088.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  constexpr float kBack = 1.70158f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InBack:
      return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack:
      return 1 + (kBack + 1) * std::pow(t - 1, 3.0f) + kBack * std::pow(t - 1, 2.0f);
    case Ease::InOutBack: {
      constexpr float c = kBack * 1.525f;
      return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c + 1) * 2 * t - c)) / 2
                      : (std::pow(2 * t - 2, 2.0f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
    }
    case Ease::OutBounce: {
      constexpr float n = 7.5625f, d = 2.75f;
      // A parabola with its lowest point `top` at t = middle / d. As n equals d * d, neighbouring
      // arcs meet at 1: at t = 2 / d the second gives 0.25 + 0.75.
      auto arc = [&](float middle, float top) {
        float u = t - middle / d;
        return n * u * u + top;
      };
      if (t < 1 / d) return n * t * t;
      if (t < 2 / d) return arc(1.5f, 0.75f);
      if (t < 2.5f / d) return arc(2.25f, 0.9375f);
      return arc(2.625f, 0.984375f);
    }
    case Ease::OutElastic:
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
  }
  return t;
}

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys, Interpolation mode)
    : interpolation(mode) {
  for (const Keyframe& k : keys) Add(k);
}

void AnimationCurve::Add(Keyframe key) {
  // Equal times go after the keys already there, so an inner pair makes a jump that takes the
  // later key's value from that time on.
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  keys_.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The two checks above leave a time strictly inside the keys, so `next` is neither the first key
  // nor the end and can be read along with the one before it.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  float span = b.time - a.time;
  float u = span > 0 ? (time - a.time) / span : 1.0f;
  switch (interpolation) {
    case Interpolation::Step:
      return a.value;
    case Interpolation::Smooth:
      u = u * u * (3 - 2 * u);
      break;
    case Interpolation::Linear:
      break;
  }
  return a.value + (b.value - a.value) * u;
}

Gradient::Gradient(std::initializer_list<std::pair<float, Color>> keys) : keys_(keys) {
  // Stable, so colours sharing a position keep their listed order and can form a hard edge.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
}

Color Gradient::Evaluate(float t) const {
  if (keys_.empty()) return {};
  if (t <= keys_.front().first) return keys_.front().second;
  for (std::size_t i = 1; i < keys_.size(); ++i) {
    // Stops at the first key at or after t, so on a shared inner position the first colour still
    // shows at exactly that t, unlike in AnimationCurve.
    if (t > keys_[i].first) continue;
    const auto& [t0, c0] = keys_[i - 1];
    const auto& [t1, c1] = keys_[i];
    return Lerp(c0, c1, t1 > t0 ? (t - t0) / (t1 - t0) : 1.0f);
  }
  return keys_.back().second;
}

}  // namespace corvane
