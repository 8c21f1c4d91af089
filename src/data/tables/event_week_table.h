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

  // By week, as the calendar was drawn up. Most of its reward ids are no ItemType values: read the days
  // through DayRewards.
  static const Table<Days> EventWeekReward;

  // What a reward id of the table gives, with its amount: each id that names no item stands for one of
  // modest worth, so that what a day shows is what it grants.
  static GameItem Granted(const GameItem& reward);
  // Claim day `day` (from 0) of the week, as it is shown and granted; empty for a day that the week lacks.
  static std::vector<GameItem> DayRewards(int week, int day);
};
