/*
 * Keeps tweens and delayed calls in one pool and advances them once a frame. Adding one fills a
 * slot and returns a handle of slot and serial number, through which the Tween methods find and
 * edit the state. A delayed call is a state without a step function, whose call is made when its
 * pass ends. Ending only clears the serial; the slot is emptied after the frame's callbacks have
 * run.
 */
#include "engine/animation/tween.h"

#include <deque>

#include "engine/animation/timing.h"
#include "engine/core/frame_time.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

struct TweenState {
  std::uint64_t serial = 0;  // 0 once it has ended
  // Tells a state that never had an owner from one whose owner is gone; only the latter counts as
  // dead.
  bool bound = false;
  Ref<Entity> owner;
  Ref<Object> object;          // none for a timed call
  std::string_view operation;  // of a timed call
  std::int64_t birthFrame = 0;

  double elapsed = 0;
  // May be negative, which puts the state partway into its first pass; CallRepeating uses this.
  double delay = 0;
  double duration = 0;
  double passes = 1;
  // How many passes were complete at the last step; a rise is what triggers `onPass`.
  double passesDone = 0;
  Ease ease = Ease::Linear;
  bool pingPong = false;
  bool unscaled = false;
  bool paused = false;

  std::function<void(float)> step;
  std::function<void()> onPass;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;

  bool alive() const { return serial != 0 && (!bound || owner); }
  void End() { serial = 0; }

  // A tween whose callback fails ends, or it would fail again in every frame.
  template <class Callback, class... Args>
  bool Call(const Callback& callback, Args... args) {
    if (!callback) return true;
    try {
      callback(args...);
      return true;
    } catch (const std::exception& failure) {
      LogError("tween or delayed call on {}: {}", object ? object->path() : "nothing", failure.what());
      End();
      return false;
    }
  }

  void Advance(const FrameTime& clock) {
    // The time of the frame that started it had passed before; it only shows its first value then.
    const bool newborn = birthFrame == clock.frame;
    if (!newborn) elapsed += unscaled ? clock.unscaledDelta : clock.delta;
    const double time = elapsed - delay;
    if (!HasReached(time, 0)) return;

    double done = 0;
    // The slack lets a sum of 0.49995 complete a pass of 0.5. A zero length completes one pass a
    // frame, which avoids the division and spreads repeats over frames.
    if (!newborn) done = duration > 0 ? std::floor((time + kTimeSlack) / duration) : passesDone + 1;
    const bool finished = done >= passes;
    // A long frame may complete several passes, but `onPass` is called once for them.
    const bool passEnded = done > passesDone;
    passesDone = done;

    if (step) {
      // The last value is exactly 1, however far the time overshot.
      float t = finished ? 1 : duration > 0 ? static_cast<float>(time / duration - done) : 0;
      // Odd passes run back: with a length of 1, a time of 1.25 gives t = 0.25, turned into 0.75.
      // Easing comes after, so the way back retraces the same curve, and the finish lands on the
      // start value.
      if (pingPong && (finished || std::fmod(done, 2) == 1)) t = 1 - t;
      Call(step, Eased(ease, t));
    }
    if (alive()) Call(onUpdate);
    // The step or update callback may have cancelled the tween or destroyed its owner; then
    // nothing more is called.
    if (!alive()) return;
    // Ended before the last callbacks, so within them the handle no longer counts as running. A
    // Cancel from the last `onPass` finds nothing, and `onComplete` still follows.
    if (finished) End();
    if (passEnded && !Call(onPass)) return;
    if (finished) Call(onComplete);
  }
};

// Negative means endless, and 0 counts as one pass.
double PassCount(int times) { return times < 0 ? kInfinity : static_cast<double>(std::max(times, 1)); }

}  // namespace

