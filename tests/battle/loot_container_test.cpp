#include "battle/field/loot_container.h"
#include "battle/field/field_pieces.h"
#include "battle/ship/ship_point.h"
#include "board/effects/map_effects.h"
#include "engine/ui/image.h"
#include "services/formulas/formula_util.h"
#include "services/widgets/super_base.h"
#include "support/battle/combat_field.h"

namespace {

using namespace engine;

class LootContainerTest : public CombatFieldTest {
 protected:
  static constexpr int kTool = 1999;  // any item with a pile of its own

  LootContainerTest() {
    AddContent(R"(
template Battle/19991
  KY_BattleResources objOnly=Heap tail=@Test/Trail
  BoxCollider size=.6,.4,.6
  object Heap
template Test/Trail
template Test/Pile
  KY_BattleResources myType=EnemyRes res_type=Wood res_lv=2 objOnly=Heap
  BoxCollider size=.6,.4,.6
  object Heap)");
  }

  // An enemy building carrying the game's container, filled as a building's start fills it.
  Ref<KY_BattleItem> Container(std::vector<ItemPair> loot, int stars, bool castle = false) {
    const Ref<KY_AStarBase> building = Put("Test/Building", {3, 0, 2});
    building->isMainTarget = castle;
    const Ref<KY_BattleItem> container =
        Instantiate<KY_BattleItem>("Prefabs/KY_BattleItem", &building->object());
    container->owner = building.get();
    building->myItems = container;
    container->Res = std::move(loot);
    container->Star = stars;
    container->Setup();
    return container;
  }
  static std::vector<bool> Shown(const SuperBase& row, bool images) {
    std::vector<bool> shown;
    if (images) {
      for (const Ref<Image>& image : row.myImage) shown.push_back(image->object().activeSelf());
    } else {
      for (const Ref<Object>& star : row.myObj) shown.push_back(star->activeSelf());
    }
    return shown;
  }
  static std::vector<Ref<KY_Drop>> Drops() { return world().FindAll<KY_Drop>(); }
};

TEST_F(LootContainerTest, TheCastleShowsItsStarAndYieldsItsCoinsAndTheStarOnce) {
  const Ref<KY_BattleItem> castle = Container({ItemPair(ItemType::Coin, 24)}, 1, true);
  EXPECT_FALSE(castle->itemSuper->object().activeSelf());
  ASSERT_TRUE(castle->starSuper->object().activeSelf());
  const SuperBase& row = *castle->starSuper->mySuperBase.at(0);
  EXPECT_THAT(Shown(row, false), testing::ElementsAre(true, false, false, false));
  ASSERT_EQ(battle().allBattleItems.size(), 1u);

  // A scene may hang its container anywhere over the building; the coins still burst out of the building.
  castle->transform().SetLocalPosition(Vec3(0, 1.5f, 0.5f));
  castle->owner.As<KY_AStarBase>()->GetHit(1000, nullptr);
  castle->DropTempItem();
  EXPECT_EQ(Temp(ItemType::Coin, 1), 24);
  EXPECT_EQ(Temp(ItemType::Star, 1), 1);
  EXPECT_FALSE(castle->object().activeSelf());
  const std::vector<Ref<KY_Drop>> drops = Drops();
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0]->object().name, "KY_Drop_Castle");
  EXPECT_EQ(drops[0]->amount, 24);
  EXPECT_THAT(drops[0]->transform().position(), IsNear(castle->owner->transform().position()));

  RunSeconds(1.45f);
  EXPECT_FALSE(world().Find("FlyingCrown"));
  RunSeconds(0.1f);
  EXPECT_TRUE(world().Find("FlyingCrown"));
  RunSeconds(1);
  EXPECT_FALSE(world().Find("FlyingCrown"));
  RunSeconds(2);
  EXPECT_TRUE(Drops().empty());
}

TEST_F(LootContainerTest, ABuildingShowsTheItemItHoldsAndItsModelFliesAfterTheCoins) {
  const Ref<KY_BattleItem> farm = Container({ItemPair(ItemType::Coin, 6), ItemPair(kTool, 1)}, 0);
  ASSERT_TRUE(farm->itemSuper->object().activeSelf());
  EXPECT_THAT(Shown(*farm->itemSuper, true), testing::ElementsAre(false, true, false));
  EXPECT_FALSE(farm->starSuper->object().activeSelf());

  farm->DropTempItem();
  farm->DropTempItem();
  EXPECT_EQ(Temp(ItemType::Coin, 1), 6);
  EXPECT_EQ(Temp(kTool, 1), 1);
  EXPECT_EQ(Temp(ItemType::Star, 1), 0);
  ASSERT_EQ(Drops().size(), 1u);
  EXPECT_EQ(Drops()[0]->object().name, "KY_Drop_Building");
  Run(1);
  // Only the pile's model stays, with its trail; the pile itself is gone and cannot be collected again.
  const Ref<Object> model = world().Find("Heap");
  ASSERT_TRUE(model);
  EXPECT_FALSE(model->parent());
  EXPECT_TRUE(model->Find("Trail"));
  for (const Ref<KY_BattleResources>& pile : battle().allResources) EXPECT_FALSE(pile);
  // The second pair waits half a second, then flies for 1.2 s and lands after 0.72.
  RunSeconds(0.5f + 0.7f);
  EXPECT_TRUE(model);
  RunSeconds(0.1f);
  EXPECT_FALSE(model);
}

