/*
 * Plays keyframed clips through a state machine. A frame takes the transitions that are due, moves
 * the current state's clock, raises the events it passed, writes the pose to the target objects
 * and then looks at transitions again. Parameters set from outside are held in one map that the
 * transition conditions read. During a cross-fade a second state runs on its own clock and is laid
 * over the first until it takes over. Event handlers run in the middle of a step and may switch
 * the state.
 */
#include "engine/animation/animator.h"

#include "engine/render/components.h"
#include "engine/scene/engine.h"

#include <algorithm>
#include <cmath>

namespace corvane {

// ---- Clips and controllers ----

AnimationClip& AnimationClip::Curve(AnimatedProperty property, AnimationCurve curve, std::string path) {
  curves.push_back({std::move(path), property, std::move(curve), {}});
  return *this;
}

// The name is looked up among the bound setters as the clip plays, so binding may come later; a
// curve with no setter is skipped.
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
  // The reference points into a vector: it holds only until the next state is added. The same goes
  // for the transition returned below.
  return states.back();
}

AnimatorController::Transition& AnimatorController::AddTransition(std::string from, std::string to) {
  Transition t;
  t.from = std::move(from);
  t.to = std::move(to);
  transitions.push_back(std::move(t));
  return transitions.back();
}

// The first state of a name wins, so a later duplicate can't be reached. Callers get null for an
// unknown name.
const AnimatorController::State* AnimatorController::Find(std::string_view name) const {
  for (const State& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

// The state name, clock and entered flag keep their defaults, which makes the first look at
// transitions enter the default state. A trigger set but not yet used is copied along with the
// parameters.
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
  // A value has separate float, int and bool slots, and a setter writes only its own. Number
  // conditions choose the slot by the declared type, so a parameter declared Int must be set with
  // SetInteger: after SetFloat it would still compare as its old int.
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
  // Set before the transitions are taken, because an undeclared parameter is used up only if its
  // last set type is Trigger. If no transition takes it now, the trigger stays set until one does
  // or it is reset.
  v.type = AnimatorController::ParameterType::Trigger;
  TakeTransitions();  // a trigger acts in the frame it is set, before the clip moves on
}
void Animator::ResetTrigger(std::string_view name) { SetBool(name, false); }

void Animator::Bind(std::string name, std::function<void(float)> setter) {
  // Binding a name again replaces the earlier setter.
  bound_[std::move(name)] = std::move(setter);
}

int Animator::EventCount(std::string_view name) const {
  auto it = eventCounts_.find(name);
  return it == eventCounts_.end() ? 0 : it->second;
}

WaitAwaiter Animator::WaitForEvent(std::string name) {
  // Earlier raises don't count: after three, the wait ends at the fourth. The test is "at least",
  // since one step may raise the event several times before the task looks.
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
  // A state without a clip counts as one second long, so the normalized time is then plain
  // seconds. For a 2 second clip, 0.5 enters at 1 second.
  float length = s->clip ? s->clip->length : 1.0f;
  Enter(*s, normalizedTime * length);
  return true;
}

bool Animator::CrossFade(std::string_view state, float seconds) {
  if (!controller) return false;
  const auto* s = controller->Find(state);
  if (!s) return false;
  // Before any state is entered there is no pose to fade from, so the new state starts at once.
  if (!entered_ || seconds <= 0) {
    Enter(*s, 0);
    return true;
  }
  BeginTransition(*s, seconds);
  return true;
}

bool Animator::IsInTransitionToTag(std::string_view tag) const {
  if (next_.empty() || !controller) return false;
  // Looks at the state being faded in; until the fade ends, the current state is still the old
  // one.
  const auto* s = controller->Find(next_);
  return s && s->tag == tag;
}

bool Animator::CurrentStateHasTag(std::string_view tag) const {
  const auto* s = Current();
  return s && s->tag == tag;
}

void Animator::BeginTransition(const AnimatorController::State& next, float seconds) {
  // Replaces a fade already running; the current state and its clock are untouched.
  next_ = next.name;
  nextTime_ = 0;
  fadeLength_ = seconds;
  fadeElapsed_ = 0;
}

// The current state plays on under the fade; the next one is laid over it with a rising weight, and
// takes over, with the time it has played, once the fade has run.
void Animator::AdvanceTransition(float seconds) {
  const auto* next = controller ? controller->Find(next_) : nullptr;
  // A target the controller no longer has drops the fade, and the current state plays on.
  if (!next) {
    next_.clear();
    return;
  }
  const float step = seconds * speed * next->speed;
  if (next->clip) RaiseEvents(*next->clip, nextTime_, nextTime_ + step);
  nextTime_ += step;
  // The fade runs on unscaled time. At speed 2, a 0.2 second fade still takes 0.2 seconds, while
  // the clip under it moves 0.4.
  fadeElapsed_ += seconds;
  if (fadeElapsed_ >= fadeLength_) {
    const float time = nextTime_;
    next_.clear();
    state_ = next->name;
    time_ = time;
    if (next->clip) Apply(*next->clip, time);
    return;
  }
  // Advance has just written the current state's pose, so a property both clips drive is a true
  // blend: with 0.05 of 0.2 seconds gone the weight is 0.25, and 10 fading to 20 gives 12.5.
  if (next->clip) Apply(*next->clip, nextTime_, fadeElapsed_ / fadeLength_);
}

void Animator::Enter(const AnimatorController::State& state, float time) {
  // False on the first entry, which therefore reports no state left. Name and time are copied here
  // because the lines below overwrite them.
  const bool leaving = entered_ && Current();
  const std::string left = leaving ? state_ : std::string();
  const float leftAt = leaving ? NormalizedTime() : 0;
  next_.clear();
  state_ = state.name;
  time_ = time;
  entered_ = true;
  if (state.clip) {
    // Events at the entry time itself are raised too.
    RaiseEvents(*state.clip, time - 1e-6f, time);
    Apply(*state.clip, time);
  }
  // Raised last, so a handler already sees the new state as the current one.
  if (leaving) StateExited(left, leftAt);
}

float Animator::NormalizedTime() const {
  const auto* s = Current();
  // A missing or zero length counts as 1, which avoids dividing by zero. The clock isn't wrapped
  // for loops: 3 seconds into a 2 second loop is 1.5.
  float length = s && s->clip && s->clip->length > 0 ? s->clip->length : 1.0f;
  return time_ / length;
}

bool Animator::Holds(const AnimatorController::Condition& c) const {
  auto it = values_.find(c.parameter);
  // A parameter never set reads as 0 and false, so IfNot holds for it and Less holds for a
  // threshold above 0.
  Value v = it == values_.end() ? Value{} : it->second;
  using Mode = AnimatorController::Condition::Mode;
  // Every transition of every animator is looked at twice a frame: a flag needs no type, and a number's
  // type (as TypeOf has it) is read from the value already found.
  if (c.mode == Mode::If) return v.b;
  if (c.mode == Mode::IfNot) return !v.b;
  auto type = it == values_.end() ? AnimatorController::ParameterType::Float : it->second.type;
  if (controller)
    if (auto p = controller->parameters.find(c.parameter); p != controller->parameters.end())
      type = p->second;
  float number = type == AnimatorController::ParameterType::Int ? static_cast<float>(v.i) : v.f;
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
      // An exact comparison, suited to ints and to floats set to the very same value.
      return number == c.threshold;
    case Mode::NotEqual:
      return number != c.threshold;
  }
  return false;
}

