// The map of the home islands, held to what the tables and the tutorial count on.

#include <set>

#include "board/islands/island_block.h"
#include "board/islands/island_sets.h"
#include "board/items/drag_block.h"
#include "data/profile/tutor_flags.h"
#include "data/tables/bonus_tables.h"
#include "data/tables/building_table.h"
#include "services/common_util.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

using Cell = std::pair<int, int>;

// The key of a tile is its world x and z rounded to whole numbers, so a position slightly off the
// grid, such as 4.98, still gives cell 5. Height is ignored: two tiles one above the other would
// count as the same cell.
Cell CellOf(const Component& component) {
  const Vec3 at = component.transform().position();
  return {RoundToInt(at.x), RoundToInt(at.z)};
}

// Only the four sides count. A cell that meets the land at a corner alone does not touch it, and
// neither does a cell whose only match is itself.
bool Touches(const Cell& cell, const std::set<Cell>& land) {
  const auto [x, z] = cell;
  return land.contains({x + 1, z}) || land.contains({x - 1, z}) || land.contains({x, z + 1}) ||
         land.contains({x, z - 1});
}

class HomeIslandsTest : public EngineTest {
 protected:
  // The assets have to be mounted before the template can be instantiated. The fixture is built
  // anew for each test, so every test looks at its own copy of the islands.
  HomeIslandsTest() {
    MountGameAssets();
    islands = *Instantiate("Islands/Home")->GetComponent<IslandBlock_Mother>();
  }

  // The special building on one of the tiles, or none.
  Ref<SpecialBuilding> SpecialOn(const std::vector<Ref<IslandBlock>>& tiles, ItemType type,
                                 int quest = 0) const {
    for (const Ref<SpecialBuilding>& special : islands->specialBuildings) {
      // The quest has to match exactly: the default of 0 finds specials whose key is 0 and is no
      // wildcard, which is why boxes and boss markers are asked for with their keys.
      if (special->attachedItem->itemType != type || special->questKey != quest) continue;
      if (std::ranges::find(tiles, special->islandHolder) != tiles.end()) return special;
    }
    return nullptr;
  }
  // Tiles without a bonus are left out, so the result can be shorter than the list of tiles and
  // its indices do not match theirs.
  static std::vector<Ref<DragBlock>> BonusItems(const std::vector<Ref<IslandBlock>>& tiles) {
    std::vector<Ref<DragBlock>> items;
    for (const Ref<IslandBlock>& tile : tiles) {
      if (tile->bonusItem) items.push_back(tile->bonusItem);
    }
    return items;
  }

  Ref<IslandBlock_Mother> islands;
};

TEST_F(HomeIslandsTest, MergesRaiseTheCastlesAllowanceTileByTileFromTheFirstIsland) {
  ASSERT_EQ(islands->initialIslands.size(), 15u);
  ASSERT_EQ(islands->blocks.size(), 112u);
  const GameCastleUnlocks& last = *StaticBuildingData::castleLandUnlocks.Find(8);
  // The castle's totals count the 15 first tiles too. What the last level allows, plus the tiles
  // granted outside the castle's levels, must use up the blocks exactly: adding a block means
  // raising one of these numbers with it.
  EXPECT_EQ(15 + 112, last.totalTile + TutorFlags::AddTileFromTutorial + TutorFlags::AddTileFromExtraFarm);
  EXPECT_EQ(15 + 17, StaticBuildingData::castleLandUnlocks.Find(1)->totalTile) << "a new game's tiles";

  std::set<Cell> land;
  for (const Ref<IslandBlock>& tile : islands->initialIslands) {
    EXPECT_EQ(tile->currentUnlockStep, 5) << "the first tiles are up from the start";
    land.insert(CellOf(*tile));
  }
  // The order of blocks is the order in which tiles rise, so each is held only against the land
  // before it. A tile that touched nothing but a later one would come up alone in the water and
  // fail here.
  for (std::size_t i = 0; i < islands->blocks.size(); ++i) {
    const Cell cell = CellOf(*islands->blocks[i]);
    EXPECT_TRUE(Touches(cell, land)) << "blocks[" << i << "] at " << cell.first << ", " << cell.second;
    EXPECT_TRUE(land.insert(cell).second) << "two tiles at " << cell.first << ", " << cell.second;
    // With index 16 in place 17 blocks are up, which makes the 32 tiles of a new game. These three
    // cells must be among them, as the tutorial's camera is set on their tiles.
    if (i == 16) {
      for (const Cell& named : {Cell{5, -2}, Cell{0, -2}, Cell{5, 1}}) {
        EXPECT_TRUE(land.contains(named)) << named.first << ", " << named.second << " in a new game";
      }
    }
    // A tile gets the table's bonus or one of its own, not both.
    if (StaticIslandUnlock::GetUnlockBonus(static_cast<int>(i)) != -1) {
      EXPECT_FALSE(islands->blocks[i]->bonusItem);
    }
  }
}

