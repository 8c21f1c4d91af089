/*
 * Reads a set of layers from words of content, applied from left to right.
 */
#include "engine/scene/layers.h"

#include "engine/content/expression.h"

namespace engine {

Layers Codec<Layers>::Take(Words& words) {
  Layers layers{0};
  do {
    const std::string_view word = words.Next();
    const bool without = word.starts_with('-');
    const auto layer = ParseNumber(word.substr(without ? 1 : 0));
    if (word != "all" && !(layer && *layer >= 0 && *layer <= 31)) words.line.Fail("`{}` is no layer", word);
    const LayerMask mask = layer ? MaskOf(static_cast<int>(*layer)) : kAllLayers;
    // Order matters: `all -5` leaves out layer 5, while `-5 all` ends with all 32 layers.
    layers.mask = without ? layers.mask & ~mask : layers.mask | mask;
  } while (!words.done());
  return layers;
}

}  // namespace engine
