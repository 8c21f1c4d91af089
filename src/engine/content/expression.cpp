/*
 * Computes the value of an expression while reading it, without building a tree. Evaluate makes an
 * Evaluator, whose Run starts at the loosest level, Choice; the levels call the next tighter one
 * for their operands, down to Primary, which goes back to Choice for brackets and arguments. They
 * all consume the same remaining text, so an operand must be read even when its value no longer
 * matters.
 */
#include "engine/content/expression.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>

#include "engine/core/random.h"

namespace engine {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;
constexpr int kDeepestBrackets = 32;

bool IsNamePart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Recursive descent; truth is 1 and falsehood 0.
class Evaluator {
 public:
  // `place` and `variable` are kept by reference, so an evaluator must not outlive them; Evaluate
  // uses it as a temporary.
  Evaluator(std::string_view text, const Place& place,
            const std::function<double(std::string_view)>& variable)
      : whole_(text), rest_(text), place_(place), variable_(variable) {}

  double Run() {
    const double value = Choice();
    SkipSpaces();
    // Also catches chained comparisons: `1 < 2 < 3` stops with `< 3` unread.
    if (!rest_.empty()) Fail(Format("cannot read `{}`", rest_));
    // Division by zero passes unnoticed until here, and matters only if the result is still
    // infinite or NaN.
    if (!std::isfinite(value)) Fail("the result is no number");
    return value;
  }

 private:
  [[noreturn]] void Fail(std::string_view reason) const {
    throw ContentError(place_, Format("in {{{}}}: {}", whole_, reason));
  }
  void SkipSpaces() {
    while (rest_.starts_with(' ')) rest_.remove_prefix(1);
  }
  bool Take(std::string_view token) {
    SkipSpaces();
    if (!rest_.starts_with(token)) return false;
    rest_.remove_prefix(token.size());
    return true;
  }
  void Expect(std::string_view token) {
    if (!Take(token)) Fail(Format("`{}` is missing", token));
  }

  double Choice() {
    // The outermost call counts too, so 31 nested brackets pass and the 32nd throws.
    if (++depth_ > kDeepestBrackets) Fail("nested too deeply");
    double value = Either();
    if (Take("?")) {
      // Both branches are computed, so names in the unused one are looked up too. With x = 0, `x
      // == 0 ? 0 : 1 / x` still gives 0, as the infinity is dropped.
      const double yes = Choice();
      Expect(":");
      const double no = Choice();
      value = value != 0 ? yes : no;
    }
    --depth_;
    return value;
  }
  double Either() {
    // The right side comes first in the condition below, or C++ would skip the call and leave its
    // text unread. Both does the same.
    double value = Both();
    while (Take("||")) value = Both() != 0 || value != 0;
    return value;
  }
  double Both() {
    double value = Comparison();
    while (Take("&&")) value = Comparison() != 0 && value != 0;
    return value;
  }
  double Comparison() {
    const double left = Sum();
    if (Take("==")) return left == Sum();
    if (Take("!=")) return left != Sum();
    // Longer signs go first: if `<` were tried before `<=`, the `=` would be left where a value is
    // due.
    if (Take("<=")) return left <= Sum();
    if (Take(">=")) return left >= Sum();
    if (Take("<")) return left < Sum();
    if (Take(">")) return left > Sum();
    return left;
  }
  double Sum() {
    for (double value = Product();;) {
      if (Take("+")) {
        value += Product();
      } else if (Take("-")) {
        value -= Product();
      } else {
        return value;
      }
    }
  }
  double Product() {
    for (double value = Signed();;) {
      if (Take("*")) {
        value *= Signed();
      } else if (Take("/")) {
        value /= Signed();
      } else if (Take("%")) {
        const double divisor = Signed();
        // The remainder takes the divisor's sign: `-1 % 4` is -1 - 4 * -1 = 3.
        value -= divisor * std::floor(value / divisor);
      } else {
        return value;
      }
    }
  }
  double Signed() {
    if (Take("-")) return -Primary();
    if (Take("!")) return Primary() == 0;
    return Primary();
  }

  double Primary() {
    if (Take("(")) {
      const double value = Choice();
      Expect(")");
      return value;
    }
    std::size_t length = 0;
    while (length < rest_.size() && (IsNamePart(rest_[length]) || rest_[length] == '.')) ++length;
    if (length == 0) Fail("a value is missing");
    const std::string_view word = rest_.substr(0, length);
    rest_.remove_prefix(length);
    // Words that are not wholly a finite number, such as `2x` or `inf`, go on as names.
    if (const auto number = ParseNumber(word)) return *number;
    if (!Take("(")) return variable_(word);
    std::vector<double> arguments;
    // Reads at least one argument, which Call relies on when it takes the front; `f()` throws.
    do {
      arguments.push_back(Choice());
    } while (Take(","));
    Expect(")");
    return Call(word, arguments);
  }

  double Call(std::string_view name, const std::vector<double>& arguments) const {
    const double first = arguments.front();
    if (name == "min") return *std::min_element(arguments.begin(), arguments.end());
    if (name == "max") return *std::max_element(arguments.begin(), arguments.end());
    if (name == "noise") {
      // Equal arguments give equal seeds, and their order counts: `noise(1, 2)` yields 1000 *
      // 1000003 + 2000. Differences below a thousandth can vanish in the rounding.
      std::uint64_t seed = 0;
      for (const double argument : arguments) {
        seed = seed * 1000003 + static_cast<std::uint64_t>(std::llround(argument * 1000));
      }
      return Random(seed).Value();
    }
    if (arguments.size() == 1) {
      if (name == "sin") return std::sin(first * kRadiansPerDegree);
      if (name == "cos") return std::cos(first * kRadiansPerDegree);
      if (name == "abs") return std::abs(first);
      if (name == "sqrt") return std::sqrt(first);
      if (name == "floor") return std::floor(first);
    }
    Fail(Format("there is no function `{}` of {} values", name, arguments.size()));
  }

  std::string_view whole_;
  std::string_view rest_;
  const Place& place_;
  const std::function<double(std::string_view)>& variable_;
  int depth_ = 0;
};

}  // namespace

std::optional<double> ParseNumber(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  // from_chars takes neither leading spaces nor a plus sign, so `+5` is no number.
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Turns rounding residue, such as the sine of 180 degrees, and negative zero into a plain 0.
std::string FormatNumber(double value) { return std::abs(value) < 1e-9 ? "0" : Format("{:.12g}", value); }

double Evaluate(std::string_view expression, const Place& place,
                const std::function<double(std::string_view)>& variable) {
  return Evaluator(expression, place, variable).Run();
}

}  // namespace engine
