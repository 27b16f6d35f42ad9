/*
 * Exercises the engine's frame loop and object model: component steps, tasks and timed calls,
 * scene loading, cloning, transforms, the change log and scene slots. Most tests build a scene,
 * attach small components that write to a shared log or counter, run frames by hand and compare
 * the record. Much of it is about timing: what happens inside a call, what waits for the next
 * frame, and what waits for the end of one. The transform and change log tests instead count
 * changes, which rest on the exact bits of a written pose.
 */
#include "engine/base/log.h"
#include "engine/render/components.h"
#include "engine/scene/engine.h"
#include "engine/scene/hierarchy.h"
#include "engine/scene/scene_slot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace corvane {
namespace {

// Writes each step into a vector the test owns, the last one when the component is destroyed, so
// the vector must still exist at that moment.
struct Recorder : Component {
  std::vector<std::string>* log;
  explicit Recorder(std::vector<std::string>* l) : log(l) {}
  void Awake() override { log->push_back("awake"); }
  void OnEnable() override { log->push_back("enable"); }
  void Start() override { log->push_back("start"); }
  void Update() override { log->push_back("update"); }
  void OnDisable() override { log->push_back("disable"); }
  void OnDestroy() override { log->push_back("destroy"); }
};

TEST(Scene, StepsRunInOrderAndDestroyWaitsForTheEndOfTheFrame) {
  Engine engine;
  std::vector<std::string> log;
  Scene& scene = engine.LoadSceneNow("Test");
  Object& o = scene.Create("thing");
  o.Add<Recorder>(&log);
  // Adding a component wakes and enables it inside the call; Start waits for the next frame and
  // comes just before the first Update.
  EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable"}));
  engine.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable", "start", "update"}));
  Handle<Object> handle = o.GetHandle();
  o.Destroy();
  // Asking twice must do no harm, and the object stays reachable through its handle until the
  // frame ends.
  o.Destroy();
  EXPECT_TRUE(handle);
  engine.Frame();
  EXPECT_FALSE(handle);
  // Looks at the last entry alone, so steps logged before the destruction don't matter here.
  EXPECT_EQ(log.back(), "destroy");
}

/// Notes its object's name at each frame's step.
struct Named : Component {
  std::vector<std::string>* log;
  explicit Named(std::vector<std::string>* l) : log(l) {}
  void Update() override { log->push_back(GetObject().Name()); }
};

TEST(Scene, StepsFollowTheObjectsAsComponentsComeAndGoAndObjectsHideOrChangeScenes) {
  Engine engine;
  std::vector<std::string> log;
  Scene& scene = engine.LoadSceneNow("Test");
  Object& a = scene.Create("a");
  a.Add<Named>(&log);
  Object& b = scene.Create("b");
  Named& bSteps = b.Add<Named>(&log);
  Object& pool = scene.Create("pool");
  scene.Create("c", &pool).Add<Named>(&log);
  pool.SetActive(false);
  engine.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"})) << "a hidden parent hides its child's steps";

  log.clear();
  // Showing the parent brings c's steps back without touching c itself.
  pool.SetActive(true);
  // Removes the component and not the object, so b can be given a new one further down.
  b.RemoveComponent(bSteps);
  scene.Create("d").Add<Named>(&log);
  // Moves a to the persistent scene, which puts it ahead of the others whatever its age.
  a.DontDestroyOnLoad();
  engine.Frame();  // d starts in this frame
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "d"})) << "the persistent scene steps first";

  log.clear();
  // This component is newer than d's, yet b steps before c and d again: the order follows the
  // objects, not the time a component was added.
  b.Add<Named>(&log);
  pool.Destroy();
  engine.Frame();
  engine.Frame();
  // Two frames in one log: c, under the destroyed pool, still steps in the first and is missing
  // from the second.
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d", "a", "b", "d"}))
      << "c goes at the end of a frame";
}

/// In its update, hides one object and moves another under a hidden one.
struct Hider : Component {
  Object* hide = nullptr;
  Object* move = nullptr;
  Object* under = nullptr;
  void Update() override {
    hide->SetActive(false);
    move->SetParent(under, false);
  }
};

