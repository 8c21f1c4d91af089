/*
 * Runs a script through popen with the running program's own folder first on the PATH, and gathers
 * its output until the pipe closes.
 */
#include "support/program.h"

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

ProgramResult RunInShell(const std::string& script) {
  setenv("BUILD", std::filesystem::read_symlink("/proc/self/exe").parent_path().c_str(), 1);
  FILE* pipe = popen(("exec 2>&1; PATH=\"$BUILD:$PATH\"\n" + script).c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot start a shell");
  std::string output;
  for (int byte; (byte = std::fgetc(pipe)) != EOF;) output += static_cast<char>(byte);
  const int status = pclose(pipe);
  // A shell ended by a signal gives -1.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}
