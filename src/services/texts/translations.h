// What a translation must keep of the English texts: every id, and the marks that code replaces or reads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "services/texts/game_language_manager.h"

struct Translations {
  // The placeholders, line breaks, colour tags and "^" of a text, sorted, since word order differs between
  // languages.
  static std::vector<std::string> MarksOf(std::string_view text);
  // One line for each id that the translation lacks or has beyond English, and for each text whose marks
  // differ from the English one's.
  static std::vector<std::string> Faults(const TextMap& english, const TextMap& translation);
};
