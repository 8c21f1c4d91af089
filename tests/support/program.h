// Runs the programs of the build as a person would, through the shell.
#pragma once

#include <string>

struct ProgramResult {
  int status;
  std::string output;  // with standard error
};

// The build folder is on the PATH, and is $BUILD.
ProgramResult RunInShell(const std::string& script);
