/*
 * Drives scenes, components, tasks and timed calls one frame at a time. Frame advances the clocks,
 * runs pending Starts, takes as many fixed steps as the accumulated time allows, then makes the
 * Update and Late passes and closes with EndOfFrame, which deals with queued destruction, finished
 * tasks and scene loads. Callbacks can change the very lists being worked through, so passes,
 * tasks and timed calls are run from copies or ids, and systems by index. The frame and step
 * counts tell whether a waiting task or timed call is old enough to run.
 */
#include "engine/scene/engine.h"

#include "engine/base/guarded.h"
#include "engine/base/log.h"
#include "engine/scene/activity.h"

#include <algorithm>
#include <array>
#include <deque>
#include <exception>
#include <unordered_map>

namespace corvane {

namespace {

// What a failure names: the object, and the part of the frame.
auto StepOf(const Component& c, const char* step) {
  // Gives back a callable, so the text is put together only if it is asked for. It refers to the
  // component, which has to outlive the guarded call.
  return [&c, step] { return fmt::format("{} of \"{}\"", step, c.GetObject().Name()); };
}

auto Named(const char* what) {
  return [what] { return std::string(what); };
}

/// The three passes over the stepping components.
enum class Step { Fixed, Update, Late };
// Has to match the number of values in Step, which serve as indices into the lists of SceneSteps.
constexpr int kSteps = 3;

/// Whether a component's class has a step of its own, or only the empty one every component has. Asked
/// once for each component when its scene's list of stepping components is made again.
bool HasOwnStep(Component& c, Step step) {
#if defined(__GNUC__) && !defined(__clang__)
  // The function that a call through the component would reach, against the one of a component that
  // adds no steps.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
  using Function = void (*)(Component*);
  // The plain component overrides nothing, so its three functions are the empty ones to compare
  // with. Under other compilers the answer is true for every component, which costs calls that do
  // nothing but leaves out none.
  struct Plain final : Component {};
  static Plain plain;
  switch (step) {
    case Step::Fixed:
      return reinterpret_cast<Function>(c.*(&Component::FixedUpdate)) !=
             reinterpret_cast<Function>(plain.*(&Component::FixedUpdate));
    case Step::Update:
      return reinterpret_cast<Function>(c.*(&Component::Update)) !=
             reinterpret_cast<Function>(plain.*(&Component::Update));
    case Step::Late:
      return reinterpret_cast<Function>(c.*(&Component::LateUpdate)) !=
             reinterpret_cast<Function>(plain.*(&Component::LateUpdate));
  }
#pragma GCC diagnostic pop
#endif
  (void)c;
  (void)step;
  return true;
}

/// What the passes over the stepping components of an engine need. A pass walks plain pointers, so
/// whatever is freed while a pass runs (an object destroyed at once, a scene unloaded by a step, a
/// component removed in frames that a step runs) is held here until the outermost pass has ended: a
/// component met later in the pass is still there to be seen as destroyed.
struct PassState {
  /// Of each scene, its stepping components that have a step of their own, for each step, in the
  /// order of the scene's list; made again with that list.
  struct SceneSteps {
    std::array<std::vector<Component*>, kSteps> steps;
  };
  std::unordered_map<const Scene*, SceneSteps> scenes;
  // Set just before each ForEachComponent, which takes no step argument of its own and reads here
  // which lists to walk.
  Step next = Step::Update;  // the step of the pass about to run
  int depth = 0;
  std::deque<std::vector<Component*>> lists;  // one for each pass under way, kept to save allocations
  std::vector<std::shared_ptr<Object>> objects;
  std::vector<std::shared_ptr<Component>> components;
};

// Kept per thread: an engine has to be run and destroyed on the same thread, or it would meet a
// second, empty state under the same key.
std::unordered_map<const Engine*, PassState>& PassStates() {
  thread_local std::unordered_map<const Engine*, PassState> states;
  return states;
}

PassState& PassOf(const Engine& engine) { return PassStates()[&engine]; }

}  // namespace

// Both generators follow from the one seed, so a seed fixes both sequences, yet draws from one do
// not shift the other. The persistent scene is kept apart from scenes_, so loading a scene does
// not replace it.
Engine::Engine(EngineConfig config)
    : config_(config),
      random_(config.seed),
      lookRandom_(config.seed ^ 0xA5C3E1F00F1E3C5Aull),
      persistent_(std::make_unique<Scene>(*this, "Persistent")) {}

// Objects go first, while the systems and tasks they may reach in their last callbacks still
// exist. The pass state is erased last, because PassOf would make a new entry for any later use,
// and an engine created at the same address would then find it.
Engine::~Engine() {
  for (auto& s : scenes_) s->DestroyAllNow();
  persistent_->DestroyAllNow();
  for (auto& t : tasks_) DestroyTask(*t);
  tasks_.clear();
  scenes_.clear();
  persistent_.reset();
  systems_.clear();
  PassStates().erase(this);
}

// ---- Clock ----

void Engine::Frame() {
  // Real time ignores the time scale. At a scale of 0, game time stands still and no fixed time is
  // added, but Update and Late still run.
  realTime_ += kFrameSeconds;
  gameTime_ += static_cast<double>(kFrameSeconds) * timeScale_;
  RunStarts();

  accumulator_ += static_cast<double>(kFrameSeconds) * timeScale_;
  // The remainder carries over: were the fixed step 0.02 and each frame 0.016, the first frame
  // would take no step, and the second would take one and keep 0.012. The small tolerance stops
  // rounding from putting off a step that is due.
  while (accumulator_ >= kFixedSeconds - 1e-9) {
    accumulator_ -= kFixedSeconds;
    fixedTime_ += kFixedSeconds;
    ++fixedStepCount_;
    PassOf(*this).next = Step::Fixed;
    ForEachComponent([](Component& c) { RunGuarded([&c] { c.FixedUpdate(); }, StepOf(c, "FixedUpdate")); });
    ResumeTasks(TaskWait::Kind::FixedStep);
    // By index: a step may add a system (the first collider makes the physics).
    for (std::size_t i = 0; i < systems_.size(); ++i)
      RunGuarded([&] { systems_[i]->FixedStep(kFixedSeconds); }, Named("a system's fixed step"));
    for (std::size_t i = 0; i < systems_.size(); ++i)
      RunGuarded([&] { systems_[i]->AfterFixedStep(); }, Named("a system's contacts"));
    // Objects made during this step get their Start before the next fixed step or the Update pass
    // reaches them.
    RunStarts();
  }

  PassOf(*this).next = Step::Update;
  ForEachComponent([](Component& c) { RunGuarded([&c] { c.Update(); }, StepOf(c, "Update")); });
  ResumeTasks(TaskWait::Kind::Frame);
  RunTimedCalls();
  for (std::size_t i = 0; i < systems_.size(); ++i)
    RunGuarded([&] { systems_[i]->Frame(DeltaTime()); }, Named("a system's frame"));
  PassOf(*this).next = Step::Late;
  ForEachComponent([](Component& c) { RunGuarded([&c] { c.LateUpdate(); }, StepOf(c, "LateUpdate")); });
  for (std::size_t i = 0; i < systems_.size(); ++i)
    RunGuarded([&] { systems_[i]->LateFrame(DeltaTime()); }, Named("a system's late frame"));
  EndOfFrame();
  // Raised only once the whole frame is over, so a task that suspends or a call added in this
  // frame bears its number and is not yet older than it.
  ++frameCount_;
}

void Engine::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) Frame();
}

