/*
 * Holds the pending notifications in a map by id, read from a JSON file on construction and
 * written back whole by SaveChanges. Schedule and Cancel touch only memory and set changed_, so
 * many calls between two saves cost one write. Channels are not stored, so each run must register
 * them before it schedules anything.
 */
#include "engine/host/notification_schedule.h"

#include "engine/core/json.h"

namespace engine {
namespace {

const std::string kFileName = "notifications.json";

// Clamps before narrowing, so a stored 5000000000 becomes 1073741824 instead of wrapping, and a
// negative id becomes 0. The upper limit leaves room below the largest int for Schedule to count
// on.
int IdOf(const Json& value) {
  return static_cast<int>(std::clamp<std::int64_t>(value.integer(), 0, 1 << 30));
}

}  // namespace

NotificationSchedule::NotificationSchedule(Files& files) : files_(files) {
  try {
    if (const auto text = files_.Read(kFileName)) {
      const Json stored = Json::Parse(*text);
      // Stored apart from the entries, so that the id of a cancelled notification is not handed
      // out again in a later run.
      lastId_ = IdOf(stored.at("lastId"));
      for (const Json& entry : stored.at("pending").array()) {
        pending_[IdOf(entry.at("id"))] = {
            entry.at("channel").string(),   entry.at("title").string(),
            entry.at("body").string(),      entry.at("smallIcon").string(),
            entry.at("largeIcon").string(), entry.at("localFireTime").integer()};
      }
    }
  } catch (const std::exception& failure) {
    // Nothing is lost: the game schedules its reminders anew at every start.
    LogWarning("the notification schedule starts empty: {}", failure.what());
  }
}

int NotificationSchedule::Schedule(const Notification& notification) {
  if (!channels_.contains(notification.channel)) {
    throw std::invalid_argument("no notification channel is registered as " + notification.channel);
  }
  // Counts up first, so a fresh schedule gives 1 as its first id.
  pending_[++lastId_] = notification;
  changed_ = true;
  return lastId_;
}

void NotificationSchedule::Cancel(int id) {
  if (pending_.erase(id) != 0) changed_ = true;
}

void NotificationSchedule::SaveChanges() {
  if (!std::exchange(changed_, false)) return;
  Json::Array entries;
  for (const auto& [id, notification] : pending_) {
    entries.push_back({{"id", id},
                       {"channel", notification.channel},
                       {"title", notification.title},
                       {"body", notification.body},
                       {"smallIcon", notification.smallIcon},
                       {"largeIcon", notification.largeIcon},
                       {"localFireTime", notification.localFireTime}});
  }
  try {
    files_.Replace(kFileName, Json{{"lastId", lastId_}, {"pending", entries}}.Dump());
  } catch (const FileError& failure) {
    LogWarning("the notification schedule was not saved: {}", failure.what());
  }
}

}  // namespace engine
