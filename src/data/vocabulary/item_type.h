// The item keys that name every thing in the game, and the ways in which items are classed.
#pragma once

#include "data/vocabulary/named_enum.h"

// clang-format off
// An item key is also the text id of the item's name.
NAMED_ENUM(ItemType,
  // Basics
  None = 0, Star = 1, Box = 2, Coin = 3, Gem = 4, SilverBox = 5, GoldBox = 6,
  // Buildings
  Castle = 801, Farm = 802, Lumber = 803, Barrack = 804, Fort = 805, Ship = 806, MineCave = 807, Pier = 808,
  Shop = 809, Dungeon = 810, MineCart = 811, MagicTower = 812,
  // Packs and resources
  CoinPack = 1001, GemPack = 1002, Wood = 1003, Food = 1004, Rock = 1005, Soul = 1006, MilestoneIsland = 1007,
  // Materials
  Rod = 1101, StoneShooter = 1102, Armor = 1103, Horse = 1104, Bow = 1105, Sword = 1106, Spear = 1107,
  MagicBook = 1108, Gunpowder = 1109, Emblem = 1110, SteelPlane = 1111,
  // Troops
  Villager = 1200, Warrior = 1201, Slinger = 1202, Guard = 1203, Horseman = 1204, Swordsman = 1205,
  Archer = 1206, Pikeman = 1207, Medic = 1208, Witcher = 1209, Knight = 1210, Crossbowman = 1211,
  Ninja = 1212, Spartan = 1213, Musketman = 1214, Samurai = 1215, RoyalKnight = 1216, WizardMaster = 1217,
  MartialMaster = 1218, Bombard = 1219, Tank = 1220,
  // Monsters
  RabbitWarrior = 1250, Birdman = 1251, WoodenTarget = 1252, Wolf = 1253, Shadow = 1254, Blueberry = 1255,
  Pincerdeer = 1256, Sunflower = 1257, EvilWitcher = 1258, CrabMonster = 1259, Bomber = 1260, Reaper = 1261,
  Stoneman = 1262, FireWizard = 1263, ForestKnight = 1264, CerberusFlower = 1265, Incubus = 1266,
  ArcAngel = 1267, FireDragon = 1268,
  // Walls
  Wall = 1300, ShieldWall = 1301, BowWall = 1302, MagicWall = 1303, GunWall = 1304,
  // Upgrade tools
  Hammer = 1400, Telescope = 1401, TreasureKey = 1402, Scroll = 1403,
  // Relics
  Horseshoe = 1500, HolyGrail = 1501, Garden = 1503, Flag = 1504, RelicStone = 1505,
  // Decorations
  SwimmingTube = 1600, Mushroom = 1601, Bird = 1602, Cow = 1603, Trophy = 1604, TreasureBox = 1605,
  // Consumables
  MagicPotion = 1701, PickAxe = 1702,
  // The target of a boss mission
  KillTarget = 10070,
  // Heroes
  ArcherFox = 70001, MagicianCat = 70002, FireBear = 70003, IceRabbit = 70004, BomberDog = 70005,
  MedicDog = 70006,
  // Equipment
  Steelbow = 80001, VikingSword = 80002, WoodenShield = 80003, CloudShoes = 80004, SilverRing = 80005,
  StormChoker = 80006, EliteCrossbow = 80007, EliteBlade = 80008, EliteShield = 80009, EliteBoots = 80010,
  EliteRing = 80011, EliteBraclet = 80012, Roodbow = 80013, MoonBlade = 80014, DragShield = 80015,
  WingedBoots = 80016, GoldenRing = 80017, FirewyrmChoker = 80018, HolyCrossbow = 80019, HolyBlade = 80020,
  HolyShield = 80021, HolyBoots = 80022, HolyRing = 80023, HolyBracelet = 80024);

// The kind of a building model.
NAMED_ENUM(BuildingType,
  None = -1, Castle = 801, Farm = 802, Lumber = 803, Barrack = 804, Ford = 805, Ship = 806, MineCave = 807,
  Pier = 808, Shop = 809);

// What a building is good for.
NAMED_ENUM(UniqueFunction,
  None = -1, UnlockIsland = 1, FoodPerHour = 2, WoodPerHour = 3, Formula = 4, TownDef = 5, Raid = 6,
  Miner = 7, CoinPerHour = 8, MaxCap = 9, Hero = 10, BoxPerHour = 11, MagicFormula = 12);

// Each value is the text id of its name.
NAMED_ENUM(RarityType, None = -1, Common = 200, Fine = 201, Rare = 202, Epic = 203, Legendary = 204);

// Likewise.
NAMED_ENUM(AtkType, None = -1, Melee = 251, Shooter = 252, Magic = 253, Healer = 254, Tank = 255);

// Where a hero wears a piece of equipment.
NAMED_ENUM(EquipSlot, None = -1, Weapon = 1, Wearing = 2, Accessory = 3);
// clang-format on

// Keys that stand beside the item keys but name no item.
struct ItemConst {
  static constexpr int None = -1;
  static constexpr int CheckFirstItem = 555;  // unlocked once the tutorial has explained equipment
  static constexpr int IslandNumber1 = 10071;
  static constexpr int IslandNumber2 = 10072;
};
