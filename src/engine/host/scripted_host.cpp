/*
 * Answers the game from public fields and notes its requests in public lists. Time is a movable
 * start plus the unscaled time of the frames, and EndFrame does the work put off until then.
 */
#include "engine/host/scripted_host.h"

#include "engine/core/frame_time.h"

namespace engine {

void ScriptedAdvertising::ShowInterstitial() {
  // One showing uses up the ready flag. Its events go out within this call, while those of a video
  // wait for Deliver.
  if (!std::exchange(interstitialReady, false)) return Advertising::ShowInterstitial();
  for (const AdEvent event :
       {AdEvent::InterstitialOpened, AdEvent::InterstitialShown, AdEvent::InterstitialClosed}) {
    events.Emit(event);
  }
}

void ScriptedAdvertising::Deliver() {
  // Cleared before the events go out, so a handler that asks for another video gets it at the next
  // Deliver.
  if (!std::exchange(showing_, false)) return;
  for (const AdEvent event : videoEvents) events.Emit(event);
}

ScriptedHost::ScriptedHost(std::unique_ptr<Files> files)
    : files_(std::move(files)), preferences_(*files_), notifications_(*files_) {
  for (const char* operation : {"create", "start", "stop", "getReport", "stallForTest"}) {
    runtime().Define("ANRSupervisor", operation, [this, operation] {
      supervisorCalls.emplace_back(operation);
      return std::string();
    });
  }
}

Ticks ScriptedHost::UtcNow() const { return start_ + TicksOf(frameTime().unscaledElapsed); }

std::optional<std::string> ScriptedHost::FetchHeader(const std::string& url, const std::string& header,
                                                     std::chrono::milliseconds timeout) {
  return web ? web(url, header, timeout) : std::nullopt;
}

void ScriptedHost::SendAnalytics(const std::string& event, const AnalyticsParameters& parameters) {
  analytics.emplace_back(event, parameters);
}

void ScriptedHost::EndFrame() {
  // Videos come first, so settings and notifications changed by their event handlers are saved in
  // this same call.
  advertising_.Deliver();
  if (preferences_.changed()) preferences_.Save();
  notifications_.SaveChanges();
}

}  // namespace engine
