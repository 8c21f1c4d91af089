/*
 * Counts each error, then hands every message to the installed sink, or to standard error while
 * none is set.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {
namespace {

LogSink currentSink;
int errorCount = 0;

}  // namespace

void Log(LogLevel level, std::string_view message) {
  // Counted first, so a sink that reads the count includes this error.
  if (level == LogLevel::Error) ++errorCount;
  if (currentSink) return currentSink(level, message);
  std::fputs(Format("{}: {}\n", level == LogLevel::Error ? "error" : "warning", message).c_str(), stderr);
}

void SetLogSink(LogSink sink) { currentSink = std::move(sink); }

int LoggedErrorCount() { return errorCount; }

}  // namespace engine
