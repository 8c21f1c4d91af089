#include "engine/flat/painter.h"

namespace engine {

bool Painter::standsAlone() const {
  for (const Object* above = &object(); above; above = above->parent().get()) {
    for (const auto& component : above->components()) {
      const auto* painter = dynamic_cast<const Painter*>(component.get());
      if (painter && painter != this && painter->isContainer()) return false;
    }
  }
  return true;
}

}  // namespace engine