// Rounds to the nearest frame at 60 a second: 0.5 seconds gives 30 frames, 0.99 gives 59. A
// negative time runs none.
void Engine::RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

std::vector<const Scene*> Engine::AllScenes() const {
  std::vector<const Scene*> out{persistent_.get()};
  for (const auto& s : scenes_) out.push_back(s.get());
  return out;
}

std::vector<Scene*> Engine::Scenes() {
  std::vector<Scene*> out;
  for (auto& s : scenes_) out.push_back(s.get());
  return out;
}

void Engine::RunStarts() {
  // A Start may create components that need one too, so this repeats until no more are queued. The
  // list is moved out first, as those calls add to it.
  while (!pendingStarts_.empty()) {
    auto pending = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (auto& weak : pending) {
      auto c = weak.lock();
      if (!c || c->started_ || c->destroyed_ || !c->IsActiveAndEnabled()) continue;
      // Set before the call, so that frames run from within Start do not start the component
      // again.
      c->started_ = true;
      RunGuarded([&c] { c->Start(); }, StepOf(*c, "Start"));
    }
  }
}

// Works in two phases: it first gathers the components that may step, then calls them. One added
// during the pass is therefore not reached until a later pass, while one destroyed, disabled or
// hidden by an earlier step is caught by the second check before its turn.
void Engine::ForEachComponent(const std::function<void(Component&)>& step) {
  PassState& pass = PassOf(*this);
  // Read at once, because frames run from within a step overwrite it. The lists sit in a deque so
  // that a nested pass adding another does not move the one in use here.
  const auto which = static_cast<std::size_t>(pass.next);
  // A pass inside a pass (a step that runs frames) takes a list of its own.
  if (pass.lists.size() <= static_cast<std::size_t>(pass.depth)) pass.lists.emplace_back();
  std::vector<Component*>& all = pass.lists[static_cast<std::size_t>(pass.depth)];
  all.clear();
  auto collect = [&](Scene& scene) {
    PassState::SceneSteps& own = pass.scenes[&scene];
    if (scene.steppingStale_) {
      scene.stepping_.clear();
      for (const auto& o : scene.objects_)
        for (const auto& c : o->components_)
          if (!c->destroyed_ && c->WantsSteps()) scene.stepping_.push_back(c.get());
      scene.steppingStale_ = false;
      // A component whose class adds nothing to a step is left out of that step's passes: calling it
      // would do nothing.
      for (std::size_t s = 0; s < own.steps.size(); ++s) {
        own.steps[s].clear();
        for (Component* c : scene.stepping_)
          if (HasOwnStep(*c, static_cast<Step>(s))) own.steps[s].push_back(c);
      }
    }
    // Components of one object, and objects of one parent, come one after another: the parent last
    // found shown is not walked up from again.
    const Object* shownParent = nullptr;
    for (Component* c : own.steps[which]) {
      if (!c->enabled_ || !c->started_ || c->destroyed_ || !c->object_->ActiveSelf()) continue;
      const Object* parent = c->object_->Parent();
      if (parent && parent != shownParent) {
        if (!parent->ActiveInHierarchy()) continue;
        shownParent = parent;
      }
      all.push_back(c);
    }
  };
  collect(*persistent_);
  for (const auto& s : scenes_) collect(*s);
  ++pass.depth;
  // A step that shows, hides or moves an object can hide one found shown above; until a step does,
  // none need be walked up from again.
  const std::uint64_t shownAt = detail::ActivityChanges();
  for (Component* c : all)
    if (!c->destroyed_ && c->enabled_ &&
        (detail::ActivityChanges() == shownAt || c->object_->ActiveInHierarchy()))
      step(*c);
  all.clear();
  if (--pass.depth == 0 && (!pass.objects.empty() || !pass.components.empty())) {
    // Moved out before being freed, so that the members are already empty and usable if a
    // destructor leads back into the engine.
    auto objects = std::move(pass.objects);
    auto components = std::move(pass.components);
    pass.objects.clear();
    pass.components.clear();
  }
}

