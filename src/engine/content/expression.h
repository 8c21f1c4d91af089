// The arithmetic between braces in content files.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/node.h"

namespace engine {

// None unless the whole text is one finite number.
std::optional<double> ParseNumber(std::string_view text);
std::string FormatNumber(double value);

// Throws ContentError. `variable` gives the value of a name.
double Evaluate(std::string_view expression, const Place& place,
                const std::function<double(std::string_view)>& variable);

}  // namespace engine
