/*
 * Animates values, transforms and alphas over time by calling closures with an eased factor. The
 * static makers build a begin closure, which captures the start value, and an apply closure, which
 * writes the blend; Add stores both in a state shared by the system's list and the returned
 * handle. Frame advances each state through delay, begin, passes and finish. Stopping only marks a
 * state done, and the next Frame takes it off the list.
 */
#include "engine/animation/tween.h"

#include "engine/render/components.h"
#include "engine/ui/widgets.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace detail {
struct TweenState {
  std::weak_ptr<Component> owner;
  std::weak_ptr<Object> target;
  // Tells a tween made without a target from one whose target has expired, since the weak pointer
  // is empty in both cases.
  bool hasTarget = false;
  float duration = 0, delay = 0, elapsed = 0;
  int loops = 1, loopsDone = 0;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::Linear;
  bool unscaled = false, begun = false, done = false;
  std::function<void()> begin;       // reads the start value, once the delay is over
  std::function<void(float)> apply;  // with the eased factor
  std::function<void()> complete;

  bool OwnerGone() const {
    auto o = owner.lock();
    return !o || o->IsDestroyed() || (hasTarget && (target.expired() || target.lock()->IsDestroyed()));
  }
  void Finish(bool runCompletion) {
    if (done) return;
    // Set before any callback runs, so a completion that kills its own tween finds it done and
    // does not finish it twice.
    done = true;
    // A tween completed during its delay has not read its start value yet, and apply needs it,
    // above all when ping-pong ends back at the start.
    if (!begun && begin) begin();
    // Ping-pong over an even number of passes ends where it began: 2 loops give 0, 3 give 1.
    // Evaluate returns both ends exactly, whatever the ease.
    float end = loopType == LoopType::PingPong && loops > 0 && loops % 2 == 0 ? 0.0f : 1.0f;
    if (apply) apply(Evaluate(ease, end));
    if (runCompletion && complete) complete();
  }
};
}  // namespace detail

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (state_) state_->ease = ease;
  return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (state_) state_->delay = std::max(0.0f, seconds);
  return *this;
}
TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
  if (state_) {
    // Zero becomes one pass. A negative count never meets the loop limit in Frame, so the tween
    // repeats until it is killed or its owner or target goes.
    state_->loops = count == 0 ? 1 : count;
    state_->loopType = type;
  }
  return *this;
}
TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
  if (state_) state_->unscaled = unscaled;
  return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> call) {
  if (state_) state_->complete = std::move(call);
  return *this;
}
void TweenHandle::Kill(bool complete) {
  if (!state_ || state_->done) return;
  // The closures hold raw pointers into the target, so once the owner or target is gone the tween
  // is only marked done, without a last apply or completion.
  if (complete && !state_->OwnerGone())
    state_->Finish(true);
  else
    state_->done = true;
}
bool TweenHandle::IsActive() const { return state_ && !state_->done && !state_->OwnerGone(); }

// Creates the system on first use, so callers need not register it.
Tweens& Tweens::Of(Engine& engine) {
  if (auto* t = engine.GetSystem<Tweens>()) return *t;
  auto& t = engine.AddSystem<Tweens>();
  t.engine_ = &engine;
  return t;
}

TweenHandle Tweens::Add(Component& owner, const std::shared_ptr<Object>& target, float seconds,
                        std::function<void()> begin, std::function<void(float)> apply) {
  auto s = std::make_shared<detail::TweenState>();
  // Weak references, so a tween keeps neither its owner nor its target alive; OwnerGone checks
  // them before the closures are used.
  s->owner = owner.weak_from_this();
  s->target = target;
  s->hasTarget = target != nullptr;
  s->duration = std::max(0.0f, seconds);
  s->begin = std::move(begin);
  s->apply = std::move(apply);
  tweens_.push_back(s);
  return TweenHandle(s);
}

TweenHandle Tweens::Value(Component& owner, float from, float to, float seconds,
                          std::function<void(float)> set) {
  // Unclamped, so eases that overshoot reach the setter: 0 to 10 with InBack passes about -0.88
  // halfway.
  return Of(owner.GetEngine()).Add(owner, nullptr, seconds, nullptr, [=](float k) {
    set(math::LerpUnclamped(from, to, k));
  });
}

TweenHandle Tweens::Move(Component& owner, Object& target, Vec3 to, float seconds, bool local) {
  // Shared by both closures: begin writes the start here and apply reads it. A plain captured
  // value would be a separate copy in each.
  auto from = std::make_shared<Vec3>();
  Transform* t = &target.GetTransform();
  return Of(owner.GetEngine())
      .Add(
          owner, target.shared_from_this(), seconds,
          [=] { *from = local ? t->LocalPosition() : t->Position(); },
          [=](float k) {
            Vec3 p = *from + (to - *from) * k;
            local ? t->SetLocalPosition(p) : t->SetPosition(p);
          });
}

