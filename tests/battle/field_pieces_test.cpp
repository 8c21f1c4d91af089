/*
 * Checks the pieces of a battlefield other than its fighters: walls that join up, resource piles,
 * a volume that kills units, and boss markers. The fixture's constructor adds small templates,
 * from which the walls, the piles and the volume are placed. A test then strikes or kills a piece
 * and lets Run or RunSeconds carry out what follows. Results are read from the battle's lists,
 * from the counts behind Temp and Lost, and from the home profile.
 */
#include "battle/field/field_pieces.h"
#include "engine/physics/collider.h"
#include "services/widgets/super_base.h"
#include "support/battle/combat_field.h"

namespace {

using namespace engine;

class FieldPiecesTest : public CombatFieldTest {
 protected:
  // A template may name one that is declared further down, as the pile does with its trail.
  FieldPiecesTest() {
    AddContent(R"(
template Test/Connector
  SuperBase
template Test/Wall
  KY_Wall myType=Enemy attackType=None myId=1300 myStar=1 LinkedWallRef=@Test/Connector
  BoxCollider size=.8,.8,.8 center=0,.4,0
  NavCut size=1,1
template Test/Pile
  KY_BattleResources myType=EnemyRes res_type=Wood res_lv=2 objOnly=Model tail=@Test/Trail
  BoxCollider size=.6,.4,.6
  object Model
template Test/Trail
template Test/KillVolume
  BattleProtection
  BoxCollider size=2,2,2 isTrigger=true)");
  }

