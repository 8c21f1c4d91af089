// Merges the static decoration models below an object into as few models as their materials allow, to cut
// draw calls: the scenery of the islands is many small plants, rocks and props.
#pragma once

#include "engine/scene/component.h"

namespace Tessel {

class Quillmesh : public engine::Component {
 public:
  // Batches now. A second run finds no sources left.
  void DoThis();
};

}  // namespace Tessel
