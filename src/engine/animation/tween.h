// Tweens change a value over time; delayed calls run code later. docs/animation.md has examples.
#pragma once

#include "engine/animation/curve.h"
#include "engine/animation/ease.h"
#include "engine/scene/component.h"

namespace engine {

// The object or component that a tween is bound to. The tween dies with it, and goes on while it is merely
// inactive. Bind to `this` whenever a callback captures `this`. An empty handle throws.
class TweenOwner {
 public:
  TweenOwner(Object& owner) : life(owner), object(owner) {}
  TweenOwner(Component& owner) : life(owner), object(owner.object()) {}
  TweenOwner(Component* owner) : TweenOwner(Ref<Component>(owner)) {}
  template <class T>
  TweenOwner(const Ref<T>& owner) : TweenOwner(*owner) {}

  Ref<Entity> life;
  Ref<Object> object;
};

// A handle to a tween or delayed call. Once that has ended, and on a new handle, every call does nothing.
class Tween {
 public:
  static constexpr int kForever = -1;

  // Linear unless set.
  Tween SetEase(Ease ease) const;
  Tween SetDelay(float seconds) const;
  // Runs that many times in all, each from the start.
  Tween Repeat(int times = kForever) const;
  // Runs there and back that many times.
  Tween PingPong(int times = kForever) const;
  // Ignores the time scale.
  Tween Unscaled() const;
  // After each step.
  Tween OnUpdate(std::function<void()> callback) const;
  // After the last step, when the tween no longer counts as running; never for a cancelled one.
  Tween OnComplete(std::function<void()> callback) const;

  // Also while it is delayed or paused.
  bool running() const;
  // Leaves the value where it is.
  void Cancel() const;
  void Pause() const;
  void Resume() const;

  bool operator==(const Tween&) const = default;

 private:
  friend class TweenPool;

  std::uint32_t slot_ = 0;
  std::uint64_t serial_ = 0;
};

// Runs `call` after `seconds`, in the next frame at the earliest. Repeat() makes it periodic.
Tween DelayedCall(TweenOwner owner, float seconds, std::function<void()> call);
// Bound to nothing, so it outlives scenes: `call` may capture handles and values only.
Tween DelayedCall(float seconds, std::function<void()> call);
// Destroys an object or component later, whatever becomes of its tweens meanwhile. None is ignored.
void DestroyAfter(Ref<Entity> target, float seconds);

// These act on the tweens and delayed calls of an object and of its components. None is ignored.
void CancelTweens(Ref<Object> object);
void PauseTweens(Ref<Object> object);
void ResumeTweens(Ref<Object> object);
bool IsTweening(Ref<Object> object);

// Timed calls of a component's operation, by the name that its Describe gives; an unknown name throws.
// They die with the component, and CancelTweens leaves them alone.
void CallLater(Component& component, std::string_view operation, float seconds);
void CallRepeating(Component& component, std::string_view operation, float firstAfter, float interval);
// Without a name these mean all of the component's timed calls.
bool IsCallPending(const Component& component, std::string_view operation = {});
void CancelCalls(const Component& component, std::string_view operation = {});

// Makes room for that many at once. The pool grows beyond it when it must.
void ReserveTweens(int count);
// The frame's step. Tweens advance in the order they were started.
void StepTweens();

// Unless it is given a start, a tween sets out from the value that it finds when its delay is over.
namespace tween {

// What all others are made of: `step` is given the eased progress, from 0 to 1.
Tween Progress(TweenOwner owner, float seconds, std::function<void(float)> step);

// For a float, a vector or a colour: Value(this, 0.0f, 1.0f, 0.3f, [this](float v) { ... }).
template <class V, std::invocable<V> Set>
Tween Value(TweenOwner owner, V from, std::type_identity_t<V> to, float seconds, Set set) {
  static_assert(!std::is_integral_v<V>, "tween a float and round it");
  // The end is hit exactly, which the sum would not guarantee.
  return Progress(owner, seconds, [=](float t) mutable { set(t == 1 ? to : LerpUnclamped(from, to, t)); });
}

// As Value, from what `get` gives.
template <std::invocable Get, class Set, class V = std::decay_t<std::invoke_result_t<Get>>>
Tween To(TweenOwner owner, Get get, Set set, std::type_identity_t<V> to, float seconds) {
  static_assert(!std::is_integral_v<V>, "tween a float and round it");
  return Progress(owner, seconds, [=, from = std::optional<V>()](float t) mutable {
    if (!from) from = get();
    set(t == 1 ? to : LerpUnclamped(*from, to, t));
  });
}

// A member of a component: Member(*group, &CanvasGroup::alpha, 1, 0.3f).
template <class C, class V, class Base>
Tween Member(C& target, V Base::*member, std::type_identity_t<V> to, float seconds) {
  return To(
      target, [&target, member] { return target.*member; },
      [&target, member](const V& value) { target.*member = value; }, to, seconds);
}
// The same behind a getter and a setter.
template <class C, class Get, class Set, class V = std::decay_t<std::invoke_result_t<Get, C&>>>
Tween Member(C& target, Get get, Set set, std::type_identity_t<V> to, float seconds) {
  return To(target, std::bind_front(get, &target), std::bind_front(set, &target), to, seconds);
}

// These move the owner's object; in the world, unless they say otherwise.
Tween Move(TweenOwner target, const Vec3& to, float seconds);
Tween MoveX(TweenOwner target, float to, float seconds);
Tween MoveY(TweenOwner target, float to, float seconds);
Tween MoveZ(TweenOwner target, float to, float seconds);
Tween MoveAlong(TweenOwner target, Curve path, float seconds);
Tween MoveLocal(TweenOwner target, const Vec3& to, float seconds);
Tween MoveLocalX(TweenOwner target, float to, float seconds);
Tween MoveLocalY(TweenOwner target, float to, float seconds);
Tween MoveLocalZ(TweenOwner target, float to, float seconds);
Tween MoveLocalAlong(TweenOwner target, Curve path, float seconds);
Tween MoveAnchored(TweenOwner target, const Vec2& to, float seconds);
Tween Scale(TweenOwner target, const Vec3& to, float seconds);
Tween Size(TweenOwner target, const Vec2& to, float seconds);
// To Euler angles, each on its own and by the shorter way round.
Tween Rotate(TweenOwner target, const Vec3& degrees, float seconds);
Tween RotateLocal(TweenOwner target, const Vec3& degrees, float seconds);
// By an angle of any size, about an axis of the world or of the object itself.
Tween RotateAround(TweenOwner target, const Vec3& axis, float degrees, float seconds);
Tween RotateAroundLocal(TweenOwner target, const Vec3& axis, float degrees, float seconds);

}  // namespace tween
}  // namespace engine
