/*
 * Runs a state machine over the current touches and raises signals as it changes. OnFrame first
 * carries on the gesture in progress, then admits fingers that have just begun, then spends the
 * wheel. One finger goes from Pressing to Panning, a second one makes it Pinching, and Claim
 * silences the rest of the gesture while its position is still tracked. Each gesture ends through
 * Release, which makes the state Idle before listeners hear of it.
 */
#include "engine/input/touch_gestures.h"

#include "engine/core/frame_time.h"
#include "engine/core/screen.h"
#include "engine/ui/pointer.h"
#include "engine/ui/pointer_events.h"

namespace engine {
namespace {

// Distances are fractions of the screen's shorter side.
constexpr float kDoubleTapReach = 0.08f;
constexpr float kSlowestFling = 0.15f;  // a second
constexpr float kNarrowestPinch = 0.04f;
// At 60 frames a second Blend turns this into about 38% of the gap in a frame, so the velocity
// mostly reflects the last few frames.
constexpr float kVelocityMemory = 0.035f;  // seconds
constexpr float kWheelMemory = 0.07f;

float Pixels(float fraction) {
  return fraction * static_cast<float>(std::min(screen().width(), screen().height()));
}

// How much of a gap a smoothing with this time constant closes in the present frame.
float Blend(float seconds) { return 1 - std::exp(-frameTime().unscaledDelta / seconds); }

// The result points into the touches held by Input, so it must not be kept beyond the current
// frame.
const Touch* FindTouch(int id) {
  const auto touches = input().touches();
  const auto found = std::ranges::find(touches, id, &Touch::id);
  return found == touches.end() ? nullptr : &*found;
}

}  // namespace

void TouchGestures::Describe(Type<TouchGestures>& type) {
  type.Field("dragThreshold", &TouchGestures::dragThreshold)
      .Field("longPressSeconds", &TouchGestures::longPressSeconds)
      .Field("doubleTapSeconds", &TouchGestures::doubleTapSeconds)
      .Field("wheelFactor", &TouchGestures::wheelFactor);
}

// Any listener may claim the gesture or disable this component, so the state is read anew after each signal.
void TouchGestures::OnFrame(float) {
  if (touching()) {
    const Touch* touch = FindTouch(finger_);
    // Outside a pinch the first finger stands in for the second, so one null test covers both
    // cases.
    const Touch* second = state_ == State::Pinching ? FindTouch(secondFinger_) : touch;
    if (!touch || !second) {
      Release(Vec2(0));
    } else if (state_ == State::Pinching) {
      FollowPinch(*touch, *second);
    } else {
      // These are separate tests because a press can become a pan, or be claimed, within this
      // frame. With a threshold of 20 pixels, a finger that went from x = 100 to 130 raises
      // `dragStarted` at 100 and then pans from 100 to 130, so nothing of the way is lost.
      if (state_ == State::Pressing) FollowPress(*touch);
      if (state_ == State::Panning) FollowPan(*touch);
      if (state_ == State::Claimed) position_ = touch->position;
      if (touching() && touch->lifted()) Lift(*touch);
    }
  }
  AdmitFingers();
  FollowWheel();
}

void TouchGestures::OnDisable() {
  wheelLeft_ = 0;
  if (touching()) Release(Vec2(0));
}

void TouchGestures::Claim() {
  if (touching()) state_ = State::Claimed;
}

void TouchGestures::AdmitFingers() {
  for (const Touch& touch : input().touches()) {
    // `running` is asked for each touch, since a listener of `pressed` may disable this component
    // during the loop.
    if (touch.phase != TouchPhase::Began || !running()) continue;
    if (InterfaceHolds(touch.id) || IsOverInterface(touch.position)) continue;
    if (state_ == State::Idle) {
      state_ = State::Pressing;
      finger_ = touch.id;
      start_ = position_ = touch.position;
      velocity_ = Vec2(0);
      mayTap_ = true;
      isLong_ = false;
      pressed.Emit();
    } else if (state_ == State::Pressing || state_ == State::Panning) {
      // A further finger is ignored while pinching or claimed. A gesture that has pinched goes on
      // as a pan at most, so it can no longer end in a tap.
      state_ = State::Pinching;
      secondFinger_ = touch.id;
      secondPosition_ = touch.position;
    }
  }
}

void TouchGestures::FollowPress(const Touch& touch) {
  if (touch.phase == TouchPhase::Canceled) return;
  if (Distance(touch.position, start_) > Pixels(dragThreshold)) {
    state_ = State::Panning;
    dragStarted.Emit(start_);
  } else if (mayTap_ && !isLong_ && !touch.lifted() && touch.seconds >= longPressSeconds) {
    // Set before the signal and kept until the next press, so a long press is told once, and Lift
    // can mark the tap as long.
    isLong_ = true;
    longPressed.Emit(start_);
  }
}

void TouchGestures::FollowPan(const Touch& touch) {
  const float seconds = frameTime().unscaledDelta;
  // Lifting is often reported on its own, a moment after the last move; that is no slowing down.
  if (seconds > 0 && !(touch.lifted() && touch.delta == Vec2(0))) {
    velocity_ = Lerp(velocity_, touch.delta / seconds, Blend(kVelocityMemory));
  }
  const Vec2 from = std::exchange(position_, touch.position);
  if (from != position_) panned.Emit(from, position_);
}

void TouchGestures::FollowPinch(const Touch& first, const Touch& second) {
  const auto spread = [this] {
    // The lower bound keeps the ratio from dividing by zero or leaping when the fingers meet.
    // Otherwise a spread that grows from 100 to 150 pixels gives a factor of 1.5.
    return std::max(Distance(position_, secondPosition_), Pixels(kNarrowestPinch));
  };
  const Vec2 from = (position_ + secondPosition_) / 2.0f;
  const float spreadBefore = spread();
  position_ = first.position;
  secondPosition_ = second.position;
  const Vec2 to = (position_ + secondPosition_) / 2.0f;
  if (from != to) panned.Emit(from, to);
  if (state_ == State::Pinching && spread() != spreadBefore) pinched.Emit(to, spread() / spreadBefore);
  if (state_ != State::Pinching || (!first.lifted() && !second.lifted())) return;
  if (first.lifted() && second.lifted()) return Release(Vec2(0));

  // The finger that stays goes on panning.
  const Touch& staying = first.lifted() ? second : first;
  state_ = State::Panning;
  finger_ = staying.id;
  // Panning resumes from the finger that stays; starting from the lifted one would make the map
  // jump by the gap between them.
  position_ = staying.position;
  velocity_ = Vec2(0);
}

void TouchGestures::Lift(const Touch& touch) {
  const bool ended = touch.phase == TouchPhase::Ended;
  // Both answers depend on the state, which Release resets, so they are worked out first.
  const bool isTap = ended && state_ == State::Pressing && mayTap_;
  const bool isFling = ended && state_ == State::Panning && Length(velocity_) >= Pixels(kSlowestFling);
  Release(isFling ? velocity_ : Vec2(0));
  if (!isTap || !running()) return;

  const double now = frameTime().unscaledElapsed;
  // The pause runs from the last lift to this press, not to this lift. After a tap at 10.0 s, a
  // press at 10.2 s lifted at 10.35 s counts as 0.2 s.
  const bool isDouble = !isLong_ && lastTapTime_ && now - touch.seconds - *lastTapTime_ <= doubleTapSeconds &&
                        Distance(start_, lastTapPosition_) <= Pixels(kDoubleTapReach);
  // A double or long tap is forgotten, so a third quick tap is plain again.
  lastTapTime_ = isDouble || isLong_ ? std::nullopt : std::optional(now);
  lastTapPosition_ = start_;
  tapped.Emit(start_, {.isDoubleTap = isDouble, .isLongTap = isLong_});
}

void TouchGestures::Release(Vec2 velocity) {
  state_ = State::Idle;
  released.Emit(velocity);
}

void TouchGestures::FollowWheel() {
  if (!running()) return;
  if (input().wheel() != 0 && !IsOverInterface(input().wheelPosition())) {
    // Turning the wheel back answers at once, whatever was left of the other way.
    if (wheelLeft_ * input().wheel() < 0) wheelLeft_ = 0;
    wheelLeft_ += input().wheel();
    wheelPosition_ = input().wheelPosition();
  }
  if (wheelLeft_ == 0) return;
  // A notch is spread over several frames, but the factors multiply up to `wheelFactor` for the
  // whole notch. A remainder below 0.005 is spent at once, as the smoothing alone would only creep
  // towards zero.
  const float notches = std::abs(wheelLeft_) < 0.005f ? wheelLeft_ : wheelLeft_ * Blend(kWheelMemory);
  wheelLeft_ -= notches;
  pinched.Emit(wheelPosition_, std::pow(wheelFactor, notches));
}

}  // namespace engine
