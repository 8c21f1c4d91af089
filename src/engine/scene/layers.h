// A set of layers as a field of a component.
#pragma once

#include "engine/content/codec.h"
#include "engine/scene/object.h"

namespace engine {

// In content: `layers all`, `layers 0 8 9`, or `layers all -5`.
struct Layers {
  LayerMask mask = kAllLayers;

  bool Has(int layer) const { return (mask & MaskOf(layer)) != 0; }
};

template <>
struct Codec<Layers> {
  static Layers Take(Words& words);
};

}  // namespace engine
