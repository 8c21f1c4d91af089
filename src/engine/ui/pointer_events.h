// How components hear of touches on the interface.
//
// A touch goes to the topmost object that it hits and climbs from there to the nearest object with a handler,
// for presses and for drags separately. One finger has the interface at a time; others are ignored meanwhile.
#pragma once

#include "engine/scene/event.h"

namespace engine {

// In pixels from the bottom left.
struct PointerEvent {
  Vec2 position{0};
  Vec2 delta{0};  // since the last frame
  Vec2 start{0};
  bool canceled = false;  // the finger did not lift: the touch was taken away, or the control was hidden
};

// A second base class for a component. Every down is followed by an up, unless the component is destroyed.
class PressHandler {
 public:
  virtual void OnPointerDown(const PointerEvent& /*event*/) {}
  // Comes early when the press turns into a drag of another object.
  virtual void OnPointerUp(const PointerEvent& /*event*/) {}
  // After the up, when the finger lifted over the object and dragged nothing.
  virtual void OnPointerClick(const PointerEvent& /*event*/) {}

 protected:
  ~PressHandler() = default;
};

// A second base class for a component. Every begin is followed by an end, unless the component is destroyed.
class DragHandler {
 public:
  virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
  // In each frame in which the finger moves.
  virtual void OnDrag(const PointerEvent& /*event*/) {}
  virtual void OnEndDrag(const PointerEvent& /*event*/) {}

  // False leaves a drag in that direction to an object further up, if one wants it.
  virtual bool WantsDrag(Vec2 /*direction*/) const { return true; }
  // A finger has landed on or below the object. True keeps that touch from pressing anything.
  virtual bool CatchTouch() { return false; }
  // The mouse wheel has turned over the object. False passes it further up.
  virtual bool TakeWheel(float /*notches*/) { return false; }

 protected:
  ~DragHandler() = default;
};

// Makes its object's rectangle stop touches, as a panel or a dimmer must, or enlarges that of a small
// control.
class TouchArea : public Component {
 public:
  static void Describe(Type<TouchArea>& type) { type.Field("margin", &TouchArea::margin); }

  float margin = 0;
};

// Offers presses to content. What they call can read currentPointer().
class PressEvents : public Component, public PressHandler {
 public:
  static void Describe(Type<PressEvents>& type) {
    type.Field("onDown", &PressEvents::onDown)
        .Field("onUp", &PressEvents::onUp)
        .Field("onClick", &PressEvents::onClick);
  }
  void OnPointerDown(const PointerEvent&) override { onDown.Emit(); }
  void OnPointerUp(const PointerEvent&) override { onUp.Emit(); }
  void OnPointerClick(const PointerEvent&) override { onClick.Emit(); }

  Event onDown, onUp, onClick;
};

// Offers drags to content. What they call can read currentPointer().
class DragEvents : public Component, public DragHandler {
 public:
  static void Describe(Type<DragEvents>& type) {
    type.Field("onBegin", &DragEvents::onBegin)
        .Field("onDrag", &DragEvents::onDrag)
        .Field("onEnd", &DragEvents::onEnd);
  }
  void OnBeginDrag(const PointerEvent&) override { onBegin.Emit(); }
  void OnDrag(const PointerEvent&) override { onDrag.Emit(); }
  void OnEndDrag(const PointerEvent&) override { onEnd.Emit(); }

  Event onBegin, onDrag, onEnd;
};

// The event that is being handled, or the last one.
const PointerEvent& currentPointer();

// Whether that touch landed on the interface and has it now, even if what it pressed has gone since.
bool InterfaceHolds(int touchId);

// The frame's step that hands out the touches and the wheel.
void DispatchPointer();

}  // namespace engine
