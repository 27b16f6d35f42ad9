#pragma once

#include "engine/scene/input.h"

#include <deque>
#include <vector>

namespace corvane {

/// Collects pointer events between frames and hands each frame the touches in their phases. A touch is
/// seen for at least one frame before it ends, and a touch that ends is reported in exactly one frame;
/// a second tap that ends while the first is being reported waits for the next frame, so two quick taps
/// never fall into one frame.
class TouchTracker {
 public:
  /// Taps closer than this in time and distance count as one double tap.
  static constexpr double kMultiTapSeconds = 0.3;
  static constexpr float kMultiTapPixels = 40;

  void Press(int id, Vec2 position, double time);
  void Move(int id, Vec2 position);
  void Release(int id, Vec2 position, double time);
  void Cancel(int id);

  /// The touches for the frame about to run (positions in pixels, origin bottom left).
  void Sample(std::vector<Touch>& out);
  bool Idle() const { return events_.empty() && live_.empty(); }

 private:
  enum class Kind { Press, Move, Release, Cancel };
  struct PointerEvent {
    Kind kind;
    int id;
    Vec2 position;
    double time;
  };
  struct Live {
    Touch touch;
    bool moved = false;
  };

  std::deque<PointerEvent> events_;
  std::vector<Live> live_;
  double lastTapTime_ = -1;
  Vec2 lastTapPosition_{0};
  int lastTapCount_ = 0;
};

}  // namespace corvane
