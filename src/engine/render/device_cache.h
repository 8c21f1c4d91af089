// What the graphics device holds for each resource of one kind, for as long as the resource lives.
#pragma once

#include <unordered_map>

#include "engine/content/asset.h"

namespace engine {

template <class Resource, class Copy>
class DeviceCache {
 public:
  Copy* Find(const Resource& resource) {
    const auto found = entries_.find(&resource);
    return found == entries_.end() || found->second.owner.expired() ? nullptr : &found->second.copy;
  }
  // Replaces an earlier copy.
  Copy& Put(const Asset<Resource>& resource, Copy copy) {
    return entries_.insert_or_assign(resource.get(), Entry{resource.weak(), std::move(copy)})
        .first->second.copy;
  }
  void DropOrphans() {
    std::erase_if(entries_, [](const auto& entry) { return entry.second.owner.expired(); });
  }
  int size() const { return static_cast<int>(entries_.size()); }

 private:
  struct Entry {
    std::weak_ptr<Resource> owner;
    Copy copy;
  };

  std::unordered_map<const Resource*, Entry> entries_;
};

}  // namespace engine
