/*
 * Reads, holds and writes JSON. Parse hands the text to nlohmann's event parser, and Builder keeps
 * the containers that are still open on a stack, passing each to its parent as it closes until the
 * outermost becomes the root. Dump walks the finished tree and appends to one string. Typed
 * accessors check the kind first and throw JsonError on a mismatch, whereas operator[] and Add
 * turn a null into the container they need.
 */
#include "engine/core/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/format.h"

namespace engine {
namespace {

// Builds a value from the parser's events.
class Builder {
 public:
  Json root;

  bool null() { return Put(nullptr); }
  bool boolean(bool value) { return Put(value); }
  bool number_integer(std::int64_t value) { return Put(value); }
  bool number_unsigned(std::uint64_t value) {
    // Whole numbers without a minus sign arrive here. Up to 9223372036854775807 they stay
    // integers; larger ones become reals and may lose their last digits.
    if (std::in_range<std::int64_t>(value)) return Put(static_cast<std::int64_t>(value));
    return Put(static_cast<double>(value));
  }
  bool number_float(double value, const std::string&) { return Put(value); }
  bool string(std::string& text) { return Put(std::move(text)); }
  bool binary(nlohmann::json::binary_t&) { throw JsonError("JSON has no binary values"); }
  bool start_array(std::size_t) { return Open(Json::Array{}); }
  bool end_array() { return Close(); }
  bool start_object(std::size_t) { return Open(Json::Object{}); }
  bool key(std::string& name) {
    // The null holds the place until Put writes the value into this last member.
    open_.back().object().emplace_back(std::move(name), nullptr);
    return true;
  }
  bool end_object() {
    std::vector<std::string_view> keys;
    for (const auto& member : open_.back().object()) keys.push_back(member.first);
    std::ranges::sort(keys);
    // Sorting brings equal keys together, so neighbours are all that need comparing. The views
    // point into the open object, so this has to come before Close moves it away.
    if (std::ranges::adjacent_find(keys) != keys.end()) throw JsonError("a JSON object repeats a key");
    return Close();
  }
  bool parse_error(std::size_t position, const std::string&, const std::exception&) {
    throw JsonError(Format("bad JSON at byte {}", position));
  }

 private:
  bool Open(Json container) {
    // Write calls itself once more for each level, so this also bounds its recursion for parsed
    // values.
    if (open_.size() == Json::kMaxDepth) throw JsonError("JSON is nested too deeply");
    open_.push_back(std::move(container));
    return true;
  }
  bool Close() {
    Json container = std::move(open_.back());
    open_.pop_back();
    return Put(std::move(container));
  }
  bool Put(Json value) {
    // A container counts when it closes, after its contents: [1, 2] makes three values.
    if (++values_ > Json::kMaxValues) throw JsonError("JSON holds too many values");
    if (open_.empty()) {
      root = std::move(value);
    } else if (open_.back().kind() == Json::Kind::Array) {
      open_.back().Add(std::move(value));
    } else {
      open_.back().object().back().second = std::move(value);
    }
    return true;
  }

  std::vector<Json> open_;
  std::size_t values_ = 0;
};

// The length of the multi-byte UTF-8 sequence that opens `text`, or 0 when it is malformed.
std::size_t SequenceLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  if (lead < 0xC0 || lead > 0xF4 || text.size() < length) return 0;
  // Keeps the low bits that carry data, 5, 4 or 3 of them for lengths 2, 3 and 4. The bytes E2 82
  // AC start from 2, then give 0x82 and at last 0x20AC.
  char32_t code = lead & (0x7F >> length);
  for (const unsigned char byte : text.substr(1, length - 1)) {
    if ((byte & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte & 0x3F);
  }
  // Anything below this fits a shorter sequence and is refused, such as C0 80, which spells zero
  // in two bytes.
  const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  return code < least || code > 0x10FFFF || surrogate ? 0 : length;
}

bool IsPlain(unsigned char byte) { return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\'; }

void WriteString(std::string_view text, std::string& out) {
  out += '"';
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text[0]);
    std::size_t length = 1;
    if (IsPlain(byte)) {
      while (length < text.size() && IsPlain(text[length])) ++length;
      out.append(text, 0, length);
    } else if (byte >= 0x80) {
      length = SequenceLength(text);
      out += length > 0 ? text.substr(0, length) : "\xEF\xBF\xBD";
      // A malformed sequence gives up one byte at a time, so valid text right after a broken byte
      // survives.
      length = std::max<std::size_t>(length, 1);
    } else if (byte == '\n') {
      out += "\\n";
    } else if (byte < 0x20) {
      out += Format("\\u{:04x}", byte);
    } else {
      // Only the quote and the backslash get this far.
      out += {'\\', text[0]};
    }
    text.remove_prefix(length);
  }
  out += '"';
}

template <class Number>
void WriteDigits(Number value, std::string& out) {
  char digits[32];
  out.append(digits, std::to_chars(digits, std::end(digits), value).ptr - digits);
}

void WriteReal(double value, std::string& out) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  const std::size_t start = out.size();
  WriteDigits(value, out);
  // Keeps reals apart from integers when the text is read back: 2.0 is printed as 2 and needs the
  // ending, while 1e+30 already shows its kind.
  if (out.find_first_of(".e", start) == std::string::npos) out += ".0";
}

