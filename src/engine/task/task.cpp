/*
 * Builds awaiters that carry a wait kind and a duration or predicate; a timed deadline is worked
 * out only when a task suspends on one.
 */
#include "engine/task/task.h"

namespace corvane {

WaitAwaiter NextFrame() { return {{TaskWait::Kind::Frame}}; }
WaitAwaiter NextFixedStep() { return {{TaskWait::Kind::FixedStep}}; }
WaitAwaiter Seconds(double seconds) { return {{TaskWait::Kind::GameSeconds}, seconds}; }
WaitAwaiter RealSeconds(double seconds) { return {{TaskWait::Kind::RealSeconds}, seconds}; }
WaitAwaiter Until(std::function<bool()> predicate) {
  return {{TaskWait::Kind::Until, 0, std::move(predicate)}};
}

}  // namespace corvane
