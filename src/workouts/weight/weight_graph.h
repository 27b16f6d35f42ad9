#pragma once

#include "engine/math/maths.h"

#include <array>
#include <vector>

namespace corvane {

class List;

/// The weight tracker's line graph: up to six points from left to right, each on one of ten rows,
/// joined by straight lines; a point where the row went up since the one before is red. Positions are
/// in the drawing area's units (about 800 × 820) from its bottom-left corner, y up.
class BootCampGraph {
 public:
  static constexpr int kMaxPoints = 6;
  static constexpr int kRows = 10;
  static constexpr std::array<int, kMaxPoints> xPosList = {64, 200, 330, 460, 600, 730};
  static constexpr std::array<int, kRows> yPosList = {40, 120, 200, 280, 360, 450, 530, 610, 700, 780};
  static constexpr float kDotSize = 11;
  static constexpr float kLineThickness = 3;
  static constexpr Color kDotColor{0, 1, 0, 1};
  static constexpr Color kGainColor{1, 0, 0, 1};
  static constexpr Color kLineColor{0, 0, 0, 0.8f};

  struct Dot {
    Vec2 position;
    bool gain = false;
  };
  /// A line to the point before: its centre, length and angle in degrees in [0, 360).
  struct Line {
    Vec2 centre;
    float length = 0;
    float angle = 0;
  };

  /// Draws one page: one to six row values 0..9, left to right; the last six are drawn.
  void SetGraphValue(const std::vector<int>& values);
  void ClearGraph();

  const std::vector<Dot>& Dots() const { return dots_; }
  const std::vector<Line>& Lines() const { return lines_; }

  /// Draws into two lists of fixed length, unused rows hidden: "dots" rows hold a Box "at" (position)
  /// tinted green or red, "lines" rows a Box "at" (centre) and a Box "span" (length, angle).
  void Bind(List* dots, List* lines);

  /// atan2 in degrees, in [0, 360).
  static float GetAngleFromVectorFloat(Vec2 direction);

 private:
  void Publish();

  std::vector<Dot> dots_;
  std::vector<Line> lines_;
  List* dotList_ = nullptr;
  List* lineList_ = nullptr;
};

}  // namespace corvane
