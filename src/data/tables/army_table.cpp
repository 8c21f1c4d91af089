/*
 * Lists the base stats of every fighting unit, keyed by armyId, and answers questions about a unit
 * at a given level. The rows are filled in by position, so their columns must follow the order of
 * GameArmy's members; swapping two numeric members would still compile but give every unit wrong
 * stats. The methods at the end hold no formulas: each passes its own row to UnitStats, which
 * works out the result from the level. Hit points, armor and attack are asked for at one star,
 * while the two ends of the attack range take no star at all.
 */
#include "data/tables/army_table.h"

#include "data/formulas/unit_stats.h"

using enum AtkType;
using RarityType::Common, RarityType::Fine, RarityType::Rare, RarityType::Epic, RarityType::Legendary;

// clang-format off
const Table<GameArmy> StaticArmyData::armyMap = KeyedBy(&GameArmy::armyId, {
// unit                      rarity     style     hp  arm  atk  hp%  arm%  atk%  var  speed  range  unlock
  {ItemType::Warrior,        Common,    Melee,   250,   0,  20,  15,    0,   16,  10,    40,     0,      0},
  {ItemType::Slinger,        Common,    Shooter, 120,   0,  22,  15,    0,   16,  15,    50,  1.5f,      0},
  {ItemType::Guard,          Common,    Tank,    150, 250,  12,  15,   15,   16,  10,    20,     0,      0},
  {ItemType::Horseman,       Fine,      Melee,   200,   0,  22,  15,    0,   16,  12,    65,     0,      0},
  {ItemType::Swordsman,      Fine,      Melee,   200, 100,  22,  15,   15,   16,  10,    30,     0,      0},
  {ItemType::Archer,         Fine,      Shooter, 160,   0,  24,  15,    0,   16,  15,    50,     2,      0},
  {ItemType::Pikeman,        Fine,      Melee,   320,  50,  28,  15,    0,   16,  15,    50,     0,      0},
  {ItemType::Medic,          Rare,      Healer,  180,   0,  20,  15,    0,   15,  15,    65,     0,      0},
  {ItemType::Witcher,        Rare,      Magic,   180,   0,  30,  15,    0,   15,  20,    45,  1.6f,      0},
  {ItemType::Knight,         Rare,      Tank,    300, 300,  26,  15,   15,   16,  15,    30,     0,      0},
  {ItemType::Crossbowman,    Rare,      Shooter, 200,   0,  28,  15,    0,   16,  18,    50,     2,      0},
  {ItemType::Ninja,          Rare,      Melee,   300,   0,  30,  15,    0,   16,  15,    60,     0,      0},
  {ItemType::Spartan,        Epic,      Melee,   250, 300,  28,  15,   15,   16,  15,    25,     0,      0},
  {ItemType::Musketman,      Epic,      Shooter, 300,   0,  32,  16,    0,   16,  18,    50,     2,      0},
  {ItemType::Samurai,        Epic,      Melee,   300,  50,  38,  16,   16,   16,  15,    45,     0,      0},
  {ItemType::RoyalKnight,    Epic,      Melee,   300, 300,  35,  16,   16,   16,  15,    65,     0,      0},
  {ItemType::WizardMaster,   Legendary, Magic,   250,   0,  40,  16,    0,   16,  15,    45,  1.6f,      0},
  {ItemType::MartialMaster,  Legendary, Magic,   400,   0,  42,  16,    0,   16,  15,    50,     0,      0},
  {ItemType::Bombard,        Legendary, Shooter, 400, 350,  48,  16,   16,   16,  15,    30,     0,      0},
  {ItemType::RabbitWarrior,  Common,    Melee,   250,   0,  20,  15,    0,   16,  10,    40,     0,      1},
  {ItemType::Birdman,        Common,    Shooter, 120,   0,  22,  15,    0,   16,  15,    50,  1.5f,      1},
  {ItemType::WoodenTarget,   Common,    Tank,    150, 250,  12,  15,   15,   16,  10,    20,     0,      2},
  {ItemType::Wolf,           Fine,      Melee,   200,   0,  22,  15,    0,   16,  12,    65,     0,      3},
  {ItemType::Shadow,         Fine,      Melee,   200, 100,  22,  15,   15,   16,  10,    30,     0,      4},
  {ItemType::Blueberry,      Fine,      Shooter, 160,   0,  24,  15,    0,   16,  15,    50,     2,      5},
  {ItemType::Pincerdeer,     Fine,      Melee,   320,  50,  28,  15,    0,   16,  15,    50,     0,      6},
  {ItemType::Sunflower,      Rare,      Healer,  180,   0,  20,  15,    0,   15,  15,    65,     0,      7},
  {ItemType::EvilWitcher,    Rare,      Magic,   180,   0,  30,  15,    0,   15,  20,    45,  1.6f,      8},
  {ItemType::CrabMonster,    Rare,      Tank,    300, 300,  26,  15,   15,   16,  15,    30,     0,      9},
  {ItemType::Bomber,         Rare,      Shooter, 200,   0,  28,  15,    0,   16,  18,    50,     2,     10},
  {ItemType::Reaper,         Rare,      Melee,   300,   0,  30,  15,    0,   16,  15,    60,     0,     11},
  {ItemType::Stoneman,       Epic,      Melee,   250, 300,  28,  15,   15,   16,  15,    25,     0,     12},
  {ItemType::FireWizard,     Epic,      Magic,   300,   0,  32,  16,    0,   16,  18,    50,     2,     13},
  {ItemType::ForestKnight,   Epic,      Melee,   300,  50,  38,  16,   16,   16,  15,    45,     0,     14},
  {ItemType::CerberusFlower, Epic,      Melee,   300, 300,  35,  16,   16,   16,  15,    65,     0,     15},
  {ItemType::Incubus,        Legendary, Magic,   250,   0,  40,  16,    0,   16,  15,    45,  1.6f,     16},
  {ItemType::ArcAngel,       Legendary, Healer,  400,   0,  42,  16,    0,   16,  15,    50,     0,     17},
  {ItemType::FireDragon,     Legendary, Magic,   400, 350,  48,  16,   16,   16,  15,    30,     0,     18},
  {ItemType::Wall,           Rare,      None,    400,   0,   0,   0,    0,    0,   0,     0,     2,      0},
  {ItemType::ShieldWall,     Rare,      Tank,    600,   0,   0,   0,    0,    0,   0,     0,     2,      0},
  {ItemType::BowWall,        Epic,      Shooter, 350,   0,  20,   0,    0,    0,   0,     0,     2,      0},
  {ItemType::MagicWall,      Epic,      Magic,   500,   0,  30,   0,    0,    0,   0,     0,     2,      0},
  {ItemType::GunWall,        Legendary, Shooter, 600,   0,  40,   0,    0,    0,   0,     0,     2,      0},
  {ItemType::ArcherFox,      Rare,      Shooter, 160,   0,  25,  12,    0,   10,  16,    50,  1.8f,      0},
  {ItemType::MagicianCat,    Rare,      Magic,   300,   0,  28,  12,    0,   10,  16,    45,  1.5f,      0},
  {ItemType::FireBear,       Epic,      Melee,   220,  80,  32,  12,    0,   10,  12,    40,     0,      0},
  {ItemType::IceRabbit,      Epic,      Magic,   200,  80,  26,  12,    0,   10,  18,    45,     2,      0},
  {ItemType::BomberDog,      Legendary, Tank,    200,   0,  25,  12,    0,   10,  15,    55,  1.6f,      0},
  {ItemType::MedicDog,       Legendary, Healer,  180,   0,  20,  12,    0,   10,  10,    30,  1.5f,      0},
  {60000,                    Rare,      Tank,    120,   0,  22,  15,    0,   16,  15,    50,  1.5f,      0},
  {ItemType::Steelbow,       Rare,      Tank,    120,   0,  22,  15,    0,   16,  15,    50,  1.5f,      0},
});
// clang-format on

