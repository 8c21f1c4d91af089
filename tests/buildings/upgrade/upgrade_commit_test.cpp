#include "board/islands/island_block.h"
#include "buildings/barrack/barrack_wheel.h"
#include "buildings/panel/building_panel.h"
#include "buildings/upgrade/building_upgrade_helper.h"
#include "engine/scene/template.h"
#include "hud/tutorial/tutor_manager.h"
#include "services/clock/game_clock.h"
#include "services/common_util.h"
#include "support/profile_test.h"

namespace {

using namespace engine;

// The commit without the home scene: the saved game alone, and no ceremony to play.
class UpgradeCommitTest : public ProfileTest {
 protected:
  // The follow-up shows the next step's panel, which is made from its template.
  UpgradeCommitTest() { MountGameAssets(); }

  // Commits the step with its cost row, as the panels do. What a building not on the board warns is expected.
  void Commit(int step) {
    profile().upgradeBuildingStep = step;
    const BuildingTarget& target = StaticBuildingData::upgradeTarget.at(step);
    BuildingUpgradeHelper::ConfirmUpgradeBuilding(target, *StaticBuildingData::GetUpgradeCost(target), tiles,
                                                  [this] { ++followUps; });
  }

  BuildingUpgradeHelper::TileList tiles;
  int followUps = 0;
};

TEST_F(UpgradeCommitTest, TheTutorialStepsMoveOnAndTheSaveWaitsOnlyForTheFirstBarracksWheel) {
  struct Case {
    int introStep, step, castleLevel, introStepAfter;
    bool saves;
  };
  for (const Case& c : std::vector<Case>{
           {3, 3, 1, 4, true},     // the first barrack, in the tutorial's bar
           {13, 3, 1, 13, false},  // the first barrack after the tutorial: the wheel saves
           {14, 4, 1, 15, true},   // the farm
           {18, 10, 2, 19, true},  // the castle to level 3 opens the mine
           {20, 10, 2, 20, true},
           {30, 5, 1, 30, true},
       }) {
    SCOPED_TRACE(testing::Message() << "step " << c.step << " at intro step " << c.introStep);
    // A file that no commit has written.
    SaveDataManager::UpdateUserProfile(UserProfile{});
    TutorFlags::Tutorial_LockSaveInternal = false;
    SaveDataManager::SaveUserProfile_Locally();
    profile().introStep = c.introStep;
    UserProfile::UpdateBuildingOrHeroLevel(ItemType::Castle, c.castleLevel);
    TutorFlags::Tutorial_LockSaveInternal = c.introStep == 13;
    Commit(c.step);
    EXPECT_EQ(profile().introStep, c.introStepAfter);
    EXPECT_EQ(profile().upgradeBuildingStep, c.step + 1);
    EXPECT_TRUE(TutorFlags::LockMoveUpgradeRes);
    const std::optional<UserProfile> file = saved();
    EXPECT_EQ(file && file->upgradeBuildingStep == c.step + 1, c.saves);
    TakeErrors();
  }
}

TEST_F(UpgradeCommitTest, APaidStepEmptiesTheFillsAndNeverTakesALevelOrACoinTooMany) {
  profile().userCoin = 10;
  profile().currentFillWood = 50;
  profile().currentFillItem = 1;
  Commit(5);  // the castle to level 2, for 50 coins
  EXPECT_EQ(profile().userCoin, 0);
  EXPECT_EQ(profile().currentFillWood + profile().currentFillRock + profile().currentFillItem, 0);
  EXPECT_EQ(UserProfile::GetBuildingLevel(ItemType::Castle), 2);

  Commit(4);  // a farm that has no status yet
  EXPECT_EQ(UserProfile::GetBuildingLevel(ItemType::Farm), 1);

  UserProfile::UpdateBuildingOrHeroLevel(ItemType::MagicTower, 7);
  Commit(50);  // the table's step names level 5 for a tower of level 7
  EXPECT_EQ(UserProfile::GetBuildingLevel(ItemType::MagicTower), 7);
  EXPECT_EQ(profile().upgradeBuildingStep, 51);
}

TEST_F(UpgradeCommitTest, ACommitHoldsOnlyItsOwnTilesNotThoseOfACeremonyThatNeverEnded) {
  const Ref<Object> gone = Spawn("  IslandBlock\n");
  tiles.push_back(gone->GetComponent<IslandBlock>());
  Destroy(gone);
  Frames(1);
  Commit(6);  // the pier, which raises none
  EXPECT_TRUE(tiles.empty());
  EXPECT_EQ(profile().upgradeBuildingStep, 7);
  TakeErrors();  // the pier is not on the board
}

TEST_F(UpgradeCommitTest, TheFarmsFirstCommitInTheTutorialLeavesAnHourOfCoinsWaiting) {
  profile().introStep = 14;
  Commit(4);
  EXPECT_EQ(CommonUtil::GetCountDownValue(KY_CountItem::Building_Farm_CollectCoin),
            QN_TimeUtils::GetTimeNow() - 3600 * kTicksPerSecond);
}

TEST_F(UpgradeCommitTest, EveryStepOfTheSequenceHasAModelToReveal) {
  for (const auto& [step, target] : StaticBuildingData::upgradeTarget) {
    const int prefabKey = CommonUtil::GeneratePrefabKey(target.ItemKey, std::min(8, target.Level));
    EXPECT_TRUE(LoadTemplate(Format("DragItem/{}", prefabKey))) << "step " << step;
  }
}

TEST_F(UpgradeCommitTest, WithoutItsBuildingOnTheBoardTheFollowUpStillRuns) {
  Commit(5);
  EXPECT_EQ(followUps, 0);
  Frames(2);
  EXPECT_EQ(followUps, 1);
}

TEST_F(UpgradeCommitTest, PastTheTutorialTheMachineFreesTheSaveAndUpgradesAndAbove99ItRests) {
  struct Case {
    int introStep;
    bool saveLocked, movesLocked;
  };
  for (const Case& c : std::vector<Case>{{26, false, false}, {99, false, false}, {100, true, true}}) {
    SCOPED_TRACE(c.introStep);
    profile().introStep = c.introStep;
    TutorFlags::Tutorial_LockSaveInternal = TutorFlags::LockMoveUpgradeRes = true;
    GX_TutorManager::RunNextTutorial();
    EXPECT_EQ(TutorFlags::Tutorial_LockSaveInternal, c.saveLocked);
    EXPECT_EQ(TutorFlags::LockMoveUpgradeRes, c.movesLocked);
  }
}

TEST_F(UpgradeCommitTest, TheFollowUpDiscardsTheOwnPanelOfTheBuildingItUpgraded) {
  profile().introStep = 30;
  profile().upgradeBuildingStep = 15;
  // The pier's step to level 3 needs rock, so the pier has a panel of its own; its button has been pressed.
  const Ref<KYBuildingManager3> used = KYBuildingManager3::GetMIBuildingThreeItems(ItemType::Pier);
  used->hasClickedUpgraded = true;
  BuildingUpgradeHelper::RunPanelFollowUp(StaticBuildingData::upgradeTarget.at(14));
  Frames(1);
  EXPECT_FALSE(used) << "the pier's next step makes its panel anew";
  const Ref<KYBuildingManager3> made = KYBuildingManager3::GetMIBuildingThreeItems(ItemType::Pier);
  EXPECT_FALSE(made->hasClickedUpgraded);
}

TEST_F(UpgradeCommitTest, TheWheelUnveilsACardOnlyForABarrackLevelNotReachedBefore) {
  UserProfile::UpdateBuildingOrHeroLevel(ItemType::Barrack, 6);
  // Steps 21 and 25 both name level 6.
  for (const auto& [step, card] : {std::pair(21, BarrackManager::CardOpenedAtLevel(6)), std::pair(25, 0)}) {
    SCOPED_TRACE(step);
    profile().upgradeBuildingStep = step + 1;
    BuildingUpgradeHelper::RunPanelFollowUp(StaticBuildingData::upgradeTarget.at(step));
    ASSERT_TRUE(BarrackManager::instance);
    EXPECT_EQ(BarrackManager::instance->newCard, card);
    Destroy(&BarrackManager::instance->object());
    Frames(1);
  }
  EXPECT_NE(BarrackManager::CardOpenedAtLevel(6), 0);
  TakeErrors();
}

}  // namespace

