// The shipped templates of the board: that every item the game can hand out has one at every level it can
// reach, that each is the item of its key, and that its motions and effects end as the board expects.

#include <set>

#include "board/effects/map_effects.h"
#include "board/items/drag_block.h"
#include "board/items/item_factory.h"
#include "board/items/merge_rules.h"
#include "data/tables/army_table.h"
#include "data/tables/bonus_tables.h"
#include "data/tables/building_table.h"
#include "data/tables/equipment_table.h"
#include "data/tables/event_week_table.h"
#include "data/tables/reward_table.h"
#include "engine/scene/template.h"
#include "support/profile_test.h"

using namespace engine;

namespace {

using enum ItemType;

class BoardItemsTest : public ProfileTest {
 protected:
  BoardItemsTest() { MountGameAssets(); }

  // The template keys of everything that pools, recipes, rewards, bonuses, offers and draws can give, and of
  // every level that merging takes them to.
  static std::set<int> GivenTemplateKeys() {
    std::set<std::pair<int, int>> given;  // item key, level
    const auto give = [&](int key, int level = 1) { given.insert({key, level}); };

    // Every pool as it stands once every building is high enough.
    for (const auto& [building, row] : StaticBuildingData::buildingMap)
      profile().itemStatusMap[building] = GameItemStatus(20, building);
    DragBlockFactory::RefreshRandomPool();
    for (const auto* pool : {&DragBlockFactory::poolOfResources, &DragBlockFactory::poolOfWeapons,
                             &DragBlockFactory::poolOfRareWeapons, &DragBlockFactory::poolOfEpicWeapons,
                             &DragBlockFactory::poolOfTroops, &DragBlockFactory::poolOfRareTroops,
                             &DragBlockFactory::poolOfEpicTroops, &DragBlockFactory::poolOfBuildingItem,
                             &DragBlockFactory::poolOfEventItem}) {
      for (const int key : *pool) give(key);
    }
    give(Villager);
    for (const auto& [result, items] : MergeRuleEngine::tables().resultToFormula) {
      give(result);
      give(items.first);
      give(items.second);
    }

    // Rewards that are board items arrive as level 1, or split by value into higher levels.
    const auto giveRewards = [&](const RewardAmounts& rewards) {
      for (const auto& [type, amount] : rewards) {
        if (type >= 1000) give(type);
      }
    };
    for (const auto& [tier, row] : StaticRewardData::battlePassReward) {
      giveRewards(row.normalReward);
      giveRewards(row.goldReward);
    }
    for (const auto& [day, row] : StaticRewardData::DailyReward) giveRewards(row.normalReward);
    for (const auto& [level, row] : StaticRewardData::levelupReward) giveRewards(row.normalReward);
    for (const auto& [week, days] : StaticEventWeekData::EventWeekReward) {
      for (int day = 0; day < std::ssize(days); ++day) {
        for (const GameItem& reward : StaticEventWeekData::DayRewards(week, day)) {
          if (reward.itemId >= 1000) give(reward.itemId);
        }
      }
    }

    for (const auto& [tile, prefabKey] : StaticIslandUnlock::unlockIslandBonus) {
      const ItemPair pair = ItemKeys::ConvertPrefabKeyToItemPair(prefabKey);
      give(pair.itemId, pair.itemLv);
    }
    // The shop's units come at level 2 or 3; its tools at level 1.
    for (const auto& [unit, row] : StaticArmyData::armyMap) {
      if (ItemKeys::CheckIfFriendlyUnit(unit)) give(unit, 2);
    }
    for (const int tool : {Wood, Rock, Hammer, Telescope, TreasureKey, Scroll}) give(tool);
    // Draws give heroes and equipment; the tutorial grants the sixth hero.
    for (int hero = ArcherFox; hero <= MedicDog; ++hero) give(hero);
    for (const auto& [piece, row] : StaticItemData::itemMap) give(piece);

    std::set<int> keys;
    for (const auto& [key, level] : given) {
      for (int reached = level; reached <= std::max(level, MergeRuleEngine::MaxLevelOf(key)); ++reached)
        keys.insert(ItemKeys::GeneratePrefabKey(key, reached));
    }
    // Buildings stand on the board from their site on, up to one past their last cost row, and look alike
    // from level 8.
    for (const auto& [building, levels] : StaticBuildingData::upgradeRequipment) {
      int top = 0;
      for (const auto& [level, row] : levels) top = std::max(top, level + 1);
      for (int level = 0; level <= std::min(top, ItemKeys::kLastBuildingLook); ++level)
        keys.insert(ItemKeys::GeneratePrefabKey(building, level));
    }
    keys.insert(ItemKeys::GeneratePrefabKey(Shop, 1));
    return keys;
  }
};

TEST_F(BoardItemsTest, EverythingThatTheGameGivesHasATemplateAtEveryLevelItReaches) {
  std::set<std::string> templates;
  for (const std::string& path : resources().Paths(Template::kKind)) templates.insert(path);
  const std::set<int> keys = GivenTemplateKeys();
  EXPECT_GT(keys.size(), 200u);
  for (const int key : keys) EXPECT_TRUE(templates.contains(Format("DragItem/{}", key))) << key;
  for (const int level : {1, 8}) EXPECT_TRUE(keys.contains(ItemKeys::GeneratePrefabKey(Soul, level)));
  EXPECT_TRUE(keys.contains(ItemKeys::GeneratePrefabKey(RabbitWarrior, 3)));
  EXPECT_TRUE(keys.contains(ItemKeys::GeneratePrefabKey(Barrack, 0)));
}

// A template that cannot be built at all is reported by the content check.
TEST_F(BoardItemsTest, EachItemTemplateIsTheItemOfItsKey) {
  int checked = 0;
  for (const std::string& path : resources().Paths(Template::kKind)) {
    if (!path.starts_with("DragItem/")) continue;
    Asset<Template> found;
    try {
      found = resources().Load<Template>(path);
    } catch (const ContentError&) {
      continue;
    }
    SCOPED_TRACE(path);
    ++checked;
    const Object& root = *found->root;
    const Ref<DragBlock> item = root.GetComponent<DragBlock>();
    ASSERT_TRUE(item);
    const ItemPair pair = ItemKeys::ConvertPrefabKeyToItemPair(std::stoi(path.substr(9)));
    EXPECT_EQ(static_cast<int>(item->itemType), pair.itemId);
    EXPECT_EQ(item->level, pair.itemLv);
    EXPECT_EQ(item->itemKey, -1);
    EXPECT_EQ(item->isBuilding, ItemKeys::CheckIfBuilding(pair.itemId));
    EXPECT_EQ(root.tag, "DragItem");
    EXPECT_EQ(root.layer, 9);
    ASSERT_TRUE(item->animator);
    for (const char* trigger :
         {"Highlight", "Idle", "TriggerDragDisappear", "TriggerOnBlock", "MergeResult", "Show"})
      EXPECT_TRUE(item->animator->HasParameter(trigger)) << trigger;
    EXPECT_EQ(item->heroAnimator && item->heroAnimator->HasParameter("Dead"),
              ItemKeys::CheckIfHero(pair.itemId));
    EXPECT_EQ(static_cast<bool>(item->animations), item->isBuilding);
    EXPECT_EQ(static_cast<bool>(item->LvValue), item->isBuilding || ItemKeys::CheckIfHero(pair.itemId) ||
                                                    ItemKeys::CheckIfResource(pair.itemId));
  }
  EXPECT_GT(checked, 0);
}

TEST_F(BoardItemsTest, EachMotionOfAnItemEndsWhereTheBoardExpectsIt) {
  const Ref<Object> pose = Spawn("  Animator machine=Machines/BoardItem\n");
  const Ref<Animator> animator = pose->GetComponent<Animator>();
  struct Case {
    const char* trigger;
    float scale;  // at rest, or shrunk into the item that it merged with
  } cases[] = {
      {"Show", 1}, {"MergeResult", 1}, {"TriggerOnBlock", 1}, {"TriggerDragDisappear", 0}, {"Idle", 1}};
  for (const Case& c : cases) {
    animator->SetTrigger(c.trigger);
    Seconds(1.5f);
    EXPECT_THAT(pose->transform().localScale(), IsNear(Vec3(c.scale))) << c.trigger;
    EXPECT_THAT(pose->transform().localPosition(), IsNear(Vec3(0))) << c.trigger;
  }
  animator->SetTrigger("Highlight");
  Seconds(0.4f);
  EXPECT_GT(pose->transform().localPosition().y, 0.02f) << "a highlighted item bobs";
  animator->SetTrigger("Idle");
  Seconds(0.5f);
  EXPECT_THAT(pose->transform().localPosition(), IsNear(Vec3(0)));
}

TEST_F(BoardItemsTest, ShortEffectsClearThemselvesAway) {
  for (const char* path :
       {"Particle/Merge_Map_Ring", "Particle/Tower_PillarBlast", "Particle/UpgradeBuilding_Reveal",
        "Particle/UpgradeBuilding_Firework", "Particle/Tower_LifeBlast", "Particle/Star_Explosion",
        "Particle/ExplosionOnMap", "Particle/WaterSplashOnMap", "Particle/DropBox_Land"}) {
    const Ref<Object> effect = Instantiate(path);
    Seconds(0.2f);
    EXPECT_TRUE(effect) << path;
    Seconds(4);
    EXPECT_FALSE(effect) << path << " is still there";
  }
  const Ref<KY_MapFlyText> text = Instantiate<KY_MapFlyText>("Prefabs/Map3DFlyText");
  text->Setup("+3", Vec3(1, 0, 2), kWhite);
  Seconds(2);
  EXPECT_FALSE(text) << "the text is taken away at the end of its rise";
}

}  // namespace
