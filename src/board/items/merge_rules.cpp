/*
 * Decides merges by table lookup. The tables live in the run's state and are filled at first use:
 * fixed maximum levels, then the recipes, whose active ones depend on the profile at that moment,
 * then the barrack's cards. RefreshMergeMaps has to run again when the barrack's level or an owned
 * key changes, since CheckIfMergeOK reads the active map and does not ask the profile.
 */
#include "board/items/merge_rules.h"

#include "board/items/drag_block.h"
#include "data/profile/user_profile.h"
#include "engine/core/run_state.h"

namespace {

using enum ItemType;

struct Recipe {
  int barrackLevel;  // -1 for a rule that an owned key opens
  ItemType result, first, second, key;
};

// In the order of registration: for a pair that two rows share, the first row wins.
constexpr Recipe kRecipes[] = {
    {0, RabbitWarrior, Villager, Rod, None},
    {1, Birdman, Villager, StoneShooter, None},
    {2, WoodenTarget, Villager, Armor, None},
    {3, Wolf, Villager, Horse, None},
    {4, Shadow, Villager, Sword, None},
    {5, Blueberry, Birdman, Bow, None},
    {6, Pincerdeer, WoodenTarget, Spear, None},
    {7, Sunflower, Villager, MagicBook, None},
    {8, EvilWitcher, RabbitWarrior, MagicBook, None},
    {9, CrabMonster, Wolf, Sword, None},
    {10, Bomber, Blueberry, Armor, None},
    {11, Reaper, Shadow, Bow, None},
    {12, Stoneman, Pincerdeer, Emblem, None},
    {13, FireWizard, Bomber, Gunpowder, None},
    {14, ForestKnight, Reaper, Emblem, None},
    {15, CerberusFlower, CrabMonster, Emblem, None},
    {16, Incubus, EvilWitcher, Gunpowder, None},
    {17, ArcAngel, Reaper, Emblem, None},
    {18, FireDragon, FireWizard, SteelPlane, None},
    {-1, ShieldWall, Wall, Armor, RelicStone},
    {-1, BowWall, Wall, Bow, Garden},
    {-1, MagicWall, ShieldWall, MagicBook, Trophy},
    {-1, GunWall, ShieldWall, Gunpowder, RelicStone},
};

// Separate from the levels in kRecipes: Blueberry stands at 4 here, while its recipe opens at 5.
// CheckIfMergeOK does not read this table.
constexpr std::pair<int, ItemType> kBarrackCards[] = {
    {1, Birdman},    {2, WoodenTarget},  {3, Wolf},        {4, Blueberry},
    {5, Pincerdeer}, {6, Sunflower},     {7, CrabMonster}, {8, Reaper},
    {9, FireWizard}, {10, ForestKnight}, {11, ArcAngel},   {12, FireDragon},
};

// The loops rely on consecutive ItemType values between their two ends. A key left out has maximum
// 0, so two equal items of it do not level up.
std::map<int, int> MaxLevels() {
  std::map<int, int> levels{{CoinPack, 3}, {GemPack, 3},     {Horseshoe, 4},   {HolyGrail, 5},
                            {Garden, 5},   {Flag, 6},        {RelicStone, 4},  {Cow, 3},
                            {Trophy, 3},   {TreasureBox, 4}, {MagicPotion, 8}, {PickAxe, 8}};
  for (int key : {Wood, Food, Rock, Soul}) levels[key] = 8;
  for (int key = Rod; key <= SteelPlane; ++key) levels[key] = 1;
  levels[Villager] = 1;
  for (int key = Warrior; key <= Tank; ++key) levels[key] = 3;
  for (int key = RabbitWarrior; key <= FireDragon; ++key) levels[key] = 3;
  for (int key = Wall; key <= GunWall; ++key) levels[key] = 1;
  for (int key = Hammer; key <= Scroll; ++key) levels[key] = 8;
  for (int key = SwimmingTube; key <= Bird; ++key) levels[key] = 4;
  return levels;
}

MergeRuleEngine::Tables MakeTables() {
  MergeRuleEngine::Tables tables;
  tables.maxLevelByItem = MaxLevels();
  return tables;
}

}  // namespace

MergeRuleEngine::Tables& MergeRuleEngine::tables() {
  struct Built {
    Tables tables = MakeTables();
    bool filled = false;
  };
  Built& built = engine::RunState<Built>();
  if (!built.filled) {
    // Set before the fill, because RefreshMergeMaps calls tables() again; set afterwards, that
    // call would recurse without end.
    built.filled = true;
    RefreshMergeMaps();
    for (const auto& [level, card] : kBarrackCards) AddBarrackUnlock(level, card);
  }
  return built.tables;
}

