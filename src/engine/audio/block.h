// The unit in which sound is made. Notes start, and envelopes and pitches move, from block to block.
#pragma once

#include <array>

namespace engine {

inline constexpr int kSampleRate = 44100;
inline constexpr int kBlockSize = 32;
inline constexpr float kBlockSeconds = float{kBlockSize} / kSampleRate;

using Block = std::array<float, kBlockSize>;

struct StereoBlock {
  Block left{};
  Block right{};
};

// The value at sample `i` of a line that goes from `from` to `to` within a block.
constexpr float Ramp(float from, float to, int i) {
  return from + (to - from) * (static_cast<float>(i) / kBlockSize);
}

}  // namespace engine
