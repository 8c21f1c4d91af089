/*
 * Texts in many scripts are laid out, and the resulting lines, glyph order, faces, colours and
 * sizes are compared with expected ones. Box widths are mostly measured from sample strings with
 * the same layout code, so those cases do not depend on the exact widths of the fonts. Helpers
 * turn placed glyphs back into text, by line or from left to right. The text language is global
 * state that tests change midway, so the order of expectations matters there. A last test checks
 * the character functions without any layout.
 */
#include "engine/text/text_layout.h"

#include <set>

#include "engine/text/unicode.h"
#include "support/engine_test.h"

using namespace engine;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

using TextLayoutTest = EngineTest;

// Fixes the font size so that the numbers in the tests can be worked out: a line at size 20 is 20
// high.
const TextStyle kStyle{.fontSize = 20};

// The lower left corner is at the origin and y grows upwards. A height left at 0 sets no limit.
Rect Box(float width, float height = 0) { return {{0, 0}, {width, height}}; }
// The empty box keeps the text from wrapping, so this is its natural width.
float WidthOf(std::string_view text) { return TextLayout(text, kStyle, {}).bounds().size().x; }

// What each line holds, in the order of the text.
std::vector<std::string> LinesOf(std::string_view text, const TextLayout& layout) {
  // Glyphs count characters in the text without its tags, so the tags have to go before the
  // indices are used.
  const std::u32string characters = DecodeUtf8(PlainText(text));
  std::vector<std::string> lines(layout.lineCount());
  int end = layout.characterCount();
  // Works backwards, as a line ends where the next one begins. Line breaks and spaces have no
  // glyphs and so fall to the line before them. For a, b, an empty line and c, the characters are
  // a0 b2 c5: the last line begins at 5, the empty one has no glyph and stays at 5 to 5, and b
  // takes 2 to 5, which is trimmed to b.
  for (int line = layout.lineCount() - 1; line >= 0; --line) {
    int begin = end;
    for (const PlacedGlyph& glyph : layout.glyphs()) {
      // Takes the smallest index, because glyphs of right-to-left text do not come in the order of
      // the characters.
      if (glyph.line == line) begin = std::min(begin, glyph.character);
    }
    lines[line] = TrimSpace(EncodeUtf8(characters.substr(begin, end - begin)));
    end = begin;
  }
  return lines;
}

// The characters that have glyphs, from left to right.
std::string VisualOrder(std::string_view text) {
  // Tags are not removed here, so the text passed in must have none.
  const std::u32string characters = DecodeUtf8(text);
  const TextLayout layout(text, kStyle, {});
  std::u32string order;
  int last = -1;
  for (const PlacedGlyph& glyph : layout.glyphs()) {
    // A character drawn with several glyphs in a row is added once. The exchange has already
    // stored the new index in last when it is used to look up the character.
    if (std::exchange(last, glyph.character) != glyph.character) order += characters[last];
  }
  return EncodeUtf8(order);
}

TEST_F(TextLayoutTest, WrapsWhereEachScriptAllows) {
  // The sample width often leaves room for a break that must not be taken. A minus sign stays with
  // its number, a French exclamation mark with its word, and letters around a no-break space stay
  // together. Thai breaks between words, Korean at spaces, and a Chinese full stop may not begin a
  // line, so 界 moves down with it. A word wider than the box is cut, and a box narrower than one
  // Thai cluster still gets one per line.
  const struct {
    const char* text;
    const char* asWideAs;
    std::vector<std::string> lines;
  } cases[] = {
      {"one two three", "one two", {"one two", "three"}},
      {"one   two", "one t", {"one", "two"}},
      {"a<br>b\n\nc", "wide enough", {"a", "b", "", "c"}},
      {"well-known -5", "well-known -", {"well-known", "-5"}},
      {"well-known", "well-kno", {"well-", "known"}},
      {"Tu as gagné !", "Tu as gagné", {"Tu as", "gagné !"}},
      {"a 0000000", "000", {"a", "000", "000", "0"}},
      {"a b\u00a0c", "a b  ", {"a", "b\u00a0c"}},
      {"ยินดีต้อนรับสู่เกาะ", "ยินดีต้อนรับสู่เก", {"ยินดีต้อนรับสู่", "เกาะ"}},
      {"น้ำน้ำ", ".", {"น้ำ", "น้ำ"}},
      {"你好世界。再见", "你好世界", {"你好世", "界。再见"}},
      {"섬에 오신것을", "섬에 오신것", {"섬에", "오신것을"}},
      {"به جزیره خوش آمدید", "خوش آمدید.", {"به جزیره", "خوش آمدید"}},
  };
  for (const auto& [text, asWideAs, lines] : cases) {
    const TextLayout layout(text, kStyle, Box(WidthOf(asWideAs)));
    EXPECT_THAT(LinesOf(text, layout), ElementsAreArray(lines)) << text;
  }
}

