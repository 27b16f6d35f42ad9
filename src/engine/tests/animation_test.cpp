/*
 * Checks animators and tweens by running an Engine for set times and reading the scene afterwards.
 * The animator tests build a controller of states, clips and transitions, set parameters, and
 * compare the current state and the values the clips write into the object. Expected numbers
 * follow from clip length, speed and elapsed time, with tolerances for frame steps. The tween test
 * does the same for movement, fades and plain values, and ties their life to an owner component.
 */
#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/render/components.h"
#include "engine/scene/engine.h"
#include "engine/ui/widgets.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace corvane {
namespace {

using Type = AnimatorController::ParameterType;

// Idle and Left share one clip, so only the state name tells them apart. An empty source name
// means a transition from any state, and "Run" may be named in a transition before it is added.
std::shared_ptr<AnimatorController> Racquet() {
  auto idle = std::make_shared<AnimationClip>();
  idle->length = 1;
  idle->loop = true;
  idle->Curve(AnimatedProperty::PositionY, AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}}));
  auto swing = std::make_shared<AnimationClip>();
  swing->length = 0.5f;
  swing->Curve(AnimatedProperty::EulerZ, AnimationCurve::Line(0, 0, 0.5f, 90)).Event(0.25f, "Contact");

  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("IsLeft", Type::Bool);
  c->AddParameter("HitBall", Type::Trigger);
  c->AddParameter("Speed", Type::Float);
  c->AddState("Idle", idle);
  c->AddState("Left", idle);
  c->AddState("Swing", swing);
  c->AddTransition("Idle", "Left").If("IsLeft");
  c->AddTransition("Left", "Idle").IfNot("IsLeft");
  c->AddTransition("", "Swing").If("HitBall");
  c->AddTransition("Swing", "Idle").AtExitTime();
  c->AddTransition("Idle", "Run").Greater("Speed", 2);
  c->AddState("Run");
  return c;
}

TEST(Animator, ParametersAndTriggersPickTransitionsAndClipsDriveTheObject) {
  Engine engine;
  Object& o = engine.LoadSceneNow("Test").Create("racquet");
  auto& a = o.Add<Animator>();
  a.controller = Racquet();
  // A quarter of the way through Idle's 0 to 1 to 0 curve, y is halfway up: 0.5.
  engine.RunSeconds(0.25);
  EXPECT_EQ(a.CurrentState(), "Idle");
  EXPECT_NEAR(o.GetTransform().LocalPosition().y, 0.5f, 0.05f);

  a.SetBool("IsLeft", true);
  engine.Frame();
  EXPECT_EQ(a.CurrentState(), "Left");
  a.SetTrigger("HitBall");
  EXPECT_EQ(a.CurrentState(), "Swing");  // at once, from any state
  EXPECT_FALSE(a.GetBool("HitBall"));    // and used up
  engine.RunSeconds(0.25);
  EXPECT_NEAR(o.GetTransform().LocalEuler().z, 45, 3);
  // 0.25 s plus 0.3 s passes Swing's 0.5 s, so the exit-time transition fires.
  engine.RunSeconds(0.3);
  EXPECT_EQ(a.CurrentState(), "Left");  // back through Idle, since IsLeft still holds
  a.SetBool("IsLeft", false);
  engine.Frame();
  EXPECT_EQ(a.CurrentState(), "Idle");
  a.SetFloat("Speed", 2);
  engine.Frame();
  EXPECT_EQ(a.CurrentState(), "Idle");  // not above 2 yet
  a.SetFloat("Speed", 2.5f);
  engine.Frame();
  EXPECT_EQ(a.CurrentState(), "Run");
  EXPECT_FALSE(a.Play("Missing"));
  // With Speed still at 2.5, the restarted animator would go on from Idle to Run.
  a.SetFloat("Speed", 0);

  a.Play("Swing");
  o.SetActive(false);
  o.SetActive(true);
  engine.Frame();
  EXPECT_EQ(a.CurrentState(), "Idle");  // shown again, from the start
}

