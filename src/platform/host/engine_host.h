#pragma once

#include <cstddef>
#include <functional>

namespace corvane {

class Engine;

/// Runs the engine on its own clock of 60 frames a second from whatever time the display gives: each
/// frame samples the board first, then steps the engine, then hands over finished web replies. Time
/// that the display loses is caught up frame by frame; logic is never skipped, and after a long stall
/// the game slows down instead of racing through many frames at once.
class EngineHost {
 public:
  /// Frames run at most in one call of Advance; beyond that the stall is forgotten.
  static constexpr int kMaxCatchUpFrames = 8;
  /// Every this many frames, memory freed by screens and scenes that went is given back to the system
  /// once more than kKeptFreeBytes of it lie unused.
  static constexpr int kGiveBackFrames = 120;
  static constexpr std::size_t kKeptFreeBytes = 8u << 20;

  explicit EngineHost(Engine& engine) : engine_(engine) {}

  /// Runs the frames that wallSeconds of real time owe and returns how many ran.
  int Advance(double wallSeconds);
  /// Runs frames now, as fast as they go (tests, tools and the headless mode).
  void Step(int frames = 1);
  /// Brings the panels up to the frame, after the web replies are in (the widget adapter).
  std::function<void()> syncUi;
  /// Called after each frame; tools use it to watch the run.
  std::function<void()> afterFrame;

  Engine& GetEngine() const { return engine_; }
  /// How long the last frame's rules and physics took (the engine's frame and the replies it handled),
  /// without the board, the panels or any drawing.
  double LastRulesMilliseconds() const { return lastRulesMilliseconds_; }

 private:
  void RunFrame();

  Engine& engine_;
  double owed_ = 0;  // in frames
  double lastRulesMilliseconds_ = 0;
  int framesToGiveBack_ = kGiveBackFrames;
};

}  // namespace corvane