TEST_F(TextLayoutTest, ShrinksBeforeItBreaksAWordOrOverflows) {
  const float width = WidthOf("Settings");
  // Three quarters of the width calls for size 15. With a minimum of 8 the text shrinks to that,
  // although two lines at size 20 would fit. With a minimum of 18 it stops there and breaks, and
  // two lines need 36, which overflows a height of 20. A minimum of 0 means no shrinking, and a
  // box of size 0 or infinite width limits nothing.
  const struct {
    float minFontSize;
    bool wrap;
    Rect box;
    float fontSize;
    int lines;
    bool overflows;
  } cases[] = {
      {8, true, Box(width, 20), 20, 1, false},
      {8, true, Box(width * 0.75f, 100), 15, 1, false},
      {8, true, Box(width, 12), 12, 1, false},
      {18, true, Box(width * 0.75f, 100), 18, 2, false},
      {18, true, Box(width * 0.75f, 20), 18, 2, true},
      {0, false, Box(width * 0.75f, 100), 20, 1, true},
      {8, true, Box(0, 0), 20, 1, false},
      {8, true, Box(kInfinity, 20), 20, 1, false},
  };
  for (const auto& c : cases) {
    // The index comes from the address of the case, so the loop variable must stay a reference.
    SCOPED_TRACE(&c - cases);
    const TextLayout layout("Settings", {.fontSize = 20, .minFontSize = c.minFontSize, .wrap = c.wrap},
                            c.box);
    EXPECT_NEAR(layout.fontSize(), c.fontSize, 0.2f);
    EXPECT_EQ(layout.lineCount(), c.lines);
    EXPECT_EQ(layout.overflows(), c.overflows);
  }
}

TEST_F(TextLayoutTest, AlignsInItsBoxAndPutsTheCaretWhereTheTextEnds) {
  const auto set = [](const char* text, HorizontalAlign across, VerticalAlign down) {
    return TextLayout(text, {.fontSize = 20, .align = across, .verticalAlign = down}, Box(200, 100));
  };
  const TextLayout corner = set("Hi ", HorizontalAlign::Left, VerticalAlign::Top);
  EXPECT_THAT(corner.bounds().min, IsNear(Vec2(0, 80)));
  // The trailing space moves the caret on, though it draws nothing.
  EXPECT_THAT(corner.endCaret(), IsNear(Vec2(WidthOf("Hi") + WidthOf(" "), 80)));
  EXPECT_THAT(set("a\nbb", HorizontalAlign::Center, VerticalAlign::Middle).bounds().center(),
              IsNear(Vec2(100, 50)));
  // An empty text still has a caret, placed by the alignment alone.
  EXPECT_THAT(set("", HorizontalAlign::Right, VerticalAlign::Bottom).endCaret(), IsNear(Vec2(200, 0)));
  // Right-to-left text ends at its left edge. A single line keeps to the left as told, while with
  // two lines Left puts Persian at the right.
  EXPECT_THAT(set("سلام", HorizontalAlign::Left, VerticalAlign::Bottom).endCaret(), IsNear(Vec2(0, 0)));
  EXPECT_NEAR(set("سلام\nبه", HorizontalAlign::Left, VerticalAlign::Top).bounds().max.x, 200, 1e-3f);
  // A paragraph's start is its own: a story's line of Persian stands at the right, even alone.
  EXPECT_NEAR(set("سلام", HorizontalAlign::Start, VerticalAlign::Top).bounds().max.x, 200, 1e-3f);
  EXPECT_NEAR(set("Hi", HorizontalAlign::Start, VerticalAlign::Top).bounds().min.x, 0, 1e-3f);
}

TEST_F(TextLayoutTest, ReadsKnownTagsAndShowsAllElse) {
  // Both text.green and green are defined, and the tag must pick text.green, as the expected
  // colour below shows.
  AddContent("color text.green #00ff00\ncolor green #008000\ncolor gold #ffff00");
  // Colour names and tags ignore case, and a closing tag too many vanishes. Tags that are unknown,
  // unfinished or name no colour are shown as written. Three broken bytes give three replacement
  // characters.
  const std::pair<const char*, const char*> cases[] = {
      {"a<br>b<BR>", "a\nb\n"},
      {"<color=#FA99FF>a</color></color><COLOR=GOLD>b", "ab"},
      {"<color=nonsense>a<b>1 < 2 > 0<><color=gold", "<color=nonsense>a<b>1 < 2 > 0<><color=gold"},
      {"<<color=gold>a\xff\xe0\x80", "<a\uFFFD\uFFFD\uFFFD"},
  };
  for (const auto& [text, plain] : cases) {
    EXPECT_EQ(PlainText(text), plain);
    EXPECT_EQ(TextLayout(text, kStyle, Box(30)).characterCount(), CharacterCount(plain));
  }

  const TextLayout nested("a<color=green>b<color=#0000ff>c</color>\nd</color>e", kStyle, {});
  std::vector<std::optional<Color32>> colors;
  for (const PlacedGlyph& glyph : nested.glyphs()) colors.push_back(glyph.color);
  const Color32 green{0, 255, 0, 255}, blue{0, 0, 255, 255};
  // The line break has no glyph, so there are five entries. Closing the inner colour brings back
  // the outer one, even across the break.
  EXPECT_THAT(colors, ElementsAre(std::nullopt, green, blue, green, std::nullopt));
  // With rich text off, the four characters of the tag are drawn, while the two control characters
  // give no glyph.
  EXPECT_EQ(TextLayout("<br>\r\x01", {.richText = false}, {}).glyphs().size(), 4u);
}