  Ref<KY_Wall> Wall(Vec3 at) { return Put<KY_Wall>("Test/Wall", at); }
  // A connector is known by its component and its object name together, so renaming the template
  // would leave this list empty.
  static std::vector<Ref<Object>> Connectors() {
    std::vector<Ref<Object>> found;
    for (const Ref<SuperBase>& joint : world().FindAll<SuperBase>()) {
      if (joint->object().name == "Connector") found.push_back(&joint->object());
    }
    return found;
  }
};

TEST_F(FieldPiecesTest, LevelNeighboursShareOneConnectorAndAFallenWallTakesItsConnectorsAlong) {
  const Ref<KY_Wall> middle = Wall({1.3f, 0, -0.2f});  // stands on the whole tile 1, 0
  const Ref<KY_Wall> west = Wall({0, 0, 0});
  const Ref<KY_Wall> north = Wall({1, 0, 1});
  const Ref<KY_Wall> east = Wall({2, 0.5f, 0});  // too high to be joined
  EXPECT_THAT(middle->transform().position(), IsNear(Vec3(1, 0, 0)));

  // Down and up are the neighbours at lower and higher x, left is the one at higher z. Both walls
  // of a pair must know each other.
  EXPECT_EQ(middle->linked_down.get(), west.get());
  EXPECT_EQ(west->linked_up.get(), middle.get());
  EXPECT_EQ(middle->linked_left.get(), north.get());
  EXPECT_EQ(north->linked_right.get(), middle.get());
  // The height of 0.5 does not stop the link itself, only the connector that would stand between
  // the two.
  EXPECT_EQ(middle->linked_up.get(), east.get());
  EXPECT_FALSE(middle->linked_up_Obj);

  ASSERT_EQ(Connectors().size(), 2u);
  // Both walls hold the same object, which is why three links make two connectors and not more.
  EXPECT_EQ(middle->linked_down_Obj.get(), west->linked_up_Obj.get());
  const Transform& alongX = middle->linked_down_Obj->transform();
  // A connector stands halfway, at 0.5 between 0 and 1, and is turned by 90 degrees when the walls
  // are joined along z.
  EXPECT_THAT(alongX.position(), IsNear(Vec3(0.5f, 0, 0)));
  EXPECT_THAT(alongX.eulerAngles(), IsNear(Vec3(0), 0.01f));
  const Transform& alongZ = middle->linked_left_Obj->transform();
  EXPECT_THAT(alongZ.position(), IsNear(Vec3(1, 0, 0.5f)));
  EXPECT_NEAR(alongZ.eulerAngles().y, 90, 0.01f);

  west->GetHit(1000, nullptr);
  Run(1);
  // The connector to the north is left. It goes with the middle wall below, although the north
  // wall still stands.
  EXPECT_EQ(Connectors().size(), 1u);
  EXPECT_FALSE(middle->linked_down_Obj);
  middle->SetDie();
  Run(1);
  EXPECT_TRUE(Connectors().empty());
  // Wrecks stay where they fell, and walls have no souls to give.
  RunSeconds(3.5f);
  EXPECT_TRUE(west->object().activeSelf());
  EXPECT_EQ(Temp(ItemType::Soul, 1), 0);
  Destroy(&north->object());
  Run(1);
  // Of four walls only the destroyed one leaves the list; the two wrecks still count.
  EXPECT_EQ(battle().allWalls.size(), 3u);
}

TEST_F(FieldPiecesTest, APileIsCollectedOnceAndItsModelFliesToTheShip) {
  const Ref<KY_BattleResources> pile = Make<KY_BattleResources>("Test/Pile", {2, 0, 3});
  ASSERT_EQ(battle().allResources.size(), 1u);
  // Taken before the pile dies, since the model leaves the pile then and outlives it.
  const Ref<Object> model = pile->objOnly;
  pile->SetDie();
  // The second call must change nothing, or the wood would count as 2.
  pile->SetDie();
  EXPECT_EQ(Temp(ItemType::Wood, 2), 1);
  EXPECT_TRUE(pile->isDead());
  EXPECT_FALSE(pile->object().activeSelf());
  // Out of the pile, still in sight, with its trail.
  EXPECT_FALSE(model->parent());
  EXPECT_TRUE(model->activeInHierarchy());
  EXPECT_TRUE(model->Find("Trail"));
  // By 0.6 seconds the pile is destroyed while its model still flies; by 0.8 the model is gone
  // too.
  RunSeconds(0.6f);
  EXPECT_TRUE(model);
  EXPECT_FALSE(pile);
  RunSeconds(0.2f);
  EXPECT_FALSE(model);
}

TEST_F(FieldPiecesTest, InDefenceAPileTakenByTheEnemyIsLostFromTheHomeBoard) {
  battle().isDefenceMode = true;
  const int tile = CommonUtil::ConvertVectorToPositionKey(2, 3);
  // The pile below stands at x 2, z 3, the same tile as this key, so its loss can be seen on the
  // home board.
  profile().gridMap[tile] = 10032;
  const Ref<KY_BattleResources> pile = Make<KY_BattleResources>("Test/Pile", {2, 0, 3});
  pile->SetDie();
  pile->SetDie();
  EXPECT_EQ(Lost(ItemType::Wood, 2), 1);
  EXPECT_EQ(Temp(ItemType::Wood, 2), 0);
  EXPECT_FALSE(profile().gridMap.contains(tile));
}

TEST_F(FieldPiecesTest, WhateverUnitEntersTheKillVolumeDiesWithItsBookkeeping) {
  const Ref<KY_AStarBase> troop = Put("Test/Troop", {-5, 0, 0});
  const Ref<KY_AStarBase> enemy = Put("Test/Enemy", {5, 0, 0});
  const Ref<KY_BattleResources> pile = Make<KY_BattleResources>("Test/Pile", {0, 0, 5});
  Instantiate(*LoadTemplate("Test/KillVolume"), Vec3(0), Quat(1, 0, 0, 0));
  // The volume reaches 1 from its centre and the pieces stand 5 away, so nothing is inside yet.
  // Moving them to the centre afterwards makes them enter.
  Run(1);
  for (const Ref<KY_BattleSuperBase>& piece :
       {troop.As<KY_BattleSuperBase>(), enemy.As<KY_BattleSuperBase>(), pile.As<KY_BattleSuperBase>()}) {
    piece->transform().SetPosition(Vec3(0));
  }
  Run(2);
  EXPECT_EQ(troop->status, StatusType::Dead);
  EXPECT_EQ(enemy->status, StatusType::Dead);
  EXPECT_EQ(Lost(1250, 2), 1);
  // The pile went in with the others: the volume takes units only.
  EXPECT_FALSE(pile->isDead());
}

TEST_F(FieldPiecesTest, BossMarkersAreFoundByTheirBossUntilOneLeaves) {
  const Ref<Object> first = Spawn("  BossTarget bossId=15002 gemBonus=10");
  const Ref<Object> second = Spawn("  BossTarget bossId=15003");
  EXPECT_EQ(BossTarget::GetTarget(15002).get(), first->GetComponent<BossTarget>().get());
  EXPECT_FALSE(BossTarget::GetTarget(15001));
  // A second marker of one boss is a fault of the map; the first stays the target.
  Spawn("  BossTarget bossId=15002");
  // Takes the one error that the second marker logs, so that it is expected here.
  EXPECT_THAT(TakeErrors(), testing::SizeIs(1));
  EXPECT_EQ(BossTarget::GetTarget(15002).get(), first->GetComponent<BossTarget>().get());
  // This is the marker of 15003, yet 15002 is no longer found either, though its own marker still
  // stands: one leaving ends the lookup for the others.
  Destroy(second);
  Frames();
  EXPECT_FALSE(BossTarget::GetTarget(15002));
}

}  // namespace
