// The names of the ranking's simulated players. All are invented, and none occurs twice.
#pragma once

#include <string>
#include <vector>

struct StaticPlayerIconData {
  // Whole display names, in several scripts.
  static const std::vector<std::string> FakeName;
  // Adjectives and nouns, for names of two words.
  static const std::vector<std::string> SimNameOne;
  static const std::vector<std::string> SimNameTwo;
};
