// The few events by which the game's funnel is measured.
#pragma once

#include "data/vocabulary/enums.h"
#include "engine/scene/component.h"

// The senders are static and do not read `instance`, so they work before a component has been
// created.
class MyDataAnalytics : public engine::Component {
 public:
  void OnCreate() override { instance = this; }

  static void TallyfinData_SendWatchVideoType(KY_AdsType type);
  static void TallyfinData_SendGoBattleIntroStep(int introStep);
  static void TallyfinData_SendGoMineCaveIntroStep(int introStep);
  static void TallyfinData_SendRunTutoiral(int introStep);
  static void TallyfinData_SendGoPvp();

  // Set on creation; a component created later takes the place of the earlier one.
  static inline engine::Ref<MyDataAnalytics> instance;
};
