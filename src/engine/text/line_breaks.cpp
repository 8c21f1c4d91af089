#include "engine/text/line_breaks.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>

namespace engine {
namespace {

// Korean is left out on purpose: it has spaces, and reads best when its words stay whole.
bool IsWrittenWithoutSpaces(char32_t character) {
  const int kind = u_getIntPropertyValue(character, UCHAR_LINE_BREAK);
  return kind == U_LB_COMPLEX_CONTEXT || (kind == U_LB_IDEOGRAPHIC && u_isalpha(character));
}

bool IsBreakingSpace(char32_t character) { return u_isWhitespace(character) || character == U'\u200b'; }

// Spares most languages the loading of ICU's rules and dictionaries.
std::vector<bool> BreaksAtSpaces(std::u32string_view text) {
  constexpr std::u32string_view kClosing = U"!?:;»";  // French sets a space before these
  std::vector<bool> breaks(text.size());
  for (std::size_t i = 1; i < text.size(); ++i) {
    const bool afterSpace = IsBreakingSpace(text[i - 1]) && !IsBreakingSpace(text[i]) &&
                            kClosing.find(text[i]) == kClosing.npos && !(i > 1 && text[i - 2] == U'«');
    const bool afterHyphen = i > 1 && text[i - 1] == '-' && u_isalpha(text[i - 2]) && u_isalpha(text[i]);
    breaks[i] = afterSpace || afterHyphen;
  }
  return breaks;
}

}  // namespace

std::vector<bool> FindLineBreaks(std::u32string_view paragraph, const std::string& language) {
  if (std::ranges::none_of(paragraph, IsWrittenWithoutSpaces)) return BreaksAtSpaces(paragraph);

  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<icu::BreakIterator> finder(
      icu::BreakIterator::createLineInstance(icu::Locale(language.c_str()), status));
  if (U_FAILURE(status)) return BreaksAtSpaces(paragraph);
  icu::UnicodeString text;
  for (const char32_t character : paragraph) text.append(static_cast<UChar32>(character));
  finder->setText(text);

  std::vector<bool> breaks(paragraph.size());
  int unit = 0, next = finder->first();  // ICU counts in UTF-16
  for (std::size_t i = 0; i < paragraph.size(); unit += U16_LENGTH(paragraph[i]), ++i) {
    while (next != icu::BreakIterator::DONE && next < unit) next = finder->next();
    breaks[i] = i > 0 && next == unit;
  }
  return breaks;
}

}  // namespace engine
