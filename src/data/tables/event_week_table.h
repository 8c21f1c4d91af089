// The yearly calendar of event weeks and the rewards of their days.
#pragma once

#include <vector>

#include "data/tables/table.h"
#include "data/vocabulary/records.h"
#include "engine/core/date_time.h"

struct StaticEventWeekData {
  using Days = std::vector<std::vector<GameItem>>;

  // By the game clock; None on the few days between weeks.
  static EventWeekType GetCurrentEventWeek();
  // 00:00 of the week's first and last day this year; the present time for a week without dates.
  static engine::Ticks GetEventWeekStartDate(int week);
  static engine::Ticks GetEventWeekEndDate(int week);

  // By week. Most of the reward ids are no ItemType values.
  static const Table<Days> EventWeekReward;
};
