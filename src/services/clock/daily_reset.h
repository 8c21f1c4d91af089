// What a new day, week or season renews. It is looked at at launch, and by the shop while it is open, whose
// offers a midnight renews: a run that passes midnight elsewhere resets at the next of these. Days and weeks
// go by the game clock, seasons by the device's.
#pragma once

#include "data/vocabulary/named_enum.h"
#include "engine/core/date_time.h"

// Each name is the key of a stored preference that the daily reset deletes.
NAMED_ENUM(WarningHintsEnum, PlayerPrefabs_EventWeekButton);

struct QN_DailyReset {
  // Saves when something was renewed, unless the tutorial is still running.
  static void CheckAllReset();
  // CheckAllReset, if a new day or season has begun.
  static void CheckChangeDay();

  // Also checks the season.
  static void CheckNewDay();
  static void CheckNewWeek();
  static void CheckBattlePass();
  static void DailyReset();
  static void WeeklyResetReset();
  static void ResetWarning();
  // 00:00 of this week's Monday.
  static engine::Ticks GetLastMondayTick();

  // Something was renewed in the last check.
  static inline bool isSthNew = false;
};
