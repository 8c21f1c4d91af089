// What each of the quality levels draws.
#pragma once

#include <array>

#include "engine/core/screen.h"

namespace engine {

struct Quality {
  int shadowSize = 0;  // texels along the shadow map's shorter side; 0 draws no shadows
  bool softShadows = false;
  int samples = 0;         // of multisampling
  bool seaDetail = false;  // ripples and wave glints
};

inline constexpr std::array<Quality, Screen::kHighestQuality + 1> kQualities{{
    {.shadowSize = 0, .softShadows = false, .samples = 0, .seaDetail = false},
    {.shadowSize = 512, .softShadows = false, .samples = 0, .seaDetail = true},
    {.shadowSize = 768, .softShadows = false, .samples = 0, .seaDetail = true},
    {.shadowSize = 1024, .softShadows = true, .samples = 4, .seaDetail = true},
    {.shadowSize = 1536, .softShadows = true, .samples = 4, .seaDetail = true},
    {.shadowSize = 2048, .softShadows = true, .samples = 4, .seaDetail = true},
}};

inline const Quality& CurrentQuality() {
  return kQualities[std::clamp(screen().quality, 0, Screen::kHighestQuality)];
}

}  // namespace engine
