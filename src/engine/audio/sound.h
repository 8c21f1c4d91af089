// An effect or a tune, kept as its notes; the samples are made while it plays. See docs/sounds.md.
#pragma once

#include "engine/audio/instrument.h"
#include "engine/content/asset.h"

namespace engine {

struct Note {
  Asset<Instrument> instrument;
  float start = 0;  // seconds
  float held = 0;
  float pitch = 0;  // semitones above A4
  float slide = 0;  // semitones, covered while it is held
  float volume = 1;
  float pan = 0;  // -1 is left, 1 right
};

struct Sound {
  static constexpr std::string_view kKind = "sound";
  static std::shared_ptr<Sound> Load(const Node& declaration);

  std::vector<Note> notes;  // by their start
  float length = 0;         // seconds until the last note has died away
  float loopLength = 0;     // seconds from one round to the next: a tune's bars, an effect's length
  float room = 0.1f;        // how much of it reverberates
};

}  // namespace engine