TEST(Scene, AnObjectHiddenOrMovedUnderAHiddenOneDuringAPassMissesTheRestOfIt) {
  Engine engine;
  std::vector<std::string> log;
  Scene& scene = engine.LoadSceneNow("Test");
  // Created first, so its update runs before those of the others in the same pass; any later and
  // they would already have been stepped.
  Hider& hider = scene.Create("hider").Add<Hider>();
  Object& group = scene.Create("group");
  scene.Create("a", &group).Add<Named>(&log);
  scene.Create("b", &group).Add<Named>(&log);
  Object& c = scene.Create("c");
  c.Add<Named>(&log);
  Object& hidden = scene.Create("hidden");
  hidden.SetActive(false);
  scene.Create("d").Add<Named>(&log);
  hider.hide = &group;
  hider.move = &c;
  hider.under = &hidden;
  engine.Frame();
  // a and b are hidden with their group, c by its new parent. Only d is left, and it must not be
  // skipped because the objects before it dropped out.
  EXPECT_EQ(log, (std::vector<std::string>{"d"}));
}

/// Notes the steps it has: some of the three, or all.
struct Stepper : Component {
  // Has no step of its own; the types below override different ones, so each pass has a different
  // set of components to run.
  std::vector<std::string>* log;
  explicit Stepper(std::vector<std::string>* l) : log(l) {}
  void Note(const char* step) { log->push_back(GetObject().Name() + "." + step); }
};
struct FixedStepper : Stepper {
  using Stepper::Stepper;
  void FixedUpdate() override { Note("fixed"); }
};
struct LateStepper : Stepper {
  using Stepper::Stepper;
  void LateUpdate() override { Note("late"); }
};
// Takes FixedUpdate from its base without overriding it, which checks that a step found further up
// the class chain is run.
struct FullStepper : FixedStepper {
  using FixedStepper::FixedStepper;
  void Update() override { Note("update"); }
  void LateUpdate() override { Note("late"); }
};
/// Once armed, replaces its scene at once in its update, while the pass is under way.
struct SceneSwitcher : Component {
  // Stays off for the first frames, so the order of the passes can be checked before the scene is
  // replaced.
  bool armed = false;
  void Update() override {
    if (armed) GetEngine().LoadSceneNow("Next");
  }
};

TEST(Scene, EachPassStepsWhatHasThatStepInOrderAndOutlivesItsSceneGoingDuringIt) {
  Engine engine;
  std::vector<std::string> log;
  Scene& scene = engine.LoadSceneNow("Test");
  SceneSwitcher& switcher = scene.Create("switcher").Add<SceneSwitcher>();
  scene.Create("a").Add<FixedStepper>(&log);
  scene.Create("b").Add<FullStepper>(&log);
  scene.Create("c").Add<LateStepper>(&log);
  engine.Frame();  // no fixed step yet: a frame is shorter than a physics step
  engine.Frame();
  // The first three entries are frame one. The second frame has gathered enough time for a physics
  // step, so a.fixed and b.fixed come first, then Update, then LateUpdate. Each pass finishes for
  // all objects before the next begins.
  EXPECT_EQ(log, (std::vector<std::string>{"b.update", "b.late", "c.late", "a.fixed", "b.fixed", "b.update",
                                           "b.late", "c.late"}))
      << "a step inherited from a base class runs too, and each pass keeps the objects' order";

  log.clear();
  engine.RegisterScene("Next", [&log](Scene& next) { next.Create("n").Add<FullStepper>(&log); });
  switcher.armed = true;
  engine.Frame();  // in the switcher's update, the scene goes
  // The switcher was created before b, so the scene is gone before b's turn. The running pass must
  // notice this and not call into the destroyed component.
  EXPECT_TRUE(std::find(log.begin(), log.end(), "b.update") == log.end())
      << "what went with the scene during the pass is not stepped: " << ::testing::PrintToString(log);
  // Cleared so that this checks one thing: the new scene steps in the frame after the switch,
  // whatever it did during it.
  log.clear();
  engine.Frame();
  EXPECT_TRUE(std::find(log.begin(), log.end(), "n.update") != log.end());
  EXPECT_FALSE(engine.Find("b"));
}

