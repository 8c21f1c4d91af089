/*
 * Moves and turns objects from the engine's frame, lifetime and pointer callbacks. Steady turns,
 * aiming and coasting run in OnFrame, while the components that pin a rotation or copy a position
 * write in OnLateFrame, after the frame's other movement. The two glides hand their path to tweens
 * and do nothing per frame. In the drag component the pointer handlers set one shared velocity,
 * and OnFrame wears it down once the drag ends.
 */
#include "platform/kit/motion.h"

#include "battle/units/battle_unit.h"

using namespace engine;

namespace {

constexpr float kTurnRate = 10;  // of the remaining turn, per second

// Blends rotations component by component the shorter way round, then normalises.
Quat Nlerp(const Quat& from, Quat to, float t) {
  // The caller passes dt * kTurnRate, which goes above 1 when a frame lasts longer than 0.1 s;
  // unclamped, the blend would overshoot its target.
  t = Clamp01(t);
  // q and -q are the same rotation, so a negative dot product means that the other sign of `to`
  // lies nearer.
  if (glm::dot(from, to) < 0) to = -to;
  return glm::normalize(from * (1 - t) + to * t);
}

void RequireObject(const Ref<Object>& reference, std::string_view name) {
  if (!reference) throw std::invalid_argument(Format("`{}` must be set", name));
}

}  // namespace

void RotateObject::Describe(Type<RotateObject>& type) {
  type.Field("Axis", &RotateObject::Axis).Field("Speed", &RotateObject::Speed);
}

void RotateObject::OnFrame(float dt) { transform().RotateInWorld(Axis * dt * Speed); }

void RotateY::OnFrame(float /*dt*/) { transform().RotateLocally(Vec3(0, isClock ? -kStep : kStep, 0)); }

// Quat takes w first, so this is the identity rotation.
void SuperForeverRotateY0::OnLateFrame(float /*dt*/) { transform().SetRotation(Quat(1, 0, 0, 0)); }

void SuperUpdateFollowPosition::OnLateFrame(float /*dt*/) {
  if (!followObject) return;
  // Place chooses the coordinates to take over. With its own position at (1, 2, 5) and the
  // followed one at (7, 8, 9), the base gives (7, 8, 9) and the XY variant (7, 8, 5).
  transform().SetPosition(Place(transform().position(), followObject->transform().position()));
}

void SuperUpdateFollowPosition::Validate() const { RequireObject(followObject, "followObject"); }

void SuperLootAtForward::Describe(Type<SuperLootAtForward>& type) {
  type.Field("me", &SuperLootAtForward::me)
      .Field("_target", &SuperLootAtForward::_target)
      .Field("_targetPos", &SuperLootAtForward::_targetPos);
}

void SuperLootAtForward::OnFrame(float dt) {
  KY_BattleSuperBase* target = me ? me->myTarget() : nullptr;
  // Without a target the object keeps its rotation, and `_target` and `_targetPos` keep their last
  // values.
  if (!target) return;
  _target = &target->object();
  const Vec3 here = transform().position();
  const Vec3 there = _target->transform().position();
  // Taking the height from `here` keeps the aim level: from (0, 2, 0) to a target at (3, 0, 4) the
  // direction is (0.6, 0, 0.8).
  _targetPos = Vec3(there.x, here.y, there.z);
  const Vec3 toTarget = Normalized(_targetPos - here);
  // Half way between where it looks and the target; straight at a target right behind it, where the two
  // would cancel out.
  Vec3 look = toTarget + transform().forward();
  if (Length(look) < 1e-4f) look = toTarget;
  // A frame covers only part of the way to `look`, about a sixth at 60 frames a second. As `look`
  // is worked out again from the new forward direction, the turn slows while it closes in.
  transform().SetRotation(Nlerp(transform().rotation(), LookRotation(look), dt * kTurnRate));
}

void SuperLootAtForward::Validate() const {
  if (!me) throw std::invalid_argument("`me` must be set");
}

void SuperMoveLoop::Describe(Type<SuperMoveLoop>& type) {
  type.Field("startPosition", &SuperMoveLoop::startPosition)
      .Field("endPosition", &SuperMoveLoop::endPosition)
      .Field("time", &SuperMoveLoop::time);
}