TweenHandle Tweens::Scale(Component& owner, Object& target, Vec3 to, float seconds) {
  auto from = std::make_shared<Vec3>();
  Transform* t = &target.GetTransform();
  return Of(owner.GetEngine())
      .Add(
          owner, target.shared_from_this(), seconds, [=] { *from = t->LocalScale(); },
          [=](float k) { t->SetLocalScale(*from + (to - *from) * k); });
}

TweenHandle Tweens::Rotate(Component& owner, Object& target, Vec3 eulerTo, float seconds) {
  auto from = std::make_shared<Vec3>();
  Transform* t = &target.GetTransform();
  return Of(owner.GetEngine())
      .Add(
          owner, target.shared_from_this(), seconds, [=] { *from = t->LocalEuler(); },
          [=](float k) {
            Vec3 e;
            // Each axis moves by its signed shortest difference: from 350 to 10 it adds 20 and
            // ends at 370, the same angle, instead of turning back through 340.
            for (int i = 0; i < 3; ++i) e[i] = (*from)[i] + math::DeltaAngle((*from)[i], eulerTo[i]) * k;
            t->SetLocalEuler(e);
          });
}

namespace {
template <class F>
void ForEachColor(Object& o, F&& f) {
  if (auto* s = o.Get<SpriteRenderer>()) f(s->tint);
  if (auto* m = o.Get<MeshRenderer>()) f(m->color);
  if (auto* w = o.Get<WorldText>()) f(w->color);
  if (auto* l = o.Get<LineRenderer>()) f(l->color);
}
}  // namespace

TweenHandle Tweens::Fade(Component& owner, Object& target, float alphaTo, float seconds) {
  auto from = std::make_shared<float>(1.0f);
  Object* o = &target;
  return Of(owner.GetEngine())
      .Add(
          owner, target.shared_from_this(), seconds,
          [=] {
            // The first colour found gives the start for all of them. With a sprite at alpha 1 and
            // a mesh at 0.5, the mesh jumps to 1 when the fade begins.
            bool found = false;
            ForEachColor(*o, [&](Color& c) {
              if (!found) *from = c.a;
              found = true;
            });
          },
          [=](float k) {
            float a = math::LerpUnclamped(*from, alphaTo, k);
            ForEachColor(*o, [&](Color& c) { c.a = a; });
          });
}

// No target is passed, so only the owner's life is watched; the widget must last as long as the
// tween.
TweenHandle Tweens::Fade(Component& owner, Widget& widget, float alphaTo, float seconds) {
  auto from = std::make_shared<float>(1.0f);
  Widget* w = &widget;
  return Of(owner.GetEngine())
      .Add(
          owner, nullptr, seconds, [=] { *from = w->Alpha(); },
          [=](float k) { w->SetAlpha(math::LerpUnclamped(*from, alphaTo, k)); });
}

void Tweens::KillAll(Component& owner, bool complete) {
  // Looks the system up without creating it: no system means nothing to kill.
  auto* self = owner.GetEngine().GetSystem<Tweens>();
  if (!self) return;
  // Iterates over a copy, because a completion run by Kill may add tweens and reallocate the list.
  auto tweens = self->tweens_;
  for (auto& s : tweens)
    if (s->owner.lock().get() == &owner) TweenHandle(s).Kill(complete);
}

void Tweens::Frame(float dt) {
  float real = Engine::kFrameSeconds;
  // Copied: a completion may start new tweens, which run from the next frame.
  auto tweens = tweens_;
  for (auto& s : tweens) {
    // A callback earlier in this loop may have killed this tween, which is still in the copy.
    if (s->done) continue;
    if (s->OwnerGone()) {
      s->done = true;
      continue;
    }
    s->elapsed += s->unscaled ? real : dt;
    if (s->elapsed < s->delay) continue;
    if (!s->begun) {
      s->begun = true;
      if (s->begin) s->begin();
    }
    float t = s->elapsed - s->delay;
    // Avoids dividing by zero below; such a tween finishes on the first frame after its delay,
    // even if set to loop for ever.
    if (s->duration <= 0) {
      s->Finish(true);
      continue;
    }
    // With a duration of 2 and t = 5, pass is 2 and k is 0.5.
    int pass = static_cast<int>(t / s->duration);
    if (s->loops > 0 && pass >= s->loops) {
      s->Finish(true);
      continue;
    }
    float k = std::fmod(t, s->duration) / s->duration;
    // Reversed before easing, so the way back retraces the same curve instead of easing afresh.
    if (s->loopType == LoopType::PingPong && pass % 2 == 1) k = 1 - k;
    s->apply(Evaluate(s->ease, k));
  }
  // Works on the live list, so tweens added by callbacks above stay in it.
  std::erase_if(tweens_, [](const auto& s) { return s->done; });
}

}  // namespace corvane
