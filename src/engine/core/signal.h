// A list of listeners that may change while it is being told.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/ref.h"

namespace engine {

template <class... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;

  // Listens until `owner` is destroyed or removed, so the listener may capture `this`.
  void Add(Ref<Entity> owner, Listener listener) {
    Prune();
    if (owner) entries_.push_back(std::make_shared<Entry>(Entry{owner, true, std::move(listener)}));
  }
  // Listens for as long as the signal lives.
  void Add(Listener listener) {
    entries_.push_back(std::make_shared<Entry>(Entry{nullptr, false, std::move(listener)}));
  }
  void Remove(Ref<Entity> owner) {
    for (const auto& entry : entries_) {
      if (entry->owner == owner) entry->owner = nullptr;
    }
  }
  void Clear() {
    for (const auto& entry : entries_) {
      entry->owned = true;
      entry->owner = nullptr;
    }
  }
  bool empty() const {
    return std::none_of(entries_.begin(), entries_.end(), [](const auto& entry) { return entry->alive(); });
  }

  // Tells the listeners in the order they came; those added meanwhile hear the next emission. One that
  // fails is logged and does not keep the news from the others.
  void Emit(Args... args) {
    ++emitting_;
    for (std::size_t i = 0, count = entries_.size(); i < count; ++i) {
      const std::shared_ptr<Entry> entry = entries_[i];
      if (entry->alive()) Guarded("listener", [&] { entry->listener(args...); });
    }
    --emitting_;
    Prune();
  }

 private:
  struct Entry {
    Ref<Entity> owner;
    bool owned;
    Listener listener;
    bool alive() const { return !owned || owner; }
  };

  void Prune() {
    if (emitting_ == 0) std::erase_if(entries_, [](const auto& entry) { return !entry->alive(); });
  }

  std::vector<std::shared_ptr<Entry>> entries_;
  int emitting_ = 0;
};

}  // namespace engine