void Animator::TakeTransitions() {
  if (!controller) return;
  // The first call, or the first after the object was hidden, enters the default state.
  if (!entered_) {
    const std::string& first = controller->defaultState.empty() && !controller->states.empty()
                                   ? controller->states.front().name
                                   : controller->defaultState;
    if (const auto* s = controller->Find(first)) Enter(*s, 0);
  }
  // A fade runs to its end before another transition is looked at.
  if (!next_.empty()) return;
  // Several may follow in one frame, but never around a loop.
  for (int guard = 0; guard < 8; ++guard) {
    const AnimatorController::Transition* taken = nullptr;
    // The list order is the priority: the first transition that fits is taken.
    for (const auto& t : controller->transitions) {
      if (!t.from.empty() && t.from != state_) continue;
      // Without this, a transition from any state whose condition stays true would restart its own
      // target again and again.
      if (t.from.empty() && t.to == state_ && !t.canTransitionToSelf) continue;
      // A transition with neither condition nor exit time is never taken.
      if (t.conditions.empty() && !t.hasExitTime) continue;
      // The time keeps growing over the passes of a loop, so an exit time of 0.5 is met from the
      // middle of the first pass onward, not just once in each pass.
      if (t.hasExitTime && NormalizedTime() < t.exitTime) continue;
      bool all = true;
      for (const auto& c : t.conditions) all = all && Holds(c);
      if (!all) continue;
      taken = &t;
      break;
    }
    if (!taken) return;
    // Used up before the new state is entered; otherwise the next round of this loop would find
    // the trigger still set and could move on again.
    for (const auto& c : taken->conditions)
      if (TypeOf(c.parameter) == AnimatorController::ParameterType::Trigger) values_[c.parameter].b = false;
    const auto* next = controller->Find(taken->to);
    if (!next) return;
    if (taken->duration > 0) {
      BeginTransition(*next, taken->duration);
      // The state hasn't changed yet, so another round would find the same transition; the fade
      // must run first.
      return;
    }
    Enter(*next, 0);
  }
}

