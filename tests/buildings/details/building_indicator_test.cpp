/*
 * Checks when the markers at buildings show, hide and vanish for good. The first test spawns bare
 * markers from text, changes the profile and has all of them looked at in one static call. The
 * second plays the rebuilding of the magic tower and follows the marker on its site.
 */
#include "buildings/details/building_indicator.h"

#include "board/grid/drag_block_manager.h"
#include "board/items/drag_block.h"
#include "buildings/upgrade/building_upgrade_helper.h"
#include "data/tables/building_table.h"
#include "engine/core/json.h"
#include "support/journey_test.h"
#include "support/profile_test.h"

using namespace engine;

namespace {

class BuildingIndicatorTest : public ProfileTest {
 protected:
  BuildingIndicatorTest() { RegisterComponents<BuildingIndicator>(); }

  Ref<Object> Marker(std::string_view fields) { return Spawn(Format("  BuildingIndicator {}\n", fields)); }
  // After the markers have been looked at, and the frame has ended.
  void Evaluate() {
    // The frame has to end before a Ref to a destroyed marker is tested.
    BuildingIndicator::RunShowOrHideIndicator();
    Frames();
  }
};

TEST_F(BuildingIndicatorTest, AMarkerShowsByItsRequirementAndGoesForGoodOnceItsFinishHolds) {
  const Ref<Object> tiles = Marker("requirementType=UnlockTile keyStep=5");
  // With meetRequirementToShow=false the rule is turned round: the marker shows while the tower is
  // below level 1 and hides once it gets there.
  const Ref<Object> unbuilt = Marker(
      "requirementType=BuildingLevel requireBuilding=MagicTower keyStep=1 meetRequirementToShow=false");
  const Ref<Object> boss = Marker("requirementType=IntroStep keyStep=0 finishHide=KillTarget hideStep=15001");
  const Ref<Object> unconditional = Marker("finishHide=IntroStep hideStep=20");
  // Hidden by hand, so that a marker without a requirement would be caught if it were switched on.
  unconditional->SetActive(false);

  profile().unlockedTiles = 4;
  Evaluate();
  EXPECT_FALSE(tiles->activeSelf()) << "4 tiles beyond the first islands";
  EXPECT_TRUE(unbuilt->activeSelf());
  EXPECT_TRUE(boss->activeSelf());
  EXPECT_FALSE(unconditional->activeSelf()) << "with no requirement it keeps its visibility";

  profile().unlockedTiles = 5;
  UserProfile::UpdateBuildingOrHeroLevel(ItemType::MagicTower, 1);
  UserProfile::AddUnlockedRelic(15001);
  Evaluate();
  EXPECT_TRUE(tiles->activeSelf());
  EXPECT_FALSE(unbuilt->activeSelf());
  // Its requirement, step 0, still holds. The finish wins and destroys the object instead of
  // hiding it.
  EXPECT_FALSE(boss) << "its finish holds, though it would show";
  // Destroyed markers must also leave the static list: four were spawned and one is gone. The
  // merely hidden one stays in it.
  EXPECT_EQ(BuildingIndicator::allIndicator.size(), 3u);

  UserProfile::UpdateIntroStepDirect(20);
  Evaluate();
  EXPECT_FALSE(unconditional);
  EXPECT_EQ(BuildingIndicator::allIndicator.size(), 2u);
}

}  // namespace

namespace {

// Past the first boss, with the magic tower's site on its isle and its rebuilding the next step.
constexpr const char* kTowerSite = R"({
  "introStep": 25, "userCoin": 9000, "upgradeBuildingStep": 17, "unlockedTiles": 75,
  "unlockedMap": {"15001": 1},
  "itemStatusMap": {"801": {"itemId": 801, "level": 4}},
  "gridMap": {"10050998": 8014}})";

class TowerMarkerTest : public JourneyTest {};

TEST_F(TowerMarkerTest, TheTowersMarkerGoesOnceTheTowerIsBuilt) {
  Start({.profile = Json::Parse(kTowerSite)});
  const Ref<DragBlock> tower = DragBlockManager::globalMagicTower;
  ASSERT_TRUE(tower);
  Ref<BuildingIndicator> marker;
  for (const Ref<BuildingIndicator>& mark : tower->object().GetComponentsInChildren<BuildingIndicator>())
    if (mark->object().name == "Marker") marker = mark;
  ASSERT_TRUE(marker);
  EXPECT_TRUE(marker->object().activeSelf()) << "the site calls for its tower";

  // The site's profile has to make the tower the next step. The check below stops the test if the
  // tables lead elsewhere, since the upgrade would then be for another building.
  const BuildingTarget step = *StaticBuildingData::GetNextBuildingUpgradeTarget();
  ASSERT_EQ(step.ItemKey, ItemType::MagicTower);
  BuildingUpgradeHelper::TileList tiles;
  BuildingUpgradeHelper::ConfirmUpgradeBuilding(step, *StaticBuildingData::GetUpgradeCost(step), tiles,
                                                nullptr);
  // Confirming the upgrade is not enough to hide the marker; it goes during the wait that follows.
  EXPECT_TRUE(marker->object().activeSelf()) << "until the new model comes up";
  pilot->Wait(1.5);
  EXPECT_FALSE(marker->object().activeSelf());
}

}  // namespace