// Clears first because AddRuleToMap does not replace an entry, so rules from an earlier state of
// the profile would stay. The maximum levels and the barrack cards do not depend on the profile
// and are left alone.
void MergeRuleEngine::RefreshMergeMaps() {
  Tables& t = tables();
  t.mergeRuleMap.clear();
  t.barrackUnlockLv.clear();
  t.unlockRelicItem.clear();
  t.resultToFormula.clear();
  for (const Recipe& recipe : kRecipes) {
    AddMergeRule(recipe.barrackLevel, recipe.result, recipe.first, recipe.second, recipe.key);
  }
}

void MergeRuleEngine::AddMergeRule(int unlockBarrackLv, ItemType result, ItemType item1, ItemType item2,
                                   ItemType unlockItem) {
  Tables& t = tables();
  bool active;
  if (unlockBarrackLv >= 0) {
    t.barrackUnlockLv[result] = unlockBarrackLv;
    active = UserProfile::GetBuildingLevel(ItemType::Barrack) >= unlockBarrackLv;
  } else {
    t.unlockRelicItem[result] = unlockItem;
    active = UserProfile::CheckIfUnlockOrRelic(unlockItem);
  }
  // An inactive recipe still has its formula and its unlock condition recorded; only the merge map
  // leaves it out.
  if (active) AddRuleToMap(t.mergeRuleMap, result, item1, item2);
  t.resultToFormula[result] = {item1, item2};
}

// Enters the pair both ways, so either item may be the dragged one: Villager and Rod are found
// from Rod as well. insert keeps a result that is already there.
void MergeRuleEngine::AddRuleToMap(engine::OrderedMap<int, engine::OrderedMap<int, int>>& targetMap,
                                   int result, int item1, int item2) {
  targetMap[item1].insert({item2, result});
  targetMap[item2].insert({item1, result});
}

void MergeRuleEngine::AddBarrackUnlock(int barrackLv, ItemType unlockItem) {
  if (barrackLv >= 0) tables().barrackLvUnlockCard[barrackLv] = unlockItem;
}

bool MergeRuleEngine::CheckIfMergeOK(DragBlock& dragTarget, DragBlock& onBlock, int& mergeResult) {
  mergeResult = 0;
  // The range test looks only at the dragged item, not at the one beneath.
  if (&dragTarget == &onBlock || (dragTarget.itemType > 800 && dragTarget.itemType < 900)) return false;
  // Wood has maximum 8, so two at level 7 merge, and two at level 8 fall through to the recipes.
  // The result is the same key; raising the level is left to the caller.
  if (dragTarget.ItemKey() == onBlock.ItemKey() && dragTarget.level == onBlock.level &&
      MaxLevelOf(dragTarget.ItemKey()) > dragTarget.level) {
    mergeResult = dragTarget.ItemKey();
    return true;
  }
  // Recipes go by item type alone and ignore both levels.
  const auto* partners = tables().mergeRuleMap.Find(dragTarget.itemType);
  const int* result = partners ? partners->Find(onBlock.itemType) : nullptr;
  if (!result) return false;
  mergeResult = *result;
  return true;
}

bool MergeRuleEngine::ReachMaxLevel(DragBlock& block) {
  const int key = block.ItemKey();
  if (ItemKeys::CheckIfHero(block.itemType) || ItemKeys::CheckIfHeroItem(block.itemType)) return true;
  const int maximum = MaxLevelOf(key);
  // Maximum 0 means that none is known, which must not count as reached.
  return maximum > 0 && block.level >= maximum;
}

bool MergeRuleEngine::CheckIfArmyType(DragBlock& block) {
  const int key = block.ItemKey();
  return key >= 1100 && key <= 1399;
}

// The 1 stands for the recipe of barrack level 0. An owned key counts once for each result it
// opens: barrack level 3 with only RelicStone gives 3 + 1 + 2 = 6, as RelicStone opens ShieldWall
// and GunWall.
int MergeRuleEngine::GetCurrentFormulaCount() {
  int owned = 0;
  for (const auto& [result, key] : tables().unlockRelicItem) owned += UserProfile::CheckIfUnlockOrRelic(key);
  return UserProfile::GetBuildingLevel(ItemType::Barrack) + 1 + owned;
}

int MergeRuleEngine::MaxLevelOf(int itemKey) {
  const auto& levels = tables().maxLevelByItem;
  const auto found = levels.find(itemKey);
  return found == levels.end() ? 0 : found->second;
}
