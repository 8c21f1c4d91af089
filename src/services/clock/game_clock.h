// The game's time of day. It is taken from the web once per run, so that setting the device's clock does not
// move it, and then counts the engine's seconds: twice as fast while a battle runs at double speed.
#pragma once

#include "engine/core/date_time.h"
#include "engine/scene/component.h"

class QN_TimeUtils : public engine::Component {
 public:
  void OnCreate() override { Instance = this; }

  // Anchors the clock. It blocks for half a second at most for each time server.
  static void AdjustTime();
  static engine::Ticks GetTimeNow();
  static engine::Ticks Now() { return GetTimeNow(); }

  // The device's time when no server answers.
  static engine::Ticks TryGetNetTime();
  // 0 without a usable answer.
  static engine::Ticks GetNetTime(std::string_view url);

  static inline engine::Ref<QN_TimeUtils> Instance;

 private:
  static inline engine::Ticks lastTimeMarker = 0;
  static inline double timeOffSet = 0;  // the engine's seconds at that time
};
