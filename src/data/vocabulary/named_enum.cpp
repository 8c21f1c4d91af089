/*
 * Turns the source text of an enumerator list into names and values, counting as the language
 * does: a value that is left out is the previous one plus 1, or 0 at the start.
 */
#include "data/vocabulary/named_enum.h"

#include <charconv>

namespace {

std::string_view Trimmed(std::string_view text) {
  while (text.starts_with(' ')) text.remove_prefix(1);
  while (text.ends_with(' ')) text.remove_suffix(1);
  return text;
}

}  // namespace

engine::EnumNames<int> ParseEnumerators(std::string_view list) {
  engine::EnumNames<int> names;
  while (!Trimmed(list).empty()) {
    const std::string_view entry = list.substr(0, list.find(','));
    list.remove_prefix(std::min(entry.size() + 1, list.size()));
    const std::size_t equals = entry.find('=');
    int value = names.empty() ? 0 : names.back().second + 1;
    if (equals != std::string_view::npos) {
      const std::string_view digits = Trimmed(entry.substr(equals + 1));
      const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
      // The whole text must be used up, so `0x10` fails at its `x` instead of passing as 0.
      if (error != std::errc() || end != digits.data() + digits.size()) {
        throw std::logic_error(engine::Format("`{}` needs a plain number", Trimmed(entry)));
      }
    }
    names.emplace_back(Trimmed(entry.substr(0, equals)), value);
  }
  return names;
}