// There is no AddParameter here: SetInteger and SetTrigger alone decide how Lives and Wave behave.
TEST(Animator, UndeclaredParametersWorkByTheTypeTheyAreSetWith) {
  Engine engine;
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Calm");
  c->AddState("Worried");
  c->AddState("Waving");
  c->AddTransition("Calm", "Worried").Less("Lives", 2);
  c->AddTransition("Worried", "Waving").If("Wave");
  c->AddTransition("Waving", "Calm").IfNot("Wave");
  auto& a = engine.LoadSceneNow("Test").Create("face").Add<Animator>();
  a.controller = c;
  engine.Frame();
  a.SetInteger("Lives", 1);
  engine.Frame();
  EXPECT_EQ(a.CurrentState(), "Worried");
  // Lives must be 2 or more before the trigger, or Calm would lead on to Worried again.
  a.SetInteger("Lives", 3);
  a.SetTrigger("Wave");  // used up as it is taken, so the way back opens at once
  EXPECT_EQ(a.CurrentState(), "Calm");
  EXPECT_FALSE(a.GetBool("Wave"));
}

TEST(Animator, NamedStatesPlayDirectlyAndDriveColourAndBoundValues) {
  Engine engine;
  Object& o = engine.LoadSceneNow("Test").Create("score");
  auto& text = o.Add<WorldText>();
  auto clip = std::make_shared<AnimationClip>();
  clip->length = 1;
  clip->Curve(AnimatedProperty::Alpha, AnimationCurve::Line(0, 1, 1, 0));
  clip->CustomCurve("fill", AnimationCurve::Line(0, 0, 1, 2));
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Still");
  c->AddState("TwistScoreAnimation", clip);
  auto& a = o.Add<Animator>();
  a.controller = c;
  // -1 lies outside the curve's 0 to 2, so a binding that never ran would show.
  float fill = -1;
  a.Bind("fill", [&](float v) { fill = v; });
  engine.RunFrames(2);
  EXPECT_EQ(a.CurrentState(), "Still");
  EXPECT_TRUE(a.Play("TwistScoreAnimation"));
  // Halfway through the clip, alpha has gone from 1 to 0.5 and fill from 0 to 1.
  engine.RunSeconds(0.5);
  EXPECT_NEAR(text.color.a, 0.5f, 0.02f);
  EXPECT_NEAR(fill, 1, 0.04f);
  engine.RunSeconds(1);
  EXPECT_EQ(text.color.a, 0);  // held at the last key
  EXPECT_EQ(fill, 2);
  EXPECT_GT(a.NormalizedTime(), 1);
}

TEST(Animator, ASpeedParameterPausesAStateAndLeavingItTellsHowFarItPlayed) {
  Engine engine;
  auto clip = std::make_shared<AnimationClip>();
  clip->length = 2;
  clip->Curve(AnimatedProperty::PositionX, AnimationCurve::Line(0, 0, 2, 4));
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Idle");
  c->AddState("Sweep", clip).speedParameter = "Speed";
  // ToSelf lets the any-state transition restart Sweep while it is already the current state,
  // which the second trigger relies on.
  c->AddTransition("", "Sweep").If("Sweep").ToSelf();
  c->AddTransition("Sweep", "Idle").AtExitTime(1);
  Object& o = engine.LoadSceneNow("Test").Create("ball");
  auto& a = o.Add<Animator>();
  a.controller = c;
  std::vector<std::pair<std::string, float>> exits;
  a.StateExited.Subscribe([&](const std::string& state, float at) { exits.emplace_back(state, at); });
  a.SetFloat("Speed", 2);
  engine.Frame();
  a.SetTrigger("Sweep");
  engine.RunSeconds(0.5);  // twice as fast: half the clip
  // 0.5 s at speed 2 is 1 s of a 2 s clip, so x is at 2 on its way to 4.
  EXPECT_NEAR(o.GetTransform().LocalPosition().x, 2, 0.1f);
  a.SetFloat("Speed", 0);
  engine.RunSeconds(1);
  EXPECT_NEAR(o.GetTransform().LocalPosition().x, 2, 0.1f);
  a.SetTrigger("Sweep");  // the same state again, from its start
  engine.Frame();
  ASSERT_EQ(exits.size(), 2u);  // Idle, then Sweep cut short
  EXPECT_EQ(exits[1].first, "Sweep");
  // The exit value is a share of the clip, not seconds: 1 s of 2 s gives 0.5.
  EXPECT_NEAR(exits[1].second, 0.5f, 0.02f);
  a.SetFloat("Speed", 1);
  engine.RunSeconds(2.1);
  EXPECT_EQ(a.CurrentState(), "Idle");
  ASSERT_EQ(exits.size(), 3u);
  EXPECT_GE(exits[2].second, 1);
}

// Two waits in a row show that one event resumes one wait. The tween test uses the type just as an
// owner.
struct Waiter : Component {
  int resumed = 0;
  Task Wait(Animator& a) {
    co_await a.WaitForEvent("Contact");
    ++resumed;
    co_await a.WaitForEvent("Contact");
    ++resumed;
  }
};

