#pragma once

#include "engine/animation/curve.h"
#include "engine/base/event.h"
#include "engine/scene/object.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

/// What a curve of a clip drives on its target object.
enum class AnimatedProperty {
  PositionX,
  PositionY,
  PositionZ,  // local position
  ScaleX,
  ScaleY,
  ScaleZ,
  EulerX,
  EulerY,
  EulerZ,  // local Euler degrees
  ColorR,
  ColorG,
  ColorB,
  Alpha,   // the colour of the object's sprite, mesh, world text or line
  Active,  // shown while above 0.5
  Custom,  // a float bound on the animator by name
};

struct AnimationBinding {
  std::string path;  // the target: "" for the animator's object, else a child path "a/b"
  AnimatedProperty property = AnimatedProperty::PositionX;
  AnimationCurve curve;
  std::string custom;  // the bound name, for AnimatedProperty::Custom
};

/// A named moment of a clip; the animator raises it when its time passes.
struct AnimationEvent {
  float time = 0;
  std::string name;
};

/// Keyframed curves over a length of time, with events.
struct AnimationClip {
  std::string name;
  float length = 1;
  bool loop = false;
  std::vector<AnimationBinding> curves;
  std::vector<AnimationEvent> events;

  AnimationClip& Curve(AnimatedProperty property, AnimationCurve curve, std::string path = {});
  AnimationClip& CustomCurve(std::string name, AnimationCurve curve, std::string path = {});
  AnimationClip& Event(float time, std::string name);
};

/// States with clips and the transitions between them, shared by every animator that uses them.
struct AnimatorController {
  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // none: the state holds still
    float speed = 1;
    /// A float parameter that multiplies the speed (0 holds the state still); "" for none.
    std::string speedParameter;
  };
  struct Condition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual } mode = Mode::If;
    std::string parameter;
    float threshold = 0;
  };
  struct Transition {
    std::string from;  // "" for any state
    std::string to;
    std::vector<Condition> conditions;  // all must hold; triggers among them are used up
    bool hasExitTime = false;
    float exitTime = 1;  // part of the clip played
    /// A transition from any state may also enter the state it leaves, starting it over.
    bool canTransitionToSelf = false;

    // Conditions, to be chained: AddTransition("Idle", "Run").If("Moving").Greater("Speed", 0.1f).
    Transition& If(std::string parameter) { return Add(Condition::Mode::If, std::move(parameter), 0); }
    Transition& IfNot(std::string parameter) { return Add(Condition::Mode::IfNot, std::move(parameter), 0); }
    Transition& Greater(std::string p, float v) { return Add(Condition::Mode::Greater, std::move(p), v); }
    Transition& Less(std::string p, float v) { return Add(Condition::Mode::Less, std::move(p), v); }
    Transition& Equals(std::string p, float v) { return Add(Condition::Mode::Equals, std::move(p), v); }
    Transition& NotEqual(std::string p, float v) { return Add(Condition::Mode::NotEqual, std::move(p), v); }
    /// Waits until this part of the clip has played.
    Transition& AtExitTime(float part = 1) {
      hasExitTime = true;
      exitTime = part;
      return *this;
    }
    Transition& ToSelf() {
      canTransitionToSelf = true;
      return *this;
    }

   private:
    Transition& Add(Condition::Mode mode, std::string parameter, float threshold) {
      conditions.push_back({mode, std::move(parameter), threshold});
      return *this;
    }
  };
  enum class ParameterType { Float, Int, Bool, Trigger };

  std::vector<State> states;
  std::vector<Transition> transitions;
  std::map<std::string, ParameterType, std::less<>> parameters;
  std::string defaultState;  // the first state when empty

  State& AddState(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr);
  Transition& AddTransition(std::string from, std::string to);
  void AddParameter(std::string name, ParameterType type) { parameters[std::move(name)] = type; }
  const State* Find(std::string_view name) const;
};

/// Plays a controller's states on its object: parameters pick the transitions, named states can be
/// played directly, and clip events are raised as an event and can be awaited by a task.
class Animator : public Copyable<Animator> {
 public:
  Animator() = default;
  /// A copy has the controller, speed and parameters, and starts from the default state; bindings and
  /// subscribers stay with the original, since they point into it.
  Animator(const Animator& other);

  std::shared_ptr<const AnimatorController> controller;
  float speed = 1;

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  /// Switches to a state at once; false when the controller has no such state.
  bool Play(std::string_view state, float normalizedTime = 0);
  const std::string& CurrentState() const { return state_; }
  bool IsInState(std::string_view state) const { return state_ == state; }
  /// Time in the current state as a part of its clip; above 1 once a clip that does not loop ends.
  float NormalizedTime() const;

  /// Gives a custom curve its target.
  void Bind(std::string name, std::function<void(float)> setter);

  /// Raised with the event's name as a clip passes it.
  corvane::Event<const std::string&> EventRaised;
  /// Raised once the animator has left a state (for a new state, or for the same one started over),
  /// with the name of the state left and how much of its clip had played (1 at its end).
  corvane::Event<const std::string&, float> StateExited;
  /// For a task: resumes at the first frame after the named event is next raised.
  WaitAwaiter WaitForEvent(std::string name);
  int EventCount(std::string_view name) const;

  /// Advances by a time; the engine calls it every frame with the frame's time.
  void Advance(float seconds);

  void Start() override;
  void Update() override;
  /// Hidden, it starts over from the default state when shown again; parameters are kept.
  void OnDisable() override;

 private:
  struct Value {
    float f = 0;
    int i = 0;
    bool b = false;
    AnimatorController::ParameterType type = AnimatorController::ParameterType::Float;  // as last set
  };
  AnimatorController::ParameterType TypeOf(std::string_view name) const;
  const AnimatorController::State* Current() const;
  void Enter(const AnimatorController::State& state, float time);
  bool Holds(const AnimatorController::Condition& c) const;
  void TakeTransitions();
  void RaiseEvents(const AnimationClip& clip, float from, float to);
  void Apply(const AnimationClip& clip, float time);

  std::map<std::string, Value, std::less<>> values_;
  std::map<std::string, std::function<void(float)>, std::less<>> bound_;
  std::map<std::string, int, std::less<>> eventCounts_;
  std::string state_;
  float time_ = 0;  // seconds in the current state
  bool entered_ = false;
};

}  // namespace corvane
