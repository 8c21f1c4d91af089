/*
 * Answers what the player should upgrade next, what that costs and how much land the castle
 * allows. The profile's upgradeBuildingStep picks a target from upgradeTarget, the present level
 * of that building picks the cost row, and CheckMatchRequireItem holds an item against that row
 * and the amounts already filled in. The pointers handed out lead into the static tables, so
 * callers do not own them, and null means that there is no such row. buildingLevelStep is computed
 * from upgradeTarget during static initialization, so it must stay defined after it in this file.
 */
#include "data/tables/building_table.h"

#include "data/profile/tutor_flags.h"
#include "data/save/save_data_manager.h"

using enum ItemType;

namespace {

using Use = UniqueFunction;
// Marks a cost row that asks for no tool, as in the castle's first upgrade. CheckMatchRequireItem
// tests for it before comparing keys, so an item key of -1 can never count as the required tool.
constexpr int kNoTool = -1;

// Turns the flat list into one table for each building, keyed by the level the upgrade starts
// from. If a building and level appear twice, the later row replaces the earlier one.
Table<Table<BuildingUpgrade>> ByBuildingAndLevel(std::initializer_list<BuildingUpgrade> rows) {
  Table<Table<BuildingUpgrade>> table;
  // The first row of a building creates its inner table. The Farm row that starts from level 3,
  // for instance, ends up at table[Farm][3].
  for (const BuildingUpgrade& row : rows) table[row.buildingType][row.level] = row;
  return table;
}

}  // namespace

// clang-format off
const Table<GameBuilding> StaticBuildingData::buildingMap = KeyedBy(&GameBuilding::buildingItemKey, {
// building    max   hp  attack  first function     value  grow  second function  value  grow
  {Castle,      10, 400,     20, Use::UnlockIsland,    50,   20, Use::None,           0,    0},
  {Farm,        10, 200,      0, Use::CoinPerHour,     10,    2, Use::MaxCap,        40,    5},
  {Lumber,      10, 200,      0, Use::WoodPerHour,     10,    2, Use::MaxCap,        40,    5},
  {Barrack,     10, 300,      0, Use::Formula,          2,    1, Use::None,           0,    0},
  {Fort,         5, 400,     25, Use::TownDef,          5,    1, Use::None,           0,    0},
  {Ship,        10,   0,      0, Use::Raid,             3,    1, Use::Hero,           1,    1},
  {MineCave,    10,   0,      0, Use::Raid,             3,    1, Use::Hero,           1,    1},
  {Pier,        10, 300,      0, Use::BoxPerHour,      20,    5, Use::MaxCap,        30,    5},
  {Shop,         1,   0,      0, Use::None,             0,    0, Use::None,           0,    0},
  {Dungeon,      1, 400,     20, Use::Raid,             0,    0, Use::None,           0,    0},
  {MineCart,     1, 200,      0, Use::Raid,             0,    0, Use::None,           0,    0},
  {MagicTower,   1, 300,     25, Use::MagicFormula,     0,    1, Use::None,           0,    0},
});

// From level 1 on, addTotal is addIsland plus moreIsland, and totalTile is the sum so far: level 3
// adds 6 + 13 = 19 to the 48 of level 2 and reaches 67. A change to one row therefore has to be
// carried through the totals of all later rows. The total stays at 116 from level 8 on.
const Table<GameCastleUnlocks> StaticBuildingData::castleLandUnlocks = KeyedBy(&GameCastleUnlocks::lv, {
// lv  addIsland  moreIsland  totalTile  addTotal  unlockMilestone
  { 0,        15,          5,        20,        0,               0},
  { 1,         6,          6,        32,       12,               0},
  { 2,        10,          6,        48,       16,               0},
  { 3,         6,         13,        67,       19,               1},
  { 4,         6,         15,        88,       21,               0},
  { 5,         2,          2,        92,        4,               0},
  { 6,         3,          4,        99,        7,               0},
  { 7,         5,          5,       109,       10,               0},
  { 8,         3,          4,       116,        7,               0},
  { 9,         0,          0,       116,        0,               0},
  {10,         0,          0,       116,        0,               0},
  {11,         0,          0,       116,        0,               0},
  {12,         0,          0,       116,        0,               0},
});

