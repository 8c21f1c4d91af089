// Helpers for UTF-8 text. A character is a code point; a byte that belongs to none reads as U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace engine {

std::u32string DecodeUtf8(std::string_view text);
// The same into `characters`, which keeps its memory.
void DecodeUtf8(std::string_view text, std::u32string& characters);
std::string EncodeUtf8(std::u32string_view characters);

int CharacterCount(std::string_view text);
// The whole text when it has no more than that.
std::string FirstCharacters(std::string_view text, int count);
// Without white space of any script at its ends.
std::string TrimSpace(std::string_view text);
// Without the general category "Other" (control, format, private-use and unassigned characters) and without
// anything beyond the Basic Multilingual Plane, such as emoji.
std::string RemoveInvisible(std::string_view text);
// Every occurrence, from left to right. What has been put in is not searched.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);
// By the rules of a language tag such as "tr"; with none, by those that most languages share.
std::string ToUpper(std::string_view text, std::string_view language = {});

}  // namespace engine
