/*
 * Checks the static game tables and the lookups over them against fixed numbers. Where a lookup
 * reads the player profile, the test first writes levels, steps or fill counts into it, so the
 * order of writes and calls matters. Many cases sit on both sides of a limit, or use a key with no
 * row, to pin the point where an answer changes. The expected values are game data, so a change to
 * a table has to be matched here.
 */
#include <set>

#include "data/formulas/unit_stats.h"
#include "data/game_now.h"
#include "data/tables/bonus_tables.h"
#include "data/tables/building_table.h"
#include "data/tables/dialog_table.h"
#include "data/tables/equipment_table.h"
#include "data/tables/event_week_table.h"
#include "data/tables/player_names.h"
#include "data/tables/reward_table.h"
#include "support/profile_test.h"

using namespace engine;
using testing::ElementsAre;
using testing::Pair;

namespace {

using Tables = ProfileTest;

TEST_F(Tables, UnitStatsGrowByLevelStarAndEquipment) {
  const GameArmy& guard = StaticArmyData::armyMap.at(ItemType::Guard);
  // The formula's 238 ends up as 230, and the 104 further down as 100: results drop to the ten
  // below. The attack range then lies 15 either side of 100, giving 85 and 115.
  EXPECT_EQ(guard.GetLevelHP(3), 230);     // 150 * 1.15^2 * 1.2 = 238
  EXPECT_EQ(guard.GetLevelArmor(0), 300);  // as level 1
  const GameArmy& bombard = StaticArmyData::armyMap.at(ItemType::Bombard);
  EXPECT_EQ(bombard.GetLevelAttack(5), 100);  // 48 * 1.16^4 * 1.2 = 104
  EXPECT_EQ(bombard.GetUpperAttack(5), 115);
  EXPECT_EQ(bombard.GetLowerAttack(5), 85);

  GameItemStatus hero;
  hero.weapon = ItemType::EliteCrossbow;
  hero.accessory = ItemType::EliteRing;
  EXPECT_EQ(UnitStats::CalAttackArmy(5, 1, bombard, &hero), 118);
  EXPECT_EQ(UnitStats::CalHpArmy(3, 1, guard, &hero), 253);
  EXPECT_FLOAT_EQ(UnitStats::CalAttackSpeed(&hero), 1.02f);
  // A huge level must still give a positive number, so the growth by powers may not overflow into
  // zero or below.
  EXPECT_GT(guard.GetLevelHP(INT_MAX), 0);
}

TEST_F(Tables, EveryStepOfTheUpgradeSequenceHasACost) {
  TutorFlags::LockMoveUpgradeRes = true;
  EXPECT_EQ(StaticBuildingData::GetNextBuildingUpgradeTarget(), nullptr);
  TutorFlags::LockMoveUpgradeRes = false;

  UserProfile::UpdateBuildingOrHeroLevel(ItemType::Ship, 1);
  std::map<int, int> wood;
  // A null target ends the sequence. Each pass moves the step on and saves the level just reached,
  // since the next target and its cost depend on them.
  while (const BuildingTarget* target = StaticBuildingData::GetNextBuildingUpgradeTarget()) {
    // The right side of an assignment is evaluated first, so the cost is looked up before the step
    // moves and is stored under the old step.
    wood[profile().upgradeBuildingStep++] = StaticBuildingData::GetUpgradeCost(*target)->requireWood;
    UserProfile::UpdateBuildingOrHeroLevel(target->ItemKey, target->Level);
  }
  EXPECT_EQ(profile().upgradeBuildingStep, 56);
  // The cost follows the saved level where the sequence repeats a level or jumps.
  EXPECT_THAT(
      wood, testing::IsSupersetOf({Pair(3, 30), Pair(25, 270), Pair(29, 270), Pair(43, 340), Pair(50, 740)}));
  EXPECT_THAT(StaticBuildingData::buildingLevelStep.at(ItemType::MagicTower),
              ElementsAre(17, 23, 30, 35, 43, 50));
}

TEST_F(Tables, AnUpgradeTakesOnlyWhatItStillNeeds) {
  using enum ItemType;
  // `filled` is how much of the item is already in. A Farm wants 30 wood, so 29 takes one more and
  // 30 takes none, yet both report Wood as the group. An item the upgrade does not ask for reports
  // None, as the Hammer does at level 3.
  const struct {
    ItemType building, item;
    int level, filled;
    bool taken;
    ItemType group;
  } cases[] = {
      {Farm, Wood, 1, 29, true, Wood},        {Farm, Wood, 1, 30, false, Wood},
      {Farm, Rock, 1, 0, false, None},        {MagicTower, Rock, 5, 39, true, Rock},
      {MagicTower, Rock, 1, 40, false, Rock}, {Farm, Hammer, 2, 0, true, Hammer},
      {Farm, Hammer, 2, 1, false, Hammer},    {Farm, Hammer, 3, 0, false, None},
      {Farm, Scroll, 2, 0, false, None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    // All three counters are set on every pass, so no fill is left over from the case before.
    profile().currentFillWood = c.item == Wood ? c.filled : 0;
    profile().currentFillRock = c.item == Rock ? c.filled : 0;
    profile().currentFillItem = c.item == Hammer ? c.filled : 0;
    // No case expects Gem, so the call has to write the group even when it refuses the item.
    ItemType group = Gem;
    EXPECT_EQ(StaticBuildingData::CheckMatchRequireItem({c.building, 1}, c.item, c.level, group), c.taken);
    EXPECT_EQ(group, c.group);
  }
}

TEST_F(Tables, ASavedLevelWithoutACostOffersNoUpgradeAndTakesNothing) {
  UserProfile::UpdateBuildingOrHeroLevel(ItemType::Barrack, 40);
  EXPECT_EQ(StaticBuildingData::GetNextBuildingUpgradeTarget(), nullptr);
  for (const ItemType building : {ItemType::Barrack, ItemType::Shop}) {
    ItemType group = ItemType::None;
    EXPECT_FALSE(StaticBuildingData::CheckMatchRequireItem({building, 1}, ItemType::Wood, 1, group));
  }
}

TEST_F(Tables, TheCastleAndTheTutorialAllowTiles) {
  const struct {
    int castle, introStep, allowed;
  } cases[] = {{1, 12, 32}, {1, 13, 40}, {1, 14, 43}, {12, 99, 127}};
  // One tile below the allowance there is more to unlock, at the allowance there is not. Castle 1
  // at intro step 13 says yes at 39 and no at 40.
  for (const auto& c : cases) {
    UserProfile::UpdateBuildingOrHeroLevel(ItemType::Castle, c.castle);
    profile().introStep = c.introStep;
    profile().unlockedTiles = c.allowed - 1;
    EXPECT_TRUE(StaticBuildingData::HasMoreTileToUnlockThisCastle()) << c.allowed;
    profile().unlockedTiles = c.allowed;
    EXPECT_FALSE(StaticBuildingData::HasMoreTileToUnlockThisCastle()) << c.allowed;
  }
  profile().unlockedTiles = 32;
  EXPECT_EQ(StaticIslandUnlock::GetNextUnlockBonus(5, 20), 8040);
  EXPECT_EQ(StaticIslandUnlock::GetNextUnlockBonus(0, 20), -1);
}

TEST_F(Tables, ExperienceGivesLevelsAndTheirRewards) {
  // Level 2 starts at exactly 30 and level 100 at 14480. Negative experience stays at level 1, and
  // INT_MAX does not pass 100.
  const std::pair<int, int> cases[] = {{-5, 1},     {29, 1},      {30, 2},       {530, 7},
                                       {14479, 99}, {14480, 100}, {INT_MAX, 100}};
  for (const auto& [exp, level] : cases) EXPECT_EQ(StaticRewardData::checkExpToLv(exp), level);
  EXPECT_THAT(StaticRewardData::GetLevelUpDetail(22).normalReward, ElementsAre(Pair(3, 250), Pair(4, 10)));
  EXPECT_THAT(StaticRewardData::GetLevelUpDetail(23).normalReward, testing::IsEmpty());
  EXPECT_THAT(StaticRewardData::GetLevelUpDetail(24).normalReward, ElementsAre(Pair(3, 300), Pair(4, 10)));
}

TEST_F(Tables, TheEventWeekFollowsTheGameClock) {
  using enum EventWeekType;
  Ticks now = 0;
  // The clock reads `now` by reference, so assigning to it below moves the game's time.
  SetGameNowSource([&] { return now; });
  // Christmax_HappyNewYear runs across the turn of the year. ThanksGiving still holds at midnight
  // on 30 November and has given way to HerosGift4 one minute later.
  const std::pair<CalendarTime, EventWeekType> cases[] = {
      {{2027, 1, 5, 23}, Christmax_HappyNewYear},
      {{2027, 1, 6}, KiteFestival},
      {{2026, 12, 13, 23}, HerosGift3},
      {{2026, 12, 14}, Christmax_HappyNewYear},
      {{2026, 11, 30}, ThanksGiving},
      {{2026, 11, 30, 0, 1}, HerosGift4},
      {{2026, 4, 23, 12}, None},
      {{2028, 2, 29, 12}, None},
  };
  for (const auto& [time, week] : cases) {
    now = FromCalendar(time);
    EXPECT_EQ(StaticEventWeekData::GetCurrentEventWeek(), week) << time.month << "/" << time.day;
  }
  // `now` still holds the time of the last case: NewHandDay starts at the current time, not on a
  // fixed date.
  EXPECT_EQ(StaticEventWeekData::GetEventWeekStartDate(NewHandDay), now);

  for (int week = 1; week <= 30; ++week) {
    const Ticks length =
        StaticEventWeekData::GetEventWeekEndDate(week) - StaticEventWeekData::GetEventWeekStartDate(week);
    // First and last day both count: a week whose end lies six days after its start needs seven
    // reward rows.
    EXPECT_EQ(std::ssize(StaticEventWeekData::EventWeekReward.at(week)), length / kTicksPerDay + 1) << week;
  }
}

TEST_F(Tables, EachFestivalDayGivesItemsThatExistInTheAmountsOfItsTable) {
  using enum ItemType;
  for (const auto& [week, days] : StaticEventWeekData::EventWeekReward) {
    for (int day = 0; day < std::ssize(days); ++day) {
      const std::vector<GameItem> given = StaticEventWeekData::DayRewards(week, day);
      // The loop below indexes both lists, so a difference in size has to leave the test here.
      ASSERT_EQ(given.size(), days[day].size()) << week << " " << day;
      for (std::size_t i = 0; i < given.size(); ++i) {
        EXPECT_TRUE(IsDefined<ItemType>(given[i].itemId) && given[i].itemId != None)
            << week << " " << day << ": " << days[day][i].itemId;
        EXPECT_EQ(given[i].carryNumber, days[day][i].carryNumber);
      }
    }
  }
  // Ids that are items stay what they are.
  for (const int id : {int{Gem}, int{Wood}, int{Rock}})
    EXPECT_EQ(StaticEventWeekData::Granted({id, 3}), GameItem(id, 3)) << id;
  EXPECT_THAT(StaticEventWeekData::DayRewards(EventWeekType::KiteFestival, 0),
              ElementsAre(GameItem(Rock, 5), GameItem(Soul, 5)));
  EXPECT_THAT(StaticEventWeekData::DayRewards(EventWeekType::KiteFestival, 8), testing::IsEmpty());
  // The enum is spelled out because plain None is ItemType's in this test.
  EXPECT_THAT(StaticEventWeekData::DayRewards(EventWeekType::None, 0), testing::IsEmpty());
}

TEST_F(Tables, ADrawReachesEveryItemOfItsRarity) {
  std::set<int> drawn;
  // With six items at even odds, 200 draws miss one about once in 10^15 runs. The set sorts its
  // ids, which lets the match list them in order.
  for (int i = 0; i < 200; ++i) drawn.insert(StaticItemData::RandomItem(4));
  EXPECT_THAT(drawn, ElementsAre(80013, 80014, 80015, 80016, 80017, 80018));
}

TEST_F(Tables, LookupsAnswerKeysWithoutARow) {
  for (const int key : {80000, 80025, int{ItemType::Wood}})
    EXPECT_EQ(StaticItemData::GetItem(key), nullptr) << key;
  EXPECT_EQ(StaticItemData::GetItem(80024)->rarity, 5);

  const std::pair<int, int> tiles[] = {{2, 10032}, {3, -1}, {9, -1}, {65, 8050}, {66, -1}, {-1, -1}};
  for (const auto& [tile, key] : tiles) EXPECT_EQ(StaticIslandUnlock::GetUnlockBonus(tile), key) << tile;

  // A boss without a gift of its own still gives one gem.
  const std::pair<int, int> bosses[] = {{15001, 10}, {15003, 10}, {15004, 1}, {0, 1}};
  for (const auto& [boss, gems] : bosses) {
    const BossGift gift = StaticBossData::GetBossGem(boss);
    EXPECT_EQ(gift.itemType, ItemType::Gem) << boss;
    EXPECT_EQ(gift.value, gems) << boss;
  }
}

TEST_F(Tables, TheFirstHeroTellsTheStories) {
  profile().initialCharacter = ItemType::MagicianCat;
  EXPECT_EQ(StaticDialogData::GetStory(StoryKey::StartSummon).GetSpeakerId(2), ItemType::ArcherFox);
  const DialogDetail& story = StaticDialogData::GetStory(StoryKey::TeachUpgradeArmy);
  EXPECT_EQ(story.GetSpeakerId(0), ItemType::MagicianCat);
  EXPECT_FALSE(story.hasFinishDialog(0));
  EXPECT_TRUE(story.hasFinishDialog(1));
}

TEST_F(Tables, SimulatedPlayersHaveDistinctNames) {
  using Names = StaticPlayerIconData;
  for (const auto& [list, count] :
       {std::pair{&Names::FakeName, 1381u}, {&Names::SimNameOne, 280u}, {&Names::SimNameTwo, 250u}}) {
    EXPECT_EQ(list->size(), count);
    // A set drops repeats, so its size equals the count only if the names within that list differ.
    // Names shared between two lists are not looked for.
    EXPECT_EQ(std::set(list->begin(), list->end()).size(), count);
  }
}

}  // namespace