// Each row is the price of leaving the level in its second column: a castle at level 3 needs 160
// wood, 70 rock, 250 coins and a Scroll of level 4. The last column is the level of the tool, not
// of the building. Where a building's rows end, GetUpgradeCost gives null and no further target is
// offered for it; the castle's last row starts from level 8. Shop, Dungeon and MineCart have no
// rows at all.
const Table<Table<BuildingUpgrade>> StaticBuildingData::upgradeRequipment = ByBuildingAndLevel({
// building    from  wood  rock  coin  tool         level
  {Castle,        0,   30,    0,    0, kNoTool,         0},
  {Castle,        1,   50,    0,   50, Scroll,          2},
  {Castle,        2,  100,    0,  150, Scroll,          2},
  {Castle,        3,  160,   70,  250, Scroll,          4},
  {Castle,        4,  220,  100,  400, Scroll,          5},
  {Castle,        5,  420,  180,  600, Scroll,          6},
  {Castle,        6,  650,  250,  800, Scroll,          7},
  {Castle,        7,  850,  400, 1000, Scroll,          8},
  {Castle,        8, 1080,  650, 1200, Scroll,          8},

  {Farm,          0,   30,    0,   30, Hammer,          2},
  {Farm,          1,   50,    0,   60, Hammer,          3},
  {Farm,          2,   80,    0,  150, Hammer,          4},
  {Farm,          3,  120,   30,  200, Hammer,          5},
  {Farm,          4,  220,   80,  350, Hammer,          6},
  {Farm,          5,  250,  120,  500, Hammer,          7},
  {Farm,          6,  360,  160,  700, Hammer,          8},
  {Farm,          7,  400,  200,  900, Hammer,          8},
  {Farm,          8,  600,  300, 1200, Hammer,          8},
  {Farm,          9,  690,  360, 1440, Hammer,          8},
  {Farm,         10,  790,  430, 1730, Hammer,          8},
  {Farm,         11,  910,  520, 2080, Hammer,          8},
  {Farm,         12, 1050,  620, 2500, Hammer,          8},

  {Lumber,        0,  100,  150,   50, Hammer,          1},
  {Lumber,        1,  100,  150,   50, Hammer,          1},
  {Lumber,        2,  140,  220,  120, Hammer,          2},
  {Lumber,        3,  180,  250,  200, Hammer,          3},
  {Lumber,        4,  220,  280,  300, Hammer,          4},
  {Lumber,        5,  280,  320,  450, Hammer,          5},
  {Lumber,        6,  320,  400,  600, Hammer,          6},
  {Lumber,        7,  380,  460,  850, Hammer,          7},
  {Lumber,        8,  420,  520, 1100, Hammer,          8},
  {Lumber,        9,  480,  620, 1400, Hammer,          8},

  {Barrack,       0,   30,    0,   30, TreasureKey,     2},
  {Barrack,       1,   60,    0,   90, TreasureKey,     2},
  {Barrack,       2,  100,    5,  120, TreasureKey,     3},
  {Barrack,       3,  120,   40,  180, TreasureKey,     3},
  {Barrack,       4,  160,   70,  250, TreasureKey,     4},
  {Barrack,       5,  210,   90,  300, TreasureKey,     4},
  {Barrack,       6,  270,  120,  360, TreasureKey,     4},
  {Barrack,       7,  350,  160,  430, TreasureKey,     5},
  {Barrack,       8,  460,  210,  520, TreasureKey,     5},
  {Barrack,       9,  600,  270,  620, TreasureKey,     5},
  {Barrack,      10,  780,  320,  740, TreasureKey,     6},
  {Barrack,      11, 1010,  380,  890, TreasureKey,     6},
  {Barrack,      12, 1310,  460, 1020, TreasureKey,     6},
  {Barrack,      13, 1700,  550, 1170, TreasureKey,     7},
  {Barrack,      14, 2210,  660, 1350, TreasureKey,     7},
  {Barrack,      15, 2870,  790, 1550, TreasureKey,     7},
  {Barrack,      16, 3730,  950, 1780, TreasureKey,     8},
  {Barrack,      17, 4850, 1140, 2050, TreasureKey,     8},

  {Fort,          0,   10,   10,   20, Scroll,          1},
  {Fort,          1,   10,   10,   20, Scroll,          1},
  {Fort,          2,  200,   50,  500, Scroll,          2},
  {Fort,          3,  250,  100,  750, Scroll,          3},
  {Fort,          4,  300,  150, 1000, Scroll,          4},
  {Fort,          5,  350,  200, 1350, Scroll,          5},

  {Ship,          0,   30,    0,    0, Telescope,       3},
  {Ship,          1,   65,    0,   80, Telescope,       3},
  {Ship,          2,  120,   10,  150, Telescope,       4},
  {Ship,          3,  180,   60,  250, Telescope,       5},
  {Ship,          4,  250,   40,  350, Telescope,       6},
  {Ship,          5,  350,   80,  500, Telescope,       7},
  {Ship,          6,  500,  120,  700, Telescope,       8},
  {Ship,          7,  600,  160,  800, Telescope,       8},
  {Ship,          8,  700,  200,  900, Telescope,       8},

  {MineCave,      1,  180,  180,  140, TreasureKey,     4},
  {MineCave,      2,  360,  250,  300, Hammer,          5},
  {MineCave,      3,  480,  120,  450, TreasureKey,     6},
  {MineCave,      4,  550,  220,  750, Hammer,          7},
  {MineCave,      5,  620,  280, 1000, TreasureKey,     8},

  {Pier,          0,   15,    0,    0, Telescope,       2},
  {Pier,          1,   80,    0,  150, Telescope,       2},
  {Pier,          2,  120,   10,  200, Telescope,       3},
  {Pier,          3,  180,   60,  300, Telescope,       4},
  {Pier,          4,  250,   80,  450, Telescope,       5},
  {Pier,          5,  350,  150,  600, Telescope,       6},
  {Pier,          6,  450,  180,  800, Telescope,       7},
  {Pier,          7,  600,  220, 1000, Telescope,       8},
  {Pier,          8,  750,  300, 1200, Telescope,       8},

  {MagicTower,    0,  100,   40,  250, Scroll,          4},
  {MagicTower,    1,  130,   80,  330, Scroll,          5},
  {MagicTower,    2,  180,  120,  380, Scroll,          5},
  {MagicTower,    3,  260,  160,  440, Scroll,          6},
  {MagicTower,    4,  340,  210,  510, Scroll,          6},
  {MagicTower,    5,  440,  270,  590, Scroll,          7},
  {MagicTower,    6,  570,  350,  680, Scroll,          7},
  {MagicTower,    7,  740,  460,  780, Scroll,          7},
  {MagicTower,    8,  960,  600,  900, Scroll,          8},
  {MagicTower,    9, 1250,  780, 1040, Scroll,          8},
});

