// Shapes a text and sets it into a box. Needs no graphics device, so headless runs lay out the same.
#pragma once

#include <string_view>

#include "engine/core/color.h"

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
  float fontSize = 24;
  float minFontSize = 0;  // above 0, the text shrinks as far as this to fit its box
  HorizontalAlign align = HorizontalAlign::Center;
  VerticalAlign verticalAlign = VerticalAlign::Middle;
  bool wrap = true;
  bool richText = true;  // reads <color=…>, </color> and <br>; false shows them as they stand
  float lineSpacing = 1;

  bool operator==(const TextStyle&) const = default;
};

class TextLayout {
 public:
  TextLayout() = default;
  // `text` is UTF-8. The box, and so the result, is in the local space of the label.
  TextLayout(std::string_view text, const TextStyle& style, const Rect& box);

  // What the lines cover.
  Rect bounds() const;
  // After shrinking.
  float fontSize() const;
  // The text leaves its box even at its smallest size.
  bool overflows() const;
  // Without tags.
  int characterCount() const;
  // The bottom of a caret behind the last character.
  Vec2 endCaret() const;
};

// The text as a player reads it: tags removed, <br> as a line feed.
std::string PlainText(std::string_view richText);

// A language tag such as "ja", "zh-Hant" or "fa", which picks regional letter forms and line breaking.
void SetTextLanguage(std::string_view tag);
// Changes with the language, so that layouts can be kept until then.
unsigned TextLanguageRevision();

}  // namespace engine
