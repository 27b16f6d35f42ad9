#pragma once

#include "engine/base/log.h"

#include <exception>
#include <utility>

namespace corvane {

/// Runs one piece of a frame's work (a component's step, a timed call, a reply's handler). Whatever it
/// throws is logged with `what()` (called only then) and goes no further, so that one faulty piece
/// cannot end the app and the rest of the frame still runs. Returns whether the work finished.
template <class Work, class What>
bool RunGuarded(Work&& work, What&& what) noexcept {
  try {
    std::forward<Work>(work)();
    return true;
  } catch (const std::exception& e) {
    LogError("{} failed: {}", what(), e.what());
  } catch (...) {
    LogError("{} failed", what());
  }
  return false;
}

}  // namespace corvane
