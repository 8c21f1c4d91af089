/*
 * Feeds small content files to the engine and compares what they expand to, or the exact error
 * they raise. A resource kind made for the test writes its expanded lines out as one string, which
 * lets a case state its whole result. Each case restarts the engine first, so declarations do not
 * carry over from one to the next. The last test runs the check over all content, which collects
 * faults instead of stopping at the first.
 */
#include "engine/content_check.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

// A resource that keeps its expanded lines, written out on one line.
struct Note {
  static constexpr std::string_view kKind = "note";
  static std::shared_ptr<Note> Load(const Node& declaration) {
    return std::make_shared<Note>(Note{Write(declaration.children)});
  }
  // Words follow their key after a bar, and child lines stand in brackets, written by the same
  // method. A line `a 1` with a child `b 2` becomes `a|1(b|2)`.
  static std::string Write(const std::vector<Node>& lines) {
    std::string text;
    for (const Node& line : lines) {
      text += (text.empty() ? "" : " ") + line.key;
      for (const std::string& word : line.words) text += "|" + word;
      if (!line.children.empty()) text += "(" + Write(line.children) + ")";
    }
    return text;
  }
  std::string text;
};

class ContentTest : public EngineTest {
 protected:
  std::string Expanded(std::string_view file, std::string_view path = "N") {
    // The cases reuse the name `N`, which would be refused as a duplicate without the restart. The
    // kind is registered again after it, before any content that needs it.
    Restart();
    resources().RegisterKind<Note>();
    AddContent(file);
    return resources().Load<Note>(path)->text;
  }
};

TEST_F(ContentTest, ShorthandIsSpelledOut) {
  // A named value such as `k=3,#fff` becomes a child line `k|3|#fff` ahead of the indented
  // children. A `#` directly before a word belongs to the value, while `# why` is a remark.
  const std::pair<const char*, const char*> cases[] = {
      {"note N\r\n  a 1,2 \"x, \\\"y\" k=3,#fff # why\r\n\r\n    # remark\n    b",
       "a|1|2|x, \"y(k|3|#fff b)"},
      {"let r 2\nnote N\n  let v 1 {r}\n  a {v} w{r} {-r * (1 + 2) % 4} {r > 1 ? max(1, 5) : 0}",
       "a|1|2|w2|2|5"},
      {"note N\n  for i in 1..2 7\n    when {i != 2}\n      a {i}\n    else\n      b", "a|1 b a|7"},
      {"note N\n  for x y in 0,1\n    row 2 z\n    when {y} not z\n      a\n    b {x}{y}", "a b|01 b|2z"},
      {"define d p q={p+1}\n  a {p} {q}\nnote N\n  use d 1\n  use d p=1 q=5,6 extra=0\n    more",
       "a|1|2 a|1|5|6(extra|0 more)"},
  };
  for (const auto& [file, expected] : cases) EXPECT_EQ(Expanded(file), expected);
  EXPECT_EQ(Expanded("for level in 1..3\n  note Wood{level}\n    worth {level * level}", "Wood3"), "worth|9");
}

TEST_F(ContentTest, MalformedFilesNameTheFileTheLineAndTheReason) {
  // A fault inside a definition names the line there, as for the `d` that uses itself, but a
  // missing parameter names the line of the `use`.
  const std::pair<const char*, const char*> cases[] = {
      {"note N\n    a\n  b", "test.hf:3: the indentation matches no line above"},
      {"note N\n\ta", "test.hf:2: use spaces, not tabs"},
      {"note N\n  a \"open\\", "test.hf:2: a quote is not closed"},
      {"note N\n  a b=", "test.hf:2: a value is missing"},
      {"note N\n  a {1", "test.hf:2: a { without its }"},
      {"note N\n  a {x + 1}", "test.hf:2: unknown variable `x`"},
      {"note N\n  a {1 / 0}", "test.hf:2: in {1 / 0}: the result is no number"},
      {"note N\n  else", "test.hf:2: a bare `else` must follow a `when`"},
      {"note N\n  for a b in 1 2 3", "test.hf:2: the values do not come in sets of 2"},
      {"note N\n  for a in 1..1e18", "test.hf:2: the range is too long"},
      {"note N\n  for a in 1..999\n    for b in 1..999", "test.hf:3: this expands to too many lines"},
      {"define d\n  use d\nnote N\n  use d", "test.hf:2: this expands without end"},
      {"define d p\n  a\nnote N\n  use d", "test.hf:4: `d` needs `p`"},
      {"define d\n  a\n  b\nnote N\n  use d p=1", "test.hf:5: `d` has no parameter `p`"},
      {"note N\nnote N", "test.hf:2: note `N` already exists at test.hf:1"},
      {"nota N", "test.hf:1: `nota` is no kind of resource"},
      {"color c #12345", "test.hf:1: `#12345` is neither #rrggbb nor a colour of the palette"},
  };
  for (const auto& entry : cases) EXPECT_EQ(ErrorOf([&] { Expanded(entry.first); }), entry.second);
}

TEST_F(ContentTest, ColoursCanBeLightenedAndFaded) {
  AddContent("color night #000080");
  // Lightening by 20 goes a fifth of the way to white: 0 becomes 51 and 128 becomes 153. The 40
  // after the `@` is the opacity in percent, 0.4 * 255 = 102.
  EXPECT_EQ(Color32::From(resources().ReadColor("night+20@40", {})), (Color32{51, 51, 153, 102}));
}

class Fussy : public Component {
 public:
  void Validate() const override { throw std::runtime_error("never content"); }
};

TEST_F(ContentTest, TheCheckReportsEveryFaultOnce) {
  RegisterComponents<Fussy>();
  AddContent(R"(template Broken
  Nonsense
template Heir : Broken
scene Level
  object Hidden active=false
    Fussy
rendertexture Wide size=9999,1)");
  // `Nonsense` appears once although Heir inherits it. Fussy sits on an inactive object and is
  // still validated, and its bare message gains the file, the line and the path of the object.
  EXPECT_THAT(CheckContent(), ElementsAre(StartsWith("test.hf:2: `Nonsense`"),
                                          "test.hf:6: Fussy on Level/Hidden: never content",
                                          StartsWith("test.hf:7: each side")));
}

}  // namespace
}  // namespace engine
