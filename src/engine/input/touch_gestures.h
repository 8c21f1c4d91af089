// Turns the touches that begin outside the interface into taps, long presses, drags and pinches.
#pragma once

#include "engine/core/signal.h"
#include "engine/input/input.h"
#include "engine/scene/component.h"

namespace engine {

struct TapKind {
  bool isDoubleTap = false;  // the second of two; the first was told as a plain tap, without waiting
  bool isLongTap = false;
};

// A gesture lasts from `pressed` to `released`, which also comes when the touch is cancelled or this
// component is disabled. All points are screen points.
class TouchGestures : public Component {
 public:
  static void Describe(Type<TouchGestures>& type);
  void OnFrame(float dt) override;
  void OnDisable() override;

  bool touching() const { return state_ != State::Idle; }
  // Where the gesture began, and where its finger is or last was.
  Vec2 start() const { return start_; }
  Vec2 position() const { return position_; }

  // Keeps the rest of the gesture for the caller, who follows position(): until `released` there is no
  // tap, pan or pinch.
  void Claim();
  bool claimed() const { return state_ == State::Claimed; }
  // The gesture may still become a drag, but no longer a tap or a long press.
  void ForbidTap() { mayTap_ = false; }

  Signal<> pressed;
  Signal<Vec2> longPressed;
  // With the point that was pressed. Comes before the first pan, so that a listener can claim the gesture.
  Signal<Vec2> dragStarted;
  // From and to, of one finger or of the middle between two.
  Signal<Vec2, Vec2> panned;
  // About a point, by a factor that is above 1 when the fingers spread. The wheel pinches too.
  Signal<Vec2, float> pinched;
  // With the velocity of a fling in pixels a second, or zero.
  Signal<Vec2> released;
  // After `released`.
  Signal<Vec2, TapKind> tapped;

  float dragThreshold = 0.02f;  // of the screen's shorter side
  float longPressSeconds = 0.5f;
  float doubleTapSeconds = 0.3f;
  float wheelFactor = 1.12f;  // for each notch

 private:
  enum class State { Idle, Pressing, Panning, Pinching, Claimed };

  void AdmitFingers();
  void FollowPress(const Touch& touch);
  void FollowPan(const Touch& touch);
  void FollowPinch(const Touch& first, const Touch& second);
  void Lift(const Touch& touch);
  void Release(Vec2 velocity);
  void FollowWheel();

  State state_ = State::Idle;
  int finger_ = 0;
  int secondFinger_ = 0;  // while pinching
  Vec2 start_{0};
  Vec2 position_{0};
  Vec2 secondPosition_{0};
  Vec2 velocity_{0};
  bool mayTap_ = false;
  bool isLong_ = false;
  std::optional<double> lastTapTime_;
  Vec2 lastTapPosition_{0};
  float wheelLeft_ = 0;  // notches not yet turned into pinches
  Vec2 wheelPosition_{0};
};

}  // namespace engine