TEST(Scene, AnObjectKnowsWhetherItIsDrawnAsRenderersComeGoAndAreCopied) {
  Engine engine;
  Scene& scene = engine.LoadSceneNow("Test");
  Object& ship = scene.Create("ship");
  std::vector<std::string> log;
  ship.Add<Named>(&log);
  EXPECT_FALSE(ship.HasDrawnPart()) << "rules only";
  SpriteRenderer& hull = ship.Add<SpriteRenderer>();
  WorldText& label = ship.Add<WorldText>();
  EXPECT_TRUE(ship.HasDrawnPart());
  Object& copy = engine.Clone(ship);
  EXPECT_TRUE(copy.HasDrawnPart()) << "a copy is drawn as its original";
  ship.RemoveComponent(hull);
  EXPECT_TRUE(ship.HasDrawnPart()) << "the label is still drawn";
  ship.RemoveComponent(label);
  // Asked to go twice within one frame, before the removal is finished. If each call took the
  // label off the tally, the answer after it could be wrong.
  ship.RemoveComponent(label);
  EXPECT_FALSE(ship.HasDrawnPart()) << "removed twice counts once";
  engine.Frame();
  // Asked again after the frame, because finishing the removals must not change the answer a
  // second time.
  EXPECT_FALSE(ship.HasDrawnPart());
  EXPECT_TRUE(copy.HasDrawnPart());
  EXPECT_TRUE(scene.Create("eye").Add<Camera>().GetObject().HasDrawnPart()) << "a camera counts";
}

struct Ticker : Component {
  std::vector<double> times;
  int finished = 0;
  // Leaves three times behind: at the start, after the half second, and one frame later from
  // Inner. finished rises only when the inner task has returned to this one.
  Task Run() {
    times.push_back(GetEngine().Time());
    co_await Seconds(0.5);
    times.push_back(GetEngine().Time());
    co_await Inner();
    ++finished;
  }
  Task Inner() {
    co_await NextFrame();
    times.push_back(GetEngine().Time());
  }
};

TEST(Tasks, RunAtOnceWaitOnTheClockAndEndWhenHidden) {
  Engine engine;
  Object& o = engine.LoadSceneNow("Test").Create("ticker");
  auto& t = o.Add<Ticker>();
  TaskId id = t.StartTask(t.Run());
  ASSERT_EQ(t.times.size(), 1u);  // ran up to the first wait inside the call
  engine.RunSeconds(0.6);
  ASSERT_EQ(t.times.size(), 3u);
  // The clock moves in whole frames, so the wait may overrun by as much as one frame, 1/60 second,
  // and the small extra covers rounding.
  EXPECT_NEAR(t.times[1] - t.times[0], 0.5, 1.0 / 60 + 1e-6);
  // 0.6 seconds cover the wait of 0.5 and the one frame that Inner takes.
  EXPECT_EQ(t.finished, 1);
  EXPECT_FALSE(t.IsTaskRunning(id));

  t.times.clear();
  id = t.StartTask(t.Run());
  o.SetActive(false);
  EXPECT_FALSE(t.IsTaskRunning(id));
  engine.RunSeconds(1);
  // The entry is the one written inside StartTask; hiding ended the task, so its later steps never
  // come.
  EXPECT_EQ(t.times.size(), 1u);
  EXPECT_FALSE(t.StartTask(t.Run()));  // cannot start on a hidden object
}

/// Throws from the frame step that `step` names, every time.
struct Faulty : Component {
  std::string step;
  // With an empty name no step matches, which gives the test a component that throws only through
  // its task and its timed call.
  explicit Faulty(std::string s) : step(std::move(s)) {}
  void Fail(const char* here) const {
    if (step == here) throw std::runtime_error(step + " went wrong");
  }
  void Start() override { Fail("Start"); }
  void FixedUpdate() override { Fail("FixedUpdate"); }
  void Update() override { Fail("Update"); }
  void LateUpdate() override { Fail("LateUpdate"); }
  void OnDestroy() override { Fail("OnDestroy"); }
  Task WaitForAFaultyCondition() {
    // The return type has to be written out: a lambda that does nothing but throw would otherwise
    // return void and be no condition.
    co_await Until([]() -> bool { throw std::runtime_error("the condition went wrong"); });
  }
};

struct FaultySystem : System {
  // Throws a logic_error where the others throw runtime_error, so catching one of the two kinds
  // would not be enough.
  void Frame(float) override { throw std::logic_error("the system went wrong"); }
};

