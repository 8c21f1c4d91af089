// Local notifications for hosts that cannot deliver any: the schedule is only kept, in the data folder.
#pragma once

#include "engine/host/host.h"

namespace engine {

class NotificationSchedule : public Notifications {
 public:
  explicit NotificationSchedule(Files& files);

  void RegisterChannel(const NotificationChannel& channel) override { channels_[channel.id] = channel; }
  // Throws when its channel is not registered.
  int Schedule(const Notification& notification) override;
  void Cancel(int id) override;

  // By id.
  const std::map<int, Notification>& pending() const { return pending_; }
  void SaveChanges();

 private:
  Files& files_;
  std::map<std::string, NotificationChannel> channels_;
  std::map<int, Notification> pending_;
  int lastId_ = 0;
  bool changed_ = false;
};

}  // namespace engine