void Write(const Json& value, std::string& out) {
  switch (value.kind()) {
    case Json::Kind::Null: out += "null"; break;
    case Json::Kind::Bool: out += value.boolean() ? "true" : "false"; break;
    case Json::Kind::Integer: WriteDigits(value.integer(), out); break;
    case Json::Kind::Real: WriteReal(value.number(), out); break;
    case Json::Kind::String: WriteString(value.string(), out); break;
    case Json::Kind::Array:
      out += '[';
      for (const Json& item : value.array()) {
        // No written value ends in an opening bracket, as strings end in their quote, so the
        // bracket is last only before the first item.
        if (out.back() != '[') out += ',';
        Write(item, out);
      }
      out += ']';
      break;
    case Json::Kind::Object:
      out += '{';
      for (const auto& [key, member] : value.object()) {
        if (out.back() != '{') out += ',';
        WriteString(key, out);
        out += ':';
        Write(member, out);
      }
      out += '}';
      break;
  }
}

}  // namespace

Json::Json(float value) {
  char digits[32];
  double widened = value;
  // Goes through the shortest text that gives the float back, so 0.1f is held as 0.1 and not as
  // 0.10000000149.
  std::from_chars(digits, std::to_chars(digits, std::end(digits), value).ptr, widened);
  value_ = widened;
}

Json Json::Parse(std::string_view text) {
  if (text.size() > kMaxBytes) throw JsonError("JSON text is too long");
  // The parser would take it for the end of the text.
  if (text.find('\0') != std::string_view::npos) throw JsonError("JSON text holds a zero byte");
  Builder builder;
  // The result needs no look: Builder's events either return true or throw, for malformed text
  // too.
  nlohmann::json::sax_parse(text, &builder);
  return std::move(builder.root);
}

std::string Json::Dump() const {
  std::string text;
  Write(*this, text);
  return text;
}

void Json::Expect(Kind wanted) const {
  // Indexed by Kind and by the place of the alternative in value_, so all three must keep one
  // order.
  static constexpr std::string_view kNames[] = {"null",     "a truth value", "an integer", "a number",
                                                "a string", "an array",      "an object"};
  if (kind() == wanted) return;
  throw JsonError(Format("expected {}, found {}", kNames[static_cast<int>(wanted)], kNames[value_.index()]));
}

bool Json::boolean() const {
  Expect(Kind::Bool);
  return std::get<bool>(value_);
}

std::int64_t Json::integer() const {
  Expect(Kind::Integer);
  return std::get<std::int64_t>(value_);
}

double Json::number() const {
  // Integers pass as numbers, but integer() does not take a real, not even 2.0.
  if (kind() == Kind::Integer) return static_cast<double>(integer());
  Expect(Kind::Real);
  return std::get<double>(value_);
}

const std::string& Json::string() const {
  Expect(Kind::String);
  return std::get<std::string>(value_);
}

const Json::Array& Json::array() const {
  Expect(Kind::Array);
  return std::get<Array>(value_);
}

Json::Array& Json::array() {
  Expect(Kind::Array);
  return std::get<Array>(value_);
}

const Json::Object& Json::object() const {
  Expect(Kind::Object);
  return std::get<Object>(value_);
}

Json::Object& Json::object() {
  Expect(Kind::Object);
  return std::get<Object>(value_);
}

const Json* Json::Find(std::string_view key) const {
  if (kind() != Kind::Object) return nullptr;
  for (const auto& [name, member] : object()) {
    if (name == key) return &member;
  }
  return nullptr;
}

const Json& Json::at(std::string_view key) const {
  Expect(Kind::Object);
  const Json* member = Find(key);
  if (!member) throw JsonError(Format("no member `{}`", key));
  return *member;
}

Json& Json::operator[](std::string_view key) {
  // Lets nested members be set on a null value without making the objects first. A missing key is
  // added as null, so reading this way changes the object.
  if (isNull()) value_ = Object{};
  for (auto& [name, member] : object()) {
    if (name == key) return member;
  }
  return object().emplace_back(key, nullptr).second;
}

void Json::Add(Json item) {
  if (isNull()) value_ = Array{};
  array().push_back(std::move(item));
}

// The kind counts as well, so the integer 1 and the real 1.0 are not equal.
bool Json::operator==(const Json& other) const { return value_ == other.value_; }

}  // namespace engine
