#pragma once

#include "engine/math/maths.h"

#include <initializer_list>
#include <vector>

namespace corvane {

/// Easing functions of a factor 0..1; each starts at 0 and ends exactly at 1.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
  OutBounce,
  OutElastic,
};
float Evaluate(Ease ease, float t);

struct Keyframe {
  float time = 0;
  float value = 0;
};

/// A value over time through keyframes, held flat before the first and after the last.
class AnimationCurve {
 public:
  enum class Interpolation { Linear, Smooth, Step };

  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys, Interpolation interpolation = Interpolation::Linear);
  static AnimationCurve Constant(float value) { return AnimationCurve({{0, value}}); }
  static AnimationCurve Line(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0}, {t1, v1}});
  }

  void Add(Keyframe key);
  float Evaluate(float time) const;
  float Duration() const { return keys_.empty() ? 0.0f : keys_.back().time; }
  const std::vector<Keyframe>& Keys() const { return keys_; }
  bool Empty() const { return keys_.empty(); }
  Interpolation interpolation = Interpolation::Linear;

 private:
  std::vector<Keyframe> keys_;  // ordered by time
};

/// Colours over 0..1 through colour keys, blended linearly.
class Gradient {
 public:
  Gradient() = default;
  Gradient(std::initializer_list<std::pair<float, Color>> keys);
  static Gradient Fade(Color from, Color to) { return Gradient({{0, from}, {1, to}}); }
  Color Evaluate(float t) const;
  bool Empty() const { return keys_.empty(); }

 private:
  std::vector<std::pair<float, Color>> keys_;
};

}  // namespace corvane
