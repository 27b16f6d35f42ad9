#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace corvane {

/// What a suspended task waits for. The scheduler resumes it when the condition holds.
struct TaskWait {
  enum class Kind { None, Frame, FixedStep, GameSeconds, RealSeconds, Until };
  Kind kind = Kind::None;
  double until = 0;                 // game or real time, for the timed kinds
  std::function<bool()> predicate;  // for Until
};

/// The state shared by a task and every task it awaits: the one place the scheduler looks.
struct TaskState {
  std::coroutine_handle<> leaf;  // the innermost suspended frame, resumed next
  TaskWait wait;
  bool done = false;
  bool cancelled = false;
  const double* gameTime = nullptr;  // the scheduler's clocks, for turning waits into deadlines
  const double* realTime = nullptr;
};

/// A C++20 coroutine that runs on the engine clock. It runs at once up to its first wait when started,
/// and belongs to a component: hiding or destroying the owner ends it. A task may await another task.
class [[nodiscard]] Task {
 public:
  struct promise_type {
    std::shared_ptr<TaskState> state = std::make_shared<TaskState>();
    std::coroutine_handle<> continuation;  // the awaiting parent, if any
    std::exception_ptr error;

    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto& p = h.promise();
        if (p.continuation) {
          p.state->leaf = p.continuation;
          return p.continuation;
        }
        p.state->done = true;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      Destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Task() { Destroy(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a task from another task runs it inside the caller's state.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) {
    auto& child = handle_.promise();
    child.state = parent.promise().state;
    child.continuation = parent;
    child.state->leaf = handle_;
    return handle_;
  }
  void await_resume() {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
  }

 private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

/// Awaitables. Waits count game time; a task that waits zero seconds still yields until the next frame.
struct WaitAwaiter {
  TaskWait wait;
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Task::promise_type> h) {
    auto& state = *h.promise().state;
    state.leaf = h;
    state.wait = std::move(wait);
    if (state.wait.kind == TaskWait::Kind::GameSeconds && state.gameTime)
      state.wait.until = *state.gameTime + seconds;
    if (state.wait.kind == TaskWait::Kind::RealSeconds && state.realTime)
      state.wait.until = *state.realTime + seconds;
  }
  void await_resume() const noexcept {}
};

/// Resumes on the next frame.
WaitAwaiter NextFrame();
/// Resumes at the next physics step.
WaitAwaiter NextFixedStep();
/// Resumes once this much game time has passed.
WaitAwaiter Seconds(double seconds);
/// Resumes once this much time has passed on the engine clock, unscaled.
WaitAwaiter RealSeconds(double seconds);
/// Resumes on the first frame at which the predicate holds.
WaitAwaiter Until(std::function<bool()> predicate);

/// Identifies a started task, so that its owner can stop it.
struct TaskId {
  int value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(TaskId, TaskId) = default;
};

}  // namespace corvane
