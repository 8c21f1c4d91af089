/*
 * Pairs a web or device time with the engine's seconds at that moment and reckons later times from
 * the pair, so AdjustTime must come before GetTimeNow.
 */
#include "services/clock/game_clock.h"

#include "data/game_now.h"
#include "data/product_settings.h"
#include "engine/core/frame_time.h"
#include "engine/host/host.h"

using namespace engine;

void QN_TimeUtils::AdjustTime() {
  lastTimeMarker = TryGetNetTime();
  timeOffSet = frameTime().elapsed;
  SetGameNowSource(GetTimeNow);
}

Ticks QN_TimeUtils::GetTimeNow() { return lastTimeMarker + TicksOf(frameTime().elapsed - timeOffSet); }

Ticks QN_TimeUtils::TryGetNetTime() {
  const Ticks fallback = host().UtcNow();
  for (const std::string_view server : ProductSettings::kTimeServers) {
    if (const Ticks time = GetNetTime(server); time != 0) return time;
  }
  return fallback;
}

Ticks QN_TimeUtils::GetNetTime(std::string_view url) {
  const auto date = host().FetchHeader(std::string(url), "date", std::chrono::milliseconds(500));
  // No header and an unreadable date both give 0, which sends TryGetNetTime on to the next server.
  return date ? ParseHttpDate(*date).value_or(0) : 0;
}