namespace {

TEST_F(UpgradeCommitTest, TheFollowUpFreesUpgradesMovesTheTutorialOnAndGrantsTenStarsALevel) {
  struct Case {
    int step, introStep, introStepAfter;
    bool levelShown;  // the stars' new player level is celebrated at once, outside the tutorial's lessons
  };
  for (const Case& c : std::vector<Case>{
           {16, 21, 23, false},  // the castle to level 4 jumps to the boss's lessons
           {16, 25, 25, true},   // but never back to them
           {5, 16, 17, false},   // the castle to level 2
           {4, 14, 15, false},   // the farm's first level
           {6, 30, 30, true},    // any other
       }) {
    SCOPED_TRACE(testing::Message() << "step " << c.step << " at intro step " << c.introStep);
    profile().introStep = c.introStep;
    profile().userLevel = 1;
    profile().userExp = 25;  // 5 short of level 2
    TutorFlags::LockMoveUpgradeRes = true;
    const BuildingTarget& target = StaticBuildingData::upgradeTarget.at(c.step);
    BuildingUpgradeHelper::RunPanelFollowUp(target);
    EXPECT_FALSE(TutorFlags::LockMoveUpgradeRes);
    EXPECT_EQ(profile().introStep, c.introStepAfter);
    EXPECT_EQ(profile().userExp - 25, target.Level * 10);
    EXPECT_EQ(profile().userLevel, c.levelShown ? 2 : 1);
    SaveDataManager::instance->OnQuit();
    EXPECT_EQ(saved()->userExp, profile().userExp) << "a quit after the ceremony keeps its stars";
  }
}

}  // namespace
