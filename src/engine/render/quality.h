// What each of the quality levels draws.
#pragma once

#include <array>

#include "engine/core/screen.h"

namespace engine {

// Multisampling looks best, but without a graphics card it costs as much as all the rest of a frame.
enum class Edges { Jagged, Filtered, Multisampled };

struct Quality {
  int shadowSize = 0;  // texels along the shadow map's shorter side; 0 draws no shadows
  int shadowTaps = 1;  // 1, 2 or 4: the more, the softer
  Edges edges = Edges::Jagged;
  bool seaDetail = false;  // ripples and wave glints
};

inline constexpr std::array<Quality, Screen::kHighestQuality + 1> kQualities{{
    {.shadowSize = 0, .shadowTaps = 1, .edges = Edges::Jagged, .seaDetail = false},
    {.shadowSize = 512, .shadowTaps = 1, .edges = Edges::Jagged, .seaDetail = true},
    {.shadowSize = 768, .shadowTaps = 1, .edges = Edges::Filtered, .seaDetail = true},
    {.shadowSize = 768, .shadowTaps = 2, .edges = Edges::Filtered, .seaDetail = true},
    {.shadowSize = 1280, .shadowTaps = 4, .edges = Edges::Multisampled, .seaDetail = true},
    {.shadowSize = 2048, .shadowTaps = 4, .edges = Edges::Multisampled, .seaDetail = true},
}};

inline const Quality& CurrentQuality() {
  return kQualities[std::clamp(screen().quality, 0, Screen::kHighestQuality)];
}

}  // namespace engine
