// A map and a set that are walked in insertion order, so that no rule depends on hashing. References and
// iterators stay valid until their own entry is erased.
#pragma once

#include <initializer_list>
#include <iterator>
#include <list>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/format.h"
#include "engine/core/ref.h"

namespace engine {

// How keys are hashed and told apart.
template <class Key>
struct KeyTraits {
  using Hash = std::hash<Key>;
  using Equal = std::equal_to<Key>;
};

// A handle stays a key of its own after its target has gone, though all empty handles compare equal.
template <class T>
struct KeyTraits<Ref<T>> {
  struct Hash {
    std::size_t operator()(const Ref<T>& key) const { return key.id().slot; }
  };
  struct Equal {
    bool operator()(const Ref<T>& a, const Ref<T>& b) const { return a.id() == b.id(); }
  };
};

// What the map and the set share. An Entry is the key itself, or a pair that starts with it.
template <class Key, class Entry>
class OrderedEntries {
  static constexpr bool kIsSet = std::is_same_v<Key, Entry>;

 public:
  using key_type = Key;
  using value_type = Entry;
  using const_iterator = typename std::list<Entry>::const_iterator;
  using iterator = std::conditional_t<kIsSet, const_iterator, typename std::list<Entry>::iterator>;

  OrderedEntries() = default;
  OrderedEntries(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) insert(entry);
  }
  OrderedEntries(const OrderedEntries& other) {
    for (const Entry& entry : other) insert(entry);
  }
  OrderedEntries(OrderedEntries&&) noexcept = default;
  OrderedEntries& operator=(const OrderedEntries& other) { return *this = OrderedEntries(other); }
  OrderedEntries& operator=(OrderedEntries&&) noexcept = default;

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  bool contains(const Key& key) const { return index_.contains(key); }
  iterator find(const Key& key) {
    const auto found = index_.find(key);
    return found == index_.end() ? end() : found->second;
  }
  const_iterator find(const Key& key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? end() : found->second;
  }

  // Appends the entry. False, and nothing changes, when its key is already there.
  bool insert(Entry entry) {
    if (contains(KeyOf(entry))) return false;
    const iterator added = entries_.insert(entries_.end(), std::move(entry));
    index_.emplace(KeyOf(*added), added);
    return true;
  }
  iterator erase(const_iterator position) {
    index_.erase(KeyOf(*position));
    return entries_.erase(position);
  }
  bool erase(const Key& key) {
    const iterator found = find(key);
    if (found == end()) return false;
    erase(found);
    return true;
  }
  void clear() {
    index_.clear();
    entries_.clear();
  }

  // A copy of the keys, for a walk that adds or erases entries.
  std::vector<Key> keys() const {
    std::vector<Key> all;
    all.reserve(size());
    for (const Entry& entry : entries_) all.push_back(KeyOf(entry));
    return all;
  }

  // The order counts.
  bool operator==(const OrderedEntries& other) const { return entries_ == other.entries_; }

 private:
  static const Key& KeyOf(const Entry& entry) {
    if constexpr (kIsSet) {
      return entry;
    } else {
      return entry.first;
    }
  }

  std::list<Entry> entries_;
  std::unordered_map<Key, iterator, typename KeyTraits<Key>::Hash, typename KeyTraits<Key>::Equal> index_;
};

template <class Key>
using OrderedSet = OrderedEntries<Key, Key>;

template <class Key, class Value>
class OrderedMap : public OrderedEntries<Key, std::pair<const Key, Value>> {
 public:
  using mapped_type = Value;
  using OrderedEntries<Key, std::pair<const Key, Value>>::OrderedEntries;

  // The value, or null.
  Value* Find(const Key& key) {
    const auto found = this->find(key);
    return found == this->end() ? nullptr : &found->second;
  }
  const Value* Find(const Key& key) const {
    const auto found = this->find(key);
    return found == this->end() ? nullptr : &found->second;
  }
  // A copy of the value, or `fallback`.
  Value Get(const Key& key, Value fallback = {}) const {
    const Value* value = Find(key);
    return value ? *value : fallback;
  }

  // Throws std::out_of_range when the key is missing.
  Value& at(const Key& key) { return Require(Find(key), key); }
  const Value& at(const Key& key) const { return Require(Find(key), key); }

  // The value, appended as a default one if need be.
  Value& operator[](const Key& key) {
    if (Value* value = Find(key)) return *value;
    this->insert({key, Value{}});
    return std::prev(this->end())->second;
  }

 private:
  template <class V>
  static V& Require(V* value, const Key& key) {
    if (value) return *value;
    if constexpr (std::is_enum_v<Key>) {
      throw std::out_of_range(Format("no entry for the key {}", static_cast<long long>(key)));
    } else if constexpr (std::is_arithmetic_v<Key> || std::is_convertible_v<Key, std::string_view>) {
      throw std::out_of_range(Format("no entry for the key {}", key));
    } else {
      throw std::out_of_range("no entry for the key");
    }
  }
};

}  // namespace engine
