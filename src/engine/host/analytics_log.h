// Analytics for a host that uploads none: events go to a log in the data folder and nowhere else.
#pragma once

#include "engine/host/host.h"

namespace engine {

// A full log becomes "analytics.old.log", replacing the one before, so the two stay within twice the limit.
class AnalyticsLog {
 public:
  static constexpr std::size_t kLongestLog = 64 << 10;

  explicit AnalyticsLog(Files& files) : files_(files) {}

  // A failure costs one warning and the rest of this run's events.
  void Add(Ticks time, const std::string& event, const AnalyticsParameters& parameters);

 private:
  Files& files_;
  std::optional<std::size_t> length_;
  bool broken_ = false;
};

}  // namespace engine
