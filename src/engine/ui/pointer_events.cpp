/*
 * Follows one finger from landing to lift and tells press and drag handlers about it. Each frame
 * carries on with the held finger first and only then lets another land, so a new touch can take
 * over in the frame in which the old one ends. The press and the drag each have an Audience, which
 * remembers who heard the beginning and therefore must hear the end. One Dispatcher holds all of
 * this between frames, including the event that currentPointer() hands out.
 */
#include "engine/ui/pointer_events.h"

#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/ui/hit_test.h"

namespace engine {
namespace {

// How far a finger may slip without dragging, as a share of the screen's shorter side.
constexpr float kSlip = 0.02f;

// The handlers on one object that have been told of a beginning and are owed its end.
template <class Handler>
class Audience {
 public:
  using Callback = void (Handler::*)(const PointerEvent&);

  void Gather(Ref<Object> object) {
    object_ = object;
    members_.clear();
    if (!object) return;
    ForEachRunning<Handler>(
        *object, [this](Handler& handler) { members_.push_back(dynamic_cast<Component&>(handler)); });
  }
  Ref<Object> object() const { return object_; }
  // An empty audience is not listening, and any_of then ends the test before `object_` is
  // dereferenced.
  bool listening() const {
    const auto running = [](Ref<Component> member) { return member && member->running(); };
    return std::ranges::any_of(members_, running) && Surroundings::Of(*object_).interactable;
  }
  // Beginnings and moves skip handlers that have stopped running; endings pass Inactive::Include,
  // so that a control disabled under the finger can still let go.
  void Tell(Callback callback, const PointerEvent& event, Inactive inactive = Inactive::Skip) const {
    for (const Ref<Component> member : members_) {
      if (!member || (!member->running() && inactive == Inactive::Skip)) continue;
      member->Guard([&] { (dynamic_cast<Handler&>(*member).*callback)(event); });
    }
  }
  // The event is a copy, so `canceled` marks this ending alone. Emptying the audience afterwards
  // keeps the end from being told twice.
  void Dismiss(Callback callback, PointerEvent event, bool canceled) {
    event.canceled = canceled;
    Tell(callback, event, Inactive::Include);
    Gather(nullptr);
  }

 private:
  Ref<Object> object_;
  std::vector<Ref<Component>> members_;
};

// The nearest object from `hit` upwards with a drag handler for which `accepts` holds.
template <class Accepts>
Ref<Object> Offer(Ref<Object> hit, Accepts&& accepts) {
  for (Ref<Object> at = NearestWith<DragHandler>(hit); at; at = NearestWith<DragHandler>(at->parent())) {
    bool accepted = false;
    // Every running handler on the object is asked, even after one has accepted; only the climb to
    // its ancestors stops.
    ForEachRunning<DragHandler>(*at, [&](DragHandler& handler) {
      dynamic_cast<Component&>(handler).Guard([&] { accepted |= accepts(handler); });
    });
    if (accepted) return at;
  }
  return nullptr;
}

class Dispatcher {
 public:
  void Frame() {
    if (finger_) Follow();
    for (const Touch& touch : input().touches()) {
      // `finger_` is tested again for each touch, as Land may have set it. A touch that begins
      // while another is held is never taken up later, since only its first phase counts.
      if (!finger_ && touch.phase == TouchPhase::Began) Land(touch);
    }
    if (const float notches = input().wheel(); notches != 0) {
      Offer(TopHit(input().wheelPosition()),
            [&](DragHandler& handler) { return handler.TakeWheel(notches); });
    }
  }

  bool Holds(int touchId) const { return finger_ == touchId; }

  PointerEvent event;

 private:
  void Land(const Touch& touch) {
    hit_ = TopHit(touch.position);
    // A miss leaves the finger free, so InterfaceHolds() stays false for that touch.
    if (!hit_) return;
    finger_ = touch.id;
    slipped_ = dragged_ = false;
    event = {.position = touch.position, .start = touch.position};
    // A caught touch still holds the interface and can become a drag; it just has nobody to press.
    if (Offer(hit_, [](DragHandler& handler) { return handler.CatchTouch(); })) return;
    press_.Gather(NearestWith<PressHandler>(hit_));
    press_.Tell(&PressHandler::OnPointerDown, event);
  }

  void Follow() {
    const auto touches = input().touches();
    const auto touch = std::ranges::find(touches, *finger_, &Touch::id);
    // A touch that has dropped out of the list without a lift counts as canceled.
    const bool canceled = touch == touches.end() || touch->phase == TouchPhase::Canceled;
    if (canceled || !press_.listening()) press_.Dismiss(&PressHandler::OnPointerUp, event, true);
    if (canceled || !drag_.listening()) drag_.Dismiss(&DragHandler::OnEndDrag, event, true);
    if (canceled) return finger_.reset();

    event.delta = touch->position - event.position;
    event.position = touch->position;
    // On a 1080 by 1920 screen this is 21.6 pixels.
    const float slip = kSlip * static_cast<float>(std::min(screen().width(), screen().height()));
    if (!slipped_ && Distance(event.position, event.start) > slip) BeginDrag();
    if (event.delta != Vec2(0)) drag_.Tell(&DragHandler::OnDrag, event);
    if (touch->lifted()) Lift();
  }

  void BeginDrag() {
    // Set before anything can return, so a touch gets a single chance to become a drag.
    slipped_ = true;
    if (!hit_ || !hit_->activeInHierarchy()) return;
    const Vec2 direction = event.position - event.start;
    const Ref<Object> keen = Offer(hit_, [&](DragHandler& handler) { return handler.WantsDrag(direction); });
    // If no handler wants this direction, the nearest one gets the drag all the same.
    drag_.Gather(keen ? keen : NearestWith<DragHandler>(hit_));
    if (!drag_.object()) return;
    dragged_ = true;
    // An object that handles both keeps its press and gets the up at the lift, though `dragged_`
    // rules out a click.
    if (drag_.object() != press_.object()) press_.Dismiss(&PressHandler::OnPointerUp, event, true);
    drag_.Tell(&DragHandler::OnBeginDrag, event);
  }

  void Lift() {
    // A pressed button may shrink away from under a finger that has not moved.
    const Ref<Object> below = TopHit(event.position, slipped_ ? nullptr : hit_.get());
    // Decided before the up is told, because a handler may move or hide what lies under the
    // finger.
    const bool click = !dragged_ && NearestWith<PressHandler>(below) == press_.object();
    press_.Tell(&PressHandler::OnPointerUp, event, Inactive::Include);
    if (click) press_.Tell(&PressHandler::OnPointerClick, event);
    press_.Gather(nullptr);
    drag_.Dismiss(&DragHandler::OnEndDrag, event, false);
    finger_.reset();
  }

  std::optional<int> finger_;
  Ref<Object> hit_;
  Audience<PressHandler> press_;
  Audience<DragHandler> drag_;
  // Past the slip distance, whether or not anyone took the drag. `dragged_` needs a taker, so a
  // slip that nobody took can still end in a click.
  bool slipped_ = false;
  bool dragged_ = false;
};

}  // namespace

const PointerEvent& currentPointer() { return RunState<Dispatcher>().event; }

bool InterfaceHolds(int touchId) { return RunState<Dispatcher>().Holds(touchId); }

void DispatchPointer() { RunState<Dispatcher>().Frame(); }

}  // namespace engine
