// Routines: functions that wait across frames, written as coroutines. docs/animation.md has examples.
#pragma once

#include <coroutine>

#include "engine/scene/world.h"

namespace engine {

struct RoutineTask;

// What `co_await` waits for; made by the functions below. A wait lasts at least until the next frame.
struct Wait {
  double seconds = 0;
  bool unscaled = false;
};
inline Wait NextFrame() { return {}; }
inline Wait WaitSeconds(float seconds) { return {seconds, false}; }
inline Wait WaitRealSeconds(float seconds) { return {seconds, true}; }

// A handle to a started routine. Once that has ended, and on a new handle, it does nothing.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineTask> task) : task_(std::move(task)) {}

  bool running() const;
  // A routine that stops itself goes on to its next `co_await`.
  void Stop() const;

 private:
  std::weak_ptr<RoutineTask> task_;
};

// The return type of a routine, which does nothing until it is started or awaited. It outlives its caller,
// so it takes its parameters by value. It may await a Wait, a WaitUntil, another Routine, a RoutineHandle
// and a SceneLoad.
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Frame = std::coroutine_handle<promise_type>;

  explicit Routine(Frame frame) : frame_(frame) {}
  Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, nullptr)) {}
  ~Routine() {
    if (frame_) frame_.destroy();
  }

  bool await_ready() const { return !frame_ || frame_.done(); }
  void await_suspend(Frame caller) const;
  // A failure of the awaited routine is thrown on in its caller.
  void await_resume() const;

 private:
  friend struct RoutineTask;

  Frame frame_;
};

// Goes on at once if the condition holds, else in the first frame in which it does.
class WaitUntil {
 public:
  template <std::predicate Condition>
  explicit WaitUntil(Condition&& condition) : condition_(std::forward<Condition>(condition)) {
    static_assert(std::is_lvalue_reference_v<Condition> || std::is_trivially_destructible_v<Condition>,
                  "g++ 12 destroys a lambda written inside co_await twice: capture by reference, or name it");
  }

  bool await_ready() const { return condition_(); }
  void await_suspend(Routine::Frame waiting);
  void await_resume() const {}

 private:
  std::function<bool()> condition_;
};

struct Routine::promise_type {
  Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
  std::suspend_always initial_suspend() const noexcept { return {}; }
  std::suspend_always final_suspend() const noexcept { return {}; }
  void return_void() const {}
  void unhandled_exception() { failure = std::current_exception(); }

  std::suspend_always await_transform(Wait wait) const;
  WaitUntil await_transform(const RoutineHandle& other) const;
  WaitUntil await_transform(const std::shared_ptr<SceneLoad>& load) const;
  WaitUntil await_transform(WaitUntil until) const { return until; }
  Routine await_transform(Routine routine) const { return routine; }

  RoutineTask* task = nullptr;
  Frame caller;
  std::exception_ptr failure;
};

// Runs the routine up to its first wait, and from then on once a frame. It stops when the owner is destroyed
// or its object is deactivated, but not when the owner is merely disabled. A failure is logged and ends it.
// Starting one on an inactive object is an error.
RoutineHandle StartRoutine(Component& owner, Routine routine);
// The same for a lambda, whose captures are kept for as long as it runs.
RoutineHandle StartRoutine(Component& owner, std::function<Routine()> body);
void StopRoutines(const Component& owner);

// The frame's step. Routines go on in the order they were started.
void StepRoutines();

}  // namespace engine