// Puts one failure in each place a frame calls out to: component steps, a task's condition, a
// timed call, an end-of-frame call and a system. Each must be logged with enough words to find it,
// and none may stop what comes after it.
TEST(Frames, WhatOnePieceOfAFrameThrowsIsLoggedAndEverythingElseRunsOn) {
  std::vector<std::string> errors;
  // The sink refers to the local errors, so the sink that was there before is kept and put back
  // before the test returns.
  LogSink previous = SetLogSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  Engine engine;
  engine.RegisterScene("Broken", [](Scene& scene) {
    scene.Create("half");
    throw std::runtime_error("the builder went wrong");
  });
  std::vector<std::string> log;
  Scene& scene = engine.LoadSceneNow("Test");
  for (const char* step : {"Start", "FixedUpdate", "Update", "LateUpdate", "OnDestroy"})
    scene.Create(step).Add<Faulty>(step);
  // Created after the faulty objects, so in each pass it has its turn once they have thrown.
  Object& healthy = scene.Create("healthy");
  healthy.Add<Recorder>(&log);
  // Its own steps never fail; it carries the task and the timed call.
  Faulty& waiter = scene.Create("waiter").Add<Faulty>("");
  const TaskId waiting = waiter.StartTask(waiter.WaitForAFaultyCondition());
  waiter.Invoke("tick", 0, [] { throw std::runtime_error("the timed call went wrong"); });
  engine.AtEndOfFrame([] { throw std::runtime_error("the call went wrong"); });
  engine.AddSystem<FaultySystem>();
  engine.RunFrames(3);
  EXPECT_EQ(std::count(log.begin(), log.end(), "update"), 3) << "the healthy component still runs each frame";
  EXPECT_FALSE(waiter.IsTaskRunning(waiting)) << "the task whose condition failed has ended";
  // A logged line must name both the step and the object. The objects are named after their
  // failing step, hence the doubled words.
  for (const char* what : {"Start of \"Start\"", "FixedUpdate of \"FixedUpdate\"", "Update of \"Update\"",
                           "LateUpdate of \"LateUpdate\"", "the timed call \"tick\" of \"waiter\"",
                           "the call went wrong", "the system went wrong", "the condition a task"})
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
      return e.find(what) != std::string::npos;
    })) << what;

  // A scene whose builder fails still replaces the one before, with what it built; a faulty OnDestroy
  // does not keep its object alive.
  errors.clear();
  engine.LoadScene("Broken");
  // A load asked for with LoadScene takes some frames to become active; three are enough here.
  engine.RunFrames(3);
  EXPECT_EQ(engine.ActiveScene().Name(), "Broken");
  EXPECT_TRUE(engine.ActiveScene().Find("half"));
  EXPECT_FALSE(engine.Find("healthy"));
  // healthy was destroyed with its scene although another object there threw in OnDestroy.
  EXPECT_EQ(log.back(), "destroy");
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& e) {
    return e.find("OnDestroy of \"OnDestroy\"") != std::string::npos;
  }));
  SetLogSink(std::move(previous));
}

// Timed calls belong to the component and are known by name. Unlike tasks, they run on while the
// object is hidden, and they end when cancelled or when the object goes.
TEST(TimedCalls, GoOnWhileHiddenRepeatAndDieWithTheObject) {
  Engine engine;
  Object& o = engine.LoadSceneNow("Test").Create("timer");
  auto& c = o.Add<Ticker>();
  int once = 0, repeats = 0;
  c.Invoke("once", 0.25, [&] { ++once; });
  c.InvokeRepeating("tick", 0.1, 0.2, [&] { ++repeats; });
  o.SetActive(false);
  engine.RunSeconds(1.0);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeats, 5);  // 0.1, 0.3, 0.5, 0.7, 0.9
  c.CancelInvoke("tick");
  engine.RunSeconds(0.5);
  // The count stays at 5 although the half second after the cancel had room for at least two more
  // ticks.
  EXPECT_EQ(repeats, 5);
  c.InvokeRepeating("tick", 0.1, 0.1, [&] { ++repeats; });
  // The object goes at the end of the next frame, well before the first tick at 0.1 seconds, so
  // the new schedule never fires.
  o.Destroy();
  engine.RunSeconds(1.0);
  EXPECT_EQ(repeats, 5);
}

TEST(Scenes, LoadReplacesAfterFramesHeldLoadsWaitAndPersistentObjectsStay) {
  Engine engine;
  std::vector<std::string> built;
  engine.RegisterScene("A", [&](Scene& s) {
    built.push_back("A");
    s.Create("a");
  });
  engine.RegisterScene("B", [&](Scene& s) {
    built.push_back("B");
    s.Create("b");
  });
  engine.LoadSceneNow("A");
  // Persistent objects live outside the active scene, so keeper outlasts the replacement while a
  // goes with its scene.
  engine.ActiveScene().Create("keeper").DontDestroyOnLoad();
  auto load = engine.LoadScene("B");
  // Set after LoadScene has returned, which is in time because the load never becomes active
  // inside that call.
  load->onActivated = [&](Scene&) { built.push_back("activated"); };
  EXPECT_EQ(engine.ActiveScene().Name(), "A");
  engine.RunFrames(3);
  EXPECT_EQ(engine.ActiveScene().Name(), "B");
  // The builder runs first and the callback after it, so the callback is handed a scene that is
  // already filled.
  EXPECT_EQ(built, (std::vector<std::string>{"A", "B", "activated"}));
  EXPECT_NE(engine.Find("keeper"), nullptr);
  EXPECT_EQ(engine.Find("a"), nullptr);

  auto held = engine.LoadScene("A");
  held->SetAllowActivation(false);
  engine.RunFrames(10);
  // A held load waits at 0.9 however many frames pass; the rest stands for the activation itself.
  EXPECT_FLOAT_EQ(held->Progress(), 0.9f);
  EXPECT_EQ(engine.ActiveScene().Name(), "B");
  held->AllowActivation();
  EXPECT_EQ(engine.ActiveScene().Name(), "B");  // never inside the releasing call
  // One frame is enough, as the load was ready and waited for nothing but the release.
  engine.Frame();
  EXPECT_EQ(engine.ActiveScene().Name(), "A");
}

