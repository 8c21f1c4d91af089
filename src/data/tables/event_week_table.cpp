/*
 * Finds the event week for the game clock and turns the rewards of its days into items that can be
 * granted. The calendar stores only months and days, so each query first places a week in a
 * concrete year. Lookups take the first row that matches, which makes the order of the rows matter
 * where weeks touch. Rewards take a separate path: a day's list is checked for existence, then
 * each entry is translated on its own.
 */
#include "data/tables/event_week_table.h"

#include "data/game_now.h"

using namespace engine;
using enum EventWeekType;

namespace {

// Members compare in declaration order, so month must stay before day for dates to sort as in a
// calendar.
struct MonthDay {
  int month;
  int day;
  auto operator<=>(const MonthDay&) const = default;
};

struct Week {
  EventWeekType type;
  MonthDay first;
  MonthDay last;
};

// Where two weeks touch, the earlier row has the midnight between them.
// clang-format off
constexpr Week kCalendar[] = {
  {ThanksGiving,           {11,  3}, {11, 29}},
  {Christmax_HappyNewYear, {12, 14}, { 1,  5}},
  {Anniversary,            { 9, 22}, {10,  2}},
  {Liberday,               { 1, 14}, { 1, 21}},
  {LunarNewYear,           { 2,  1}, { 2, 13}},
  {ValentinesDay,          { 2, 14}, { 2, 17}},
  {WomensDay,              { 3,  1}, { 3,  9}},
  {WhiteDay,               { 3, 10}, { 3, 18}},
  {AprilFoolsDay,          { 3, 30}, { 4,  3}},
  {Easter,                 { 4,  4}, { 4, 14}},
  {GoldenWeek,             { 4, 29}, { 5,  7}},
  {MothersDay,             { 5,  8}, { 5, 10}},
  {BuddhasDay,             { 5, 12}, { 5, 21}},
  {DragonBoatFestival,     { 6,  1}, { 6, 17}},
  {FathersDay,             { 6, 19}, { 6, 30}},
  {HerosGift1,             { 7,  2}, { 7, 11}},
  {SummerHoliday1,         { 7, 12}, { 7, 24}},
  {HerosGift2,             { 7, 26}, { 8, 10}},
  {SummerHoliday2,         { 8, 12}, { 8, 31}},
  {MoonFestival,           { 9,  1}, { 9, 21}},
  {Halloween,              {10,  3}, {11,  2}},
  {HerosGift3,             {12,  9}, {12, 13}},
  {HerosGift4,             {11, 30}, {12,  8}},
  {KiteFestival,           { 1,  6}, { 1, 13}},
  {SpecialOffer,           { 1, 22}, { 1, 31}},
  {LanternFestival,        { 2, 18}, { 2, 28}},
  {ComedyFestival,         { 3, 19}, { 3, 29}},
  {Sunfest,                { 4, 15}, { 4, 22}},
  {HerosGift5,             { 4, 24}, { 4, 28}},
  {MemorialDay,            { 5, 22}, { 5, 31}},
};
// clang-format on

// The reward ids that name no item, by range, and what each gives in its place.
struct StandIn {
  int first;
  int last;
  ItemType item;
};
// clang-format off
constexpr StandIn kStandIns[] = {
  {   7,    7, ItemType::Villager},
  {  11,   11, ItemType::Hammer},
  {  12,   12, ItemType::Scroll},
  {  13,   13, ItemType::Coin},
  {  14,   14, ItemType::Box},
  {  50,   50, ItemType::Coin},
  {  51,   51, ItemType::Box},
  { 101,  105, ItemType::Soul},
  {1009, 1052, ItemType::Wood},
  {2001, 2007, ItemType::Rock},
  {3001, 3013, ItemType::Coin},
};
// clang-format on

struct Dates {
  Ticks start;
  Ticks end;
};

// Places the week in the year that fits `now`. A last day that sorts before the first marks a week
// that crosses New Year. For {12, 14} to {1, 5}, 3 January 2025 still belongs to the run that
// began on 14 December 2024, while 20 December 2025 gives a run that ends on 5 January 2026.
Dates DatesOf(const Week& week, Ticks now) {
  const CalendarTime today = ToCalendar(now);
  const bool spansNewYear = week.last < week.first;
  const bool beganLastYear = spansNewYear && MonthDay{today.month, today.day} <= week.last;
  const int year = beganLastYear ? today.year - 1 : today.year;
  return {FromCalendar({year, week.first.month, week.first.day}),
          FromCalendar({spansNewYear ? year + 1 : year, week.last.month, week.last.day})};
}

Dates DatesOf(int type) {
  const Ticks now = GameNow();
  for (const Week& week : kCalendar) {
    if (week.type == type) return DatesOf(week, now);
  }
  // A type without a row, such as NewHandDay, gets an empty span at the present time.
  return {now, now};
}

}  // namespace

EventWeekType StaticEventWeekData::GetCurrentEventWeek() {
  const Ticks now = GameNow();
  for (const Week& week : kCalendar) {
    const Dates dates = DatesOf(week, now);
    // `end` is 00:00 of the last day, so a day is added to count that day in full. Both bounds are
    // inclusive: at 00:00 on 18 February both ValentinesDay and LanternFestival match, and the row
    // higher up wins.
    if (dates.start <= now && now <= dates.end + kTicksPerDay) return week.type;
  }
  return None;
}

Ticks StaticEventWeekData::GetEventWeekStartDate(int week) { return DatesOf(week).start; }

Ticks StaticEventWeekData::GetEventWeekEndDate(int week) { return DatesOf(week).end; }

GameItem StaticEventWeekData::Granted(const GameItem& reward) {
  if (IsDefined<ItemType>(reward.itemId)) return reward;
  for (const StandIn& range : kStandIns) {
    // Both ends of a range belong to it, and the amount carries over unchanged: 5 of an undefined
    // id 1030 become 5 Wood.
    if (reward.itemId >= range.first && reward.itemId <= range.last) return {range.item, reward.carryNumber};
  }
  // An id that is neither an item nor in a range passes through as it is.
  return reward;
}

std::vector<GameItem> StaticEventWeekData::DayRewards(int week, int day) {
  const Days* days = EventWeekReward.Find(week);
  // std::ssize is signed, so `day` is compared without being converted to unsigned.
  if (!days || day < 0 || day >= std::ssize(*days)) return {};
  std::vector<GameItem> granted;
  for (const GameItem& reward : (*days)[day]) granted.push_back(Granted(reward));
  return granted;
}
