// Random numbers that repeat exactly for a seed, on every machine.
#pragma once

#include <cstdint>

#include "engine/core/run_state.h"

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0) : state_(seed) {}

  void Seed(std::uint64_t seed) { state_ = seed; }

  // From `min` up to but not including `max`; `min` when the range is empty.
  int Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint64_t>(std::int64_t{max} - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
  }
  // From `min` to `max`, both included.
  float Range(float min, float max) { return min + (max - min) * Value(); }
  // From 0 to 1, both included.
  float Value() { return static_cast<float>(Next() >> 40) / 0xFFFFFF; }

 private:
  // SplitMix64.
  std::uint64_t Next() {
    std::uint64_t bits = state_ += 0x9E3779B97F4A7C15;
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
    return bits ^ (bits >> 31);
  }

  std::uint64_t state_;
};

// The generator that the game's rules share. Mere decoration uses one of its own, so that the look of a
// run never changes its outcome.
inline Random& sharedRandom() { return RunState<Random>(); }

}  // namespace engine
