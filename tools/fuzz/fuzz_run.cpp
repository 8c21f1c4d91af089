/*
 * A fuzz run's files live in a map, and its log sink turns errors into an abort through Defect
 * when the run asks for it.
 */
#include "fuzz/fuzz_run.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/log.h"

using namespace engine;

std::optional<std::string> MemoryFiles::Read(const std::string& name) {
  const auto found = files_.find(name);
  if (found == files_.end()) return std::nullopt;
  // A longer file comes back cut to this length, not refused.
  return found->second.substr(0, kLongestFile);
}

void MemoryFiles::Rename(const std::string& from, const std::string& to) {
  const auto found = files_.find(from);
  if (found == files_.end()) throw FileError("cannot rename " + from + ": there is no such file");
  files_[to] = std::move(found->second);
  files_.erase(from);
}

FuzzRun::FuzzRun(bool errorsAbort) : host_(std::make_unique<MemoryFiles>()) {
  SetLogSink([errorsAbort](LogLevel level, std::string_view message) {
    if (level == LogLevel::Error && errorsAbort) Defect(Format("an error was logged: {}", message));
  });
  engine_.emplace(host_);
}

FuzzRun::~FuzzRun() {
  // The engine ends before the sink goes, so an error logged while it shuts down still counts as a
  // defect.
  engine_.reset();
  SetLogSink({});
}

void Defect(std::string_view what) {
  std::fprintf(stderr, "DEFECT: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}