void Animator::RaiseEvents(const AnimationClip& clip, float from, float to) {
  // Time that stands still or runs backwards raises nothing.
  if (clip.events.empty() || to <= from) return;
  float length = clip.length > 0 ? clip.length : 1.0f;
  // Each pass of a looping clip raises its events once.
  float start = clip.loop ? std::floor(std::max(from, 0.0f) / length) * length : 0.0f;
  // For a loop of length 1 going from 0.9 to 2.1, the passes start at 0, 1 and 2, and an event at
  // 0.05 is raised at 1.05 and at 2.05.
  for (float base = start; base <= to; base += length) {
    for (const auto& e : clip.events) {
      float at = base + e.time;
      // The start is excluded and the end included, so an event that falls exactly between two
      // frames is raised by the first of them only.
      if (at > from && at <= to) {
        // Counted before the handlers run, so they see the new count.
        ++eventCounts_[e.name];
        EventRaised(e.name);
      }
    }
    if (!clip.loop) break;
  }
}

namespace {

// Whether an object still stands at a child path "a/b/c" below `root`.
bool StandsAt(const Object& target, const Object& root, std::string_view path) {
  const Object* at = &target;
  // Compares names from the end upwards: for "a/b" the target must be called b and its parent a,
  // and the parent of that must be the root itself.
  while (!path.empty()) {
    auto slash = path.rfind('/');
    std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (!at || at->Name() != last) return false;
    at = at->Parent();
    path = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
  }
  return at == &root;
}

}  // namespace

Object* Animator::Target(const AnimationClip& clip, size_t curve) {
  const std::string& path = clip.curves[curve].path;
  if (path.empty()) return &GetObject();
  // The targets of one clip are kept at a time. The size is compared as well, so that the index
  // below stays in range if the clip's curves have changed in number.
  if (targetsOf_ != &clip || targets_.size() != clip.curves.size()) {
    targetsOf_ = &clip;
    targets_.assign(clip.curves.size(), {});
  }
  Object* kept = targets_[curve].Get();
  // An object may have been renamed, moved or destroyed since it was found, so the kept one is
  // used only while it still stands at the path.
  if (kept && !kept->IsDestroyed() && StandsAt(*kept, GetObject(), path)) return kept;
  Object* found = GetObject().FindChild(path);
  // A target not found is searched for again next time, so one created later is picked up.
  targets_[curve] = found ? Handle<Object>(found->weak_from_this()) : Handle<Object>();
  return found;
}

