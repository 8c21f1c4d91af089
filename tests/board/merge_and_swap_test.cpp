/*
 * Checks what happens when items are merged on a touch board, by a drag, by a direct MergeFunction
 * call, by the automatic merges or by the developer key, and which items can be sold. Tests lay
 * tiles, put items on them by key, act, and then compare the tiles, the objects in the world and
 * the profile. Merges play animations, so tests that look at the outcome on screen let time pass
 * first. ExpectBoardAgrees closes several tests with a check of the board's consistency.
 */
#include "board/items/merge_rules.h"
#include "engine/input/input.h"
#include "services/game_signals.h"
#include "support/board/touch_board_test.h"

using namespace engine;

namespace {

class MergeAndSwapTest : public TouchBoardTest {
 protected:
  static int KeyAt(int x, int z) { return ItemKeys::ConvertVectorToPositionKey(x, z); }
  // The tile must exist and hold an item, as both pointers are followed unchecked.
  DragBlock& Item(int x, int z) { return *At(x, z)->dragItem; }
  // Searches the world and not the tiles, so items still playing their last animation are counted
  // too. Wood at level 1 has the key 10031.
  int Count(int prefabKey) const {
    return static_cast<int>(
        std::ranges::count_if(world().FindAll<DragBlock>(), [prefabKey](const Ref<DragBlock>& item) {
          return ItemKeys::GeneratePrefabKey(item->ItemKey(), item->level) == prefabKey;
        }));
  }
};

TEST_F(MergeAndSwapTest, TheResultShowsAfterAMomentAndTheMergedAwayGoOnceTheirAnimationsEnd) {
  // The two clip lengths set the times checked below: the item dropped on is done after 0.3
  // seconds, the dragged one after 0.5.
  AddContent(R"(
statemachine Machines/TestItem
  trigger Highlight Idle TriggerDragDisappear TriggerOnBlock MergeResult Show
  any
    to DragDisappear if TriggerDragDisappear fade=0
    to OnBlock if TriggerOnBlock fade=0
  state Idle
  state DragDisappear Test_Disappear
  state OnBlock Test_OnBlock
    to Idle
clip Clips/Test_Disappear
  scale 0: 1  .5: 0
clip Clips/Test_OnBlock
  scale 0: 1  .15: .8  .3: 1

for level in 1..2
  template DragItem/1601{level} tag=DragItem layer=9
    DragBlock itemType=Mushroom level={level} visualContent=Visual animator=Visual/Pose
    BoardPickable
    BoxCollider
    object Visual
      object Pose
        Animator machine=Machines/TestItem
)");
  Tiles(0, 0, 1, 0);
  Put(16011, 0, 0);
  Put(16011, 1, 0);
  Drag(0, 0, 1, 0);
  // At 0.1 seconds both clips are running, so both originals still exist.
  Seconds(0.1f);
  EXPECT_EQ(Count(16011), 2);
  EXPECT_EQ(Count(16012), 0) << "the result waits for the blow";
  EXPECT_EQ(BoardPicking::instance->PickableAt(ScreenOf(1, 0)), nullptr)
      << "nothing there can be taken up meanwhile";
  // Now 0.4 seconds have passed, which lies between the two clip ends. The last wait reaches 0.7,
  // past both.
  Seconds(0.3f);
  EXPECT_EQ(Count(16012), 1);
  EXPECT_EQ(Count(16011), 1) << "the item dropped on has taken its blow, the dragged one still shrinks";
  Seconds(0.3f);
  EXPECT_EQ(Count(16011), 0);
  ExpectBoardAgrees();
}

// Marks are kept as position keys. A merge has to drop the key of the tile that empties, and two
// marks must become one entry, not a duplicate.
TEST_F(MergeAndSwapTest, TheDefendersMarkOfEitherItemGoesToTheResultOnTheTargetTile) {
  Tiles(0, 0, 7, 0);
  const struct {
    bool movedMarked, targetMarked, resultMarked;
  } cases[] = {{true, true, true}, {true, false, true}, {false, true, true}, {false, false, false}};
  int x = 0;
  // Every case gets its own pair of tiles, at x = 0, 2, 4 and 6, so earlier results do not take
  // part.
  for (const auto& [movedMarked, targetMarked, resultMarked] : cases) {
    Put(10031, x, 0);
    Put(10031, x + 1, 0);
    std::vector<int>& marks = profile().defencePosKeyMap;
    marks.clear();
    if (movedMarked) marks.push_back(KeyAt(x, 0));
    if (targetMarked) marks.push_back(KeyAt(x + 1, 0));
    ASSERT_TRUE(manager->MergeFunction(Item(x, 0), Item(x + 1, 0)));
    EXPECT_EQ(marks, resultMarked ? std::vector{KeyAt(x + 1, 0)} : std::vector<int>{});
    EXPECT_EQ(static_cast<bool>(Item(x + 1, 0).flag), resultMarked);
    x += 2;
  }
}

TEST_F(MergeAndSwapTest, AMergeIntoAMissingTemplateIsRefusedAndLeavesTheBoard) {
  Tiles(0, 0, 1, 0);
  Put(12503, 0, 0);
  Put(12503, 1, 0);
  // RabbitWarrior's maximum is raised so that the rules accept two of level 3. The refusal then
  // comes from the absent template for level 4, and both items must survive it.
  MergeRuleEngine::tables().maxLevelByItem[ItemType::RabbitWarrior] = 5;
  EXPECT_FALSE(manager->MergeFunction(Item(0, 0), Item(1, 0)));
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("DragItem/12504")));
  ExpectBoardAgrees();
  EXPECT_EQ(Seen(0, 0), "12503");
}

