// The frame loop's clock, in seconds.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/core/run_state.h"

namespace engine {

struct FrameTime {
  float scale = 1;             // 2 runs the game at double speed, 0 stops it
  float maximumDelta = 0.35f;  // a longer frame counts as this long, so a stall skips little
  float maximumParticleDelta = 0.04f;

  float delta = 0;  // of this frame, scaled
  float unscaledDelta = 0;
  double elapsed = 0;  // since the run began, scaled
  double unscaledElapsed = 0;
  std::int64_t frame = 0;

  void Advance(float realSeconds) {
    unscaledDelta = realSeconds;
    delta = std::min(realSeconds, maximumDelta) * scale;
    elapsed += delta;
    unscaledElapsed += realSeconds;
    ++frame;
  }
  // Time that passed without frames, as while the game was minimised. Clocks see it; animations do not.
  void Skip(double seconds) {
    elapsed += seconds;
    unscaledElapsed += seconds;
  }
};

inline FrameTime& frameTime() { return RunState<FrameTime>(); }

}  // namespace engine
