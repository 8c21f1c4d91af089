// Decorations that spin, float, follow other objects or keep a fixed orientation; a unit's part that turns to
// its target; a model that a finger spins; an interface element that jumps between two places.
#pragma once

#include "engine/animation/tween.h"
#include "engine/ui/pointer_events.h"

class KY_AStarBase;

// Turns about the world's axes at a steady rate.
class RotateObject : public engine::Component {
 public:
  static void Describe(engine::Type<RotateObject>& type);
  void OnFrame(float dt) override;

  engine::Vec3 Axis{0, 1, 0};
  float Speed = 1;  // degrees per second along `Axis`
};

// Turns about its own vertical axis by a step in every frame, so that it turns faster at a higher frame rate.
class RotateY : public engine::Component {
 public:
  static constexpr float kStep = 1.5f;  // degrees

  static void Describe(engine::Type<RotateY>& type) { type.Field("isClock", &RotateY::isClock); }
  void OnFrame(float dt) override;

  bool isClock = false;
};

// Keeps its world rotation at none, however its parents turn. After the frame's animations, so that they
// cannot turn it afterwards.
class SuperForeverRotateY0 : public engine::Component {
 public:
  void OnLateFrame(float dt) override;
};

// Stands where `followObject` stands, once everything has moved in the frame.
class SuperUpdateFollowPosition : public engine::Component {
 public:
  static void Describe(engine::Type<SuperUpdateFollowPosition>& type) {
    type.Field("followObject", &SuperUpdateFollowPosition::followObject);
  }
  void OnLateFrame(float dt) override;
  void Validate() const override;

  engine::Ref<engine::Object> followObject;

 protected:
  virtual engine::Vec3 Place(const engine::Vec3& /*own*/, const engine::Vec3& followed) const {
    return followed;
  }
};

// The same in x and y only, keeping its own z.
class SuperUpdateFollowPositionXY : public SuperUpdateFollowPosition {
 public:
  static void Describe(engine::Type<SuperUpdateFollowPositionXY>& type) {
    type.Base<SuperUpdateFollowPosition>();
  }

 protected:
  engine::Vec3 Place(const engine::Vec3& own, const engine::Vec3& followed) const override {
    return {followed.x, followed.y, own.z};
  }
};

// Turns its object, level, toward the current target of the unit `me`, half the way from where it looks.
class SuperLootAtForward : public engine::Component {
 public:
  static void Describe(engine::Type<SuperLootAtForward>& type);
  void OnFrame(float dt) override;
  void Validate() const override;

  engine::Ref<KY_AStarBase> me;
  engine::Ref<engine::Object> _target;
  engine::Vec3 _targetPos{0};
};

// Glides its local position from `startPosition` to `endPosition` again and again, starting afresh on
// every enabling.
class SuperMoveLoop : public engine::Component {
 public:
  static void Describe(engine::Type<SuperMoveLoop>& type);
  void OnEnable() override;
  void Validate() const override;

  engine::Vec3 startPosition{0};
  engine::Vec3 endPosition{0};
  float time = 1;  // seconds for one pass
};

// Moves and turns by an offset, once, when it starts.
class SuperSimpleGlidework : public engine::Component {
 public:
  static void Describe(engine::Type<SuperSimpleGlidework>& type);
  void OnStart() override;

  engine::Vec3 move{0};
  engine::Vec3 rotate{0};  // Euler degrees
  float time = 1;          // seconds
};

// Spins `rotateObj` with a horizontal drag, and lets it coast to a halt afterwards.
class SuperDragRotate : public engine::Component, public engine::DragHandler {
 public:
  static void Describe(engine::Type<SuperDragRotate>& type);
  void OnFrame(float dt) override;
  void Validate() const override;
  void OnBeginDrag(const engine::PointerEvent& event) override;
  void OnDrag(const engine::PointerEvent& event) override;
  void OnEndDrag(const engine::PointerEvent& event) override;

  void StopRotate() { _rotationVelocity = 0; }

  engine::Ref<engine::Object> rotateObj;
  float rotationSpeed = 1;      // degrees per pixel
  float rotationDamping = 1;    // degrees per frame that the turn loses each second
  float _rotationVelocity = 0;  // degrees per frame
  bool _dragged = false;
  float deltaVelocity = 0;  // the last step of the slowing

 private:
  void Turn() const;
};

// Puts an interface element at its new place, or back at its original one.
class SuperMoveUI : public engine::Component {
 public:
  static void Describe(engine::Type<SuperMoveUI>& type);
  void Validate() const override;

  void MoveUI();
  void ResetUI();

  engine::Ref<engine::Object> targetUI;
  float originalX = 0, originalY = 0, originalZ = 0;
  float newX = 0, newY = 0, newZ = 0;
};