// ---- Scenes ----

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
  sceneBuilders_[std::move(name)] = std::move(builder);
}

bool Engine::HasScene(std::string_view name) const {
  return sceneBuilders_.find(name) != sceneBuilders_.end();
}

std::vector<std::string> Engine::SceneNames() const {
  std::vector<std::string> out;
  for (const auto& [name, builder] : sceneBuilders_) out.push_back(name);
  return out;
}

std::shared_ptr<SceneLoad> Engine::LoadScene(std::string name, bool additive) {
  auto load = std::make_shared<SceneLoad>();
  load->name_ = std::move(name);
  load->additive_ = additive;
  // At least one frame passes, so a load is not activated from within this call. The caller can
  // still set its callback or hold back its activation.
  load->framesLeft_ = std::max(1, config_.sceneLoadFrames);
  if (!HasScene(load->name_)) {
    LogError("no scene is named \"{}\"", load->name_);
    load->cancelled_ = true;
    return load;
  }
  loads_.push_back(load);
  return load;
}

Scene& Engine::LoadSceneNow(std::string name) {
  // Takes effect before returning, without the frames of waiting or the check of the name: a name
  // with no builder gives an empty scene.
  SceneLoad load;
  load.name_ = std::move(name);
  Activate(load);
  return *scenes_.front();
}

