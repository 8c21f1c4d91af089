// A watchdog on a thread of its own, which exists only between Start and Stop.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/host/host.h"

namespace engine {

class StallWatchdog : public Watchdog {
 public:
  explicit StallWatchdog(std::chrono::milliseconds patience) : patience_(patience) {}

  void Start() override;
  void Stop() override { thread_ = {}; }
  std::string Report() const override;
  // The frame loop's sign of life.
  void Beat();

 private:
  void Watch(const std::stop_token& stop);

  const std::chrono::milliseconds patience_;
  mutable std::mutex mutex_;
  std::condition_variable_any sleep_;
  std::int64_t beats_ = 0;
  std::string report_;
  std::jthread thread_;
};

}  // namespace engine
