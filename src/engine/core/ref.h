// Handles to objects and components that read as none once their target is destroyed.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <typeinfo>

namespace engine {

// Thrown when an empty handle is used.
class EmptyHandle : public std::logic_error {
 public:
  explicit EmptyHandle(const std::type_info& handleType);
};

// What a Ref can point at. Each takes a slot in one table; the slot's generation moves on when it dies.
class Entity {
 public:
  struct Id {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0 is never alive
    bool operator==(const Id&) const = default;
  };

  Entity();
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;
  virtual ~Entity();

  Id id() const { return id_; }
  static Entity* Find(Id id) {
    if (id.generation == 0) return nullptr;
    const Slot& slot = slots_[id.slot];
    return slot.generation == id.generation ? slot.entity : nullptr;
  }

 private:
  struct Slot {
    Entity* entity;
    std::uint32_t generation;
  };
  struct Table;
  static Table& table();

  static inline Slot* slots_ = nullptr;
  Id id_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  template <std::derived_from<T> U>
  Ref(U* target) : id_(target ? target->id() : Entity::Id{}) {}
  template <std::derived_from<T> U>
  Ref(U& target) : id_(target.id()) {}
  template <class U>
  requires(!std::same_as<U, T> && std::derived_from<U, T>) Ref(const Ref<U>& other) : id_(other.id()) {}

  T* get() const { return static_cast<T*>(Entity::Find(id_)); }
  explicit operator bool() const { return Entity::Find(id_) != nullptr; }
  T* operator->() const { return &**this; }
  T& operator*() const {
    T* target = get();
    if (!target) throw EmptyHandle(typeid(T));
    return *target;
  }

  // None unless the target is a U.
  template <class U>
  Ref<U> As() const {
    return dynamic_cast<U*>(get());
  }

  // Stays the same after the target has gone, which tells "was never set" from "has died".
  Entity::Id id() const { return id_; }

  // All empty handles are equal.
  friend bool operator==(const Ref& a, const Ref& b) { return Entity::Find(a.id_) == Entity::Find(b.id_); }

 private:
  Entity::Id id_;
};

}  // namespace engine
