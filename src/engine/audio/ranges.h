// Reads the numbers of sounds and instruments, each within the range that the synthesiser can play.
#pragma once

#include "engine/content/codec.h"

namespace engine {

struct Limits {
  float least;
  float most;
};

inline float TakeWithin(Words& words, Limits limits) {
  const float value = Take<float>(words);
  if (value < limits.least || value > limits.most) {
    words.line.Fail("`{}`: {} is not between {} and {}", words.line.key, value, limits.least, limits.most);
  }
  return value;
}

struct Limited {
  float& value;
  Limits limits;
};

// Reads the values of the property `key` in order; without that property they stay as they are.
inline void ReadWithin(Properties& properties, std::string_view key, std::initializer_list<Limited> values) {
  const Node* line = properties.Find(key);
  if (!line) return;
  Properties(*line).Finish();
  Words words(*line);
  for (const Limited& limited : values) limited.value = TakeWithin(words, limited.limits);
  words.Finish();
}

}  // namespace engine