class TweenPool {
 public:
  Tween Add(TweenState state, float seconds) {
    // std::max below would let a NaN through.
    if (std::isnan(seconds)) throw std::invalid_argument("the length of a tween is not a number");
    if (vacant_.empty()) Reserve(slots_.size() + 1);
    Tween handle;
    handle.slot_ = vacant_.back();
    // Counting starts at 1, as 0 marks an ended state. A reused slot gets a new serial, so older
    // handles to it stop matching.
    handle.serial_ = ++lastSerial_;
    vacant_.pop_back();
    order_.push_back(handle.slot_);
    state.serial = handle.serial_;
    state.duration = std::max(seconds, 0.0f);
    state.birthFrame = frameTime().frame;
    slots_[handle.slot_] = std::move(state);
    return handle;
  }

  TweenState* Find(const Tween& handle) {
    if (handle.slot_ >= slots_.size()) return nullptr;
    TweenState& state = slots_[handle.slot_];
    // A serial of 0 could match an empty slot, but `alive` refuses it.
    return state.serial == handle.serial_ && state.alive() ? &state : nullptr;
  }

  // Tells whether any fitted.
  template <class Fits, class Visit>
  bool ForEach(const Fits& fits, const Visit& visit) {
    bool any = false;
    // `visit` must not add tweens, as growing `order_` would invalidate this loop.
    for (const std::uint32_t slot : order_) {
      TweenState& state = slots_[slot];
      if (!fits(state) || !state.alive()) continue;
      visit(state);
      any = true;
    }
    return any;
  }

  // `count` is the total, including slots in use; the pool never shrinks.
  void Reserve(std::size_t count) {
    while (slots_.size() < count) {
      vacant_.push_back(static_cast<std::uint32_t>(slots_.size()));
      slots_.emplace_back();
    }
    order_.reserve(vacant_.capacity());
  }

  void Step() {
    const FrameTime& clock = frameTime();
    // By index: callbacks may start further tweens. Those that they start in turn wait for the next frame,
    // so that no chain can keep this one from ending.
    std::size_t next = 0;
    // With three states at first, round one handles those. If they start two more, round two shows
    // these their first value, and whatever those two start waits.
    for (int round = 0; round < 2; ++round) {
      for (const std::size_t count = order_.size(); next < count; ++next) {
        TweenState& state = slots_[order_[next]];
        if (state.alive() && !state.paused) state.Advance(clock);
      }
    }
    // Only here is a slot emptied, so no callback is destroyed while it runs.
    std::erase_if(order_, [this](std::uint32_t slot) {
      if (slots_[slot].alive()) return false;
      // Also releases what the callbacks captured.
      slots_[slot] = {};
      vacant_.push_back(slot);
      return true;
    });
  }

 private:
  std::deque<TweenState> slots_;  // a state keeps its address while its callbacks add others
  std::vector<std::uint32_t> vacant_;
  std::vector<std::uint32_t> order_;
  std::uint64_t lastSerial_ = 0;
};

namespace {

TweenPool& pool() { return RunState<TweenPool>(); }

template <class Change>
Tween Edit(const Tween& handle, const Change& change) {
  if (TweenState* state = pool().Find(handle)) change(*state);
  return handle;
}

template <class Visit>
bool ForTweensOf(Ref<Object> object, const Visit& visit) {
  // Without the check, an empty `object` could match states that have none.
  return object && pool().ForEach([&](const TweenState& s) { return s.object.id() == object.id(); }, visit);
}

template <class Visit>
bool ForCallsOf(const Component& component, std::string_view operation, const Visit& visit) {
  const auto fits = [&](const TweenState& s) {
    // A named call has an operation, which keeps the component's tweens out. An empty `operation`
    // matches all its named calls.
    return s.owner.id() == component.id() && !s.operation.empty() &&
           (operation.empty() || s.operation == operation);
  };
  return pool().ForEach(fits, visit);
}

// The name is looked up now, so an unknown one throws here and not when the call is due.
Tween AddTimedCall(Component& component, std::string_view name, float seconds) {
  const TypeInfo& type = component.type().info;
  const OperationInfo* operation = type.FindOperation(name);
  if (!operation) throw std::invalid_argument(Format("{} has no operation `{}`", type.name, name));
  const Node line{.key = std::string(name), .place = component.place()};
  Words noArguments(line);
  // The plain reference holds because the owner is checked before the call is made.
  const auto call = [&component, bound = operation->bind(noArguments)] {
    component.Guard([&] { bound.run(component); });
  };
  // Stores the operation's own name, since the caller's string may not last until the call.
  return pool().Add({.bound = true, .owner = component, .operation = operation->name, .onPass = call},
                    seconds);
}

}  // namespace

