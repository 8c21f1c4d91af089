// Finds which triggers touch which colliders, and tells their objects when that changes.
#pragma once

#include "engine/core/run_state.h"
#include "engine/physics/collider.h"

namespace engine {

class Contacts {
 public:
  // Once a frame. Exits come before entries, and entries in the order the colliders were enabled. Only
  // pairs of which one has changed are measured.
  void Update();
  // For a collider that will not live to see the next update.
  void EndAllOf(Collider& collider);

 private:
  struct Pair {
    Ref<Collider> trigger;
    Ref<Collider> other;
    bool operator==(const Pair&) const = default;
  };

  void NoteChanges();
  void FindEntries();
  static bool Changed(const Collider& a, const Collider& b) { return a.seen_.changed || b.seen_.changed; }
  static bool Touch(const Collider& trigger, const Collider& other);
  bool Known(const Pair& pair) const;
  template <class Predicate>
  void EndWhere(const Predicate& ended);

  std::vector<Pair> touching_;
  // Kept between updates for their capacity.
  std::vector<Pair> entering_;
  std::vector<Collider*> triggers_;
  std::vector<Collider*> changed_;
};

inline Contacts& contacts() { return RunState<Contacts>(); }

}  // namespace engine
