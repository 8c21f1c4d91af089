// Reads the tags of a text: <color=…>, </color> and <br>.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/color.h"

namespace engine {

struct ColoredText {
  std::u32string characters;
  std::vector<std::optional<Color32>> colors;  // one for each; none outside colour tags
};

// Any other tag, and one that names no colour, stays as text.
ColoredText ParseRichText(std::string_view text);
// The same into `result`, which keeps its memory.
void ParseRichText(std::string_view text, ColoredText& result);

}  // namespace engine
