/*
 * Keeps whether a button reacts, and passes the idle look on to its images as a grey flag that
 * they read when they paint.
 */
#include "engine/ui/button.h"

#include "engine/ui/image.h"

namespace engine {

void Button::Describe(Type<Button>& type) {
  type.Field("onClick", &Button::onClick)
      .Field("interactable", &Button::interactable, &Button::SetInteractable)
      .Field("greyWhenIdle", &Button::greyWhenIdle)
      .Operation("SetInteractable", &Button::SetInteractable);
}

void Button::SetInteractable(bool interactable) {
  interactable_ = interactable;
  // While it is not running only the flag changes; OnEnable shows it later.
  if (running()) ShowState();
}

void Button::ShowState() {
  const bool grey = greyWhenIdle && !interactable_;
  if (std::exchange(greyed_, grey) == grey) return;
  for (const Ref<Image> image : object().GetComponentsInChildren<Image>(Inactive::Include)) {
    // Images under a nested button belong to that one, whose own state decides.
    if (image->object().GetComponentInParent<Button>().get() == this) image->onIdleButton_ = grey;
  }
}

}  // namespace engine
