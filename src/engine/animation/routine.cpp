/*
 * Runs coroutines a frame at a time. Starting one wraps it in a task, runs it to its first wait
 * and leaves it in a shared list that StepRoutines walks. What a coroutine awaits is written into
 * its task through the promise, and the task later resumes the innermost routine of the chain once
 * that wait is over. Stopping only marks a task; the end of a step removes it.
 */
#include "engine/animation/routine.h"

#include "engine/animation/timing.h"
#include "engine/core/frame_time.h"

namespace engine {

// A started routine, with the chain of routines that it is waiting in.
struct RoutineTask {
  // `innermost` copies the handle out of `outermost`, so `outermost` must stay declared before it.
  RoutineTask(Component& component, Routine routine)
      : owner(component),
        deactivations(component.object().deactivations()),
        outermost(std::move(routine)),
        innermost(outermost.frame_) {
    // This must precede the first resume, as the promise's awaits write through `task`.
    innermost.promise().task = this;
  }

  // Comparing the count, not the active state, also ends a routine whose object was switched off
  // and on again between two steps.
  bool alive() const { return !ended && owner && owner->object().deactivations() == deactivations; }

  void Step() {
    const FrameTime& clock = frameTime();
    // A wait that began in this frame is not counted yet, so even a zero wait lasts until the next
    // one.
    if (!alive() || clock.frame == waitFrame) return;
    waited += wait.unscaled ? clock.unscaledDelta : clock.delta;
    if (!HasReached(waited, wait.seconds)) return;
    bool due = !condition;
    if (condition && !Guarded("the condition of a routine", [&] { due = condition(); })) ended = true;
    if (due) Resume();
  }

  // Runs until something waits, going into and out of awaited routines on the way.
  void Resume() {
    wait = {};
    waited = 0;
    waitFrame = frameTime().frame;
    condition = nullptr;
    while (alive()) {
      const Routine::Frame frame = innermost;
      frame.resume();
      // A changed `innermost` means that the frame awaited another routine, which now runs in this
      // same loop instead of on a deeper stack.
      if (innermost != frame) continue;
      if (!frame.done()) return;
      // The caller goes on in the same frame, and its `await_resume` rethrows what the finished
      // routine threw.
      innermost = frame.promise().caller;
      if (innermost) continue;
      ended = true;
      if (owner) owner->Guard([this] { outermost.await_resume(); });
    }
  }

  Ref<Component> owner;
  unsigned deactivations;
  // Owns the whole chain: an awaited routine lives in the frame of the one awaiting it, so
  // destroying this frame destroys those too.
  Routine outermost;
  Routine::Frame innermost;
  bool ended = false;

  Wait wait;
  double waited = 0;
  std::int64_t waitFrame = 0;
  std::function<bool()> condition;
};

namespace {

struct Tasks {
  std::vector<std::shared_ptr<RoutineTask>> all;
};

std::vector<std::shared_ptr<RoutineTask>>& tasks() { return RunState<Tasks>().all; }

// A lambda's coroutine reads its captures from the lambda, which lives on here as a parameter.
Routine Keeping(std::function<Routine()> body) { co_await body(); }

}  // namespace

bool RoutineHandle::running() const {
  const auto task = task_.lock();
  return task && task->alive();
}

void RoutineHandle::Stop() const {
  if (const auto task = task_.lock()) task->ended = true;
}

void Routine::await_suspend(Frame caller) const {
  frame_.promise().caller = caller;
  frame_.promise().task = caller.promise().task;
  frame_.promise().task->innermost = frame_;
}

void Routine::await_resume() const {
  if (frame_ && frame_.promise().failure) std::rethrow_exception(frame_.promise().failure);
}

void WaitUntil::await_suspend(Routine::Frame waiting) {
  waiting.promise().task->condition = std::move(condition_);
}

std::suspend_always Routine::promise_type::await_transform(Wait wait) const {
  task->wait = wait;
  return {};
}

WaitUntil Routine::promise_type::await_transform(const RoutineHandle& other) const {
  // The lambda is named because its handle is not trivially destructible, which WaitUntil refuses
  // in a temporary.
  const auto ended = [other] { return !other.running(); };
  return WaitUntil(ended);
}

WaitUntil Routine::promise_type::await_transform(const std::shared_ptr<SceneLoad>& load) const {
  const auto done = [load] { return !load || load->done; };
  return WaitUntil(done);
}

RoutineHandle StartRoutine(Component& owner, Routine routine) {
  if (!owner.object().activeInHierarchy()) {
    LogError("a routine cannot start on {}, which is inactive", owner.object().path());
    return {};
  }
  // A routine that is empty or already done gets no task, only an empty handle.
  if (routine.await_ready()) return {};
  const auto task = std::make_shared<RoutineTask>(owner, std::move(routine));
  tasks().push_back(task);
  task->Resume();
  return RoutineHandle(task);
}

RoutineHandle StartRoutine(Component& owner, std::function<Routine()> body) {
  return StartRoutine(owner, Keeping(std::move(body)));
}

void StopRoutines(const Component& owner) {
  for (const auto& task : tasks()) {
    if (task->owner.id() == owner.id()) task->ended = true;
  }
}

void StepRoutines() {
  // By index: a routine may start others.
  for (std::size_t i = 0, count = tasks().size(); i < count; ++i) tasks()[i]->Step();
  // Only here is a routine's frame destroyed, so never while it runs, and once the list is whole again.
  std::vector<std::shared_ptr<RoutineTask>> ended;
  for (auto& task : tasks()) {
    if (!task->alive()) ended.push_back(std::move(task));
  }
  std::erase(tasks(), nullptr);
}

}  // namespace engine