struct Counter : Copyable<Counter> {
  int value = 0;
};

TEST(Objects, ClonesCopyCurrentValuesAndHierarchy) {
  Engine engine;
  Scene& scene = engine.LoadSceneNow("Test");
  Object& o = scene.Create("original");
  o.Add<Counter>().value = 7;
  scene.Create("child", &o).GetTransform().SetLocalPosition({1, 2, 3});
  Object& copy = engine.Clone(o);
  // The value was set after the component was added, so the copy must be made from the live
  // component and not from a newly built one.
  EXPECT_EQ(copy.Get<Counter>()->value, 7);
  ASSERT_EQ(copy.GetTransform().ChildCount(), 1);
  EXPECT_EQ(copy.FindChild("child")->GetTransform().LocalPosition(), Vec3(1, 2, 3));
  EXPECT_EQ(o.Tag(), "Untagged");
}

// WorldChanged is a number that grows with each write that can move the object in the world, its
// own or an ancestor's. Whoever keeps something worked out from the pose can compare numbers
// instead of matrices, so a write that left the number alone would leave stale results in use.
TEST(Objects, ATransformTellsWhenItOrAnythingAboveItWasWritten) {
  Engine engine;
  Scene& scene = engine.LoadSceneNow("Test");
  Object& root = scene.Create("root");
  Object& middle = scene.Create("middle", &root);
  Object& leaf = scene.Create("leaf", &middle);
  Object& other = scene.Create("other");
  struct Write {
    const char* what;
    std::function<void()> write;
  };
  // The writes run in this order on the same objects, each starting from the pose the last one
  // left. The two parent changes come last because after them root and middle no longer stand
  // above leaf.
  const std::vector<Write> writes = {
      {"local position",
       [&] {
         leaf.GetTransform().SetLocalPosition({1, 0, 0});
       }},
      {"local rotation",
       [&] {
         leaf.GetTransform().SetLocalRotation(math::FromEuler({0, 30, 0}));
       }},
      {"local scale",
       [&] {
         leaf.GetTransform().SetLocalScale({2, 2, 2});
       }},
      {"local euler",
       [&] {
         leaf.GetTransform().SetLocalEuler({10, 0, 0});
       }},
      {"world position",
       [&] {
         leaf.GetTransform().SetPosition({0, 3, 0});
       }},
      {"world rotation",
       [&] {
         leaf.GetTransform().SetEuler({0, 0, 45});
       }},
      {"translate",
       [&] {
         leaf.GetTransform().Translate({0, 0, 1});
       }},
      {"rotate on its own axes",
       [&] {
         leaf.GetTransform().Rotate({0, 5, 0});
       }},
      {"rotate on the world's",
       [&] {
         leaf.GetTransform().Rotate({0, 5, 0}, false);
       }},
      {"the root moved",
       [&] {
         root.GetTransform().SetLocalPosition({0, 0, 9});
       }},
      {"the middle scaled",
       [&] {
         middle.GetTransform().SetLocalScale({1, 3, 1});
       }},
      {"a new parent", [&] { leaf.SetParent(&other); }},
      {"no parent", [&] { leaf.SetParent(nullptr, false); }},
  };
  for (const Write& w : writes) {
    const std::uint64_t before = leaf.GetTransform().WorldChanged();
    w.write();
    EXPECT_GT(leaf.GetTransform().WorldChanged(), before) << w.what;
    // The world matrix kept from the last read is worked out again: the same as afresh, bit for bit.
    std::vector<const Transform*> chain;
    // Gathers the transforms from leaf upwards, so the topmost one is at the back.
    for (const Object* o = &leaf; o; o = o->Parent()) chain.push_back(&o->GetTransform());
    Mat4 fresh = chain.back()->LocalMatrix();
    // Multiplies from the top down, root * middle * leaf. The order of the products matters for
    // the exact comparison, because float products grouped differently can differ in the last
    // bits. With no parent the chain has one entry and the loop does nothing.
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) fresh = fresh * (*it)->LocalMatrix();
    EXPECT_EQ(leaf.GetTransform().WorldMatrix(), fresh) << w.what;
    // Column 3 of a glm matrix holds the translation.
    EXPECT_EQ(leaf.GetTransform().Position(), Vec3(fresh[3])) << w.what;
    // Reading changes nothing, and neither do a sibling's or a stranger's writes.
    const std::uint64_t after = leaf.GetTransform().WorldChanged();
    (void)leaf.GetTransform().WorldMatrix();
    (void)leaf.GetTransform().Position();
    // Placed beside leaf, or at the top level when leaf has no parent, so its write is as near as
    // one can be without lying on leaf's chain.
    Object& sibling = scene.Create("sibling", leaf.Parent());
    sibling.GetTransform().SetLocalPosition({5, 5, 5});
    scene.Create("stranger").GetTransform().SetPosition({7, 0, 0});
    EXPECT_EQ(leaf.GetTransform().WorldChanged(), after) << w.what;
  }
}