// The barrack reaches level 6 twice, and the magic tower's level 7 comes before its level 5.
const Table<BuildingTarget> StaticBuildingData::upgradeTarget = {
// step  building  level
  {  0, {Castle,      1}},
  {  1, {Pier,        1}},
  {  2, {Ship,        1}},
  {  3, {Barrack,     1}},
  {  4, {Farm,        1}},
  {  5, {Castle,      2}},
  {  6, {Pier,        2}},
  {  7, {Barrack,     2}},
  {  8, {Ship,        2}},
  {  9, {Farm,        2}},
  { 10, {Castle,      3}},
  { 11, {Barrack,     3}},
  { 12, {Ship,        3}},
  { 13, {Farm,        3}},
  { 14, {Pier,        3}},
  { 15, {Barrack,     4}},
  { 16, {Castle,      4}},
  { 17, {MagicTower,  1}},
  { 18, {Barrack,     5}},
  { 19, {Farm,        4}},
  { 20, {Pier,        4}},
  { 21, {Barrack,     6}},
  { 22, {Ship,        4}},
  { 23, {MagicTower,  2}},
  { 24, {Castle,      5}},
  { 25, {Barrack,     6}},
  { 26, {Farm,        5}},
  { 27, {Pier,        5}},
  { 28, {Ship,        5}},
  { 29, {Barrack,     7}},
  { 30, {MagicTower,  3}},
  { 31, {Castle,      6}},
  { 32, {Ship,        6}},
  { 33, {Farm,        6}},
  { 34, {Pier,        6}},
  { 35, {MagicTower,  4}},
  { 36, {Barrack,     8}},
  { 37, {Castle,      7}},
  { 38, {Farm,        7}},
  { 39, {Barrack,     9}},
  { 40, {Pier,        7}},
  { 41, {Barrack,    10}},
  { 42, {Ship,        7}},
  { 43, {MagicTower,  7}},
  { 44, {Barrack,    11}},
  { 45, {Castle,      8}},
  { 46, {Farm,        8}},
  { 47, {Barrack,    12}},
  { 48, {Pier,        8}},
  { 49, {Ship,        8}},
  { 50, {MagicTower,  5}},
  { 51, {Barrack,    13}},
  { 52, {Farm,        9}},
  { 53, {Barrack,    14}},
  { 54, {Farm,       10}},
  { 55, {Barrack,    15}},
};
// clang-format on

