// The enabled components of one kind, in the order they were enabled.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/run_state.h"

namespace engine {

// Members join in OnEnable and leave in OnDisable, also in the middle of a walk.
template <class T>
class ActiveList {
 public:
  void Add(T* member) {
    // A list that is never walked, such as the renderer's in a run without one, must not grow for ever.
    if (members_.size() == members_.capacity()) CloseGaps();
    members_.push_back(member);
  }
  void Remove(T* member) {
    const auto found = std::find(members_.rbegin(), members_.rend(), member);
    if (found == members_.rend()) return;
    *found = nullptr;
    hasGaps_ = true;
  }

  // Skips members that leave meanwhile; those that join wait for the next walk.
  template <class Visit>
  void ForEach(Visit&& visit) {
    CloseGaps();
    const Walk walk(walks_);
    for (std::size_t i = 0, count = members_.size(); i < count; ++i) {
      if (T* member = members_[i]) visit(*member);
    }
  }

 private:
  struct Walk {
    explicit Walk(int& counter) : walks(++counter) {}
    ~Walk() { --walks; }
    int& walks;
  };

  void CloseGaps() {
    if (walks_ == 0 && std::exchange(hasGaps_, false)) std::erase(members_, nullptr);
  }

  std::vector<T*> members_;
  int walks_ = 0;
  bool hasGaps_ = false;
};

template <class T>
ActiveList<T>& Active() {
  return RunState<ActiveList<T>>();
}

}  // namespace engine
