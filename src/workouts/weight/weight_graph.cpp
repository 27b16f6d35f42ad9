#include "workouts/weight/weight_graph.h"

#include "engine/ui/widgets.h"

#include <algorithm>
#include <cmath>

namespace corvane {

float BootCampGraph::GetAngleFromVectorFloat(Vec2 direction) {
  float angle = std::atan2(direction.y, direction.x) * 57.29578f;
  if (angle < 0) angle += 360;
  return angle;
}

void BootCampGraph::SetGraphValue(const std::vector<int>& values) {
  dots_.clear();
  lines_.clear();
  const size_t n = std::min(values.size(), static_cast<size_t>(kMaxPoints));
  const size_t first = values.size() - n;
  for (size_t i = 0; i < n; ++i) {
    const int value = std::clamp(values[first + i], 0, kRows - 1);
    const int previous = i == 0 ? value : std::clamp(values[first + i - 1], 0, kRows - 1);
    Dot dot{Vec2(static_cast<float>(xPosList[i]), static_cast<float>(yPosList[static_cast<size_t>(value)])),
            previous < value};
    if (!dots_.empty()) {
      // The line runs from this point towards the one before, laid halfway between them.
      const Vec2 to = dots_.back().position - dot.position;
      const float length = std::sqrt(to.x * to.x + to.y * to.y);
      const Vec2 direction = length > 0 ? to / length : Vec2(0);
      lines_.push_back({dot.position + direction * (length / 2), length, GetAngleFromVectorFloat(direction)});
    }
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
  if (dotList_) {
    dotList_->Clear();
    for (const Dot& dot : dots_) {
      auto& at = dotList_->AddRow().Add<Box>("at");
      at.SetSize(dot.position);
      at.SetTint(dot.gain ? kGainColor : kDotColor);
    }
  }
  if (lineList_) {
    lineList_->Clear();
    for (const Line& line : lines_) {
      auto& row = lineList_->AddRow();
      row.Add<Box>("at").SetSize(line.centre);
      row.Add<Box>("span").SetSize({line.length, line.angle});
    }
  }
}

}  // namespace corvane
