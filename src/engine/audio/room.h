// The small, soft reverberation that all sounds share.
#pragma once

#include <vector>

#include "engine/audio/block.h"

namespace engine {

class Room {
 public:
  static constexpr float kRingSeconds = 1.2f;  // to fall by 60 dB

  Room();

  void AddEchoes(const Block& in, StereoBlock& out);

 private:
  struct Delay {
    float oldest() const { return samples[at]; }
    void Push(float sample);

    std::vector<float> samples;
    std::size_t at = 0;
  };
  struct Wall {
    Delay delay;
    float gain = 0;
    float muffled = 0;
  };

  std::array<Delay, 3> diffusers_;
  std::array<Wall, 8> walls_;
};

}  // namespace engine
