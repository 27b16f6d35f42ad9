/*
 * Turns a series of row numbers into dots and the lines joining them, and shows both through two
 * bound lists. SetGraphValue and ClearGraph replace the stored dots and lines, and they and Bind
 * end in Publish, so lists and values may come in either order.
 */
#include "workouts/weight/weight_graph.h"

#include "engine/ui/widgets.h"

#include <algorithm>
#include <cmath>

namespace corvane {

// atan2 covers -180 to 180 degrees, so negative results are moved up by 360. A zero direction
// gives 0.
float BootCampGraph::GetAngleFromVectorFloat(Vec2 direction) {
  float angle = std::atan2(direction.y, direction.x) * 57.29578f;
  if (angle < 0) angle += 360;
  return angle;
}

void BootCampGraph::SetGraphValue(const std::vector<int>& values) {
  dots_.clear();
  lines_.clear();
  const size_t n = std::min(values.size(), static_cast<size_t>(kMaxPoints));
  // With too many values the oldest are dropped and the latest kept.
  const size_t first = values.size() - n;
  for (size_t i = 0; i < n; ++i) {
    const int value = std::clamp(values[first + i], 0, kRows - 1);
    // The first point shown is compared with itself, so it is not a gain even if a dropped value
    // before it was lower.
    const int previous = i == 0 ? value : std::clamp(values[first + i - 1], 0, kRows - 1);
    Dot dot{Vec2(static_cast<float>(xPosList[i]), static_cast<float>(yPosList[static_cast<size_t>(value)])),
            previous < value};
    if (!dots_.empty()) {
      // The line runs from this point towards the one before, laid halfway between them.
      const Vec2 to = dots_.back().position - dot.position;
      const float length = std::sqrt(to.x * to.x + to.y * to.y);
      // Two dots on the same spot would otherwise divide by zero.
      const Vec2 direction = length > 0 ? to / length : Vec2(0);
      lines_.push_back({dot.position + direction * (length / 2), length, GetAngleFromVectorFloat(direction)});
    }
    // Added after the line, which needs back() to be the previous dot still.
    dots_.push_back(dot);
  }
  Publish();
}

void BootCampGraph::ClearGraph() {
  dots_.clear();
  lines_.clear();
  Publish();
}

void BootCampGraph::Bind(List* dots, List* lines) {
  dotList_ = dots;
  lineList_ = lines;
  Publish();
}

void BootCampGraph::Publish() {
  // The rows stay; unused ones are hidden, so that the layout keeps its items from page to page.
  if (dotList_) {
    while (dotList_->Count() < kMaxPoints) dotList_->AddRow().Add<Box>("at");
    for (int i = 0; i < kMaxPoints; ++i) {
      auto& at = *dotList_->Row(i).Find<Box>("at");
      const bool used = i < static_cast<int>(dots_.size());
      at.SetVisible(used);
      if (!used) continue;
      // The box's size carries the dot's position; below, "span" likewise carries a length and an
      // angle.
      at.SetSize(dots_[static_cast<size_t>(i)].position);
      at.SetTint(dots_[static_cast<size_t>(i)].gain ? kGainColor : kDotColor);
    }
  }
  if (lineList_) {
    while (lineList_->Count() < kMaxPoints - 1) {
      auto& row = lineList_->AddRow();
      row.Add<Box>("at");
      row.Add<Box>("span");
    }
    for (int i = 0; i < kMaxPoints - 1; ++i) {
      auto& row = lineList_->Row(i);
      const bool used = i < static_cast<int>(lines_.size());
      row.Find<Box>("at")->SetVisible(used);
      if (!used) continue;
      const Line& line = lines_[static_cast<size_t>(i)];
      row.Find<Box>("at")->SetSize(line.centre);
      row.Find<Box>("span")->SetSize({line.length, line.angle});
    }
  }
}

}  // namespace corvane