// The adviser goes by what a merge made, the season pass by what was merged, so the adviser's merge-items
// task does not count the troop that a villager and a material make.
TEST_F(MergeAndSwapTest, TheAdviserCountsWhatAMergeMadeAndTheSeasonPassWhatWasMerged) {
  std::vector<PassType> adviser, pass;
  auto& signals = gameSignals();
  // An objectiveProgressed signal counts for both listeners, while the two signals below reach one
  // each. A type sent through the wrong signal therefore shows up in the wrong list.
  for (auto* heard : {&adviser, &pass})
    signals.objectiveProgressed.Add([heard](PassType type, int) { heard->push_back(type); });
  signals.adviserProgressed.Add([&adviser](PassType type, int) { adviser.push_back(type); });
  signals.passProgressed.Add([&pass](PassType type, int) { pass.push_back(type); });
  const struct {
    int dragged, target;
    PassType forAdviser, forPass;
  } cases[] = {
      {10031, 10031, PassType::MergeItem, PassType::MergeItem},   // wood
      {12001, 11011, PassType::MergeTroop, PassType::MergeItem},  // a villager and a rod make a troop
      {11011, 12001, PassType::MergeTroop, PassType::MergeItem},
      {12501, 12501, PassType::MergeTroop, PassType::MergeTroop},
  };
  // Four cases need eight tiles, x from 0 to 7.
  Tiles(0, 0, 2 * std::ssize(cases) - 1, 0);
  int x = 0;
  for (const auto& c : cases) {
    Put(c.dragged, x, 0);
    Put(c.target, x + 1, 0);
    adviser.clear();
    pass.clear();
    ASSERT_TRUE(manager->MergeFunction(Item(x, 0), Item(x + 1, 0))) << c.dragged << " on " << c.target;
    // Comparing whole vectors also catches a merge that is reported twice.
    EXPECT_EQ(adviser, std::vector{c.forAdviser}) << c.dragged << " on " << c.target;
    EXPECT_EQ(pass, std::vector{c.forPass}) << c.dragged << " on " << c.target;
    x += 2;
  }
}

