// The developer log. An error is a defect in code or content: every test and tool fails on one.
// Trouble that the game is built to survive (no sound device, a damaged save) is a warning.
#pragma once

#include <exception>
#include <functional>
#include <string_view>

#include "engine/core/format.h"

namespace engine {

enum class LogLevel { Warning, Error };
using LogSink = std::function<void(LogLevel, std::string_view)>;

void Log(LogLevel level, std::string_view message);
// Replaces standard error as the destination; an empty sink restores it.
void SetLogSink(LogSink sink);
// Errors logged by this process so far.
int LoggedErrorCount();

template <class... Args>
void LogWarning(FormatString<Args...> pattern, Args&&... args) {
  Log(LogLevel::Warning, Format(pattern, std::forward<Args>(args)...));
}
template <class... Args>
void LogError(FormatString<Args...> pattern, Args&&... args) {
  Log(LogLevel::Error, Format(pattern, std::forward<Args>(args)...));
}

// Runs a callback of the game. A failure is logged under `what` and goes no further; false tells of it.
template <class Callback>
bool Guarded(std::string_view what, Callback&& callback) {
  try {
    callback();
    return true;
  } catch (const std::exception& failure) {
    LogError("{}: {}", what, failure.what());
    return false;
  }
}

}  // namespace engine