TEST_F(LootContainerTest, UpToTwoStarsShowInARowAndMoreAsACounter) {
  struct Case {
    int stars;
    std::vector<bool> row;
    std::string counter;  // empty: no counter
  };
  const Case cases[] = {
      {2, {true, true, false, false}, ""},
      {3, {}, "x3"},
      {5, {}, "x5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stars);
    const Ref<KY_BattleItem> container = Container({ItemPair(ItemType::Coin, 3)}, c.stars);
    const SuperBase& row = *container->starSuper->mySuperBase.at(0);
    const SuperBase& counter = *container->starSuper->mySuperBase.at(1);
    EXPECT_EQ(row.object().activeSelf(), c.counter.empty());
    EXPECT_EQ(counter.object().activeSelf(), !c.counter.empty());
    if (c.counter.empty()) {
      EXPECT_EQ(Shown(row, false), c.row);
    } else {
      EXPECT_EQ(counter.myText.at(0)->text(), c.counter);
    }
    container->DropTempItem();
  }
  EXPECT_EQ(Temp(ItemType::Star, 1), 10);
  // Coins alone are never shown, so that building has no bubble at all.
  const Ref<KY_BattleItem> plain = Container({ItemPair(ItemType::Coin, 3)}, 0);
  EXPECT_FALSE(plain->itemSuper->object().parent()->activeSelf());
}

// Whatever reaches the ship, it says what came aboard: the item of a pile or of a building, a troop's souls
// even when they are none, and one star however many a building gave.
TEST_F(LootContainerTest, TheShipTellsEachArrivalWithItsOwnAmount) {
  const Ref<Object> mooring = Spawn(R"(
  object Field
    QN_WorldSpaceCanvas shipPoint=ShipPoint
    object ShipPoint : Prefabs/BattleShipPoint position=0,0,-8)");
  Run(1);
  const Ref<KY_ShipPoint> ship = mooring->Find("Field/ShipPoint")->GetComponent<KY_ShipPoint>();
  // The controller points the coins at the ship as it places it.
  KY_Drop::shipGoal = &ship->object();
  std::set<Entity*> seen;
  std::vector<std::string> told;
  // The texts that popped up over the ship in that time, each once.
  const auto texts = [&](float seconds) {
    told.clear();
    for (int frame = 0; frame < RoundToInt(seconds / kStep); ++frame) {
      Run(1);
      for (const auto& child : ship->shipPopupText->object().parent()->children()) {
        if (child.get() == &ship->shipPopupText->object() || !child->activeSelf()) continue;
        if (seen.insert(child.get()).second)
          told.push_back(child->GetComponent<SuperBase>()->myText.at(0)->text());
      }
    }
    return told;
  };

  Make<KY_BattleResources>("Test/Pile", {2, 0, 2})->SetDie();
  EXPECT_THAT(texts(2), testing::ElementsAre("Wood +1"));

  const Ref<KY_AStarBase> wolf = Put("Test/Troop", {-2, 0, 2});
  wolf->myId = ItemType::Wolf;
  ASSERT_EQ(FormulaUtil::GetSoulFromTroops(wolf->myId, wolf->myStar), 0);
  wolf->GetHit(1000, nullptr);
  EXPECT_THAT(texts(3), testing::IsEmpty()) << "a unit worth no soul sends none";
  const Ref<KY_AStarBase> rabbit = Put("Test/Troop", {-2, 0, 2});
  rabbit->myId = ItemType::RabbitWarrior;
  rabbit->myStar = 3;
  rabbit->GetHit(1000, nullptr);
  EXPECT_THAT(texts(3), testing::ElementsAre("Soul +2"));

  Container({ItemPair(ItemType::Coin, 24)}, 3, true)->DropTempItem();
  EXPECT_THAT(texts(4), testing::UnorderedElementsAre("Coins +24", "Stars +1"));
  EXPECT_EQ(Temp(ItemType::Star, 1), 3);
}

}  // namespace
