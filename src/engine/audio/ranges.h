// Reads the numbers of sounds and instruments, each within the range that the synthesiser can play.
#pragma once

#include "engine/content/codec.h"

namespace engine {

struct Limits {
  float least;
  float most;
};

struct Limited {
  float& value;
  Limits limits;
};

// Reads the values of the property `key` in order; without that property they stay as they are.
inline void ReadWithin(Properties& properties, std::string_view key, std::initializer_list<Limited> values) {
  properties.With(key, [&](Words& words) {
    for (const auto& [value, limits] : values) value = TakeWithin(words, limits.least, limits.most);
  });
}

}  // namespace engine
