/*
 * Beat raises a counter, and the watchdog's thread compares it before and after each wait; an
 * unchanged count is a stall. The mutex guards the counter and the report, which both threads use.
 */
#include "engine/host/stall_watchdog.h"

#include <cstdio>

namespace engine {

StallWatchdog::StallWatchdog(std::chrono::milliseconds patience, StallSink sink)
    : patience_(patience), sink_(sink ? std::move(sink) : [](const std::string& line) {
        std::fputs(Format("warning: the frame loop has stalled: {}\n", line).c_str(), stderr);
      }) {}

void StallWatchdog::Start() {
  // A second Start changes nothing while the thread exists. Stop assigns an empty jthread, which
  // requests the stop and joins.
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
  // Holds the count at the last reported stall; -1 matches no count, so a stall before the first
  // beat is reported too.
  for (std::int64_t reported = -1;;) {
    const std::int64_t before = beats_;
    // The predicate is always false, so a spurious wake-up does not cut the wait short. The mutex
    // is free meanwhile, which lets Beat in.
    sleep_.wait_for(lock, stop, patience_, [] { return false; });
    if (stop.stop_requested()) return;
    if (beats_ != before || beats_ == reported) continue;
    reported = beats_;
    const std::string line = Format("no frame for {} ms after frame {}", patience_.count(), beats_);
    report_ += line + '\n';
    // The frame loop may beat again meanwhile; that is a new stall only once it stops again.
    lock.unlock();
    // Called unlocked, so a sink may itself call Report, which takes the same mutex.
    sink_(line);
    lock.lock();
  }
}

// The operations hold a reference, so the watchdog must outlive their use.
void DefineSupervisorClass(RuntimeBridge& bridge, StallWatchdog& watchdog) {
  bridge.Define(kSupervisorClass, "create", [] { return std::string(); });
  bridge.Define(kSupervisorClass, "start", [&watchdog] {
    watchdog.Start();
    return std::string();
  });
  bridge.Define(kSupervisorClass, "stop", [&watchdog] {
    watchdog.Stop();
    return std::string();
  });
  bridge.Define(kSupervisorClass, "getReport", [&watchdog] { return watchdog.Report(); });
  bridge.Define(kSupervisorClass, "stallForTest", [&watchdog] {
    // A beat may fall early in a wait already under way, so a whole wait without one can take
    // nearly twice the patience.
    std::this_thread::sleep_for(watchdog.patience() * 2);
    return std::string();
  });
}

}  // namespace engine
