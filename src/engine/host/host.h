// Everything that the game asks of the machine it runs on. A port to another platform implements this.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>

#include "engine/core/date_time.h"
#include "engine/host/advertising.h"
#include "engine/host/files.h"
#include "engine/host/preferences.h"
#include "engine/host/runtime_bridge.h"

namespace engine {

struct DeviceFacts {
  std::string language;  // a tag such as "en", "pt-BR" or "zh-TW"
  int memoryMegabytes = 0;
  std::string processor;
  std::string graphics;
  std::string system;
  std::string model;
};

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;  // 0 none, 2 low, 3 default, 4 high
};

struct Notification {
  std::string channel;
  std::string title;
  std::string body;
  std::string smallIcon;
  std::string largeIcon;
  Ticks localFireTime = 0;
};

class Notifications {
 public:
  virtual ~Notifications() = default;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // Gives an id that no earlier notification had.
  virtual int Schedule(const Notification& notification) = 0;
  virtual void Cancel(int id) = 0;
};

// Notices a frame loop that has stopped turning.
class Watchdog {
 public:
  virtual ~Watchdog() = default;
  virtual void Start() = 0;
  virtual void Stop() = 0;
  // The stalls seen so far, one a line.
  virtual std::string Report() const = 0;
};

enum class Haptic { Success, Failure, VeryLight, Light, Medium, Heavy };

using AnalyticsParameters = std::map<std::string, std::string>;

class Host {
 public:
  virtual ~Host() = default;

  // The device's clock, which the player may have set wrongly.
  virtual Ticks UtcNow() const = 0;
  virtual Ticks LocalNow() const = 0;

  virtual Files& files() = 0;
  virtual Preferences& preferences() = 0;

  // Sends a GET request and gives one header of a successful answer, without reading the body. It blocks for
  // `timeout` at most, and gives none on any failure.
  virtual std::optional<std::string> FetchHeader(const std::string& url, const std::string& header,
                                                 std::chrono::milliseconds timeout) = 0;

  virtual const DeviceFacts& device() = 0;
  // A web or mail address, in the player's own program for it.
  virtual void OpenLink(const std::string& url) = 0;
  virtual void KeepScreenAwake(bool awake) = 0;
  virtual void PlayHaptic(Haptic preset) = 0;

  virtual Advertising& advertising() = 0;
  virtual void SendAnalytics(const std::string& event, const AnalyticsParameters& parameters) = 0;
  virtual Notifications& notifications() = 0;
  virtual Watchdog& watchdog() = 0;
  // The platform's classes that live outside the game, which the host defines as it is made.
  RuntimeBridge& runtime() { return runtime_; }

  // The two steps of a store review. A host without a store answers the first with no ticket.
  virtual void RequestReview(const std::function<void(std::optional<std::string> ticket)>& done) { done({}); }
  virtual void LaunchReview(const std::string& /*ticket*/, const std::function<void(bool shown)>& done) {
    done(false);
  }

  // Ends the run after this frame, as when the player closes the window.
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // The engine calls this last in each frame; the host delivers answers and writes what has changed.
  virtual void EndFrame() = 0;

 private:
  RuntimeBridge runtime_;
  bool quitRequested_ = false;
};

// The host that the Engine was given.
Host& host();
void SetHost(Host& current);

}  // namespace engine
