// Where a paragraph may be wrapped.
#pragma once

#include <string>
#include <vector>

namespace engine {

// For each character, whether a line may begin with it.
std::vector<bool> FindLineBreaks(std::u32string_view paragraph, const std::string& language);

}  // namespace engine
