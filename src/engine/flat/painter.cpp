#include "engine/flat/painter.h"

namespace engine {

bool Painter::standsAlone() const {
  // Every pass asks this of every image and label, and the search is slow.
  if (knownContainer_ && object().IsWithin(knownContainer_->object())) return false;
  for (const Object* above = &object(); above; above = above->parent().get()) {
    for (const auto& component : above->components()) {
      auto* painter = dynamic_cast<Painter*>(component.get());
      if (!painter || painter == this || !painter->isContainer()) continue;
      knownContainer_ = painter;
      return false;
    }
  }
  return true;
}

}  // namespace engine
