#include "engine/text/text_layout.h"

#include <unicode/uchar.h>

#include "engine/core/run_state.h"
#include "engine/text/fonts.h"
#include "engine/text/line_breaks.h"
#include "engine/text/rich_text.h"
#include "engine/text/unicode.h"

namespace engine {
namespace {

// In ems. A line is one em high, with its capitals in the middle.
constexpr float kBaseline = 0.85f;
constexpr float kLinePitch = 1.2f;
constexpr float kTallLinePitch = 1.45f;  // for scripts that stack marks

constexpr float kSlack = 0.05f;    // so that a box made from a text's own bounds holds it
constexpr float kFarthest = 1e5f;  // a box without end still has a middle

bool RunsRightToLeft(std::string_view language) {
  const std::string_view primary = language.substr(0, language.find('-'));
  return primary == "fa" || primary == "ar" || primary == "he" || primary == "ur";
}

bool IsRightToLeft(std::u32string_view text, std::string_view language) {
  for (const char32_t character : text) {
    const UCharDirection direction = u_charDirection(character);
    if (direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC) return true;
    // A Persian sentence may well begin with a Latin name.
    if (direction == U_LEFT_TO_RIGHT && !RunsRightToLeft(language)) return false;
  }
  return false;
}

// The text between two line feeds, measured once in ems and then wrapped to any width.
class Paragraph {
 public:
  struct Line {
    int begin, end;  // without the spaces at which it was wrapped
    float width;
    bool splitsWord;
  };

  // In the memory of the paragraph measured before.
  void Measure(std::u32string_view text, int firstCharacter) {
    first = firstCharacter;
    rightToLeft = IsRightToLeft(text, fonts().language());
    text_ = text;
    fonts().ChooseFaces(text, faces_);
    fonts().Shape(text, faces_, rightToLeft, glyphs_);
    edges_.assign(text.size() + 1, 0);
    startsCluster_.assign(text.size(), false);
    breaks_.clear();
    for (const ShapedGlyph& glyph : glyphs_) {
      edges_[glyph.character + 1] += glyph.advance;
      startsCluster_[glyph.character] = true;
    }
    for (int i = 0; i < length(); ++i) edges_[i + 1] += edges_[i];
  }

  int length() const { return static_cast<int>(text_.size()); }
  bool isTall() const {
    return std::ranges::any_of(faces_,
                               [](Typeface f) { return f == Typeface::Thai || f == Typeface::Arabic; });
  }

  // Hands each line to `add`.
  void Wrap(float width, const auto& add) {
    if (edges_.back() <= width || text_.empty()) return add(Line{0, length(), edges_.back(), false});
    if (breaks_.empty()) breaks_ = FindLineBreaks(text_, fonts().language());
    for (int begin = 0; begin < length();) {
      const int next = NextLineFrom(begin, width);
      int end = next;
      while (end > begin && u_isWhitespace(text_[end - 1])) --end;
      add(Line{begin, end, edges_[end] - edges_[begin], next < length() && !breaks_[next]});
      begin = next;
    }
  }

  // A part is shaped afresh into `part`, since direction and joining are settled line by line.
  std::span<const ShapedGlyph> GlyphsOf(const Line& line, std::vector<ShapedGlyph>& part) const {
    const int count = line.end - line.begin;
    if (count == length()) return glyphs_;
    fonts().Shape(text_.substr(line.begin, count), std::span(faces_).subspan(line.begin, count), rightToLeft,
                  part);
    return part;
  }

  int first = 0;
  bool rightToLeft = false;

 private:
  int NextLineFrom(int begin, float width) const {
    int lastBreak = begin, lastCluster = begin;
    for (int i = begin; i < length(); ++i) {
      if (u_isWhitespace(text_[i])) continue;
      if (breaks_[i]) lastBreak = i;
      if (startsCluster_[i]) lastCluster = i;
      if (edges_[i + 1] - edges_[begin] <= width) continue;
      if (lastBreak > begin) return lastBreak;
      if (lastCluster > begin) return lastCluster;
    }
    return length();
  }