// The scene at the front is the active one. Where there is none, an empty one is made, so the
// result is always a valid reference.
Scene& Engine::ActiveScene() {
  if (scenes_.empty()) scenes_.push_back(std::make_unique<Scene>(*this, "Empty"));
  return *scenes_.front();
}

void Engine::UnloadScene(Scene& scene) {
  // Systems are told while the scene's objects still exist, so they can let go of them. The step
  // lists are keyed by the scene's address, which a later scene may be given, and so go with it.
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->SceneUnloading(scene);
  scene.DestroyAllNow();
  PassOf(*this).scenes.erase(&scene);
  std::erase_if(scenes_, [&](const auto& s) { return s.get() == &scene; });
}

void Engine::AdvanceLoads() {
  // Activation runs builders and callbacks that may ask for further loads, so a copy is walked.
  auto loads = loads_;
  for (auto& load : loads) {
    if (load->cancelled_) continue;
    if (load->framesLeft_ > 0) --load->framesLeft_;
    int total = std::max(1, config_.sceneLoadFrames);
    // Loading alone reaches 0.9, and activation sets the 1. With 4 frames in all, the first gives
    // 0.225 and the fourth 0.9, where it stays for as long as activation is held back.
    load->progress_ = 0.9f * static_cast<float>(total - load->framesLeft_) / static_cast<float>(total);
    if (load->framesLeft_ == 0 && load->allowActivation_) Activate(*load);
  }
  std::erase_if(loads_, [](const auto& l) { return l->done_ || l->cancelled_; });
}

void Engine::Activate(SceneLoad& load) {
  auto builder = sceneBuilders_.find(load.name_);
  if (!load.additive_) {
    // Taken out of the member before teardown, so callbacks that look for objects meanwhile do not
    // find those of the scenes going away.
    auto old = std::move(scenes_);
    scenes_.clear();
    for (auto& scene : old) {
      for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->SceneUnloading(*scene);
      scene->DestroyAllNow();
      PassOf(*this).scenes.erase(scene.get());
    }
  }
  auto scene = std::make_unique<Scene>(*this, load.name_);
  Scene& ref = *scene;
  if (load.additive_)
    scenes_.push_back(std::move(scene));
  else
    scenes_.insert(scenes_.begin(), std::move(scene));
  // A builder that fails leaves its scene as far as it got; the load is over either way.
  const auto building = [&load] { return fmt::format("building the scene \"{}\"", load.name_); };
  if (builder != sceneBuilders_.end() && builder->second) RunGuarded([&] { builder->second(ref); }, building);
  load.done_ = true;
  load.progress_ = 1;
  if (load.onActivated) RunGuarded([&] { load.onActivated(ref); }, building);
  RunGuarded([&] { sceneActivated_(ref); }, building);
}

Object* Engine::Find(std::string_view name) const {
  // The persistent scene is searched first, then the active one, then those added to it, so on a
  // shared name the persistent object wins.
  for (const Scene* s : AllScenes())
    if (Object* o = s->Find(name)) return o;
  return nullptr;
}

Object* Engine::FindWithTag(std::string_view tag) const {
  for (const Scene* s : AllScenes())
    if (Object* o = s->FindWithTag(tag)) return o;
  return nullptr;
}

int Engine::ObjectCount() const {
  int n = 0;
  for (const Scene* s : AllScenes()) n += s->ObjectCount();
  return n;
}

// ---- Templates and copies ----

static std::string TemplateKey(std::string_view path, std::string_view name) {
  return std::string(path) + ":" + std::string(name);
}

void Engine::RegisterTemplate(std::string path, std::string name, TemplateBuilder builder) {
  templates_[TemplateKey(path, name)] = std::move(builder);
}

bool Engine::HasTemplate(std::string_view path, std::string_view name) const {
  return templates_.find(TemplateKey(path, name)) != templates_.end();
}

std::vector<std::pair<std::string, std::string>> Engine::TemplateNames() const {
  std::vector<std::pair<std::string, std::string>> out;
  out.reserve(templates_.size());
  for (const auto& [key, builder] : templates_) {
    // Splits at the first colon, so a model name may contain colons but a path may not: "a/b:c:d"
    // gives "a/b" and "c:d".
    const size_t colon = key.find(':');
    out.emplace_back(key.substr(0, colon), key.substr(colon + 1));
  }
  return out;
}