// Laying out in place reuses memory, so nothing of the text before may show through.
TEST_F(TextLayoutTest, LaysOutInPlaceAsAfresh) {
  AddContent("color gold #ffff00");
  const struct {
    const char* text;
    TextStyle style;
    Rect box;
  } cases[] = {
      {"one two three<br><color=gold>four</color>\nfive", {.fontSize = 20, .minFontSize = 8}, Box(60, 50)},
      {"<color=gold>a</color>", {.richText = false}, {}},
      {"4:59", kStyle, Box(200, 40)},
      {"well-known words wrap", {.fontSize = 30, .align = HorizontalAlign::Left}, Box(90)},
      {"سلام\nبه", {.fontSize = 20, .align = HorizontalAlign::Left}, Box(200, 100)},
      {"", kStyle, Box(100, 100)},
      {"a\nb", kStyle, {}},
  };
  // Each after an empty text, which leaves nothing behind.
  std::vector<TextLayout> alone;
  for (const auto& [text, style, box] : cases) {
    TextLayout("", kStyle, {});
    alone.emplace_back(text, style, box);
  }
  // The fresh layouts are all finished before this one is used, so its texts follow each other
  // directly and leftovers from a longer or coloured text would show in the next.
  TextLayout reused;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].text);
    reused.Set(cases[i].text, cases[i].style, cases[i].box);
    const TextLayout& fresh = alone[i];
    EXPECT_EQ(reused.bounds(), fresh.bounds());
    EXPECT_EQ(reused.endCaret(), fresh.endCaret());
    EXPECT_EQ(reused.fontSize(), fresh.fontSize());
    EXPECT_EQ(reused.overflows(), fresh.overflows());
    EXPECT_EQ(reused.characterCount(), fresh.characterCount());
    EXPECT_EQ(reused.lineCount(), fresh.lineCount());
    // Stops the test on a mismatch, since the loop below indexes both lists.
    ASSERT_EQ(reused.glyphs().size(), fresh.glyphs().size());
    for (std::size_t i = 0; i < fresh.glyphs().size(); ++i) {
      const PlacedGlyph &a = reused.glyphs()[i], &b = fresh.glyphs()[i];
      EXPECT_EQ(a.id.key(), b.id.key());
      EXPECT_EQ(a.origin, b.origin);
      EXPECT_EQ(a.color, b.color);
      EXPECT_EQ(std::pair(a.character, a.line), std::pair(b.character, b.line));
    }
  }
}

TEST_F(TextLayoutTest, PersianJoinsAndRunsRightToLeftWithNumbersInOrder) {
  // Takes the parts from left to right as separate literals, because an editor would reorder one
  // right-to-left string on screen.
  const auto visual = [](std::initializer_list<const char*> parts) {
    return Format("{}", fmt::join(parts, ""));
  };
  EXPECT_EQ(VisualOrder("سطح 12"), visual({"12", "ح", "ط", "س"}));
  EXPECT_EQ(VisualOrder("۱۲ تا"), visual({"ا", "ت", "۱", "۲"}));
  EXPECT_EQ(VisualOrder("VIP شد"), visual({"VIP", "د", "ش"}));
  // Turns the default paragraph direction around: the same text that began with VIP at the left
  // now has it at the right.
  SetTextLanguage("fa");
  EXPECT_EQ(VisualOrder("VIP شد"), visual({"د", "ش", "VIP"}));
  EXPECT_EQ(VisualOrder("3 / 5"), "3/5");
  // A number that code puts in a sentence keeps its digits in order within the right-to-left words.
  EXPECT_EQ(VisualOrder(ReplaceAll("<NUM> سکه گرفتی", "<NUM>", "1250")),
            visual({"ی", "ت", "ف", "ر", "گ", "ه", "ک", "س", "1250"}));
  EXPECT_EQ(VisualOrder(ReplaceAll("سکه <NUM> گرفتی", "<NUM>", "1250")),
            visual({"ی", "ت", "ف", "ر", "گ", "1250", "ه", "ک", "س"}));

  // Counts distinct glyphs for one repeated letter. Joined letters take a first, a middle and a
  // last form, so 3, and a colour tag between them must not break the join. A non-joiner leaves
  // each letter alone, so 1.
  const auto formsOf = [](const char* text) {
    std::set<int> forms;
    const TextLayout layout(text, kStyle, {});
    for (const PlacedGlyph& glyph : layout.glyphs()) forms.insert(glyph.id.index);
    return forms.size();
  };
  EXPECT_EQ(formsOf("م<color=#ff0000>م</color>م"), 3u);
  EXPECT_EQ(formsOf("م\u200cم\u200cم"), 1u);
}

