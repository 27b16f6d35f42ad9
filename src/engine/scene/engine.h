#pragma once

#include "engine/base/event.h"
#include "engine/base/random.h"
#include "engine/scene/input.h"
#include "engine/scene/scene.h"

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace corvane {

/// A part of the engine that runs beside the components (physics, animation, audio...).
class System {
 public:
  virtual ~System() = default;
  virtual void FixedStep(float /*dt*/) {}
  virtual void AfterFixedStep() {}  // contacts are delivered here
  virtual void Frame(float /*dt*/) {}
  virtual void LateFrame(float /*dt*/) {}
  virtual void SceneUnloading(Scene&) {}
};

/// A scene being loaded. Progress stops at 0.9 while activation is held.
class SceneLoad {
 public:
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  bool Cancelled() const { return cancelled_; }
  const std::string& SceneName() const { return name_; }
  /// Lets the scene replace the current one as soon as it is ready (never inside this call).
  void AllowActivation() { allowActivation_ = true; }
  void SetAllowActivation(bool allow) { allowActivation_ = allow; }
  bool ActivationAllowed() const { return allowActivation_; }
  /// Drops a load that has not activated yet.
  void Cancel() { cancelled_ = !done_; }

  /// Runs after the scene's objects are created and before their start steps.
  std::function<void(Scene&)> onActivated;

 private:
  friend class Engine;
  std::string name_;
  bool additive_ = false;
  float progress_ = 0;
  bool done_ = false;
  bool cancelled_ = false;
  bool allowActivation_ = true;
  int framesLeft_ = 0;
};

using SceneBuilder = std::function<void(Scene&)>;
using TemplateBuilder = std::function<void(Object&)>;

struct EngineConfig {
  std::uint64_t seed = 1;
  /// Frames that a scene load takes before it is ready: loading is never instant.
  int sceneLoadFrames = 2;
};

/// The engine: one clock of 60 frames a second and 50 physics steps a second, the loaded scenes, the
/// systems and the tasks. It draws nothing; a renderer reads its scenes after each frame.
class Engine {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;
  static constexpr float kFixedSeconds = 0.02f;

  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Clock.
  void Frame();
  void RunFrames(int frames);
  void RunSeconds(double seconds);
  double Time() const { return gameTime_; }      // game seconds since start
  double RealTime() const { return realTime_; }  // unscaled
  double FixedTime() const { return fixedTime_; }
  float DeltaTime() const { return kFrameSeconds * timeScale_; }
  float FixedDeltaTime() const { return kFixedSeconds; }
  std::int64_t FrameCount() const { return frameCount_; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale; }
  /// Fraction of a physics step between the last step and this frame, for drawing in between.
  float FixedInterpolation() const { return static_cast<float>(accumulator_ / kFixedSeconds); }

  /// The rules' random source: spawns, picks and anything else that changes play.
  Random& GetRandom() { return random_; }
  /// The looks' random source: sparks, shakes, drifting lights and other effects that change no rule.
  /// It is seeded from the run's seed like the rules' source, so pictures and replays repeat, but it
  /// is a stream of its own: adding, removing or retuning an effect leaves the rules' draws alone.
  Random& GetLookRandom() { return lookRandom_; }
  InputState& Input() { return input_; }
  const InputState& Input() const { return input_; }

  // Scenes.
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  std::vector<std::string> SceneNames() const;
  /// Starts loading a scene; it replaces the current one (or is added) after some frames.
  std::shared_ptr<SceneLoad> LoadScene(std::string name, bool additive = false);
  /// Makes a scene at once, for tests and the first scene.
  Scene& LoadSceneNow(std::string name);
  Scene& ActiveScene();
  Scene& PersistentScene() { return *persistent_; }
  std::vector<Scene*> Scenes();
  void UnloadScene(Scene& scene);
  Event<Scene&>& SceneActivated() { return sceneActivated_; }

  // Searches over every loaded scene, the persistent one first.
  Object* Find(std::string_view name) const;
  Object* FindWithTag(std::string_view tag) const;
  template <class T>
  T* FindComponent(bool includeHidden = false) const {
    for (const Scene* s : AllScenes())
      if (T* t = s->FindComponent<T>(includeHidden)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindComponents(bool includeHidden = false) const {
    std::vector<T*> out;
    for (const Scene* s : AllScenes())
      for (T* t : s->FindComponents<T>(includeHidden)) out.push_back(t);
    return out;
  }
  int ObjectCount() const;

  // Templates: functions that assemble an object, under a bundle path and a name.
  void RegisterTemplate(std::string path, std::string name, TemplateBuilder builder);
  bool HasTemplate(std::string_view path, std::string_view name) const;
  /// Every registered template as (bundle path, name), in order.
  std::vector<std::pair<std::string, std::string>> TemplateNames() const;
  /// Builds an object from its template; none when no template has that name.
  Object* Instantiate(std::string_view path, std::string_view name, Object* parent = nullptr,
                      bool startHidden = false);
  /// A copy of a live object and its children with the current values of their components. Handles
  /// among the copied parts point at the copies (Component::Remap).
  Object& Clone(Object& original, Object* parent = nullptr);

  // Systems and services, one of each type.
  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *system;
    systemIndex_[typeid(T)] = system.get();
    systems_.push_back(std::move(system));
    return ref;
  }
  template <class T>
  T* GetSystem() const {
    auto it = systemIndex_.find(typeid(T));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
  }
  template <class T>
  void SetService(std::shared_ptr<T> service) {
    services_[typeid(T)] = std::move(service);
  }
  template <class T>
  T* GetService() const {
    auto it = services_.find(typeid(T));
    return it == services_.end() ? nullptr : std::any_cast<std::shared_ptr<T>>(it->second).get();
  }

  /// Runs once at the end of this frame, after destruction (for work that must not run mid-step).
  void AtEndOfFrame(std::function<void()> call) { endOfFrame_.push_back(std::move(call)); }

  // Used by components.
  TaskId StartTask(Component& owner, Task task, std::string name);
  void StopTask(TaskId id);
  void StopTasks(const Component& owner, std::string_view name = {}, bool byName = false);
  bool IsTaskRunning(TaskId id) const;
  void AddTimedCall(Component& owner, std::string name, double delay, double interval,
                    std::function<void()> call);
  void CancelTimedCalls(const Component& owner, std::string_view name, bool all);
  bool HasTimedCall(const Component& owner, std::string_view name) const;
  void QueueStart(Component& component) { pendingStarts_.push_back(component.weak_from_this()); }
  void QueueDestroy(Object& object) { pendingDestroy_.push_back(object.weak_from_this()); }
  void QueueRemove(Component& component) { pendingRemove_.push_back(component.weak_from_this()); }
  int NextObjectId() { return ++lastObjectId_; }
  /// The objects that changed, for the systems that keep what they work out from them.
  ChangeLog& Changes() { return changes_; }
  const std::vector<std::unique_ptr<System>>& Systems() const { return systems_; }

  /// Destroys objects at once; used by scene unloading and the end of the frame.
  void DestroyNow(Object& object);

 private:
  Object& CloneTree(Object& original, Object* parent, CloneMap& map);

  struct RunningTask {
    TaskId id;
    std::weak_ptr<Component> owner;
    const Component* ownerKey;
    std::string name;
    std::shared_ptr<TaskState> state;
    Task::Handle root;
    std::int64_t suspendFrame = 0;
    std::int64_t suspendStep = 0;
  };
  struct TimedCall {
    int id;
    std::weak_ptr<Component> owner;
    const Component* ownerKey;
    std::string name;
    double due;
    double interval;  // 0 for once
    std::function<void()> call;
    std::int64_t addedFrame;
  };

  std::vector<const Scene*> AllScenes() const;
  void RunStarts();
  void ForEachComponent(const std::function<void(Component&)>& step);
  /// The list that ForEachComponent fills, kept to save an allocation each pass.
  std::vector<std::shared_ptr<Component>> stepScratch_;
  void ResumeTasks(TaskWait::Kind phase);
  void Resume(RunningTask& task);
  void Cancel(RunningTask& task);
  bool IsRunningNested(TaskId id) const;
  void DestroyTask(RunningTask& task);
  void PurgeTasks();
  void RunTimedCalls();
  void EndOfFrame();
  void AdvanceLoads();
  void Activate(SceneLoad& load);

  EngineConfig config_;
  ChangeLog changes_;  // before the scenes and systems, which note in it and read it while they go
  Random random_;
  Random lookRandom_;
  InputState input_;
  double gameTime_ = 0, realTime_ = 0, fixedTime_ = 0, accumulator_ = 0;
  float timeScale_ = 1;
  std::int64_t frameCount_ = 0;

  std::unique_ptr<Scene> persistent_;
  std::vector<std::unique_ptr<Scene>> scenes_;  // [0] is the active scene
  std::map<std::string, SceneBuilder, std::less<>> sceneBuilders_;
  std::vector<std::shared_ptr<SceneLoad>> loads_;
  Event<Scene&> sceneActivated_;
  std::map<std::string, TemplateBuilder, std::less<>> templates_;

  std::vector<std::unique_ptr<System>> systems_;
  std::unordered_map<std::type_index, System*> systemIndex_;
  std::unordered_map<std::type_index, std::any> services_;

  std::vector<std::shared_ptr<RunningTask>> tasks_;
  std::vector<int> runningStack_;
  std::int64_t fixedStepCount_ = 0;
  int lastTaskId_ = 0;
  bool tasksDirty_ = false;
  std::vector<TimedCall> timedCalls_;
  int lastTimedCallId_ = 0;

  std::vector<std::weak_ptr<Component>> pendingStarts_;
  std::vector<std::weak_ptr<Object>> pendingDestroy_;
  std::vector<std::weak_ptr<Component>> pendingRemove_;
  std::vector<std::function<void()>> endOfFrame_;
  int lastObjectId_ = 0;
};

}  // namespace corvane