Object* Engine::Instantiate(std::string_view path, std::string_view name, Object* parent, bool startHidden) {
  auto it = templates_.find(TemplateKey(path, name));
  if (it == templates_.end()) {
    LogError("no template \"{}\" in bundle \"{}\"", name, path);
    return nullptr;
  }
  Scene& scene = parent ? parent->GetScene() : ActiveScene();
  Object& object = scene.Create(std::string(name), parent);
  // Built hidden, so that every component exists before the first Awake runs.
  object.SetActive(false);
  it->second(object);
  if (!startHidden) object.SetActive(true);
  return &object;
}

Object& Engine::Clone(Object& original, Object* parent) {
  // The whole tree is copied before any component is remapped, so a reference to a part copied
  // later can be resolved as well. The top copy stays hidden until then, which keeps its
  // components from waking with references into the original.
  CloneMap map;
  Object& copy = CloneTree(original, parent, map);
  for (const auto& [from, to] : map.Components()) to->Remap(map);
  copy.SetActive(original.ActiveSelf());
  return copy;
}

Object& Engine::CloneTree(Object& original, Object* parent, CloneMap& map) {
  Scene& scene = parent ? parent->GetScene() : original.GetScene();
  Object& copy = scene.Create(original.Name(), parent);
  copy.SetActive(false);
  copy.SetTag(original.Tag());
  copy.SetLayer(original.Layer());
  Transform& t = copy.GetTransform();
  // Without a given parent the copy becomes a sibling of the original. This comes before the local
  // values are set, since they are relative to the parent.
  if (!parent && original.Parent()) copy.SetParent(original.Parent(), false);
  t.SetLocalPosition(original.GetTransform().LocalPosition());
  t.SetLocalRotation(original.GetTransform().LocalRotation());
  t.SetLocalScale(original.GetTransform().LocalScale());
  map.Add(original, copy);
  for (const auto& c : original.Components()) {
    if (c->destroyed_) continue;
    if (auto duplicate = c->Copy()) {
      map.Add(*c, *duplicate);
      copy.AddCopy(std::move(duplicate));
    } else {
      LogWarning("a component of \"{}\" cannot be copied", original.Name());
    }
  }
  for (Object* child : original.GetTransform().Children()) {
    Object& childCopy = CloneTree(*child, &copy, map);
    childCopy.GetTransform().SetLocalPosition(child->GetTransform().LocalPosition());
    // Showing a child here does not yet make it active in the hierarchy, because the top copy is
    // still hidden.
    childCopy.SetActive(child->ActiveSelf());
  }
  return copy;
}

void Engine::DestroyNow(Object& object) {
  // Keeps the object alive to the end of this function, even once its scene has released it.
  auto keep = object.shared_from_this();
  object.destroyPending_ = true;
  // A copy, because each child takes itself out of its parent's list as it is destroyed. Children
  // go before the object's own components are told.
  auto children = object.transform_.children_;
  for (Object* child : children) DestroyNow(*child);
  for (auto& c : object.components_) {
    // A component removed before it ever awoke has nothing to undo.
    if (c->destroyed_ && !c->awoken_) continue;
    StopTasks(*c);
    CancelTimedCalls(*c, {}, true);
    if (c->enableRaised_) {
      // Cleared before the call, so that OnDisable cannot be raised a second time from within it.
      c->enableRaised_ = false;
      RunGuarded([&c] { c->OnDisable(); }, StepOf(*c, "OnDisable"));
    }
    if (c->awoken_ && !c->destroyed_) RunGuarded([&c] { c->OnDestroy(); }, StepOf(*c, "OnDestroy"));
    c->destroyed_ = true;
  }
  if (Object* parent = object.transform_.parent_) std::erase(parent->transform_.children_, &object);
  object.transform_.parent_ = nullptr;
  object.transform_.Touch();
  changes_.Forget(object.transform_);
  std::shared_ptr<Object> owned = object.scene_->Release(object);
  // A pass under way may still hold plain pointers to these components, so the object is handed to
  // the pass state and freed when the outermost pass ends.
  if (PassState& pass = PassOf(*this); owned && pass.depth > 0) pass.objects.push_back(std::move(owned));
}