TEST(Animator, ClipEventsAreRaisedOncePerPassAndResumeWaitingTasks) {
  Engine engine;
  Object& o = engine.LoadSceneNow("Test").Create("rider");
  auto clip = std::make_shared<AnimationClip>();
  clip->length = 0.5f;
  clip->loop = true;
  // The events are added out of time order, yet Begin at 0 must be raised first.
  clip->Event(0.1f, "Contact").Event(0, "Begin");
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Walk", clip);
  auto& a = o.Add<Animator>();
  a.controller = c;
  std::vector<std::string> raised;
  a.EventRaised.Subscribe([&](const std::string& name) { raised.push_back(name); });
  auto& w = o.Add<Waiter>();
  w.StartTask(w.Wait(a));
  engine.RunSeconds(0.2);
  EXPECT_EQ(w.resumed, 1);
  engine.RunSeconds(0.8);  // passes at 0.6 and 1.1 would be next: one more by now
  EXPECT_EQ(w.resumed, 2);
  EXPECT_EQ(a.EventCount("Contact"), 2);
  EXPECT_EQ(a.EventCount("Begin"), 2);  // at 0 when the state starts, and at 0.5
  EXPECT_EQ(raised.front(), "Begin");

  // A copy raises its own events, not to the original's subscribers.
  auto contacts = [&] { return std::count(raised.begin(), raised.end(), "Contact"); };
  auto before = contacts();
  // The 0.3 s that follow take the clone past its own Contact at 0.1 s, so a subscription copied
  // with it would add a second entry.
  engine.Clone(o).Get<Animator>()->Play("Walk", 0.05f);
  engine.RunSeconds(0.3);
  EXPECT_EQ(contacts(), before + 1);  // only the original's, at 1.1 s
}

TEST(Tweens, LandExactlyOnTheEndRunTheirCompletionOnceAndDieWithTheirOwner) {
  Engine engine;
  Scene& scene = engine.LoadSceneNow("Test");
  // Owner and target are separate objects, so box can still be read after owner is destroyed.
  Object& owner = scene.Create("owner");
  auto& c = owner.Add<Waiter>();
  Object& box = scene.Create("box");
  auto& sprite = box.Add<SpriteRenderer>();
  int completed = 0;
  Tweens::Move(c, box, {3, 0, 0}, 0.5f).SetEase(Ease::InOutSine).OnComplete([&] { ++completed; });
  Tweens::Fade(c, box, 0, 0.3f).SetDelay(0.2f);
  // The move is halfway. The fade has run 0.25 - 0.2 = 0.05 s of its 0.3 s, so alpha is about 0.83
  // at an even pace.
  engine.RunSeconds(0.25);
  EXPECT_GT(box.GetTransform().Position().x, 0);
  EXPECT_LT(box.GetTransform().Position().x, 3);
  EXPECT_GT(sprite.tint.a, 0.7f);
  engine.RunSeconds(0.5);
  EXPECT_EQ(box.GetTransform().Position().x, 3);
  EXPECT_EQ(sprite.tint.a, 0);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Tweens::Of(engine).Count(), 0);

  // Ping-pong there and back ends where it began; a value tween reaches its end too.
  Text label("Score");
  // Two loops of 0.2 s take 0.4 s, within the 0.5 s run below.
  Tweens::Fade(c, label, 0, 0.2f).SetLoops(2, LoopType::PingPong);
  float v = 0;
  Tweens::Value(c, 10, 20, 0.1f, [&](float x) { v = x; });
  engine.RunSeconds(0.5);
  EXPECT_EQ(label.Alpha(), 1);
  EXPECT_EQ(v, 20);

  auto endless = Tweens::Scale(c, box, {2, 2, 2}, 1).SetLoops(-1).OnComplete([&] { ++completed; });
  engine.RunSeconds(2.5);
  EXPECT_TRUE(endless.IsActive());
  owner.Destroy();
  // The scale is read only after this frame has dealt with the destroyed owner; from then on it
  // must hold still.
  engine.Frame();
  Vec3 scale = box.GetTransform().LocalScale();
  engine.RunSeconds(0.5);
  EXPECT_FALSE(endless.IsActive());
  EXPECT_EQ(box.GetTransform().LocalScale(), scale);
  // Still 1 from the first move: the endless tween neither completes by itself nor when its owner
  // goes.
  EXPECT_EQ(completed, 1);
}

}  // namespace
}  // namespace corvane