  std::u32string_view text_;
  std::vector<Typeface> faces_;
  std::vector<ShapedGlyph> glyphs_;
  std::vector<float> edges_;  // the width of all that comes before each character
  std::vector<bool> startsCluster_;
  std::vector<bool> breaks_;
};

// The paragraphs wrapped for one font size.
struct Setting {
  std::vector<std::pair<const Paragraph*, Paragraph::Line>> lines;
  float fontSize = 0;
  float height = 0;
  bool overflows = false;
  bool splitsWord = false;

  bool fits() const { return !overflows && !splitsWord; }
};

// What laying out needs on the way. It is kept from text to text, so that a label whose text changes every
// second finds its memory there.
struct Workspace {
  ColoredText source;
  std::vector<Paragraph> paragraphs;  // the first of them are in use
  Setting full, best, tried;
  std::vector<ShapedGlyph> part;
};

// Into `setting`, which keeps its memory.
void SetAtSize(Setting& setting, std::span<Paragraph> paragraphs, float fontSize, float pitch, bool wrap,
               const Vec2& room) {
  setting.lines.clear();
  setting.fontSize = fontSize;
  setting.overflows = setting.splitsWord = false;
  const float width = room.x / fontSize;
  for (Paragraph& paragraph : paragraphs) {
    paragraph.Wrap(wrap ? width : kInfinity, [&](const Paragraph::Line& line) {
      setting.lines.emplace_back(&paragraph, line);
      setting.overflows |= line.width > width;
      setting.splitsWord |= line.splitsWord;
    });
  }
  setting.height = fontSize * (1 + pitch * (setting.lines.size() - 1));
  setting.overflows |= setting.height > room.y;
}

const Setting& SetToFit(Workspace& work, std::span<Paragraph> paragraphs, const TextStyle& style, float pitch,
                        const Vec2& boxSize) {
  const Vec2 room(boxSize.x > 0 ? boxSize.x + kSlack : kInfinity,
                  boxSize.y > 0 ? boxSize.y + kSlack : kInfinity);
  const auto set = [&](Setting& setting, float fontSize) {
    SetAtSize(setting, paragraphs, fontSize, pitch, style.wrap, room);
  };
  const Setting& full = work.full;
  set(work.full, std::max(style.fontSize, 1e-3f));
  if (full.fits() || style.minFontSize <= 0 || style.minFontSize >= full.fontSize) return full;

  Setting& best = work.best;
  set(best, style.minFontSize);
  if (!best.fits()) return best;
  float tooLarge = full.fontSize;
  for (int step = 0; step < 7; ++step) {
    Setting& tried = work.tried;
    set(tried, (best.fontSize + tooLarge) / 2);
    if (tried.fits()) {
      std::swap(best, tried);
    } else {
      tooLarge = tried.fontSize;
    }
  }
  return best;
}

// Measured in the memory of the paragraphs of the text before.
std::span<Paragraph> SplitIntoParagraphs(std::u32string_view text, std::vector<Paragraph>& paragraphs) {
  std::size_t count = 0;
  for (std::size_t begin = 0; begin <= text.size();) {
    const std::size_t end = std::min(text.find('\n', begin), text.size());
    if (count == paragraphs.size()) paragraphs.emplace_back();
    paragraphs[count++].Measure(text.substr(begin, end - begin), static_cast<int>(begin));
    begin = end + 1;
  }
  return std::span(paragraphs).first(count);
}

// Control characters have no glyphs; they keep their places so that characters count the same.
char32_t Showable(char32_t character) {
  if (character == '\t') return ' ';
  if (character == U'\u2028' || character == U'\u2029') return '\n';
  return character != '\n' && u_charType(character) == U_CONTROL_CHAR ? U'\u200b' : character;
}

float ShareOf(HorizontalAlign align) {
  using enum HorizontalAlign;
  return align == Left || align == Start ? 0 : align == Center ? 0.5f : 1;
}
float ShareOf(VerticalAlign align) {
  return align == VerticalAlign::Top ? 0 : align == VerticalAlign::Middle ? 0.5f : 1;
}

}  // namespace

TextLayout::TextLayout(std::string_view text, const TextStyle& style, const Rect& box) {
  Set(text, style, box);
}

void TextLayout::Set(std::string_view text, const TextStyle& style, const Rect& box) {
  // A text in a language of its own is shaped, broken and given its letter forms in that language.
  struct OwnLanguage {
    std::optional<std::string> replaced;
    explicit OwnLanguage(const std::string& tag) {
      if (!tag.empty() && tag != fonts().language()) replaced = fonts().BorrowLanguage(tag);
    }
    ~OwnLanguage() {
      if (replaced) fonts().BorrowLanguage(*replaced);
    }
  } ownLanguage(style.language);
  Workspace& work = RunState<Workspace>();
  ColoredText& source = work.source;
  if (style.richText) {
    ParseRichText(text, source);
  } else {
    DecodeUtf8(text, source.characters);
    source.colors.clear();
  }
  source.colors.resize(source.characters.size());
  std::ranges::transform(source.characters, source.characters.begin(), Showable);
  const std::span<Paragraph> paragraphs = SplitIntoParagraphs(source.characters, work.paragraphs);

  const Rect area{glm::max(box.min, -kFarthest), glm::min(box.max, kFarthest)};
  const bool tall = std::ranges::any_of(paragraphs, &Paragraph::isTall);
  const float pitch = (tall ? kTallLinePitch : kLinePitch) * style.lineSpacing;
  const Setting& setting = SetToFit(work, paragraphs, style, pitch, area.size());
  fontSize_ = setting.fontSize;
  overflows_ = setting.overflows && !source.characters.empty();
  characterCount_ = static_cast<int>(source.characters.size());
  glyphs_.clear();
  endCaret_ = Vec2(0);
  lineCount_ = 0;

  const float top = area.max.y - (area.size().y - setting.height) * ShareOf(style.verticalAlign);
  bounds_ = {{kInfinity, top - setting.height}, {-kInfinity, top}};
  for (const auto& [paragraph, line] : setting.lines) {
    const std::span<const ShapedGlyph> shaped = paragraph->GlyphsOf(line, work.part);
    float width = 0;
    for (const ShapedGlyph& glyph : shaped) width += glyph.advance * fontSize_;
    const bool mirrored =
        paragraph->rightToLeft && (style.align == HorizontalAlign::Start ||
                                   (style.align == HorizontalAlign::Left && setting.lines.size() > 1));
    const float left = area.min.x + (area.size().x - width) * (mirrored ? 1 : ShareOf(style.align));
    const float lineTop = top - lineCount_ * pitch * fontSize_;

    Vec2 pen(left, lineTop - kBaseline * fontSize_);
    for (const ShapedGlyph& glyph : shaped) {
      const int character = paragraph->first + line.begin + glyph.character;
      if (const Rect ink = fonts().InkOf(glyph.id); !ink.empty()) {
        glyphs_.push_back(
            {glyph.id, pen + glyph.offset * fontSize_, ink, source.colors[character], character, lineCount_});
      }
      pen.x += glyph.advance * fontSize_;
    }
    bounds_.min.x = std::min(bounds_.min.x, left);
    bounds_.max.x = std::max(bounds_.max.x, left + width);
    endCaret_ = {paragraph->rightToLeft ? left : left + width, lineTop - fontSize_};
    ++lineCount_;
  }
}

std::string PlainText(std::string_view richText) { return EncodeUtf8(ParseRichText(richText).characters); }

std::string MissingCharacters(std::string_view text) {
  std::u32string missing;
  for (const char32_t character : DecodeUtf8(text)) {
    const char32_t shown = Showable(character);
    if (shown != '\n' && missing.find(character) == missing.npos && !fonts().FaceFor({&shown, 1})) {
      missing.push_back(character);
    }
  }
  return EncodeUtf8(missing);
}

void SetTextLanguage(std::string_view tag) { fonts().SetLanguage(tag); }

unsigned TextLanguageRevision() { return fonts().languageRevision(); }

bool TextRunsRightToLeft() { return RunsRightToLeft(fonts().language()); }

}  // namespace engine