Tween Tween::SetEase(Ease ease) const {
  return Edit(*this, [&](TweenState& s) { s.ease = ease; });
}

Tween Tween::SetDelay(float seconds) const {
  // Counts from the start of the tween, not from this call, and replaces an earlier delay.
  return Edit(*this, [&](TweenState& s) { s.delay = seconds; });
}

Tween Tween::Repeat(int times) const {
  return Edit(*this, [&](TweenState& s) { s.passes = PassCount(times); });
}

Tween Tween::PingPong(int times) const {
  return Edit(*this, [&](TweenState& s) {
    // Out and back are two passes, so `PingPong(3)` makes six.
    s.passes = 2 * PassCount(times);
    s.pingPong = true;
  });
}

Tween Tween::Unscaled() const {
  return Edit(*this, [](TweenState& s) { s.unscaled = true; });
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
  return Edit(*this, [&](TweenState& s) { s.onUpdate = std::move(callback); });
}

Tween Tween::OnComplete(std::function<void()> callback) const {
  return Edit(*this, [&](TweenState& s) { s.onComplete = std::move(callback); });
}

bool Tween::running() const { return pool().Find(*this) != nullptr; }

void Tween::Cancel() const {
  // The value stays where it is, and `onComplete` is not called.
  Edit(*this, [](TweenState& s) { s.End(); });
}

void Tween::Pause() const {
  Edit(*this, [](TweenState& s) { s.paused = true; });
}

void Tween::Resume() const {
  Edit(*this, [](TweenState& s) { s.paused = false; });
}

Tween DelayedCall(TweenOwner owner, float seconds, std::function<void()> call) {
  return pool().Add({.bound = true, .owner = owner.life, .object = owner.object, .onPass = std::move(call)},
                    seconds);
}

Tween DelayedCall(float seconds, std::function<void()> call) {
  return pool().Add({.onPass = std::move(call)}, seconds);
}

void DestroyAfter(Ref<Entity> target, float seconds) {
  DelayedCall(seconds, [target] { Destroy(target); });
}

Tween tween::Progress(TweenOwner owner, float seconds, std::function<void(float)> step) {
  return pool().Add({.bound = true, .owner = owner.life, .object = owner.object, .step = std::move(step)},
                    seconds);
}

void CancelTweens(Ref<Object> object) {
  // Takes in delayed calls that were given this object, but not named calls, which store none.
  ForTweensOf(object, [](TweenState& s) { s.End(); });
}

void PauseTweens(Ref<Object> object) {
  ForTweensOf(object, [](TweenState& s) { s.paused = true; });
}

void ResumeTweens(Ref<Object> object) {
  ForTweensOf(object, [](TweenState& s) { s.paused = false; });
}

bool IsTweening(Ref<Object> object) {
  return ForTweensOf(object, [](TweenState&) {});
}

void CallLater(Component& component, std::string_view operation, float seconds) {
  AddTimedCall(component, operation, seconds);
}

void CallRepeating(Component& component, std::string_view operation, float firstAfter, float interval) {
  // Calls come at the end of a pass, so the delay is shifted by one interval. First after 1 with
  // an interval of 3 gives -2, and calls at 1, 4 and 7.
  AddTimedCall(component, operation, interval).SetDelay(firstAfter - interval).Repeat();
}

bool IsCallPending(const Component& component, std::string_view operation) {
  return ForCallsOf(component, operation, [](TweenState&) {});
}

void CancelCalls(const Component& component, std::string_view operation) {
  ForCallsOf(component, operation, [](TweenState& s) { s.End(); });
}

// A negative count would turn into a huge unsigned one.
void ReserveTweens(int count) { pool().Reserve(std::max(count, 0)); }

void StepTweens() { pool().Step(); }

}  // namespace engine
