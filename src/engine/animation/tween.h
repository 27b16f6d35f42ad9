#pragma once

#include "engine/animation/curve.h"
#include "engine/scene/engine.h"

#include <functional>
#include <memory>
#include <vector>

namespace corvane {

class Widget;

enum class LoopType { Restart, PingPong };

namespace detail {
struct TweenState;
}

/// A running tween, for setting it up after it is made and for stopping it. Setters return the
/// handle, so that a tween reads as one expression.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<detail::TweenState> state) : state_(std::move(state)) {}

  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetDelay(float seconds);
  /// Plays the tween this many times (-1 for ever); ping-pong counts each way as one.
  TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
  /// Runs on real time, unaffected by the time scale.
  TweenHandle& SetUnscaled(bool unscaled = true);
  TweenHandle& OnComplete(std::function<void()> call);
  /// Stops the tween; with complete it first jumps to its end (and runs its completion).
  void Kill(bool complete = false);
  bool IsActive() const;

 private:
  std::shared_ptr<detail::TweenState> state_;
};

/// Runs every tween of the engine each frame. A tween belongs to a component and dies with it (and
/// with its target); it goes on while its owner is hidden. Its value lands exactly on the end.
class Tweens : public System {
 public:
  static Tweens& Of(Engine& engine);

  /// Calls set with a value that goes from one number to another.
  static TweenHandle Value(Component& owner, float from, float to, float seconds,
                           std::function<void(float)> set);
  static TweenHandle Move(Component& owner, Object& target, Vec3 to, float seconds, bool local = false);
  static TweenHandle Scale(Component& owner, Object& target, Vec3 to, float seconds);
  /// Turns to Euler degrees, the short way round.
  static TweenHandle Rotate(Component& owner, Object& target, Vec3 eulerTo, float seconds);
  /// Fades the alpha of the target's sprite, mesh, world text and line.
  static TweenHandle Fade(Component& owner, Object& target, float alphaTo, float seconds);
  /// Fades a widget of the owner's panel.
  static TweenHandle Fade(Component& owner, Widget& widget, float alphaTo, float seconds);
  /// Stops every tween of an owner.
  static void KillAll(Component& owner, bool complete = false);
  int Count() const { return static_cast<int>(tweens_.size()); }

  void Frame(float dt) override;

 private:
  TweenHandle Add(Component& owner, const std::shared_ptr<Object>& target, float seconds,
                  std::function<void()> begin, std::function<void(float)> apply);
  std::vector<std::shared_ptr<detail::TweenState>> tweens_;
  Engine* engine_ = nullptr;
};

}  // namespace corvane
