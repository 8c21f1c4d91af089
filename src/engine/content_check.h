// Finds the faults in content before a player does.
#pragma once

#include <string>
#include <vector>

namespace engine {

// Loads every resource in the store, builds every scene, and has every component validate itself. Gives each
// fault once, as "file:line: reason".
std::vector<std::string> CheckContent();

}  // namespace engine
