#include "platform/motion/touch_tracker.h"

#include <algorithm>

namespace corvane {

void TouchTracker::Press(int id, Vec2 position, double time) {
  events_.push_back({Kind::Press, id, position, time});
}

void TouchTracker::Move(int id, Vec2 position) {
  // Only the newest position of a move matters; coalesce a run of moves into one.
  if (!events_.empty() && events_.back().kind == Kind::Move && events_.back().id == id) {
    events_.back().position = position;
    return;
  }
  events_.push_back({Kind::Move, id, position, 0});
}

void TouchTracker::Release(int id, Vec2 position, double time) {
  events_.push_back({Kind::Release, id, position, time});
}

void TouchTracker::Cancel(int id) { events_.push_back({Kind::Cancel, id, {}, 0}); }

void TouchTracker::Sample(std::vector<Touch>& out) {
  // Touches that ended last frame are gone now; the rest rest unless an event moves them.
  std::erase_if(live_, [](const Live& l) {
    return l.touch.phase == TouchPhase::Ended || l.touch.phase == TouchPhase::Cancelled;
  });
  for (Live& l : live_) {
    l.touch.phase = TouchPhase::Stationary;
    l.moved = false;
  }

  auto find = [this](int id) {
    return std::find_if(live_.begin(), live_.end(), [id](const Live& l) { return l.touch.id == id; });
  };
  while (!events_.empty()) {
    PointerEvent e = events_.front();
    auto it = find(e.id);
    if (e.kind == Kind::Press) {
      if (it != live_.end()) {  // a press for a finger already down: it is still the same touch
        events_.pop_front();
        continue;
      }
      Touch t;
      t.id = e.id;
      t.phase = TouchPhase::Began;
      t.position = e.position;
      live_.push_back({t, false});
    } else if (it == live_.end()) {
      // An event for a touch never pressed (the press came before the window saw it): drop it.
    } else if (it->touch.phase == TouchPhase::Began && e.kind != Kind::Move) {
      break;  // a touch is seen beginning in one frame and ending in a later one
    } else if (e.kind == Kind::Move) {
      it->touch.position = e.position;
      if (it->touch.phase != TouchPhase::Began) it->touch.phase = TouchPhase::Moved;
    } else if (e.kind == Kind::Cancel) {
      it->touch.phase = TouchPhase::Cancelled;
    } else {
      bool again = lastTapTime_ >= 0 && e.time - lastTapTime_ <= kMultiTapSeconds &&
                   glm::distance(e.position, lastTapPosition_) <= kMultiTapPixels;
      lastTapCount_ = again ? lastTapCount_ + 1 : 1;
      lastTapTime_ = e.time;
      lastTapPosition_ = e.position;
      it->touch.position = e.position;
      it->touch.phase = TouchPhase::Ended;
      it->touch.tapCount = lastTapCount_;
      events_.pop_front();
      break;  // one ending a frame
    }
    events_.pop_front();
  }

  out.clear();
  for (const Live& l : live_) out.push_back(l.touch);
}

}  // namespace corvane
