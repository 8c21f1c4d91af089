#include "engine/text/unicode.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace engine {

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string characters;
  DecodeUtf8(text, characters);
  return characters;
}

void DecodeUtf8(std::string_view text, std::u32string& characters) {
  characters.clear();
  characters.reserve(text.size());
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  for (std::size_t at = 0; at < text.size();) {
    UChar32 character = 0;
    U8_NEXT_OR_FFFD(bytes, at, text.size(), character);
    characters.push_back(character);
  }
}

std::string EncodeUtf8(std::u32string_view characters) {
  std::string text(characters.size() * U8_MAX_LENGTH, '\0');
  std::size_t length = 0;
  for (const char32_t character : characters) {
    U8_APPEND_UNSAFE(text, length,
                     character > UCHAR_MAX_VALUE || U_IS_SURROGATE(character) ? 0xfffd : character);
  }
  text.resize(length);
  return text;
}

int CharacterCount(std::string_view text) { return static_cast<int>(DecodeUtf8(text).size()); }

std::string FirstCharacters(std::string_view text, int count) {
  return EncodeUtf8(DecodeUtf8(text).substr(0, std::max(count, 0)));
}

std::string TrimSpace(std::string_view text) {
  const std::u32string characters = DecodeUtf8(text);
  std::u32string_view rest = characters;
  while (!rest.empty() && u_isUWhiteSpace(rest.front())) rest.remove_prefix(1);
  while (!rest.empty() && u_isUWhiteSpace(rest.back())) rest.remove_suffix(1);
  return EncodeUtf8(rest);
}

std::string RemoveInvisible(std::string_view text) {
  // The joiners stay: unseen themselves, they decide how the letters beside them join, as Persian writes its
  // half-space inside a word.
  const auto invisible = [](char32_t c) {
    return c > 0xffff || ((U_GET_GC_MASK(c) & U_GC_C_MASK) != 0 && c != 0x200c && c != 0x200d);
  };
  // Labels are set every second with texts that have nothing to remove: those are copied as they are, which
  // a short one does without the heap. A stray byte takes the long way, to come out as U+FFFD.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  bool plain = true;
  for (std::size_t at = 0; plain && at < text.size();) {
    UChar32 character = 0;
    U8_NEXT_OR_FFFD(bytes, at, text.size(), character);
    plain = character != 0xfffd && !invisible(character);
  }
  if (plain) return std::string(text);
  std::u32string characters = DecodeUtf8(text);
  std::erase_if(characters, invisible);
  return EncodeUtf8(characters);
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  if (from.empty()) return text;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::string ToUpper(std::string_view text, std::string_view language) {
  std::string upper;
  return icu::UnicodeString::fromUTF8(text)
      .toUpper(icu::Locale(std::string(language).c_str()))
      .toUTF8String(upper);
}

}  // namespace engine
