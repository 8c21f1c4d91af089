// The tweens that move, turn and resize objects. They hold plain pointers, as they die with their object.
#include "engine/animation/tween.h"

namespace engine::tween {
namespace {

// A getter and setter as member pointers, so that one helper serves both world and local values.
struct Access {
  Vec3 (Transform::*get)() const;
  void (Transform::*set)(const Vec3&);
};
constexpr Access kPosition{&Transform::position, &Transform::SetPosition};
constexpr Access kLocalPosition{&Transform::localPosition, &Transform::SetLocalPosition};
constexpr Access kAngles{&Transform::eulerAngles, &Transform::SetEulerAngles};
constexpr Access kLocalAngles{&Transform::localEulerAngles, &Transform::SetLocalEulerAngles};

// `get` and `set` may be member functions or lambdas that take a Transform*, since bind_front
// calls either kind with the pointer in front.
template <class Get, class Set, class V>
Tween Change(const TweenOwner& target, Get get, Set set, const V& to, float seconds) {
  Transform* transform = &target.object->transform();
  return To(target, std::bind_front(get, transform), std::bind_front(set, transform), to, seconds);
}

// Only one coordinate is tweened. The setter reads the vector afresh each time, so tweens on other
// axes can run alongside: at (1, 2, 3), setting axis 1 to 5 gives (1, 5, 3).
Tween MoveAxis(const TweenOwner& target, Access access, int axis, float to, float seconds) {
  const auto get = [=](Transform* transform) { return (transform->*access.get)()[axis]; };
  const auto set = [=](Transform* transform, float value) {
    Vec3 position = (transform->*access.get)();
    position[axis] = value;
    (transform->*access.set)(position);
  };
  return Change(target, get, set, to, seconds);
}

// The start is not read: the first step puts the object on the path, wherever it stood. The curve
// is moved into the callback, which needs it for as long as the tween runs.
Tween Follow(const TweenOwner& target, Access access, Curve path, float seconds) {
  Transform* transform = &target.object->transform();
  return Progress(target, seconds,
                  [=, path = std::move(path)](float t) { (transform->*access.set)(path.At(t)); });
}

// Shifts the starting angles by whole turns so that each axis goes the short way. From 350 to 10
// the difference is 20, so the tween runs from -10 to 10 and not back through 340 degrees. A
// target a full turn away therefore causes no motion; RotateAround can make such turns.
Tween Turn(const TweenOwner& target, Access access, const Vec3& to, float seconds) {
  const auto nearestEquivalent = [=](Transform* transform) {
    Vec3 from = (transform->*access.get)();
    for (int i = 0; i < 3; ++i) from[i] = to[i] - DeltaAngle(from[i], to[i]);
    return from;
  };
  return Change(target, nearestEquivalent, access.set, to, seconds);
}

}  // namespace

Tween Move(TweenOwner target, const Vec3& to, float seconds) {
  return Change(target, kPosition.get, kPosition.set, to, seconds);
}
Tween MoveX(TweenOwner target, float to, float seconds) {
  return MoveAxis(target, kPosition, 0, to, seconds);
}
Tween MoveY(TweenOwner target, float to, float seconds) {
  return MoveAxis(target, kPosition, 1, to, seconds);
}
Tween MoveZ(TweenOwner target, float to, float seconds) {
  return MoveAxis(target, kPosition, 2, to, seconds);
}
Tween MoveAlong(TweenOwner target, Curve path, float seconds) {
  return Follow(target, kPosition, std::move(path), seconds);
}

Tween MoveLocal(TweenOwner target, const Vec3& to, float seconds) {
  return Change(target, kLocalPosition.get, kLocalPosition.set, to, seconds);
}
Tween MoveLocalX(TweenOwner target, float to, float seconds) {
  return MoveAxis(target, kLocalPosition, 0, to, seconds);
}
Tween MoveLocalY(TweenOwner target, float to, float seconds) {
  return MoveAxis(target, kLocalPosition, 1, to, seconds);
}
Tween MoveLocalZ(TweenOwner target, float to, float seconds) {
  return MoveAxis(target, kLocalPosition, 2, to, seconds);
}
Tween MoveLocalAlong(TweenOwner target, Curve path, float seconds) {
  return Follow(target, kLocalPosition, std::move(path), seconds);
}

// The conversion gives the getter the same type as the target value.
Tween MoveAnchored(TweenOwner target, const Vec2& to, float seconds) {
  const auto get = [](Transform* transform) { return Vec2(transform->anchoredPosition()); };
  const auto set = [](Transform* transform, const Vec2& value) { transform->SetAnchoredPosition(value); };
  return Change(target, get, set, to, seconds);
}

Tween Scale(TweenOwner target, const Vec3& to, float seconds) {
  return Change(target, &Transform::localScale, &Transform::SetLocalScale, to, seconds);
}

Tween Size(TweenOwner target, const Vec2& to, float seconds) {
  return Change(target, &Transform::size, &Transform::SetSize, to, seconds);
}

Tween Rotate(TweenOwner target, const Vec3& degrees, float seconds) {
  return Turn(target, kAngles, degrees, seconds);
}

Tween RotateLocal(TweenOwner target, const Vec3& degrees, float seconds) {
  return Turn(target, kLocalAngles, degrees, seconds);
}

// The starting rotation is taken at the first step, not at creation, so a delayed turn begins from
// where the object is by then. Steps are computed from that start, which keeps rounding from
// adding up: 90 degrees at t = 0.5 is 45 from the start. `axis` is copied into the callback, so
// the caller's vector need not last.
Tween RotateAround(TweenOwner target, const Vec3& axis, float degrees, float seconds) {
  Transform* transform = &target.object->transform();
  return Progress(target, seconds, [=, from = std::optional<Quat>()](float t) mutable {
    if (!from) from = transform->rotation();
    // Multiplying on the left turns about an axis of the world.
    transform->SetRotation(AngleAxis(degrees * t, axis) * *from);
  });
}

Tween RotateAroundLocal(TweenOwner target, const Vec3& axis, float degrees, float seconds) {
  Transform* transform = &target.object->transform();
  return Progress(target, seconds, [=, from = std::optional<Quat>()](float t) mutable {
    if (!from) from = transform->localRotation();
    // On the right, the axis is one of the object's own, as it is turned at the start.
    transform->SetLocalRotation(*from * AngleAxis(degrees * t, axis));
  });
}

}  // namespace engine::tween
