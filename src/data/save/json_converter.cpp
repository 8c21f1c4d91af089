/*
 * Reads single JSON values into C++ scalars for the templates in the header. All numbers take one
 * path through their decimal text, whether they were saved as numbers or as strings, and a value
 * that does not fit throws JsonError.
 */
#include "data/save/json_converter.h"

#include <charconv>

using namespace engine;

namespace {

// Parses into a local value, so the caller's variable keeps its old content when this throws.
template <class Number>
Number ReadNumber(const Json& json) {
  // Going through the digits checks the range of every type alike.
  const std::string digits = json.kind() == Json::Kind::String    ? json.string()
                             : json.kind() == Json::Kind::Integer ? Format("{}", json.integer())
                                                                  : Format("{}", json.number());
  Number value{};
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error == std::errc::result_out_of_range) throw JsonError("the number is out of range");
  // The whole text must be used up: "12x" fails although 12 was read, and so does an empty string.
  // For a std::uint8_t, "300" has already failed the range check above.
  if (error != std::errc() || end != digits.data() + digits.size()) {
    throw JsonError(std::is_integral_v<Number> ? "expected a whole number" : "expected a number");
  }
  return value;
}

}  // namespace

void MyJsonConverter::ReadScalar(const Json& json, bool& value) {
  // The strings "true" and "false" count as well as JSON booleans. Both are compared first, so
  // that boolean() is asked just for other values.
  value = json == Json("true") || (json != Json("false") && json.boolean());
}

void MyJsonConverter::ReadScalar(const Json& json, int& value) { value = ReadNumber<int>(json); }

void MyJsonConverter::ReadScalar(const Json& json, std::int64_t& value) {
  value = ReadNumber<std::int64_t>(json);
}

void MyJsonConverter::ReadScalar(const Json& json, std::uint8_t& value) {
  value = ReadNumber<std::uint8_t>(json);
}

void MyJsonConverter::ReadScalar(const Json& json, std::uint64_t& value) {
  value = ReadNumber<std::uint64_t>(json);
}

void MyJsonConverter::ReadScalar(const Json& json, float& value) { value = ReadNumber<float>(json); }

void MyJsonConverter::ReadScalar(const Json& json, double& value) { value = ReadNumber<double>(json); }