void Animator::Apply(const AnimationClip& clip, float time, float weight) {
  float t = time;
  // In a 2 second loop, 2.5 seconds plays the pose at 0.5, and exactly 2 the pose at 0.
  if (clip.loop && clip.length > 0) t = std::fmod(time, clip.length);
  const bool partial = weight < 1;
  // One list serves successive calls. A bound setter must therefore not play another state on this
  // animator, as that would clear the turns gathered so far.
  turns_.clear();
  for (size_t i = 0; i < clip.curves.size(); ++i) {
    const AnimationBinding& b = clip.curves[i];
    Object* target = Target(clip, i);
    if (!target) continue;
    const float pose = b.curve.Evaluate(t);
    Transform& tr = target->GetTransform();
    // Part of the way from what the target holds now; angles go the short way round.
    auto towards = [&](float now, bool angle) {
      if (!partial) return pose;
      float delta = pose - now;
      if (angle) delta = std::remainder(delta, 360.0f);
      return now + delta * weight;
    };
    // An object may have several of these components; each is changed from its own colour.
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
        // Relies on X, Y and Z standing next to each other, in that order, in the enum.
        const int axis = static_cast<int>(b.property) - static_cast<int>(AnimatedProperty::PositionX);
        p[axis] = towards(p[axis], false);
        tr.SetLocalPosition(p);
        break;
      }
      case AnimatedProperty::ScaleX:
      case AnimatedProperty::ScaleY:
      case AnimatedProperty::ScaleZ: {
        Vec3 s = tr.LocalScale();
        const int axis = static_cast<int>(b.property) - static_cast<int>(AnimatedProperty::ScaleX);
        s[axis] = towards(s[axis], false);
        tr.SetLocalScale(s);
        break;
      }
      case AnimatedProperty::EulerX:
      case AnimatedProperty::EulerY:
      case AnimatedProperty::EulerZ: {
        // An object's turns are gathered and set once, after every curve: read back from the
        // rotation only for the axes no curve drives.
        const int axis = static_cast<int>(b.property) - static_cast<int>(AnimatedProperty::EulerX);
        auto turn = std::find_if(turns_.begin(), turns_.end(),
                                 [target](const Turn& x) { return x.target == target; });
        if (turn == turns_.end()) turn = turns_.insert(turns_.end(), Turn{target, Vec3(0), 0});
        // Kept as the full pose; any fading happens below, where the rotation is read once for all
        // three axes.
        turn->degrees[axis] = pose;
        turn->axes |= 1 << axis;
        break;
      }
      case AnimatedProperty::ColorR:
        setColor([&](Color& c) { c.r = towards(c.r, false); });
        break;
      case AnimatedProperty::ColorG:
        setColor([&](Color& c) { c.g = towards(c.g, false); });
        break;
      case AnimatedProperty::ColorB:
        setColor([&](Color& c) { c.b = towards(c.b, false); });
        break;
      case AnimatedProperty::Alpha:
        setColor([&](Color& c) { c.a = towards(c.a, false); });
        break;
      case AnimatedProperty::Active:
        // On or off has nothing in between, so a state fading in changes it only when the fade is
        // over.
        if (!partial) target->SetActive(pose > 0.5f);
        break;
      case AnimatedProperty::Custom:
        // A bound value can't be read back to blend from, so the setter gets the full pose even
        // during a fade.
        if (auto it = bound_.find(b.custom); it != bound_.end() && it->second) it->second(pose);
        break;
    }
  }
  for (const Turn& turn : turns_) {
    Transform& tr = turn.target->GetTransform();
    Vec3 e = turn.degrees;
    // The axes are bits 1, 2 and 4, so 7 means that curves drive all three and nothing needs to be
    // read back.
    if (turn.axes != 7 || partial) {
      // Axes no curve drives keep what they hold; in a cross-fade the driven ones go part of the way,
      // the short way round.
      const Vec3 now = tr.LocalEuler();
      // From 350 to 10 degrees the difference of -340 becomes 20, so a weight of 0.5 gives 360
      // rather than 180.
      for (int axis = 0; axis < 3; ++axis) {
        if (!(turn.axes & (1 << axis)))
          e[axis] = now[axis];
        else if (partial)
          e[axis] = now[axis] + std::remainder(e[axis] - now[axis], 360.0f) * weight;
      }
    }
    tr.SetLocalEuler(e);
  }
}

void Animator::Advance(float seconds) {
  TakeTransitions();
  const auto* s = Current();
  if (!s) return;
  float from = time_;
  // A named speed parameter that was never set reads as 0, which holds the state still.
  const float parameter = s->speedParameter.empty() ? 1.0f : GetFloat(s->speedParameter);
  // The clock also runs in a state without a clip, so exit times work there, counted in seconds.
  time_ += seconds * speed * s->speed * parameter;
  if (s->clip) {
    RaiseEvents(*s->clip, from, time_);
    // A handler may have switched the state: the new state's pose stands.
    if (Current() == s) Apply(*s->clip, time_);
  }
  // Comes after the current state's pose, which the fade uses as its starting point.
  if (!next_.empty()) AdvanceTransition(seconds);
  // A second look lets an exit time reached in this step, or a parameter set by an event handler,
  // act in the same frame.
  TakeTransitions();
}

void Animator::Start() { TakeTransitions(); }
void Animator::OnDisable() {
  next_.clear();
  // With this cleared, the next entry counts as a first one and reports no state left. Event
  // counts and bound setters are kept, so a task waiting for an event goes on waiting.
  entered_ = false;
  state_.clear();
  time_ = 0;
}
void Animator::Update() { Advance(GetEngine().DeltaTime()); }

}  // namespace corvane
