// The battle maps, held to what the raids count on: a castle to win by, landing points from which everything
// can be reached, the loot that early and late maps promise, and a difficulty that rises with the level.

#include <map>
#include <set>

#include "battle/maps/battle_map.h"
#include "data/tables/army_table.h"
#include "data/tables/building_table.h"
#include "services/formulas/battle_stats.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

using Cell = std::pair<int, int>;

// What a symbol of a legend stands for, from its template's name: "Battle/8011" is the castle at level 1.
struct Piece {
  MapPieceKind kind;
  int key = 0;
  int level = 0;
  bool blocks = false;  // scenery that paths go round, or a building
};

struct BattleMap {
  std::string name;
  std::map<Cell, Piece> things;
  std::set<Cell> land;
  std::vector<std::string> ground;
  int landings = 0;
  int ships = 0;

  int Count(int key) const {
    return static_cast<int>(
        std::ranges::count_if(things, [key](const auto& entry) { return entry.second.key == key; }));
  }
  bool Has(int key) const { return Count(key) > 0; }
};

bool IsWall(const Piece& piece) { return piece.key >= ItemType::Wall && piece.key <= ItemType::GunWall; }

Piece PieceOf(const MapSymbol& symbol) {
  Piece piece{symbol.kind};
  const std::string& path = symbol.templatePath;
  if (path.starts_with("Battle/") && path.find_first_not_of("0123456789", 7) == std::string::npos) {
    const int number = std::stoi(path.substr(7));
    piece.key = number / 10;
    piece.level = number % 10;
  }
  if (symbol.kind == MapPieceKind::Building) piece.blocks = true;
  if (symbol.kind == MapPieceKind::Object) piece.blocks = LoadTemplate(path)->layer == 12;
  return piece;
}

class BattleMapsTest : public EngineTest {
 protected:
  BattleMapsTest() {
    MountGameAssets();
    for (const std::string& scene : resources().Paths(Scene::kKind)) {
      const std::unique_ptr<Object> built = resources().Load<Scene>(scene)->Build();
      const Ref<BattleMapGrid> grid = built->GetComponentInChildren<BattleMapGrid>(Inactive::Include);
      if (!grid) continue;
      BattleMap& map = maps[scene];
      map.name = scene;
      for (const MapRow& row : grid->ground.rows) map.ground.push_back(row.cells);
      for (const BattleMapGrid::Cell& cell : grid->Cells()) {
        if (cell.ground != '.') map.land.insert({cell.x, cell.z});
        if (cell.thing == '.') continue;
        const Piece piece = PieceOf(*grid->Symbol(cell.thing));
        map.landings += piece.kind == MapPieceKind::Landing;
        map.ships += piece.kind == MapPieceKind::Ship;
        map.things[{cell.x, cell.z}] = piece;
      }
    }
  }

  // The cells that units can walk to from the landing points, once the walls have fallen or while they stand.
  static std::set<Cell> Walkable(const BattleMap& map, bool wallsStand) {
    std::vector<Cell> open;
    for (const auto& [cell, piece] : map.things) {
      if (piece.kind == MapPieceKind::Landing) open.push_back(cell);
    }
    std::set<Cell> seen(open.begin(), open.end());
    while (!open.empty()) {
      const auto [x, z] = open.back();
      open.pop_back();
      for (const Cell& next : {Cell{x + 1, z}, Cell{x - 1, z}, Cell{x, z + 1}, Cell{x, z - 1}}) {
        const auto thing = map.things.find(next);
        if (!map.land.contains(next) || seen.contains(next)) continue;
        if (thing != map.things.end() && thing->second.blocks) continue;
        if (wallsStand && thing != map.things.end() && IsWall(thing->second)) continue;
        seen.insert(next);
        open.push_back(next);
      }
    }
    return seen;
  }

  // A rough measure of what the enemy puts up: the hit points, armour and blows of all that fights or stands.
  static int Strength(const BattleMap& map) {
    int total = 0;
    for (const auto& [cell, piece] : map.things) {
      if (piece.kind == MapPieceKind::Enemy) {
        const GameArmy& army = *StaticArmyData::armyMap.Find(piece.key);
        total += army.GetLevelHP(piece.level) + army.GetLevelArmor(piece.level) +
                 10 * army.GetLevelAttack(piece.level);
      } else if (piece.kind == MapPieceKind::Building) {
        const GameBuilding& building = *StaticBuildingData::buildingMap.Find(piece.key);
        total += BattleUitls::CalHpBuilding(piece.level, building) +
                 10 * BattleUitls::CalAttackBuilding(piece.level, building);
      }
    }
    return total;
  }

  std::map<std::string, BattleMap> maps;
};

TEST_F(BattleMapsTest, EveryRaidMineCaveBossAndTutorialMapIsThereWithItsCastleShoreAndShip) {
  std::vector<std::string> names{"Boss_01", "tut02"};
  for (int n = 1; n <= 30; ++n) {
    names.push_back(std::to_string(100000 + n));
    names.push_back(std::to_string(200000 + n));
  }
  for (const std::string& name : names) {
    ASSERT_TRUE(maps.contains(name)) << name;
    const BattleMap& map = maps[name];
    EXPECT_EQ(map.Count(ItemType::Castle), 1) << name << ": the castle is what a raid is won by";
    EXPECT_GE(map.landings, name == "tut02" ? 3 : 2) << name;
    EXPECT_EQ(map.ships, 1) << name;
  }
  EXPECT_EQ(maps["tut02"].landings, 3) << "the tutorial shows three landing points, one after another";
}

