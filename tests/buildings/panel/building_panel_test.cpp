#include "buildings/panel/building_panel.h"
#include "board/grid/drag_block_manager.h"
#include "board/islands/island_block.h"
#include "board/items/drag_block.h"
#include "engine/audio/audio_source.h"
#include "journeys/home_board.h"
#include "platform/screen/main_camera.h"
#include "services/common_util.h"
#include "support/journey_test.h"

namespace {

using namespace engine;
using testing::IsEmpty;

constexpr int Tile(int x, int z) { return ItemKeys::ConvertVectorToPositionKey(x, z); }

// Past the tutorial, with the castle on (5, -2). At step 5 the castle goes from level 1 to 2: 50 wood, 50
// coins and a level-2 scroll, no rock. At step 16 it goes from 3 to 4: 160 wood, 70 rock, 250 coins and a
// level-4 scroll.
std::string Profile(int step, int castleLevel, int wood, int rock, int coins, std::string_view grid) {
  return Format(R"({{"introStep": 25, "normalBox": 0, "unlockedTiles": 70, "upgradeBuildingStep": {},
    "userCoin": {}, "currentFillWood": {}, "currentFillRock": {},
    "itemStatusMap": {{"801": {{"itemId": 801, "level": {}}}}},
    "gridMap": {{"10050998": {}{}}}}})",
                step, coins, wood, rock, castleLevel, 8010 + castleLevel, grid);
}

class BuildingPanelTest : public JourneyTest {
 protected:
  // The islands give wood and rock of their own: only the given ones stay, so that the counts are the test's.
  void StartWith(const std::string& profile) {
    Start({.profile = Json::Parse(profile)});
    pilot->Wait(0.5f);
    const Json given = Json::Parse(profile).at("gridMap");
    for (const ItemType type : {ItemType::Wood, ItemType::Rock}) {
      std::vector<Ref<DragBlock>> others;
      if (const auto* levels = DragBlockManager::dragItemMap.Find(type)) {
        for (const auto& [level, items] : *levels) {
          for (const Ref<DragBlock>& item : items) {
            if (item && !given.Find(std::to_string(item->originalPositionKey))) others.push_back(item);
          }
        }
      }
      for (const Ref<DragBlock>& item : others) DragBlockManager::RemoveFromIslandAndMemory(*item);
    }
    pilot->Wait(0.1f);
  }
  void Play(std::string_view line) {
    const Json answer = pilot->Execute(line);
    ASSERT_EQ(answer.at("ok"), Json(true)) << line << ": " << answer.Dump();
  }
  static UserProfile& profile() { return SaveDataManager::GetProfile(); }
  static KYBuildingManager3& panel() { return *KYBuildingManager3::FindInstance(); }
  // What the wood or rock on the board is worth.
  static int OnBoard(ItemType type) {
    int total = 0;
    if (const auto* levels = DragBlockManager::dragItemMap.Find(type)) {
      for (const auto& [level, items] : *levels)
        total += static_cast<int>(items.size()) * CommonUtil::CalItemValueByTypeAndLv(type, level);
    }
    return total;
  }
  static int Sounding(std::string_view path) {
    const auto clip = resources().Load<Sound>(path);
    return static_cast<int>(std::ranges::count_if(
        world().FindAll<AudioSource>(),
        [&](const Ref<AudioSource>& source) { return source->isPlaying() && source->sound == clip; }));
  }
  void ExpectBoardAgrees() { EXPECT_THAT(home_board::Disagreements(*pilot), IsEmpty()); }
};

TEST_F(BuildingPanelTest, ThePanelStandsOverTheStepsBuildingAndKeepsItsSizeOnScreen) {
  StartWith(Profile(16, 3, 0, 0, 0, ""));
  KYBuildingManager3& shown = panel();
  ASSERT_TRUE(shown.object().activeInHierarchy()) << "the panel comes up by itself after the tutorial";
  const Ref<DragBlock> castle = DragBlockManager::GetTargetHeroOrBuilding(ItemType::Castle);
  EXPECT_EQ(shown.object().parent(), &castle->object());

  // The height over the building by the level its model shows.
  for (const auto& [level, height] : {std::pair{1, 0.5f}, {2, 0.7f}, {3, 1.0f}, {6, 1.0f}}) {
    castle->level = level;
    shown.ShowUpgradeTarget();
    EXPECT_FLOAT_EQ(shown.transform().localPosition().y, height) << "level " << level;
  }
  MainCamera::instance->transform().SetLocalPosition(Vec3(0, 39, 0));
  pilot->Wait(0.1f);
  EXPECT_FLOAT_EQ(shown.transform().localScale().x, 0.5f);
}

