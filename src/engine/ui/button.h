// Does something when its object's rectangle is tapped.
#pragma once

#include "engine/ui/pointer_events.h"

namespace engine {

class Button : public Component, public PressHandler {
 public:
  static void Describe(Type<Button>& type);
  void OnEnable() override { ShowState(); }
  void OnPointerClick(const PointerEvent&) override {
    if (interactable_) onClick.Emit();
  }

  // A button that is not interactable still stops touches.
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);

  Event onClick;
  bool greyWhenIdle = true;  // the images on and below it are grey while it is not interactable

 private:
  void ShowState();

  bool interactable_ = true;
  bool greyed_ = false;
};

}  // namespace engine
