/*
 * Turns content lines written with variables, conditions, loops and reusable definitions into
 * plain lines. AddDefinitions records the top-level `define` lines, and must have seen a
 * definition before a walk meets its `use`. Declarations walks a file and hands over the head of
 * each plain line with its source and scope, from which Expand can make the whole node. Both run a
 * Walk, whose Lines resolves the shorthand, recursing through For and Use, and passes the rest to
 * `emit`.
 */
#include "engine/content/expander.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/content/expression.h"

namespace engine {

// One link in a chain of variables, innermost first. Binding puts a new link in front and leaves
// the older ones as they were, so many scopes can share the same tail.
struct Expander::Variable {
  std::string name;
  std::vector<std::string> values;
  Scope outer;
  int count;  // of the whole chain
};

namespace {

using Scope = Expander::Scope;
using Values = std::vector<std::string>;

// Runaway content must end in a message, not in a hang or a crash.
constexpr int kDeepestExpansion = 200;
constexpr int kMostSteps = 500'000;
// Also bounds the stack when a chain is freed, since each link releases the next from its own
// destructor.
constexpr int kMostVariables = 2000;
// Limits the values in a list and also the characters in an interpolated word.
constexpr std::size_t kMostValues = 10'000;

Scope Bind(Scope scope, const std::string& name, Values values, const Node& at) {
  // Must be read before `scope` is moved into the new link.
  const int count = scope ? scope->count + 1 : 1;
  if (count > kMostVariables) at.Fail("too many variables");
  return std::make_shared<Expander::Variable>(
      Expander::Variable{name, std::move(values), std::move(scope), count});
}

// The innermost match wins, so a rebinding hides the older value. The result points into the chain
// and is good only while the scope lives.
const Values* Lookup(const Scope& scope, std::string_view name) {
  for (const auto* variable = scope.get(); variable; variable = variable->outer.get()) {
    if (variable->name == name) return &variable->values;
  }
  return nullptr;
}

std::string Calculate(std::string_view expression, const Scope& scope, const Node& at) {
  return FormatNumber(Evaluate(expression, at.place, [&](std::string_view name) {
    const Values* values = Lookup(scope, name);
    if (!values) at.Fail("unknown variable `{}`", name);
    const auto number = values->size() == 1 ? ParseNumber(values->front()) : std::nullopt;
    if (!number) at.Fail("`{}` is not a number", name);
    return *number;
  }));
}

std::string Interpolate(std::string_view word, const Scope& scope, const Node& at) {
  std::string result;
  for (std::size_t open; (open = word.find('{')) != std::string_view::npos;) {
    const std::size_t close = word.find('}', open);
    if (close == std::string_view::npos) at.Fail("a {{ without its }}");
    const std::string_view inside = word.substr(open + 1, close - open - 1);
    const Values* values = Lookup(scope, inside);
    if (values && values->size() != 1) at.Fail("`{}` must be one value to be part of a word", inside);
    // A variable's text goes in as it is; anything else is calculated. With n at 2, `door{n}`
    // gives door2 and `door{n+1}` gives door3. Text put in is not searched for braces again.
    result.append(word.substr(0, open)).append(values ? values->front() : Calculate(inside, scope, at));
    if (result.size() > kMostValues) at.Fail("a word grows too long");
    word.remove_prefix(close + 1);
  }
  return result.append(word);
}

// A word that is nothing but `{name}` stands for all the values of that variable.
Values Substitute(std::span<const std::string> words, const Scope& scope, const Node& at) {
  Values result;
  result.reserve(words.size());
  for (const std::string_view word : words) {
    // `{a}{b}` passes this test too, but no variable is called `a}{b`, so it falls through to
    // Interpolate.
    const bool braced = word.starts_with('{') && word.ends_with('}');
    if (const Values* values = braced ? Lookup(scope, word.substr(1, word.size() - 2)) : nullptr) {
      result.insert(result.end(), values->begin(), values->end());
    } else {
      result.push_back(Interpolate(word, scope, at));
    }
    if (result.size() > kMostValues) at.Fail("too many values");
  }
  return result;
}

// Leaves the children out; Expand adds them.
Node Head(const Node& source, const Scope& scope) {
  return {.key = Interpolate(source.key, scope, source),
          .words = Substitute(source.words, scope, source),
          .place = source.place,
          .onParentLine = source.onParentLine};
}

Scope Let(const Node& line, const Scope& scope) {
  if (line.words.size() < 2 || !line.children.empty()) line.Fail("write `let name value`");
  // The values are worked out in the old scope, so `let n {n+1}` builds on the earlier n.
  return Bind(scope, line.words[0], Substitute(std::span(line.words).subspan(1), scope, line), line);
}

bool Holds(const Node& line, const Scope& scope) {
  const Values words = Substitute(line.words, scope, line);
  // Words are counted after substitution, so a variable with several values changes the form of
  // the condition. The comparison is of text: 1 and 1.0 differ.
  if (words.size() == 3 && words[1] == "is") return words[0] == words[2];
  if (words.size() == 3 && words[1] == "not") return words[0] != words[2];
  const auto number = words.size() == 1 ? ParseNumber(words[0]) : std::nullopt;
  if (!number) line.Fail("write `when {{condition}}`, `when a is b` or `when a not b`");
  return *number != 0;
}

// Appends a value, or each whole number of a range such as 1..8.
void AppendRange(const std::string& word, const Node& at, Values& values) {
  const std::size_t dots = word.find("..");
  const auto first = dots == std::string::npos ? std::nullopt : ParseNumber(word.substr(0, dots));
  const auto last = first ? ParseNumber(word.substr(dots + 2)) : std::nullopt;
  // Unless both ends are numbers the word stays whole. 1..3 gives 1, 2 and 3, while 3..1 gives
  // nothing.
  if (!last) return values.push_back(word);
  for (double value = *first; value <= *last; ++value) {
    // Also ends a range of numbers so large that adding 1 no longer changes them.
    if (values.size() > kMostValues) at.Fail("the range is too long");
    values.push_back(FormatNumber(value));
  }
}

}  // namespace

// One pass over some lines. It resolves the shorthand and hands every plain line to `emit`.
class Expander::Walk {
 public:
  // `extras` are lines that a `use` adds to what it makes.
  using Emit = std::function<void(const Node& source, const Scope& scope, std::vector<Node>& extras)>;

