#include "platform/host/engine_host.h"

#include "engine/base/guarded.h"
#include "engine/ports/display.h"
#include "engine/ports/http.h"
#include "engine/ports/motion.h"
#include "engine/scene/engine.h"
#include "platform/host/allocator.h"

#include <chrono>

namespace corvane {

int EngineHost::Advance(double wallSeconds) {
  // A whisker of tolerance, so that a tenth of a second is six frames despite rounding.
  constexpr double kRounding = 1e-6;
  owed_ += wallSeconds / Engine::kFrameSeconds;
  int frames = 0;
  while (owed_ >= 1 - kRounding && frames < kMaxCatchUpFrames) {
    RunFrame();
    owed_ -= 1;
    ++frames;
  }
  if (owed_ >= 1 - kRounding) owed_ = 0;
  return frames;
}

void EngineHost::Step(int frames) {
  for (int i = 0; i < frames; ++i) RunFrame();
}

void EngineHost::RunFrame() {
  // The board is read before the frame, so that a movement reaches the picture in the same frame.
  InputState& input = engine_.Input();
  if (auto* display = engine_.GetService<DisplayPort>()) {
    input.screenSize = display->Size();
    input.orientation = display->Orientation();
  }
  // The engine keeps each component's failure to itself; whatever still gets out of a part of the frame
  // is logged here, and the app goes on with the next part and the next frame.
  if (auto* motion = engine_.GetService<MotionPort>())
    RunGuarded([&] { motion->Sample(input); }, [] { return "reading the board"; });
  const auto start = std::chrono::steady_clock::now();
  RunGuarded([&] { engine_.Frame(); }, [] { return "an engine frame"; });
  if (auto* http = engine_.GetService<HttpPort>())
    RunGuarded([&] { http->Deliver(); }, [] { return "handing over web replies"; });
  lastRulesMilliseconds_ =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (syncUi) RunGuarded(syncUi, [] { return "bringing the panels up to date"; });
  if (--framesToGiveBack_ <= 0) {
    framesToGiveBack_ = kGiveBackFrames;
    GiveBackFreedMemory(kKeptFreeBytes);
  }
  if (afterFrame) afterFrame();
}

}  // namespace corvane
