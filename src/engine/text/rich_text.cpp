#include "engine/text/rich_text.h"

#include "engine/content/resources.h"
#include "engine/core/run_state.h"
#include "engine/text/unicode.h"

namespace engine {
namespace {

constexpr std::size_t kLongestTag = 48;

// What stands between the angle brackets at the start of `text`, or nothing. Texts are upper-cased with
// their tags, so case cannot matter, and neither can the dot that Turkish gives a capital I.
std::string TagAt(std::u32string_view text) {
  std::string tag;
  if (text.front() != '<') return tag;
  for (const char32_t c : text.substr(1, kLongestTag)) {
    if (c == '>') return tag;
    if (c > 127 && c != U'İ') break;
    tag.push_back(c == U'İ' ? 'i' : static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
  }
  return {};
}

std::optional<Color> ColorOfTag(std::string_view tag) {
  constexpr std::string_view kOpening = "color=";
  if (!tag.starts_with(kOpening)) return std::nullopt;
  std::string name(tag.substr(kOpening.size()));
  std::erase(name, '"');
  const std::optional<Color> forText = resources().FindColor("text." + name);
  return forText ? forText : resources().FindColor(name);
}

// Kept from text to text for its memory.
struct OpenColors {
  std::vector<std::optional<Color32>> stack;
};

}  // namespace

ColoredText ParseRichText(std::string_view text) {
  ColoredText result;
  ParseRichText(text, result);
  return result;
}

void ParseRichText(std::string_view text, ColoredText& result) {
  // Tags only ever shorten a text, so it is read and written in the same place.
  std::u32string& source = result.characters;
  DecodeUtf8(text, source);
  result.colors.clear();
  std::vector<std::optional<Color32>>& open = RunState<OpenColors>().stack;
  open.assign(1, std::nullopt);
  std::size_t length = 0;
  const auto add = [&](char32_t character) {
    source[length++] = character;
    result.colors.push_back(open.back());
  };
  for (std::size_t at = 0; at < source.size(); ++at) {
    const std::string tag = TagAt(std::u32string_view(source).substr(at));
    if (tag == "br") {
      add('\n');
    } else if (tag == "/color") {
      if (open.size() > 1) open.pop_back();
    } else if (const auto color = ColorOfTag(tag)) {
      open.push_back(Color32::From(*color));
    } else {
      add(source[at]);
      continue;
    }
    at += tag.size() + 1;
  }
  source.resize(length);
}

}  // namespace engine