void Engine::EndOfFrame() {
  // OnDestroy may queue more destruction or removal, so this goes on until both queues are empty.
  while (!pendingDestroy_.empty() || !pendingRemove_.empty()) {
    auto destroy = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& weak : destroy)
      if (auto o = weak.lock()) DestroyNow(*o);
    auto remove = std::move(pendingRemove_);
    pendingRemove_.clear();
    for (auto& weak : remove) {
      auto c = weak.lock();
      if (!c || !c->object_) continue;
      CancelTimedCalls(*c, {}, true);
      if (c->awoken_) RunGuarded([&c] { c->OnDestroy(); }, StepOf(*c, "OnDestroy"));
      std::erase(c->object_->components_, c);
      c->object_->scene_->Changed();
      if (PassState& pass = PassOf(*this); pass.depth > 0) pass.components.push_back(std::move(c));
    }
  }
  PurgeTasks();
  // A call that queues another puts it in the emptied list, where it waits for the end of the next
  // frame instead of keeping this one going.
  auto calls = std::move(endOfFrame_);
  endOfFrame_.clear();
  for (auto& call : calls) RunGuarded(call, Named("a call at the end of the frame"));
  AdvanceLoads();
}

// ---- Tasks ----

TaskId Engine::StartTask(Component& owner, Task task, std::string name) {
  if (!task.Valid()) return {};
  auto running = std::make_shared<RunningTask>();
  running->id = TaskId{++lastTaskId_};
  running->owner = owner.weak_from_this();
  running->ownerKey = &owner;
  running->name = std::move(name);
  running->root = task.Release();
  running->state = running->root.promise().state;
  running->state->gameTime = &gameTime_;
  running->state->realTime = &realTime_;
  running->state->leaf = running->root;
  tasks_.push_back(running);
  Resume(*running);
  return running->id;
}

void Engine::Resume(RunningTask& task) {
  runningStack_.push_back(task.id.value);
  // Cleared so that the coroutine can state its next wait when it suspends again. The id stays on
  // the stack meanwhile, which tells Cancel not to destroy a coroutine that is running.
  task.state->wait = {};
  task.state->leaf.resume();
  runningStack_.pop_back();
  task.suspendFrame = frameCount_;
  task.suspendStep = fixedStepCount_;
  if (auto error = task.root.promise().error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      LogError("a task of \"{}\" failed: {}", task.name, e.what());
    } catch (...) {
      LogError("a task of \"{}\" failed", task.name);
    }
    task.state->done = true;
  }
  if (task.state->done || task.state->cancelled) {
    // Finished and failed tasks are marked as cancelled too, so this one flag means that a task is
    // over, and PurgeTasks needs no other test.
    task.state->cancelled = true;
    tasksDirty_ = true;
  }
}

void Engine::DestroyTask(RunningTask& task) {
  if (task.root) task.root.destroy();
  task.root = {};
  task.state->cancelled = true;
}

void Engine::PurgeTasks() {
  if (!tasksDirty_) return;
  tasksDirty_ = false;
  // Stable, so the tasks that remain keep the order in which they were started and are resumed.
  // The dead ones leave the list before they are destroyed, since destructors of their locals may
  // call the engine.
  auto dead =
      std::stable_partition(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->state->cancelled; });
  std::vector<std::shared_ptr<RunningTask>> finished(dead, tasks_.end());
  tasks_.erase(dead, tasks_.end());
  for (auto& t : finished) DestroyTask(*t);
}

void Engine::StopTask(TaskId id) {
  for (auto& t : tasks_)
    if (t->id == id) Cancel(*t);
}

void Engine::Cancel(RunningTask& task) {
  if (task.state->cancelled) return;
  task.state->cancelled = true;
  tasksDirty_ = true;
  // A task that stops itself is destroyed once it suspends; any other at once.
  if (!IsRunningNested(task.id)) {
    if (task.root) task.root.destroy();
    task.root = {};
  }
}

bool Engine::IsRunningNested(TaskId id) const {
  for (int running : runningStack_)
    if (running == id.value) return true;
  return false;
}

void Engine::StopTasks(const Component& owner, std::string_view name, bool byName) {
  for (auto& t : tasks_)
    if (t->ownerKey == &owner && (!byName || t->name == name)) Cancel(*t);
}

