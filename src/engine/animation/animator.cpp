#include "engine/animation/animator.h"

#include "engine/render/components.h"
#include "engine/scene/engine.h"

#include <cmath>

namespace corvane {

// ---- Clips and controllers ----

AnimationClip& AnimationClip::Curve(AnimatedProperty property, AnimationCurve curve, std::string path) {
  curves.push_back({std::move(path), property, std::move(curve), {}});
  return *this;
}

AnimationClip& AnimationClip::CustomCurve(std::string name, AnimationCurve curve, std::string path) {
  curves.push_back({std::move(path), AnimatedProperty::Custom, std::move(curve), std::move(name)});
  return *this;
}

AnimationClip& AnimationClip::Event(float time, std::string name) {
  events.push_back({time, std::move(name)});
  return *this;
}

AnimatorController::State& AnimatorController::AddState(std::string name,
                                                        std::shared_ptr<const AnimationClip> clip) {
  states.push_back({std::move(name), std::move(clip), 1});
  return states.back();
}

AnimatorController::Transition& AnimatorController::AddTransition(std::string from, std::string to) {
  Transition t;
  t.from = std::move(from);
  t.to = std::move(to);
  transitions.push_back(std::move(t));
  return transitions.back();
}

const AnimatorController::State* AnimatorController::Find(std::string_view name) const {
  for (const State& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

Animator::Animator(const Animator& other)
    : Copyable<Animator>(other), controller(other.controller), speed(other.speed), values_(other.values_) {}

// ---- Parameters ----

AnimatorController::ParameterType Animator::TypeOf(std::string_view name) const {
  // A declared parameter has its declared type; any other the type it was last set with.
  if (controller)
    if (auto p = controller->parameters.find(name); p != controller->parameters.end()) return p->second;
  auto it = values_.find(name);
  return it == values_.end() ? AnimatorController::ParameterType::Float : it->second.type;
}

void Animator::SetBool(std::string_view name, bool value) {
  Value& v = values_[std::string(name)];
  v.b = value;
  v.type = AnimatorController::ParameterType::Bool;
}
bool Animator::GetBool(std::string_view name) const {
  auto it = values_.find(name);
  return it != values_.end() && it->second.b;
}
void Animator::SetFloat(std::string_view name, float value) {
  Value& v = values_[std::string(name)];
  v.f = value;
  v.type = AnimatorController::ParameterType::Float;
}
float Animator::GetFloat(std::string_view name) const {
  auto it = values_.find(name);
  return it == values_.end() ? 0.0f : it->second.f;
}
void Animator::SetInteger(std::string_view name, int value) {
  Value& v = values_[std::string(name)];
  v.i = value;
  v.type = AnimatorController::ParameterType::Int;
}
int Animator::GetInteger(std::string_view name) const {
  auto it = values_.find(name);
  return it == values_.end() ? 0 : it->second.i;
}
void Animator::SetTrigger(std::string_view name) {
  Value& v = values_[std::string(name)];
  v.b = true;
  v.type = AnimatorController::ParameterType::Trigger;
  TakeTransitions();  // a trigger acts in the frame it is set, before the clip moves on
}
void Animator::ResetTrigger(std::string_view name) { SetBool(name, false); }

void Animator::Bind(std::string name, std::function<void(float)> setter) {
  bound_[std::move(name)] = std::move(setter);
}

int Animator::EventCount(std::string_view name) const {
  auto it = eventCounts_.find(name);
  return it == eventCounts_.end() ? 0 : it->second;
}

WaitAwaiter Animator::WaitForEvent(std::string name) {
  int target = EventCount(name) + 1;
  std::weak_ptr<Component> self = weak_from_this();
  return Until([self, name, target] {
    auto alive = self.lock();
    // A destroyed animator never raises the event; its waiter ends with its own object instead.
    return alive && static_cast<const Animator&>(*alive).EventCount(name) >= target;
  });
}

// ---- Playing ----

const AnimatorController::State* Animator::Current() const {
  return controller ? controller->Find(state_) : nullptr;
}

bool Animator::Play(std::string_view state, float normalizedTime) {
  if (!controller) return false;
  const auto* s = controller->Find(state);
  if (!s) return false;
  float length = s->clip ? s->clip->length : 1.0f;
  Enter(*s, normalizedTime * length);
  return true;
}

void Animator::Enter(const AnimatorController::State& state, float time) {
  const bool leaving = entered_ && Current();
  const std::string left = leaving ? state_ : std::string();
  const float leftAt = leaving ? NormalizedTime() : 0;
  state_ = state.name;
  time_ = time;
  entered_ = true;
  if (state.clip) {
    // Events at the entry time itself are raised too.
    RaiseEvents(*state.clip, time - 1e-6f, time);
    Apply(*state.clip, time);
  }
  if (leaving) StateExited(left, leftAt);
}

float Animator::NormalizedTime() const {
  const auto* s = Current();
  float length = s && s->clip && s->clip->length > 0 ? s->clip->length : 1.0f;
  return time_ / length;
}

bool Animator::Holds(const AnimatorController::Condition& c) const {
  auto it = values_.find(c.parameter);
  Value v = it == values_.end() ? Value{} : it->second;
  using Mode = AnimatorController::Condition::Mode;
  float number =
      TypeOf(c.parameter) == AnimatorController::ParameterType::Int ? static_cast<float>(v.i) : v.f;
  switch (c.mode) {
    case Mode::If:
      return v.b;
    case Mode::IfNot:
      return !v.b;
    case Mode::Greater:
      return number > c.threshold;
    case Mode::Less:
      return number < c.threshold;
    case Mode::Equals:
      return number == c.threshold;
    case Mode::NotEqual:
      return number != c.threshold;
  }
  return false;
}

void Animator::TakeTransitions() {
  if (!controller) return;
  if (!entered_) {
    const std::string& first = controller->defaultState.empty() && !controller->states.empty()
                                   ? controller->states.front().name
                                   : controller->defaultState;
    if (const auto* s = controller->Find(first)) Enter(*s, 0);
  }
  // Several may follow in one frame, but never around a loop.
  for (int guard = 0; guard < 8; ++guard) {
    const AnimatorController::Transition* taken = nullptr;
    for (const auto& t : controller->transitions) {
      if (!t.from.empty() && t.from != state_) continue;
      if (t.from.empty() && t.to == state_ && !t.canTransitionToSelf) continue;
      if (t.conditions.empty() && !t.hasExitTime) continue;
      if (t.hasExitTime && NormalizedTime() < t.exitTime) continue;
      bool all = true;
      for (const auto& c : t.conditions) all = all && Holds(c);
      if (!all) continue;
      taken = &t;
      break;
    }
    if (!taken) return;
    for (const auto& c : taken->conditions)
      if (TypeOf(c.parameter) == AnimatorController::ParameterType::Trigger) values_[c.parameter].b = false;
    const auto* next = controller->Find(taken->to);
    if (!next) return;
    Enter(*next, 0);
  }
}

void Animator::RaiseEvents(const AnimationClip& clip, float from, float to) {
  if (clip.events.empty() || to <= from) return;
  float length = clip.length > 0 ? clip.length : 1.0f;
  // Each pass of a looping clip raises its events once.
  float start = clip.loop ? std::floor(std::max(from, 0.0f) / length) * length : 0.0f;
  for (float base = start; base <= to; base += length) {
    for (const auto& e : clip.events) {
      float at = base + e.time;
      if (at > from && at <= to) {
        ++eventCounts_[e.name];
        EventRaised(e.name);
      }
    }
    if (!clip.loop) break;
  }
}

void Animator::Apply(const AnimationClip& clip, float time) {
  float t = time;
  if (clip.loop && clip.length > 0) t = std::fmod(time, clip.length);
  for (const auto& b : clip.curves) {
    Object* target = b.path.empty() ? &GetObject() : GetObject().FindChild(b.path);
    if (!target) continue;
    float v = b.curve.Evaluate(t);
    Transform& tr = target->GetTransform();
    auto setColor = [&](auto&& change) {
      if (auto* s = target->Get<SpriteRenderer>()) change(s->tint);
      if (auto* m = target->Get<MeshRenderer>()) change(m->color);
      if (auto* w = target->Get<WorldText>()) change(w->color);
      if (auto* l = target->Get<LineRenderer>()) change(l->color);
    };
    switch (b.property) {
      case AnimatedProperty::PositionX:
      case AnimatedProperty::PositionY:
      case AnimatedProperty::PositionZ: {
        Vec3 p = tr.LocalPosition();
        p[static_cast<int>(b.property) - static_cast<int>(AnimatedProperty::PositionX)] = v;
        tr.SetLocalPosition(p);
        break;
      }
      case AnimatedProperty::ScaleX:
      case AnimatedProperty::ScaleY:
      case AnimatedProperty::ScaleZ: {
        Vec3 s = tr.LocalScale();
        s[static_cast<int>(b.property) - static_cast<int>(AnimatedProperty::ScaleX)] = v;
        tr.SetLocalScale(s);
        break;
      }
      case AnimatedProperty::EulerX:
      case AnimatedProperty::EulerY:
      case AnimatedProperty::EulerZ: {
        Vec3 e = tr.LocalEuler();
        e[static_cast<int>(b.property) - static_cast<int>(AnimatedProperty::EulerX)] = v;
        tr.SetLocalEuler(e);
        break;
      }
      case AnimatedProperty::ColorR:
        setColor([v](Color& c) { c.r = v; });
        break;
      case AnimatedProperty::ColorG:
        setColor([v](Color& c) { c.g = v; });
        break;
      case AnimatedProperty::ColorB:
        setColor([v](Color& c) { c.b = v; });
        break;
      case AnimatedProperty::Alpha:
        setColor([v](Color& c) { c.a = v; });
        break;
      case AnimatedProperty::Active:
        target->SetActive(v > 0.5f);
        break;
      case AnimatedProperty::Custom:
        if (auto it = bound_.find(b.custom); it != bound_.end() && it->second) it->second(v);
        break;
    }
  }
}

void Animator::Advance(float seconds) {
  TakeTransitions();
  const auto* s = Current();
  if (!s) return;
  float from = time_;
  const float parameter = s->speedParameter.empty() ? 1.0f : GetFloat(s->speedParameter);
  time_ += seconds * speed * s->speed * parameter;
  if (s->clip) {
    RaiseEvents(*s->clip, from, time_);
    // A handler may have switched the state: the new state's pose stands.
    if (Current() == s) Apply(*s->clip, time_);
  }
  TakeTransitions();
}

void Animator::Start() { TakeTransitions(); }
void Animator::OnDisable() {
  entered_ = false;
  state_.clear();
  time_ = 0;
}
void Animator::Update() { Advance(GetEngine().DeltaTime()); }

}  // namespace corvane