TEST_F(BuildingPanelTest, DropsFillTheRowsAndWhatGoesBeyondComesBackToTheBoard) {
  // Wood worth 31 and rock worth 15 on a castle at 40/160 wood, then 60/70 rock.
  StartWith(Profile(16, 3, 129, 60, 0, R"(, "10031000": 10035, "10041000": 10054)"));
  Play("drag 3 0 5 -2");
  pilot->Wait(0.5f);
  EXPECT_EQ(profile().currentFillWood, 160);
  Play("drag 4 0 5 -2");
  pilot->Wait(2);
  EXPECT_EQ(profile().currentFillRock, 70);
  EXPECT_EQ(OnBoard(ItemType::Wood), 0);
  EXPECT_EQ(OnBoard(ItemType::Rock), 5) << "15 on 60/70 fills it and sends 5 back";
  ExpectBoardAgrees();
}

TEST_F(BuildingPanelTest, AFullRowAndAToolOfAnotherLevelAreRefused) {
  StartWith(Profile(5, 1, 50, 0, 0, R"(, "10031000": 10031, "10041000": 14033)"));
  Ref<DragBlock> building;
  EXPECT_FALSE(panel().CheckIfCanUseForUpgrade(*home_board::Tile(Tile(3, 0))->dragItem, building, true));
  EXPECT_FALSE(panel().CheckIfCanUseForUpgrade(*home_board::Tile(Tile(4, 0))->dragItem, building, true));
  EXPECT_EQ(panel().resGroup_2, nullptr) << "a step without rock has the two-row panel";
  Play("drag 3 0 5 -2");
  pilot->Wait(1);
  EXPECT_EQ(home_board::Tile(Tile(3, 0))->dragItem->level, 1) << "a refused item goes home";
}

TEST_F(BuildingPanelTest, ExcessWoodOfADropFliesBackOntoTheBoard) {
  StartWith(Profile(5, 1, 40, 0, 0, R"(, "10031000": 10035)"));
  Play("drag 3 0 5 -2");
  pilot->Wait(2);
  EXPECT_EQ(profile().currentFillWood, 50);
  EXPECT_EQ(OnBoard(ItemType::Wood), 21);
  ExpectBoardAgrees();
}

TEST_F(BuildingPanelTest, ADragShowsTheRowThatTheItemFillsAndWhetherItIsFull) {
  // Wood is full at 160/160, rock at 30/70.
  StartWith(Profile(16, 3, 160, 30, 0, R"(, "10031000": 10032, "10041000": 10052)"));
  KYBuildingManager3& shown = panel();
  const auto compactRows = [&shown] {
    std::string rows;
    for (const auto& row : {shown.resGroup_Small_1, shown.resGroup_Small_2, shown.resGroup_Small_3}) {
      if (row->object().activeSelf()) rows += row->object().name;
    }
    return rows;
  };
  struct Case {
    int x;
    bool takes;
    std::string_view rows, state;
  } cases[] = {
      {4, true, "Rock", "KYBuildingManager3_ANIM_Small_Resources"},
      {3, false, "Wood", "Complete"},
  };
  for (const Case& c : cases) {
    Ref<DragBlock> building;
    EXPECT_EQ(shown.CheckIfCanUseForUpgrade(*home_board::Tile(Tile(c.x, 0))->dragItem, building, false),
              c.takes);
    EXPECT_EQ(building, DragBlockManager::GetTargetHeroOrBuilding(ItemType::Castle));
    pilot->Wait(0.3f);
    EXPECT_EQ(compactRows(), c.rows);
    EXPECT_EQ(shown.animatorHere->CurrentState(), c.state);
    shown.OnEndDrag();
    pilot->Wait(0.3f);
    EXPECT_EQ(shown.animatorHere->CurrentState(), "Closed");
  }
}

TEST_F(BuildingPanelTest, TheItemRowTakesOnlyTheRequiredLevelAndOtherwiseOffersToBuyIt) {
  // Step 5 needs a level-2 scroll; the board has one of level 3.
  StartWith(Profile(5, 1, 50, 0, 0, R"(, "10031000": 14033)"));
  profile().userGem = 100;
  Play("tap Closed");
  pilot->Wait(0.5f);
  Play("tap Item/Fill/Purple");
  pilot->Wait(0.5f);
  EXPECT_EQ(profile().currentFillItem, 0);
  Play("tap Buy");
  pilot->Wait(0.5f);
  EXPECT_EQ(profile().currentFillItem, 1);
  EXPECT_EQ(home_board::Tile(Tile(3, 0))->dragItem->level, 3) << "the other level stays on the board";
  EXPECT_TRUE(panel().resGroup_3->resourcesOK);
}

class MagicTowerPanelTest : public BuildingPanelTest, public testing::WithParamInterface<bool> {};

