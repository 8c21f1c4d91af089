/*
 * Turns a queue of events into one steady state for each frame. BeginFrame drops or ages the
 * touches of the last frame and clears the per-frame values, then hands the waiting events, oldest
 * first, to the Apply overloads. The first refusal stops the loop, so that event and whatever
 * waits behind it keep their order for a later frame.
 */
#include "engine/input/input.h"

namespace engine {

void Input::BeginFrame(float realSeconds) {
  std::erase_if(touches_, [](const Touch& touch) { return touch.lifted(); });
  for (Touch& touch : touches_) {
    touch.phase = cancel_ ? TouchPhase::Canceled : TouchPhase::Held;
    touch.delta = Vec2(0);
    touch.seconds += realSeconds;
  }
  cancel_ = false;
  wheel_ = 0;
  pressed_.reset();
  typedText_.clear();

  const auto apply = [this](const auto& event) { return Apply(event); };
  while (!waiting_.empty() && std::visit(apply, waiting_.front())) waiting_.pop_front();
  if (const Touch* touch = primary()) pointerPosition_ = touch->position;
}

bool Input::Apply(const TouchEvent& event) {
  const auto touch = std::ranges::find(touches_, event.id, &Touch::id);
  if (touch == touches_.end()) {
    if (event.phase == TouchPhase::Began) {
      touches_.push_back({.id = event.id, .position = event.position, .start = event.position});
    }
    // A move or lift of an unknown touch is dropped; giving false for it would leave the queue
    // stuck.
    return true;
  }
  // A touch is seen first where it landed, and last where it lifted.
  if (touch->phase != TouchPhase::Held) return false;
  touch->phase = event.phase == TouchPhase::Began ? TouchPhase::Held : event.phase;
  touch->delta += event.position - touch->position;
  touch->position = event.position;
  return true;
}

bool Input::Apply(const WheelEvent& event) {
  wheel_ += event.notches;
  wheelPosition_ = event.position;
  return true;
}

bool Input::Apply(const KeyEvent& event) {
  const auto index = static_cast<std::size_t>(event.key);
  // An editing key gets a frame to itself, which keeps its order with the text round it.
  if (event.down && (pressed_.any() || !typedText_.empty())) return false;
  // A release need not wait for the next frame, so Pressed can be true while Held is already
  // false.
  held_[index] = event.down;
  if (event.down) pressed_.set(index);
  return true;
}

bool Input::Apply(const TextEvent& event) {
  if (pressed_.any()) return false;
  typedText_ += event.text;
  return true;
}

}  // namespace engine
