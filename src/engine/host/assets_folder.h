// Where the running program's content is.
#pragma once

#include <filesystem>

namespace engine {

// `assets` beside the program, as in a build folder, or else in the installed data folder. Throws when
// there is neither.
std::filesystem::path AssetsFolder();

}  // namespace engine
