#include "engine/host/stall_watchdog.h"

namespace engine {

void StallWatchdog::Start() {
  if (!thread_.joinable()) thread_ = std::jthread([this](const std::stop_token& stop) { Watch(stop); });
}

std::string StallWatchdog::Report() const {
  const std::scoped_lock lock(mutex_);
  return report_;
}

void StallWatchdog::Beat() {
  const std::scoped_lock lock(mutex_);
  ++beats_;
}

void StallWatchdog::Watch(const std::stop_token& stop) {
  std::unique_lock lock(mutex_);
  for (std::int64_t reported = -1;;) {
    const std::int64_t before = beats_;
    sleep_.wait_for(lock, stop, patience_, [] { return false; });
    if (stop.stop_requested()) return;
    if (beats_ != before || beats_ == reported) continue;
    reported = beats_;
    report_ += Format("no frame for {} ms after frame {}\n", patience_.count(), beats_);
  }
}

}  // namespace engine