// The magic tower's panel is the holder's own, and waits for the boss to fall.
TEST_P(MagicTowerPanelTest, ComesFromTheHolderAndShowsOnceTheBossIsBeaten) {
  const bool beaten = GetParam();
  StartWith(Format(R"({{"introStep": 26, "upgradeBuildingStep": 17, "unlockedTiles": 120, {}
    "itemStatusMap": {{"801": {{"itemId": 801, "level": 4}}, "812": {{"itemId": 812, "level": 0}}}},
    "gridMap": {{"10050998": 8014, "10041000": 10052}}}})",
                   beaten ? R"("unlockedMap": {"15001": 1},)" : ""));
  KYBuildingManager3& shown = panel();
  EXPECT_EQ(&shown, KYBuildingManagerHolder::instance->mi3.get());
  // Shown again after a screen that hid it, by the same rule.
  KYBuildingManager3::SetVisual(false);
  KYBuildingManager3::SetVisual(true);
  EXPECT_EQ(shown.object().activeInHierarchy(), beaten);
  const Ref<DragBlock> tower = DragBlockManager::GetTargetHeroOrBuilding(ItemType::MagicTower);
  EXPECT_EQ(shown.object().parent(), &tower->object());
  Ref<DragBlock> building;
  EXPECT_TRUE(shown.CheckIfCanUseForUpgrade(*home_board::Tile(Tile(4, 0))->dragItem, building, true));
  EXPECT_EQ(building, tower);
}

INSTANTIATE_TEST_SUITE_P(Boss, MagicTowerPanelTest, testing::Bool());

struct FillCase {
  int fill;
  int filled;
  int left;  // what remains of the wood once the excess has come back
};

class FillButtonTest : public BuildingPanelTest, public testing::WithParamInterface<FillCase> {};

// A fill button takes its items off the board at once; what flies to the panel is only their look. The board
// holds wood of level 3 (7), then of level 2 (3), in the index's order.
TEST_P(FillButtonTest, TakesItemsOffTheBoardAtOnceAndActsOnceWhileTheyFly) {
  {
    const FillCase c = GetParam();
    StartWith(Profile(5, 1, c.fill, 0, 0, R"(, "10031000": 10033, "10041000": 10032)"));
    Play("tap Closed");
    pilot->Wait(0.5f);
    Play("tap Wood/Fill/Green");
    // Still in the air, the taken wood is in none of the board's records.
    EXPECT_EQ(profile().currentFillWood, c.filled);
    const Ref<IslandBlock> first = home_board::Tile(Tile(3, 0));
    EXPECT_TRUE(first->IsFree());
    EXPECT_FALSE(profile().gridMap.contains(Tile(3, 0)));
    ExpectBoardAgrees();
    panel().resGroup_1->OnClickFillButton();  // a second press while they fly does nothing
    // Their landing, 0.6 s on, is heard once.
    pilot->Wait(0.4f);
    EXPECT_EQ(Sounding("Sound/Merge/Item_Get_Heart"), 0);
    pilot->Wait(0.3f);
    EXPECT_EQ(Sounding("Sound/Merge/Item_Get_Heart"), 1);
    pilot->Wait(1.3f);
    EXPECT_EQ(profile().currentFillWood, c.filled);
    EXPECT_EQ(OnBoard(ItemType::Wood), c.left) << "from " << c.fill;
    ExpectBoardAgrees();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FillButtonTest,
                         testing::Values(
                             // Both are taken, and nothing comes back.
                             FillCase{40, 50, 0},
                             // The level 3 alone covers 5: the level 2 stays, and 2 come back.
                             FillCase{45, 50, 3 + 2}));

TEST_F(BuildingPanelTest, TheUpgradeButtonRefusesWhenACoinIsShortAndActsOnlyOnce) {
  StartWith(Profile(5, 1, 50, 0, 49, R"(, "10031000": 14032)"));
  Play("tap Closed");
  pilot->Wait(0.5f);
  Play("tap Item/Fill/Green");
  pilot->Wait(1);
  ASSERT_EQ(profile().currentFillItem, 1);
  Play("tap UpgradeButton");
  pilot->Wait(0.2f);
  EXPECT_TRUE(pilot->Shows("Not enough coins"));
  EXPECT_EQ(profile().userCoin, 49);
  EXPECT_EQ(profile().upgradeBuildingStep, 5);
  EXPECT_EQ(profile().currentFillWood, 50);

  profile().userCoin = 50;
  KYBuildingManager3& shown = panel();
  shown.OnClickUpgrade();
  shown.OnClickUpgrade();
  EXPECT_TRUE(shown.hasClickedUpgraded);
  EXPECT_FALSE(shown.object().activeSelf()) << "the panel steps aside for the ceremony";
  EXPECT_LE(profile().upgradeBuildingStep, 6);
}

}  // namespace
