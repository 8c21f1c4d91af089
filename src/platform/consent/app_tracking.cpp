/*
 * Keeps the tracking status and hands it to callbacks: OnStart and RequestAppTracking set it to
 * Authorized, while DidReceiveAppTrackingStatus replaces it with what the given text says.
 */
#include "platform/consent/app_tracking.h"

#include "engine/host/host.h"

using namespace engine;

void AppTrackingService::OnStart() {
  Init();
  host().preferences().Set("isFirstLaunch", 1);
}

void AppTrackingService::RequestAppTracking(const Callback& cb) {
  if (!cb) return;
  // Set before the call, so that a callback which reads the component's status sees the same
  // answer.
  _status = AppTrackingStatus::Authorized;
  cb(_status);
}

AppTrackingStatus AppTrackingService::GetStatusByString(std::string_view status) {
  if (status == "0") return AppTrackingStatus::NotDetermined;
  if (status == "1") return AppTrackingStatus::Restricted;
  if (status == "2") return AppTrackingStatus::Denied;
  if (status == "3") return AppTrackingStatus::Authorized;
  return AppTrackingStatus::Unavailable;
}

void AppTrackingService::DidReceiveAppTrackingStatus(std::string status) {
  // The status changes even when no callback waits: "2" leaves Denied, and "03" leaves
  // Unavailable, since the text is compared whole and not read as a number.
  _status = GetStatusByString(status);
  if (const Callback cb = std::exchange(_cb, nullptr)) cb(_status);
}
