/*
 * Compares a translation with the English texts, id by id. Faults lists first the English ids
 * whose text is missing or has other marks, then the ids that English lacks; MarksOf extracts the
 * marks. An empty result means that ids and marks agree.
 */
#include "services/texts/translations.h"

#include <algorithm>
#include <regex>

#include "engine/core/format.h"

using namespace engine;

namespace {

std::string Joined(const std::vector<std::string>& marks) {
  if (marks.empty()) return "none";
  std::string joined = marks[0];
  for (std::size_t i = 1; i < marks.size(); ++i) joined += " " + marks[i];
  return joined;
}

}  // namespace

std::vector<std::string> Translations::MarksOf(std::string_view text) {
  static const std::regex mark(
      R"(<(?:NAME|NUM|VALUE|LEVEL|BUILDING|ITEM|BR|br|VR)>|<color=[^<>]*>|</color>|\^)");
  std::vector<std::string> marks;
  for (std::cregex_iterator found(text.data(), text.data() + text.size(), mark), end; found != end; ++found)
    marks.push_back(found->str());
  // Sorted because a translation may place its marks in another order; their number still counts,
  // so one <NUM> against two is a fault.
  std::ranges::sort(marks);
  return marks;
}

std::vector<std::string> Translations::Faults(const TextMap& english, const TextMap& translation) {
  std::vector<std::string> faults;
  for (const auto& [id, text] : english) {
    const std::string* translated = translation.Find(id);
    if (!translated) {
      faults.push_back(Format("{}: missing", id));
      continue;
    }
    // A color tag is compared with its value, so another color counts as a difference.
    const std::vector<std::string> expected = MarksOf(text), found = MarksOf(*translated);
    if (found != expected)
      faults.push_back(Format("{}: has {} in place of {}", id, Joined(found), Joined(expected)));
  }
  for (const auto& [id, text] : translation) {
    if (!english.contains(id)) faults.push_back(Format("{}: not in English", id));
  }
  return faults;
}
