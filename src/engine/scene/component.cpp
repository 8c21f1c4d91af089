/*
 * Moves components through creation, enabling and disabling, and keeps the classes that can be
 * looked up by name. CreateIfActive must come before SyncRunning, which starts nothing that has
 * not been created.
 */
#include "engine/scene/component.h"

#include "engine/scene/world.h"

namespace engine {
namespace {

struct Registry {
  std::map<std::string, const ComponentType*, std::less<>> types;
};

}  // namespace

void Component::SetEnabled(bool enabled) {
  if (std::exchange(enabled_, enabled) != enabled) SyncRunning();
}

void Component::CreateIfActive() {
  if (created_ || destroyed_ || !object_->activeInHierarchy()) return;
  // Set before the callback, so that OnCreate cannot be entered twice if it switches activity
  // itself, and is not repeated after it throws.
  created_ = true;
  Guard([this] { OnCreate(); });
}

void Component::SyncRunning() {
  const bool shouldRun = created_ && enabled_ && !destroyed_ && object_->activeInHierarchy();
  if (shouldRun == running_) return;
  // Also set first: an OnEnable that disables its own component comes back here and is properly
  // stopped.
  running_ = shouldRun;
  if (running_) {
    world().Schedule(*this);
    Guard([this] { OnEnable(); });
  } else {
    world().Unschedule(*this);
    Guard([this] { OnDisable(); });
  }
}

void Component::LogFailure(const std::exception& failure) const {
  LogError("{} on {}: {}", type_->info.name, object_->path(), failure.what());
}

void RegisterComponent(const ComponentType& type) {
  // Registering the same type again changes nothing. The registry keeps only the pointer, so the
  // type must outlive it.
  const auto [entry, isNew] = RunState<Registry>().types.emplace(type.info.name, &type);
  if (entry->second != &type) throw std::logic_error("two component classes are called " + type.info.name);
}

const ComponentType* FindComponentType(std::string_view name) {
  const auto& types = RunState<Registry>().types;
  const auto found = types.find(name);
  return found == types.end() ? nullptr : found->second;
}

}  // namespace engine
