// What a note sounds like: a few layers, each an oscillator with its own envelope. See docs/sounds.md.
#pragma once

#include <memory>
#include <vector>

#include "engine/content/node.h"

namespace engine {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// Something that is there at the start of a note and dies away within `seconds`.
struct Transient {
  float amount = 0;
  float seconds = 1;
};

struct Layer {
  // Until it is silent, for a note that is held that long.
  float Seconds(float held) const;

  Wave wave = Wave::Sine;
  float level = 1;
  float ratio = 1;  // of the note's frequency
  float hz = 0;     // replaces the note's frequency unless 0

  float attack = 0.004f;
  float decay = 0;  // seconds to fall by 60 dB towards `sustain`; 0 stays at full strength
  float sustain = 0;
  float release = 0;  // seconds from the note's end to silence; 0 lets the decay ring out

  Transient bend;  // semitones
  float vibratoSemitones = 0;
  float vibratoHz = 0;
  float fmRatio = 0;
  Transient fm;       // radians
  float lowpass = 0;  // as a multiple of the layer's frequency; 0 for none
  Transient bright;   // octaves by which the lowpass opens
  float focus = 1;    // how narrow the band of noise is
};

struct Instrument {
  static constexpr std::string_view kKind = "instrument";
  static std::shared_ptr<Instrument> Load(const Node& declaration);

  std::vector<Layer> layers;
};

}  // namespace engine
