/*
 * Keeps a list of touching pairs of colliders and tells both objects when a pair joins or leaves
 * it. NoteChanges has to run first in an update, because the later steps read the trigger list,
 * the changed list and the `seen_` notes that it writes. FindEntries then collects new pairs,
 * EndWhere drops old ones, and the new pairs are listed and announced last.
 */
#include "engine/physics/contacts.h"

#include "engine/core/active_list.h"

namespace engine {
namespace {

using Callback = void (Component::*)(Collider&);

void Tell(Collider& own, Collider& other, Callback callback) {
  // By index: a callback may add components.
  for (std::size_t i = 0, count = own.object().components().size(); i < count; ++i) {
    Component& component = *own.object().components()[i];
    if (component.running()) component.Guard([&] { (component.*callback)(other); });
  }
}

void TellBoth(Collider& a, Collider& b, Callback callback) {
  Tell(a, b, callback);
  Tell(b, a, callback);
}

// A ModelCollider has no solid() and so does not count, even with `isTrigger` set. Touch relies on
// this when it dereferences the trigger's solid.
bool ActsAsTrigger(const Collider& collider) { return collider.isTrigger && collider.solid(); }

}  // namespace

template <class Predicate>
void Contacts::EndWhere(const Predicate& ended) {
  for (std::size_t i = 0; i < touching_.size();) {
    const Pair pair = touching_[i];
    if (ended(*pair.trigger, *pair.other)) {
      // Removed before the callbacks, so that an EndAllOf reached from one of them does not end
      // the same pair again. `i` stays, as the next pair has moved into its place.
      touching_.erase(touching_.begin() + static_cast<std::ptrdiff_t>(i));
      TellBoth(*pair.trigger, *pair.other, &Component::OnTriggerExit);
    } else {
      ++i;
    }
  }
}

void Contacts::Update() {
  NoteChanges();
  // Done before any callback runs, while the plain pointers in `triggers_` and `changed_` are
  // fresh.
  FindEntries();
  EndWhere([](const Collider& trigger, const Collider& other) {
    if (!trigger.running() || !other.running()) return true;
    if (!Changed(trigger, other)) return false;
    if (ActsAsTrigger(trigger)) return !Touch(trigger, other);
    // Where the first has lost its role as trigger, the pair lasts as long as the second is one
    // and still touches it.
    return !ActsAsTrigger(other) || !Touch(other, trigger);
  });
  for (const Pair& pair : entering_) {
    // An earlier callback may have switched one of them off.
    if (!pair.trigger->running() || !pair.other->running()) continue;
    touching_.push_back(pair);
    TellBoth(*pair.trigger, *pair.other, &Component::OnTriggerEnter);
  }
}

void Contacts::EndAllOf(Collider& collider) {
  EndWhere([&](const Collider& a, const Collider& b) { return &a == &collider || &b == &collider; });
}

void Contacts::NoteChanges() {
  triggers_.clear();
  changed_.clear();
  Active<Collider>().ForEach([this](Collider& collider) {
    if (ActsAsTrigger(collider)) triggers_.push_back(&collider);
  });
  if (triggers_.empty() && touching_.empty()) return;

  Active<Collider>().ForEach([this](Collider& collider) {
    collider.Refresh();
    Collider::Seen& seen = collider.seen_;
    const bool isTrigger = ActsAsTrigger(collider);
    // A trigger that has just stopped must let go of what it only passed through.
    seen.changed = seen.pose != collider.poses_ || seen.wasTrigger != isTrigger || seen.travel != Vec3(0);
    if (!seen.changed) return;
    const Vec3 center = isTrigger ? collider.solid()->center : Vec3(0);
    // A trigger that goes from x = 0 to x = 5 and stops has a travel of 5 in this search. The next
    // one still counts it as changed and sets travel to 0; the one after finds it unchanged. A
    // collider that has just become a trigger has no earlier centre to measure from, so its travel
    // is 0.
    const Vec3 travel = isTrigger && seen.wasTrigger ? center - seen.center : Vec3(0);
    seen = {.pose = collider.poses_,
            .wasTrigger = isTrigger,
            .changed = true,
            .center = center,
            .travel = travel};
    changed_.push_back(&collider);
  });
}

void Contacts::FindEntries() {
  entering_.clear();
  for (Collider* trigger : triggers_) {
    const auto consider = [&](Collider& other) {
      if (!Touch(*trigger, other) || &other.object() == &trigger->object()) return;
      const Pair pair{trigger, other};
      if (!Known(pair)) entering_.push_back(pair);
    };
    if (trigger->seen_.changed) {
      Active<Collider>().ForEach(consider);
    } else {
      for (Collider* other : changed_) consider(*other);
    }
  }
}

// Two triggers can find each other from both sides in one search, so a pair is matched in either
// order.
bool Contacts::Known(const Pair& pair) const {
  const auto same = [&](const Pair& known) {
    return known == pair || known == Pair{pair.other, pair.trigger};
  };
  return std::ranges::any_of(touching_, same) || std::ranges::any_of(entering_, same);
}

bool Contacts::Touch(const Collider& trigger, const Collider& other) {
  const Vec3 travel = trigger.seen_.travel;
  const Bounds& now = trigger.bounds_;
  if (!Overlap({glm::min(now.min, now.min - travel), glm::max(now.max, now.max - travel)}, other.bounds_)) {
    return false;
  }
  // Tried all along its way, in strides too short for anything to slip between them.
  constexpr float kShortestStride = 0.01f;
  constexpr int kMostStrides = 256;
  Solid solid = *trigger.solid();
  const Vec3 end = solid.center;
  const float stride = std::max(solid.thickness(), kShortestStride);
  // With a thickness of 0.5 and a travel of 5 this makes 10 strides, tried from the present place
  // backwards. A trigger at rest gets one. Past the cap the strides grow longer instead of more
  // numerous.
  const int strides = std::clamp(RoundToInt(std::ceil(Length(travel) / stride)), 1, kMostStrides);
  for (int i = 0; i < strides; ++i) {
    solid.center = end - travel * (static_cast<float>(i) / static_cast<float>(strides));
    if (other.Overlaps(solid)) return true;
  }
  return false;
}

}  // namespace engine