TEST_F(MergeAndSwapTest, TheBoostMergesOnePairAStepPassingOverWhatCannotMergeOrIsArriving) {
  Tiles(0, 0, 4, 1);
  Put(10038, 0, 0);
  Put(10038, 1, 0);
  DragBlock& arriving = Put(10051, 2, 0);
  // The lock takes this rock out of automatic merging, which leaves the pair at x = 3 and 4.
  arriving.lockedAutoMerge = true;
  Put(10051, 3, 0);
  Put(10051, 4, 0);
  Put(10052, 0, 1);

  // The first step turns that pair into a 10052 on (4, 0). Together with the one on (0, 1) it
  // forms the pair for the second step.
  DragBlockManager::AutoMergeItem();
  Seconds(0.5f);
  EXPECT_EQ(Seen(0, 0), "10038") << "wood at its highest level stays";
  EXPECT_EQ(Seen(2, 0), "10051") << "the arriving rock is passed over";
  EXPECT_EQ(Seen(3, 0), "0");
  EXPECT_EQ(Seen(4, 0), "10052");

  DragBlockManager::AutoMergeItem();
  Seconds(0.5f);
  EXPECT_EQ(Seen(0, 1), "0");
  EXPECT_EQ(Seen(4, 0), "10053") << "the level-2 pair follows, one merge a step";
  // The locked rock has no partner left and the wood is at its maximum, so a third step changes
  // nothing.
  DragBlockManager::AutoMergeItem();
  Seconds(0.5f);
  EXPECT_EQ(Seen(2, 0), "10051");
  ExpectBoardAgrees();
}

TEST_F(MergeAndSwapTest, MergingAllOfATypePairsEachLevelAndLeavesTheOddOne) {
  Tiles(0, 0, 4, 1);
  for (int x = 0; x < 5; ++x) Put(10031, x, 0);
  Put(10032, 0, 1);
  Put(10032, 1, 1);
  Put(10051, 2, 1);
  Put(10051, 3, 1);
  // Five of level 1 give two pairs and one left over. The old level-2 pair becomes a 10033, and
  // the two new 10032 are not merged again in the same call.
  manager->AutoMergeAllItemByType(ItemType::Wood);
  Seconds(0.5f);
  EXPECT_EQ(Count(10031), 1);
  EXPECT_EQ(Count(10032), 2) << "two new ones; the level-2 pair from before has merged";
  EXPECT_EQ(Count(10033), 1);
  EXPECT_EQ(Count(10051), 2) << "only wood";
  ExpectBoardAgrees();
}

TEST_F(MergeAndSwapTest, TheDeveloperKeyMergesAllWoodInADeveloperBuildWhenNoTextIsTyped) {
  Tiles(0, 0, 1, 0);
  Put(10031, 0, 0);
  Put(10031, 1, 0);
  // Sends a full key press and release, then waits long enough for a merge to finish.
  const auto press = [this] {
    input().Push(KeyEvent{Key{'c'}, true});
    input().Push(KeyEvent{Key{'c'}, false});
    Seconds(0.5f);
  };
  // While text is being entered the letter belongs to the text field, so both pieces of wood must
  // remain.
  input().textEntry = true;
  press();
  EXPECT_EQ(Count(10031), 2);
  input().textEntry = false;
  press();
  // In a build without the developer switch the key does nothing and the count stays 0.
  EXPECT_EQ(Count(10032), HARBORFOLD_DEVELOPER ? 1 : 0);
}

TEST_F(MergeAndSwapTest, OnlyItemsFromResourcesToUnitsAndTwoOfTheWallsSellAfterTheTutorial) {
  // The keys 1309 and 1310 are neighbours with opposite answers, so a limit that is off by one
  // shows here.
  const std::pair<int, bool> cases[] = {
      {ItemType::Coin, false},
      {ItemType::Castle, false},
      {ItemType::CoinPack, true},
      {ItemType::Wood, true},
      {ItemType::RabbitWarrior, true},
      {ItemType::Wall, true},
      {ItemType::ShieldWall, false},
      {1309, false},
      {1310, true},
      {ItemType::Scroll, true},
      {ItemType::TreasureBox, true},
      {ItemType::ArcherFox, false},
      {70000, false},
      {ItemType::Steelbow, false},
  };
  // The last tutorial step still refuses a sale; the finishing step itself already allows it.
  profile().introStep = TutorFlags::FinishTutorialStep - 1;
  EXPECT_FALSE(DragBlockManager::CheckCanSell(ItemType::Wood)) << "during the tutorial";
  profile().introStep = TutorFlags::FinishTutorialStep;
  for (const auto& [key, sells] : cases) EXPECT_EQ(DragBlockManager::CheckCanSell(key), sells) << key;
}

}  // namespace
