#include "engine/core/ref.h"

#include <vector>

#include "engine/core/type_name.h"

namespace engine {

EmptyHandle::EmptyHandle(const std::type_info& handleType)
    : std::logic_error("used an empty handle to " + TypeName(handleType)) {}

struct Entity::Table {
  std::vector<Slot> slots;
  std::vector<std::uint32_t> vacant;
};

Entity::Table& Entity::table() {
  // Never destroyed: the game's static handles outlive everything else.
  static auto* table = new Table;
  return *table;
}

Entity::Entity() {
  Table& all = table();
  if (all.vacant.empty()) {
    all.vacant.push_back(static_cast<std::uint32_t>(all.slots.size()));
    all.slots.push_back({nullptr, 1});
    slots_ = all.slots.data();
  }
  id_.slot = all.vacant.back();
  all.vacant.pop_back();
  slots_[id_.slot].entity = this;
  id_.generation = slots_[id_.slot].generation;
}

Entity::~Entity() {
  slots_[id_.slot].entity = nullptr;
  // A slot that has used up its generations retires, or an old handle could come back to life.
  if (++slots_[id_.slot].generation != 0) table().vacant.push_back(id_.slot);
}

}  // namespace engine