TEST_F(HomeIslandsTest, TheCaveFarmAndGiftCarryWhatTheFirstBarrackAndFarmCost) {
  ASSERT_EQ(islands->caveIslands.size(), 8u);
  ASSERT_EQ(islands->farmIslands.size(), 3u);
  EXPECT_TRUE(SpecialOn(islands->caveIslands, ItemType::MineCave));
  EXPECT_TRUE(SpecialOn(islands->caveIslands, ItemType::Shop));
  EXPECT_TRUE(islands->farmIslands.back()->IsFree()) << "the farm is put on the last tile";

  // The welcome gift raises the 18th to the 21st tile; the first holds the barrack's site.
  EXPECT_EQ(StaticIslandUnlock::GetUnlockBonus(17), CommonUtil::GeneratePrefabKey(ItemType::Barrack, 0));
  // Indices 17 to 20, the end being exclusive. The cave's tiles are added because the barrack may
  // be paid from both together.
  std::vector<Ref<IslandBlock>> given(islands->blocks.begin() + 17, islands->blocks.begin() + 21);
  given.insert(given.end(), islands->caveIslands.begin(), islands->caveIslands.end());
  const BuildingUpgrade& barrack = *StaticBuildingData::upgradeRequipment.Find(ItemType::Barrack)->Find(0);
  const BuildingUpgrade& farm = *StaticBuildingData::upgradeRequipment.Find(ItemType::Farm)->Find(0);
  const auto worth = [](const std::vector<Ref<DragBlock>>& items, ItemType type) {
    int value = 0;
    for (const Ref<DragBlock>& item : items) {
      if (item->itemType == type) value += CommonUtil::CalItemValueByTypeAndLv(type, item->level);
    }
    return value;
  };
  // Tools merge in pairs, so a level is worth two of the level below.
  const auto levels = [](int level) { return 1 << (level - 1); };
  const std::vector<Ref<DragBlock>> forBarrack = BonusItems(given);
  // Wood is compared by value and not by pieces, so fewer items of a higher level can cover the
  // same cost.
  EXPECT_GE(worth(forBarrack, ItemType::Wood), barrack.requireWood);
  int keys = 0, hammers = 0;
  for (const Ref<DragBlock>& item : forBarrack)
    keys += item->itemType == ItemType::TreasureKey ? levels(item->level) : 0;
  // Hammers are counted on the farm's own tiles alone; one lying on a gift or cave tile would not
  // help the farm here.
  for (const Ref<DragBlock>& item : BonusItems(islands->farmIslands)) {
    hammers += item->itemType == ItemType::Hammer ? levels(item->level) : 0;
  }
  // Both sides are counted in tools of level 1. If level 3 is required, that is 1 << 2 = 4, which
  // one key of level 3 meets, or two of level 2. The shift needs a level of at least 1.
  EXPECT_GE(keys, levels(barrack.requireLv));
  EXPECT_GE(hammers, levels(farm.requireLv));
}