  explicit Walk(const Expander& expander) : expander_(expander) {}

  // `scope` is a copy, so a `let` reaches the later lines of this list and what is nested in them,
  // but never the lines outside. `header` is the `for` or `define` whose children these are; its
  // rows or parameter defaults are skipped, as For and Use read them themselves.
  void Lines(std::span<const Node> lines, Scope scope, const Emit& emit, const Node* header = nullptr) {
    std::optional<bool> branchTaken;
    for (const Node& line : lines) {
      const bool isHeaderPart = header && (header->key == "for" ? line.key == "row" : line.onParentLine);
      if (isHeaderPart) continue;
      if (++steps_ > kMostSteps) line.Fail("this expands to too many lines");
      // Catches a definition that uses itself, long before the count of steps would.
      if (++depth_ > kDeepestExpansion) line.Fail("this expands without end");
      // Cleared at each line, so an `else` counts only straight after its `when`, and a second
      // `else` fails.
      const std::optional<bool> previousTaken = std::exchange(branchTaken, std::nullopt);
      if (line.key == "let") {
        scope = Let(line, scope);
      } else if (line.key == "when") {
        branchTaken = Holds(line, scope);
        if (*branchTaken) Lines(line.children, scope, emit);
      } else if (line.key == "else") {
        if (!previousTaken || !line.words.empty()) line.Fail("a bare `else` must follow a `when`");
        if (!*previousTaken) Lines(line.children, scope, emit);
      } else if (line.key == "for") {
        For(line, scope, emit);
      } else if (line.key == "use") {
        Use(line, scope, emit);
      } else {
        std::vector<Node> noExtras;
        emit(line, scope, noExtras);
      }
      --depth_;
    }
  }

  Node Expand(const Node& source, const Scope& scope) {
    Node node = Head(source, scope);
    node.children = ExpandAll(source.children, scope);
    return node;
  }

 private:
  std::vector<Node> ExpandAll(std::span<const Node> lines, const Scope& outer) {
    std::vector<Node> nodes;
    Lines(lines, outer, [&](const Node& source, const Scope& scope, std::vector<Node>& extras) {
      Node node = Expand(source, scope);
      // Lines added by a `use` come after the node's own children.
      std::move(extras.begin(), extras.end(), std::back_inserter(node.children));
      nodes.push_back(std::move(node));
    });
    return nodes;
  }