TEST(Objects, AWorldPoseWrittenWhereTheTransformStandsIsNoChange) {
  Engine engine;
  Scene& scene = engine.LoadSceneNow("Test");
  Object& root = scene.Create("root");
  root.GetTransform().SetLocalPosition({1, 2, 3});
  // A turned root makes the leaf's local pose the result of a calculation with rounding, so
  // writing the same world pose again is a real test for it.
  root.GetTransform().SetLocalEuler({10, 40, 0});
  Object& leaf = scene.Create("leaf", &root);
  ChangeLog::Reader reader(engine.Changes());
  std::vector<ChangeLog::Entry> noted;
  // The first take of a new reader yields nothing to compare; it marks the point from which
  // changes are counted.
  reader.Take(noted);
  // leaf's number serves for both rounds, since a write to root would raise it too.
  for (Object* o : {&root, &leaf}) {
    Transform& t = o->GetTransform();
    const Vec3 at{0.3f, -7, 11};
    const Quat turned = math::FromEuler({0, 33, 5});
    t.SetPosition(at);
    t.SetRotation(turned);
    // Takes away the notes of the first writes, so whatever turns up after this comes from the
    // repeated ones.
    reader.Take(noted);
    const std::uint64_t before = leaf.GetTransform().WorldChanged();
    t.SetPosition(at);
    t.SetRotation(turned);
    EXPECT_EQ(leaf.GetTransform().WorldChanged(), before) << o->Name();
    // True means the notes are complete; false would tell the reader to look at everything, and an
    // empty list would then prove nothing.
    ASSERT_TRUE(reader.Take(noted));
    EXPECT_TRUE(noted.empty()) << o->Name();
  }
  // Equal is bit for bit: a zero of the other sign is a change.
  Object& lone = scene.Create("lone");
  const std::uint64_t before = lone.GetTransform().Changed();
  lone.GetTransform().SetPosition({-0.0f, 0, 0});
  EXPECT_GT(lone.GetTransform().Changed(), before);
  // -0.0f == 0.0f holds, so comparing the positions could not show that the sign was stored.
  EXPECT_TRUE(std::signbit(lone.GetTransform().LocalPosition().x));
}

/// What a reader is handed, by name, each object once; "-" before the id of one that is gone.
std::vector<std::string> Taken(ChangeLog::Reader& reader) {
  std::vector<ChangeLog::Entry> entries;
  EXPECT_TRUE(reader.Take(entries));
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.object ? e.object->Name() : "-" + std::to_string(e.id));
  std::sort(names.begin(), names.end());
  // Sorting brings equal names together for unique, so the result doesn't show the order of the
  // changes or how often an object was noted.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