// Units break through walls to what they fight, but a pile that they only want to pick up must lie in the
// open: one that a wall shuts in holds them at the wall.
TEST_F(BattleMapsTest, EveryTargetCanBeReachedFromTheLandingPointsAndEveryPileWithoutBreakingAWall) {
  for (const auto& [name, map] : maps) {
    const std::set<Cell> throughWalls = Walkable(map, false), roundWalls = Walkable(map, true);
    for (const auto& [cell, piece] : map.things) {
      if (piece.kind == MapPieceKind::Object || piece.kind == MapPieceKind::Ship) continue;
      const std::set<Cell>& walkable = piece.kind == MapPieceKind::Pile ? roundWalls : throughWalls;
      const auto [x, z] = cell;
      const bool reached = walkable.contains(cell) || walkable.contains({x + 1, z}) ||
                           walkable.contains({x - 1, z}) || walkable.contains({x, z + 1}) ||
                           walkable.contains({x, z - 1});
      EXPECT_TRUE(reached) << name << ": nothing reaches " << piece.key << " at " << x << ", " << z;
    }
  }
}

TEST_F(BattleMapsTest, EachMapHasACoastlineOfItsOwn) {
  std::map<std::vector<std::string>, std::string> seen;
  for (const auto& [name, map] : maps) {
    const auto [first, isNew] = seen.emplace(map.ground, name);
    EXPECT_TRUE(isNew) << name << " has the coastline of " << first->second;
  }
}

// A farm drops a hammer, a barrack a key, a pier a telescope and a fort a scroll; boxes never give the late
// materials, so the maps do.
TEST_F(BattleMapsTest, EarlyMapsOfferEveryBuildingsToolAndLaterOnesTheRareMaterials) {
  for (int n = 1; n <= 9; ++n) {
    const BattleMap& map = maps[std::to_string(100000 + n)];
    for (const int building : {ItemType::Farm, ItemType::Barrack, ItemType::Pier, ItemType::Fort}) {
      EXPECT_TRUE(map.Has(building)) << map.name << " lacks " << building;
    }
  }
  for (const int material :
       {ItemType::MagicBook, ItemType::Gunpowder, ItemType::Emblem, ItemType::SteelPlane}) {
    int maps_with = 0;
    for (const auto& [name, map] : maps) maps_with += map.Has(material);
    EXPECT_GE(maps_with, 4) << material;
  }
}

TEST_F(BattleMapsTest, TheTutorialRaidPaysTheHeroLessonAndHoldsNoSouls) {
  const BattleMap& tutorial = maps["tut02"];
  int coins = 0;
  for (const auto& [cell, piece] : tutorial.things) {
    if (piece.kind == MapPieceKind::Building) coins += BattleUitls::CalLootCoin(piece.key, piece.level);
  }
  EXPECT_GE(coins, 10);
  EXPECT_FALSE(tutorial.Has(ItemType::Soul));
}

TEST_F(BattleMapsTest, MineCavesLieUndergroundAndAreRicherInRockThanTheirRaids) {
  for (int n = 1; n <= 30; ++n) {
    const BattleMap& raid = maps[std::to_string(100000 + n)];
    const BattleMap& cave = maps[std::to_string(200000 + n)];
    // Cave floor, and the castle's paved yard: no grass, sand or autumn leaves.
    for (const std::string& row : cave.ground) {
      EXPECT_EQ(row.find_first_not_of(".cp"), std::string::npos) << cave.name << ": " << row;
    }
    EXPECT_GE(cave.Count(ItemType::Rock), 4) << cave.name;
    EXPECT_GT(cave.Count(ItemType::Rock), raid.Count(ItemType::Rock)) << cave.name;
  }
}

// Three maps a player level up to 8, then six hard ones; the mine caves follow their raids. Neighbouring
// levels may trade places where play showed that a map's walls and layout weigh more than this measure says,
// but two levels up the enemy is always stronger.
TEST_F(BattleMapsTest, TheEnemyGrowsStrongerWithThePlayersLevel) {
  for (const int base : {100000, 200000}) {
    std::vector<int> averages;
    for (int level = 1; level <= 9; ++level) {
      const int first = level < 9 ? 3 * level - 2 : 25, last = level < 9 ? 3 * level : 30;
      int sum = 0;
      for (int n = first; n <= last; ++n) sum += Strength(maps[std::to_string(base + n)]);
      averages.push_back(sum / (last - first + 1));
    }
    for (std::size_t i = 2; i < averages.size(); ++i) {
      EXPECT_GT(averages[i], averages[i - 2]) << base << ": level " << i + 1 << " against level " << i - 1;
      EXPECT_GT(averages[i], averages[i - 1] * 8 / 10)
          << base << ": level " << i + 1 << " against level " << i;
    }
  }
}

}  // namespace
