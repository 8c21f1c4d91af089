// A value shown as a length: a bar that only shows it, and a slider that lets the player set it.
#pragma once

#include "engine/ui/pointer_events.h"

namespace engine {

class Bar : public Component {
 public:
  static void Describe(Type<Bar>& type);
  void OnEnable() override { Show(); }

  // Kept between the ends; what is not a number, such as 0 / 0, counts as the lower one.
  float value() const { return value_ > minValue ? std::min(value_, maxValue) : minValue; }
  void SetValue(float value);
  // From 0 to 1.
  float fraction() const { return maxValue > minValue ? (value() - minValue) / (maxValue - minValue) : 0; }

  float minValue = 0;
  float maxValue = 1;
  Ref<Object> fill;        // its right anchor follows the value
  Ref<Object> handle;      // both its anchors do
  bool roundEnds = false;  // a fill that shows at all is at least as long as it is high

 private:
  void Show();

  float value_ = 0;
};

class Slider : public Bar, public PressHandler, public DragHandler {
 public:
  static void Describe(Type<Slider>& type);
  void OnPointerDown(const PointerEvent& event) override { MoveTo(event.position); }
  void OnDrag(const PointerEvent& event) override { MoveTo(event.position); }

  bool interactable = true;
  bool wholeNumbers = false;
  Event onChange;  // by the player, not by SetValue

 private:
  void MoveTo(Vec2 screenPoint);
};

}  // namespace engine