TEST(ChangeLog, EachReaderIsHandedWhatChangedSinceItLastAsked) {
  using Names = std::vector<std::string>;
  Engine engine;
  Scene& scene = engine.LoadSceneNow("Test");
  Object& root = scene.Create("root");
  Object& child = scene.Create("child", &root);
  Object& other = scene.Create("other");
  ChangeLog::Reader a(engine.Changes());
  std::vector<ChangeLog::Entry> entries;
  // False means the notes cannot tell the whole story and the reader has to go through the scene
  // itself; after that, notes are enough.
  EXPECT_FALSE(a.Take(entries)) << "a new reader looks at everything first";
  EXPECT_EQ(Taken(a), Names{});

  // Each kind of change hands over the object it was made to; readers see it, one after the other.
  struct Change {
    const char* what;
    std::function<void()> make;
    // The objects written to, not those affected: turning root moves child as well, yet root alone
    // is noted, so a reader must look below the objects it is handed.
    Names noted;
  } changes[] = {
      {"a local position",
       [&] {
         child.GetTransform().SetLocalPosition({1, 2, 3});
       },
       {"child"}},
      {"a world rotation",
       [&] {
         root.GetTransform().SetEuler({0, 45, 0});
       },
       {"root"}},
      {"a scale",
       [&] {
         other.GetTransform().SetLocalScale({2, 2, 2});
       },
       {"other"}},
      {"a new parent", [&] { child.SetParent(&other); }, {"child"}},
      {"hidden", [&] { root.SetActive(false); }, {"root"}},
      {"shown", [&] { root.SetActive(true); }, {"root"}},
      {"a drawn part", [&] { other.Add<MeshRenderer>(); }, {"other"}},
      {"a part taken off", [&] { other.RemoveComponent(*other.Get<MeshRenderer>()); }, {"other"}},
      {"made", [&] { scene.Create("made", &root); }, {"made"}},
      {"asked to go", [&] { root.Destroy(); }, {"root"}},
  };
  ChangeLog::Reader b(engine.Changes());
  // Starts b's count here, so it is owed every change made in the loop below.
  EXPECT_FALSE(b.Take(entries));
  // A transform made on its own, to draw a change number, notes nothing: its object may go while the
  // note waits.
  EXPECT_GT(Transform(other).Changed(), other.GetTransform().Changed());
  EXPECT_EQ(Taken(a), Names{});
  for (const Change& c : changes) {
    c.make();
    EXPECT_EQ(Taken(a), c.noted) << c.what;
    EXPECT_EQ(Taken(a), Names{}) << c.what << ": handed over once";
  }
  // b took nothing meanwhile: it is handed all of it, each object noted once between two takes.
  std::vector<ChangeLog::Entry> all;
  EXPECT_TRUE(b.Take(all));
  // a took after every change, so an object changed again was noted again. Had nobody taken in
  // between, its changes would have shared one note.
  EXPECT_EQ(all.size(), 10u) << "root four times, child twice, other three times, made once";
  EXPECT_EQ(engine.Changes().Kept(), 0u) << "what both readers took is dropped";

  // Destroyed at the end of the frame: the notes lose their pointers and keep the ids, also those that
  // were taken by one reader and not yet by the other.
  const int rootId = root.Id(), childId = child.Id();
  child.GetTransform().SetLocalPosition({4, 4, 4});
  EXPECT_EQ(Taken(a), Names{"child"});
  // Until here child was under other and would have stayed. Under root, which is already asked to
  // go, it is destroyed with it, leaving notes about child that b has not taken yet.
  child.SetParent(&root);
  engine.Frame();
  std::vector<std::string> gone;
  EXPECT_TRUE(b.Take(entries));
  for (const auto& e : entries) {
    if (e.id == rootId || e.id == childId) {
      // A note must never keep a pointer to an object that no longer exists; a reader would follow
      // it into freed memory.
      EXPECT_EQ(e.object, nullptr);
    }
    if (!e.object) gone.push_back(std::to_string(e.id));
  }
  EXPECT_FALSE(gone.empty());
  const Names taken = Taken(a);
  // a took root's earlier note before root went, so it has to be told of the end itself, by id.
  EXPECT_TRUE(std::find(taken.begin(), taken.end(), "-" + std::to_string(rootId)) != taken.end());
  EXPECT_TRUE(std::find(taken.begin(), taken.end(), "-" + std::to_string(childId)) != taken.end());
  // Writes to an object that is gone (held on to past its end) note nothing.
  const auto held = other.shared_from_this();
  other.Destroy();
  engine.Frame();
  (void)Taken(a);
  (void)Taken(b);
  held->GetTransform().SetLocalPosition({9, 9, 9});
  EXPECT_EQ(Taken(a), Names{});
  EXPECT_EQ(engine.Changes().Kept(), 0u);
}

