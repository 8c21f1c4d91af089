// One layer of one note while it sounds.
#pragma once

#include <cstdint>

#include "engine/audio/block.h"
#include "engine/audio/sound.h"
#include "engine/core/random.h"

namespace engine {

class Voice {
 public:
  // The note and the layer must outlive it.
  Voice(const Note& note, const Layer& layer, std::uint64_t seed);

  bool finished() const { return block_ >= blocks_; }
  void AddBlock(StereoBlock& out);

 private:
  // A state-variable filter, which stays stable while its frequency moves.
  struct Filter {
    enum class Pass { Low, Band };
    void Apply(Block& samples, Pass pass, float hz, float quality);

    float band = 0;
    float low = 0;
  };

  float Frequency(float time) const;
  float Envelope(float time) const;
  void Oscillate(Block& samples, float hz, float time);
  void MakeNoise(Block& samples, float hz);

  const Note* note_;
  const Layer* layer_;
  float baseHz_;
  float leftGain_;
  float rightGain_;
  int blocks_;
  int block_ = 0;
  float envelope_ = 0;
  std::uint32_t phase_ = 0;  // a whole turn is 2^32
  std::uint32_t fmPhase_ = 0;
  Random random_;
  Filter noiseFilter_;
  Filter lowpass_;
};

}  // namespace engine