int GameArmy::GetLevelHP(int level) const { return UnitStats::CalHpArmy(level, 1, *this); }

// The 1 is the star count, so armor from higher stars is not in this result; a caller that knows
// the stars has to ask UnitStats itself.
int GameArmy::GetLevelArmor(int level) const {
  // A unit without base armor has 0 at every level, and the formula is not consulted. The Warrior,
  // with armor 0, stops here, while the Guard, with 250, goes on to the formula. The Pikeman goes
  // on as well: its growth is 0, but the test looks only at its base armor of 50.
  return armor > 0 ? UnitStats::CalArmorArmy(level, 1, *this) : 0;
}

// There is no shortcut for zero here, unlike armor: a Wall, whose attack is 0, goes through the
// formula too. The result is a single figure; the range around it comes from the two methods
// below.
int GameArmy::GetLevelAttack(int level) const { return UnitStats::CalAttackArmy(level, 1, *this); }

// The top of the range that attackVar describes. For the Warrior's base attack of 20, a spread of
// 10 percent is 2 points either way, before any growth by level.
int GameArmy::GetUpperAttack(int level) const { return UnitStats::CalUpperAttackArmy(level, *this); }

// The bottom of the same range. It must be asked for with the same level as the upper end, or the
// two do not belong together. Rows such as BowWall have an attackVar of 0 and so describe no
// spread.
int GameArmy::GetLowerAttack(int level) const { return UnitStats::CalLowerAttackArmy(level, *this); }
