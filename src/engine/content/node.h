// One line of a content file with the lines indented below it. docs/content.md describes the format.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/format.h"

namespace engine {

struct Place {
  std::string_view file;  // lives as long as the process
  int line = 0;
};

// A fault in content; its text reads "file:line: reason".
class ContentError : public std::runtime_error {
 public:
  ContentError(const Place& place, std::string_view reason)
      : std::runtime_error(Format("{}:{}: {}", place.file, place.line, reason)) {}
};

struct Node {
  std::string key;  // the line's first word
  std::vector<std::string> words;
  std::vector<Node> children;  // `name=a,b` on the line itself is a child too, and comes first
  Place place;
  bool onParentLine = false;

  // The last child with that key, so that a later line overrides an earlier one.
  const Node* Find(std::string_view childKey) const;
  const std::string& Word(std::size_t index) const;

  template <class... Args>
  [[noreturn]] void Fail(FormatString<Args...> reason, Args&&... args) const {
    throw ContentError(place, Format(reason, std::forward<Args>(args)...));
  }
};

// The top-level lines of a content file. Throws ContentError.
std::vector<Node> ParseContent(std::string_view fileName, std::string_view text);

}  // namespace engine
