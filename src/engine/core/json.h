// A JSON value whose objects keep their members in the order they were added.
//   Json reply{{"ok", true}, {"rect", Json::Array{0, 0, 540, 960}}};
//   reply["name"] = "Play";
#pragma once

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// Text that is no JSON, or a value that is not of the kind asked for.
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Json {
 public:
  enum class Kind { Null, Bool, Integer, Real, String, Array, Object };
  using Array = std::vector<Json>;
  using Member = std::pair<std::string, Json>;
  using Object = std::vector<Member>;

  static constexpr std::size_t kMaxDepth = 64;
  static constexpr std::size_t kMaxBytes = 16 << 20;
  static constexpr std::size_t kMaxValues = 1'000'000;

  Json() = default;
  Json(std::nullptr_t) {}
  // A template, so that a pointer does not pass for a truth value.
  template <std::same_as<bool> B>
  Json(B value) : value_(value) {}
  Json(int value) : value_(std::int64_t{value}) {}
  Json(std::int64_t value) : value_(value) {}
  Json(std::size_t value) : value_(static_cast<std::int64_t>(value)) {}
  // Keeps the float's shortest digits: 0.1f is written as 0.1.
  Json(float value);
  Json(double value) : value_(value) {}
  Json(const char* text) : value_(std::string(text)) {}
  Json(std::string_view text) : value_(std::string(text)) {}
  Json(std::string text) : value_(std::move(text)) {}
  Json(Array items) : value_(std::move(items)) {}
  Json(Object members) : value_(std::move(members)) {}
  Json(std::initializer_list<Member> members) : value_(Object(members)) {}

  // Throws JsonError for bad syntax, a key repeated within an object, or text beyond the limits above.
  static Json Parse(std::string_view text);
  // Compact text. Bytes that are no UTF-8 become U+FFFD, and numbers that are not finite null.
  std::string Dump() const;

  Kind kind() const { return static_cast<Kind>(value_.index()); }
  bool isNull() const { return kind() == Kind::Null; }

  // Each throws JsonError for a value of another kind. An integer is a number too.
  bool boolean() const;
  std::int64_t integer() const;
  double number() const;
  const std::string& string() const;
  const Array& array() const;
  Array& array();
  const Object& object() const;
  Object& object();

  // Members are searched one by one: walk or append to object() when there are many.
  // The member, or null when there is none or this is no object.
  const Json* Find(std::string_view key) const;
  // The member; throws JsonError when there is none.
  const Json& at(std::string_view key) const;
  // The member, added if need be. Null first becomes an object.
  Json& operator[](std::string_view key);
  // Appends an item. Null first becomes an array.
  void Add(Json item);

  // The order of members counts.
  bool operator==(const Json& other) const;

 private:
  void Expect(Kind wanted) const;

  std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Object> value_;
};

}  // namespace engine
