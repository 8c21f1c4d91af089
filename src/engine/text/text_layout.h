// Shapes a text and sets it into a box. Needs no graphics device, so headless runs lay out the same.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/text/glyph.h"

namespace engine {

// Start is where the paragraph's writing begins: the left, or the right of a right-to-left one.
enum class HorizontalAlign { Left, Center, Right, Start };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
  float fontSize = 24;
  float minFontSize = 0;  // above 0, the text shrinks as far as this to fit its box
  HorizontalAlign align = HorizontalAlign::Center;
  VerticalAlign verticalAlign = VerticalAlign::Middle;
  bool wrap = true;
  bool richText = true;  // reads <color=…>, </color> and <br>; false shows them as they stand
  float lineSpacing = 1;
  // A language tag for this text alone, as for a language's own name among the others; empty: the texts'.
  std::string language;

  bool operator==(const TextStyle&) const = default;
};

struct PlacedGlyph {
  GlyphId id;
  Vec2 origin{0};                // on the baseline
  Rect ink;                      // from the origin, in ems
  std::optional<Color32> color;  // of the tag that it stands in
  int character = 0;             // its place in the text without tags
  int line = 0;
};

class TextLayout {
 public:
  TextLayout() = default;
  // `text` is UTF-8. The box, and so the result, is in the local space of the label. A side of the box
  // that has no length sets no limit.
  TextLayout(std::string_view text, const TextStyle& style, const Rect& box);
  // The same in place, in the memory of the text that was laid out before.
  void Set(std::string_view text, const TextStyle& style, const Rect& box);

  // What the lines cover.
  Rect bounds() const { return bounds_; }
  // After shrinking.
  float fontSize() const { return fontSize_; }
  // The text leaves its box even at its smallest size.
  bool overflows() const { return overflows_; }
  // Without tags.
  int characterCount() const { return characterCount_; }
  // The bottom of a caret behind the last character.
  Vec2 endCaret() const { return endCaret_; }
  int lineCount() const { return lineCount_; }
  // Line by line from left to right, without spaces.
  std::span<const PlacedGlyph> glyphs() const { return glyphs_; }

 private:
  std::vector<PlacedGlyph> glyphs_;
  Rect bounds_;
  Vec2 endCaret_{0};
  float fontSize_ = 0;
  int characterCount_ = 0;
  int lineCount_ = 0;
  bool overflows_ = false;
};

// The text as a player reads it: tags removed, <br> as a line feed.
std::string PlainText(std::string_view richText);
// The characters of a text that no face can show, each once.
std::string MissingCharacters(std::string_view text);

// A language tag such as "ja", "zh-Hant" or "fa", which picks regional letter forms and line breaking.
void SetTextLanguage(std::string_view tag);
// Changes with the language, so that layouts can be kept until then.
unsigned TextLanguageRevision();
// Whether the texts' language is written from right to left.
bool TextRunsRightToLeft();

}  // namespace engine
