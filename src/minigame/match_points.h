#pragma once

#include <cmath>

namespace corvane {

/// A two-sided match against the computer or another phone is recorded by the time it was played,
/// whatever the goals: eight points a second, to the nearest point. Its pause card, its result and its
/// post all take the score from here.
inline constexpr float kMatchPointsPerSecond = 8;
inline int MatchPoints(float secondsPlayed) {
  return static_cast<int>(std::lround(secondsPlayed * kMatchPointsPerSecond));
}

}  // namespace corvane