bool Engine::IsTaskRunning(TaskId id) const {
  for (const auto& t : tasks_)
    if (t->id == id) return !t->state->cancelled;
  return false;
}

void Engine::ResumeTasks(TaskWait::Kind phase) {
  // Keeps each task alive while it is resumed, though it may start or stop others. Tasks started
  // meanwhile are not in the copy.
  auto tasks = tasks_;
  for (auto& t : tasks) {
    if (t->state->cancelled) continue;
    auto owner = t->owner.lock();
    // Hiding the owner's object ends its tasks for good; they do not go on when it is shown again.
    if (!owner || owner->destroyed_ || !owner->object_ || !owner->object_->ActiveInHierarchy()) {
      Cancel(*t);
      continue;
    }
    const TaskWait& wait = t->state->wait;
    bool ready = false;
    if (phase == TaskWait::Kind::FixedStep) {
      // A task that suspends during step 5 is first ready in step 6.
      ready = wait.kind == TaskWait::Kind::FixedStep && t->suspendStep < fixedStepCount_;
    } else {
      switch (wait.kind) {
        case TaskWait::Kind::Frame:
          ready = t->suspendFrame < frameCount_;
          break;
        case TaskWait::Kind::GameSeconds:
          // Even a wait of zero seconds lasts until the next frame, and the tolerance absorbs
          // rounding in the summed clock.
          ready = gameTime_ + 1e-9 >= wait.until && t->suspendFrame < frameCount_;
          break;
        case TaskWait::Kind::RealSeconds:
          ready = realTime_ + 1e-9 >= wait.until && t->suspendFrame < frameCount_;
          break;
        case TaskWait::Kind::Until:
          // A condition that throws fails its task alone.
          if (wait.predicate &&
              !RunGuarded(
                  [&] { ready = wait.predicate(); },
                  [&t] { return fmt::format("the condition a task of \"{}\" waits for", t->name); })) {
            Cancel(*t);
            continue;
          }
          // A wait without a condition is ready at once.
          ready = ready || !wait.predicate;
          break;
        default:
          break;
      }
    }
    if (ready) Resume(*t);
  }
}

// ---- Timed calls ----

void Engine::AddTimedCall(Component& owner, std::string name, double delay, double interval,
                          std::function<void()> call) {
  // A negative delay counts as none, but the call still waits for a later frame than the one that
  // adds it.
  timedCalls_.push_back({++lastTimedCallId_, owner.weak_from_this(), &owner, std::move(name),
                         gameTime_ + std::max(0.0, delay), interval, std::move(call), frameCount_});
}

void Engine::CancelTimedCalls(const Component& owner, std::string_view name, bool all) {
  std::erase_if(timedCalls_,
                [&](const TimedCall& c) { return c.ownerKey == &owner && (all || c.name == name); });
}

bool Engine::HasTimedCall(const Component& owner, std::string_view name) const {
  return std::any_of(timedCalls_.begin(), timedCalls_.end(),
                     [&](const TimedCall& c) { return c.ownerKey == &owner && c.name == name; });
}

void Engine::RunTimedCalls() {
  // Ids are gathered first, because the calls can add to or erase from the vector and so make its
  // iterators invalid.
  std::vector<int> due;
  for (const auto& c : timedCalls_)
    if (c.due <= gameTime_ + 1e-9 && c.addedFrame < frameCount_) due.push_back(c.id);
  for (int id : due) {
    auto it =
        std::find_if(timedCalls_.begin(), timedCalls_.end(), [id](const TimedCall& c) { return c.id == id; });
    if (it == timedCalls_.end()) continue;  // cancelled by an earlier call
    auto owner = it->owner.lock();
    if (!owner || owner->destroyed_) {
      timedCalls_.erase(it);
      continue;
    }
    // The function and name are copied, since the entry may be erased below or by the call itself.
    auto call = it->call;
    const std::string name = it->name;
    if (it->interval > 0)
      it->due += it->interval;
    else
      timedCalls_.erase(it);
    RunGuarded(call, [&] {
      return fmt::format("the timed call \"{}\" of \"{}\"", name, owner->GetObject().Name());
    });
  }
}

}  // namespace corvane
