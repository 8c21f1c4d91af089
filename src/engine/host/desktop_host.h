// The host for desktop Linux, which stands in for a phone.
#pragma once

#include "engine/host/analytics_log.h"
#include "engine/host/house_video.h"
#include "engine/host/link_opener.h"
#include "engine/host/notification_schedule.h"
#include "engine/host/stall_watchdog.h"

namespace engine {

// Owns the services that it hands out by reference, so those references are good only while the
// host lives.
class DesktopHost : public Host {
 public:
  // The data folder is ~/.local/share/<folderName>, or the same below $XDG_DATA_HOME.
  explicit DesktopHost(const std::string& folderName);
  // Defined in the source file, where Rumble is complete.
  ~DesktopHost() override;

  Ticks UtcNow() const override;
  Ticks LocalNow() const override;
  Files& files() override { return files_; }
  Preferences& preferences() override { return preferences_; }
  std::optional<std::string> FetchHeader(const std::string& url, const std::string& header,
                                         std::chrono::milliseconds timeout) override;
  const DeviceFacts& device() override;
  void OpenLink(const std::string& url) override;
  void KeepScreenAwake(bool awake) override;
  void PlayHaptic(Haptic preset) override;
  Advertising& advertising() override { return advertising_; }
  void SendAnalytics(const std::string& event, const AnalyticsParameters& parameters) override;
  Notifications& notifications() override { return notifications_; }
  Watchdog& watchdog() override { return watchdog_; }
  void EndFrame() override;

 private:
  // Only declared here, since its members are SDL types.
  class Rumble;

  // Must stay above the next three members: they are constructed from it in order of declaration,
  // and destroyed before it.
  DiskFiles files_;
  Preferences preferences_{files_};
  NotificationSchedule notifications_{files_};
  AnalyticsLog analytics_{files_};
  HouseAdvertising advertising_;
  StallWatchdog watchdog_{std::chrono::seconds(5)};
  LinkOpener links_;
  // Empty until device() is first called; the facts are not gathered again.
  std::optional<DeviceFacts> device_;
  // Null until the first PlayHaptic, which picks the device for the rest of the host's life.
  std::unique_ptr<Rumble> rumble_;
};

}  // namespace engine
