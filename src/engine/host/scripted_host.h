// The host of tests and tools: its clock follows the frames, it never touches the network, and it notes what
// the game asks of it.
#pragma once

#include <vector>

#include "engine/host/notification_schedule.h"

namespace engine {

// A video takes no time: it is watched to its end, and pays, when the frame that asked for it ends.
class ScriptedAdvertising : public Advertising {
 public:
  bool IsVideoAvailable() const override { return videosAvailable; }
  void ShowVideo() override { showing_ = true; }
  bool IsInterstitialReady() const override { return interstitialReady; }
  void ShowInterstitial() override;
  void SetBannerVisible(bool visible) override { bannerVisible = visible; }
  void Deliver();

  bool videosAvailable = true;
  std::vector<AdEvent> videoEvents{AdEvent::VideoOpened, AdEvent::VideoStarted, AdEvent::VideoEnded,
                                   AdEvent::VideoRewarded, AdEvent::VideoClosed};
  bool interstitialReady = false;
  bool bannerVisible = false;

 private:
  bool showing_ = false;
};

class ScriptedHost : public Host {
 public:
  static Ticks DefaultStart() { return FromCalendar({2026, 3, 2, 10}); }

  explicit ScriptedHost(std::unique_ptr<Files> files);

  Ticks UtcNow() const override;
  Ticks LocalNow() const override { return UtcNow(); }
  Files& files() override { return *files_; }
  Preferences& preferences() override { return preferences_; }
  std::optional<std::string> FetchHeader(const std::string& url, const std::string& header,
                                         std::chrono::milliseconds timeout) override;
  const DeviceFacts& device() override { return facts; }
  void OpenLink(const std::string& url) override { openedLinks.push_back(url); }
  void KeepScreenAwake(bool awake) override { screenAwake = awake; }
  void PlayHaptic(Haptic preset) override { haptics.push_back(preset); }
  ScriptedAdvertising& advertising() override { return advertising_; }
  void SendAnalytics(const std::string& event, const AnalyticsParameters& parameters) override;
  NotificationSchedule& notifications() override { return notifications_; }
  Watchdog& watchdog() override { return watchdog_; }
  void RequestReview(const std::function<void(std::optional<std::string> ticket)>& done) override {
    done(reviewTicket);
  }
  void LaunchReview(const std::string& ticket, const std::function<void(bool shown)>& done) override {
    launchedReviews.push_back(ticket);
    done(true);
  }
  void EndFrame() override;

  // Sets the device's clock; it runs on from there.
  void SetUtcNow(Ticks now) { start_ += now - UtcNow(); }

  DeviceFacts facts{"en", 6000, "Scripted CPU", "Scripted GPU", "Scripted OS", "Scripted device"};
  // Answers FetchHeader when it is set.
  std::function<std::optional<std::string>(const std::string& url, const std::string& header,
                                           std::chrono::milliseconds timeout)>
      web;

  std::vector<std::string> openedLinks;
  // The store's answer to a review request; without one, as on the desktop, the request fails.
  std::optional<std::string> reviewTicket;
  std::vector<std::string> launchedReviews;
  std::vector<Haptic> haptics;
  std::vector<std::pair<std::string, AnalyticsParameters>> analytics;
  // The operations of the platform's watchdog class that the game called, in order.
  std::vector<std::string> supervisorCalls;
  bool screenAwake = false;

 private:
  // Scripted frames take no real time, so none can stall.
  struct IdleWatchdog : Watchdog {
    void Start() override {}
    void Stop() override {}
    std::string Report() const override { return {}; }
  };

  std::unique_ptr<Files> files_;
  Preferences preferences_;
  NotificationSchedule notifications_;
  ScriptedAdvertising advertising_;
  IdleWatchdog watchdog_;
  Ticks start_ = DefaultStart();
};

}  // namespace engine
