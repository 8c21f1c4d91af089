/*
 * Turns the text of a content file into a tree of nodes. ParseContent cuts it into lines and keeps
 * a stack of the open indentation levels, which decides whose child a line becomes. A LineParser
 * splits the line itself into key, words and `name=value` children. Any fault throws, so a caller
 * never gets part of a tree.
 */
#include "engine/content/node.h"

#include <set>

namespace engine {
namespace {

constexpr std::size_t kDeepestNesting = 64;

std::string_view Intern(std::string_view fileName) {
  // A set never moves its strings, so views handed out earlier survive new names, and the set is
  // never destroyed.
  static auto* names = new std::set<std::string, std::less<>>;
  return *names->emplace(fileName).first;
}

class LineParser {
 public:
  LineParser(std::string_view text, const Place& place) : text_(text), place_(place) {}

  // `box red size=1,2 tall` gives the key `box`, the words `red` and `tall`, and a child `size`
  // with the words `1` and `2`.
  Node Parse() {
    Node node{.key = ReadWord(), .place = place_};
    if (Peek() == '=') Fail("a line starts with a plain word; write `name value` on a line of its own");
    while (SkipSeparators()) {
      std::string word = ReadWord();
      if (Peek() != '=') {
        node.words.push_back(std::move(word));
        continue;
      }
      Node attribute{.key = std::move(word), .place = place_, .onParentLine = true};
      do {
        // Steps over the `=` first and over a comma on later rounds. A space right after either
        // throws, since ReadWord finds no value there.
        ++at_;
        attribute.words.push_back(ReadWord());
      } while (Peek() == ',');
      node.children.push_back(std::move(attribute));
    }
    return node;
  }

 private:
  [[noreturn]] void Fail(std::string_view reason) const { throw ContentError(place_, reason); }
  bool AtEnd() const { return at_ >= text_.size(); }
  // The end of the line looks like a space, so the loop over a word stops there without a check of
  // its own.
  char Peek() const { return AtEnd() ? ' ' : text_[at_]; }
  bool AtSeparator() const { return Peek() == ' ' || Peek() == ',' || Peek() == '='; }

  // False at the end of the line or at a comment, which a space tells from a colour.
  bool SkipSeparators() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == ',')) ++at_;
    const std::string_view rest = text_.substr(at_);
    return !rest.empty() && rest != "#" && !rest.starts_with("# ");
  }

  std::string ReadWord() {
    if (Peek() == '"') return ReadQuoted();
    const std::size_t start = at_;
    for (; !AtSeparator(); ++at_) {
      if (Peek() == '\t') Fail("use spaces, not tabs");
      if (Peek() == '"') Fail("a quote inside a word");
      if (Peek() != '{') continue;
      // Jumps to the closing brace, so spaces, commas and `=` within an expression stay in the
      // word. The first `}` ends it; braces do not nest.
      at_ = text_.find('}', at_);
      if (at_ == std::string_view::npos) Fail("a { without its }");
    }
    if (at_ == start) Fail("a value is missing");
    return std::string(text_.substr(start, at_ - start));
  }

  std::string ReadQuoted() {
    std::string word;
    for (++at_; Peek() != '"'; ++at_) {
      if (Peek() == '\\') ++at_;
      // Needed after the backslash step as well: past the end Peek gives spaces forever, and the
      // loop would never meet a quote.
      if (AtEnd()) Fail("a quote is not closed");
      word += Peek();
    }
    ++at_;
    if (!AtSeparator()) Fail("a space is missing after the quote");
    return word;
  }

  std::string_view text_;
  Place place_;
  std::size_t at_ = 0;
};

}  // namespace

const Node* Node::Find(std::string_view childKey) const {
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    if (child->key == childKey) return &*child;
  }
  return nullptr;
}

const std::string& Node::Word(std::size_t index) const {
  if (index >= words.size()) Fail("`{}` needs more values", key);
  return words[index];
}

namespace {

// Every file stays parsed for as long as the game runs, so the room that growing left over is given back.
void Tighten(std::vector<Node>& lines) {
  lines.shrink_to_fit();
  for (Node& line : lines) {
    line.words.shrink_to_fit();
    Tighten(line.children);
  }
}

}  // namespace

std::vector<Node> ParseContent(std::string_view fileName, std::string_view text) {
  struct Level {
    std::size_t indent;
    std::vector<Node>* lines;
  };
  std::vector<Node> top;
  std::vector<Level> levels{{0, &top}};
  Place place{Intern(fileName)};
  while (!text.empty()) {
    ++place.line;
    std::string_view line = text.substr(0, text.find('\n'));
    // The last line may have no newline, and then size + 1 would exceed what is left.
    text.remove_prefix(std::min(text.size(), line.size() + 1));
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::size_t indent = line.find_first_not_of(' ');
    if (indent == std::string_view::npos || line[indent] == '#') continue;

    // An indented first line has no parent, so it opens no level and fails the check below.
    if (indent > levels.back().indent && !levels.back().lines->empty()) {
      if (levels.size() == kDeepestNesting) throw ContentError(place, "nested too deeply");
      // This pointer leads into the parent's list, which may move its nodes when it grows. Deeper
      // levels are therefore popped before a line is added further out.
      levels.push_back({indent, &levels.back().lines->back().children});
    }
    while (indent < levels.back().indent) levels.pop_back();
    // Indents of 0, 4 and 2 fail here: the 2 pops the 4 and then meets 0.
    if (indent != levels.back().indent) throw ContentError(place, "the indentation matches no line above");
    levels.back().lines->push_back(LineParser(line.substr(indent), place).Parse());
  }
  Tighten(top);
  return top;
}

}  // namespace engine