void SuperMoveLoop::OnEnable() {
  // Comes before the check of `time`, so that a loop from an earlier enabling never goes on
  // writing the position beside a new one.
  CancelTweens(object());
  if (time <= 0) return;
  tween::Value(this, startPosition, endPosition, time, [this](const Vec3& at) {
    transform().SetLocalPosition(at);
  }).Repeat();
}

void SuperMoveLoop::Validate() const {
  if (time <= 0) throw std::invalid_argument("`time` must be above 0");
}

void SuperSimpleGlidework::Describe(Type<SuperSimpleGlidework>& type) {
  type.Field("move", &SuperSimpleGlidework::move)
      .Field("rotate", &SuperSimpleGlidework::rotate)
      .Field("time", &SuperSimpleGlidework::time);
}

void SuperSimpleGlidework::OnStart() {
  // Both ends are fixed here from the starting pose: a local position of (1, 0, 0) with a `move`
  // of (0, 2, 0) ends at (1, 2, 0).
  tween::MoveLocal(object(), transform().localPosition() + move, time);
  tween::RotateLocal(object(), transform().localEulerAngles() + rotate, time);
}

void SuperDragRotate::Describe(Type<SuperDragRotate>& type) {
  type.Field("rotateObj", &SuperDragRotate::rotateObj)
      .Field("rotationSpeed", &SuperDragRotate::rotationSpeed)
      .Field("rotationDamping", &SuperDragRotate::rotationDamping)
      .Field("_rotationVelocity", &SuperDragRotate::_rotationVelocity)
      .Field("_dragged", &SuperDragRotate::_dragged)
      .Field("deltaVelocity", &SuperDragRotate::deltaVelocity)
      .Operation("StopRotate", &SuperDragRotate::StopRotate);
}

void SuperDragRotate::OnFrame(float dt) {
  // During a drag OnDrag does the turning, and coasting as well would turn the object twice.
  if (_dragged || std::abs(_rotationVelocity) < 1e-6f) return;
  // The same slowing either way round, which ends at rest rather than past it.
  const float sign = _rotationVelocity > 0 ? 1.0f : -1.0f;
  // Capped at the speed that is left: with 0.05 left and a slowing of 0.2, the step is 0.05 and
  // the velocity ends at exactly 0.
  deltaVelocity = sign * std::min(dt * rotationDamping, std::abs(_rotationVelocity));
  _rotationVelocity -= deltaVelocity;
  Turn();
}

void SuperDragRotate::Validate() const { RequireObject(rotateObj, "rotateObj"); }

void SuperDragRotate::OnBeginDrag(const PointerEvent& /*event*/) { _dragged = true; }

void SuperDragRotate::OnDrag(const PointerEvent& event) {
  // Replaces the velocity instead of adding to it, so the last movement before release sets the
  // coasting speed. 8 pixels at a `rotationSpeed` of 0.5 give 4 degrees.
  _rotationVelocity = event.delta.x * rotationSpeed;
  Turn();
}

void SuperDragRotate::OnEndDrag(const PointerEvent& /*event*/) { _dragged = false; }

// About its own downward axis, so that the side nearest the viewer follows the finger.
void SuperDragRotate::Turn() const {
  if (rotateObj) rotateObj->transform().RotateLocally(Vec3(0, -_rotationVelocity, 0));
}

void SuperMoveUI::Describe(Type<SuperMoveUI>& type) {
  type.Field("targetUI", &SuperMoveUI::targetUI)
      .Field("originalX", &SuperMoveUI::originalX)
      .Field("originalY", &SuperMoveUI::originalY)
      .Field("originalZ", &SuperMoveUI::originalZ)
      .Field("newX", &SuperMoveUI::newX)
      .Field("newY", &SuperMoveUI::newY)
      .Field("newZ", &SuperMoveUI::newZ)
      .Operation("MoveUI", &SuperMoveUI::MoveUI)
      .Operation("ResetUI", &SuperMoveUI::ResetUI);
}

void SuperMoveUI::MoveUI() {
  if (targetUI) targetUI->transform().SetAnchoredPosition(Vec3(newX, newY, newZ));
}

void SuperMoveUI::ResetUI() {
  // The original place is what content entered in these fields; it is not read from the element,
  // so moving the element in a layout means updating them too.
  if (targetUI) targetUI->transform().SetAnchoredPosition(Vec3(originalX, originalY, originalZ));
}

void SuperMoveUI::Validate() const { RequireObject(targetUI, "targetUI"); }
