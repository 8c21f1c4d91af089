// A watchdog on a thread of its own, which exists only between Start and Stop.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/host/host.h"

namespace engine {

class StallWatchdog : public Watchdog {
 public:
  // Told of each stall once, on the watchdog's own thread.
  using StallSink = std::function<void(const std::string& line)>;

  // Without a sink a stall goes to standard error, which unlike the developer log may be written from any
  // thread.
  explicit StallWatchdog(std::chrono::milliseconds patience, StallSink sink = {});
  ~StallWatchdog() override { Stop(); }

  void Start() override;
  void Stop() override { thread_ = {}; }
  std::string Report() const override;
  // The frame loop's sign of life.
  void Beat();

  std::chrono::milliseconds patience() const { return patience_; }

 private:
  void Watch(const std::stop_token& stop);

  const std::chrono::milliseconds patience_;
  const StallSink sink_;
  mutable std::mutex mutex_;
  std::condition_variable_any sleep_;
  std::int64_t beats_ = 0;
  std::string report_;
  std::jthread thread_;
};

// Makes the watchdog the platform class that game code reaches by name: "create" (it exists already),
// "start", "stop", "getReport", and "stallForTest", which holds the calling thread for longer than the
// watchdog waits, so that a developer sees it report.
inline constexpr std::string_view kSupervisorClass = "ANRSupervisor";
void DefineSupervisorClass(RuntimeBridge& bridge, StallWatchdog& watchdog);

}  // namespace engine
