// Declares an enumeration together with the names of its values, for content files and for use as text.
#pragma once

#include <algorithm>

#include "engine/content/codec.h"

// NAMED_ENUM(Side, None = -1, Left, Right); the values given must be plain decimal numbers.
// Values are written Side::Left and convert to int, since the game uses them as keys and text ids.
// The namespace keeps the names of different enumerations apart.
#define NAMED_ENUM(Name, ...)                                                         \
  namespace Name##_values {                                                           \
    enum Name : int { __VA_ARGS__ };                                                  \
    inline const engine::EnumNames<Name>& NamesOf(Name) {                             \
      static const engine::EnumNames<Name> names = NamesFromList<Name>(#__VA_ARGS__); \
      return names;                                                                   \
    }                                                                                 \
    inline int format_as(Name value) { return value; }                                \
  }                                                                                   \
  using Name##_values::Name

// Reads "A = 5, B, C = -1". The names point into `list`.
engine::EnumNames<int> ParseEnumerators(std::string_view list);

template <class E>
engine::EnumNames<E> NamesFromList(std::string_view list) {
  engine::EnumNames<E> names;
  for (const auto& [name, value] : ParseEnumerators(list)) names.emplace_back(name, static_cast<E>(value));
  return names;
}

template <class E>
bool IsDefined(int value) {
  return std::ranges::any_of(NamesOf(E{}), [value](const auto& entry) { return entry.second == value; });
}

// A value without a name gives its number.
template <class E>
std::string NameOf(E value) {
  for (const auto& [name, named] : NamesOf(value)) {
    if (named == value) return std::string(name);
  }
  return std::to_string(static_cast<int>(value));
}
