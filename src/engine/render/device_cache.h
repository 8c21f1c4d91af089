// What the graphics device holds for each resource of one kind, for as long as the resource lives.
#pragma once

#include <algorithm>
#include <unordered_map>

#include "engine/content/asset.h"

namespace engine {

template <class Resource, class Copy>
class DeviceCache {
 public:
  // `now`, in seconds, marks the copy as used then, for DropIdle.
  Copy* Find(const Resource& resource, double now = 0) {
    const auto found = entries_.find(&resource);
    if (found == entries_.end() || found->second.owner.expired()) return nullptr;
    found->second.lastUse = std::max(found->second.lastUse, now);
    return &found->second.copy;
  }
  // Replaces an earlier copy.
  Copy& Put(const Asset<Resource>& resource, Copy copy, double now = 0) {
    return entries_.insert_or_assign(resource.get(), Entry{resource.weak(), std::move(copy), now})
        .first->second.copy;
  }
  void DropOrphans() {
    std::erase_if(entries_, [](const auto& entry) { return entry.second.owner.expired(); });
  }
  // Also drops the copies last used before `unusedSince`, which are made again when next needed.
  void DropIdle(double unusedSince) {
    std::erase_if(entries_, [unusedSince](const auto& entry) {
      return entry.second.owner.expired() || entry.second.lastUse < unusedSince;
    });
  }
  int size() const { return static_cast<int>(entries_.size()); }

 private:
  struct Entry {
    std::weak_ptr<Resource> owner;
    Copy copy;
    double lastUse = 0;
  };

  std::unordered_map<const Resource*, Entry> entries_;
};

}  // namespace engine
