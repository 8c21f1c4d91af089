#include "engine/host/notification_schedule.h"

#include <nlohmann/json.hpp>

namespace engine {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Notification, channel, title, body, smallIcon, largeIcon, localFireTime)

namespace {

const std::string kFileName = "notifications.json";

}  // namespace

NotificationSchedule::NotificationSchedule(Files& files) : files_(files) {
  try {
    if (const auto text = files_.Read(kFileName)) {
      const auto stored = nlohmann::json::parse(*text);
      lastId_ = std::clamp(stored.at("lastId").get<int>(), 0, 1 << 30);
      stored.at("pending").get_to(pending_);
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
  pending_[++lastId_] = notification;
  changed_ = true;
  return lastId_;
}

void NotificationSchedule::Cancel(int id) {
  if (pending_.erase(id) != 0) changed_ = true;
}

void NotificationSchedule::SaveChanges() {
  if (!std::exchange(changed_, false)) return;
  const nlohmann::json stored{{"lastId", lastId_}, {"pending", pending_}};
  try {
    files_.Replace(kFileName, stored.dump(1, ' ', false, nlohmann::json::error_handler_t::replace));
  } catch (const FileError& failure) {
    LogWarning("the notification schedule was not saved: {}", failure.what());
  }
}

}  // namespace engine