TEST_F(TextLayoutTest, SetsEachWordInOneFaceThatSuitsTheLanguage) {
  using enum Typeface;
  // A letter that needs another face takes its whole word along, as in aɓ, while the next word
  // goes back to Display. Digits are chosen apart from the letters beside them.
  const struct {
    const char* language;
    const char* text;
    std::vector<Typeface> faces;
  } cases[] = {
      {"vi", "ệ1", {Display, Display}},       {"en", "aɓ a", {Sans, Sans, Display}},
      {"ru", "Да5", {Sans, Sans, Display}},   {"th", "ก7★", {Thai, Display, Pictographs}},
      {"ja", "骨x", {Japanese, Display}},     {"ko", "骨섬", {Korean, Korean}},
      {"zh-Hans", "骨", {SimplifiedChinese}}, {"zh-Hant", "骨", {TraditionalChinese}},
  };
  std::set<int> formsOfOneCharacter;
  for (const auto& [language, text, expected] : cases) {
    const unsigned revision = TextLanguageRevision();
    SetTextLanguage(language);
    EXPECT_NE(TextLanguageRevision(), revision);
    const TextLayout layout(text, kStyle, {});
    std::vector<Typeface> faces;
    for (const PlacedGlyph& glyph : layout.glyphs()) faces.push_back(glyph.id.face);
    EXPECT_EQ(faces, expected) << text;
    // The same character occurs under four languages, and at least three of its shapes must
    // differ.
    if (std::string_view(text).starts_with("骨")) formsOfOneCharacter.insert(layout.glyphs()[0].id.index);
  }
  EXPECT_GE(formsOfOneCharacter.size(), 3u);

  // A text in a language of its own, such as that language's name among the others, takes that language's
  // face for itself alone.
  SetTextLanguage("ko");
  const unsigned revision = TextLanguageRevision();
  TextStyle japanese = kStyle;
  japanese.language = "ja";
  // The style with a language comes first, so the second pass shows that its choice does not
  // linger.
  for (const auto& [style, face] : {std::pair(japanese, Japanese), std::pair(kStyle, Korean)}) {
    const TextLayout layout("骨", style, {});
    EXPECT_EQ(layout.glyphs()[0].id.face, face) << style.language;
  }
  EXPECT_EQ(TextLanguageRevision(), revision);
  // Reports a missing character once, however often it occurs, and passes over the line break and
  // the joiner, which need no glyph.
  EXPECT_EQ(MissingCharacters("Aé★→×…Яกی骨섬\n\u200c ሀ😀ሀ"), "ሀ😀");
}

TEST(UnicodeTest, WorksOnCharactersAndNotBytes) {
  EXPECT_EQ(RemoveInvisible("a\n\t\u200b\ue000\u0378😀 é骨"), "a é骨");
  EXPECT_EQ(RemoveInvisible("\n\u0642\u0631\u0639\u0647\u200c\u0647\u0627\u200d"),
            "\u0642\u0631\u0639\u0647\u200c\u0647\u0627\u200d")
      << "the joiners decide how the letters beside them join";
  EXPECT_EQ(RemoveInvisible("4m 50s é骨"), "4m 50s é骨");
  EXPECT_EQ(RemoveInvisible("a\xff b"), "a\ufffd b");
  EXPECT_EQ(TrimSpace("\u3000 a b\u00a0\n"), "a b");
  // Three characters here are nine bytes, and none may be cut in half. A negative count gives an
  // empty text.
  EXPECT_EQ(FirstCharacters("é骨😀x", 3), "é骨😀");
  EXPECT_EQ(FirstCharacters("ab", -1), "");
  // Upper case can be longer than the original, as ß becomes SS, and in Turkish the dotted and
  // dotless i stay apart.
  EXPECT_EQ(ToUpper("straße iя"), "STRASSE IЯ");
  EXPECT_EQ(ToUpper("iı", "tr"), "İI");
}

}  // namespace
