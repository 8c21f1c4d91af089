/*
 * Checks the merge rules on their own, without a board: which pairs merge, what they give, and
 * when an item is at its maximum. Items are spawned as bare blocks and passed to MergeRuleEngine.
 * Its tables are built from the profile, so a change to the barrack or the owned keys takes effect
 * after RefreshMergeMaps.
 */
#include "board/items/merge_rules.h"
#include "board/items/drag_block.h"
#include "data/profile/user_profile.h"
#include "support/profile_test.h"

using namespace engine;

namespace {

class MergeRulesTest : public ProfileTest {
 protected:
  MergeRulesTest() {
    RegisterComponents<DragBlock>();
    // Equipment shows its rarity.
    for (int rarity = 2; rarity <= 5; ++rarity)
      AddContent(Format("template Icons/HeroItemRarity_0{}\n", rarity));
  }

  DragBlock& Item(ItemType type, int level) {
    return *Spawn(Format("  DragBlock itemType={} level={}\n", NameOf(type), level))
                ->GetComponent<DragBlock>();
  }
  // The result key of dropping the first onto the second, or 0.
  int Merge(ItemType dragged, int draggedLevel, ItemType target, int targetLevel) {
    // Starts at -1 so that a refusal that leaves the result unset is caught: -1 is not 0, and the
    // comparison below fails.
    int result = -1;
    const bool ok =
        MergeRuleEngine::CheckIfMergeOK(Item(dragged, draggedLevel), Item(target, targetLevel), result);
    EXPECT_EQ(ok, result != 0);
    return result;
  }
};

// The result is the item type without a level, so two Wood of level 7 give Wood, while level 8 is
// the maximum and gives 0.
TEST_F(MergeRulesTest, EqualItemsMergeBelowTheirMaximumAndRecipesInBothDirections) {
  using enum ItemType;
  struct Case {
    ItemType dragged;
    int draggedLevel;
    ItemType target;
    int targetLevel;
    int result;
  } cases[] = {
      {Wood, 7, Wood, 7, Wood},
      {Wood, 8, Wood, 8, 0},
      {Wood, 3, Wood, 2, 0},
      {Rod, 1, Rod, 1, 0},
      {Villager, 1, Rod, 1, RabbitWarrior},
      {Rod, 1, Villager, 1, RabbitWarrior},
      {ArcherFox, 1, ArcherFox, 1, 0},
      {Steelbow, 1, Steelbow, 1, 0},
      {Castle, 1, Castle, 1, 0},
      {Villager, 1, Sword, 1, 0},
      {Wall, 1, Armor, 1, 0},
      {CoinPack, 2, CoinPack, 2, CoinPack},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Merge(c.dragged, c.draggedLevel, c.target, c.targetLevel), c.result)
        << NameOf(c.dragged) << c.draggedLevel << " on " << NameOf(c.target) << c.targetLevel;
  }
  // Two separate Wood of level 1 could merge, but an item dropped on itself must not.
  DragBlock& same = Item(Wood, 1);
  EXPECT_FALSE(MergeRuleEngine::CheckIfMergeOK(same, same));
}

TEST_F(MergeRulesTest, TheBarrackAndOwnedKeysOpenRecipesAtTheNextRebuild) {
  using enum ItemType;
  UserProfile::UpdateBuildingOrHeroLevel(Barrack, 3);
  MergeRuleEngine::RefreshMergeMaps();
  EXPECT_EQ(Merge(Villager, 1, Sword, 1), 0);
  // One formula more than the barrack's level: 3 gives 4, and 17 gives the 18 counted below before
  // the wall rules.
  EXPECT_EQ(MergeRuleEngine::GetCurrentFormulaCount(), 4);

  UserProfile::UpdateBuildingOrHeroLevel(Barrack, 17);
  UserProfile::AddUnlockedRelic(RelicStone);
  EXPECT_EQ(Merge(Wall, 1, Armor, 1), 0) << "the rules follow the profile only when rebuilt";
  MergeRuleEngine::RefreshMergeMaps();
  EXPECT_EQ(Merge(Villager, 1, Sword, 1), Shadow);
  // ArcAngel is made from the same pair, as the formula table shows, so the order of the rules
  // decides the result. The levels 2 and 1 also show that a recipe does not need equal levels.
  EXPECT_EQ(Merge(Reaper, 2, Emblem, 1), ForestKnight) << "the first rule of a shared pair wins";
  EXPECT_EQ(Merge(Armor, 1, Wall, 1), ShieldWall);
  EXPECT_EQ(MergeRuleEngine::GetCurrentFormulaCount(), 17 + 1 + 2) << "RelicStone opens two wall rules";
  EXPECT_EQ(MergeRuleEngine::tables().resultToFormula.at(ArcAngel), std::pair(+Reaper, +Emblem));
  EXPECT_EQ(MergeRuleEngine::tables().barrackLvUnlockCard.at(12), FireDragon);
}

TEST_F(MergeRulesTest, HeroesAndEquipmentAreAlwaysAtTheirMaximum) {
  using enum ItemType;
  EXPECT_TRUE(MergeRuleEngine::ReachMaxLevel(Item(MagicianCat, 1)));
  EXPECT_TRUE(MergeRuleEngine::ReachMaxLevel(Item(HolyRing, 1)));
  EXPECT_TRUE(MergeRuleEngine::ReachMaxLevel(Item(Soul, 8)));
  // Soul has a real maximum of 8, so level 7 can still merge, unlike a hero or a piece of
  // equipment at level 1.
  EXPECT_FALSE(MergeRuleEngine::ReachMaxLevel(Item(Soul, 7)));
  EXPECT_FALSE(MergeRuleEngine::ReachMaxLevel(Item(Coin, 50))) << "a key without a maximum";
  EXPECT_TRUE(MergeRuleEngine::CheckIfArmyType(Item(Wall, 1)));
  EXPECT_FALSE(MergeRuleEngine::CheckIfArmyType(Item(Hammer, 1)));
}

}  // namespace
