// Text formatting with {} placeholders, checked at compile time.
#pragma once

#include <fmt/format.h>

#include <string>

namespace engine {

template <class... Args>
using FormatString = fmt::format_string<Args...>;

template <class... Args>
std::string Format(FormatString<Args...> pattern, Args&&... args) {
  return fmt::format(pattern, std::forward<Args>(args)...);
}

}  // namespace engine
