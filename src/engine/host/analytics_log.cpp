/*
 * Appends each event as one line of text, and counts the log's length in memory so that the file
 * is read only before the first write.
 */
#include "engine/host/analytics_log.h"

namespace engine {

void AnalyticsLog::Add(Ticks time, const std::string& event, const AnalyticsParameters& parameters) {
  if (broken_) return;
  std::string line = FormatIsoTime(time) + " " + event;
  for (const auto& [name, value] : parameters) line += Format(" {}={}", name, value);
  line += '\n';

  const std::string name = "analytics.log";
  try {
    if (!length_) length_ = files_.Read(name).value_or("").size();
    // An empty log is never renamed, since its file may not exist yet.
    if (*length_ > 0 && *length_ + line.size() > kLongestLog) {
      files_.Rename(name, "analytics.old.log");
      length_ = 0;
    }
    files_.Append(name, line);
    *length_ += line.size();
  } catch (const FileError& failure) {
    LogWarning("analytics events are dropped: {}", failure.what());
    broken_ = true;
  }
}

}  // namespace engine