const Table<std::vector<int>> StaticBuildingData::buildingLevelStep = [] {
  Table<std::vector<int>> steps;
  // Inverts the step table, so each building gets the list of steps that name it: the castle
  // collects 0, 5, 10, 16, 24, 31, 37 and 45. A place in such a list is not always a level, since
  // the barrack has level 6 at both step 21 and step 25.
  for (const auto& [step, target] : upgradeTarget) steps[target.ItemKey].push_back(step);
  return steps;
}();

// Gives null in three cases: the tutorial holds the upgrade lock, the profile's step has no row
// because it is past 55, or the building has no cost row at its present level. A new profile
// begins at step 3, whose target is the Barrack at level 1.
const BuildingTarget* StaticBuildingData::GetNextBuildingUpgradeTarget() {
  // Tested before the profile is touched, so under the lock this also works while no profile is
  // loaded, when GetProfile would throw.
  if (TutorFlags::LockMoveUpgradeRes) return nullptr;
  const BuildingTarget* target = upgradeTarget.Find(SaveDataManager::GetProfile().upgradeBuildingStep);
  return target && GetUpgradeCost(*target) ? target : nullptr;
}

// The row depends on the level the building has now; target.level plays no part. A Pier at level 2
// gives the row with 120 wood, 10 rock, 200 coins and a Telescope of level 3, whatever level the
// target names.
const BuildingUpgrade* StaticBuildingData::GetUpgradeCost(const BuildingTarget& target) {
  const Table<BuildingUpgrade>* rows = upgradeRequipment.Find(target.ItemKey);
  // Null stands both for a building without any rows and for a level without a row, so callers
  // need only one test.
  return rows ? rows->Find(UserProfile::GetBuildingLevel(target.ItemKey)) : nullptr;
}

// True when the item is still needed for the upgrade. outType tells more than the result: it names
// the item whenever the upgrade uses that kind, even if enough has been filled in, and is None
// when the item has no place in it. A caller can thus tell "already full" from "not wanted". Coins
// are not checked here.
bool StaticBuildingData::CheckMatchRequireItem(const BuildingTarget& target, int itemKey, int level,
                                               ItemType& outType) {
  // Without a row the step needs nothing, so nothing is taken.
  const BuildingUpgrade* row = GetUpgradeCost(target);
  const BuildingUpgrade cost = row ? *row : BuildingUpgrade();
  const UserProfile& profile = SaveDataManager::GetProfile();
  // Set in advance for the early returns below; only an item that matches none of them reaches the
  // reset to None at the end.
  outType = static_cast<ItemType>(itemKey);
  // Wood is recognised even when the row asks for none: the result is then false, but outType
  // stays Wood. With 100 required, 99 filled in still gives true and 100 gives false. The level of
  // the item does not matter for wood or rock.
  if (itemKey == Wood) return profile.currentFillWood < cost.requireWood;
  // Rock counts only when the row asks for some. For a castle at level 2, which needs no rock, it
  // falls through and ends as None.
  if (itemKey == Rock && cost.requireRock > 0) return profile.currentFillRock < cost.requireRock;
  // The tool's level must match exactly: where a Scroll of level 4 is asked for, one of level 5 is
  // turned down just like one of level 3.
  if (cost.requireItem != kNoTool && itemKey == cost.requireItem && level == cost.requireLv) {
    // One tool is enough, so it is wanted only while none has been filled in.
    return profile.currentFillItem <= 0;
  }
  outType = None;
  return false;
}

// Compares the unlocked tiles with the castle's running total, raised by the tiles that come from
// the tutorial. The comparison is strict: once the count equals that sum, the castle has to be
// upgraded before more land can rise.
bool StaticBuildingData::HasMoreTileToUnlockThisCastle() {
  // A castle level without a row, such as one above 12, counts as having nothing more to unlock.
  const GameCastleUnlocks* castle = castleLandUnlocks.Find(UserProfile::GetBuildingLevel(Castle));
  return castle &&
         SaveDataManager::GetProfile().unlockedTiles < TutorFlags::GetTileFromTutorial() + castle->totalTile;
}