  void For(const Node& line, const Scope& scope, const Emit& emit) {
    const auto in = std::find(line.words.begin(), line.words.end(), "in");
    // Without an `in`, all the words are names and the values come from the rows alone.
    const std::span names(line.words.begin(), in);
    if (names.empty() || (in == line.words.end() && !line.Find("row"))) {
      line.Fail("write `for name in values`, or `for names` above `row` lines");
    }
    Values values;
    if (in != line.words.end()) {
      for (const std::string& word : Substitute({in + 1, line.words.end()}, scope, line)) {
        AppendRange(word, line, values);
      }
    }
    // `for x y in 1 2 3 4` runs with 1 2, then 3 4. Checked before the rows are added, so that a
    // row cannot fill up an incomplete set; the loop below relies on whole sets to meet the end
    // exactly.
    if (values.size() % names.size() != 0) line.Fail("the values do not come in sets of {}", names.size());
    for (const Node& row : line.children) {
      if (row.key != "row") continue;
      const Values cells = Substitute(row.words, scope, row);
      if (cells.size() != names.size()) row.Fail("this row needs {} values", names.size());
      values.insert(values.end(), cells.begin(), cells.end());
    }
    for (auto value = values.begin(); value != values.end();) {
      // Rounds count as steps as well, since a loop without a body would otherwise go uncounted.
      if (++steps_ > kMostSteps) line.Fail("this expands to too many lines");
      // Each round starts from the outer scope, so the chain does not grow with the number of
      // rounds.
      Scope inner = scope;
      for (const std::string& name : names) inner = Bind(inner, name, {*value++}, line);
      Lines(line.children, inner, emit, &line);
    }
  }

  void Use(const Node& line, const Scope& scope, const Emit& emit) {
    const Values words = Substitute(line.words, scope, line);
    if (words.empty()) line.Fail("write `use name`");
    const auto found = expander_.definitions_.find(words[0]);
    if (found == expander_.definitions_.end()) line.Fail("nothing is defined as `{}`", words[0]);
    const Node& definition = *found->second.node;
    if (words.size() > definition.words.size()) line.Fail("too many values for `{}`", words[0]);

    // What the caller wrote is expanded in the caller's scope, before any parameter is bound.
    std::vector<Node> given = ExpandAll(line.children, scope);
    // Removes what it finds, so that `given` ends up with only the lines that match no parameter.
    const auto take = [&](const std::string& name) -> std::optional<Values> {
      const auto argument = std::ranges::find(given, name, &Node::key);
      if (argument == given.end()) return std::nullopt;
      Values values = std::move(argument->words);
      given.erase(argument);
      return values;
    };
    // The body sees the variables from above its definition, not those of the caller.
    Scope inner = found->second.scope;
    for (std::size_t i = 1; i < definition.words.size(); ++i) {
      // Values on the line fill the parameters in order, and children fill the rest by name: for
      // `define box w h`, `use box 2` with a child `h 3` binds w to 2 and h to 3.
      std::optional<Values> values = i < words.size() ? Values{words[i]} : take(definition.words[i]);
      if (!values) line.Fail("`{}` needs `{}`", words[0], definition.words[i]);
      inner = Bind(inner, definition.words[i], std::move(*values), line);
    }
    for (const Node& fallback : definition.children) {
      if (!fallback.onParentLine) continue;
      std::optional<Values> values = take(fallback.key);
      // A default is worked out in `inner`, so it may refer to parameters bound before it.
      inner = Bind(inner, fallback.key, values ? *values : Substitute(fallback.words, inner, fallback), line);
    }

    int made = 0;
    const auto emitWithExtras = [&](const Node& source, const Scope& at, std::vector<Node>& extras) {
      ++made;
      // With nested uses the innermost adds its lines first, then each one around it.
      extras.insert(extras.end(), given.begin(), given.end());
      emit(source, at, extras);
    };
    Lines(definition.children, inner, emitWithExtras, &definition);
    // Leftover lines can join only a single made line; with none or several there is no telling
    // where they belong.
    if (!given.empty() && made != 1) given[0].Fail("`{}` has no parameter `{}`", words[0], given[0].key);
  }

  const Expander& expander_;
  // Shared by the whole recursion of one Walk, so the limits cover everything that a single call
  // from outside expands.
  int steps_ = 0;
  int depth_ = 0;
};

void Expander::AddDefinitions(std::span<const Node> file) {
  Scope scope;
  for (const Node& line : file) {
    if (line.key == "let") scope = Let(line, scope);
    if (line.key != "define") continue;
    // Keeps a pointer to the line, so the nodes of `file` must outlive their use here. The scope
    // holds just the top-level variables set above the definition.
    const auto [entry, isNew] = definitions_.try_emplace(line.Word(0), Definition{&line, scope});
    const Place& first = entry->second.node->place;
    if (!isNew) line.Fail("`{}` is already defined at {}:{}", line.words[0], first.file, first.line);
  }
}

void Expander::Declarations(std::span<const Node> file, const Found& found) const {
  Walk(*this).Lines(file, nullptr, [&](const Node& source, const Scope& scope, std::vector<Node>& extras) {
    // Only the head is made here, so there are no children for leftover lines to join.
    if (!extras.empty()) extras[0].Fail("there is no parameter `{}`", extras[0].key);
    if (source.key != "define") found(Head(source, scope), source, scope);
  });
}

Node Expander::Expand(const Node& source, const Scope& scope) const {
  return Walk(*this).Expand(source, scope);
}

}  // namespace engine
