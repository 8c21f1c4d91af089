// A shared resource from the store: a model, a sprite, a sound, a clip.
#pragma once

#include <memory>

#include "engine/core/ref.h"

namespace engine {

// Like Ref it throws when used empty, but it keeps its target alive.
template <class T>
class Asset {
 public:
  Asset() = default;
  Asset(std::nullptr_t) {}
  Asset(std::shared_ptr<T> target) : target_(std::move(target)) {}

  T* get() const { return target_.get(); }
  explicit operator bool() const { return target_ != nullptr; }
  T* operator->() const { return &**this; }
  T& operator*() const {
    if (!target_) throw EmptyHandle(typeid(T));
    return *target_;
  }
  bool operator==(const Asset&) const = default;
  // For caches, which must not keep the target alive.
  std::weak_ptr<T> weak() const { return target_; }

 private:
  std::shared_ptr<T> target_;
};

}  // namespace engine