// Notes are kept until the slowest reader has taken them, so a limit is needed. Past kMostKept a
// reader that lags gets false once, and a reader that has gone out of scope no longer counts.
TEST(ChangeLog, AReaderThatFallsTooFarBehindLooksAtEverythingAndAGoneReaderHoldsNothing) {
  Engine engine;
  Scene& scene = engine.LoadSceneNow("Test");
  Object& o = scene.Create("o");
  ChangeLog::Reader keen(engine.Changes());
  std::vector<ChangeLog::Entry> entries;
  {
    ChangeLog::Reader idle(engine.Changes());
    EXPECT_FALSE(idle.Take(entries));
    EXPECT_FALSE(keen.Take(entries));
    // The keen reader takes after every write, so each write is noted again; the idle one never does.
    for (std::size_t i = 0; i <= ChangeLog::kMostKept; ++i) {
      o.GetTransform().SetLocalPosition({static_cast<float>(i), 0, 0});
      // On the last turn the limit is passed, and then either answer is accepted, as dropping the
      // notes may also send the keen reader back to a full look.
      EXPECT_TRUE(keen.Take(entries) || i == ChangeLog::kMostKept);
    }
    EXPECT_LE(engine.Changes().Kept(), ChangeLog::kMostKept);
    EXPECT_FALSE(idle.Take(entries)) << "it ran over";
    // One false is enough: the reader is then up to date and gets notes again.
    EXPECT_TRUE(idle.Take(entries));
    // idle goes out of scope with this note untaken; only keen is left to take it, after which
    // nothing may remain.
    o.GetTransform().SetLocalPosition({0, 1, 0});
  }
  EXPECT_TRUE(keen.Take(entries));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].object, &o);
  EXPECT_EQ(engine.Changes().Kept(), 0u) << "a reader that is gone holds back no notes";
}

TEST(Scene, ActiveDescendantsComeDepthFirstWithTheParentFirstAndSkipHiddenBranches) {
  Engine engine;
  Scene& scene = engine.LoadSceneNow("Test");
  Object& root = scene.Create("root");
  Object& a = scene.Create("a", &root);
  scene.Create("a1", &a);
  scene.Create("a2", &a);
  Object& b = scene.Create("b", &root);
  scene.Create("b1", &b);
  scene.Create("c", &root);
  // Hides a whole branch, so b1 must be missing too although it was never hidden itself.
  b.SetActive(false);
  root.SetActive(false);  // the object itself always leads the list
  std::vector<std::string> names;
  for (Object* o : ActiveSelfAndDescendants(root)) names.push_back(o->Name());
  // a's children come before c, its sibling: a branch is finished before the next one starts.
  EXPECT_EQ(names, (std::vector<std::string>{"root", "a", "a1", "a2", "c"}));
}

// Takes its scene's slot on waking and gives it back when destroyed, so Find never returns a
// component that is gone.
struct Companion : Component {
  void Awake() override { SceneSlot<Companion>::Claim(*this); }
  void OnDestroy() override { SceneSlot<Companion>::Release(*this); }
};

TEST(SceneSlot, EachEngineHandsItsComponentOnlyToItsOwnSceneUntilItIsDestroyed) {
  Engine engine, other;
  // Both engines use the same scene name on purpose: a slot looked up by name would mix up the two
  // companions.
  Scene& scene = engine.LoadSceneNow("Race");
  Scene& elsewhere = other.LoadSceneNow("Race");
  EXPECT_EQ(SceneSlot<Companion>::Find(scene), nullptr);
  Object& o = scene.Create("companion");
  Companion& mine = o.Add<Companion>();
  Companion& theirs = elsewhere.Create("companion").Add<Companion>();
  EXPECT_EQ(SceneSlot<Companion>::Find(scene), &mine);
  EXPECT_EQ(SceneSlot<Companion>::Find(elsewhere), &theirs);
  EXPECT_EQ(SceneSlot<Companion>::Find(engine.PersistentScene()), nullptr);
  // A newer one takes the slot; the one it replaced going leaves it be.
  Companion& newer = scene.Create("newer").Add<Companion>();
  o.Destroy();
  // The old companion's Release runs here, after the newer one has claimed. It must clear the slot
  // only if it still holds it, or the newer one would be lost.
  engine.Frame();
  EXPECT_EQ(SceneSlot<Companion>::Find(scene), &newer);
  newer.GetObject().Destroy();
  engine.Frame();
  EXPECT_EQ(SceneSlot<Companion>::Find(scene), nullptr);
  // Emptying one engine's slot leaves the other's holder in place.
  EXPECT_EQ(SceneSlot<Companion>::Find(elsewhere), &theirs);
}

}  // namespace
}  // namespace corvane