TEST_F(HomeIslandsTest, MilestoneIslesOpenWhereTheTutorialAndTheirRewardsExpectThem) {
  const auto& groups = islands->milestoneIslands;
  ASSERT_GE(groups.size(), 3u);
  const int last = StaticBuildingData::castleLandUnlocks.Find(8)->totalTile +
                   TutorFlags::AddTileFromTutorial + TutorFlags::AddTileFromExtraFarm;
  // Turns the index of a block into the number of tiles that are up once it has risen: index 50
  // gives 15 + 50 + 1 = 66. It only makes sense for groups that open by tile, since for others the
  // key means something else.
  const auto opensAt = [](const IslandMilestone& group) { return 15 + group.requireUnlockKey + 1; };

  // The first holds the treasure box of the tutorial, and opens only by merging at castle level 3.
  EXPECT_EQ(groups[0]->unlockType, UnlockRequirement::UnlockTile);
  EXPECT_GE(opensAt(*groups[0]), 66);
  EXPECT_LE(opensAt(*groups[0]), 78);
  const Ref<SpecialBuilding> firstBox = SpecialOn(groups[0]->memberIslands, ItemType::TreasureBox, 20001);
  ASSERT_TRUE(firstBox);
  // Compares addresses, so the field must point at this very box and not merely at one like it.
  EXPECT_EQ(islands->firstTreasureBox, &firstBox->object());
  EXPECT_EQ(firstBox->unlockMilestone, groups[0]);

  // The third shows at castle level 4 and opens with its boss beaten, whose marker stands on its eighth tile.
  const IslandMilestone& boss = *groups[2];
  // Stops the test before the eighth tile is read by its index below.
  ASSERT_GE(boss.memberIslands.size(), 8u);
  EXPECT_EQ(boss.displayType, UnlockRequirement::CastleLevel);
  EXPECT_EQ(boss.requireDisplayKey, 4);
  EXPECT_EQ(boss.unlockType, UnlockRequirement::KillTarget);
  EXPECT_EQ(boss.requireUnlockKey, 15001);
  // Passing a single tile pins the marker to that place; anywhere else on the isle it would not be
  // found.
  const Ref<SpecialBuilding> marker = SpecialOn({boss.memberIslands[7]}, ItemType::KillTarget, 15001);
  ASSERT_TRUE(marker);
  EXPECT_EQ(marker->attachedItem->level, 15001) << "the marker carries its boss as its level";
  EXPECT_TRUE(marker->isCollectedRemove) << "once beaten, the boss promises nothing more";
  EXPECT_NE(StaticBossData::GetBossGem(15001).value, StaticBossData::dummyGift.value);
  EXPECT_TRUE(SpecialOn(boss.memberIslands, ItemType::MagicTower));

  // Every isle opens within the castle's allowances, so what it holds is paid, and every treasure box opens
  // with the isle it stands on.
  std::set<int> boxes, bonuses;
  for (const Ref<IslandMilestone>& group : groups) {
    // Isles that open by a beaten boss carry the boss's key here, which would be far out of range
    // if read as a block index.
    if (group->unlockType == UnlockRequirement::UnlockTile) {
      EXPECT_LE(opensAt(*group), last) << group->object().name;
      EXPECT_LE(opensAt(*group), 15 + static_cast<int>(islands->blocks.size()));
    }
    for (const Ref<DragBlock>& item : BonusItems(group->memberIslands)) bonuses.insert(item->itemType);
  }
  for (const Ref<SpecialBuilding>& special : islands->specialBuildings) {
    if (special->attachedItem->itemType != ItemType::TreasureBox) continue;
    boxes.insert(special->questKey);
    ASSERT_TRUE(special->unlockMilestone);
    EXPECT_TRUE(std::ranges::find(special->unlockMilestone->memberIslands, special->islandHolder) !=
                special->unlockMilestone->memberIslands.end());
    EXPECT_TRUE(special->isCollectedRemove);
  }
  // Other boxes and bonuses may be added freely; only these must stay.
  EXPECT_THAT(boxes, testing::IsSupersetOf({20001, 1503, 1505, 1604}));
  EXPECT_THAT(bonuses,
              testing::IsSupersetOf({static_cast<int>(ItemType::Lumber), static_cast<int>(ItemType::Wall)}));
  EXPECT_TRUE(std::ranges::any_of(bonuses, [](int type) { return type >= 1500 && type < 1605; }))
      << "decorations";
}

TEST_F(HomeIslandsTest, IslesLieApartWithTheShipsBerthInOpenWater) {
  // Each tile once, and the board's islands apart from the isles, which only the farm's fields join.
  std::map<Cell, std::string> owner;
  // A cell keeps its first owner, so a second claim fails and is reported under the name of the
  // later claimant.
  const auto claim = [&owner](const std::vector<Ref<IslandBlock>>& tiles, const std::string& name) {
    for (const Ref<IslandBlock>& tile : tiles) {
      EXPECT_TRUE(owner.emplace(CellOf(*tile), name).second) << name << " shares a tile";
    }
  };
  std::vector<Ref<IslandBlock>> home(islands->initialIslands);
  home.insert(home.end(), islands->blocks.begin(), islands->blocks.end());
  claim(home, "home");
  claim(islands->caveIslands, "cave");
  claim(islands->farmIslands, "farm");
  // These tiles share the farm's name so that they may lie against it, which the check of
  // neighbours below would otherwise refuse.
  claim(islands->allFreeIslands[0]->memberIslands, "farm");
  for (const Ref<IslandMilestone>& group : islands->milestoneIslands)
    claim(group->memberIslands, group->object().name);
  ASSERT_TRUE(islands->shipIsland);
  // The berth itself must be free of tiles, but it is not entered as an owner, so land may lie
  // right beside it.
  EXPECT_FALSE(owner.contains(CellOf(*islands->shipIsland)));
  for (const auto& [cell, name] : owner) {
    // Corners count here as well, so different owners need a full cell of water between them:
    // tiles at x = 4 and x = 6 in one row pass, 4 and 5 do not. The middle cell finds itself,
    // which always agrees. Owners are told apart by name alone, so two milestone isles with the
    // same object name would pass even if they touched.
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dz = -1; dz <= 1; ++dz) {
        const auto near = owner.find({cell.first + dx, cell.second + dz});
        if (near != owner.end()) {
          EXPECT_EQ(near->second, name) << cell.first << ", " << cell.second;
        }
      }
    }
  }
}

}  // namespace
