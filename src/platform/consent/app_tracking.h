// The player's consent to tracking. This platform asks for none, so the service always reports consent.
#pragma once

#include <functional>

#include "engine/scene/component.h"

enum class AppTrackingStatus {
  Unavailable = -1,
  NotDetermined = 0,
  Restricted = 1,
  Denied = 2,
  Authorized = 3
};

class AppTrackingService : public engine::Component {
 public:
  using Callback = std::function<void(AppTrackingStatus)>;

  static void Describe(engine::Type<AppTrackingService>& type) {
    type.Operation("DidReceiveAppTrackingStatus", &AppTrackingService::DidReceiveAppTrackingStatus);
  }
  void OnStart() override;

  void Init() { _status = AppTrackingStatus::Authorized; }
  static bool CanAskForAppTracking() { return false; }
  static bool IsSuitableVersion() { return false; }
  static AppTrackingStatus GetDeviceAppTrackingStatus() { return AppTrackingStatus::Authorized; }
  AppTrackingStatus appTrackingStatus() const { return _status; }

  // Without a callback there is nobody to tell, and nothing changes.
  void RequestAppTracking(const Callback& cb);
  // "0" to "3"; any other text is Unavailable.
  static AppTrackingStatus GetStatusByString(std::string_view status);
  // Where native code reports the answer; a waiting callback hears it once.
  void DidReceiveAppTrackingStatus(std::string status);

 private:
  AppTrackingStatus _status = AppTrackingStatus::NotDetermined;
  Callback _cb;
};
